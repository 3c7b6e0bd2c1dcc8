// The lobby units: the versions a room logon carries, the web cookies of the logged-on
// user and the client download queue. One instance per process, owned by the lobby's
// application; GetInstance never makes one.
//
// Web addresses are settings under the product key, "Option\Web":
//   "SiteAddress"     the operator's web site, whose cookies carry the user (default
//                     "http://127.0.0.1"; read by the web hosts' one reader);
//   "RechargeAddress" the recharge page (default "http://127.0.0.1/recharge.aspx");
//   "DownloadAddress" where installers come from, as "<address>/Download/<program>"
//                     (default "http://127.0.0.1").
// A stored value that is no http:// or https:// address counts as missing.
//
// The cookies ("UserID", "Accounts", "Password" = the pass token) are set only for the
// site address, without expiry, so they live in this process's cookie store alone. They
// are never logged.
#pragma once

#include <windows.h>

#include "platform/framework/CString.h"

class CDlgClientDownload;

class CLobbyUnits
{
public:
    static constexpr DWORD kLobbyVersion = 0x06060003;
    static constexpr DWORD kFrameVersion = 0x06060003;

    CLobbyUnits();
    virtual ~CLobbyUnits();
    CLobbyUnits(const CLobbyUnits&) = delete;
    CLobbyUnits& operator=(const CLobbyUnits&) = delete;

    static CLobbyUnits* GetInstance() { return m_pLobbyUnits; }

    virtual DWORD GetLobbyVersion() { return m_dwLobbyVersion; }
    virtual DWORD GetFrameVersion() { return m_dwFrameVersion; }

    // With the option bWriteCookie at 1 the three cookies of the logged-on user; nothing
    // otherwise. A value holding a cookie separator or a control character is left out,
    // so an account name cannot add attributes of its own. Always true.
    bool WriteUserCookie();
    // Empties and expires the three cookies, whatever the option says. Always true.
    bool DeleteUserCookie();

    // Hands a missing game client (or, as kind 0, the lobby's own update) to the client
    // download dialog, made with the first download and shown over the main window.
    // Always true.
    bool QueueClientDownload(LPCWSTR pszClientName, LPCWSTR pszProcessName, WORD wKindID, WORD wServerID);

    static CString GetSiteAddress();
    static CString GetRechargeAddress();
    // Without a trailing "/".
    static CString GetDownloadAddress();
    // UTF-8 bytes, every one but A-Z a-z 0-9 - _ . ~ as %XX.
    static CString PercentEncode(LPCWSTR pszText);

    // The site setting is the one the web hosts read (CDlgBrowser::GetSiteAddress): no
    // trailing "/", so pages are appended as "/Page".
    static constexpr LPCWSTR kDefaultSiteAddress = L"http://127.0.0.1";
    static constexpr LPCWSTR kDefaultRechargeAddress = L"http://127.0.0.1/recharge.aspx";
    static constexpr LPCWSTR kDefaultDownloadAddress = L"http://127.0.0.1";

    CDlgClientDownload* GetClientDownload() const { return m_pDlgClientDownload; }

protected:
    DWORD m_dwLobbyVersion;
    DWORD m_dwFrameVersion;
    // The client download dialog, owned; null until the first download is queued.
    CDlgClientDownload* m_pDlgClientDownload;

    static CLobbyUnits* m_pLobbyUnits;
};
