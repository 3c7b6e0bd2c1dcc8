#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/DlgAccountLogon.h"

#include <cwchar>
#include <memory>

#include "lobby-controls/information/Information.h"
#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby/shell/AccountMission.h"
#include "lobby/shell/LobbyUnits.h"
#include "lobby/shell/WindowShape.h"
#include "lobby/shell/res/LogonResource.h"
#include "platform-data/groundwork/GlobalServer.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform-data/groundwork/ProtectedText.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/WinApp.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivRegKey.h"
#include "platform/keel/KivService.h"
#include "shared/LogonRecords.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{
constexpr LPCWSTR kLogonBack = L"DLG_LOGON_BACK";
constexpr LPCWSTR kWeChatBack = L"DLG_WXLOGON_BACK";
constexpr LPCWSTR kLogonStatus = L"LOGON_STATUS";
constexpr LPCWSTR kUserInfoKey = L"UserInfo";
constexpr LPCWSTR kSettingsKey = L"Option\\Logon";
constexpr COLORREF kShapeKey = RGB(255, 0, 255);
constexpr COLORREF kOptionTextBack = 0xF2D7D3;
// "UserPassword" holds at most this many characters (the protected form of a password).
constexpr WORD kStoredPasswordChars = 512;
// The most logon servers the server box offers.
constexpr WORD kMaxListedServers = 256;
// Where the status animation shows while a logon runs (between the server box and the
// buttons).
constexpr int kStatusX = 131;
constexpr int kStatusY = 244;
constexpr DISPID kDispidDocumentComplete = 259;

void CopyCut(WCHAR* pszOut, size_t nSize, LPCWSTR pszText)
{
    if (pszOut == nullptr || nSize == 0)
        return;
    const size_t nLength = pszText ? wcsnlen(pszText, nSize - 1) : 0;
    if (nLength > 0)
        wmemcpy(pszOut, pszText, nLength);
    pszOut[nLength] = L'\0';
}

// Decimal digits only, blanks around them allowed; false for anything else or above 32 bits.
bool ParseUnsigned(LPCWSTR pszText, DWORD& dwValue)
{
    const WCHAR* p = pszText;
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (*p < L'0' || *p > L'9')
        return false;
    unsigned long long ullValue = 0;
    while (*p >= L'0' && *p <= L'9')
    {
        ullValue = ullValue * 10 + static_cast<unsigned>(*p - L'0');
        if (ullValue > 0xFFFFFFFFull)
            return false;
        ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (*p != L'\0')
        return false;
    dwValue = static_cast<DWORD>(ullValue);
    return true;
}

// A subkey name as the mission writes it ("%ld" of the user id): a large id shows signed.
DWORD ParseUserKeyName(LPCWSTR pszName)
{
    DWORD dwValue = 0;
    if (pszName[0] == L'-')
    {
        if (!ParseUnsigned(pszName + 1, dwValue) || dwValue > 0x80000000u)
            return 0;
        return static_cast<DWORD>(0u - dwValue);
    }
    return ParseUnsigned(pszName, dwValue) ? dwValue : 0;
}


HINSTANCE ResourceModule(LPCWSTR pszName, LPCWSTR pszType)
{
    HINSTANCE hInstance = AfxFindResourceHandle(pszName, pszType);
    return hInstance ? hInstance : AfxGetResourceHandle();
}

HINSTANCE BitmapModule(UINT uID)
{
    return ResourceModule(MAKEINTRESOURCEW(uID), RT_BITMAP);
}

bool IsWebAddress(const CString& strAddress)
{
    return _wcsnicmp(strAddress, L"http://", 7) == 0 || _wcsnicmp(strAddress, L"https://", 8) == 0;
}

template <class Record>
WORD CopyRecord(VOID* pBuffer, WORD wBufferSize, const Record& record)
{
    if (pBuffer == nullptr || wBufferSize < sizeof(Record))
        return 0;
    memcpy(pBuffer, &record, sizeof(Record));
    return static_cast<WORD>(sizeof(Record));
}
} // namespace

// ---- CLogonWeChatBrowser

BOOL CLogonWeChatBrowser::OnControlEvent(DISPID dispid, DISPPARAMS* pParams, VARIANT* pvarResult)
{
    if (dispid != kDispidDocumentComplete)
        return CWebBrowser::OnControlEvent(dispid, pParams, pvarResult);
    // DocumentComplete(pDisp, URL): arguments arrive last first; the address is a
    // reference to a VARIANT holding a BSTR.
    CString strAddress;
    if (pParams && pParams->cArgs >= 1)
    {
        const VARIANT& arg = pParams->rgvarg[0];
        const VARIANT* pValue = (arg.vt == (VT_BYREF | VT_VARIANT)) ? arg.pvarVal : &arg;
        if (pValue && pValue->vt == VT_BSTR && pValue->bstrVal)
            strAddress = pValue->bstrVal;
    }
    if (strAddress.IsEmpty())
        strAddress = get_LocationURL();
    if (m_pOwner)
        m_pOwner->OnWeChatPageComplete(strAddress);
    return TRUE;
}

// ---- CDlgAccountLogon

CDlgAccountLogon::CDlgAccountLogon(CWnd* pParentWnd) : CSkinDialog(IDD_ACCOUNT_LOGON, pParentWnd)
{
    m_WeChatBrowser.m_pOwner = this;
}

CDlgAccountLogon::~CDlgAccountLogon()
{
    if (m_hWnd)
        DestroyWindow();
    for (INT i = 0; i < m_RememberedUsers.GetCount(); ++i)
    {
        SecureZeroMemory(m_RememberedUsers[i]->szPassword, sizeof(m_RememberedUsers[i]->szPassword));
        delete m_RememberedUsers[i];
    }
    m_RememberedUsers.RemoveAll();
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
}

CString CDlgAccountLogon::GetDefaultLogonServer()
{
    WCHAR szServer[32] = {};
    CKivRegKey key;
    if (key.OpenRegKey(kSettingsKey, false))
        key.GetString(L"DefaultServer", szServer, ARRAYSIZE(szServer));
    CString strServer(szServer);
    strServer.Trim();
    return strServer.IsEmpty() ? CString(kDefaultLogonServer) : strServer;
}

CString CDlgAccountLogon::GetWeChatLogonAddress()
{
    WCHAR szHost[256] = {};
    CKivRegKey key;
    if (key.OpenRegKey(kSettingsKey, false))
        key.GetString(L"WeChatHost", szHost, ARRAYSIZE(szHost));
    CString strHost(szHost);
    if (!IsWebAddress(strHost))
        strHost = CLobbyUnits::GetSiteAddress();
    strHost.TrimRight(L'/');
    strHost += kWeChatPagePath;
    return strHost;
}

// ---- The mission and the user

bool CDlgAccountLogon::IsMissionActive()
{
    CAccountMission* pMission = CAccountMission::GetInstance();
    return pMission && pMission->GetActiveStatus();
}

bool CDlgAccountLogon::MissionStartLogon(BYTE cbRemPassword)
{
    CAccountMission* pMission = CAccountMission::GetInstance();
    return pMission && pMission->StartLogon(cbRemPassword);
}

void CDlgAccountLogon::MissionOpenRegisterWizard()
{
    if (CAccountMission* pMission = CAccountMission::GetInstance())
        pMission->OpenRegisterWizard();
}

int CDlgAccountLogon::ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(this);
    return information.ShowMessageBox(pszText, uType, nElapse);
}

void CDlgAccountLogon::PostCloseToMainWindow()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    const HWND hMainWnd = CWnd::HandleOf(pMainWnd);
    if (hMainWnd && hMainWnd != m_hWnd)
        pMainWnd->PostMessage(WM_CLOSE);
}

// ---- Requests

WORD CDlgAccountLogon::BuildLogonRequest(VOID* pBuffer, WORD wBufferSize, BYTE cbLogonFlags)
{
    tagGlobalUserData* pUserData =
        CGlobalUserInfo::GetInstance() ? CGlobalUserInfo::GetInstance()->GetGlobalUserData() : nullptr;
    switch (m_cbLogonMode)
    {
    case LOGON_BY_ACCOUNTS:
    {
        tagLogonAccountRequest request = {};
        if (pBuffer == nullptr || wBufferSize < sizeof(request))
            return 0;
        request.dwPlazaVersion = CLobbyUnits::kLobbyVersion;
        CKivService::GetMachineIDEx(request.szMachineID);
        request.dwClientIP = CIpServerSocket::s_dwMyIp;
        CKivEncrypt::MD5Encrypt(m_szPassword, request.szPassword);
        CopyCut(request.szAccounts, ARRAYSIZE(request.szAccounts), m_szAccounts);
        request.cbLogonFlags = cbLogonFlags;
        request.cbIdCardFlag = 0;
        if (pUserData)
            CopyCut(pUserData->szPassToken, ARRAYSIZE(pUserData->szPassToken), request.szPassword);
        return CopyRecord(pBuffer, wBufferSize, request);
    }
    case LOGON_BY_GAME_ID:
    {
        tagLogonGameIdRequest request = {};
        if (pBuffer == nullptr || wBufferSize < sizeof(request))
            return 0;
        request.dwPlazaVersion = CLobbyUnits::kLobbyVersion;
        CKivService::GetMachineIDEx(request.szMachineID);
        request.dwGameID = m_dwGameID;
        request.dwClientIP = CIpServerSocket::s_dwMyIp;
        CKivEncrypt::MD5Encrypt(m_szPassword, request.szPassword);
        request.cbLogonFlags = cbLogonFlags;
        request.cbIdCardFlag = 0;
        if (pUserData)
            CopyCut(pUserData->szPassToken, ARRAYSIZE(pUserData->szPassToken), request.szPassword);
        return CopyRecord(pBuffer, wBufferSize, request);
    }
    case LOGON_BY_WECHAT:
    {
        tagLogonWeChatRequest request = {};
        request.dwPlazaVersion = CLobbyUnits::kLobbyVersion;
        request.dwClientIP = CIpServerSocket::s_dwMyIp;
        CopyCut(request.szUnionID, ARRAYSIZE(request.szUnionID), m_szUnionID);
        CopyCut(request.szToken, ARRAYSIZE(request.szToken), m_szToken);
        CKivService::GetMachineIDEx(request.szMachineID);
        return CopyRecord(pBuffer, wBufferSize, request);
    }
    default:
        return 0;
    }
}

WORD CDlgAccountLogon::BuildIdCardLogonRequest(VOID* pBuffer, WORD wBufferSize, LPCWSTR pszIdCard)
{
    if (m_cbLogonMode != LOGON_BY_ACCOUNTS && m_cbLogonMode != LOGON_BY_GAME_ID)
        return 0;
    const WORD wLength = BuildLogonRequest(pBuffer, wBufferSize, 0);
    if (wLength == 0)
        return 0;
    // Both records end with the same three fields: flags, ID-card flag, number.
    auto* pBytes = static_cast<BYTE*>(pBuffer);
    const size_t nFlagsOffset = m_cbLogonMode == LOGON_BY_ACCOUNTS ? offsetof(tagLogonAccountRequest, cbIdCardFlag)
                                                                   : offsetof(tagLogonGameIdRequest, cbIdCardFlag);
    const size_t nCardOffset = m_cbLogonMode == LOGON_BY_ACCOUNTS ? offsetof(tagLogonAccountRequest, szIdCard)
                                                                  : offsetof(tagLogonGameIdRequest, szIdCard);
    pBytes[nFlagsOffset] = 1;
    WCHAR szIdCard[19] = {};
    CopyCut(szIdCard, ARRAYSIZE(szIdCard), pszIdCard);
    memcpy(pBytes + nCardOffset, szIdCard, sizeof(szIdCard));
    return wLength;
}

// ---- State shown to the user

void CDlgAccountLogon::SetBusyStatus(bool bBusy)
{
    m_bBusy = bBusy;
    if (!m_hWnd)
        return;
    SetWindowText(bBusy ? L"正在检查游戏版本.." : L"Quenby游戏中心");
    const UINT uControls[] = {IDC_LOGON_REMEMBER, IDC_LOGON_AGREE_CHECK, IDC_LOGON_FORGET_USER,
                              IDC_LOGON_FORGOT_PASS, IDOK, IDC_LOGON_REGISTER, IDC_LOGON_WECHAT};
    for (UINT uID : uControls)
        if (HWND hControl = ::GetDlgItem(m_hWnd, static_cast<int>(uID)))
            ::EnableWindow(hControl, !bBusy);
    // The animation shows only while a logon runs; an error message stopped it.
    if (bBusy)
    {
        LoadLogonStatus();
        SetTimer(IDT_LOGON_STATUS, LOGON_STATUS_ELAPSE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CDlgAccountLogon::ShowErrorMessage(LPCWSTR pszText)
{
    if (m_hWnd)
        KillTimer(IDT_LOGON_STATUS);
    ShowMessage(pszText, MB_ICONERROR, 0);
}

void CDlgAccountLogon::PerformLogon(bool bGo)
{
    if (!bGo)
    {
        SetBusyStatus(false);
        return;
    }
    if (!CheckLogonInput() || !CheckProxyInput())
        return;
    SetWindowText(L"正在连接登录服务器...");
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    MissionStartLogon(m_cbRemPassword);
}

// ---- Opening

BOOL CDlgAccountLogon::OnInitDialog()
{
    CSkinDialog::OnInitDialog();

    // 1. Styles (the taskbar minimises it), caption, fold, font. The skin's DPI object was
    //    attached by the skinned dialog itself.
    ModifyStyle(0, WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    SetWindowText(L"用户登录");
    SetBusyStatus(false);
    m_bShowAdvanced = FALSE;
    ShowAdvancedSettings(false);
    SetWndFont(this, CFont::FromHandle(CSkinResourceManager::GetSkinFont(m_SkinAttribute.m_DefaultFont)));
    m_cbWeChatPage = 0;

    // 2. Controls.
    m_WeChatBrowser.Create(nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                           IDC_LOGON_BROWSER);

    m_AccountsControl.SubclassDlgItem(IDC_LOGON_ACCOUNTS, this);
    m_GameIDControl.SubclassDlgItem(IDC_LOGON_GAME_ID, this);
    m_ServerControl.SubclassDlgItem(IDC_LOGON_SERVER, this);
    m_ProxyTypeControl.SubclassDlgItem(IDC_PROXY_TYPE, this);
    m_PasswordControl.SubclassDlgItem(IDC_LOGON_PASSWORD, this);
    for (CSkinComboBox* pCombo :
         {static_cast<CSkinComboBox*>(&m_AccountsControl), static_cast<CSkinComboBox*>(&m_GameIDControl),
          static_cast<CSkinComboBox*>(&m_ServerControl), static_cast<CSkinComboBox*>(&m_ProxyTypeControl)})
        pCombo->SetRenderImage(false);
    m_AccountsControl.SetHeight(16);
    m_AccountsControl.LimitText(ARRAYSIZE(m_szAccounts) - 1);
    m_GameIDControl.LimitText(15);

    m_edProxyServer.SubclassDlgItem(IDC_PROXY_SERVER, this);
    m_edProxyPort.SubclassDlgItem(IDC_PROXY_PORT, this);
    m_edProxyUser.SubclassDlgItem(IDC_PROXY_USER, this);
    m_edProxyPassword.SubclassDlgItem(IDC_PROXY_PASSWORD, this);
    for (CEdit* pEdit : {&m_edProxyServer, &m_edProxyPort, &m_edProxyUser, &m_edProxyPassword})
        pEdit->SendMessage(EM_LIMITTEXT, 31);

    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_btExit.SubclassDlgItem(IDC_LOGON_EXIT, this);
    m_btRegister.SubclassDlgItem(IDC_LOGON_REGISTER, this);
    m_btWeChat.SubclassDlgItem(IDC_LOGON_WECHAT, this);
    m_btAdvanced.SubclassDlgItem(IDC_LOGON_ADVANCED, this);
    m_btForgetUser.SubclassDlgItem(IDC_LOGON_FORGET_USER, this);
    m_btForgotPassword.SubclassDlgItem(IDC_LOGON_FORGOT_PASS, this);
    m_btOK.SetButtonImage(IDB_BT_LOGON, BitmapModule(IDB_BT_LOGON), false, false);
    m_btCancel.SetButtonImage(IDB_BT_LOGON_CLOSE, BitmapModule(IDB_BT_LOGON_CLOSE), false, false);
    m_btRegister.SetButtonImage(IDB_BT_REGISTER, BitmapModule(IDB_BT_REGISTER), false, false);
    m_btWeChat.SetButtonImage(IDB_BT_WECHAT_LOGON, BitmapModule(IDB_BT_WECHAT_LOGON), false, false);
    m_btWeChat.SetWindowText(L"");

    m_chkRemember.SubclassDlgItem(IDC_LOGON_REMEMBER, this);
    m_chkAgree.SubclassDlgItem(IDC_LOGON_AGREE_CHECK, this);
    m_chkAgree.SetCheck(BST_CHECKED);
    m_lnkAgree.SubclassDlgItem(IDC_LOGON_AGREE_LINK, this);
    m_lnkAgree.SetHyperLinkTextColor(0x0000FA, 0xA0A02F, 0xA0A02F);
    m_lnkAgree.SetBackGroundColor(0x112631);

    m_TabLogonMode.SubclassDlgItem(IDC_LOGON_MODE_TAB, this);
    m_TabLogonMode.InsertItem(0, L"帐号");
    m_TabLogonMode.InsertItem(1, L"I  D");
    m_TabLogonMode.SetItemSize(CSize(50, 20));
    m_TabLogonMode.SetTabCtrlColor(0xF3DC92, 0xF3DC92, 0xE7BC27, 0x5A480A, 0xE7BC27, 0xDEDEDE, 0xDEDEDE);
    m_TabLogonMode.SetDraw3D(false);
    m_TabLogonMode.SetRenderImage(false);
    m_TabLogonMode.SetCurSel(0);

    m_TabLogonMode.ShowWindow(SW_HIDE);

    // 3. What the machine remembers.
    LoadRememberedUsers();
    LoadServerList();
    LoadProxySettings();

    // 4. Focus.
    if (m_AccountsControl.GetCurSel() != CB_ERR)
    {
        OnSelChangeRemembered(m_AccountsControl, m_GameIDControl);
        m_PasswordControl.SetFocus();
    }
    else
    {
        m_AccountsControl.SetFocus();
    }

    // 5. Pictures, shape, size, place, layout, animation.
    if (m_ImageBack.IsNull())
        m_ImageBack.LoadImageW(ResourceModule(kLogonBack, L"PNG"), kLogonBack);
    ShapeFromBackground();
    CenterWindow();
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
    SetTimer(IDT_LOGON_STATUS, LOGON_STATUS_ELAPSE);
    return FALSE;
}

void CDlgAccountLogon::LoadLogonStatus()
{
    if (m_bLogonStatusLoaded)
        return;
    m_bLogonStatusLoaded = true;
    HINSTANCE hStatus = ResourceModule(kLogonStatus, L"PNG");
    CPngImage strip;
    if (strip.LoadImageW(hStatus, kLogonStatus) && strip.GetHeight() >= static_cast<int>(LOGON_STATUS_FRAMES))
        m_LogonStatus.LoadFromResource(hStatus, kLogonStatus, static_cast<WORD>(strip.GetHeight() / LOGON_STATUS_FRAMES));
    m_LogonStatus.SetCurrentIndex(0);
}

void CDlgAccountLogon::LoadWeChatBack()
{
    if (m_ImageWeChatBack.IsNull())
        m_ImageWeChatBack.LoadImageW(ResourceModule(kWeChatBack, L"PNG"), kWeChatBack);
}

void CDlgAccountLogon::ShapeFromBackground()
{
    if (ShapeWindowFromPicture(*this, m_ImageBack, kShapeKey))
        SetWindowPos(nullptr, 0, 0, m_ImageBack.GetWidth(), m_ImageBack.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgAccountLogon::LoadRememberedUsers()
{
    CKivRegKey keyUsers;
    if (!keyUsers.OpenRegKey(kUserInfoKey, false))
        return;
    const DWORD dwLastUserID = keyUsers.GetValue(L"LastUserID", 0);

    WCHAR szName[17] = {};
    for (DWORD dwIndex = 0; keyUsers.EnumItemString(dwIndex, szName, ARRAYSIZE(szName)); ++dwIndex)
    {
        HKEY hUser = keyUsers.OpenItemKey(szName);
        if (hUser == nullptr)
            continue;
        CKivRegKey keyUser;
        keyUser.Attach(hUser);

        auto* pUser = new tagRememberedUser{};
        pUser->dwUserID = ParseUserKeyName(szName);
        keyUser.GetString(L"GameID", pUser->szGameID, ARRAYSIZE(pUser->szGameID));
        keyUser.GetString(L"UserAccount", pUser->szAccounts, ARRAYSIZE(pUser->szAccounts));

        WCHAR szStored[kStoredPasswordChars + 1] = {};
        keyUser.GetString(L"UserPassword", szStored, ARRAYSIZE(szStored));
        if (szStored[0] != L'\0' &&
            !CProtectedText::Unprotect(szStored, pUser->szPassword, ARRAYSIZE(pUser->szPassword)))
        {
            // The older scrambled form; what does not restore counts as no password.
            if (!CKivEncrypt::XorCrevasse(szStored, pUser->szPassword, ARRAYSIZE(pUser->szPassword)))
                pUser->szPassword[0] = L'\0';
        }
        SecureZeroMemory(szStored, sizeof(szStored));
        m_RememberedUsers.Add(pUser);
    }

    for (INT i = 0; i < m_RememberedUsers.GetCount(); ++i)
    {
        tagRememberedUser* pUser = m_RememberedUsers[i];
        const bool bLast = dwLastUserID != 0 && pUser->dwUserID == dwLastUserID;
        if (pUser->szGameID[0] != L'\0')
        {
            const int nItem = m_GameIDControl.AddString(pUser->szGameID);
            m_GameIDControl.SetItemData(nItem, reinterpret_cast<DWORD_PTR>(pUser));
            if (bLast)
                m_GameIDControl.SetCurSel(nItem);
        }
        if (pUser->szAccounts[0] != L'\0')
        {
            const int nItem = m_AccountsControl.AddString(pUser->szAccounts);
            m_AccountsControl.SetItemData(nItem, reinterpret_cast<DWORD_PTR>(pUser));
            if (bLast)
                m_AccountsControl.SetCurSel(nItem);
        }
    }
    for (CLogonAccountCombo* pCombo : {&m_GameIDControl, &m_AccountsControl})
        if (pCombo->GetCount() > 0 && pCombo->GetCurSel() == CB_ERR)
            pCombo->SetCurSel(0);
}

void CDlgAccountLogon::LoadServerList()
{
    CGlobalServer globalServer;
    // A drop list is picked from by eye: the names past these are not offered, and not read.
    std::unique_ptr<WCHAR[][KIV_SERVER_NAME_LEN]> names(new WCHAR[kMaxListedServers][KIV_SERVER_NAME_LEN]);
    const WORD wCount = globalServer.GetServerItemNames(names.get(), kMaxListedServers);
    WCHAR szLastServer[KIV_SERVER_NAME_LEN] = {};
    globalServer.GetLastServerName(szLastServer);

    for (WORD wIndex = 0; wIndex < wCount; ++wIndex)
    {
        const WCHAR* szServer = names[wIndex];
        if (szServer[0] == L'\0')
            continue;
        const int nItem = m_ServerControl.AddString(szServer);
        if (szLastServer[0] != L'\0' && wcscmp(szLastServer, szServer) == 0)
        {
            m_ServerControl.SetCurSel(nItem);
            szLastServer[0] = L'\0';
        }
    }
    if (szLastServer[0] != L'\0')
        m_ServerControl.SetCurSel(m_ServerControl.AddString(szLastServer));
    if (m_ServerControl.GetCurSel() == CB_ERR)
    {
        if (m_ServerControl.GetCount() == 0)
            m_ServerControl.AddString(GetDefaultLogonServer());
        m_ServerControl.SetCurSel(0);
    }
}

void CDlgAccountLogon::LoadProxySettings()
{
    CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
    const struct
    {
        LPCWSTR pszName;
        BYTE cbType;
    } proxies[] = {{L"不使用代理", 0}, {L"HTTP 代理", 1}, {L"SOCKS 4", 2}, {L"SOCKS 5", 3}};
    for (const auto& proxy : proxies)
    {
        const int nItem = m_ProxyTypeControl.AddString(proxy.pszName);
        m_ProxyTypeControl.SetItemData(nItem, proxy.cbType);
        if (pParameter && pParameter->cbProxyType == proxy.cbType)
            m_ProxyTypeControl.SetCurSel(nItem);
    }
    if (pParameter)
    {
        m_edProxyUser.SetWindowText(pParameter->szProxyUser);
        m_edProxyPassword.SetWindowText(pParameter->szProxyPassword);
        m_edProxyServer.SetWindowText(pParameter->szProxyServer);
        if (pParameter->wProxyPort != 0)
            SetDlgItemInt(IDC_PROXY_PORT, pParameter->wProxyPort, FALSE);
    }
    if (m_ProxyTypeControl.GetCurSel() == CB_ERR)
        m_ProxyTypeControl.SetCurSel(0);
}

// ---- Validation

bool CDlgAccountLogon::CheckLogonInput()
{
    WCHAR szGameID[16] = {};
    m_GameIDControl.GetWindowText(szGameID, ARRAYSIZE(szGameID));
    DWORD dwGameID = 0;
    m_dwGameID = ParseUnsigned(szGameID, dwGameID) ? dwGameID : 0;
    m_AccountsControl.GetWindowText(m_szAccounts, ARRAYSIZE(m_szAccounts));
    m_PasswordControl.GetUserPassword(m_szPassword);
    m_ServerControl.GetWindowText(m_szLogonServer, ARRAYSIZE(m_szLogonServer));

    LPCWSTR pszError = nullptr;
    CWnd* pFocus = nullptr;
    if (m_szLogonServer[0] == L'\0')
    {
        pszError = L"请选择“登录服务器”后再登录，若有困难请点击“新手指南”获取帮助！";
        pFocus = &m_ServerControl;
    }
    else if (m_cbLogonMode == LOGON_BY_GAME_ID && m_dwGameID == 0)
    {
        pszError = L"请您输入 ID 后再登录，若有困难请点击“新手指南”获取帮助！";
        pFocus = &m_GameIDControl;
    }
    else if (m_cbLogonMode == LOGON_BY_ACCOUNTS && m_szAccounts[0] == L'\0')
    {
        pszError = L"请您输入帐号后再登录，若有困难请点击“新手指南”获取帮助！";
        pFocus = &m_AccountsControl;
    }
    else if (m_szPassword[0] == L'\0')
    {
        pszError = L"请您输入密码后再登录，若有困难请点击“新手指南”获取帮助！";
        pFocus = &m_PasswordControl;
    }
    if (pszError)
    {
        ShowMessage(pszError, MB_ICONERROR, 0);
        if (CWnd::HandleOf(pFocus))
            pFocus->SetFocus();
        ShowWindow(SW_SHOW);
        return false;
    }
    m_cbRemPassword = m_chkRemember.GetCheck() == BST_CHECKED ? 1 : 0;
    return true;
}

bool CDlgAccountLogon::CheckProxyInput()
{
    const int nSelection = m_ProxyTypeControl.GetCurSel();
    const BYTE cbProxyType =
        nSelection == CB_ERR ? 0 : static_cast<BYTE>(m_ProxyTypeControl.GetItemData(nSelection));
    const int nPort = static_cast<int>(GetDlgItemInt(IDC_PROXY_PORT, nullptr, TRUE));
    WCHAR szUser[32] = {};
    WCHAR szPassword[32] = {};
    WCHAR szServer[32] = {};
    m_edProxyUser.GetWindowText(szUser, ARRAYSIZE(szUser));
    m_edProxyPassword.GetWindowText(szPassword, ARRAYSIZE(szPassword));
    m_edProxyServer.GetWindowText(szServer, ARRAYSIZE(szServer));

    if (cbProxyType != 0)
    {
        if (szServer[0] == L'\0')
        {
            ShowMessage(L"代理服务器地址不能为空，请重新输入！", MB_ICONERROR, 30);
            m_edProxyServer.SetFocus();
            SecureZeroMemory(szPassword, sizeof(szPassword));
            return false;
        }
        if (nPort == 0)
        {
            ShowMessage(L"请输入代理服务器端口号，例如：1080！", MB_ICONERROR, 30);
            m_edProxyPort.SetFocus();
            SecureZeroMemory(szPassword, sizeof(szPassword));
            return false;
        }
    }
    if (CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
    {
        pParameter->cbProxyType = cbProxyType;
        pParameter->wProxyPort = static_cast<WORD>(nPort);
        CopyCut(pParameter->szProxyUser, ARRAYSIZE(pParameter->szProxyUser), szUser);
        CopyCut(pParameter->szProxyPassword, ARRAYSIZE(pParameter->szProxyPassword), szPassword);
        CopyCut(pParameter->szProxyServer, ARRAYSIZE(pParameter->szProxyServer), szServer);
    }
    SecureZeroMemory(szPassword, sizeof(szPassword));
    return true;
}

// ---- Commands

void CDlgAccountLogon::OnOK()
{
    if (!CheckLogonInput() || !CheckProxyInput())
        return;
    PerformLogon(true);
    if (IsMissionActive())
        SetBusyStatus(true);
}

void CDlgAccountLogon::OnCancel()
{
    if (m_cbWeChatPage != 0)
    {
        SwitchWeChatPage(false);
        return;
    }
    DestroyWindow();
    PostCloseToMainWindow();
}

BOOL CDlgAccountLogon::PreTranslateMessage(MSG* pMsg)
{
    // Escape never cancels: closing this dialog closes the lobby.
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return TRUE;
    return CSkinDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgAccountLogon::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT uID = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    switch (uID)
    {
    case IDC_LOGON_WECHAT:
        if (uCode == BN_CLICKED)
            SwitchWeChatPage(true);
        return TRUE;
    case IDC_LOGON_REGISTER:
        if (uCode == BN_CLICKED)
            OnRegister();
        return TRUE;
    case IDC_LOGON_ADVANCED:
        if (uCode == BN_CLICKED)
        {
            m_bShowAdvanced = !m_bShowAdvanced;
            ShowAdvancedSettings(m_bShowAdvanced != FALSE);
        }
        return TRUE;
    case IDC_LOGON_FORGET_USER:
        if (uCode == BN_CLICKED)
            OnForgetUser();
        return TRUE;
    case IDC_LOGON_FORGOT_PASS:
        return TRUE;
    case IDC_LOGON_EXIT:
        if (uCode == BN_CLICKED)
            OnCancel();
        return TRUE;
    case IDC_LOGON_ACCOUNTS:
        if (uCode == CBN_SELCHANGE)
            OnSelChangeRemembered(m_AccountsControl, m_GameIDControl);
        else if (uCode == CBN_EDITCHANGE)
            OnEditChangeAccounts();
        break;
    case IDC_LOGON_GAME_ID:
        if (uCode == CBN_SELCHANGE)
            OnSelChangeRemembered(m_GameIDControl, m_AccountsControl);
        break;
    default:
        break;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

BOOL CDlgAccountLogon::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader && pHeader->idFrom == IDC_LOGON_MODE_TAB && pHeader->code == TCN_SELCHANGE)
    {
        OnTabSelChange();
        *pResult = 0;
        return TRUE;
    }
    return CSkinDialog::OnNotify(wParam, lParam, pResult);
}

void CDlgAccountLogon::OnSelChangeRemembered(CLogonAccountCombo& source, CLogonAccountCombo& other)
{
    const int nItem = source.GetCurSel();
    auto* pUser = nItem == CB_ERR ? nullptr : reinterpret_cast<tagRememberedUser*>(source.GetItemData(nItem));
    if (pUser == nullptr || reinterpret_cast<DWORD_PTR>(pUser) == static_cast<DWORD_PTR>(CB_ERR))
    {
        m_PasswordControl.SetUserPassword(L"");
        m_chkRemember.SetCheck(BST_UNCHECKED);
        return;
    }
    // A user listed in one box only leaves the other box without a stale pick.
    other.SetCurSel(other.FindItemByData(reinterpret_cast<DWORD_PTR>(pUser)));
    m_PasswordControl.SetUserPassword(pUser->szPassword);
    m_chkRemember.SetCheck(pUser->szPassword[0] != L'\0' ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgAccountLogon::OnEditChangeAccounts()
{
    m_chkRemember.SetCheck(BST_UNCHECKED);
    if (m_PasswordControl.IsFalsityPassword())
        m_PasswordControl.SetUserPassword(L"");
}

void CDlgAccountLogon::OnForgetUser()
{
    CLogonAccountCombo& combo = m_TabLogonMode.GetCurSel() == 1 ? m_GameIDControl : m_AccountsControl;
    const int nItem = combo.GetCurSel();
    auto* pUser = nItem == CB_ERR ? nullptr : reinterpret_cast<tagRememberedUser*>(combo.GetItemData(nItem));
    if (pUser != nullptr && reinterpret_cast<DWORD_PTR>(pUser) != static_cast<DWORD_PTR>(CB_ERR))
    {
        CKivRegKey keyUsers;
        if (keyUsers.OpenRegKey(kUserInfoKey, false))
            keyUsers.RecurseDeleteKey(CAccountMission::RememberedUserKeyName(pUser->dwUserID));
        for (CLogonAccountCombo* pCombo : {&m_GameIDControl, &m_AccountsControl})
        {
            const int nFound = pCombo->FindItemByData(reinterpret_cast<DWORD_PTR>(pUser));
            if (nFound == CB_ERR)
                continue;
            pCombo->DeleteString(static_cast<UINT>(nFound));
            if (pCombo->GetCurSel() == CB_ERR)
            {
                pCombo->SetWindowText(L"");
                if (pCombo->GetCount() > 0)
                    pCombo->SetCurSel(0);
            }
        }
    }
    combo.SetFocus();
    const int nNew = combo.GetCurSel();
    auto* pNew = nNew == CB_ERR ? nullptr : reinterpret_cast<tagRememberedUser*>(combo.GetItemData(nNew));
    const bool bHasPassword = pNew && reinterpret_cast<DWORD_PTR>(pNew) != static_cast<DWORD_PTR>(CB_ERR) &&
                              pNew->szPassword[0] != L'\0';
    m_PasswordControl.SetUserPassword(bHasPassword ? pNew->szPassword : L"");
    m_chkRemember.SetCheck(bHasPassword ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgAccountLogon::OnRegister()
{
    ShowWindow(SW_HIDE);
    CString strServer = m_ServerControl.GetWindowText();
    strServer.Trim();
    if (strServer.IsEmpty())
        strServer = GetDefaultLogonServer();
    CopyCut(m_szLogonServer, ARRAYSIZE(m_szLogonServer), strServer);
    MissionOpenRegisterWizard();
}

void CDlgAccountLogon::OnTabSelChange()
{
    if (m_TabLogonMode.GetCurSel() == 1)
    {
        m_cbLogonMode = LOGON_BY_GAME_ID;
        m_GameIDControl.ShowWindow(SW_SHOW);
        m_AccountsControl.ShowWindow(SW_HIDE);
    }
    else
    {
        m_cbLogonMode = LOGON_BY_ACCOUNTS;
        m_AccountsControl.ShowWindow(SW_SHOW);
        m_GameIDControl.ShowWindow(SW_HIDE);
    }
}

void CDlgAccountLogon::ShowAdvancedSettings(bool bShow)
{
    if (!m_hWnd)
        return;
    if (HWND hButton = ::GetDlgItem(m_hWnd, IDC_LOGON_ADVANCED))
        ::SetWindowTextW(hButton, bShow ? L"高级设置↑" : L"高级设置↓");
    const int W = kAdvancedWidth;
    const int H = bShow ? kUnfoldedHeight : kFoldedHeight;
    const POINT points[] = {{0, 4},     {1, 4},     {1, 2},     {2, 1},     {4, 1},
                            {4, 0},     {W - 4, 0}, {W - 4, 1}, {W - 2, 1}, {W - 1, 2},
                            {W - 1, 4}, {W, 4},     {W, H},     {0, H},     {0, 4}};
    HRGN hRegion = ::CreatePolygonRgn(points, ARRAYSIZE(points), bShow ? ALTERNATE : WINDING);
    if (hRegion)
        SetWindowRgn(hRegion, TRUE);
    SetWindowPos(nullptr, 0, 0, W, H, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
}

void CDlgAccountLogon::SwitchWeChatPage(bool bWeChat)
{
    const UINT uControls[] = {IDOK,
                              IDC_LOGON_REGISTER,
                              IDC_LOGON_WECHAT,
                              IDC_LOGON_FORGET_USER,
                              IDC_LOGON_REMEMBER,
                              IDC_LOGON_ACCOUNTS,
                              IDC_LOGON_PASSWORD,
                              IDC_LOGON_SERVER,
                              IDC_LOGON_FORGOT_PASS};
    if (bWeChat)
    {
        m_cbWeChatPage = 1;
        LoadWeChatBack();
        if (m_WeChatBrowser.GetSafeHwnd())
        {
            m_WeChatBrowser.MoveWindow(205, 72, 160, 160);
            m_WeChatBrowser.Navigate(GetWeChatLogonAddress(), nullptr, nullptr, nullptr, nullptr);
        }
        m_cbLogonMode = LOGON_BY_WECHAT;
    }
    else
    {
        m_cbWeChatPage = 0;
        if (m_WeChatBrowser.GetSafeHwnd())
            m_WeChatBrowser.MoveWindow(0, 0, 0, 0);
        m_cbLogonMode = LOGON_BY_ACCOUNTS;
    }
    for (UINT uID : uControls)
        if (HWND hControl = ::GetDlgItem(m_hWnd, static_cast<int>(uID)))
            ::ShowWindow(hControl, bWeChat ? SW_HIDE : SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CDlgAccountLogon::OnWeChatPageComplete(LPCWSTR pszAddress)
{
    // A page that finishes loading after the user left the QR-code page starts nothing:
    // the dialog is back in the account mode by then.
    if (m_cbWeChatPage == 0 || pszAddress == nullptr)
        return;
    const WCHAR* pUnion = wcsstr(pszAddress, L"unionid=");
    const WCHAR* pToken = wcsstr(pszAddress, L"token=");
    if (pUnion == nullptr || pToken == nullptr)
        return;
    const WCHAR* pUnionStart = pUnion + 8;
    const WCHAR* pUnionEnd = pToken - 1;
    m_szUnionID[0] = L'\0';
    if (pUnionEnd > pUnionStart)
    {
        const size_t nLength = static_cast<size_t>(pUnionEnd - pUnionStart);
        const size_t nCopy = nLength < ARRAYSIZE(m_szUnionID) - 1 ? nLength : ARRAYSIZE(m_szUnionID) - 1;
        wmemcpy(m_szUnionID, pUnionStart, nCopy);
        m_szUnionID[nCopy] = L'\0';
    }
    CopyCut(m_szToken, ARRAYSIZE(m_szToken), pToken + 6);
    MissionStartLogon(0);
}

// ---- Layout and drawing

void CDlgAccountLogon::OnSize(UINT nType, int cx, int cy)
{
    // Not the skinned dialog's: its frame and region would replace this window's own shape.
    CDialog::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
}

void CDlgAccountLogon::RectifyControl(int cx, int cy)
{
    if (cx == 0 || cy == 0 || !m_hWnd)
        return;
    constexpr int kKeep = -1;
    const struct
    {
        UINT uID;
        int x, y, cx, cy;
    } places[] = {
        {IDC_LOGON_MODE_TAB, 60, 140, 100, 22},    {IDC_LOGON_SERVER, 131, 215, 170, 22},
        {IDC_LOGON_ACCOUNTS, 131, 151, 170, 22},   {IDC_LOGON_GAME_ID, 131, 174, 170, 22},
        {IDC_LOGON_PASSWORD, 131, 180, 170, 22},   {IDC_LOGON_ADVANCED, 62, 464, 78, 20},
        {IDC_LOGON_FORGET_USER, 322, 152, 78, 20}, {IDC_LOGON_FORGOT_PASS, 322, 181, 78, 20},
        {IDC_LOGON_REGISTER, 175, 267, kKeep, 0},  {IDC_LOGON_REMEMBER, 322, 220, kKeep, 0},
        {IDC_LOGON_AGREE_CHECK, 317, 234, 13, 13}, {IDC_LOGON_AGREE_LINK, 336, 234, kKeep, 0},
        {IDOK, 315, 267, kKeep, 0},                {IDC_LOGON_EXIT, 300, 464, 0, 0},
        {IDCANCEL, cx - 29, 2, kKeep, 0},          {IDC_LOGON_WECHAT, 10, 267, kKeep, 0},
        {IDC_PROXY_TYPE, 132, 369, 255, 22},       {IDC_PROXY_SERVER, 132, 397, 92, 22},
        {IDC_PROXY_PORT, 295, 397, 92, 22},        {IDC_PROXY_USER, 132, 426, 92, 22},
        {IDC_PROXY_PASSWORD, 295, 426, 92, 22},
    };
    HDWP hDwp = ::BeginDeferWindowPos(ARRAYSIZE(places));
    for (const auto& place : places)
    {
        HWND hControl = ::GetDlgItem(m_hWnd, static_cast<int>(place.uID));
        if (hControl == nullptr || hDwp == nullptr)
            continue;
        UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
        if (place.cx == kKeep)
            uFlags |= SWP_NOSIZE;
        hDwp = ::DeferWindowPos(hDwp, hControl, nullptr, place.x, place.y, place.cx == kKeep ? 0 : place.cx,
                                place.cy, uFlags);
    }
    if (hDwp)
        ::EndDeferWindowPos(hDwp);
}

BOOL CDlgAccountLogon::OnEraseBkgnd(CDC* pDC)
{
    if (pDC == nullptr)
        return TRUE;
    CRect rcClient;
    GetClientRect(&rcClient);
    CBufferDC buffer(pDC, rcClient);
    if (buffer.IsValid())
        DrawLogonView(&buffer, rcClient.Width(), rcClient.Height());
    return TRUE;
}

void CDlgAccountLogon::DrawLogonView(CDC* pDC, int nWidth, int nHeight)
{
    pDC->FillSolidRect(0, 0, nWidth, nHeight, m_SkinAttribute.m_crBackGround);
    if (m_cbWeChatPage != 0)
    {
        if (m_WeChatBrowser.GetSafeHwnd())
            m_WeChatBrowser.SetWindowPos(nullptr, 214, 49, 170, 170, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!m_ImageWeChatBack.IsNull())
            m_ImageWeChatBack.DrawImage(pDC, 0, 0);
        return;
    }
    if (!m_ImageBack.IsNull())
        m_ImageBack.DrawImage(pDC, 0, 0);

    {
        CScopedSelect font(pDC, CSkinResourceManager::GetSkinFont(m_SkinAttribute.m_DefaultFont));
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(340, 220, L"记住密码");
        pDC->SetBkMode(OPAQUE);
        pDC->SetBkColor(kOptionTextBack);
        pDC->TextOut(72, 396, L"其它选项");
        pDC->TextOut(72, 347, L"代理设置");
    }

    if (m_bBusy && !m_LogonStatus.IsNull())
        m_LogonStatus.DrawCurrentImageFrame(pDC, kStatusX, kStatusY);
}

CRect CDlgAccountLogon::GetStatusRect() const
{
    return CRect(kStatusX, kStatusY, kStatusX + m_LogonStatus.GetFrameWidth(),
                 kStatusY + m_LogonStatus.GetFrameHeight());
}

void CDlgAccountLogon::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDT_LOGON_STATUS)
    {
        CSkinDialog::OnTimer(nIDEvent);
        return;
    }
    if (m_LogonStatus.GetFrameCount() > 0)
        m_LogonStatus.SwitchNextIndex();
    // Only the strip's box, and only while it shows: a whole redraw ten times a second
    // would flicker the edits for nothing.
    if (m_bBusy && m_cbWeChatPage == 0)
    {
        const CRect rcStatus = GetStatusRect();
        InvalidateRect(&rcStatus, TRUE);
    }
}

void CDlgAccountLogon::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The plain handling: the skinned dialog's own caption drag would post a second move.
    CDialog::OnLButtonDown(nFlags, point);
    if (point.y > kDragBand)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
}
