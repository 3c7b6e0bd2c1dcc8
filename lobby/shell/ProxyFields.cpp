/*
 * Carries proxy settings between the stored record, a tagProxySetting and the dialog's controls,
 * and checks and tries them out. The functions keep no state and find the controls through the
 * window they are given. Attach skins the controls and calls Prepare, which must come before Fill
 * because Fill selects from the list Prepare builds. Read never refuses: it records whether the
 * port text was usable, and CheckForSave judges it. Settings carry the password in plain text, so
 * whoever holds a copy calls Wipe when done with it.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/ProxyFields.h"

#include "lobby/shell/res/OptionsResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"

namespace
{
constexpr LPCWSTR kNoAddress = L"代理服务器地址不能为空，请重新输入！";
constexpr LPCWSTR kNoPort = L"请输入代理服务器端口号，例如：1080！";

// The type travels as item data beside its name, so the code does not depend on an entry's place
// in the list.
const struct
{
    LPCWSTR pszName;
    BYTE cbType;
} kProxyTypes[] = {{L"不使用代理", PROXY_NONE},
                   {L"HTTP 代理", PROXY_HTTP},
                   {L"SOCKS 4", PROXY_SOCKS4},
                   {L"SOCKS 5", PROXY_SOCKS5}};

template <size_t N> void CopyCut(WCHAR (&out)[N], LPCWSTR text)
{
    // lstrcpynW counts the terminator, so at most N - 1 characters are kept and the result is
    // terminated. A null source is replaced before the call.
    lstrcpynW(out, text != nullptr ? text : L"", static_cast<int>(N));
}

void Focus(HWND hWnd, int nID)
{
    if (HWND hItem = ::GetDlgItem(hWnd, nID))
        ::SetFocus(hItem);
}

// Digits only and within a port's range; the text box takes digits only, but a paste
// or a message can still bring anything.
bool ParsePort(LPCWSTR text, WORD& port)
{
    // Set first, so a refused text leaves port 0.
    port = 0;
    // An empty field is valid and means no port; CheckForSave decides whether the chosen type can
    // do without one.
    if (text[0] == L'\0')
        return true;
    DWORD value = 0;
    for (LPCWSTR p = text; *p != L'\0'; ++p)
    {
        if (*p < L'0' || *p > L'9')
            return false;
        value = value * 10 + static_cast<DWORD>(*p - L'0');
        // Tested after each digit, so a long row of digits cannot overflow the DWORD: 65536 is
        // refused at its last digit, when 6553 * 10 + 6 passes 65535.
        if (value > 0xFFFF)
            return false;
    }
    // A typed 0 is refused, unlike an empty field.
    if (value == 0)
        return false;
    port = static_cast<WORD>(value);
    return true;
}
} // namespace

void CProxyFields::Prepare(HWND hWnd)
{
    for (int nID : {IDC_OPT_PROXY_SERVER, IDC_OPT_PROXY_USER, IDC_OPT_PROXY_PASSWORD})
        ::SendDlgItemMessageW(hWnd, nID, EM_LIMITTEXT, kTextChars, 0);
    ::SendDlgItemMessageW(hWnd, IDC_OPT_PROXY_PORT, EM_LIMITTEXT, kPortChars, 0);
    HWND hType = ::GetDlgItem(hWnd, IDC_OPT_PROXY_TYPE);
    ::SendMessageW(hType, CB_RESETCONTENT, 0, 0);
    // The list was emptied above, so a second call does not double the entries.
    for (const auto& type : kProxyTypes)
    {
        // The index returned by the list is used for the item data, which stays right even if the
        // list sorts its entries.
        const LRESULT nItem = ::SendMessageW(hType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.pszName));
        ::SendMessageW(hType, CB_SETITEMDATA, static_cast<WPARAM>(nItem), type.cbType);
    }
}

void CProxyFields::Fill(HWND hWnd, const tagProxySetting& setting)
{
    HWND hType = ::GetDlgItem(hWnd, IDC_OPT_PROXY_TYPE);
    const LRESULT nCount = ::SendMessageW(hType, CB_GETCOUNT, 0, 0);
    // A type that no entry carries falls back to the first entry.
    LRESULT nSelect = 0;
    for (LRESULT i = 0; i < nCount; ++i)
        if (::SendMessageW(hType, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == setting.cbProxyType)
            nSelect = i;
    ::SendMessageW(hType, CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0);

    WCHAR text[32];
    CopyCut(text, setting.Info.szProxyServer);
    ::SetDlgItemTextW(hWnd, IDC_OPT_PROXY_SERVER, text);
    CopyCut(text, setting.Info.szUserName);
    ::SetDlgItemTextW(hWnd, IDC_OPT_PROXY_USER, text);
    CopyCut(text, setting.Info.szPassword);
    ::SetDlgItemTextW(hWnd, IDC_OPT_PROXY_PASSWORD, text);
    // The password was the last text in the shared buffer, so the buffer is cleared before it goes
    // out of use.
    SecureZeroMemory(text, sizeof(text));
    // Port 0 shows as an empty field, which ParsePort reads back as 0; a written 0 would be
    // refused.
    if (setting.Info.wProxyPort != 0)
        ::SetDlgItemInt(hWnd, IDC_OPT_PROXY_PORT, setting.Info.wProxyPort, FALSE);
    else
        ::SetDlgItemTextW(hWnd, IDC_OPT_PROXY_PORT, L"");
}

tagProxySetting CProxyFields::Read(HWND hWnd)
{
    tagProxySetting setting;
    HWND hType = ::GetDlgItem(hWnd, IDC_OPT_PROXY_TYPE);
    const LRESULT nSelection = ::SendMessageW(hType, CB_GETCURSEL, 0, 0);
    if (nSelection != CB_ERR)
    {
        const LRESULT data = ::SendMessageW(hType, CB_GETITEMDATA, static_cast<WPARAM>(nSelection), 0);
        // Item data outside the known types becomes PROXY_NONE before it is narrowed to a byte.
        setting.cbProxyType = data >= PROXY_NONE && data <= PROXY_SOCKS5 ? static_cast<BYTE>(data) : PROXY_NONE;
    }
    WCHAR port[16] = {};
    ::GetDlgItemTextW(hWnd, IDC_OPT_PROXY_PORT, port, ARRAYSIZE(port));
    // The flag is needed because both an empty and a refused text give port 0.
    setting.bPortValid = ParsePort(port, setting.Info.wProxyPort);
    ::GetDlgItemTextW(hWnd, IDC_OPT_PROXY_SERVER, setting.Info.szProxyServer, ARRAYSIZE(setting.Info.szProxyServer));
    ::GetDlgItemTextW(hWnd, IDC_OPT_PROXY_USER, setting.Info.szUserName, ARRAYSIZE(setting.Info.szUserName));
    ::GetDlgItemTextW(hWnd, IDC_OPT_PROXY_PASSWORD, setting.Info.szPassword, ARRAYSIZE(setting.Info.szPassword));
    return setting;
}

tagProxySetting CProxyFields::FromParameter(const CParameterGlobal& parameter)
{
    tagProxySetting setting;
    // A stored type above the last known one is treated as no proxy.
    setting.cbProxyType = parameter.cbProxyType <= PROXY_SOCKS5 ? parameter.cbProxyType : PROXY_NONE;
    setting.Info.wProxyPort = parameter.wProxyPort;
    CopyCut(setting.Info.szUserName, parameter.szProxyUser);
    CopyCut(setting.Info.szPassword, parameter.szProxyPassword);
    CopyCut(setting.Info.szProxyServer, parameter.szProxyServer);
    return setting;
}

void CProxyFields::ToParameter(const tagProxySetting& setting, CParameterGlobal& parameter)
{
    parameter.cbProxyType = setting.cbProxyType;
    parameter.wProxyPort = setting.Info.wProxyPort;
    CopyCut(parameter.szProxyUser, setting.Info.szUserName);
    CopyCut(parameter.szProxyPassword, setting.Info.szPassword);
    CopyCut(parameter.szProxyServer, setting.Info.szProxyServer);
}

bool CProxyFields::CheckForSave(HWND hWnd, const tagProxySetting& setting, const ShowBoxFn& showBox)
{
    // Only one fault is reported at a time, the address before the port. With PROXY_NONE an empty
    // port passes but 99999 does not; with PROXY_HTTP and an address, both are refused.
    LPCWSTR pszError = nullptr;
    int nFocus = 0;
    if (setting.cbProxyType != PROXY_NONE && setting.Info.szProxyServer[0] == L'\0')
    {
        pszError = kNoAddress;
        nFocus = IDC_OPT_PROXY_SERVER;
    }
    // Without a type the other fields are kept as typed, but a port that is no port would
    // be stored as something nobody typed.
    else if (!setting.bPortValid || (setting.cbProxyType != PROXY_NONE && setting.Info.wProxyPort == 0))
    {
        pszError = kNoPort;
        nFocus = IDC_OPT_PROXY_PORT;
    }
    if (pszError == nullptr)
        return true;
    // showBox is called without a test, so the caller must pass one that is set. The focus moves
    // after the box, to the field that needs correcting.
    showBox(pszError, MB_ICONERROR, 30);
    Focus(hWnd, nFocus);
    return false;
}

void CProxyFields::RunTest(HWND hWnd, const ShowBoxFn& showBox)
{
    tagProxySetting setting = Read(hWnd);
    // Needs its own test, since CheckForSave accepts a setting without a proxy type.
    if (setting.cbProxyType == PROXY_NONE)
    {
        Wipe(setting);
        showBox(L"请先选择代理服务器类型与代理服务器连接信息！", MB_ICONERROR, 30);
        Focus(hWnd, IDC_OPT_PROXY_TYPE);
        return;
    }
    if (!CheckForSave(hWnd, setting, showBox))
    {
        Wipe(setting);
        return;
    }

    BYTE cbResult = PROXY_TEST_INVALID;
    {
        // Loaded for this test only: freed again before any box is shown.
        CKivNetworkHelper network;
        if (!network.LoadComponent())
        {
            Wipe(setting);
            showBox(L"网络服务管理组件创建失败，测试失败！", MB_ICONERROR, 30);
            return;
        }
        // TestProxy holds this thread until it answers, so the wait cursor stays up for the call
        // and the old one is put back afterwards.
        const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        cbResult = network->TestProxy(setting.cbProxyType, &setting.Info);
        ::SetCursor(hOld);
    }
    // Cleared before the result is shown, so the password does not stay in memory while the box
    // waits for the user.
    Wipe(setting);
    if (cbResult == PROXY_TEST_SUCCESS)
        showBox(L"代理服务器工作正常！", MB_ICONINFORMATION, 0);
    else if (cbResult == PROXY_TEST_AUTHENTICATION)
        showBox(L"代理服务器用户名或者密码错误！", MB_ICONERROR, 0);
    else
        showBox(L"代理服务器不存在或者连接失败！", MB_ICONERROR, 0);
}

void CProxyFields::Wipe(tagProxySetting& setting)
{
    // Clears the password only; type, address, port and user name stay readable.
    SecureZeroMemory(setting.Info.szPassword, sizeof(setting.Info.szPassword));
}

void CProxyControls::Attach(CWnd* pParent)
{
    m_ProxyType.SubclassDlgItem(IDC_OPT_PROXY_TYPE, pParent);
    m_ProxyType.SetRenderImage(false);
    m_edServer.SubclassDlgItem(IDC_OPT_PROXY_SERVER, pParent);
    m_edPort.SubclassDlgItem(IDC_OPT_PROXY_PORT, pParent);
    m_edUser.SubclassDlgItem(IDC_OPT_PROXY_USER, pParent);
    m_edPassword.SubclassDlgItem(IDC_OPT_PROXY_PASSWORD, pParent);
    m_btTest.SubclassDlgItem(IDC_OPT_PROXY_TEST, pParent);
    // Comes last, so the limits and list entries go to controls that are already subclassed.
    CProxyFields::Prepare(pParent->GetSafeHwnd());
}
