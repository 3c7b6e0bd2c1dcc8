// The bank window's panes and its safe-logon dialog as real windows: every input check as a
// table of what is typed and pressed, what box it shows and which request it asks for.
#include <windows.h>

#include "lobby-controls/bank/BankResource.h"
#include "tests/commonkit/bank/RecordingBank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BankTest
{
// The object has external linkage and is defined at namespace scope, so a second definition in
// another source file of the same program would break the link.
KivTest::CSkinManagers g_Skin;
}

namespace
{
using namespace BankTest;

// Pane and PasswordItem look their controls up through the current m_pBank on each call. A handle
// taken before OpenAccess replaces the bank belongs to the old window and must not be kept.
class BankPaneTest : public CBankWindowTest
{
protected:

    HWND Pane(UINT nID) { return ::GetDlgItem(m_pBank->GetAccessPane().m_hWnd, nID); }
    HWND PasswordItem(UINT nID) { return ::GetDlgItem(m_pBank->GetPasswordPane().m_hWnd, nID); }

    // The bank open on its deposit pane with these amounts.
    void OpenAccess(INT64 lSafe, INT64 lGame, INT64 lReserved = 0)
    {
        // The new bank is built before the old one is released, so for a moment both exist.
        m_pBank = std::make_unique<CRecordingBank>();
        m_pBank->GetUserInsureInfo().lUserInsure = lSafe;
        // A row is an amount of ingots and a parcel count, so the reserved sum is their product:
        // 200 becomes 200 x 1. With no reserve the count is 0 too.
        m_pBank->GetUserInsureInfo().Rows[0] = {lReserved, lReserved != 0 ? 1u : 0u};
        // Both amounts are in place before Open, so no test has to refresh the pane itself.
        m_pBank->GetAccessPane().SetGameAmount(lGame);
        m_pBank->Open(false);
        // A fatal assertion leaves only this helper, which must therefore return void. The calling
        // test runs on with the failure recorded.
        ASSERT_TRUE(m_pBank->IsWindowVisible());
        ASSERT_NE(nullptr, Pane(IDC_INSURE_AMOUNT));
    }

};
} // namespace

TEST_F(BankPaneTest, TheAmountBoxGroupsLimitsAndTakesTheQuickButtons)
{
    // The limit is the larger of the two amounts, since the box serves both directions: 500 and
    // 800 cut 1000 to 800, whichever side holds the 800. The quick buttons add to what is typed,
    // so 1 becomes 100,000,001, while the "all" button replaces it, so 5 becomes 900. The sum
    // 2,247,483,000 lies above the signed 32-bit maximum.
    const struct
    {
        INT64 lSafe, lGame;
        const wchar_t* pszStart; // typed first
        UINT nButton;            // then pressed (0: none)
        const wchar_t* pszBox;
    } cases[] = {
        {5000, 800, L"12a34", 0, L"1,234"},
        {500, 800, L"1000", 0, L"800"},
        {800, 500, L"1000", 0, L"800"},
        {500, 800, L"", IDC_INSURE_QUICK_ALL, L"800"},
        {900, 900, L"5", IDC_INSURE_QUICK_ALL, L"900"},
        {500, 800, L"-0", 0, L""},
        {50000000000LL, 0, L"", IDC_INSURE_QUICK_FIRST, L"1,000,000"},
        {50000000000LL, 0, L"1", IDC_INSURE_QUICK_FIRST + 4, L"100,000,001"},
        {2247483000LL, 0, L"2147483000", IDC_INSURE_QUICK_FIRST + 4, L"2,247,483,000"},
        {9000000000000LL, 0, L"12345678901234567", 0, L"1,234,567,890,123"}, // typing stops at 16 characters, commas counted
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszStart) + " " + std::to_string(c.nButton));
        OpenAccess(c.lSafe, c.lGame);
        // The text goes in character by character, because filtering and regrouping happen while
        // typing. In the last row twelve digits and three commas make 15 characters, the
        // thirteenth digit makes 16, and regrouping then gives 17, so the fourteenth digit is
        // refused.
        TypeChars(Pane(IDC_INSURE_AMOUNT), c.pszStart);
        if (c.nButton != 0)
            ::SendMessageW(Pane(c.nButton), BM_CLICK, 0, 0);
        EXPECT_EQ(c.pszBox, WindowText(Pane(IDC_INSURE_AMOUNT)));
        // Typing and the quick buttons only edit the box; a request needs the take or save button.
        EXPECT_TRUE(m_pBank->Calls.empty());
    }
}

TEST_F(BankPaneTest, DepositAndWithdrawAreCheckedBeforeAnythingIsSent)
{
    // The two refusals of a withdrawal differ. 600 from a safe of 500 exceeds the balance, and the
    // box lets it be typed only because the game side holds 800. 900 from a safe of 1000 is within
    // the balance but above the 800 left after the 200 reserved, and exactly 800 passes.
    const struct
    {
        INT64 lSafe, lGame, lReserved;
        const wchar_t* pszAmount;
        UINT nButton;
        const wchar_t* pszBox; // empty: no box
        const wchar_t* pszCall; // empty: nothing asked
    } cases[] = {
        {1000, 1000, 0, L"", IDC_INSURE_TAKE, L"取出的元宝数量不能为空，请重新输入元宝数量！", L""},
        {500, 800, 0, L"600", IDC_INSURE_TAKE, L"您保险柜元宝的数目余额不足，请重新输入元宝数量！", L""},
        {1000, 0, 200, L"900", IDC_INSURE_TAKE, L"您保险柜元宝的可用余额不足，请重新输入元宝数量！", L""},
        {1000, 0, 200, L"800", IDC_INSURE_TAKE, L"", L"take 255 800"},
        {1000, 1000, 0, L"", IDC_INSURE_SAVE, L"存入的元宝数量不能为空，请重新输入元宝数量！", L""},
        {900, 100, 0, L"200", IDC_INSURE_SAVE, L"您所携带元宝的数目余额不足，请重新输入元宝数量！", L""},
        {0, 100, 0, L"50", IDC_INSURE_SAVE, L"", L"save 255 50"},
        {9000000000000LL, 0, 0, L"8000000000000", IDC_INSURE_TAKE, L"", L"take 255 8000000000000"},
        {0, 0, 0, L"", IDC_INSURE_REFRESH, L"", L"game 255"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszAmount) + " " + std::to_string(c.nButton));
        OpenAccess(c.lSafe, c.lGame, c.lReserved);
        TypeChars(Pane(IDC_INSURE_AMOUNT), c.pszAmount);
        ::SendMessageW(Pane(c.nButton), BM_CLICK, 0, 0);
        // The vector holds one copy of the text or none, so the comparison also fails on an extra
        // box. The same form is used for the calls.
        EXPECT_EQ(std::vector<std::wstring>(c.pszBox[0] ? 1 : 0, c.pszBox), m_pBank->Boxes);
        EXPECT_EQ(std::vector<std::wstring>(c.pszCall[0] ? 1 : 0, c.pszCall), m_pBank->Calls);
    }
}

TEST_F(BankPaneTest, WhileARequestRunsThePaneIsOffAndComesBackWithTheNewAmounts)
{
    OpenAccess(1234567, 89);
    m_pBank->GetAccessPane().DisableControls();
    for (UINT nID : {IDC_INSURE_AMOUNT, IDC_INSURE_TAKE, IDC_INSURE_SAVE, IDC_INSURE_REFRESH})
        EXPECT_FALSE(::IsWindowEnabled(Pane(nID))) << nID;
    // The quick buttons are not among the controls that DisableControls turns off.
    EXPECT_TRUE(::IsWindowEnabled(Pane(IDC_INSURE_QUICK_FIRST)));
    // The box has to be empty after EnableControls whether or not it took this character while
    // disabled.
    TypeChars(Pane(IDC_INSURE_AMOUNT), L"5");
    // The new safe amount is above 32 bits and is set before EnableControls, so the texts read
    // below must show both new amounts without the pane being opened again.
    m_pBank->GetUserInsureInfo().lUserInsure = 9876543210LL;
    m_pBank->GetAccessPane().SetGameAmount(42);
    m_pBank->GetAccessPane().EnableControls();
    EXPECT_EQ(L"", WindowText(Pane(IDC_INSURE_AMOUNT)));
    EXPECT_EQ(L"9,876,543,210", WindowText(Pane(IDC_INSURE_SAFE_TEXT)));
    EXPECT_EQ(L"42", WindowText(Pane(IDC_INSURE_GAME_TEXT)));
    for (UINT nID : {IDC_INSURE_AMOUNT, IDC_INSURE_TAKE, IDC_INSURE_SAVE, IDC_INSURE_REFRESH})
        EXPECT_TRUE(::IsWindowEnabled(Pane(nID))) << nID;
}

TEST_F(BankPaneTest, ThePasswordChangeIsCheckedInItsOrder)
{
    // Each refused row breaks a single rule, so its box and its focus belong to that rule. Five
    // characters are refused with the same words as an empty password, and six are enough. Old and
    // new are compared by case, so Same12 to same12 counts as a change.
    const struct
    {
        const wchar_t* pszOld;
        const wchar_t* pszNew;
        const wchar_t* pszAgain;
        const wchar_t* pszBox;
        UINT nFocus;
        const wchar_t* pszCall;
    } cases[] = {
        {L"", L"abcdef", L"abcdef", L"原保险柜密码错误，请重新输入！", IDC_INSURE_OLD_PASSWORD, L""},
        {L"old123", L"abcdef", L"abcdeg", L"两次输入的新保险柜不一致，请重新输入！", IDC_INSURE_NEW_AGAIN, L""},
        {L"old123", L"abcde", L"abcde", L"新保险柜密码不能为空，请重新输入！", IDC_INSURE_NEW_PASSWORD, L""},
        {L"same12", L"same12", L"same12", L"您所输入的新密码与原密码一致，请重新输入新密码！", IDC_INSURE_NEW_PASSWORD, L""},
        {L"Same12", L"same12", L"same12", L"", 0, L"password Same12 same12"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszNew));
        m_pBank = std::make_unique<CRecordingBank>();
        m_pBank->Open(false);
        m_pBank->SwitchInsureModeView(INSURE_MODE_PASSWORD);
        ASSERT_TRUE(m_pBank->GetPasswordPane().IsWindowVisible());
        EXPECT_FALSE(m_pBank->GetAccessPane().IsWindowVisible());
        ::SetWindowTextW(PasswordItem(IDC_INSURE_OLD_PASSWORD), c.pszOld);
        ::SetWindowTextW(PasswordItem(IDC_INSURE_NEW_PASSWORD), c.pszNew);
        ::SetWindowTextW(PasswordItem(IDC_INSURE_NEW_AGAIN), c.pszAgain);
        ::SendMessageW(PasswordItem(IDC_INSURE_MODIFY), BM_CLICK, 0, 0);
        EXPECT_EQ(std::vector<std::wstring>(c.pszBox[0] ? 1 : 0, c.pszBox), m_pBank->Boxes);
        EXPECT_EQ(std::vector<std::wstring>(c.pszCall[0] ? 1 : 0, c.pszCall), m_pBank->Calls);
        if (c.nFocus != 0)
        {
            // GetFocus reports only windows of the calling thread, so the bank has to live on the
            // test's own thread.
            EXPECT_EQ(PasswordItem(c.nFocus), ::GetFocus());
        }
        // One side is made a wstring so that the characters are compared and not two pointers.
        // Only the row with the old password typed again gets here, and there both new fields must
        // be emptied.
        if (std::wstring(c.pszOld) == c.pszNew)
        {
            EXPECT_EQ(L"", WindowText(PasswordItem(IDC_INSURE_NEW_PASSWORD)));
            EXPECT_EQ(L"", WindowText(PasswordItem(IDC_INSURE_NEW_AGAIN)));
        }
    }
}

TEST_F(BankPaneTest, TheSafeLogonAsksBeforeTheWindowAndSendsNothingWithoutAPassword)
{
    m_pBank = std::make_unique<CRecordingBank>();
    m_pBank->Open(true);
    CDlgInsureLogon& logon = m_pBank->GetLogonDialog();
    ASSERT_NE(nullptr, logon.m_hWnd);
    EXPECT_TRUE(logon.IsWindowVisible());
    EXPECT_FALSE(m_pBank->IsWindowVisible()) << "the bank waits for the safe logon";
    EXPECT_EQ(L"登录保管箱", WindowText(logon.m_hWnd));

    ::SendMessageW(logon.m_hWnd, WM_COMMAND, IDOK, 0);
    // The first IDOK comes with the field still empty: one box and no request.
    EXPECT_EQ(std::vector<std::wstring>{L"保险柜密码错误，请重新输入！"}, m_pBank->Boxes);
    EXPECT_TRUE(m_pBank->Calls.empty());

    // The edit is a child of the password control, not of the dialog, so it is looked up there.
    HWND hEdit = ::GetDlgItem(logon.GetPasswordControl().m_hWnd, CPasswordControl::IDC_PASSWORD_EDIT);
    ASSERT_NE(nullptr, hEdit);
    TypeChars(hEdit, L"safe123");
    ::SendMessageW(logon.m_hWnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(std::vector<std::wstring>{L"logon safe123"}, m_pBank->Calls);
    EXPECT_EQ(L"正在登录保险柜...", WindowText(logon.m_hWnd));
    // With the button off while the request runs, the user cannot send a second logon.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(logon.m_hWnd, IDOK)));

    // The bank only records its requests here, so the test plays the server's answer itself. A
    // refusal must restore title and button and clear the password for another try.
    logon.OnLogonRefused(L"您的保险柜密码输入有误，请查证后再次尝试登录！");
    EXPECT_EQ(L"登录保管箱", WindowText(logon.m_hWnd));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(logon.m_hWnd, IDOK)));
    EXPECT_EQ(L"", WindowText(hEdit));
    // The box of the empty password is still in the list, so only the newest one is compared.
    EXPECT_EQ(L"您的保险柜密码输入有误，请查证后再次尝试登录！", m_pBank->Boxes.back());

    // Acceptance is what shows the bank and hides the dialog; until then the bank's window stays
    // hidden.
    logon.OnLogonAccepted();
    EXPECT_TRUE(m_pBank->IsWindowVisible());
    EXPECT_FALSE(logon.IsWindowVisible());
    EXPECT_EQ(L"个人保管箱", WindowText(m_pBank->m_hWnd));
}
