// The table artwork loaded from game folders the tests write: keys, switches, sizes, the
// anti-cheat folders, the pictures that must be there and those that fall back.
#include <windows.h>

#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/room/TableArtwork.h"
#include "tests/support/WindowTest.h"

namespace {

using GridTest::tagGameArt;

// Each test gets a fresh fixture: its own work folder and an artwork that resolves game names
// against it. A test writes its art with Game() first and then loads it by folder name.
class TableArtwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running. Loads are refused without the
        // face control, so its absence is reported once, by name, and not as a row of failed
        // loads.
        ASSERT_NE(GridTest::FaceControl(), nullptr) << "Facet.dll of the build";
        m_Artwork.SetWorkDirectory(m_Work.Path().c_str());
    }

    // The game folder "Grid" (or another) with the art given.
    std::wstring Game(const tagGameArt& art, const std::wstring& folder = L"Grid")
    {
        // The folder is relative to the work directory and may be nested, as in
        // Grid\AvertCheatMode. The full path is returned for tests that compare it or change files
        // in it afterwards.
        const std::wstring path = m_Work.MakeFolder(folder);
        GridTest::WriteGameFolder(path, art);
        return path;
    }

    // Tells which ground picture was taken: the game's own file and the lobby's bitmap have
    // different colours.
    COLORREF GroundPixel()
    {
        return KivTest::PixelAt(m_Artwork.m_ImageGround, 1, 1);
    }

    // Declared before the artwork so that it is destroyed after it; members go in reverse order.
    GridTest::CWorkFolder m_Work;
    CTableArtwork m_Artwork;
};

TEST_F(TableArtwork, LobbyPicturesComeWithTheArtwork)
{
    // Nothing has been loaded from a game folder yet, so these pictures must already be there once
    // the artwork is constructed and given its work directory.
    EXPECT_FALSE(m_Artwork.m_ImageReady.IsNull());
    EXPECT_FALSE(m_Artwork.m_ImageLocker.IsNull());
    EXPECT_EQ(m_Artwork.m_SizeNumberBack, CSize(60, 18));
    EXPECT_EQ(m_Artwork.m_SizeNumber, CSize(8, 12));
    // Defaults before any load: users, chairs, table, focus, number and tint on.
    EXPECT_TRUE(m_Artwork.m_bShowUser && m_Artwork.m_bShowChair && m_Artwork.m_bShowTable);
    EXPECT_TRUE(m_Artwork.m_bShowFocus && m_Artwork.m_bShowTableID && m_Artwork.m_bRenderImage);
    EXPECT_FALSE(m_Artwork.m_bShowEnter || m_Artwork.m_bCustomUser);
    EXPECT_EQ(m_Artwork.m_SizeTable, CSize(0, 0));
}

TEST_F(TableArtwork, KeysPlaceChairsNamesAndMarks)
{
    tagGameArt art;
    // The added line lands in whichever section the helper's text ends with. Keys count chairs
    // from 1 and the arrays from 0, so Point_Chair3 is read back from m_rcChair[2], which needs
    // the load below to ask for at least three chairs.
    art.strIni = GridTest::TwoChairIni() + "Point_Chair3=12, -5\r\n";
    Game(art);
    ASSERT_TRUE(m_Artwork.LoadTableResource(L"Grid", 3, false));

    EXPECT_EQ(m_Artwork.m_wTableItemCount, 4);
    EXPECT_EQ(m_Artwork.m_wChairItemCount, 3);   // the room's chair count by default
    EXPECT_EQ(m_Artwork.m_wUserGenreCount, 1);
    EXPECT_EQ(m_Artwork.m_wTableGenreCount, 1);
    // One cell, not the whole picture: the 960 pixel width checked below divided by 4 items gives
    // 240.
    EXPECT_EQ(m_Artwork.m_SizeTable, CSize(240, 200));
    EXPECT_EQ(m_Artwork.m_SizeUser, CSize(52, 52));
    EXPECT_EQ(m_Artwork.m_crName, RGB(255, 255, 0));
    EXPECT_EQ(m_Artwork.m_ptLock, CPoint(200, 10));
    EXPECT_EQ(m_Artwork.m_ptTableID, CPoint(100, 180));
    // The key gives only the top left corner; the 52 x 52 cell gives the rest: 10 + 52 = 62 and 20
    // + 52 = 72.
    EXPECT_TRUE(GridTest::SameRect(m_Artwork.m_rcChair[0], CRect(10, 20, 62, 72)));
    EXPECT_TRUE(GridTest::SameRect(m_Artwork.m_rcUser[1], CRect(150, 20, 202, 72)));
    EXPECT_TRUE(GridTest::SameRect(m_Artwork.m_rcName[1], CRect(120, 150, 240, 170)));
    EXPECT_EQ(m_Artwork.m_ptReady[0], CPoint(30, 60));
    EXPECT_EQ(m_Artwork.m_nDrawStyle[1], 2);
    EXPECT_EQ(m_Artwork.m_wFaceDirection[0], 1);
    // "12, -5" is the point (12, 5).
    EXPECT_EQ(m_Artwork.m_rcChair[2].TopLeft(), CPoint(12, 5));
    // The composites are the pictures' size, over the ground.
    EXPECT_EQ(m_Artwork.m_ImageTable.GetWidth(), 960);
    EXPECT_FALSE(m_Artwork.m_ImageChair.IsNull());
    EXPECT_FALSE(m_Artwork.m_ImageUserFace.IsNull());
    // Frames lie side by side, 240 pixels each, so x 250 is 10 pixels into the second one, index
    // 1.
    EXPECT_EQ(KivTest::PixelAt(m_Artwork.m_ImageTable, 250, 10), GridTest::kFrameColour[1]);
    EXPECT_EQ(GroundPixel(), GridTest::kGroundFile);
}

TEST_F(TableArtwork, SwitchesAreOnOnlyForOne)
{
    tagGameArt art;
    art.strIni = GridTest::TwoChairIni("ShowUser=2\r\nShowTableID=0\r\nShowFocus=1\r\nShowEnter=\r\n");
    Game(art);
    ASSERT_TRUE(m_Artwork.LoadTableResource(L"Grid", 2, false));
    // The value 2 is not zero, yet it switches users off: only 1 means on.
    EXPECT_FALSE(m_Artwork.m_bShowUser);
    EXPECT_FALSE(m_Artwork.m_bShowTableID);
    EXPECT_TRUE(m_Artwork.m_bShowFocus);
    EXPECT_FALSE(m_Artwork.m_bShowEnter);   // empty keeps the default
    // Without users the per-chair keys are not read.
    EXPECT_TRUE(m_Artwork.m_rcChair[0].IsRectEmpty());
    EXPECT_EQ(m_Artwork.m_ptReady[0], CPoint(0, 0));
}

TEST_F(TableArtwork, ChairCountUpToOneHundred)
{
    tagGameArt art;
    // Chair 100 is the highest that loads and sits at index 99.
    art.strIni = GridTest::TwoChairIni() + "Point_Chair100=300,20\r\n";
    Game(art);
    ASSERT_TRUE(m_Artwork.LoadTableResource(L"Grid", 100, false));
    EXPECT_EQ(m_Artwork.m_rcChair[99].TopLeft(), CPoint(300, 20));
    // A fresh artwork, because m_Artwork already holds pictures from the load above and could not
    // show that a refused load leaves the table picture null.
    CTableArtwork other;
    other.SetWorkDirectory(m_Work.Path().c_str());
    EXPECT_FALSE(other.LoadTableResource(L"Grid", 101, false));
    EXPECT_TRUE(other.m_ImageTable.IsNull());
}

TEST_F(TableArtwork, RequiredPicturesFailTheLoad)
{
    // Each row starts from the default art and changes only what its name says, in a lambda called
    // on the spot. The row with the table switched off also lacks the chair picture and still
    // loads, so ShowTable=0 waives both pictures.
    struct
    {
        const char* pszName;
        tagGameArt art;
        bool bLoads;
    } cases[] = {
        {"no table", [] { tagGameArt a; a.bTable = false; a.strIni = GridTest::TwoChairIni(); return a; }(), false},
        {"no table, table off",
         [] { tagGameArt a; a.bTable = false; a.bChair = false; a.strIni = GridTest::TwoChairIni("ShowTable=0\r\n"); return a; }(),
         true},
        {"no chair", [] { tagGameArt a; a.bChair = false; a.strIni = GridTest::TwoChairIni(); return a; }(), false},
        {"no chair, chairs off",
         [] { tagGameArt a; a.bChair = false; a.strIni = GridTest::TwoChairIni("ShowChair=0\r\n"); return a; }(), true},
        {"no enter picture",
         [] { tagGameArt a; a.strIni = GridTest::TwoChairIni("ShowEnter=1\r\n"); return a; }(), false},
        {"no custom users",
         [] { tagGameArt a; a.strIni = GridTest::TwoChairIni("CustomUser=1\r\n"); return a; }(), false},
        {"no ground", [] { tagGameArt a; a.bGround = false; a.strIni = GridTest::TwoChairIni(); return a; }(), true},
        {"no ini", [] { tagGameArt a; return a; }(), true},
    };
    // The number gives every case its own folder, Game1 to Game8, so a picture written for one
    // case cannot satisfy another.
    int nCase = 0;
    for (auto& c : cases)
    {
        const std::wstring folder = L"Game" + std::to_wstring(++nCase);
        Game(c.art, folder);
        // A new artwork for each case keeps the result free of what an earlier load left behind.
        CTableArtwork artwork;
        artwork.SetWorkDirectory(m_Work.Path().c_str());
        EXPECT_EQ(artwork.LoadTableResource(folder.c_str(), 2, false), c.bLoads) << c.pszName;
    }
    // A corrupt table picture is as good as none.
    tagGameArt art;
    art.strIni = GridTest::TwoChairIni();
    const std::wstring path = Game(art, L"Corrupt");
    // The folder is complete before this overwrite, and the new file exists and begins with the
    // PNG signature. The load can therefore fail only when the table picture is decoded.
    GridTest::WriteText(path + L"\\Table.png", "\x89PNG\r\n\x1a\nnot a picture");
    EXPECT_FALSE(m_Artwork.LoadTableResource(L"Corrupt", 2, false));
}

TEST_F(TableArtwork, MissingGroundFallsBackToTheLobbyBitmap)
{
    tagGameArt art;
    art.bGround = false;
    // Tinting is off so that the pixel can be compared exactly with the bitmap's own colour.
    art.strIni = GridTest::TwoChairIni("RenderImage=0\r\n");
    Game(art);
    ASSERT_TRUE(m_Artwork.LoadTableResource(L"Grid", 2, false));
    EXPECT_EQ(GroundPixel(), GridTest::kGroundResource);
}

TEST_F(TableArtwork, EnterAndCustomUserPicturesSizeTheirCells)
{
    tagGameArt art;
    // The enter picture holds five frames in a row: 500 / 5 gives the 100 x 40 cell expected
    // below.
    art.nEnterWidth = 500;
    art.nEnterHeight = 40;
    // Two cells each way, matching the two counts of 2 in the ini: 120 x 140 gives cells of 60 x
    // 70.
    art.nCustomUserWidth = 2 * 60;
    art.nCustomUserHeight = 2 * 70;
    art.strIni = GridTest::TwoChairIni("ShowEnter=1\r\nCustomUser=1\r\nChairItemCount=2\r\nUserGenreCount=2\r\n");
    Game(art);
    ASSERT_TRUE(m_Artwork.LoadTableResource(L"Grid", 2, false));
    EXPECT_EQ(m_Artwork.m_SizeEnter, CSize(100, 40));
    EXPECT_EQ(m_Artwork.m_ptEnter, CPoint(90, 80));
    // The custom-user picture overrides the 52 x 52 face cell, and the face boxes follow it.
    EXPECT_EQ(m_Artwork.m_SizeUser, CSize(60, 70));
    // The corner stays at the chair's point and only the size changes: 10 + 60 = 70 and 20 + 70 =
    // 90.
    EXPECT_TRUE(GridTest::SameRect(m_Artwork.m_rcUser[0], CRect(10, 20, 70, 90)));
    // The chair's hit box stays 52 x 52.
    EXPECT_EQ(m_Artwork.m_rcChair[0].Size(), CSize(52, 52));
}

TEST_F(TableArtwork, AntiCheatModeUsesTheGamesFolderOrTheSharedOne)
{
    tagGameArt cheat;
    cheat.bWaitDistribute = true;
    // The cell width marks the source of a load: 240 is the plain game art, 300 the shared folder
    // and 180 the game's own.
    cheat.nCellWidth = 300;
    cheat.strIni = GridTest::TwoChairIni();

    // A game without its own anti-cheat folder uses the shared one under the work directory.
    tagGameArt plain;
    plain.strIni = GridTest::TwoChairIni();
    Game(plain, L"Grid");
    const std::wstring shared = Game(cheat, L"AvertCheatMode");
    ASSERT_TRUE(m_Artwork.LoadTableResource(L"Grid", 2, true));
    EXPECT_STREQ(m_Artwork.GetResourcePath(), shared.c_str());
    EXPECT_EQ(m_Artwork.m_SizeTable, CSize(300, 200));
    EXPECT_EQ(m_Artwork.m_ImageWaitDistribute.GetWidth(), 120);

    // A game with its own uses that one.
    tagGameArt own = cheat;
    own.nCellWidth = 180;
    // Written only after the shared case has been checked, since from here on the game's own
    // folder takes precedence.
    const std::wstring ownPath = Game(own, L"Grid\\AvertCheatMode");
    CTableArtwork second;
    second.SetWorkDirectory(m_Work.Path().c_str());
    ASSERT_TRUE(second.LoadTableResource(L"Grid", 2, true));
    EXPECT_STREQ(second.GetResourcePath(), ownPath.c_str());
    EXPECT_EQ(second.m_SizeTable, CSize(180, 200));

    // The wait picture must be in the folder chosen.
    ::DeleteFileW((ownPath + L"\\WaitDistribute.bmp").c_str());
    // The shared folder still has its wait picture, so this failure shows that a file missing from
    // the game's own folder is not fetched from the shared one.
    CTableArtwork third;
    third.SetWorkDirectory(m_Work.Path().c_str());
    EXPECT_FALSE(third.LoadTableResource(L"Grid", 2, true));
}

TEST_F(TableArtwork, FolderNamesThatLeaveTheWorkDirectoryAreRefused)
{
    // Art that a path out of the work directory would reach: a sibling of the work folder.
    tagGameArt art;
    art.strIni = GridTest::TwoChairIni();
    Game(art, L"Outside");
    // The work directory is moved one level down, which leaves the complete art in Outside next to
    // it. A refusal below is then due to the name and not to missing files.
    const std::wstring inner = m_Work.MakeFolder(L"Inner");
    CTableArtwork artwork;
    artwork.SetWorkDirectory(inner.c_str());
    const std::wstring absolute = m_Work.Path() + L"\\Outside";
    // Covers both slash directions, the bare parent, an absolute path, an empty name and null. The
    // array only borrows the buffer of absolute, which must stay unchanged while the loop runs.
    const LPCWSTR names[] = {L"..\\Outside", L"../Outside", L"..", absolute.c_str(), L"", nullptr};
    for (LPCWSTR name : names)
        EXPECT_FALSE(artwork.LoadTableResource(name, 2, false)) << (name ? KivTest::Utf8(name) : "null");
    // The same art inside the work directory loads.
    GridTest::WriteGameFolder(m_Work.MakeFolder(L"Inner\\Outside"), art);
    // Uses the artwork that refused the names above, so a refusal does not spoil it for a later
    // valid load.
    EXPECT_TRUE(artwork.LoadTableResource(L"Outside", 2, false));
}

TEST_F(TableArtwork, WithoutTheFaceControlTheArtworkDoesNotLoad)
{
    tagGameArt art;
    art.strIni = GridTest::TwoChairIni();
    Game(art);
    // The element is a shared instance, so a control taken away here would be missing for later
    // tests too.
    CUserItemElement* pElement = CUserItemElement::GetInstance();
    ASSERT_NE(pElement, nullptr);
    IFaceItemControl* pFace = pElement->GetFaceItemControl();
    pElement->SetFaceItemControl(nullptr);
    // The result is kept and checked only after the control is back in place.
    const bool bLoaded = m_Artwork.LoadTableResource(L"Grid", 2, false);
    pElement->SetFaceItemControl(pFace);
    EXPECT_FALSE(bLoaded);
    // Same artwork and same files: the missing control was the only reason for the refusal.
    EXPECT_TRUE(m_Artwork.LoadTableResource(L"Grid", 2, false));
}

TEST_F(TableArtwork, ALoadReplacesTheLastOne)
{
    tagGameArt art;
    art.nEnterWidth = 500;
    art.nEnterHeight = 40;
    art.strIni = GridTest::TwoChairIni("ShowEnter=1\r\n");
    Game(art, L"First");
    ASSERT_TRUE(m_Artwork.LoadTableResource(L"First", 2, false));
    // Confirms that the first load left something behind to replace; without it the checks after
    // the second load would prove nothing.
    ASSERT_EQ(m_Artwork.m_SizeEnter, CSize(100, 40));

    tagGameArt small;
    small.nCellWidth = 100;
    small.nCellHeight = 90;
    // Gives the item count alone, so every other value has to return to its default instead of
    // keeping what First set.
    small.strIni = "[Attribute]\r\nTableItemCount=4\r\n";
    Game(small, L"Second");
    ASSERT_TRUE(m_Artwork.LoadTableResource(L"Second", 2, false));
    EXPECT_FALSE(m_Artwork.m_bShowEnter);
    EXPECT_TRUE(m_Artwork.m_ImageEnter.IsNull());
    EXPECT_EQ(m_Artwork.m_SizeTable, CSize(100, 90));
    // An empty box or one at the origin will do; what must not survive is the first game's corner
    // at (10, 20).
    EXPECT_TRUE(m_Artwork.m_rcChair[0].IsRectEmpty() || m_Artwork.m_rcChair[0].TopLeft() == CPoint(0, 0));
    // The first game's yellow name colour must be gone as well.
    EXPECT_EQ(m_Artwork.m_crName, RGB(0, 0, 0));
}

} // namespace
