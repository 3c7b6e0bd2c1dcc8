// The buy dialog as the real library shows it: its texts, the affordable count in exact 64-bit
// arithmetic, the count edit's rules, the OK checks with their boxes, and how it closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>

#include "tests/avatars/FacetTestSupport.h"
#include "tests/items/WaresTestSupport.h"

using KivTest::PixelOf;
using KivTest::WindowText;
using WaresTest::Record;

namespace {

// Each expected count is the box amount over the unit price, rounded down, where a nonzero member
// order takes the discount as a percentage and 0 pays the full price.
TEST(WaresPrices, TheMaximumIsTheSafeBoxOverTheUnitPriceExactly)
{
    struct tagMaxCase
    {
        SCORE lPrice;
        WORD wDiscount;
        BYTE cbMember;
        SCORE lInsure;
        SCORE lMax;
    };
    // The first row is a box of 250 over a unit of 100 x 80% = 80, which gives 3.125 and so 3.
    // Without membership 250 / 100 gives 2. The row with 240 divides exactly, and 3 at 33% gives
    // 100 / 0.99 = 101.01 and so 101. A price, unit or box of zero or less gives 0.
    const tagMaxCase cases[] = {
        {100, 80, 1, 250, 3},
        {100, 80, 0, 250, 2},          // no member: the full price
        {100, 80, 5, 240, 3},
        {7, 10, 1, 7, 10},             // a unit of 0.7: in doubles 7 x (1 / 0.7) falls just short of 10
        {3, 33, 1, 100, 101},
        {3, 100, 1, 3, 1},
        {100, 80, 1, 0, 0},
        {100, 80, 1, -500, 0},
        {0, 80, 0, 250, 0},            // no price: nothing to count against
        {-100, 80, 0, 250, 0},
        {100, 0, 1, 250, 0},           // a member's unit of nothing
        {100, 0, 0, 250, 2},
        {1, 1, 1, LLONG_MAX, LLONG_MAX},  // beyond 64 bits: held at the largest count
        {LLONG_MAX, 100, 0, LLONG_MAX, 1},
        {LLONG_MAX, 50, 1, LLONG_MAX, 2},
        {LLONG_MAX, 65535, 1, LLONG_MAX, 0},
    };
    for (const tagMaxCase& c : cases)
    {
        // The member order is a BYTE, which a stream would print as a character, so it is widened
        // to int to be readable in the trace.
        SCOPED_TRACE(testing::Message() << c.lPrice << " " << c.wDiscount << "% member " << int(c.cbMember) << " box "
                                        << c.lInsure);
        EXPECT_EQ(c.lMax, CDlgBuyProperty::GetMaxCount(c.lPrice, c.wDiscount, c.cbMember, c.lInsure));
    }
}

// A count fits when price x discount x count, after the percentage, is at most LLONG_MAX. The
// discount applies under the same member rule as for the maximum.
TEST(WaresPrices, ACountWhoseCostDoesNotFitIn64BitsIsTold)
{
    struct tagCostCase
    {
        SCORE lPrice;
        WORD wDiscount;
        BYTE cbMember;
        // Unsigned, so that rows can pass counts above LLONG_MAX, which no SCORE could hold.
        ULONGLONG ullCount;
        bool bFits;
    };
    // The bound is on the final cost and not on the steps towards it: 2^62 x 50 x 3 is far beyond
    // 64 bits before the division by 100, yet the cost of 3 x 2^61 fits. One more makes 2^63, one
    // past the largest SCORE. A price of 0 is answered with false although its cost would be 0.
    const tagCostCase cases[] = {
        {LLONG_MAX, 100, 0, 1, true},
        {LLONG_MAX, 100, 0, 2, false},
        {LLONG_MAX, 50, 1, 2, true},
        {LLONG_MAX, 50, 1, 3, false},
        {SCORE(1) << 62, 50, 1, 3, true},
        {SCORE(1) << 62, 50, 1, 4, false},   // exactly 2^63
        {SCORE(1) << 62, 100, 0, 1, true},
        {1, 65535, 1, ULLONG_MAX, false},
        {1, 100, 0, ULLONG_MAX, false},
        {1, 100, 0, ULONGLONG(LLONG_MAX), true},
        {0, 100, 0, 1, false},
    };
    for (const tagCostCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lPrice << " " << c.wDiscount << "% x " << c.ullCount);
        EXPECT_EQ(c.bFits, CDlgBuyProperty::CountCostFits(c.lPrice, c.wDiscount, c.cbMember, c.ullCount));
    }
}

// Opens the dialog through an item, as a sink's buyer would see it, and then works on its controls
// by their IDs. The dialog is one shared instance, so a test has to call Open with an index before
// it uses Dialog, Item, Text, SetText or PressOK.
class BuyDialog : public WaresTest::CWaresWindowTest
{
protected:
    void SetUp() override
    {
        CWaresWindowTest::SetUp();
        // With the default price of 100 at 80%, a box of 250 affords 3 to a member and 2 to anyone
        // else, so the two cases can't be mistaken for each other.
        m_User.m_Data.UserScore.lUserInsure = 250;
        m_User.Member(1);
        m_Sink.m_pMeUser = &m_User;
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT may leave the window open, and the shared instance
        // would carry it into the next test. Both the instance and its window may be missing here.
        // The window goes before the base class takes down its own part.
        if (CDlgBuyProperty* pDialog = CDlgBuyProperty::GetInstance(); pDialog != nullptr && pDialog->GetSafeHwnd() != nullptr)
            pDialog->DestroyWindow();
        CWaresWindowTest::TearDown();
    }
    // The dialog opened for an item of the index, as the bar opens it.
    HWND Open(WORD wIndex, SCORE lPrice = 100, WORD wDiscount = 80)
    {
        // For an index already registered this refreshes the record of the same item. The item is
        // then looked up by index, because CreatePropertyItem returns null for some kinds that it
        // does register.
        m_pManager->CreatePropertyItem(Record(wIndex, lPrice, wDiscount));
        m_pItem = m_pManager->GetPropertyItem(wIndex);
        // The sink is handed over here, and the dialog takes the buyer from it, so changes to
        // m_User or m_Sink that should affect the maximum have to come before Open.
        m_pItem->ShowBuyPropertyWnd(&m_Sink);
        CDlgBuyProperty* pDialog = CDlgBuyProperty::GetInstance();
        return pDialog != nullptr ? pDialog->GetSafeHwnd() : nullptr;
    }
    // Dereferences the instance without a check, so it is for use after a successful Open.
    static CDlgBuyProperty& Dialog() { return *CDlgBuyProperty::GetInstance(); }
    static HWND Item(int nID) { return ::GetDlgItem(Dialog().GetSafeHwnd(), nID); }
    static std::wstring Text(int nID) { return WindowText(Item(nID)); }
    // Setting the text also sets off the count edit's own rules: after L"007" the edit already
    // reads 7.
    static void SetText(int nID, LPCWSTR pszText) { ::SetWindowTextW(Item(nID), pszText); }
    // Static and without parameters, so that it can be handed as a plain function to ShowsBox and
    // AnswerBox, which run it while they watch for a box.
    static void PressOK() { KivTest::PressButton(Dialog().GetSafeHwnd(), IDOK); }
    // This overload opens nothing. It tells whether the dialog has a window at the moment.
    static bool Open() { return CDlgBuyProperty::GetInstance()->GetSafeHwnd() != nullptr; }

    // Declared before the sink that points to it, so it is destroyed after the sink.
    KivTest::CFakeUserItem m_User{5, L"买家"};
    WaresTest::CFakeWaresSink m_Sink;
    // Set by Open and not owned here: the manager keeps the item.
    CWaresItem* m_pItem = nullptr;
};

TEST_F(BuyDialog, ShowsTheItemItsPriceAndWhatTheSafeBoxAffords)
{
    const HWND hDialog = Open(14);
    ASSERT_NE(nullptr, hDialog);
    EXPECT_TRUE(::IsWindowVisible(hDialog));
    EXPECT_FALSE(Dialog().IsModal());
    EXPECT_EQ(hDialog, ::GetForegroundWindow());
    EXPECT_EQ(L"双倍积分卡", WindowText(hDialog));
    EXPECT_EQ(L"道具名称", Text(CDlgBuyProperty::IDC_NAME_LABEL));
    EXPECT_EQ(L"道具价格", Text(CDlgBuyProperty::IDC_PRICE_LABEL));
    EXPECT_EQ(L"双倍积分卡", Text(CDlgBuyProperty::IDC_ITEM_NAME));
    EXPECT_EQ(L"100 元宝/小时 （会员折扣：80%）", Text(CDlgBuyProperty::IDC_PRICE));
    EXPECT_EQ(m_pItem->GetPropertyAttrib()->szRegulationsInfo, Text(CDlgBuyProperty::IDC_DESCRIPTION));
    EXPECT_EQ(L"小时", Text(CDlgBuyProperty::IDC_UNIT));
    // 250 / 80 = 3.125, so three hours. The text below shows the same number with the item's unit.
    EXPECT_EQ(3, Dialog().GetMaxCount());
    EXPECT_EQ(L"（您最多能购买 3 小时）", Text(CDlgBuyProperty::IDC_MAX_COUNT));
    // Paying from the safe box is preselected, and the other choice is both hidden and disabled,
    // so neither the mouse nor the keyboard can reach it.
    EXPECT_TRUE(KivTest::IsButtonChecked(hDialog, CDlgBuyProperty::IDC_PAY_INSURE));
    EXPECT_FALSE(::IsWindowVisible(Item(CDlgBuyProperty::IDC_PAY_BODY)));
    EXPECT_FALSE(::IsWindowEnabled(Item(CDlgBuyProperty::IDC_PAY_BODY)));
    EXPECT_EQ(31, ::SendMessageW(Item(CDlgBuyProperty::IDC_TARGET), EM_GETLIMITTEXT, 0, 0));
    // Twelve digits allow up to 999999999999, more than a 32-bit count can hold, so the OK check
    // has to cover the rest.
    EXPECT_EQ(12, ::SendMessageW(Item(CDlgBuyProperty::IDC_COUNT), EM_GETLIMITTEXT, 0, 0));

    // A gift in the same dialog, for a buyer who is no member.
    m_User.Member(0);
    // 3 is still within the maximum of the first item, so the edit keeps it. The next Open, for a
    // buyer without membership, lowers the maximum to 250 / 100 = 2 and has to correct the text
    // that is already there.
    SetText(CDlgBuyProperty::IDC_COUNT, L"3");
    EXPECT_EQ(hDialog, Open(4, 100, 80));
    EXPECT_EQ(L"香吻礼物", WindowText(hDialog));
    EXPECT_EQ(L"礼物名称", Text(CDlgBuyProperty::IDC_NAME_LABEL));
    EXPECT_EQ(L"礼物价格", Text(CDlgBuyProperty::IDC_PRICE_LABEL));
    EXPECT_EQ(L"（您最多能购买 2 个）", Text(CDlgBuyProperty::IDC_MAX_COUNT));
    EXPECT_EQ(L"2", Text(CDlgBuyProperty::IDC_COUNT)) << "a count above the new maximum comes down to it";
    DWORD dwStart = 0, dwEnd = 0;
    ::SendMessageW(Item(CDlgBuyProperty::IDC_COUNT), EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                   reinterpret_cast<LPARAM>(&dwEnd));
    // The corrected text is one character long, so an empty selection at 1 puts the caret behind
    // it, where typing goes on.
    EXPECT_EQ(1u, dwStart);
    EXPECT_EQ(1u, dwEnd);

    // The largest amounts still fit their texts.
    m_User.m_Data.UserScore.lUserInsure = LLONG_MAX;
    Open(20, 1, 100);
    EXPECT_EQ(L"（您最多能购买 9223372036854775807 小时）", Text(CDlgBuyProperty::IDC_MAX_COUNT));
    // The buyer is still no member here, yet the text names the discount. Nineteen digits of price
    // and five of discount make a very long price line.
    Open(20, LLONG_MAX, 65535);
    EXPECT_EQ(L"9223372036854775807 元宝/小时 （会员折扣：65535%）", Text(CDlgBuyProperty::IDC_PRICE));
}

TEST_F(BuyDialog, TheCountLosesItsLeadingZerosAndStaysWithinTheMaximum)
{
    m_User.m_Data.UserScore.lUserInsure = 100000;   // 1250 at 80
    ASSERT_NE(nullptr, Open(14));
    struct tagCountCase
    {
        LPCWSTR pszSet;
        LPCWSTR pszShown;
    };
    // The rows share one window, and each text replaces the one before. Zeros are dropped from the
    // front alone, so 100 stays whole and a lone 0 leaves the edit empty. 1250 is the maximum
    // itself and stays, while 1251 comes down to it.
    for (const tagCountCase& c : {tagCountCase{L"007", L"7"}, tagCountCase{L"0", L""}, tagCountCase{L"0012", L"12"},
                                  tagCountCase{L"1250", L"1250"}, tagCountCase{L"1251", L"1250"},
                                  tagCountCase{L"999999999999", L"1250"}, tagCountCase{L"100", L"100"}})
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszSet));
        SetText(CDlgBuyProperty::IDC_COUNT, c.pszSet);
        EXPECT_EQ(c.pszShown, Text(CDlgBuyProperty::IDC_COUNT));
    }
    // Typed as a user types: a zero first never stays.
    SetText(CDlgBuyProperty::IDC_COUNT, L"");
    // The edit has to be empty first, so that the zeros really are typed at the front. Both
    // vanish, while the zero after the 9 stays.
    KivTest::TypeChars(Item(CDlgBuyProperty::IDC_COUNT), L"0090");
    EXPECT_EQ(L"90", Text(CDlgBuyProperty::IDC_COUNT));
}

TEST_F(BuyDialog, OKRefusesABlankReceiverAndABadCountWithTheirBoxes)
{
    ASSERT_NE(nullptr, Open(14));
    // The count is valid in this first step and the name in the second, so each box can have one
    // cause. The focus then goes to the edit that has to be corrected.
    SetText(CDlgBuyProperty::IDC_TARGET, L"   ");
    SetText(CDlgBuyProperty::IDC_COUNT, L"2");
    EXPECT_TRUE(WaresTest::ShowsBox(PressOK, L"用户昵称不正确，请重新输入", MB_ICONERROR));
    EXPECT_EQ(Item(CDlgBuyProperty::IDC_TARGET), ::GetFocus());

    SetText(CDlgBuyProperty::IDC_TARGET, L"小明");
    SetText(CDlgBuyProperty::IDC_COUNT, L"");
    EXPECT_TRUE(WaresTest::ShowsBox(PressOK, L"购买数目不正确，请重新输入", MB_ICONERROR));
    EXPECT_EQ(Item(CDlgBuyProperty::IDC_COUNT), ::GetFocus());
    // The comparison tells texts and icons apart.
    EXPECT_FALSE(WaresTest::ShowsBox(PressOK, L"购买数目不正确，请重新输入！", MB_ICONERROR));
    EXPECT_FALSE(WaresTest::ShowsBox(PressOK, L"购买数目不正确，请重新输入", MB_ICONWARNING));
    // The dialog's own checks come before the owner's, so after four refused presses the sink has
    // not been asked once.
    EXPECT_TRUE(m_Sink.m_Checks.empty());
    EXPECT_TRUE(m_Sink.m_Purchases.empty());
    EXPECT_TRUE(Open());
}

TEST_F(BuyDialog, WithoutABuyerNothingCanBeBought)
{
    // Cleared before Open, because the maximum is worked out from the sink's user.
    m_Sink.m_pMeUser = nullptr;
    ASSERT_NE(nullptr, Open(14));
    EXPECT_EQ(0, Dialog().GetMaxCount());
    // Without a buyer the line stays blank instead of offering a maximum of 0.
    EXPECT_EQ(L"", Text(CDlgBuyProperty::IDC_MAX_COUNT));
    SetText(CDlgBuyProperty::IDC_TARGET, L"小明");
    SetText(CDlgBuyProperty::IDC_COUNT, L"1");
    EXPECT_TRUE(WaresTest::ShowsBox(PressOK, L"购买数目不正确，请重新输入", MB_ICONERROR));
    EXPECT_TRUE(m_Sink.m_Checks.empty());
    EXPECT_TRUE(m_Sink.m_Purchases.empty());
}

TEST_F(BuyDialog, TheOwnersCheckCanRefuseWithItsOwnText)
{
    ASSERT_NE(nullptr, Open(14));
    m_Sink.m_bCheck = false;
    m_Sink.m_strCheckMessage = L"该用户不在本房间，无法赠送";
    SetText(CDlgBuyProperty::IDC_TARGET, L"小明");
    // 3 is exactly the maximum, so name and count pass the dialog's own checks and the press
    // reaches the owner.
    SetText(CDlgBuyProperty::IDC_COUNT, L"3");
    EXPECT_TRUE(WaresTest::ShowsBox(PressOK, L"该用户不在本房间，无法赠送", MB_ICONERROR));
    // The owner is asked once, with the name and the item's index, and its refusal stops the press
    // before any purchase is sent.
    ASSERT_EQ(1u, m_Sink.m_Checks.size());
    EXPECT_EQ(L"小明", m_Sink.m_Checks[0].strNickName);
    EXPECT_EQ(14, m_Sink.m_Checks[0].wIndex);
    EXPECT_TRUE(m_Sink.m_Purchases.empty());
    EXPECT_TRUE(Open());
}

TEST_F(BuyDialog, APurchaseGoesToTheOwnerAndItsSuccessCloses)
{
    ASSERT_NE(nullptr, Open(14));
    SetText(CDlgBuyProperty::IDC_TARGET, L"  小明 \t");
    SetText(CDlgBuyProperty::IDC_COUNT, L"3");
    m_Sink.m_bPerform = false;
    // When the purchase itself is refused the dialog shows no box of its own, unlike after a
    // refused check.
    EXPECT_FALSE(WaresTest::AnswerBox(PressOK).bShown);
    ASSERT_EQ(1u, m_Sink.m_Purchases.size());
    EXPECT_EQ(L"小明", m_Sink.m_Purchases[0].strNickName) << "blanks trimmed at both ends";
    EXPECT_EQ(3u, m_Sink.m_Purchases[0].dwCount);
    EXPECT_EQ(14, m_Sink.m_Purchases[0].wIndex);
    EXPECT_TRUE(Open()) << "a refused purchase leaves the dialog";

    m_Sink.m_bPerform = true;
    // Pressed again without refilling the edits: the refusal has left both texts in place, so the
    // second purchase goes out and its success closes the window.
    PressOK();
    EXPECT_EQ(2u, m_Sink.m_Purchases.size());
    EXPECT_FALSE(Open());
}

TEST_F(BuyDialog, ACountTheOwnerCouldNotTakeIsRefused)
{
    m_User.Member(0);
    m_User.m_Data.UserScore.lUserInsure = 1000000000000;   // ten to the twelfth at price 1
    ASSERT_NE(nullptr, Open(14, 1, 100));
    EXPECT_EQ(1000000000000, Dialog().GetMaxCount());
    SetText(CDlgBuyProperty::IDC_TARGET, L"小明");
    // 2^32 is below the maximum of 10^12 and has ten digits, so neither the edit's limit nor the
    // maximum stops it. Cut to 32 bits it would become 0, which is why OK has to refuse it. One
    // less is the largest DWORD and passes.
    SetText(CDlgBuyProperty::IDC_COUNT, L"4294967296");
    EXPECT_TRUE(WaresTest::ShowsBox(PressOK, L"购买数目不正确，请重新输入", MB_ICONERROR))
        << "beyond the 32 bits of the purchase's count";
    EXPECT_TRUE(m_Sink.m_Purchases.empty());
    SetText(CDlgBuyProperty::IDC_COUNT, L"4294967295");
    PressOK();
    ASSERT_EQ(1u, m_Sink.m_Purchases.size());
    EXPECT_EQ(0xFFFFFFFFu, m_Sink.m_Purchases[0].dwCount);
}

TEST_F(BuyDialog, EscapeIsSwallowedCloseAndTheCommandsEndIt)
{
    HWND hDialog = Open(14);
    ASSERT_NE(nullptr, hDialog);
    ::SetFocus(Item(CDlgBuyProperty::IDC_TARGET));
    ::PostMessageW(Item(CDlgBuyProperty::IDC_TARGET), WM_KEYDOWN, VK_ESCAPE, 0);
    // The key is posted and pumped with PreTranslate so that the dialog can see it before it is
    // dispatched. A message sent straight to the edit would bypass that step.
    KivTest::Pump(30, KivTest::PumpMode::PreTranslate);
    EXPECT_TRUE(Open());

    KivTest::PressButton(hDialog, IDCANCEL);
    EXPECT_FALSE(Open());
    m_pItem->OnEventPerformCommand(WARES_COMMAND_TARGET_USER, &m_User);   // no window: nothing
    m_pItem->OnEventPerformCommand(WARES_COMMAND_CLOSE_BUY, nullptr);

    ASSERT_NE(nullptr, Open(5));
    // The commands act on the shared dialog and not on the item that opened it, so item 6 can fill
    // in the receiver and close a window opened for item 5.
    CWaresItem* pOther = m_pManager->CreatePropertyItem(Record(6));
    pOther->OnEventPerformCommand(WARES_COMMAND_TARGET_USER, &m_User);
    EXPECT_EQ(L"买家", Text(CDlgBuyProperty::IDC_TARGET)) << "whichever item asks";
    // Neither a missing user nor an unknown command may close the window.
    pOther->OnEventPerformCommand(WARES_COMMAND_TARGET_USER, nullptr);
    pOther->OnEventPerformCommand(999, &m_User);
    EXPECT_TRUE(Open());
    pOther->OnEventPerformCommand(WARES_COMMAND_CLOSE_BUY, nullptr);
    EXPECT_FALSE(Open());
}

TEST_F(BuyDialog, PaintsTheLargePictureInItsFrame)
{
    HWND hDialog = Open(7);
    ASSERT_NE(nullptr, hDialog);
    SetText(CDlgBuyProperty::IDC_TARGET, L"小明");
    SetText(CDlgBuyProperty::IDC_COUNT, L"2");
    CImage picture;
    ASSERT_TRUE(picture.LoadFromResource(WaresTest::WaresModule(), L"SYMBOL_RING", L"PNG"));
    // The comparison below goes pixel by pixel, which needs the picture unscaled.
    ASSERT_EQ(CDlgBuyProperty::PICTURE_SIZE, picture.GetWidth()) << "drawn 1:1";
    const KivTest::CCapture shot = KivTest::CaptureClient(hDialog);
    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    // The picture starts 10 pixels inside the skin frame's left and top borders, in client
    // coordinates like the capture.
    const int x = frame.nLBorder + 10, y = frame.nTBorder + 10;
    int nOff = 0, nCompared = 0;
    for (int j = 0; j < 120; ++j)
        for (int i = 0; i < 120; ++i)
        {
            // Only where the picture is opaque: elsewhere its frame and the dialog show through.
            if (static_cast<const BYTE*>(picture.GetPixelAddress(i, j))[3] != 0xFF)
                continue;
            ++nCompared;
            // Each pixel may differ by a tolerance of 24 and still count as equal.
            nOff += KivTest::Near(PixelOf(shot, x + i, y + j), KivTest::PixelAt(picture, i, j), 24) ? 0 : 1;
        }
    // Guards the check that follows: at least 12961 of the 14400 pixels have to be opaque and
    // compared, because with few or none compared nOff would be 0 whatever was drawn.
    EXPECT_GT(nCompared, 120 * 120 * 9 / 10);
    EXPECT_EQ(0, nOff);
    KivTest::SaveWindowShot(hDialog, L"wares_buy.png");
}

} // namespace
