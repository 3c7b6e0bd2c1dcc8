#include "tests/foyer/e2e/InProcessLobby.h"

#include "lobby/account/DlgPassPortID.h"
#include "lobby/account/DlgPhoneVerify.h"
#include "lobby/account/DlgRegisterWizard.h"
#include "lobby/account/res/PhoneResource.h"
#include "lobby/account/res/RegisterResource.h"
#include "lobby/account/res/VerifyResource.h"
#include "tools/windriver/WinDriver.h"

#include <algorithm>

namespace EndToEnd
{
namespace
{
constexpr int IDC_LOGON_ACCOUNT = 1057;
constexpr int IDC_LOGON_PASSWORD = 1059;
constexpr int IDC_PASSWORD_EDIT = 200;   // the password box's own edit

// The lobby's own dialogs: a box is any other dialog of the process with an OK button.
constexpr int kLobbyDialogControls[] = {IDC_LOGON_ACCOUNT, IDC_WIZARD_NEXT, IDC_PHONE_SUBMIT, IDC_MB_CARD_ANSWER,
                                        IDC_PASSPORT_NUMBER};

std::vector<HWND> VisibleDialogs()
{
    WinDriver::WindowQuery query;
    query.strClass = L"#32770";
    query.dwProcessId = ::GetCurrentProcessId();
    query.bVisibleOnly = true;
    return WinDriver::FindTopWindows(query);
}

class CRecordingWizard : public CDlgRegisterWizard
{
public:
    explicit CRecordingWizard(std::vector<std::wstring>& boxes) : m_Boxes(boxes) {}
    int ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back(pszText != nullptr ? pszText : L"");
        return CDlgRegisterWizard::ShowMessage(pszText, uType, nElapse);
    }

private:
    std::vector<std::wstring>& m_Boxes;
};

class CRecordingPhoneVerify : public CDlgPhoneVerify
{
public:
    explicit CRecordingPhoneVerify(std::vector<std::wstring>& boxes) : m_Boxes(boxes) {}

protected:
    int ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back(pszText != nullptr ? pszText : L"");
        return CDlgPhoneVerify::ShowMessage(pszText, uType, nElapse);
    }

private:
    std::vector<std::wstring>& m_Boxes;
};
} // namespace

HWND FindDialogWith(int nControlID)
{
    for (HWND hWnd : VisibleDialogs())
        if (::GetDlgItem(hWnd, nControlID) != nullptr)
            return hWnd;
    return nullptr;
}

std::map<UINT_PTR, std::function<void()>> CLobbyTicker::s_Actions;

CLobbyTicker::CLobbyTicker(std::function<void()> action)
{
    m_uTimer = ::SetTimer(nullptr, 0, 200, &CLobbyTicker::OnTimer);
    s_Actions[m_uTimer] = std::move(action);
}

CLobbyTicker::~CLobbyTicker()
{
    ::KillTimer(nullptr, m_uTimer);
    s_Actions.erase(m_uTimer);
}

void CALLBACK CLobbyTicker::OnTimer(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    // A copy: the action may end its own ticker.
    auto it = s_Actions.find(uTimer);
    if (it != s_Actions.end())
    {
        std::function<void()> action = it->second;
        action();
    }
}

IRegisterWizardLink* CRecordingKit::CreateRegisterWizard()
{
    return new CRecordingWizard(m_Boxes);
}

IPhoneVerifyLink* CRecordingKit::CreatePhoneVerify()
{
    return new CRecordingPhoneVerify(m_Boxes);
}

int CRecordingKit::ShowMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    m_Boxes.push_back(pszText != nullptr ? pszText : L"");
    m_hLastKitBoxOwner = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
    return CAccountDialogKit::ShowMessage(pOwner, pszText, uType, nElapse);
}

INT_PTR CRecordingKit::RunIdentityCheck(WCHAR szIdCard[ACCOUNT_IDCARD_LEN])
{
    ++m_nIdentityChecks;
    m_nMostIdentityOpen = std::max(m_nMostIdentityOpen, ++m_nIdentityOpen);
    const INT_PTR nResult = CAccountDialogKit::RunIdentityCheck(szIdCard);
    --m_nIdentityOpen;
    return nResult;
}

bool AnswerIdentityCheck(LPCWSTR pszNumber)
{
    HWND hCheck = FindDialogWith(IDC_PASSPORT_NUMBER);
    if (hCheck == nullptr || !::IsWindowEnabled(hCheck))
        return false;
    auto* pCheck = dynamic_cast<CDlgPassPortID*>(CWnd::FromHandlePermanent(hCheck));
    if (pCheck == nullptr)
        return false;
    ::SetDlgItemTextW(hCheck, IDC_PASSPORT_NUMBER, pszNumber);
    ::SetDlgItemTextW(hCheck, IDC_PASSPORT_CODE, pCheck->GetCaptcha().GetCode());
    ::PostMessageW(::GetDlgItem(hCheck, IDOK), BM_CLICK, 0, 0);
    return true;
}

void InProcessLobby::SetUp()
{
    ASSERT_TRUE(m_Server.Start(L"inprocess", ScenarioAddition())) << "the stand-in server did not start";
    ClearRememberedUsers();

    m_pFrame = CreateFrame(&m_Kit);
    ASSERT_NE(m_pFrame, nullptr);
}

void InProcessLobby::TearDown()
{
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    PumpAsTheLobbyDoes(50);
    m_Server.Stop();
    ClearRememberedUsers();
}

HWND InProcessLobby::WaitForLogonDialog()
{
    HWND hDialog = nullptr;
    PumpUntil([&] { return (hDialog = FindDialogWith(IDC_LOGON_ACCOUNT)) != nullptr; }, 20000);
    return hDialog;
}

void InProcessLobby::TypeLogonPassword(HWND hDialog, LPCWSTR pszPassword)
{
    HWND hPassword = ::GetDlgItem(::GetDlgItem(hDialog, IDC_LOGON_PASSWORD), IDC_PASSWORD_EDIT);
    for (const WCHAR* pch = pszPassword; *pch != 0; ++pch)
        ::SendMessageW(hPassword, WM_CHAR, *pch, 0);
}

HWND InProcessLobby::BeginAccountLogon(LPCWSTR pszAccount, LPCWSTR pszPassword)
{
    HWND hDialog = WaitForLogonDialog();
    if (hDialog == nullptr)
        return nullptr;
    ::SetWindowTextW(::GetDlgItem(hDialog, IDC_LOGON_ACCOUNT), pszAccount);
    TypeLogonPassword(hDialog, pszPassword);
    ::PostMessageW(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
    return hDialog;
}

bool CloseOneBox()
{
    for (HWND hWnd : VisibleDialogs())
    {
        const bool bLobbyDialog = std::any_of(std::begin(kLobbyDialogControls), std::end(kLobbyDialogControls),
                                              [hWnd](int nID) { return ::GetDlgItem(hWnd, nID) != nullptr; });
        HWND hOK = ::GetDlgItem(hWnd, IDOK);
        if (!bLobbyDialog && hOK != nullptr && ::IsWindowEnabled(hWnd))
        {
            ::PostMessageW(hOK, BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

bool InProcessLobby::BoxShown(LPCWSTR pszText) const
{
    return std::find(m_Kit.m_Boxes.begin(), m_Kit.m_Boxes.end(), pszText) != m_Kit.m_Boxes.end();
}
} // namespace EndToEnd
