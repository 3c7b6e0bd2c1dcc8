// The view base's per-chair state, its registration, the avatar hit test, the bank replies
// and the match records: what the frame service and the games rely on, without painting.
#include <windows.h>

#include <cstring>
#include <vector>

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/panel/TableshellControlInterface.h"
#include "tests/game-frame/view/ViewProbe.h"
#include "tests/support/FakeUserItem.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

using ViewTest::CProbeView;

// Chair 99 is the last one that takes a value and 100 the first beyond the table. Both sides of
// that border are tried for clocks and for users.
TEST(TableshellViewState, ClockAndUserSettersKeepTheirChairsAndIgnoreChairsBeyondTheTable)
{
    CProbeView view;
    KivTest::CFakeUserItem user(7, L"seven");

    // 0xFFFF as the chair addresses every chair at once; a later call with a single number changes
    // that chair alone.
    view.SetUserClock(0xFFFF, 9);
    for (WORD i = 0; i < CProbeView::kMaxViewChair; ++i)
        ASSERT_EQ(9, view.GetUserClock(i)) << "chair " << i;
    view.SetUserClock(3, 25);
    EXPECT_EQ(25, view.GetUserClock(3));
    EXPECT_EQ(9, view.GetUserClock(4));
    view.SetUserClock(0xFFFF, 0);
    for (WORD i = 0; i < CProbeView::kMaxViewChair; ++i)
        ASSERT_EQ(0, view.GetUserClock(i)) << "0xFFFF with 0 clears chair " << i;

    view.SetUserClock(100, 5);
    EXPECT_EQ(0, view.GetUserClock(100));
    // Also reads the last chair, so a number beyond the table that was clamped to 99 instead of
    // ignored would be noticed.
    EXPECT_EQ(0, view.GetUserClock(99));

    view.SetClientUserItem(99, &user);
    view.SetClientUserItem(100, &user);
    EXPECT_EQ(&user, view.GetClientUserItem(99));
    EXPECT_EQ(nullptr, view.GetClientUserItem(100));
    for (WORD i = 0; i < 99; ++i)
        ASSERT_EQ(nullptr, view.GetClientUserItem(i)) << "chair 100 must not land on chair " << i;
    view.SetClientUserItem(99, nullptr);
    EXPECT_EQ(nullptr, view.GetClientUserItem(99)) << "a leave empties the chair";
}

// Two chairs are filled, the first and one further on, so clearing chair 0 alone would not pass.
TEST(TableshellViewState, ReadyStatusResetsTheGameThenClearsEveryClockAndUser)
{
    CProbeView view;
    KivTest::CFakeUserItem user(7, L"seven");
    view.SetUserClock(0xFFFF, 12);
    view.SetClientUserItem(0, &user);
    view.SetClientUserItem(5, &user);

    view.SwitchToReadyStatus();

    EXPECT_EQ(1, view.m_nResets);
    for (WORD i = 0; i < CProbeView::kMaxViewChair; ++i)
    {
        ASSERT_EQ(0, view.GetUserClock(i));
        ASSERT_EQ(nullptr, view.GetClientUserItem(i));
    }
}

TEST(TableshellViewState, TheFirstViewIsTheProcessesAndGlobalModuleElevenUntilItGoes)
{
    CGlobalUnits* pUnits = CGlobalUnits::GetInstance();
    ASSERT_NE(nullptr, pUnits);
    {
        // The first view constructed becomes the instance and the registered module; the second
        // must not displace it. At the closing brace they are destroyed in reverse order, second
        // before first, and after that neither the instance nor the module may be found.
        CProbeView first;
        CProbeView second;
        EXPECT_EQ(&first, CTableshellView::GetInstance());
        EXPECT_EQ(static_cast<ITableshellView*>(&first),
                  pUnits->QueryGlobalModule<ITableshellView>(GLOBAL_MODULE_TABLESHELL_VIEW, IID_ITableshellView));
        // QueryInterface returns an untyped pointer, so the expected side is cast to the interface
        // first: with several base classes its address can differ from that of the object.
        EXPECT_EQ(static_cast<ITableshellView*>(&first), first.QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION));
        EXPECT_EQ(nullptr, first.QueryInterface(IID_ITableshellView, 0x07010100)) << "another product version";
        EXPECT_EQ(nullptr, first.QueryInterface(IID_IClientKernel, KIV_INTERFACE_VERSION));
    }
    EXPECT_EQ(nullptr, CTableshellView::GetInstance());
    EXPECT_EQ(nullptr, pUnits->QueryGlobalModule<ITableshellView>(GLOBAL_MODULE_TABLESHELL_VIEW, IID_ITableshellView))
        << "a view that went away is no module any more";
}

TEST(TableshellViewState, AReleasedViewDeletesItself)
{
    // Must come from new, because Release deletes the object. The pointer is dead after that call,
    // and the test then asks only the static instance, which the destructor clears.
    auto* pView = new CProbeView;
    ITableshellView* pInterface = pView;
    pInterface->Release();
    EXPECT_EQ(nullptr, CTableshellView::GetInstance());
}

TEST(TableshellViewState, ARightClickFindsTheFirstSeatedUserWhoseAvatarHoldsThePointStrictly)
{
    CProbeView view;
    KivTest::CFakeUserItem north(1, L"north"), south(2, L"south");
    view.m_ptAvatar[0] = CPoint(100, 100);
    view.m_ptAvatar[1] = CPoint(110, 110); // overlaps chair 0: the lower chair wins
    view.m_ptAvatar[2] = CPoint(300, 300); // nobody seated there
    view.SetClientUserItem(0, &north);
    view.SetClientUserItem(1, &south);

    // An avatar at (100, 100) is hit for x and y from 101 to 131; 100 and 132 are edges and miss.
    // The edge points also stay outside chair 1's box, which begins at 110, so a miss on chair 0
    // cannot turn into a hit there. (140, 140) is past chair 0 but still below chair 1's edge at
    // 142.
    struct
    {
        CPoint point;
        IClientUserItem* expected;
        const char* why;
    } const cases[] = {
        {CPoint(101, 101), &north, "just inside the top-left corner"},
        {CPoint(131, 131), &north, "just inside the bottom-right corner, chair 0 first"},
        {CPoint(100, 115), nullptr, "on the left edge"},
        {CPoint(115, 100), nullptr, "on the top edge"},
        {CPoint(132, 105), nullptr, "on the right edge"},
        {CPoint(105, 132), nullptr, "on the bottom edge"},
        {CPoint(140, 140), &south, "only chair 1's box"},
        {CPoint(310, 310), nullptr, "an empty chair"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, view.SearchAvatarUser(c.point)) << c.why;
}

namespace
{
// The side panel as the view reaches it (global module 14): which users it was asked to
// open the menu for.
class CRecordingPanel final : public ITableshellControl
{
public:
    // Does nothing because the panel is a local variable of the test and is not owned by whoever
    // holds the interface.
    void Release() override {}
    void* QueryInterface(REFGUID Guid, DWORD dwQueryVer) override
    {
        // Answers for its own interface and for the base one, and null for the rest, so a lookup
        // by interface id finds it as it would a real panel.
        if (InterfaceMatches(Guid, dwQueryVer, IID_ITableshellControl) || InterfaceMatches(Guid, dwQueryVer, IID_IUnknownEx))
            return static_cast<ITableshellControl*>(this);
        return nullptr;
    }
    bool ResetControl() override { return true; }
    bool SetGameBillInfo(WORD, WORD) override { return true; }
    bool SetUserViewInfo(IClientUserItem*) override { return true; }
    bool SetColumnDescribe(const tagColumnItem*, BYTE) override { return true; }
    bool SetPropertyDescribe(const tagPropertyInfo*, BYTE) override { return true; }
    // Not recorded: if the view used this overload, m_Menus would stay empty and the test would
    // fail.
    bool TrackUserItemMenu(IClientUserItem**, WORD) override { return true; }
    bool TrackUserItemMenu(IClientUserItem* pIClientUserItem) override
    {
        // Keeps the call order and repeated calls, so a menu opened twice for one click would show
        // as a second entry. The pointers are not owned.
        m_Menus.push_back(pIClientUserItem);
        return true;
    }
    std::vector<IClientUserItem*> m_Menus;
};
} // namespace

class TableshellViewMenu : public KivTest::WindowTest
{
};

TEST_F(TableshellViewMenu, ARightClickOnAFaceOpensTheSidePanelsMenuForThatUserOnly)
{
    CGlobalUnits* pUnits = CGlobalUnits::GetInstance();
    ASSERT_NE(nullptr, pUnits);
    CRecordingPanel panel;
    // The panel must be unregistered before it leaves this function, since the global units hold a
    // pointer to a local object.
    pUnits->RegisterGlobalModule(GLOBAL_MODULE_CONTROL, static_cast<ITableshellControl*>(&panel));
    KivTest::CHostWnd host;
    ASSERT_TRUE(host.CreateHost(10, 10, 400, 300));
    {
        // The inner block ends the view's life before the host is destroyed and the panel is
        // unregistered.
        CProbeView view;
        ASSERT_TRUE(view.CreateGameViewWnd(&host, 201));
        view.SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER);
        KivTest::CFakeUserItem north(1, L"north");
        view.m_ptAvatar[0] = CPoint(100, 100);
        view.m_ptAvatar[1] = CPoint(200, 100);
        view.SetClientUserItem(0, &north);
        // SendMessageW returns only after the view has handled the click, so the recorded list is
        // complete without running a message loop. The coordinates are those of the client area.
        const auto RightClick = [&](int x, int y) {
            ::SendMessageW(view.GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(x, y));
        };
        // The middle of chair 0's box, which runs from 100 to 132, and the only one of the four
        // clicks that may open a menu.
        RightClick(116, 116);
        RightClick(100, 116); // on the edge
        RightClick(216, 116); // an empty chair's box
        RightClick(20, 20);
        EXPECT_EQ((std::vector<IClientUserItem*>{&north}), panel.m_Menus);
        view.DestroyWindow();
    }
    host.DestroyWindow();
    pUnits->UnRegisterGlobalModule(GLOBAL_MODULE_CONTROL, static_cast<ITableshellControl*>(&panel));
}

namespace
{
// Starts at zero, so bytes that a test does not Put have a known value.
std::vector<BYTE> Record(size_t nSize)
{
    return std::vector<BYTE>(nSize, 0);
}

// Copies bytes instead of writing through a cast pointer, because the records are packed and
// offsets such as 1 or 7 are not aligned for their types. Naming T at the call fixes the width
// written; the caller keeps offset plus size within the record.
template <class T>
void Put(std::vector<BYTE>& record, size_t nOffset, T value)
{
    std::memcpy(record.data() + nOffset, &value, sizeof(T));
}
} // namespace

// The sizes are the frame table's (the failure's record is 5 bytes, its text after it).
TEST(TableshellViewState, BankRepliesShorterThanTheirFixedPartAreRefusedAndChangeNothing)
{
    CProbeView view;
    // The refused sizes include the longest that is still too short: 30 where 31 are needed, 16
    // for 17 and 4 for 5. Sub 103 needs no data at all.
    struct
    {
        WORD sub;
        size_t size;
        bool expected;
    } const cases[] = {
        {100, 30, false}, {100, 0, false}, {101, 16, false}, {102, 3, false}, {102, 4, false},
        {102, 5, true},   {103, 0, true},  {1, 2, true},
    };
    for (const auto& c : cases)
    {
        // One byte more than the size passed on, so that even the case of 0 bytes has a real
        // buffer to point to.
        std::vector<BYTE> record = Record(c.size + 1);
        // A filler other than zero: if a refused record were read all the same, the amounts
        // checked at the end would no longer be 0.
        std::memset(record.data(), 0x7F, record.size());
        EXPECT_EQ(c.expected, view.OnEventInsureMessage(c.sub, record.data(), static_cast<WORD>(c.size)))
            << "sub " << c.sub << " of " << c.size << " bytes";
    }
    EXPECT_EQ(0, view.GetInsureState().lUserScore) << "a refused record left its bytes behind";
    EXPECT_EQ(0, view.GetInsureState().lUserInsure);
}

TEST(TableshellViewState, BankInfoAndSuccessCarryTheAmountsToTheBankDialog)
{
    CProbeView view;
    std::vector<BYTE> info = Record(31);
    Put<WORD>(info, 1, 15);
    Put<WORD>(info, 3, 20);
    // Larger than 32 bits can hold, so an amount cut down on its way would not compare equal.
    Put<LONGLONG>(info, 7, 123456789012LL);
    Put<LONGLONG>(info, 15, 42LL);
    ASSERT_TRUE(view.OnEventInsureMessage(100, info.data(), 31));
    EXPECT_EQ(15, view.GetInsureState().wRevenueTake);
    EXPECT_EQ(20, view.GetInsureState().wRevenueTransfer);
    EXPECT_EQ(123456789012LL, view.GetInsureState().lUserScore);
    EXPECT_EQ(42LL, view.GetInsureState().lUserInsure);

    // A success without its text replaces the amounts and shows no box.
    std::vector<BYTE> success = Record(17);
    Put<LONGLONG>(success, 1, 7LL);
    // The second amount fills bytes 9 to 16 and so ends the 17 byte record exactly; no text
    // follows.
    Put<LONGLONG>(success, 9, 123456789054LL);
    ASSERT_TRUE(view.OnEventInsureMessage(101, success.data(), 17));
    EXPECT_EQ(7LL, view.GetInsureState().lUserScore);
    EXPECT_EQ(123456789054LL, view.GetInsureState().lUserInsure);
    EXPECT_EQ(15, view.GetInsureState().wRevenueTake) << "the rates stay";

    // The two flags get opposite values, so exchanged arguments would be noticed.
    view.SetInsureOption(true, false);
    EXPECT_TRUE(view.GetInsureState().bEnableSave);
    EXPECT_FALSE(view.GetInsureState().bEnableGet);
}

TEST(TableshellViewState, MatchRecordsAreKeptAsCopiesAndANullWaitTipRemovesIt)
{
    CProbeView view;
    CMD_GR_Match_Info info{};
    lstrcpyW(info.szTitle[0], L"第一轮");
    info.wGameCount = 3;
    view.SetMatchInfo(&info);
    // Changing the caller's record after the call tells a copy from a kept pointer: the view must
    // still answer 3.
    info.wGameCount = 4;
    ASSERT_NE(nullptr, view.GetMatchInfo());
    EXPECT_EQ(3, view.GetMatchInfo()->wGameCount) << "the view keeps its own copy";
    EXPECT_STREQ(L"第一轮", view.GetMatchInfo()->szTitle[0]);

    CMD_GR_Match_Wait_Tip tip{};
    tip.wRank = 2;
    view.SetMatchWaitTip(&tip);
    ASSERT_NE(nullptr, view.GetMatchWaitTip());
    EXPECT_EQ(2, view.GetMatchWaitTip()->wRank);
    view.SetMatchWaitTip(nullptr);
    EXPECT_EQ(nullptr, view.GetMatchWaitTip());

    CMD_GR_Rank_Tip rank{};
    // A mark far into the record: it arrives only if at least 450 bytes of cbData were copied.
    rank.cbData[449] = 0x5A;
    view.SetRankTip(&rank);
    ASSERT_NE(nullptr, view.GetRankTip());
    EXPECT_EQ(0x5A, view.GetRankTip()->cbData[449]);
    view.SetRankTip(nullptr);
    EXPECT_EQ(nullptr, view.GetRankTip());
}

TEST(TableshellViewState, WithoutAnEngineWindowEngineMessagesGoNowhere)
{
    // The view never gets a window here, so both calls have to cope with a missing target and
    // answer 0.
    CProbeView view;
    EXPECT_EQ(0, view.SendEngineMessage(WM_USER + 1, 0, 0));
    EXPECT_EQ(0, view.PostEngineMessage(WM_USER + 1, 0, 0));
    EXPECT_STREQ(L"", view.GetLevelDescribe(nullptr));
}
