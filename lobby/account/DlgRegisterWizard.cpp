#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgRegisterWizard.h"

#include <cstring>

#include "lobby-controls/information/Information.h"
#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby/account/AccountMissionLink.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivService.h"

namespace
{
constexpr LPCWSTR kCaption = L"账号注册向导";
constexpr LPCWSTR kNextText = L"下一步(&N)";
constexpr LPCWSTR kLogonText = L"登录";
constexpr LPCWSTR kChecking = L"正在检测..";
constexpr LPCWSTR kCheckAccounts = L"用户名检测";
constexpr LPCWSTR kCheckNickName = L"昵称检测";
constexpr LPCWSTR kContactNotice =
    L"请确认您输入的电话及QQ为您的真实联系方式，否则客服将无法受理您的投诉\n\n点击【确认】继续，【取消】返回重新填写";
constexpr LPCWSTR kFinishFormat =
    L"注册完成\n\n\n恭喜你注册成功，你可以通过以下方式登录：\n\n\n1、用户名：    %s\n\n\n2、用户ID:    %ld\n\n\n单击“登录”，马上登录到游戏平台。";

template <int N, int M>
void CopyField(WCHAR (&szField)[N], const WCHAR (&szValue)[M])
{
    ::lstrcpynW(szField, szValue, N < M ? N : M);
}

struct tagButtonPlace
{
    int nID;
    int nLeftFromRight;
};
constexpr tagButtonPlace kButtonPlaces[] = {
    {IDC_WIZARD_BACK, 282},
    {IDC_WIZARD_NEXT, 201},
    {IDCANCEL, 103},
};
} // namespace

CDlgRegisterWizard::CDlgRegisterWizard()
    : CSkinDialog(IDD_REGISTER_WIZARD, nullptr),
      m_pPages{&m_DlgWelcome, &m_DlgAccounts, &m_DlgPersonal, &m_DlgPassword, &m_DlgProgress, &m_DlgFinish}
{
    for (CDlgRegisterPage* pPage : m_pPages)
        pPage->SetWizard(this);
}

CDlgRegisterWizard::~CDlgRegisterWizard()
{
    // Pages first: they are children of the wizard's window.
    for (CDlgRegisterPage* pPage : m_pPages)
    {
        if (pPage->m_hWnd != nullptr)
            pPage->DestroyWindow();
    }
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CDlgRegisterWizard::CreateDialogWindow(CWnd* /*pParentWnd*/)
{
    // The desktop as the parent (not the lobby's frame, the framework's default): no owner, so
    // it has its own taskbar button and stays up whatever becomes of the frame. The wrapper is
    // a temporary one: it is not kept.
    const bool bCreated = Create(IDD_REGISTER_WIZARD, CWnd::FromHandle(::GetDesktopWindow())) != FALSE;
    m_pParentWnd = nullptr;
    return bCreated;
}

CDlgRegisterPage* CDlgRegisterWizard::GetPage(int nStep) const
{
    return nStep >= 1 && nStep <= kPageCount ? m_pPages[nStep - 1] : nullptr;
}

BOOL CDlgRegisterWizard::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // Only the close button: a top-level skinned dialog would offer minimise too.
    m_cbButtonState[BUTTON_MAX] = m_cbButtonState[BUTTON_MIN] = 0;
    SetWindowText(kCaption);
    SetCaptionImage(AfxGetResourceHandle(), IDB_REGISTER_CLOSE, 0, 0, 0);

    m_btBack.SubclassDlgItem(IDC_WIZARD_BACK, this);
    m_btNext.SubclassDlgItem(IDC_WIZARD_NEXT, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);

    SetWindowPos(nullptr, 0, 0, kWindowWidth, kWindowHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    for (const tagButtonPlace& place : kButtonPlaces)
    {
        if (HWND hButton = ::GetDlgItem(m_hWnd, place.nID))
            ::MoveWindow(hButton, kWindowWidth - frame.nRBorder - place.nLeftFromRight,
                         kWindowHeight - frame.nBBorder - 25, 75, 21, FALSE);
    }
    CenterWindow();
    PlaceCloseButton(kWindowWidth);
    ShowWizardPage(1);
    return FALSE;
}

void CDlgRegisterWizard::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    HDC hDC = pDC->m_hDC;
    auto drawLine = [hDC](int x1, int x2, int y, COLORREF crColor) {
        CPen pen(PS_SOLID, 1, crColor);
        CScopedSelect select(hDC, pen);
        ::MoveToEx(hDC, x1, y, nullptr);
        ::LineTo(hDC, x2, y);
    };
    int nLeft = frame.nLBorder + 3;
    int nRight = nWidth - frame.nRBorder - 3;
    int nY = nHeight - frame.nBBorder - 33;
    drawLine(nLeft, nRight, nY, RGB(169, 169, 211));
    drawLine(nLeft, nRight, nY + 1, RGB(255, 255, 255));
    drawLine(nLeft, nRight, frame.nTBorder + 1, RGB(0, 70, 145));
}

void CDlgRegisterWizard::OnSize(UINT nType, int cx, int cy)
{
    CSkinDialog::OnSize(nType, cx, cy);
    PlaceCloseButton(cx);
}

void CDlgRegisterWizard::PlaceCloseButton(int nWidth)
{
    const SIZE cell = GetCaptionCellSize(BUTTON_CLOSE);
    const int nLeft = nWidth - kCloseButtonFromTopRight.x;
    const int nTop = kCloseButtonFromTopRight.y;
    m_rcButton[BUTTON_CLOSE] = {nLeft, nTop, nLeft + cell.cx, nTop + cell.cy};
}

void CDlgRegisterWizard::EnableItem(int nID, bool bEnable)
{
    if (HWND hItem = ::GetDlgItem(m_hWnd, nID))
        ::EnableWindow(hItem, bEnable ? TRUE : FALSE);
}

void CDlgRegisterWizard::EnableCloseButton(bool bEnable)
{
    if (bEnable)
        m_cbButtonState[BUTTON_CLOSE] &= static_cast<BYTE>(~STATE_DISABLED);
    else
        m_cbButtonState[BUTTON_CLOSE] |= STATE_DISABLED;
    if (m_hWnd != nullptr)
        RedrawWhole();
}

void CDlgRegisterWizard::ShowWizardPage(int nStep)
{
    CDlgRegisterPage* pShown = GetPage(nStep);
    if (pShown == nullptr || m_hWnd == nullptr)
        return;
    m_nCurrentStep = nStep;

    if (pShown->m_hWnd == nullptr)
    {
        // Pages belong to the wizard's module, whoever opens it.
        pShown->Create(pShown->GetTemplateID(), this);
        const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
        RECT rcClient;
        GetClientRect(&rcClient);
        pShown->SetWindowPos(nullptr, frame.nLBorder + 3, frame.nTBorder + 2,
                             rcClient.right - frame.nLBorder - frame.nRBorder - 6,
                             rcClient.bottom - frame.nTBorder - frame.nBBorder - 41, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pShown->ShowWindow(SW_SHOW);
    for (CDlgRegisterPage* pPage : m_pPages)
    {
        if (pPage != pShown && pPage->m_hWnd != nullptr)
            pPage->ShowWindow(SW_HIDE);
    }
    EnableItem(IDC_WIZARD_BACK, nStep != 1);
    EnableItem(IDC_WIZARD_NEXT, true);
    EnableItem(IDCANCEL, true);
    pShown->SetFocus();
}

void CDlgRegisterWizard::OnWizardNext()
{
    switch (m_nCurrentStep)
    {
    case 1:
        ShowWizardPage(2);
        break;
    case 2:
        if (m_DlgAccounts.CheckInput() && ShowMessage(kContactNotice, MB_OKCANCEL, 0) == IDOK)
            ShowWizardPage(3);
        break;
    case 3:
        m_DlgPersonal.CollectInput();
        ShowWizardPage(4);
        break;
    case 4:
        if (!m_DlgPassword.CheckInput())
            break;
        ShowWizardPage(5);
        SetDlgItemText(IDC_WIZARD_NEXT, kLogonText);
        EnableItem(IDC_WIZARD_NEXT, false);
        LockWizardButtons(true);
        MissionStartRegister();
        break;
    case 5:
        ShowWizardPage(6);
        EnableItem(IDC_WIZARD_NEXT, true);
        // Step 6 follows only a registration, which logged the player on at the server: Back
        // would lead to a second one that the still busy logon mission refuses, and Cancel
        // to a logon dialog it does not show. "登录" is the way on.
        LockWizardButtons(true);
        break;
    case 6:
        ShowWindow(SW_HIDE);
        MissionConcludeLogon();
        break;
    default:
        break;
    }
}

void CDlgRegisterWizard::OnWizardBack()
{
    switch (m_nCurrentStep)
    {
    case 2:
    case 3:
    case 4:
        ShowWizardPage(m_nCurrentStep - 1);
        break;
    case 5:
    case 6:
        ShowWizardPage(4);
        SetDlgItemText(IDC_WIZARD_NEXT, kNextText);
        EnableItem(IDC_WIZARD_NEXT, true);
        break;
    default:
        break;
    }
}

BOOL CDlgRegisterWizard::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_WIZARD_NEXT:
            OnWizardNext();
            return TRUE;
        case IDC_WIZARD_BACK:
            OnWizardBack();
            return TRUE;
        default:
            break;
        }
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

BOOL CDlgRegisterWizard::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // Keys of a page go to the page; only the wizard and its own buttons answer here.
    if (pMsg->hwnd != m_hWnd && ::GetParent(pMsg->hwnd) != m_hWnd)
        return FALSE;
    for (CDlgRegisterPage* pPage : m_pPages)
    {
        if (pPage->m_hWnd != nullptr && pPage->m_hWnd == pMsg->hwnd)
            return FALSE;
    }
    if (pMsg->message == WM_KEYDOWN)
    {
        auto enabled = [this](int nID) { return ::IsWindowEnabled(::GetDlgItem(m_hWnd, nID)) != FALSE; };
        switch (pMsg->wParam)
        {
        case 'N':
            if (m_nCurrentStep != 6 && enabled(IDC_WIZARD_NEXT))
                OnWizardNext();
            break;
        case 'B':
            if (enabled(IDC_WIZARD_BACK))
                OnWizardBack();
            break;
        case 'C':
            if (enabled(IDCANCEL))
                OnCancel();
            break;
        default:
            break;
        }
    }
    return TRUE;
}

void CDlgRegisterWizard::OnCancel()
{
    ShowWindow(SW_HIDE);
    MissionOpenLogon();
}

void CDlgRegisterWizard::OnClose()
{
    if ((m_cbButtonState[BUTTON_CLOSE] & STATE_DISABLED) == 0)
        OnCancel();
}

void CDlgRegisterWizard::LockWizardButtons(bool bLock)
{
    if (m_hWnd == nullptr)
        return;
    EnableItem(IDC_WIZARD_BACK, !bLock);
    EnableItem(IDCANCEL, !bLock);
    EnableCloseButton(!bLock);
}

void CDlgRegisterWizard::SetChecking(int nButtonID, LPCWSTR pszIdle, bool bBusy)
{
    if (m_hWnd == nullptr)
        return;
    m_DlgAccounts.SetCheckButtonText(nButtonID, bBusy ? kChecking : pszIdle);
    if (m_DlgAccounts.m_hWnd != nullptr)
        ::EnableWindow(::GetDlgItem(m_DlgAccounts.m_hWnd, nButtonID), bBusy ? FALSE : TRUE);
    EnableItem(IDC_WIZARD_NEXT, !bBusy);
    EnableItem(IDC_WIZARD_BACK, !bBusy);
    EnableItem(IDCANCEL, !bBusy);
    EnableCloseButton(!bBusy);
}

void CDlgRegisterWizard::SetAccountChecking(bool bBusy)
{
    SetChecking(IDC_REG_CHECK_ACCOUNTS, kCheckAccounts, bBusy);
}

void CDlgRegisterWizard::SetNickNameChecking(bool bBusy)
{
    SetChecking(IDC_REG_CHECK_NICKNAME, kCheckNickName, bBusy);
}

void CDlgRegisterWizard::OnAccountCheck()
{
    if (!m_DlgAccounts.ReadAccountForCheck())
        return;
    SetAccountChecking(true);
    MissionStartAccountCheck();
}

void CDlgRegisterWizard::OnNickNameCheck()
{
    if (!m_DlgAccounts.ReadNickNameForCheck())
        return;
    SetNickNameChecking(true);
    MissionStartNickCheck();
}

WORD CDlgRegisterWizard::WriteCheckName(BYTE* pcbBuffer, WORD wBufferSize, LPCWSTR pszName) const
{
    if (pcbBuffer == nullptr || wBufferSize < sizeof(tagCheckRegisterName))
        return 0;
    tagCheckRegisterName check = {};
    ::lstrcpynW(check.szName, pszName, static_cast<int>(std::size(check.szName)));
    std::memcpy(pcbBuffer, &check, sizeof(check));
    return sizeof(check);
}

WORD CDlgRegisterWizard::GetAccountCheckData(BYTE* pcbBuffer, WORD wBufferSize)
{
    return WriteCheckName(pcbBuffer, wBufferSize, m_DlgAccounts.m_szAccounts);
}

WORD CDlgRegisterWizard::GetNickNameCheckData(BYTE* pcbBuffer, WORD wBufferSize)
{
    return WriteCheckName(pcbBuffer, wBufferSize, m_DlgAccounts.m_szNickName);
}

WORD CDlgRegisterWizard::GetRegisterData(BYTE* pcbBuffer, WORD wBufferSize, BYTE cbLogonFlags)
{
    if (pcbBuffer == nullptr || wBufferSize < sizeof(tagAccountRegister))
        return 0;

    tagAccountRegister reg = {};
    reg.dwPlazaVersion = REGISTER_PLAZA_VERSION;
    CKivService::GetMachineIDEx(reg.szMachineID);
    reg.dwClientIp = CIpServerSocket::s_dwMyIp;

    const CDlgRegisterAccounts& accounts = m_DlgAccounts;
    CopyField(reg.szAccounts, accounts.m_szAccounts);
    CopyField(reg.szNickName, accounts.m_szNickName);
    reg.cbGender = accounts.m_cbGender;
    CKivEncrypt::MD5Encrypt(accounts.m_szLogonPass, reg.szLogonPass);
    CopyField(reg.szCompellation, accounts.m_szCompellation);
    CopyField(reg.szPassPortID, accounts.m_szPassPortID);
    CopyField(reg.szMobilePhone, accounts.m_szMobilePhone);
    CopyField(reg.szQQ, accounts.m_szQQ);
    CopyField(reg.szUnderWrite, accounts.m_szUnderWrite);

    const CDlgRegisterPersonal& personal = m_DlgPersonal;
    CopyField(reg.szCountry, personal.m_szCountry);
    CopyField(reg.szProvince, personal.m_szProvince);
    CopyField(reg.szCity, personal.m_szCity);
    CopyField(reg.szPostalCode, personal.m_szPostalCode);
    CopyField(reg.szAddress, personal.m_szAddress);
    CopyField(reg.szDegree, personal.m_szDegree);
    CopyField(reg.szEmail, personal.m_szEmail);
    CopyField(reg.szHomePage, personal.m_szHomePage);
    CopyField(reg.szFixedPhone, personal.m_szFixedPhone);
    CopyField(reg.szMSN, personal.m_szMSN);

    CKivEncrypt::MD5Encrypt(m_DlgPassword.m_szInsurePass, reg.szInsurePass);
    reg.dwSpreaderID = m_DlgPassword.m_dwSpreaderID;
    reg.cbLogonFlags = cbLogonFlags;

    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        CopyField(pUserInfo->GetGlobalUserData()->szPassToken, reg.szLogonPass);

    std::memcpy(pcbBuffer, &reg, sizeof(reg));
    return sizeof(reg);
}

void CDlgRegisterWizard::ShowReplyText(const std::wstring& text)
{
    if (!text.empty())
        ShowMessage(text.c_str(), MB_ICONINFORMATION, kReplyElapse);
    EnableItem(IDC_WIZARD_NEXT, true);
    if (m_DlgAccounts.m_hWnd != nullptr)
        ::EnableWindow(::GetDlgItem(m_DlgAccounts.m_hWnd, IDC_REG_CHECK_ACCOUNTS), TRUE);
}

bool CDlgRegisterWizard::OnAccountCheckResult(const CWireMessage& message)
{
    SetAccountChecking(false);
    SetNickNameChecking(false);
    ShowReplyText(message.TailText());
    return true;
}

bool CDlgRegisterWizard::OnNickNameCheckResult(const CWireMessage& message)
{
    SetAccountChecking(false);
    SetNickNameChecking(false);
    // A reply shorter than its code carries no text.
    ShowReplyText(message.TailText());
    return true;
}

void CDlgRegisterWizard::OnRegisterSuccess()
{
    LockWizardButtons(false);
    m_nCurrentStep = 5;
    OnWizardNext();

    CString strFinish;
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
    {
        const tagGlobalUserData* pUserData = pUserInfo->GetGlobalUserData();
        strFinish.Format(kFinishFormat, pUserData->szAccounts, static_cast<long>(pUserData->dwGameID));
    }
    else
    {
        strFinish.Format(kFinishFormat, m_DlgAccounts.m_szAccounts, 0L);
    }
    m_DlgFinish.SetFinishText(strFinish);
}

void CDlgRegisterWizard::ShowErrorBox(LPCWSTR pszText)
{
    ShowMessage(pszText, MB_ICONERROR, 0);
}

int CDlgRegisterWizard::ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(this);
    return information.ShowMessageBox(pszText, uType, nElapse);
}

bool CDlgRegisterWizard::MissionStartAccountCheck()
{
    IAccountMissionLink* pMission = IAccountMissionLink::GetInstance();
    return pMission != nullptr && pMission->StartAccountCheck();
}

bool CDlgRegisterWizard::MissionStartNickCheck()
{
    IAccountMissionLink* pMission = IAccountMissionLink::GetInstance();
    return pMission != nullptr && pMission->StartNickCheck();
}

bool CDlgRegisterWizard::MissionStartRegister()
{
    IAccountMissionLink* pMission = IAccountMissionLink::GetInstance();
    return pMission != nullptr && pMission->StartRegister();
}

void CDlgRegisterWizard::MissionOpenLogon()
{
    if (IAccountMissionLink* pMission = IAccountMissionLink::GetInstance())
        pMission->OpenLogonDialog();
}

void CDlgRegisterWizard::MissionConcludeLogon()
{
    if (IAccountMissionLink* pMission = IAccountMissionLink::GetInstance())
        pMission->ConcludeLogon();
}
