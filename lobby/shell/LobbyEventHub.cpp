#include <windows.h>

#include "lobby/shell/LobbyEventHub.h"

#include <vector>

CLobbyEventHub* CLobbyEventHub::m_pLobbyEventHub = nullptr;

CLobbyEventHub::CLobbyEventHub()
{
    if (m_pLobbyEventHub == nullptr)
        m_pLobbyEventHub = this;
}

CLobbyEventHub::~CLobbyEventHub()
{
    if (m_pLobbyEventHub == this)
        m_pLobbyEventHub = nullptr;
}

bool CLobbyEventHub::IsEventWindow(HWND hWnd) const
{
    for (INT i = 0; i < m_EventWindows.GetCount(); ++i)
        if (m_EventWindows[i] == hWnd)
            return true;
    return false;
}

bool CLobbyEventHub::AddEventWindow(HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd) || IsEventWindow(hWnd))
        return false;
    m_EventWindows.Add(hWnd);
    return true;
}

bool CLobbyEventHub::RemoveEventWindow(HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return false;
    for (INT i = 0; i < m_EventWindows.GetCount(); ++i)
    {
        if (m_EventWindows[i] == hWnd)
        {
            m_EventWindows.RemoveAt(i);
            return true;
        }
    }
    return false;
}

INT CLobbyEventHub::SendLobbyEvent(WORD wEventID, LPARAM lParam)
{
    return DeliverLobbyEvent(wEventID, lParam, false);
}

INT CLobbyEventHub::PostLobbyEvent(WORD wEventID, LPARAM lParam)
{
    return DeliverLobbyEvent(wEventID, lParam, true);
}

INT CLobbyEventHub::DeliverLobbyEvent(WORD wEventID, LPARAM lParam, bool bPost)
{
    // A receiver may register or remove windows while it handles a sent event (the frame
    // runs modal dialogs inside event 1), so the list is walked as it was at the start.
    const INT nCount = m_EventWindows.GetCount();
    std::vector<HWND> windows(m_EventWindows.GetData(), m_EventWindows.GetData() + nCount);
    const WPARAM wParam = static_cast<WPARAM>(wEventID);
    for (HWND hWnd : windows)
    {
        if (!::IsWindow(hWnd))
            continue;
        if (bPost)
            ::PostMessageW(hWnd, WM_LOBBY_EVENT, wParam, lParam);
        else
            ::SendMessageW(hWnd, WM_LOBBY_EVENT, wParam, lParam);
    }
    return nCount;
}
