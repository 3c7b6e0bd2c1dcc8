// The registration wizard and the phone verification against the stand-in logon server,
// with the lobby's frame, mission and dialogs in this process: a new account registered
// through the six pages ends logged on, and a locked account gets its SMS code over the
// wire, is unlocked by it and then logs on.
#include "tests/foyer/e2e/InProcessLobby.h"

#include "lobby/account/DlgPassPortID.h"
#include "lobby/account/DlgPhoneVerify.h"
#include "lobby/account/DlgRegisterWizard.h"
#include "lobby/account/res/PhoneResource.h"
#include "lobby/account/res/RegisterResource.h"
#include "lobby/account/res/VerifyResource.h"
#include "lobby/shell/res/LogonResource.h"
#include "tests/foyer/account/RegisterInput.h"
#include "tests/support/WindowTest.h"

#include <memory>
#include <string>

namespace
{
using namespace EndToEnd;

constexpr DWORD kReplyTimeout = 20000;
constexpr LPCWSTR kAccountTaken = L"此帐号已被注册，请换另一帐号尝试再次注册！";
constexpr LPCWSTR kAccountFree = L"恭喜您，此帐号可以注册！";
constexpr LPCWSTR kNickTaken = L"此昵称已被注册，请换另一昵称尝试再次注册！";
constexpr LPCWSTR kNickFree = L"恭喜您，此昵称可以使用！";
constexpr LPCWSTR kSmsBadMobile = L"手机号码与帐号绑定的号码不一致！";
constexpr LPCWSTR kSmsSent = L"验证码已发送到您的手机，请注意查收！";
constexpr LPCWSTR kSmsBadCode = L"验证码有误，请重新输入！";
constexpr LPCWSTR kSmsUnlocked = L"验证成功，您的机器已解锁！";
constexpr LPCWSTR kSmsReset = L"验证成功，您的密码已重置！";
constexpr LPCWSTR kBadIdCard = L"身份证号码有误，请重新输入！";

std::wstring Text(HWND hWnd)
{
    WCHAR szText[512] = {};
    ::GetWindowTextW(hWnd, szText, 512);
    return szText;
}

bool Enabled(HWND hParent, int nID)
{
    return ::IsWindowEnabled(::GetDlgItem(hParent, nID)) != FALSE;
}

void Click(HWND hParent, int nID)
{
    ::PostMessageW(::GetDlgItem(hParent, nID), BM_CLICK, 0, 0);
}

// Every box is answered with OK as soon as it shows.
class LobbyAccounts : public InProcessLobby
{
protected:
    void SetUp() override
    {
        InProcessLobby::SetUp();
        if (!HasFatalFailure())
            m_pCloser = std::make_unique<CLobbyTicker>([] { CloseOneBox(); });
    }
    void TearDown() override
    {
        m_pCloser.reset();
        InProcessLobby::TearDown();
    }

    // Waits until the box with this text was shown and taken back.
    ::testing::AssertionResult WaitForBox(LPCWSTR pszText)
    {
        if (PumpUntil([&] { return BoxShown(pszText); }, kReplyTimeout) && PumpUntil([] { return !CloseOneBox(); }, 5000))
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "no box saying the expected text; the boxes shown:";
        for (const std::wstring& strBox : m_Kit.m_Boxes)
            failure << "\n  " << KivTest::Utf8(strBox);
        return failure;
    }

    std::unique_ptr<CLobbyTicker> m_pCloser;
};

class RegisterThroughTheWizard : public LobbyAccounts
{
protected:
    CDlgRegisterWizard* OpenWizard()
    {
        HWND hLogon = WaitForLogonDialog();
        if (hLogon == nullptr)
            return nullptr;
        Click(hLogon, IDC_LOGON_REGISTER);
        HWND hWizard = nullptr;
        if (!PumpUntil([&] { return (hWizard = FindDialogWith(IDC_WIZARD_NEXT)) != nullptr; }, 10000))
            return nullptr;
        EXPECT_FALSE(::IsWindowVisible(hLogon)) << "the logon dialog stays up beside the wizard";
        return dynamic_cast<CDlgRegisterWizard*>(CWnd::FromHandlePermanent(hWizard));
    }

    // Next, and the step it leads to.
    bool Next(CDlgRegisterWizard* pWizard, int nStep)
    {
        Click(pWizard->m_hWnd, IDC_WIZARD_NEXT);
        return PumpUntil([&] { return pWizard->GetCurrentStep() == nStep; }, kReplyTimeout);
    }

    bool Back(CDlgRegisterWizard* pWizard, int nStep)
    {
        Click(pWizard->m_hWnd, IDC_WIZARD_BACK);
        return PumpUntil([&] { return pWizard->GetCurrentStep() == nStep; }, 5000);
    }

    static void FillAccountPage(CDlgRegisterWizard* pWizard, LPCWSTR pszAccount, LPCWSTR pszNickName)
    {
        for (const tagRegisterField& field : kGoodRegisterAccounts)
        {
            LPCWSTR pszText = field.nID == IDC_REG_ACCOUNTS   ? pszAccount
                              : field.nID == IDC_REG_NICKNAME ? pszNickName
                                                              : field.pszText;
            ::SetDlgItemTextW(pWizard->m_DlgAccounts.m_hWnd, field.nID, pszText);
        }
    }

    static void FillBankPasswordPage(CDlgRegisterWizard* pWizard)
    {
        ::SetDlgItemTextW(pWizard->m_DlgPassword.m_hWnd, IDC_REG_INSURE_PASS, L"qwe456");
        ::SetDlgItemTextW(pWizard->m_DlgPassword.m_hWnd, IDC_REG_INSURE_CONFIRM, L"qwe456");
    }

    // Clicks a check button of the account page and waits for its answer box.
    ::testing::AssertionResult Check(CDlgRegisterWizard* pWizard, int nButtonID, LPCWSTR pszAnswer)
    {
        Click(pWizard->m_DlgAccounts.m_hWnd, nButtonID);
        ::testing::AssertionResult answered = WaitForBox(pszAnswer);
        if (answered && !PumpUntil([&] { return Enabled(pWizard->m_DlgAccounts.m_hWnd, nButtonID); }, 5000))
            return ::testing::AssertionFailure() << "the check button stays busy";
        return answered;
    }
};

TEST_F(RegisterThroughTheWizard, ANewAccountIsCheckedRegisteredAndLoggedOn)
{
    CDlgRegisterWizard* pWizard = OpenWizard();
    ASSERT_NE(pWizard, nullptr) << "no registration wizard";
    ASSERT_TRUE(Next(pWizard, 2));

    // The checks ask the server; each answer leaves the page usable.
    FillAccountPage(pWizard, L"oldlobby", L"新来的玩家");   // an account of the scenario
    EXPECT_TRUE(Check(pWizard, IDC_REG_CHECK_ACCOUNTS, kAccountTaken));
    ::SetDlgItemTextW(pWizard->m_DlgAccounts.m_hWnd, IDC_REG_ACCOUNTS, L"newplayer");
    EXPECT_TRUE(Check(pWizard, IDC_REG_CHECK_ACCOUNTS, kAccountFree));
    EXPECT_TRUE(Check(pWizard, IDC_REG_CHECK_NICKNAME, kNickFree));
    EXPECT_TRUE(Enabled(pWizard->m_hWnd, IDC_WIZARD_NEXT));
    EXPECT_TRUE(Enabled(pWizard->m_hWnd, IDC_WIZARD_BACK));

    // The contact notice is answered with OK.
    ASSERT_TRUE(Next(pWizard, 3));
    ASSERT_TRUE(Next(pWizard, 4));
    FillBankPasswordPage(pWizard);
    ASSERT_TRUE(Next(pWizard, 6)) << "the registration did not succeed";
    EXPECT_NE(Text(::GetDlgItem(pWizard->m_DlgFinish.m_hWnd, IDC_REG_FINISH_TEXT)).find(L"newplayer"),
              std::wstring::npos);

    // "登录" shows the lobby logged on as the new user; the logon deletes the wizard, so
    // only its window handle is asked afterwards.
    const HWND hWizard = pWizard->m_hWnd;
    Click(hWizard, IDC_WIZARD_NEXT);
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsWindowVisible() != FALSE; }, kReplyTimeout)) << "not logged on";
    EXPECT_FALSE(::IsWindowVisible(hWizard));
    const tagGlobalUserData* pData = m_GlobalUserInfo.GetGlobalUserData();
    EXPECT_STREQ(pData->szAccounts, L"newplayer");
    EXPECT_STREQ(pData->szNickName, L"新来的玩家");
    EXPECT_GT(pData->dwGameID, 880002u);   // past every game ID the scenario has
    EXPECT_TRUE(PumpUntil([&] { return m_pFrame->GetGameListStore().FindKind(101) != nullptr; }, 10000));
}

TEST_F(RegisterThroughTheWizard, ARefusedRegistrationGoesBackForAnotherNickname)
{
    CDlgRegisterWizard* pWizard = OpenWizard();
    ASSERT_NE(pWizard, nullptr) << "no registration wizard";
    ASSERT_TRUE(Next(pWizard, 2));
    FillAccountPage(pWizard, L"second", L"试玩玩家");   // the nickname of the scenario's "demo"
    ASSERT_TRUE(Next(pWizard, 3));
    ASSERT_TRUE(Next(pWizard, 4));
    FillBankPasswordPage(pWizard);
    ASSERT_TRUE(Next(pWizard, 5));
    ASSERT_TRUE(WaitForBox(kNickTaken));
    EXPECT_EQ(pWizard->GetCurrentStep(), 5);
    ASSERT_TRUE(PumpUntil([&] { return Enabled(pWizard->m_hWnd, IDC_WIZARD_BACK); }, 5000));
    EXPECT_FALSE(m_pFrame->IsWindowVisible());

    // Back to the account page: what was typed is still there.
    ASSERT_TRUE(Back(pWizard, 4));
    ASSERT_TRUE(Back(pWizard, 3));
    ASSERT_TRUE(Back(pWizard, 2));
    EXPECT_EQ(Text(::GetDlgItem(pWizard->m_DlgAccounts.m_hWnd, IDC_REG_ACCOUNTS)), L"second");
    ::SetDlgItemTextW(pWizard->m_DlgAccounts.m_hWnd, IDC_REG_NICKNAME, L"第二位");
    ASSERT_TRUE(Next(pWizard, 3));
    ASSERT_TRUE(Next(pWizard, 4));
    EXPECT_EQ(Text(::GetDlgItem(pWizard->m_DlgPassword.m_hWnd, IDC_REG_INSURE_PASS)), L"qwe456");
    ASSERT_TRUE(Next(pWizard, 6)) << "the second registration did not succeed";
    Click(pWizard->m_hWnd, IDC_WIZARD_NEXT);
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsWindowVisible() != FALSE; }, kReplyTimeout)) << "not logged on";
    EXPECT_STREQ(m_GlobalUserInfo.GetGlobalUserData()->szNickName, L"第二位");
}

TEST_F(RegisterThroughTheWizard, AfterCancellingItALogonRefusalShowsOverTheLogonDialog)
{
    CDlgRegisterWizard* pWizard = OpenWizard();
    ASSERT_NE(pWizard, nullptr) << "no registration wizard";
    Click(pWizard->m_hWnd, IDCANCEL);
    HWND hLogon = BeginAccountLogon(L"demo", L"wrong");
    ASSERT_NE(hLogon, nullptr) << "no logon dialog";
    ASSERT_TRUE(PumpUntil([&] { return !m_Kit.m_Boxes.empty(); }, kReplyTimeout)) << "no refusal";
    EXPECT_EQ(m_Kit.m_hLastKitBoxOwner, hLogon);
}

class VerifyByPhone : public LobbyAccounts
{
protected:
    CDlgPhoneVerify* WaitForVerify()
    {
        HWND hVerify = nullptr;
        if (!PumpUntil([&] { return (hVerify = FindDialogWith(IDC_PHONE_SUBMIT)) != nullptr; }, kReplyTimeout))
            return nullptr;
        return dynamic_cast<CDlgPhoneVerify*>(CWnd::FromHandlePermanent(hVerify));
    }

    ::testing::AssertionResult RequestCode(CDlgPhoneVerify* pVerify, LPCWSTR pszAccount, LPCWSTR pszMobile, LPCWSTR pszAnswer)
    {
        ::SetDlgItemTextW(pVerify->m_hWnd, IDC_PHONE_ACCOUNT, pszAccount);
        ::SetDlgItemTextW(pVerify->m_hWnd, IDC_PHONE_MOBILE, pszMobile);
        Click(pVerify->m_hWnd, IDC_PHONE_GET_CODE);
        return WaitForBox(pszAnswer);
    }

    ::testing::AssertionResult Submit(CDlgPhoneVerify* pVerify, LPCWSTR pszCode, LPCWSTR pszAnswer)
    {
        ::SetDlgItemTextW(pVerify->m_hWnd, IDC_PHONE_CODE, pszCode);
        Click(pVerify->m_hWnd, IDC_PHONE_SUBMIT);
        return WaitForBox(pszAnswer);
    }

    static bool AccountInputOpen(CDlgPhoneVerify* pVerify)
    {
        return Enabled(pVerify->m_hWnd, IDC_PHONE_ACCOUNT) && Enabled(pVerify->m_hWnd, IDC_PHONE_MOBILE) &&
               Enabled(pVerify->m_hWnd, IDC_PHONE_GET_CODE);
    }

    static bool CodeInputOpen(CDlgPhoneVerify* pVerify)
    {
        return Enabled(pVerify->m_hWnd, IDC_PHONE_CODE) && Enabled(pVerify->m_hWnd, IDC_PHONE_SUBMIT);
    }
};

TEST_F(VerifyByPhone, ALockedAccountIsUnlockedByItsSmsCodeAndThenLogsOn)
{
    HWND hLogon = BeginAccountLogon(L"locked", L"demo123");
    ASSERT_NE(hLogon, nullptr) << "no logon dialog";
    CDlgPhoneVerify* pVerify = WaitForVerify();
    ASSERT_NE(pVerify, nullptr) << "no phone verification after the locked logon";
    EXPECT_EQ(pVerify->GetMode(), PHONE_MODE_UNLOCK_MACHINE);
    EXPECT_TRUE(AccountInputOpen(pVerify));
    EXPECT_FALSE(CodeInputOpen(pVerify));

    // A number that is not the account's: refused, the account input opens again.
    ASSERT_TRUE(RequestCode(pVerify, L"locked", L"13900000001", kSmsBadMobile));
    EXPECT_TRUE(AccountInputOpen(pVerify));
    EXPECT_FALSE(CodeInputOpen(pVerify));

    // The right number: the code is sent, only the code can be typed now.
    ASSERT_TRUE(RequestCode(pVerify, L"locked", L"13900000000", kSmsSent));
    EXPECT_FALSE(AccountInputOpen(pVerify));
    EXPECT_TRUE(CodeInputOpen(pVerify));

    // A wrong code is refused and may be typed again; the right one unlocks.
    ASSERT_TRUE(Submit(pVerify, L"000000", kSmsBadCode));
    EXPECT_TRUE(CodeInputOpen(pVerify));
    ASSERT_TRUE(Submit(pVerify, L"123456", kSmsUnlocked));

    // Closing brings back the logon dialog, and the account now logs on.
    Click(pVerify->m_hWnd, IDC_PHONE_CLOSE);
    ASSERT_TRUE(PumpUntil([&] { return !pVerify->IsWindowVisible() && ::IsWindowVisible(hLogon); }, 5000));
    ::SetWindowTextW(::GetDlgItem(hLogon, 1057), L"locked");
    Click(hLogon, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsWindowVisible() != FALSE; }, kReplyTimeout))
        << "not logged on after the unlock";
    EXPECT_STREQ(m_GlobalUserInfo.GetGlobalUserData()->szAccounts, L"locked");
}

TEST_F(VerifyByPhone, ClosingWhileACodeIsRequestedBringsTheLogonDialogBack)
{
    HWND hLogon = BeginAccountLogon(L"locked", L"demo123");
    ASSERT_NE(hLogon, nullptr) << "no logon dialog";
    CDlgPhoneVerify* pVerify = WaitForVerify();
    ASSERT_NE(pVerify, nullptr) << "no phone verification after the locked logon";
    ::SetDlgItemTextW(pVerify->m_hWnd, IDC_PHONE_ACCOUNT, L"locked");
    ::SetDlgItemTextW(pVerify->m_hWnd, IDC_PHONE_MOBILE, L"13900000000");
    // The player closes the dialog before the server could answer.
    ASSERT_TRUE(pVerify->RequestCode());
    pVerify->CloseVerify();
    EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(hLogon) && Enabled(hLogon, IDOK); }, 5000))
        << "no logon dialog after closing";
    // The abandoned request's answer shows nowhere.
    PumpAsTheLobbyDoes(1500);
    EXPECT_FALSE(BoxShown(kSmsSent));
    EXPECT_FALSE(pVerify->IsWindowVisible());
}

TEST_F(VerifyByPhone, APasswordResetCodeIsRequestedAndAccepted)
{
    ASSERT_NE(WaitForLogonDialog(), nullptr) << "no logon dialog";
    m_pFrame->GetAccountMission().OpenVerifyDialog(PHONE_MODE_RESET_PASSWORD);
    CDlgPhoneVerify* pVerify = WaitForVerify();
    ASSERT_NE(pVerify, nullptr);
    EXPECT_EQ(Text(pVerify->m_hWnd), L"重置密码");
    ASSERT_TRUE(RequestCode(pVerify, L"demo", L"13800000000", kSmsSent));
    EXPECT_TRUE(CodeInputOpen(pVerify));
    ASSERT_TRUE(Submit(pVerify, L"123456", kSmsReset));
}
// The identity check asked for after the password: the number typed and the picture code
// read off the dialog, then OK.
class IdentityCheck : public LobbyAccounts
{
protected:
    void TearDown() override
    {
        m_pAnswerer.reset();
        LobbyAccounts::TearDown();
    }

    int m_nAnswered = 0;
    std::unique_ptr<CLobbyTicker> m_pAnswerer;

    void Answer(LPCWSTR pszNumber)
    {
        if (AnswerIdentityCheck(pszNumber))
            ++m_nAnswered;
    }

    HWND LogOnAnswering(LPCWSTR pszNumber)
    {
        m_pAnswerer = std::make_unique<CLobbyTicker>([this, pszNumber] { Answer(pszNumber); });
        return BeginAccountLogon(L"idcheck", L"demo123");
    }
};

TEST_F(IdentityCheck, TheRightNumberResendsTheLogonAndReachesTheFrame)
{
    ASSERT_NE(LogOnAnswering(L"110101199001011237"), nullptr) << "no logon dialog";
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsWindowVisible() != FALSE; }, kReplyTimeout))
        << "not logged on after the identity check";
    EXPECT_EQ(m_nAnswered, 1);
    EXPECT_STREQ(m_GlobalUserInfo.GetGlobalUserData()->szAccounts, L"idcheck");
}

TEST_F(IdentityCheck, AnotherNumberIsRefusedAndTheLogonDialogComesBackUsable)
{
    HWND hLogon = LogOnAnswering(L"11010519491231002X");
    ASSERT_NE(hLogon, nullptr) << "no logon dialog";
    ASSERT_TRUE(WaitForBox(kBadIdCard));
    EXPECT_TRUE(PumpUntil(
        [&] { return ::IsWindowVisible(hLogon) && ::IsWindowEnabled(hLogon) && Enabled(hLogon, IDOK); }, 5000));
    EXPECT_EQ(m_nAnswered, 1);
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
}
} // namespace
