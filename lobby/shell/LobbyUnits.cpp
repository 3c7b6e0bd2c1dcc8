#include <windows.h>

#include "lobby/shell/LobbyUnits.h"

#include "lobby/shell/DlgClientDownload.h"
#include "lobby/shell/res/DownloadResource.h"

#include "lobby-controls/web/WebAddress.h"
#include "lobby-controls/web/WebPublicize.h"

#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/WinApp.h"
#include "platform/keel/KivRegKey.h"

#include <cwchar>
#include <iterator>
#include <new>
#include <string>

CLobbyUnits* CLobbyUnits::m_pLobbyUnits = nullptr;

namespace
{
constexpr LPCWSTR kWebKey = L"Option\\Web";
constexpr LPCWSTR kCookieUserID = L"UserID";
constexpr LPCWSTR kCookieAccounts = L"Accounts";
constexpr LPCWSTR kCookiePassword = L"Password";
// Past dates make the store drop a cookie at once.
constexpr LPCWSTR kExpiredValue = L"; expires=Sat, 01-Jan-2000 00:00:00 GMT";

CString ReadAddress(LPCWSTR pszName, LPCWSTR pszDefault)
{
    WCHAR szAddress[512] = {};
    CKivRegKey key;
    if (key.OpenRegKey(kWebKey, false) && key.GetString(pszName, szAddress, static_cast<WORD>(std::size(szAddress))) &&
        ::IsWebAddress(szAddress))
        return CString(szAddress);
    return CString(pszDefault);
}

// A fixed text field of the user record, up to its terminator or its end.
template <size_t N>
CString FieldText(const WCHAR (&field)[N])
{
    return CString(field, static_cast<int>(wcsnlen(field, N)));
}

// Cookie data is "value; attribute; ...": a separator or line break in the value would
// let it carry attributes (domain, path, expiry) of its own.
bool IsCookieSafe(const CString& strValue)
{
    for (int i = 0; i < strValue.GetLength(); ++i)
    {
        const WCHAR ch = strValue[i];
        if (ch < 0x20 || ch == 0x7F || ch == L';' || ch == L',')
            return false;
    }
    return true;
}

// WinINet is loaded with the first cookie, after the logon: the lobby's start does not
// need it.
void SetCookie(const CString& strSite, LPCWSTR pszName, const CString& strData)
{
    using PFN_SET_COOKIE = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR);
    static const PFN_SET_COOKIE pfnSetCookie = [] {
        WCHAR szPath[MAX_PATH] = {};
        const UINT n = ::GetSystemDirectoryW(szPath, MAX_PATH);
        if (n == 0 || n + 13 >= MAX_PATH)
            return PFN_SET_COOKIE(nullptr);
        ::lstrcatW(szPath, L"\\wininet.dll");
        HMODULE hModule = ::LoadLibraryW(szPath);
        return hModule ? reinterpret_cast<PFN_SET_COOKIE>(reinterpret_cast<void*>(
                             ::GetProcAddress(hModule, "InternetSetCookieW")))
                       : nullptr;
    }();
    if (pfnSetCookie != nullptr)
        pfnSetCookie(strSite, pszName, strData);
}
} // namespace

CLobbyUnits::CLobbyUnits()
    : m_dwLobbyVersion(kLobbyVersion), m_dwFrameVersion(kFrameVersion), m_pDlgClientDownload(nullptr)
{
    if (m_pLobbyUnits == nullptr)
        m_pLobbyUnits = this;
}

CLobbyUnits::~CLobbyUnits()
{
    delete m_pDlgClientDownload;
    if (m_pLobbyUnits == this)
        m_pLobbyUnits = nullptr;
}

bool CLobbyUnits::WriteUserCookie()
{
    CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pParameter == nullptr || pUserInfo == nullptr || pParameter->bWriteCookie != 1)
        return true;

    const tagGlobalUserData* pUserData = pUserInfo->GetGlobalUserData();
    const CString strSite = GetSiteAddress();
    CString strUserID;
    strUserID.Format(L"%lu", pUserData->dwUserID);
    const CString strAccounts = FieldText(pUserData->szAccounts);
    const CString strPassToken = FieldText(pUserData->szPassToken);

    SetCookie(strSite, kCookieUserID, strUserID);
    if (IsCookieSafe(strAccounts))
        SetCookie(strSite, kCookieAccounts, strAccounts);
    if (IsCookieSafe(strPassToken))
        SetCookie(strSite, kCookiePassword, strPassToken);
    return true;
}

bool CLobbyUnits::DeleteUserCookie()
{
    const CString strSite = GetSiteAddress();
    const CString strExpired(kExpiredValue);
    SetCookie(strSite, kCookieUserID, strExpired);
    SetCookie(strSite, kCookieAccounts, strExpired);
    SetCookie(strSite, kCookiePassword, strExpired);
    return true;
}

bool CLobbyUnits::QueueClientDownload(LPCWSTR pszClientName, LPCWSTR pszProcessName, WORD wKindID, WORD wServerID)
{
    if (m_pDlgClientDownload == nullptr)
        m_pDlgClientDownload = new (std::nothrow) CDlgClientDownload;
    if (m_pDlgClientDownload == nullptr)
        return true;
    if (m_pDlgClientDownload->GetSafeHwnd() == nullptr)
        m_pDlgClientDownload->Create(IDD_CLIENT_DOWNLOAD, AfxGetMainWnd());
    if (m_pDlgClientDownload->GetSafeHwnd() != nullptr)
        m_pDlgClientDownload->AddDownload(pszClientName, pszProcessName, wKindID, wServerID);
    return true;
}

CString CLobbyUnits::GetSiteAddress()
{
    return CDlgBrowser::GetSiteAddress();
}

CString CLobbyUnits::GetDownloadAddress()
{
    CString strAddress = ReadAddress(L"DownloadAddress", kDefaultDownloadAddress);
    while (strAddress.GetLength() > 0 && strAddress[strAddress.GetLength() - 1] == L'/')
        strAddress = strAddress.Left(strAddress.GetLength() - 1);
    return strAddress;
}

CString CLobbyUnits::GetRechargeAddress()
{
    return ReadAddress(L"RechargeAddress", kDefaultRechargeAddress);
}

CString CLobbyUnits::PercentEncode(LPCWSTR pszText)
{
    CString strResult;
    if (pszText == nullptr || pszText[0] == 0)
        return strResult;
    const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, pszText, -1, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 1)
        return strResult;
    std::string utf8(static_cast<size_t>(nBytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, pszText, -1, utf8.data(), nBytes, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(nBytes - 1));
    static const WCHAR kHex[] = L"0123456789ABCDEF";
    for (unsigned char ch : utf8)
    {
        const bool bPlain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                            ch == '-' || ch == '_' || ch == '.' || ch == '~';
        if (bPlain)
        {
            strResult.AppendChar(static_cast<WCHAR>(ch));
        }
        else
        {
            strResult.AppendChar(L'%');
            strResult.AppendChar(kHex[ch >> 4]);
            strResult.AppendChar(kHex[ch & 0x0F]);
        }
    }
    return strResult;
}

