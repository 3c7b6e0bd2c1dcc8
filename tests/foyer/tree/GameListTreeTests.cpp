/*
 * Feeds list records into the store and checks what the tree control makes of them: rows, texts,
 * pictures, requests and painted pixels. The tree leaves its row handles in the entries'
 * m_hTreeItem, index 0 for the row in the category and index 2 for the copy under the recently
 * played row, and the tests find rows through these. What the tree wants from outside, such as
 * rooms, web pages or downloads, lands in m_Host, whose m_dwNow also serves as the clock. Input
 * arrives as mouse messages or, for the hot row, through the real cursor.
 */
#include <windows.h>
#include <commctrl.h>

#include "TreeTestSupport.h"

#include "tests/support/Capture.h"

#include <string>
#include <vector>

using namespace TreeSupport;

namespace {

constexpr LPCWSTR kDownloadSuffix = L" （双击下载）";

// The expected text of a kind whose client program was not found; the leading space and the
// full-width brackets are part of the exact match.
std::wstring NotInstalled(LPCWSTR pszName)
{
    return std::wstring(pszName) + kDownloadSuffix;
}

// Pattern pictures: the pixel drawn from (xSrc, ySrc) of its picture.
COLORREF PatternAt(int xSrc, int ySrc)
{
    // The colours repeat after 16 pixels, yet the header columns remain distinct at the tested
    // spot. With columns 175 wide, x = 5 gives red 80, x = 180 gives 2880 % 256 = 64 and x = 355
    // gives 48.
    return RGB((xSrc * 16) % 256, (ySrc * 16) % 256, 128);
}

} // namespace

// ---- Rows

TEST_F(TreeTest, RowsTakeTheirPlaceBySortIdAndEveryKindWaitsForItsRooms)
{
    ASSERT_TRUE(Add(Category(1, 5, L"牌类游戏")));
    // Arrival order differs from sort order; an equal sort id goes after the earlier one.
    const struct
    {
        WORD wKindID;
        WORD wSortID;
        LPCWSTR pszName;
    } kinds[] = {{11, 3, L"斗地主"}, {12, 1, L"升级"}, {13, 2, L"跑得快"}, {14, 2, L"双扣"}, {15, 0, L"掼蛋"}};
    for (const auto& kind : kinds)
        ASSERT_TRUE(Add(Kind(1, kind.wKindID, kind.wSortID, kind.pszName)));

    // The recently played row exists before any category arrives and stays first, hence two rows
    // after one category.
    const std::vector<HTREEITEM> top = Children(TVI_ROOT);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(Text(top[0]), CGameListTree::kRecentCategoryName);
    EXPECT_EQ(Image(top[0]), CGameListTree::IMAGE_LOBBY);
    EXPECT_EQ(Text(top[1]), L"牌类游戏");
    EXPECT_NE(Tree().GetItemState(top[1], TVIS_BOLD), 0u);

    // Sorted by id: 15 (0), 12 (1), 13 (2), 14 (2), 11 (3). Kinds 13 and 14 tie, and 13 arrived
    // first.
    EXPECT_EQ(ChildTexts(top[1]), (std::vector<std::wstring>{NotInstalled(L"掼蛋"), NotInstalled(L"升级"),
                                                             NotInstalled(L"跑得快"), NotInstalled(L"双扣"),
                                                             NotInstalled(L"斗地主")}));
    for (HTREEITEM hKind : Children(top[1]))
    {
        EXPECT_EQ(Image(hKind), CGameListTree::IMAGE_NOT_INSTALLED);
        // The placeholder gives a kind something to expand before its rooms are known. It stands
        // for no record, so its entry is null.
        const std::vector<HTREEITEM> placeholder = Children(hKind);
        ASSERT_EQ(placeholder.size(), 1u);
        EXPECT_EQ(Text(placeholder[0]), CGameListTree::kPlaceholderText);
        EXPECT_EQ(Image(placeholder[0]), CGameListTree::IMAGE_PLACEHOLDER);
        EXPECT_EQ(Tree().GetItemEntry(placeholder[0]), nullptr);
    }

    // A later category with a lower sort id goes before; a child category hangs under its parent.
    ASSERT_TRUE(Add(Category(4, 2, L"休闲游戏")));
    // Child categories share one order with the kinds: sort id 9 puts this one behind the kinds,
    // whose highest is 3.
    ASSERT_TRUE(Add(Category(7, 9, L"麻将", 1)));
    EXPECT_EQ(ChildTexts(TVI_ROOT),
              (std::vector<std::wstring>{CGameListTree::kRecentCategoryName, L"休闲游戏", L"牌类游戏"}));
    EXPECT_EQ(ChildTexts(top[1]).back(), L"麻将");
}

TEST_F(TreeTest, AnInstalledClientShowsItsLogoAndAMissingOneTheDownloadMark)
{
    ASSERT_TRUE(Add(Category(1, 1, L"休闲游戏")));
    ASSERT_TRUE(Add(Kind(1, 31, 1, L"连连看", kClientWithLogo)));
    ASSERT_TRUE(Add(Kind(1, 32, 2, L"找茬", L"MissingClient.exe")));
    // A name with a path is no client of the work folder, even where the file exists.
    ASSERT_TRUE(Add(Kind(1, 33, 3, L"拼图", L"..\\bin\\TestGameClient.exe")));

    const CGameKindEntry* pInstalled = m_pStore->FindKind(31);
    ASSERT_NE(pInstalled, nullptr);
    // A version of 0 means that no client was found; stopping here keeps the logo checks from
    // failing for a misleading reason.
    ASSERT_NE(pInstalled->GetClientVersion(), 0u) << "the stand-in client lacks its version";
    EXPECT_EQ(Text(pInstalled->m_hTreeItem[0]), L"连连看");
    const int nLogo = Image(pInstalled->m_hTreeItem[0]);
    // Indexes below 12 belong to the tree's fixed pictures, and loaded logos are appended after
    // them.
    EXPECT_GE(nLogo, 12);
    EXPECT_EQ(Tree().GetKindImageIndex(31), nLogo);
    // The logo is the last picture, so the two missing clients added none.
    EXPECT_EQ(ImageList_GetImageCount(Tree().GetImageList()), nLogo + 1);

    for (WORD wKindID : {WORD(32), WORD(33)})
    {
        const CGameKindEntry* pMissing = m_pStore->FindKind(wKindID);
        ASSERT_NE(pMissing, nullptr);
        EXPECT_EQ(Image(pMissing->m_hTreeItem[0]), CGameListTree::IMAGE_NOT_INSTALLED) << wKindID;
        EXPECT_EQ(Tree().GetKindImageIndex(wKindID), CGameListTree::IMAGE_NOT_INSTALLED) << wKindID;
    }
    EXPECT_EQ(Text(m_pStore->FindKind(32)->m_hTreeItem[0]), NotInstalled(L"找茬"));

    // An update (online counts) neither loads the logo again nor adds a picture.
    m_pStore->UpdateKindOnline(31, 12);
    EXPECT_EQ(Image(pInstalled->m_hTreeItem[0]), nLogo);
    EXPECT_EQ(ImageList_GetImageCount(Tree().GetImageList()), nLogo + 1);

    // The logo as drawn: its green face, and its magenta corners left transparent.
    HDC hDC = ::CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    // The negative height makes the bitmap top-down; 25 by 25 is the area of one picture.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 25, -25, 1, 32, BI_RGB};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    RECT rc = {0, 0, 25, 25};
    ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // Drawn over white, so a transparent corner reads back as white while an opaque one would read
    // as magenta.
    ImageList_Draw(Tree().GetImageList(), nLogo, hDC, 0, 0, ILD_TRANSPARENT);
    EXPECT_PRED3(NearColor, ::GetPixel(hDC, 4, 12), RGB(0x20, 0xA0, 0x40), 10);
    EXPECT_EQ(::GetPixel(hDC, 0, 0), RGB(255, 255, 255));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

TEST_F(TreeTest, RoomsAndNodesReplaceThePlaceholderUnderEveryRowOfTheirKind)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 41, 1, L"斗地主")));
    CGameKindEntry* pKind = m_pStore->FindKind(41);
    ASSERT_NE(pKind, nullptr);
    // Gives the kind its second row, so that the rooms below have to appear in two places.
    Tree().UpdateRecentGame(41, pKind);
    ASSERT_NE(pKind->m_hTreeItem[2], nullptr);
    EXPECT_EQ(ChildTexts(pKind->m_hTreeItem[2]), std::vector<std::wstring>{CGameListTree::kPlaceholderText});

    ASSERT_TRUE(Add(Server(41, 0, 401, 2, L"新手房", 37, 100)));
    ASSERT_TRUE(Add(Node(41, 5, 1, L"高手区")));
    // This room names node 5, so it belongs inside the node's row and not directly under the kind.
    ASSERT_TRUE(Add(Server(41, 5, 402, 1, L"高手房", 8, 100)));

    for (HTREEITEM hKindRow : {pKind->m_hTreeItem[0], pKind->m_hTreeItem[2]})
    {
        // The node has sort id 1 and the room 2, so the node comes first although it arrived
        // later. Nodes show no online count.
        EXPECT_EQ(ChildTexts(hKindRow), (std::vector<std::wstring>{L"高手区", L"新手房 [ 37 ]"}));
        const HTREEITEM hNode = ChildNamed(hKindRow, L"高手区");
        ASSERT_NE(hNode, nullptr);
        EXPECT_EQ(Image(hNode), CGameListTree::IMAGE_LINK);
        EXPECT_EQ(ChildTexts(hNode), std::vector<std::wstring>{L"高手房 [ 8 ]"});
        EXPECT_EQ(Image(Children(hNode)[0]), CGameListTree::IMAGE_ROOM);
    }
    // The placeholder rows are gone, and a handle kept to one of them would point at a deleted
    // row.
    for (HTREEITEM hPlaceholder : pKind->m_hPlaceholderItem)
        EXPECT_EQ(hPlaceholder, nullptr);

    // Online counts reach every copy of the room.
    m_pStore->UpdateServerOnline(401, 55);
    EXPECT_EQ(Text(m_pStore->FindServer(401)->m_hTreeItem[0]), L"新手房 [ 55 ]");
    EXPECT_EQ(Text(m_pStore->FindServer(401)->m_hTreeItem[2]), L"新手房 [ 55 ]");
}

TEST_F(TreeTest, AKindWithoutRoomsSaysSoUnderEveryRowOnceItsEndArrives)
{
    // Kind 51 was played last time, so it has a row under the recently played row too.
    DestroyTree();
    // The file has to be in place before the tree is built again, because the recent row of kind
    // 51 comes from it and not from a call to UpdateRecentGame.
    WriteWorkFile(CGameListTree::kRecentFileName, {51, 0, 0, 0, 0, 0});
    RecreateTree();
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 51, 1, L"升级")));
    ASSERT_TRUE(Add(Kind(1, 52, 2, L"斗地主")));
    CGameKindEntry* pKind = m_pStore->FindKind(51);
    // The file gives just the id; the row appears once the kind itself has arrived in the store.
    ASSERT_NE(pKind->m_hTreeItem[2], nullptr);
    EXPECT_EQ(Tree().GetParentItem(pKind->m_hTreeItem[2]), Tree().GetRecentItem());

    // The end message is what tells "no rooms" from "not asked yet": until then the placeholder
    // stays, as it does for kind 52.
    m_pStore->OnEventKindFinish(51);
    for (int i : {0, 2})
        EXPECT_EQ(ChildTexts(pKind->m_hTreeItem[i]), std::vector<std::wstring>{CGameListTree::kNoRoomText}) << i;
    // The other kind still waits.
    EXPECT_EQ(ChildTexts(m_pStore->FindKind(52)->m_hTreeItem[0]),
              std::vector<std::wstring>{CGameListTree::kPlaceholderText});
    // An end for a kind nobody knows changes nothing.
    m_pStore->OnEventKindFinish(999);
}

TEST_F(TreeTest, RoomLoadShowsTheCountOrALoadWord)
{
    // The word follows from online * 100 / full: above 80 is 满员, above 60 拥挤, and 20 or less 流畅. A
    // full count of 0 becomes 2, so 1 online is 50 % and 繁忙. For 50000000 of 60000000 the product
    // is 5000000000; cut to 32 bits it would be 705032704, giving 11 % and 流畅. The count
    // 4000000000 would turn negative if printed as a signed number.
    const struct
    {
        BYTE bLoadWords;
        DWORD dwOnLine;
        DWORD dwFull;
        LPCWSTR pszText;
    } cases[] = {
        {0, 37, 100, L"房间 [ 37 ]"},
        {0, 4000000000u, 100, L"房间 [ 4000000000 ]"},
        {1, 81, 100, L"房间 [ 满员 ]"},
        {1, 80, 100, L"房间 [ 拥挤 ]"},
        {1, 61, 100, L"房间 [ 拥挤 ]"},
        {1, 60, 100, L"房间 [ 繁忙 ]"},
        {1, 21, 100, L"房间 [ 良好 ]"},
        {1, 20, 100, L"房间 [ 流畅 ]"},
        {1, 0, 100, L"房间 [ 流畅 ]"},
        // A full count of 0 counts as 2.
        {1, 1, 0, L"房间 [ 繁忙 ]"},
        // 83 %: the product of the count and 100 does not fit 32 bits.
        {1, 50000000, 60000000, L"房间 [ 满员 ]"},
    };
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 61, 1, L"斗地主")));
    WORD wServerID = 600;
    for (const auto& test : cases)
    {
        // Has to be set before Add, because the row's text is made when the room is inserted.
        m_ParameterGlobal.bShowLoadWords = test.bLoadWords;
        // Raised before use, so the first room is 601, the one updated after the loop. The id
        // doubles as the sort id.
        ++wServerID;
        ASSERT_TRUE(Add(Server(61, 0, wServerID, wServerID, L"房间", test.dwOnLine, test.dwFull)));
        const CGameServerEntry* pServer = m_pStore->FindServer(wServerID);
        ASSERT_NE(pServer, nullptr);
        EXPECT_EQ(Text(pServer->m_hTreeItem[0]), test.pszText) << test.dwOnLine << " of " << test.dwFull;
    }
    // The update path words it the same way.
    m_ParameterGlobal.bShowLoadWords = 1;
    // 99 of 100 is above 80; the row was first worded as a plain count because the setting was off
    // then.
    m_pStore->UpdateServerOnline(601, 99);
    EXPECT_EQ(Text(m_pStore->FindServer(601)->m_hTreeItem[0]), L"房间 [ 满员 ]");
}

// ---- The store's end messages

TEST_F(TreeTest, TheCompleteListOpensTheCategoriesAndStartsTheOnlineQueries)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Category(8, 1, L"麻将", 1)));
    ASSERT_TRUE(Add(Kind(8, 71, 1, L"国标麻将")));
    const CGameCategoryEntry* pTop = m_pStore->FindCategory(1);
    const CGameCategoryEntry* pChild = m_pStore->FindCategory(8);
    ASSERT_FALSE(IsExpanded(pTop->m_hTreeItem[0]));

    m_pStore->OnEventListFinish();
    EXPECT_TRUE(IsExpanded(pTop->m_hTreeItem[0]));
    EXPECT_TRUE(IsExpanded(pChild->m_hTreeItem[0]));
    EXPECT_FALSE(IsExpanded(m_pStore->FindKind(71)->m_hTreeItem[0])) << "kinds open only when asked";
    // The first query goes out with the finish itself, without waiting for the timer's first tick.
    EXPECT_EQ(m_Host.m_nOnlineQueries, 1);

    // Every tick of the 30-second timer asks again; the control's own timers pass on.
    Tree().SendMessage(WM_TIMER, CGameListTree::IDT_QUERY_ONLINE);
    Tree().SendMessage(WM_TIMER, CGameListTree::IDT_QUERY_ONLINE);
    EXPECT_EQ(m_Host.m_nOnlineQueries, 3);
    // KillTimer succeeds just for a timer that exists, so this proves the finish started it, and
    // it also stops it.
    EXPECT_TRUE(::KillTimer(Tree(), CGameListTree::IDT_QUERY_ONLINE)) << "the timer runs";

    m_pStore->OnEventUpdateFinish();
    EXPECT_EQ(m_Host.m_nOnlineTotalUpdates, 1);
}

// ---- Deleting

TEST_F(TreeTest, DeletedRowsLeaveNoHandleBehind)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 81, 1, L"斗地主")));
    ASSERT_TRUE(Add(Server(81, 0, 801, 1, L"一号房", 3, 10)));
    ASSERT_TRUE(Add(Server(81, 0, 802, 2, L"二号房", 4, 10)));
    CGameKindEntry* pKind = m_pStore->FindKind(81);
    // Adds the recent row after the rooms are known, so their rows must be copied under it at
    // once.
    Tree().UpdateRecentGame(81, pKind);
    ASSERT_EQ(Children(pKind->m_hTreeItem[2]).size(), 2u);
    EXPECT_FALSE(Tree().IsKindItemEmpty(81));

    m_pStore->DeleteServer(801);
    EXPECT_EQ(ChildTexts(pKind->m_hTreeItem[0]), std::vector<std::wstring>{L"二号房 [ 4 ]"});
    EXPECT_EQ(ChildTexts(pKind->m_hTreeItem[2]), std::vector<std::wstring>{L"二号房 [ 4 ]"});
    m_pStore->DeleteServer(802);
    EXPECT_TRUE(Tree().IsKindItemEmpty(81));
    // An unknown kind is not reported as empty.
    EXPECT_FALSE(Tree().IsKindItemEmpty(999));

    // A kind whose rows go while its rooms stay: the rooms' rows went with it, and a later
    // update of a room must not touch them.
    ASSERT_TRUE(Add(Server(81, 0, 803, 3, L"三号房", 1, 10)));
    CGameServerEntry* pServer = m_pStore->FindServer(803);
    // Makes the kind's row the auto-expanded one, so that its removal also has to clear that
    // handle.
    SendMouse(WM_LBUTTONDOWN, pKind->m_hTreeItem[0]);
    ASSERT_EQ(Tree().GetAutoExpandItem(), pKind->m_hTreeItem[0]);
    const UINT nRows = Tree().GetCount();
    // Calls the tree directly and leaves the store alone: kind and room live on there while their
    // rows disappear.
    Tree().OnGameItemDelete(pKind);
    for (int i = 0; i < GAME_LIST_ROW_COUNT; ++i)
    {
        EXPECT_EQ(pKind->m_hTreeItem[i], nullptr);
        EXPECT_EQ(pServer->m_hTreeItem[i], nullptr);
    }
    EXPECT_EQ(Tree().GetAutoExpandItem(), nullptr);
    // Four rows go: the kind's row in its category and its recent copy, with room 803 under each.
    EXPECT_EQ(Tree().GetCount(), nRows - 4);
    // The room still exists and still reports updates; with its handles cleared these must neither
    // touch nor recreate a row.
    m_pStore->UpdateServerOnline(803, 9);
    Tree().OnGameItemUpdate(pServer);
    EXPECT_EQ(Tree().GetCount(), nRows - 4);
}

// ---- Mouse and selection

TEST_F(TreeTest, OpeningAKindAsksForItsRoomsAtMostOnceIn30Seconds)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 91, 1, L"斗地主")));
    const HTREEITEM hKind = m_pStore->FindKind(91)->m_hTreeItem[0];

    // One press on a closed kind selects it, opens it and asks for its rooms; the next press
    // closes it.
    SendMouse(WM_LBUTTONDOWN, hKind);
    EXPECT_TRUE(IsExpanded(hKind));
    EXPECT_EQ(Tree().GetAutoExpandItem(), hKind);
    EXPECT_EQ(Tree().GetSelectedItem(), hKind);
    EXPECT_EQ(m_Host.m_RequestedKinds, std::vector<WORD>{91});

    // Closed and opened again within the 30 seconds: no second request.
    SendMouse(WM_LBUTTONDOWN, hKind);
    EXPECT_FALSE(IsExpanded(hKind));
    EXPECT_EQ(Tree().GetAutoExpandItem(), nullptr);
    // 29 seconds after the request is still inside the limit, so opening shows the row but asks
    // for nothing.
    m_Host.m_dwNow += 29;
    SendMouse(WM_LBUTTONDOWN, hKind);
    EXPECT_TRUE(IsExpanded(hKind));
    EXPECT_EQ(m_Host.m_RequestedKinds.size(), 1u);

    // Later it asks again, although the control tells of the first expansion only.
    m_Host.m_dwNow += 1;
    SendMouse(WM_LBUTTONDOWN, hKind);
    SendMouse(WM_LBUTTONDOWN, hKind);
    EXPECT_EQ(m_Host.m_RequestedKinds, (std::vector<WORD>{91, 91}));

    // A clock set back does not stop the requests for good.
    m_Host.m_dwNow -= 3600;
    SendMouse(WM_LBUTTONDOWN, hKind);
    SendMouse(WM_LBUTTONDOWN, hKind);
    EXPECT_EQ(m_Host.m_RequestedKinds.size(), 3u);
}

TEST_F(TreeTest, SelectingAKindOrPageOpensItsWebPage)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    // The 77 becomes the page name in the kind's address below, whereas a page entry is addressed
    // by its own id, 5.
    ASSERT_TRUE(Add(Kind(1, 101, 1, L"斗地主", L"MissingClient.exe", 77)));
    // Node 0 means no node, so the page hangs directly under the kind.
    ASSERT_TRUE(Add(Page(5, 101, 0, 1, L"比赛规则")));
    ASSERT_TRUE(Add(Server(101, 0, 1001, 1, L"一号房")));
    const CGameKindEntry* pKind = m_pStore->FindKind(101);
    const CGameListPageEntry* pPage = m_pStore->FindPage(5);
    ASSERT_NE(pPage->m_hTreeItem[0], nullptr);
    EXPECT_EQ(Tree().GetParentItem(pPage->m_hTreeItem[0]), pKind->m_hTreeItem[0]);

    Tree().SelectItem(pKind->m_hTreeItem[0]);
    Tree().SelectItem(pPage->m_hTreeItem[0]);
    // The third selection adds no address: two pages are opened for three selected rows.
    Tree().SelectItem(m_pStore->FindServer(1001)->m_hTreeItem[0]);
    EXPECT_EQ(m_Host.m_OpenedPages, (std::vector<std::wstring>{L"http://127.0.0.1/guize/77.html",
                                                              L"http://127.0.0.1/GamePage.aspx?PageID=5"}));
    EXPECT_TRUE(m_Host.m_EnteredServers.empty()) << "selecting a room does not enter it";
}

TEST_F(TreeTest, AClickOnARoomEntersItAndOnALinkOpensItsAddress)
{
    // The tree has to be rebuilt to pick up these links. The second has a name but no address: it
    // still gets a row, but a click on it opens nothing.
    WriteCollocate(L"[Assistant]\r\nAssistantName=游戏助手\r\n"
                   L"[Assistant1]\r\nAssistantName=充值中心\r\nAssistantLink=http://127.0.0.1/pay.html\r\n"
                   L"[Assistant2]\r\nAssistantName=空链接\r\n");
    RecreateTree();
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 111, 1, L"斗地主")));
    ASSERT_TRUE(Add(Server(111, 0, 1101, 1, L"一号房")));
    // Opens the categories, so that the kind's row is visible and can be pressed.
    m_pStore->OnEventListFinish();
    const CGameKindEntry* pKind = m_pStore->FindKind(111);
    CGameServerEntry* pServer = m_pStore->FindServer(1101);
    // The room's row must be visible before its centre can be clicked. Opening the kind also
    // selects it, which may open a web page, so the list is cleared afterwards.
    SendMouse(WM_LBUTTONDOWN, pKind->m_hTreeItem[0]);
    m_Host.m_OpenedPages.clear();

    ClickAt(Tree(), RowCentre(pServer->m_hTreeItem[0]));
    EXPECT_EQ(m_Host.m_EnteredServers, std::vector<CGameServerEntry*>{pServer});
    EXPECT_EQ(Tree().GetSelectedItem(), pServer->m_hTreeItem[0]);

    const std::vector<HTREEITEM> links = Children(Tree().GetAssistantItem());
    ASSERT_EQ(links.size(), 2u);
    ClickAt(Tree(), RowCentre(links[0]));
    ClickAt(Tree(), RowCentre(links[1]));
    EXPECT_EQ(m_Host.m_OpenedPages, std::vector<std::wstring>{L"http://127.0.0.1/pay.html"});
    // Clicking the links has not entered another room.
    EXPECT_EQ(m_Host.m_EnteredServers.size(), 1u);

    // The right button only selects.
    ClickAt(Tree(), RowCentre(pServer->m_hTreeItem[0]), true);
    EXPECT_EQ(Tree().GetSelectedItem(), pServer->m_hTreeItem[0]);
    EXPECT_EQ(m_Host.m_EnteredServers.size(), 1u);
}

TEST_F(TreeTest, TheRowUnderTheMouseBecomesHotAndStaysSoOffTheRows)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 121, 1, L"斗地主")));
    const HTREEITEM hKind = m_pStore->FindKind(121)->m_hTreeItem[0];
    m_pStore->OnEventListFinish();

    // The tree follows the real cursor, so the point has to be turned into screen coordinates, and
    // the desktop's pointer really moves.
    POINT pt = RowCentre(hKind);
    Tree().ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    ASSERT_TRUE(PumpUntil([&] { return Tree().GetHotItem() == hKind; }));

    // Below the last row.
    POINT ptEmpty = {150, 600};
    Tree().ClientToScreen(&ptEmpty);
    ::SetCursorPos(ptEmpty.x, ptEmpty.y);
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives the
    // tree time to react wrongly.
    Pump(150);
    EXPECT_EQ(Tree().GetHotItem(), hKind);
}

TEST_F(TreeTest, DoubleClickOnAMissingClientQueuesItsDownloadUntilItIsInstalled)
{
    // A copy left by an interrupted run would make the client count as installed from the start.
    const std::wstring strLater = WorkPath(L"TreeLaterClient.exe");
    ::DeleteFileW(strLater.c_str());
    ASSERT_TRUE(Add(Category(1, 1, L"休闲游戏")));
    ASSERT_TRUE(Add(Kind(1, 131, 1, L"连连看", L"TreeLaterClient.exe")));
    ASSERT_TRUE(Add(Kind(1, 132, 2, L"拼图", L"sub\\TestGameClient.exe")));
    CGameKindEntry* pKind = m_pStore->FindKind(131);
    const HTREEITEM hKind = pKind->m_hTreeItem[0];

    SendMouse(WM_LBUTTONDBLCLK, hKind);
    ASSERT_EQ(m_Host.m_Downloads.size(), 1u);
    EXPECT_EQ(m_Host.m_Downloads[0].strKindName, L"连连看");
    EXPECT_EQ(m_Host.m_Downloads[0].strProcessName, L"TreeLaterClient.exe");
    EXPECT_EQ(m_Host.m_Downloads[0].wKindID, 131);
    // The download was started from the kind and not from a room, hence server 0.
    EXPECT_EQ(m_Host.m_Downloads[0].wServerID, 0);
    EXPECT_EQ(Text(hKind), NotInstalled(L"连连看"));

    // A program name with a path is never handed to the downloader.
    SendMouse(WM_LBUTTONDBLCLK, m_pStore->FindKind(132)->m_hTreeItem[0]);
    EXPECT_EQ(m_Host.m_Downloads.size(), 1u);

    // Puts a real client under the missing name while the tree is running; the tree learns of it
    // at the next double click.
    ASSERT_TRUE(::CopyFileW(WorkPath(kClientWithLogo).c_str(), strLater.c_str(), FALSE));
    // The tree looks for the file again before it queues anything. Finding it now, it takes over
    // version, text and logo instead of asking for a second download.
    SendMouse(WM_LBUTTONDBLCLK, hKind);
    EXPECT_EQ(m_Host.m_Downloads.size(), 1u);
    EXPECT_NE(pKind->GetClientVersion(), 0u);
    EXPECT_EQ(Text(hKind), L"连连看");
    EXPECT_GE(Image(hKind), 12);
    EXPECT_EQ(Tree().GetKindImageIndex(131), Image(hKind));
    ::DeleteFileW(strLater.c_str());
}

// ---- Painting

TEST_F(TreeTest, CategoryHeadersTakeTheirPictureColumnFromTheirExactName)
{
    // The name must match in full: the fourth-from-last style near miss, 电玩游戏 with a trailing
    // space, falls back to column 0 like any unknown name.
    const struct
    {
        LPCWSTR pszName;
        int nColumn;
    } cases[] = {{L"牌类游戏", 1}, {L"比赛专区", 2}, {L"电玩游戏", 3}, {L"休闲游戏", 4}, {L"电玩游戏 ", 0},
                 {L"棋类游戏", 0}};
    // Ids run from 21 and double as sort ids, which keeps the rows in table order. The second loop
    // starts from 20 again to find the same categories.
    WORD wTypeID = 20;
    for (const auto& test : cases)
    {
        ++wTypeID;
        ASSERT_TRUE(Add(Category(wTypeID, wTypeID, test.pszName)));
    }
    RECT rcClient = {};
    Tree().GetClientRect(&rcClient);
    Print();

    // The recently played header is column 0.
    std::vector<std::pair<HTREEITEM, int>> rows = {{Tree().GetRecentItem(), 0}};
    wTypeID = 20;
    for (const auto& test : cases)
        rows.push_back({m_pStore->FindCategory(++wTypeID)->m_hTreeItem[0], test.nColumn});
    for (const auto& [hItem, nColumn] : rows)
    {
        RECT rc = {};
        // FALSE asks for the full width of the row and not just its text, which the samples at
        // both edges need.
        ASSERT_TRUE(Tree().GetItemRect(hItem, &rc, FALSE));
        // The left picture has columns 175 wide and the right one 77, the latter aligned to the
        // right edge. For column 2 the samples come from x = 355 and x = 159.
        EXPECT_EQ(PrintedPixel(5, rc.top + 5), PatternAt(nColumn * 175 + 5, 5)) << Text(hItem);
        EXPECT_EQ(PrintedPixel(rcClient.right - 77 + 5, rc.top + 5), PatternAt(nColumn * 77 + 5, 5)) << Text(hItem);
    }
}

TEST_F(TreeTest, RowsArePaintedOnAlternatingBandsWithTheSelectionFilled)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 141, 1, L"斗地主")));
    m_pStore->OnEventListFinish();
    const HTREEITEM hKind = m_pStore->FindKind(141)->m_hTreeItem[0];
    Tree().SelectItem(hKind);
    Print();

    RECT rcKind = {};
    ASSERT_TRUE(Tree().GetItemRect(hKind, &rcKind, FALSE));
    RECT rcClient = {};
    Tree().GetClientRect(&rcClient);
    // Taken near the right edge, away from the text, to show that the fill spans the whole row.
    EXPECT_EQ(PrintedPixel(rcClient.right - 10, rcKind.top + 4), CGameListTree::kSelectedColor);

    // Below the rows: bands of 32 pixels, the first white.
    const int yFree = (rcKind.bottom / 32 + 2) * 32;
    // Two whole bands must fit in the window, or the samples would fall outside it.
    ASSERT_LT(yFree + 64, rcClient.bottom);
    // The colour depends on the band's number from the top: 160 / 32 = 5 is odd, so that band has
    // the band colour and the next one is white.
    const COLORREF crEven = (yFree / 32) % 2 == 0 ? RGB(255, 255, 255) : CGameListTree::kBandColor;
    const COLORREF crOdd = crEven == CGameListTree::kBandColor ? RGB(255, 255, 255) : CGameListTree::kBandColor;
    // 16 and 48 are the middles of the two bands, clear of their edges.
    EXPECT_EQ(PrintedPixel(100, yFree + 16), crEven);
    EXPECT_EQ(PrintedPixel(100, yFree + 48), crOdd);
    SavePrinted(KivTest::ScreenshotFolder() + L"\\foyer_game_list_tree.png");
}
