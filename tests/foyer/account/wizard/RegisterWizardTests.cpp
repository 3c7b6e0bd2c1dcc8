// The registration wizard as a real modeless window: the page checks and their order, the
// records it builds, the busy states of the checks and the way through the six steps. The
// mission calls and the message boxes are recorded in place of being made.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/account/DlgRegisterWizard.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivService.h"
#include "tests/foyer/account/LogonReplyView.h"
#include "tests/foyer/account/RegisterInput.h"
#include "tests/support/WindowTest.h"

namespace {

struct tagBox
{
    std::wstring strText;
    UINT uType;
    UINT nElapse;
};

class CTestWizard : public CDlgRegisterWizard
{
public:
    int m_nAccountChecks = 0;
    int m_nNickChecks = 0;
    int m_nRegisters = 0;
    int m_nReopens = 0;
    int m_nConcludes = 0;
    int m_nAnswer = IDOK;
    std::vector<tagBox> m_Boxes;

    int ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back({pszText ? pszText : L"", uType, nElapse});
        return m_nAnswer;
    }

protected:
    bool MissionStartAccountCheck() override { ++m_nAccountChecks; return true; }
    bool MissionStartNickCheck() override { ++m_nNickChecks; return true; }
    bool MissionStartRegister() override { ++m_nRegisters; return true; }
    void MissionOpenLogon() override { ++m_nReopens; }
    void MissionConcludeLogon() override { ++m_nConcludes; }

public:
    RECT GetCloseButtonRect() const { return m_rcButton[BUTTON_CLOSE]; }
};

std::wstring Text(HWND hWnd)
{
    WCHAR szText[512] = {};
    ::GetWindowTextW(hWnd, szText, 512);
    return szText;
}

std::wstring Describe(bool (*pfnValidator)(LPCWSTR, WCHAR*, WORD), LPCWSTR pszValue)
{
    WCHAR szDescribe[128] = {};
    pfnValidator(pszValue, szDescribe, 128);
    return szDescribe;
}

constexpr LPCWSTR kMismatch = L"您两次输入的帐号密码不一致，请重新输入！";

using tagField = tagRegisterField;

class RegisterWizard : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        ASSERT_TRUE(m_Wizard.CreateDialogWindow(nullptr));
        m_Wizard.ShowWindow(SW_SHOW);
        KivTest::Pump(20);
    }
    void TearDown() override
    {
        m_Wizard.DestroyWindow();
        KivTest::Pump(20);
        KivTest::WindowTest::TearDown();
    }

    HWND WizardItem(int nID) const { return ::GetDlgItem(m_Wizard.m_hWnd, nID); }
    bool Enabled(int nID) const { return ::IsWindowEnabled(WizardItem(nID)) != FALSE; }
    HWND PageItem(int nStep, int nID) const { return ::GetDlgItem(m_Wizard.GetPage(nStep)->m_hWnd, nID); }
    void SetPageText(int nStep, int nID, LPCWSTR pszText) { ::SetWindowTextW(PageItem(nStep, nID), pszText); }

    void FillAccounts(const tagField* pOverride = nullptr)
    {
        m_Wizard.ShowWizardPage(2);
        for (const tagField& field : kGoodRegisterAccounts)
            SetPageText(2, field.nID, field.pszText);
        if (pOverride != nullptr)
            SetPageText(2, pOverride->nID, pOverride->pszText);
    }
    // Through steps 2 to 4 with good input, up to the registration.
    void ReachRegistration()
    {
        FillAccounts();
        m_Wizard.OnWizardNext();
        ASSERT_EQ(m_Wizard.GetCurrentStep(), 3);
        m_Wizard.OnWizardNext();
        ASSERT_EQ(m_Wizard.GetCurrentStep(), 4);
        SetPageText(4, IDC_REG_INSURE_PASS, L"qwe456");
        SetPageText(4, IDC_REG_INSURE_CONFIRM, L"qwe456");
        m_Wizard.OnWizardNext();
        ASSERT_EQ(m_Wizard.GetCurrentStep(), 5);
        m_Wizard.m_Boxes.clear();
    }

    CGlobalUserInfo m_UserInfo;
    CTestWizard m_Wizard;
};

TEST_F(RegisterWizard, AccountPageRefusesInOrderWithFocusOnTheField)
{
    struct Row
    {
        tagField spoil;
        std::wstring strText;
        int nFocusID;
    };
    const Row rows[] = {
        {{IDC_REG_ACCOUNTS, L"   "}, Describe(CUserItemElement::EfficacyAccounts, L""), IDC_REG_ACCOUNTS},
        {{IDC_REG_NICKNAME, L""}, Describe(CUserItemElement::EfficacyNickName, L""), IDC_REG_NICKNAME},
        {{IDC_REG_PASSWORD, L"ab"}, Describe(CUserItemElement::EfficacyPassword, L"ab"), IDC_REG_PASSWORD},
        {{IDC_REG_PASSWORD_CONFIRM, L"abc124"}, kMismatch, IDC_REG_PASSWORD},
        // Blanks count in a password: " abc123" is not the confirmation.
        {{IDC_REG_PASSWORD_CONFIRM, L"abc123 "}, kMismatch, IDC_REG_PASSWORD},
        {{IDC_REG_COMPELLATION, L" "}, Describe(CUserItemElement::EfficacyCompellation, L""), IDC_REG_COMPELLATION},
        {{IDC_REG_PASSPORT_ID, L"123"}, Describe(CUserItemElement::EfficacyPassPortID, L"123"), IDC_REG_PASSPORT_ID},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.spoil.nID);
        m_Wizard.m_Boxes.clear();
        FillAccounts(&row.spoil);
        m_Wizard.OnWizardNext();
        EXPECT_EQ(m_Wizard.GetCurrentStep(), 2);
        ASSERT_EQ(m_Wizard.m_Boxes.size(), 1u);
        EXPECT_FALSE(row.strText.empty());
        EXPECT_EQ(m_Wizard.m_Boxes[0].strText, row.strText);
        EXPECT_EQ(m_Wizard.m_Boxes[0].nElapse, 0u);
        EXPECT_TRUE(m_Wizard.m_Boxes[0].uType & MB_ICONERROR);
        EXPECT_EQ(::GetFocus(), PageItem(2, row.nFocusID));
    }
}

TEST_F(RegisterWizard, ContactNoticeDecidesWhetherStepTwoIsLeft)
{
    FillAccounts();
    m_Wizard.m_nAnswer = IDCANCEL;
    m_Wizard.OnWizardNext();
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 2);
    ASSERT_EQ(m_Wizard.m_Boxes.size(), 1u);
    EXPECT_EQ(m_Wizard.m_Boxes[0].uType, static_cast<UINT>(MB_OKCANCEL));   // no icon
    EXPECT_NE(m_Wizard.m_Boxes[0].strText.find(L"\n\n点击【确认】继续"), std::wstring::npos);

    m_Wizard.m_nAnswer = IDOK;
    m_Wizard.OnWizardNext();
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 3);
    EXPECT_FALSE(::IsWindowVisible(m_Wizard.GetPage(2)->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(m_Wizard.GetPage(3)->m_hWnd));
}

TEST_F(RegisterWizard, EditsStopAtTheirFieldLimits)
{
    struct Row
    {
        int nStep;
        int nID;
        UINT uLimit;
    };
    const Row rows[] = {
        {2, IDC_REG_ACCOUNTS, 24}, {2, IDC_REG_NICKNAME, 31}, {2, IDC_REG_PASSWORD, 32},
        {2, IDC_REG_PASSWORD_CONFIRM, 32}, {2, IDC_REG_COMPELLATION, 15}, {2, IDC_REG_PASSPORT_ID, 18},
        {2, IDC_REG_UNDER_WRITE, 31}, {2, IDC_REG_MOBILE_PHONE, 11}, {2, IDC_REG_QQ, 15},
        {3, IDC_REG_POSTAL_CODE, 9}, {3, IDC_REG_ADDRESS, 127}, {3, IDC_REG_EMAIL, 32},
        {3, IDC_REG_HOME_PAGE, 32}, {3, IDC_REG_FIXED_PHONE, 32}, {3, IDC_REG_MSN, 32},
        {4, IDC_REG_INSURE_PASS, 32}, {4, IDC_REG_INSURE_CONFIRM, 32},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.nID);
        m_Wizard.ShowWizardPage(row.nStep);
        HWND hEdit = PageItem(row.nStep, row.nID);
        ASSERT_NE(hEdit, nullptr);
        EXPECT_EQ(static_cast<UINT>(::SendMessageW(hEdit, EM_GETLIMITTEXT, 0, 0)), row.uLimit);
    }
}

// Wide text as UTF-16 little-endian bytes at an offset of the golden record.
void Put(std::vector<BYTE>& golden, size_t nOffset, const std::wstring& text)
{
    std::memcpy(golden.data() + nOffset, text.c_str(), text.size() * sizeof(WCHAR));
}

TEST_F(RegisterWizard, RegistrationRecordMatchesGoldenBytes)
{
    CIpServerSocket::s_dwMyIp = 0x0401A8C0;
    ReachRegistration();
    ::SendMessageW(PageItem(2, IDC_REG_GENDER), CB_SETCURSEL, 1, 0);
    // Step 2's values are those read when it was left; the female choice comes with a re-read.
    ASSERT_TRUE(m_Wizard.m_DlgAccounts.CheckInput());

    std::vector<BYTE> buffer(2048, 0xCD);
    ASSERT_EQ(m_Wizard.GetRegisterData(buffer.data(), static_cast<WORD>(buffer.size()), 1), 1218);
    EXPECT_EQ(buffer[1218], 0xCD);

    std::vector<BYTE> golden(1218, 0);
    const DWORD dwVersion = 0x06060003;
    std::memcpy(golden.data(), &dwVersion, 4);
    WCHAR szMachineID[33] = {};
    CKivService::GetMachineIDEx(szMachineID);
    Put(golden, 4, szMachineID);
    std::memcpy(golden.data() + 70, &CIpServerSocket::s_dwMyIp, 4);
    Put(golden, 74, L"player01");
    Put(golden, 138, L"小明同学");
    golden[202] = 0;
    Put(golden, 203, L"E99A18C428CB38D5F260853678922E03");
    Put(golden, 269, L"张三");
    Put(golden, 301, L"110101199001011237");
    Put(golden, 339, L"13800138000");
    Put(golden, 363, L"12345");
    Put(golden, 395, L"abcdefghijklmno");   // a 20-character signature goes as its first 15
    // Page 3 left empty: offsets 459 to 1146 stay zero.
    Put(golden, 1147, L"3836E7D4D0BFF2963B5720DB4E447A09");
    golden[1217] = 1;
    EXPECT_EQ(std::memcmp(buffer.data(), golden.data(), golden.size()), 0);
    for (size_t i = 0; i < golden.size(); ++i)
    {
        if (buffer[i] != golden[i])
        {
            ADD_FAILURE() << "first difference at offset " << i;
            break;
        }
    }
    EXPECT_STREQ(m_UserInfo.GetGlobalUserData()->szPassToken, L"E99A18C428CB38D5F260853678922E03");

    BYTE cbSmall[1217] = {};
    EXPECT_EQ(m_Wizard.GetRegisterData(cbSmall, sizeof(cbSmall), 3), 0);
    CIpServerSocket::s_dwMyIp = 0;
}

TEST_F(RegisterWizard, PersonalPageFillsLinkedListsAndIsRead)
{
    m_Wizard.ShowWizardPage(3);
    HWND hCountry = PageItem(3, IDC_REG_COUNTRY);
    HWND hProvince = PageItem(3, IDC_REG_PROVINCE);
    HWND hCity = PageItem(3, IDC_REG_CITY);
    ASSERT_GT(::SendMessageW(hCountry, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(PageItem(3, IDC_REG_DEGREE), CB_GETCOUNT, 0, 0), 7);

    auto choose = [&](HWND hCombo, int nID) {
        ::SendMessageW(hCombo, CB_SETCURSEL, 0, 0);
        ::SendMessageW(m_Wizard.GetPage(3)->m_hWnd, WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hCombo));
    };
    choose(hCountry, IDC_REG_COUNTRY);
    ASSERT_GT(::SendMessageW(hProvince, CB_GETCOUNT, 0, 0), 0);
    choose(hProvince, IDC_REG_PROVINCE);
    EXPECT_GT(::SendMessageW(hCity, CB_GETCOUNT, 0, 0), 0);
    // A new country empties the cities of the old province.
    choose(hCountry, IDC_REG_COUNTRY);
    EXPECT_EQ(::SendMessageW(hCity, CB_GETCOUNT, 0, 0), 0);

    SetPageText(3, IDC_REG_ADDRESS, L"  长安街 1 号  ");
    EXPECT_TRUE(m_Wizard.m_DlgPersonal.CollectInput());
    EXPECT_STREQ(m_Wizard.m_DlgPersonal.m_szAddress, L"长安街 1 号");
    EXPECT_STREQ(m_Wizard.m_DlgPersonal.m_szCountry, L"中国");
    EXPECT_STREQ(m_Wizard.m_DlgPersonal.m_szCity, L"");
}

TEST_F(RegisterWizard, BankPasswordPageRefusesWithFocusOnThePassword)
{
    const struct
    {
        LPCWSTR pszPass;
        LPCWSTR pszConfirm;
        std::wstring strText;
    } rows[] = {
        {L"ab", L"ab", Describe(CUserItemElement::EfficacyPassword, L"ab")},
        {L"qwe456", L"qwe457", kMismatch},
    };
    FillAccounts();
    m_Wizard.OnWizardNext();
    m_Wizard.OnWizardNext();
    for (const auto& row : rows)
    {
        m_Wizard.m_Boxes.clear();
        SetPageText(4, IDC_REG_INSURE_PASS, row.pszPass);
        SetPageText(4, IDC_REG_INSURE_CONFIRM, row.pszConfirm);
        ::SetFocus(PageItem(4, IDC_REG_INSURE_CONFIRM));
        m_Wizard.OnWizardNext();
        EXPECT_EQ(m_Wizard.GetCurrentStep(), 4);
        EXPECT_EQ(m_Wizard.m_nRegisters, 0);
        ASSERT_EQ(m_Wizard.m_Boxes.size(), 1u);
        EXPECT_EQ(m_Wizard.m_Boxes[0].strText, row.strText);
        EXPECT_EQ(::GetFocus(), PageItem(4, IDC_REG_INSURE_PASS));
    }
}

TEST_F(RegisterWizard, NicknameCheckWithEmptyNicknameSendsNothing)
{
    FillAccounts(nullptr);
    SetPageText(2, IDC_REG_NICKNAME, L"  ");
    ::SendMessageW(PageItem(2, IDC_REG_CHECK_NICKNAME), BM_CLICK, 0, 0);
    EXPECT_EQ(m_Wizard.m_nNickChecks, 0);
    ASSERT_EQ(m_Wizard.m_Boxes.size(), 1u);
    EXPECT_EQ(m_Wizard.m_Boxes[0].strText, Describe(CUserItemElement::EfficacyNickName, L""));
    EXPECT_EQ(::GetFocus(), PageItem(2, IDC_REG_NICKNAME));
    EXPECT_EQ(Text(PageItem(2, IDC_REG_CHECK_NICKNAME)), L"昵称检测");
    EXPECT_TRUE(Enabled(IDC_WIZARD_NEXT));
}

TEST_F(RegisterWizard, AccountCheckIsBusyUntilAReplyEvenAShortOne)
{
    FillAccounts();
    ::SendMessageW(PageItem(2, IDC_REG_CHECK_ACCOUNTS), BM_CLICK, 0, 0);
    ASSERT_EQ(m_Wizard.m_nAccountChecks, 1);
    EXPECT_EQ(Text(PageItem(2, IDC_REG_CHECK_ACCOUNTS)), L"正在检测..");
    EXPECT_FALSE(::IsWindowEnabled(PageItem(2, IDC_REG_CHECK_ACCOUNTS)));
    EXPECT_FALSE(Enabled(IDC_WIZARD_NEXT));
    EXPECT_FALSE(Enabled(IDC_WIZARD_BACK));
    EXPECT_FALSE(Enabled(IDCANCEL));

    BYTE cbRequest[64] = {};
    ASSERT_EQ(m_Wizard.GetAccountCheckData(cbRequest, sizeof(cbRequest)), 64);
    WCHAR szName[32] = {};
    std::memcpy(szName, cbRequest, sizeof(szName));
    EXPECT_STREQ(szName, L"player01");
    EXPECT_EQ(m_Wizard.GetNickNameCheckData(cbRequest, 63), 0);

    // A nickname reply shorter than its code: no text, and the wizard is usable again.
    BYTE cbShort[2] = {'x', 0};
    EXPECT_TRUE(m_Wizard.OnNickNameCheckResult(LogonReplyView(SUB_GP_CHECK_NICKNAME_RESULT, cbShort, sizeof(cbShort))));
    EXPECT_TRUE(m_Wizard.m_Boxes.empty());
    EXPECT_EQ(Text(PageItem(2, IDC_REG_CHECK_ACCOUNTS)), L"用户名检测");
    EXPECT_TRUE(::IsWindowEnabled(PageItem(2, IDC_REG_CHECK_ACCOUNTS)));
    EXPECT_TRUE(Enabled(IDC_WIZARD_NEXT));
    EXPECT_TRUE(Enabled(IDC_WIZARD_BACK));
    EXPECT_TRUE(Enabled(IDCANCEL));
}

TEST_F(RegisterWizard, CheckReplyTextsAreReadNoFurtherThanTheReply)
{
    struct Row
    {
        bool bNickName;
        std::vector<BYTE> data;
        std::wstring strShown;   // empty: no box
    };
    auto bytes = [](LONG lCode, bool bWithCode, const std::wstring& text, bool bTerminated) {
        std::vector<BYTE> data;
        if (bWithCode)
            data.assign(reinterpret_cast<BYTE*>(&lCode), reinterpret_cast<BYTE*>(&lCode) + 4);
        const BYTE* p = reinterpret_cast<const BYTE*>(text.c_str());
        data.insert(data.end(), p, p + (text.size() + (bTerminated ? 1 : 0)) * sizeof(WCHAR));
        return data;
    };
    const Row rows[] = {
        {false, bytes(0, false, L"帐号可用", true), L"帐号可用"},
        {false, bytes(0, false, L"no end", false), L"no end"},
        {false, {}, L""},
        {true, bytes(1, true, L"昵称已被使用", true), L"昵称已被使用"},
        {true, bytes(0, true, L"cut", false), L"cut"},
        {true, bytes(7, true, L"", true), L""},
    };
    FillAccounts();
    for (const Row& row : rows)
    {
        m_Wizard.m_Boxes.clear();
        m_Wizard.SetNickNameChecking(true);
        // Room after the reply that a reader running past the end would pick up.
        std::vector<BYTE> data = row.data;
        data.insert(data.end(), {'Z', 0, 'Z', 0, 0, 0});
        VOID* pData = data.data();
        WORD wSize = static_cast<WORD>(row.data.size());
        if (row.bNickName)
            m_Wizard.OnNickNameCheckResult(LogonReplyView(SUB_GP_CHECK_NICKNAME_RESULT, pData, wSize));
        else
            m_Wizard.OnAccountCheckResult(LogonReplyView(SUB_GP_CHECK_ACCOUNTS_RESULT, pData, wSize));
        if (row.strShown.empty())
        {
            EXPECT_TRUE(m_Wizard.m_Boxes.empty());
        }
        else
        {
            ASSERT_EQ(m_Wizard.m_Boxes.size(), 1u);
            EXPECT_EQ(m_Wizard.m_Boxes[0].strText, row.strShown);
            EXPECT_EQ(m_Wizard.m_Boxes[0].nElapse, 60u);
        }
        EXPECT_EQ(Text(PageItem(2, IDC_REG_CHECK_NICKNAME)), L"昵称检测");
        EXPECT_TRUE(Enabled(IDC_WIZARD_NEXT));
    }
}

TEST_F(RegisterWizard, FailedRegistrationGoesBackToStepFourAndSendsAgain)
{
    ReachRegistration();
    EXPECT_EQ(m_Wizard.m_nRegisters, 1);
    EXPECT_EQ(Text(WizardItem(IDC_WIZARD_NEXT)), L"登录");
    EXPECT_FALSE(Enabled(IDC_WIZARD_NEXT));
    EXPECT_FALSE(Enabled(IDC_WIZARD_BACK));
    EXPECT_FALSE(Enabled(IDCANCEL));

    // The mission reports the failure and unlocks.
    m_Wizard.ShowErrorBox(L"注册失败");
    m_Wizard.LockWizardButtons(false);
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 5);
    EXPECT_FALSE(Enabled(IDC_WIZARD_NEXT));
    ASSERT_TRUE(Enabled(IDC_WIZARD_BACK));

    m_Wizard.OnWizardBack();
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 4);
    EXPECT_EQ(Text(WizardItem(IDC_WIZARD_NEXT)), L"下一步(&N)");
    EXPECT_TRUE(Enabled(IDC_WIZARD_NEXT));
    m_Wizard.OnWizardNext();
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 5);
    EXPECT_EQ(m_Wizard.m_nRegisters, 2);
}

TEST_F(RegisterWizard, SuccessShowsTheFinishPageAndLogonConcludes)
{
    ReachRegistration();
    tagGlobalUserData* pUserData = m_UserInfo.GetGlobalUserData();
    ::lstrcpynW(pUserData->szAccounts, L"player01", 32);
    pUserData->dwGameID = 860012;

    m_Wizard.OnRegisterSuccess();
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 6);
    EXPECT_EQ(Text(WizardItem(IDC_WIZARD_NEXT)), L"登录");
    EXPECT_TRUE(Enabled(IDC_WIZARD_NEXT));
    // Registered and logged on at the server: going back (a second registration the busy
    // mission would refuse) or cancelling (no dialog would show) leads nowhere.
    EXPECT_FALSE(Enabled(IDC_WIZARD_BACK));
    EXPECT_FALSE(Enabled(IDCANCEL));
    m_Wizard.SendMessage(WM_CLOSE);
    EXPECT_EQ(m_Wizard.m_nReopens, 0);
    EXPECT_TRUE(::IsWindowVisible(m_Wizard.m_hWnd));
    std::wstring strFinish = Text(PageItem(6, IDC_REG_FINISH_TEXT));
    EXPECT_NE(strFinish.find(L"1、用户名：    player01"), std::wstring::npos) << strFinish;
    EXPECT_NE(strFinish.find(L"2、用户ID:    860012"), std::wstring::npos) << strFinish;

    m_Wizard.OnWizardNext();
    EXPECT_EQ(m_Wizard.m_nConcludes, 1);
    EXPECT_FALSE(::IsWindowVisible(m_Wizard.m_hWnd));
}

TEST_F(RegisterWizard, CancelHidesAndReopeningKeepsStepAndValues)
{
    FillAccounts();
    m_Wizard.OnWizardNext();
    ASSERT_EQ(m_Wizard.GetCurrentStep(), 3);
    ::SendMessageW(WizardItem(IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(m_Wizard.m_hWnd));
    EXPECT_EQ(m_Wizard.m_nReopens, 1);

    m_Wizard.ShowWindow(SW_SHOW);
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 3);
    EXPECT_EQ(Text(PageItem(2, IDC_REG_NICKNAME)), L"小明同学");
}

TEST_F(RegisterWizard, WizardKeysActOnlyOnTheWizardItself)
{
    m_Wizard.ShowWizardPage(1);
    ::SetFocus(WizardItem(IDC_WIZARD_NEXT));
    ::PostMessageW(WizardItem(IDC_WIZARD_NEXT), WM_KEYDOWN, 'N', 0);
    KivTest::Pump(30, KivTest::PumpMode::PreTranslate);
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 2);
    ::SetFocus(WizardItem(IDC_WIZARD_NEXT));
    ::PostMessageW(WizardItem(IDC_WIZARD_NEXT), WM_KEYDOWN, 'B', 0);
    KivTest::Pump(30, KivTest::PumpMode::PreTranslate);
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 1);

    // Typed into a page, the same letter is text.
    m_Wizard.ShowWizardPage(2);
    HWND hAccount = PageItem(2, IDC_REG_ACCOUNTS);
    ::SetWindowTextW(hAccount, L"");
    ::SetFocus(hAccount);
    ::PostMessageW(hAccount, WM_KEYDOWN, 'N', 0);
    KivTest::Pump(30, KivTest::PumpMode::PreTranslate);
    EXPECT_EQ(m_Wizard.GetCurrentStep(), 2);
    EXPECT_EQ(Text(hAccount), L"n");
}

TEST_F(RegisterWizard, DrawsItsSeparatorsAndPagesOnTheirColour)
{
    m_Wizard.ShowWizardPage(2);
    ::SetWindowPos(m_Wizard.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::RedrawWindow(m_Wizard.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    KivTest::Pump(200);
    RECT rcWindow;
    ::GetWindowRect(m_Wizard.m_hWnd, &rcWindow);
    ASSERT_EQ(rcWindow.right - rcWindow.left, CDlgRegisterWizard::kWindowWidth);
    ASSERT_EQ(rcWindow.bottom - rcWindow.top, CDlgRegisterWizard::kWindowHeight);
    KivTest::CCapture capture = KivTest::CaptureScreen(rcWindow);
    capture.SavePng(KivTest::ScreenshotFolder() + L"\\register_wizard.png");

    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    const int nLineY = CDlgRegisterWizard::kWindowHeight - frame.nBBorder - 33;
    const int nMidX = CDlgRegisterWizard::kWindowWidth / 2;
    EXPECT_EQ(KivTest::PixelOf(capture, nMidX, nLineY), RGB(169, 169, 211));
    EXPECT_EQ(KivTest::PixelOf(capture, nMidX, nLineY + 1), RGB(255, 255, 255));
    EXPECT_EQ(KivTest::PixelOf(capture, nMidX, frame.nTBorder + 1), RGB(0, 70, 145));

    // A blank spot of the account page, above the account hint.
    RECT rcPage;
    ::GetWindowRect(m_Wizard.GetPage(2)->m_hWnd, &rcPage);
    EXPECT_EQ(KivTest::PixelOf(capture, rcPage.right - rcWindow.left - 10, rcPage.top - rcWindow.top + 60),
              RGB(215, 241, 255));
    // The account hint sits where the page's picture expects it, not where dialog units put it.
    RECT rcHint;
    ::GetWindowRect(PageItem(2, 1080), &rcHint);
    EXPECT_EQ(rcHint.left - rcPage.left, 308);
    EXPECT_EQ(rcHint.top - rcPage.top, 83);
}

TEST_F(RegisterWizard, CloseButtonStandsNearTheTopRightCornerAndAnswersThere)
{
    const RECT rcClose = m_Wizard.GetCloseButtonRect();
    EXPECT_EQ(rcClose.left, CDlgRegisterWizard::kWindowWidth - 25);
    EXPECT_EQ(rcClose.top, 5);
    EXPECT_EQ(rcClose.right - rcClose.left, 20);   // one cell of its strip
    EXPECT_EQ(m_Wizard.ControlHitTest(CPoint(rcClose.left + 10, rcClose.top + 10)), static_cast<UINT>(HTCLOSE));
    EXPECT_NE(m_Wizard.ControlHitTest(CPoint(rcClose.left + 10, 30)), static_cast<UINT>(HTCLOSE));
}

} // namespace
