// The grid painted in a real window: what each table state shows, which cells a paint
// touches, what a change marks for repainting, the colour scheme, anti-cheat rooms and
// the flashes.
#include <windows.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "lobby/shell/LobbyEventHub.h"
#include "ui/images/SkinRenderManager.h"

namespace {

using GridTest::kFrameColour;
using KivTest::CFakeUserItem;
using KivTest::PixelOf;

// A table's middle, away from faces, names and marks.
constexpr int kMidX = 120, kMidY = 110;
// Inside chair 1's face figure, and inside its ready mark.
constexpr int kFaceX = 48, kFaceY = 40;
constexpr int kReadyX = 35, kReadyY = 65;

class TableGridPaint : public GridTest::CGridWindowTest
{
protected:
    void SetUp() override
    {
        GridTest::CGridWindowTest::SetUp();
        ASSERT_NE(GridTest::FaceControl(), nullptr) << "Facet.dll of the build";
        m_Art.strIni = GridTest::TwoChairIni();
    }

    COLORREF CellPixel(const KivTest::CCapture& shot, WORD wTable, int x, int y)
    {
        const CPoint pt = At(wTable, x, y);
        return PixelOf(shot, pt.x, pt.y);
    }

    // The update region of the grid, empty when nothing waits for a paint.
    CRect Pending()
    {
        CRect rc(0, 0, 0, 0);
        if (!::GetUpdateRect(m_pGrid->m_hWnd, &rc, FALSE))
            return CRect(0, 0, 0, 0);
        return rc;
    }

    // Pixels of a box of a cell that lean towards the text colour (the text is smoothed):
    // nearer to it than to the cell's table colour.
    int Ink(const KivTest::CCapture& shot, const CRect& rcCell, const CRect& rcBox, COLORREF crText)
    {
        auto distance = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                   std::abs(GetBValue(a) - GetBValue(b));
        };
        const COLORREF crBack = PixelOf(shot, rcCell.left + kMidX, rcCell.top + kMidY);
        int n = 0;
        for (int y = rcBox.top; y < rcBox.bottom; ++y)
            for (int x = rcBox.left; x < rcBox.right; ++x)
            {
                const COLORREF c = PixelOf(shot, rcCell.left + x, rcCell.top + y);
                n += distance(c, crText) < distance(c, crBack) ? 1 : 0;
            }
        return n;
    }

    GridTest::tagGameArt m_Art;
};


TEST_F(TableGridPaint, EachTableStateShowsItsFrameAndMarks)
{
    ASSERT_TRUE(MakeGrid(m_Art, 4, 2));
    CFakeUserItem ready(1, L"ready"), readyPlaying(2, L"playing"), own(3, L"own");
    ready.m_Data.cbUserStatus = US_READY;
    readyPlaying.m_Data.cbUserStatus = US_READY;
    GridTest::SetOwnUserID(3);
    m_pGrid->SetClientUserItem(0, 0, &ready);
    m_pGrid->SetTableStatus(1, true, false, false);
    m_pGrid->SetClientUserItem(1, 0, &readyPlaying);
    m_pGrid->SetTableStatus(2, false, true, true);
    m_pGrid->SetTableStatus(3, true, false, true);
    m_pGrid->SetClientUserItem(3, 1, &own);
    const KivTest::CCapture shot = Shot();
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\table_grid_states.png");

    // Frames: idle, playing, appointment, playing appointment.
    for (WORD t = 0; t < 4; ++t)
        EXPECT_TRUE(KivTest::Near(CellPixel(shot, t, kMidX, kMidY), kFrameColour[t], 4)) << "table " << t;
    // A seated user is drawn by the face control; an empty chair shows the table.
    EXPECT_FALSE(KivTest::Near(CellPixel(shot, 0, kFaceX, kFaceY), kFrameColour[0], 4));
    EXPECT_TRUE(KivTest::Near(CellPixel(shot, 2, kFaceX, kFaceY), kFrameColour[2], 4));
    // Ready marks only at tables that do not play.
    EXPECT_TRUE(KivTest::Near(CellPixel(shot, 0, kReadyX, kReadyY), GridTest::kReady, 4));
    EXPECT_FALSE(KivTest::Near(CellPixel(shot, 1, kReadyX, kReadyY), GridTest::kReady, 4));
    // The lock only on the locked table.
    EXPECT_TRUE(KivTest::Near(CellPixel(shot, 2, 205, 15), GridTest::kLocker, 4));
    EXPECT_TRUE(KivTest::Near(CellPixel(shot, 0, 205, 15), kFrameColour[0], 4));
    // The own user's table is framed; the others are not.
    EXPECT_EQ(CellPixel(shot, 3, 0, 100), RGB(0x7D, 0x7D, 0x7D));
    EXPECT_EQ(CellPixel(shot, 3, 239, 100), RGB(0x7D, 0x7D, 0x7D));
    EXPECT_TRUE(KivTest::Near(CellPixel(shot, 0, 0, 100), kFrameColour[0], 4));
    // The table number is white text from its point; names are in the name colour.
    EXPECT_GT(Ink(shot, Cell(2), CRect(100, 180, 140, 200), RGB(255, 255, 255)), 10);
    EXPECT_EQ(Ink(shot, Cell(2), CRect(0, 180, 95, 200), RGB(255, 255, 255)), 0);
    EXPECT_GT(Ink(shot, Cell(0), CRect(0, 150, 110, 170), RGB(255, 255, 0)), 10);
    EXPECT_EQ(Ink(shot, Cell(2), CRect(0, 150, 110, 170), RGB(255, 255, 0)), 0);
}

TEST_F(TableGridPaint, FrameNeedsTheOptionAndTheOwnUser)
{
    ASSERT_TRUE(MakeGrid(m_Art, 2, 2));
    CFakeUserItem own(3, L"own"), other(4, L"other");
    m_pGrid->SetClientUserItem(0, 1, &own);
    m_pGrid->SetClientUserItem(1, 1, &other);
    GridTest::SetOwnUserID(3);
    GridTest::SetSalienceTable(false);
    KivTest::CCapture shot = Shot();
    EXPECT_TRUE(KivTest::Near(CellPixel(shot, 0, 0, 100), kFrameColour[0], 4));
    GridTest::SetSalienceTable(true);
    shot = Shot();
    EXPECT_EQ(CellPixel(shot, 0, 0, 100), RGB(0x7D, 0x7D, 0x7D));
    EXPECT_TRUE(KivTest::Near(CellPixel(shot, 1, 0, 100), kFrameColour[0], 4));
    // The room's focus mark frames a table too.
    m_pGrid->SetTableFocus(1, true);
    shot = Shot();
    EXPECT_EQ(CellPixel(shot, 1, 0, 100), RGB(0x7D, 0x7D, 0x7D));
}

TEST_F(TableGridPaint, HundredChairTablesDrawNoUsers)
{
    ASSERT_TRUE(MakeGrid(m_Art, 2, 100));
    CFakeUserItem a(1, L"a"), b(2, L"b");
    a.m_Data.cbUserStatus = US_READY;
    ASSERT_TRUE(m_pGrid->SetClientUserItem(0, 0, &a));
    ASSERT_TRUE(m_pGrid->SetClientUserItem(0, 99, &b));
    m_Levels.m_nLookups = 0;
    const KivTest::CCapture shot = Shot();
    EXPECT_TRUE(KivTest::Near(CellPixel(shot, 0, kFaceX, kFaceY), kFrameColour[0], 4));
    EXPECT_TRUE(KivTest::Near(CellPixel(shot, 0, kReadyX, kReadyY), kFrameColour[0], 4));
    EXPECT_EQ(m_Levels.m_nLookups, 0);
}

TEST_F(TableGridPaint, AChangeMarksOnlyItsCellAndPaintsLater)
{
    ASSERT_TRUE(MakeGrid(m_Art, 6, 2));
    CFakeUserItem a(1, L"a"), b(2, L"b");
    ASSERT_TRUE(m_pGrid->SetClientUserItem(0, 0, &a));
    PaintNow();
    ASSERT_TRUE(Pending().IsRectEmpty());

    m_Levels.m_nLookups = 0;
    ASSERT_TRUE(m_pGrid->SetClientUserItem(3, 1, &b));
    EXPECT_TRUE(GridTest::SameRect(Pending(), Cell(3)));
    EXPECT_EQ(m_Levels.m_nLookups, 0) << "painted at once";
    PaintNow();
    EXPECT_EQ(m_Levels.m_nLookups, 1) << "only the changed cell's user is drawn";

    // A table scrolled out of sight is not marked; scrolling brings it in painted.
    ASSERT_GE(Cell(5).top, 400);
    m_pGrid->SetTableStatus(5, true, false, false);
    EXPECT_TRUE(Pending().IsRectEmpty());
    ASSERT_TRUE(m_pGrid->EnsureVisibleTable(5));
    EXPECT_TRUE(KivTest::Near(CellPixel(Shot(), 5, kMidX, kMidY), kFrameColour[1], 4));
    m_pGrid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    PaintNow();

    // Setting what is there already marks nothing.
    ASSERT_TRUE(m_pGrid->SetClientUserItem(3, 1, &b));
    m_pGrid->SetTableStatus(2, false, false, false);
    m_pGrid->SetTableFocus(2, false);
    m_pGrid->SetAppointmentFlag(2, false);
    EXPECT_TRUE(Pending().IsRectEmpty());
    m_pGrid->SetTableStatus(2, false, true, false);
    EXPECT_TRUE(GridTest::SameRect(Pending(), Cell(2)));
    PaintNow();

    // A paint of a part of one cell draws that cell's users and no other's.
    m_Levels.m_nLookups = 0;
    const CRect rcPart(Cell(0).left + 5, Cell(0).top + 5, Cell(0).left + 20, Cell(0).top + 20);
    m_pGrid->InvalidateRect(&rcPart, FALSE);
    PaintNow();
    EXPECT_EQ(m_Levels.m_nLookups, 1);

    // The room's own redraw paints at once.
    m_Levels.m_nLookups = 0;
    EXPECT_TRUE(m_pGrid->UpdateTableView(3));
    EXPECT_EQ(m_Levels.m_nLookups, 1);
    EXPECT_TRUE(Pending().IsRectEmpty());
}

TEST_F(TableGridPaint, StripsBesideTheCellsShowTheGround)
{
    ASSERT_TRUE(MakeGrid(m_Art, 1, 2));
    // One table of 240 x 200 centred in 500 x 400.
    EXPECT_TRUE(GridTest::SameRect(Cell(0), CRect(130, 100, 370, 300)));
    const KivTest::CCapture shot = Shot();
    EXPECT_EQ(PixelOf(shot, 5, 5), GridTest::kGroundFile);
    EXPECT_EQ(PixelOf(shot, 495, 395), GridTest::kGroundFile);
    EXPECT_EQ(PixelOf(shot, 200, 50), GridTest::kGroundFile);
    EXPECT_TRUE(KivTest::Near(PixelOf(shot, 130 + kMidX, 100 + kMidY), kFrameColour[0], 4));
}

TEST_F(TableGridPaint, ColourSchemeEventRetintsTheGroundWhenTheArtworkAsks)
{
    CSkinRenderManager* pRender = CSkinRenderManager::GetInstance();
    ASSERT_NE(pRender, nullptr);
    const tagSkinRenderInfo neutral = pRender->GetSkinRenderInfo();
    for (bool bRender : {true, false})
    {
        m_Art.strIni = GridTest::TwoChairIni(bRender ? "" : "RenderImage=0\r\n");
        ASSERT_TRUE(MakeGrid(m_Art, 1, 2));
        const COLORREF before = PixelOf(Shot(), 5, 5);
        pRender->SetSkinRenderInfo(tagSkinRenderInfo{40, 0.0, 0.0});
        m_pGrid->SendMessage(WM_LOBBY_EVENT, LOBBY_EVENT_SKIN_CHANGED, 0);
        const COLORREF after = PixelOf(Shot(), 5, 5);
        pRender->SetSkinRenderInfo(neutral);
        EXPECT_EQ(before, GridTest::kGroundFile);
        if (bRender)
            EXPECT_FALSE(KivTest::Near(after, before, 10)) << "tinted";
        else
            EXPECT_EQ(after, before) << "kept";
        m_pGrid.reset();
    }
}

TEST_F(TableGridPaint, TheGridHearsLobbyEventsWhileItLives)
{
    ASSERT_TRUE(MakeGrid(m_Art, 1, 2));
    const HWND hGrid = m_pGrid->m_hWnd;
    EXPECT_TRUE(CLobbyEventHub::GetInstance()->IsEventWindow(hGrid));
    m_pGrid.reset();
    EXPECT_FALSE(CLobbyEventHub::GetInstance()->IsEventWindow(hGrid));
}

TEST_F(TableGridPaint, AntiCheatRoomShowsOneTableOrTheWaitPicture)
{
    GridTest::tagGameArt cheat = m_Art;
    cheat.bWaitDistribute = true;
    GridTest::WriteGameFolder(m_Work.MakeFolder(L"Grid\\AvertCheatMode"), cheat);
    ASSERT_TRUE(MakeGrid(m_Art, 10, 2, CTableGridView::SR_AVERT_CHEAT_MODE));
    EXPECT_TRUE(GridTest::SameRect(Cell(0), CRect(130, 100, 370, 300)));
    CFakeUserItem user(1, L"u");
    ASSERT_TRUE(m_pGrid->SetClientUserItem(0, 0, &user));
    m_Levels.m_nLookups = 0;
    KivTest::CCapture shot = Shot();
    EXPECT_TRUE(KivTest::Near(PixelOf(shot, 130 + kMidX, 100 + kMidY), kFrameColour[0], 4));
    // Seats are the server's: no users are drawn, only the join prompt.
    EXPECT_TRUE(KivTest::Near(PixelOf(shot, 130 + kFaceX, 100 + kFaceY), kFrameColour[0], 4));
    EXPECT_EQ(m_Levels.m_nLookups, 0);
    EXPECT_GT(Ink(shot, Cell(0), CRect(0, 150, 110, 170), RGB(255, 255, 0)), 10);
    EXPECT_GT(Ink(shot, Cell(0), CRect(120, 150, 240, 170), RGB(255, 255, 0)), 10);
    EXPECT_EQ(PixelOf(shot, 400, 150), GridTest::kGroundFile);

    m_pGrid->SetWaitDistribute(true);
    EXPECT_TRUE(Pending().IsRectEmpty()) << "drawn at once";
    shot = Shot();
    // 120 x 60 in the middle of 500 x 400.
    EXPECT_EQ(PixelOf(shot, 250, 200), RGB(250, 250, 250));
    EXPECT_EQ(PixelOf(shot, 191, 171), RGB(250, 250, 250));
    EXPECT_EQ(PixelOf(shot, 150, 120), GridTest::kGroundFile);
    m_pGrid->SetWaitDistribute(false);
    shot = Shot();
    EXPECT_TRUE(KivTest::Near(PixelOf(shot, 130 + kMidX, 100 + kMidY), kFrameColour[0], 4));
}

TEST_F(TableGridPaint, FlashesDrawAndEraseTheirFrames)
{
    ASSERT_TRUE(MakeGrid(m_Art, 4, 2));
    const KivTest::CCapture before = Shot();
    const DWORD dwStart = ::GetTickCount();
    EXPECT_TRUE(m_pGrid->FlashGameTable(1));
    const DWORD dwTable = ::GetTickCount() - dwStart;
    EXPECT_TRUE(m_pGrid->FlashGameChair(2, 1));
    const DWORD dwBoth = ::GetTickCount() - dwStart;
    // 2 x (0 + 1 + ... + 20) ms of waits each.
    EXPECT_GE(dwTable, 400u);
    EXPECT_GE(dwBoth, 800u);
    EXPECT_LT(dwBoth, 5000u);
    const KivTest::CCapture after = Shot();
    EXPECT_EQ(after.m_Pixels, before.m_Pixels) << "every frame is drawn twice (XOR)";
}

TEST_F(TableGridPaint, ScrolledGridPaintsTheRowsItShows)
{
    ASSERT_TRUE(MakeGrid(m_Art, 40, 2));
    m_pGrid->SetTableStatus(36, true, false, false);
    m_pGrid->SetTableStatus(39, false, false, true);
    ASSERT_TRUE(m_pGrid->EnsureVisibleTable(39));
    EXPECT_EQ(m_pGrid->GetScrollPos(), 20 * 200 - 400);
    const KivTest::CCapture shot = Shot();
    EXPECT_EQ(Cell(36).top, 0);
    EXPECT_TRUE(KivTest::Near(PixelOf(shot, Cell(36).left + kMidX, kMidY), kFrameColour[1], 4));
    EXPECT_TRUE(KivTest::Near(PixelOf(shot, Cell(39).left + kMidX, 200 + kMidY), kFrameColour[2], 4));
}

} // namespace
