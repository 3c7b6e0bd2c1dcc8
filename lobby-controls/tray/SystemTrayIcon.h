// One icon of an owner window in the task bar's notification area. The first
// show adds it, later shows change it, hiding removes it (once).
#pragma once
#include <windows.h>
#include <shellapi.h>

#include "lobby-controls/CommonkitApi.h"

constexpr UINT TRAY_CALLBACK_MESSAGE = WM_USER + 100;

class COMMONKIT_API CSystemTrayIcon
{
public:
    CSystemTrayIcon() = default;
    // A copy says the icon is shown when the original did; both then remove it.
    CSystemTrayIcon(const CSystemTrayIcon&) = default;
    CSystemTrayIcon& operator=(const CSystemTrayIcon&) = default;
    // Removes the icon, as HideTrayIcon.
    virtual ~CSystemTrayIcon();

    // Shows nothing yet.
    bool InitTrayIcon(HWND hWnd, UINT uIconID, UINT uCallbackMessage);
    // Icon only: an icon added this way sends no callback messages.
    bool ShowTrayIcon(HICON hIcon);
    // Icon, tip (first 63 characters) and the callback message.
    bool ShowTrayIcon(HICON hIcon, LPCWSTR pszTip);
    // Nothing when not shown.
    bool HideTrayIcon();
    // Not supported: the shell record used is the first form, without balloons.
    bool ShowBalloonTip(LPCWSTR pszTitle, LPCWSTR pszText);
    bool ShowBalloonTip(LPCWSTR pszTitle, LPCWSTR pszText, DWORD dwInfoFlags, UINT uTimeout);

    // Every call of the class goes out through this; tests put a recorder here
    // where no notification area exists. Null restores Shell_NotifyIconW.
    // Answers the one that was set.
    using PSHELL_NOTIFY = BOOL(WINAPI*)(DWORD dwMessage, PNOTIFYICONDATAW pData);
    static PSHELL_NOTIFY SetShellNotify(PSHELL_NOTIFY pShellNotify);

private:
    BOOL Notify(DWORD dwMessage, UINT uFlags, LPCWSTR pszTip);

    UINT m_uCallbackMessage = TRAY_CALLBACK_MESSAGE;
    HWND m_hWnd = nullptr;
    HICON m_hIcon = nullptr;
    UINT m_uIconID = 0;
    BYTE m_cbShown = 0;
};
