// The windows that hear lobby events (message 2024), and the senders of that message.
// One instance per process, owned by the lobby's application; GetInstance never makes one.
#pragma once

#include <windows.h>

#include "shared/KivArray.h"

constexpr UINT WM_LOBBY_EVENT = 2024;

// Lobby events (wParam of WM_LOBBY_EVENT).
constexpr WORD LOBBY_EVENT_LOGON = 1;            // sent by the logon mission
constexpr WORD LOBBY_EVENT_LOGOFF = 2;           // sent by the frame
constexpr WORD LOBBY_EVENT_USER_UPDATE = 3;      // the own user's data changed
constexpr WORD LOBBY_EVENT_ENTER_SERVER = 20;    // lParam: kind id low, server id high
constexpr WORD LOBBY_EVENT_SKIN_CHANGED = 21;    // posted by the colour popup
constexpr WORD LOBBY_EVENT_COPY_IDENTITY = 32779;

class CLobbyEventHub
{
public:
    CLobbyEventHub();
    virtual ~CLobbyEventHub();
    CLobbyEventHub(const CLobbyEventHub&) = delete;
    CLobbyEventHub& operator=(const CLobbyEventHub&) = delete;

    static CLobbyEventHub* GetInstance() { return m_pLobbyEventHub; }

    // False for a handle that is no live window or is registered already.
    bool AddEventWindow(HWND hWnd);
    // Removes the first equal entry; false for a dead window or one not registered.
    bool RemoveEventWindow(HWND hWnd);

    // To every registered window that still lives, in registration order; wParam is the
    // event id. Both answer the number of registered handles, dead ones included.
    INT SendLobbyEvent(WORD wEventID, LPARAM lParam);
    INT PostLobbyEvent(WORD wEventID, LPARAM lParam);

    INT GetEventWindowCount() const { return m_EventWindows.GetCount(); }
    bool IsEventWindow(HWND hWnd) const;

protected:
    INT DeliverLobbyEvent(WORD wEventID, LPARAM lParam, bool bPost);

    CKivArray<HWND> m_EventWindows;

    static CLobbyEventHub* m_pLobbyEventHub;
};
