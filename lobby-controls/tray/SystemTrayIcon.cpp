#include <windows.h>
#include <shellapi.h>

#include "lobby-controls/tray/SystemTrayIcon.h"

#include <cstring>
#include <cwchar>

namespace
{
CSystemTrayIcon::PSHELL_NOTIFY g_pShellNotify = nullptr;
} // namespace

CSystemTrayIcon::~CSystemTrayIcon()
{
    HideTrayIcon();
}

CSystemTrayIcon::PSHELL_NOTIFY CSystemTrayIcon::SetShellNotify(PSHELL_NOTIFY pShellNotify)
{
    PSHELL_NOTIFY previous = g_pShellNotify;
    g_pShellNotify = pShellNotify;
    return previous;
}

BOOL CSystemTrayIcon::Notify(DWORD dwMessage, UINT uFlags, LPCWSTR pszTip)
{
    NOTIFYICONDATAW data;
    std::memset(&data, 0, sizeof(data));
    // The first form of the record: every shell takes it, and its tip holds 63
    // characters.
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = m_hWnd;
    data.uID = m_uIconID;
    data.uFlags = uFlags;
    data.uCallbackMessage = m_uCallbackMessage;
    data.hIcon = m_hIcon;
    if (pszTip != nullptr)
        wcsncpy(data.szTip, pszTip, 63);
    return g_pShellNotify != nullptr ? g_pShellNotify(dwMessage, &data) : Shell_NotifyIconW(dwMessage, &data);
}

bool CSystemTrayIcon::InitTrayIcon(HWND hWnd, UINT uIconID, UINT uCallbackMessage)
{
    m_hWnd = hWnd;
    m_uIconID = uIconID;
    m_uCallbackMessage = uCallbackMessage;
    return true;
}

bool CSystemTrayIcon::ShowTrayIcon(HICON hIcon)
{
    m_hIcon = hIcon;
    Notify(m_cbShown ? NIM_MODIFY : NIM_ADD, NIF_ICON, nullptr);
    m_cbShown = 1;
    return true;
}

bool CSystemTrayIcon::ShowTrayIcon(HICON hIcon, LPCWSTR pszTip)
{
    m_hIcon = hIcon;
    Notify(m_cbShown ? NIM_MODIFY : NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP, pszTip);
    m_cbShown = 1;
    return true;
}

bool CSystemTrayIcon::HideTrayIcon()
{
    if (m_cbShown)
    {
        Notify(NIM_DELETE, 0, nullptr);
        m_cbShown = 0;
    }
    return true;
}

bool CSystemTrayIcon::ShowBalloonTip(LPCWSTR, LPCWSTR)
{
    return true;
}

bool CSystemTrayIcon::ShowBalloonTip(LPCWSTR, LPCWSTR, DWORD, UINT)
{
    return true;
}
