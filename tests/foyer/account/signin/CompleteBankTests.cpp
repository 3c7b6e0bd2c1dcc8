// The first bank password, on the frame's mission manager as the bank command runs it: the
// checks in their order with the focus on the field at fault and nothing sent, the record
// sent once with the password's MD5 text, the server's acceptance ending the dialog with
// IDOK and clearing the user's flag, its refusal and a lost server leaving it open.
#include "tests/foyer/account/signin/SignInTestSupport.h"

#include "lobby/account/DlgCompleteBank.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivEncrypt.h"
#include "shared/ServerMessageTable.h"
#include "tests/support/WireCoverage.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using EndToEnd::PumpUntil;
using SignInTest::kTimeout;

struct tagPrompt
{
    std::wstring strText;
    bool bLinkBox;
};

class CTestCompleteBank : public CDlgCompleteBank
{
public:
    std::vector<tagPrompt> m_Prompts;
    HWND Item(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
    bool Enabled(int nID) const { return ::IsWindowEnabled(Item(nID)) != FALSE; }

protected:
    void ShowPrompt(LPCWSTR pszText) override { m_Prompts.push_back({pszText, false}); }
    void ShowLinkBox(LPCWSTR pszText) override { m_Prompts.push_back({pszText, true}); }
};

class CompleteBank : public SignInTest::LoggedOnLobby
{
protected:
    LPCWSTR Account() const override { return m_pszAccount; }
    void SetUp() override
    {
        SignInTest::LoggedOnLobby::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(1u, CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwInsurePassUnset);
        m_pDialog = std::make_unique<CTestCompleteBank>();
        ASSERT_TRUE(m_pFrame->GetMissionManager().InsertMissionItem(m_pDialog.get()));
        ASSERT_TRUE(m_pDialog->Create(IDD_DLG_COMPLETE_BANK, nullptr));
        m_pDialog->ShowWindow(SW_SHOW);
        EndToEnd::PumpAsTheLobbyDoes(50);
    }
    void TearDown() override
    {
        if (m_pDialog != nullptr)
        {
            m_pFrame->GetMissionManager().DeleteMissionItem(m_pDialog.get());
            if (m_pDialog->m_hWnd != nullptr)
                m_pDialog->DestroyWindow();
            m_pDialog.reset();
        }
        SignInTest::LoggedOnLobby::TearDown();
    }
    void Type(LPCWSTR pszPassword, LPCWSTR pszConfirm)
    {
        ::SetWindowTextW(m_pDialog->Item(IDC_BANK_PASS), pszPassword);
        ::SetWindowTextW(m_pDialog->Item(IDC_BANK_PASS_CONFIRM), pszConfirm);
    }
    std::wstring Text(int nID) const
    {
        WCHAR szText[64] = {};
        ::GetWindowTextW(m_pDialog->Item(nID), szText, ARRAYSIZE(szText));
        return szText;
    }
    std::vector<std::string> BankLines() const { return ServerLines("insure-pass user"); }

    LPCWSTR m_pszAccount = L"banker";
    std::unique_ptr<CTestCompleteBank> m_pDialog;
};

class CompleteBankRefused : public CompleteBank
{
protected:
    void SetUp() override
    {
        m_pszAccount = L"banknay";
        CompleteBank::SetUp();
    }
};

TEST_F(CompleteBank, OpensWithMaskedEditsUnderItsCaption)
{
    WCHAR szCaption[32] = {};
    m_pDialog->GetWindowText(szCaption, ARRAYSIZE(szCaption));
    EXPECT_STREQ(L"设置仓库密码", szCaption);
    for (int nID : {IDC_BANK_PASS, IDC_BANK_PASS_CONFIRM})
        EXPECT_NE(0, ::GetWindowLongW(m_pDialog->Item(nID), GWL_STYLE) & ES_PASSWORD) << nID;
    EXPECT_EQ(0, m_pDialog->GetPendingSub());
    SaveShot(m_pDialog->m_hWnd, L"complete_bank.png");
}

// The checks run in this order; each keeps both entries, shows its text once and puts the
// focus on the field at fault; nothing goes to the server.
TEST_F(CompleteBank, RefusesShortLongAndDifferingPasswordsInOrderWithTheFocusOnTheField)
{
    const struct
    {
        LPCWSTR pszPassword;
        LPCWSTR pszConfirm;
        LPCWSTR pszText;
        int nFocus;
    } cases[] = {
        {L"", L"", CDlgCompleteBank::kTooShort, IDC_BANK_PASS},
        {L"12345", L"12345", CDlgCompleteBank::kTooShort, IDC_BANK_PASS},
        // The length is judged before the confirmation.
        {L"12345", L"67890", CDlgCompleteBank::kTooShort, IDC_BANK_PASS},
        {L"12345678901234567", L"12345678901234567", CDlgCompleteBank::kTooLong, IDC_BANK_PASS},
        {L"12345678901234567", L"x", CDlgCompleteBank::kTooLong, IDC_BANK_PASS},
        {L"abc123", L"abc124", CDlgCompleteBank::kMismatch, IDC_BANK_PASS_CONFIRM},
        {L"abc123", L"", CDlgCompleteBank::kMismatch, IDC_BANK_PASS_CONFIRM},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        m_pDialog->m_Prompts.clear();
        Type(c.pszPassword, c.pszConfirm);
        ::SetFocus(m_pDialog->Item(c.nFocus == IDC_BANK_PASS ? IDC_BANK_PASS_CONFIRM : IDC_BANK_PASS));
        m_pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ASSERT_EQ(1u, m_pDialog->m_Prompts.size());
        EXPECT_EQ(c.pszText, m_pDialog->m_Prompts[0].strText);
        EXPECT_FALSE(m_pDialog->m_Prompts[0].bLinkBox);
        EXPECT_EQ(m_pDialog->Item(c.nFocus), ::GetFocus());
        EXPECT_EQ(c.pszPassword, Text(IDC_BANK_PASS));
        EXPECT_EQ(c.pszConfirm, Text(IDC_BANK_PASS_CONFIRM));
        EXPECT_EQ(0, m_pDialog->GetPendingSub());
        EXPECT_TRUE(m_pDialog->Enabled(IDOK));
    }
    EndToEnd::PumpAsTheLobbyDoes(300);
    EXPECT_TRUE(BankLines().empty());
}

// Six characters are enough: the record goes once with the MD5 text, the inputs wait
// disabled, and the server's acceptance clears the flag and ends the dialog with OK.
TEST_F(CompleteBank, SendsTheDigestOnceAndEndsWithOkWhenTheServerAccepts)
{
    Type(L"abc123", L"abc123");
    m_pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(SUB_GP_SET_INSURE_PASS, m_pDialog->GetPendingSub());
    for (int nID : {IDC_BANK_PASS, IDC_BANK_PASS_CONFIRM, IDOK})
        EXPECT_FALSE(m_pDialog->Enabled(nID)) << nID;
    // A second press while it waits sends nothing more.
    EXPECT_FALSE(m_pDialog->SubmitPassword());

    ASSERT_TRUE(PumpUntil([&] { return !m_pDialog->IsWindowVisible(); }, kTimeout)) << "the dialog did not end";
    EXPECT_TRUE(m_pDialog->m_Prompts.empty());
    EXPECT_EQ(0u, CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwInsurePassUnset);
    EXPECT_EQ(0, m_pDialog->GetPendingSub());
    EndToEnd::PumpAsTheLobbyDoes(300);
    EXPECT_EQ(std::vector<std::string>{"insure-pass user 30001 ok"}, BankLines());
}

// What the bank command calls: the dialog runs modally as a job of the frame's manager and
// answers true once the server took the password; the job is gone again afterwards.
TEST_F(CompleteBank, RunCompleteBankIsTrueOnceTheServerTookThePassword)
{
    m_pDialog->ShowWindow(SW_HIDE);
    const INT nItems = m_pFrame->GetMissionManager().GetItemCount();
    bool bTyped = false;
    EndToEnd::CLobbyTicker ticker([&] {
        HWND hDialog = SignInTest::FindCaption(L"设置仓库密码");
        if (hDialog == nullptr || bTyped)
            return;
        bTyped = true;
        ::SetDlgItemTextW(hDialog, IDC_BANK_PASS, L"safe-box-16chars");
        ::SetDlgItemTextW(hDialog, IDC_BANK_PASS_CONFIRM, L"safe-box-16chars");
        ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_TRUE(RunCompleteBank(m_pFrame->GetMissionManager()));
    EXPECT_EQ(nItems, m_pFrame->GetMissionManager().GetItemCount());
    EXPECT_EQ(0u, CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwInsurePassUnset);
    EXPECT_EQ(std::vector<std::string>{"insure-pass user 30001 ok"}, BankLines());
}

// The record as it goes: the user's id and the MD5 text of exactly what was typed.
TEST_F(CompleteBank, TheRecordCarriesTheUserAndTheDigestOfThePassword)
{
    Type(L"Pa55word", L"Pa55word");
    m_pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    const tagSetInsurePass& request = m_pDialog->GetRequest();
    EXPECT_EQ(30001u, request.dwUserID);
    WCHAR szExpected[33] = {};
    ASSERT_TRUE(CKivEncrypt::MD5Encrypt(L"Pa55word", szExpected));
    EXPECT_STREQ(szExpected, request.szInsurePass);
    ASSERT_TRUE(PumpUntil([&] { return !m_pDialog->IsWindowVisible(); }, kTimeout));
}

// A lost server: the request does not go again on its own; the user sees the text and may
// press OK again, and the inputs are back.
TEST_F(CompleteBank, ALinkThatCannotBeMadeShowsItsTextAndGivesTheInputsBack)
{
    m_Server.Stop();
    CMissionManager& manager = m_pFrame->GetMissionManager();
    ASSERT_TRUE(PumpUntil([&] { return manager.GetMissionSocket().GetSocketStatus() == SOCKET_STATUS_IDLE; },
                          kTimeout));
    Type(L"abc123", L"abc123");
    m_pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return !m_pDialog->m_Prompts.empty(); }, kTimeout));
    ASSERT_EQ(1u, m_pDialog->m_Prompts.size());
    EXPECT_EQ(CDlgCompleteBank::kLinkFailed, m_pDialog->m_Prompts[0].strText);
    EXPECT_TRUE(m_pDialog->m_Prompts[0].bLinkBox);
    EXPECT_EQ(0, m_pDialog->GetPendingSub());
    EXPECT_TRUE(m_pDialog->Enabled(IDOK));
    EXPECT_TRUE(m_pDialog->IsWindowVisible());
    EXPECT_EQ(1u, CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwInsurePassUnset);
}

TEST_F(CompleteBankRefused, ARefusalShowsItsTextKeepsTheDialogOpenAndTheFlagSet)
{
    Type(L"abc123", L"abc123");
    m_pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return !m_pDialog->m_Prompts.empty(); }, kTimeout));
    ASSERT_EQ(1u, m_pDialog->m_Prompts.size());
    EXPECT_EQ(CDlgCompleteBank::kRefused, m_pDialog->m_Prompts[0].strText);
    EXPECT_FALSE(m_pDialog->m_Prompts[0].bLinkBox);
    EXPECT_TRUE(m_pDialog->IsWindowVisible());
    for (int nID : {IDC_BANK_PASS, IDC_BANK_PASS_CONFIRM, IDOK})
        EXPECT_TRUE(m_pDialog->Enabled(nID)) << nID;
    EXPECT_EQ(0, m_pDialog->GetPendingSub());
    EXPECT_EQ(1u, CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwInsurePassUnset);
    EXPECT_EQ(std::vector<std::string>{"insure-pass user 30002 refused"}, BankLines());
}

// Every main-3 answer the dialog waits for has a rule, and the table's 431 has its handler.
TEST(CompleteBankReplies, TheAnswerHasItsRuleAndAnEmptyOneIsRefused)
{
    for (const auto& entry : CDlgCompleteBank::Replies())
        EXPECT_NE(nullptr, GetServerMessageTable().FindExact(entry.wMainCmdID, entry.wSubCmdID));
    EXPECT_TRUE(CDlgCompleteBank::Replies().Handles(MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS_RESULT));
    const BYTE cbResult[2] = {0, 7};
    EXPECT_EQ(WireVerdict::Accepted, GetServerMessageTable().Check(MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS_RESULT,
                                                                   WireReceiver::Client, cbResult, 2, nullptr));
    EXPECT_EQ(WireVerdict::TooShort, GetServerMessageTable().Check(MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS_RESULT,
                                                                   WireReceiver::Client, cbResult, 0, nullptr));
}

} // namespace
