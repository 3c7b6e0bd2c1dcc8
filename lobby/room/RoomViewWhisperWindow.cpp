// The room's list of private-chat windows: finding the window of a conversation, reusing
// an idle or closed one, and handing it what arrived.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

// The private-chat window is not in this build yet: no conversation has a window.
CWnd* CRoomView::ShowWhisperItem(DWORD[], WORD, bool)
{
    return nullptr;
}

void CRoomView::DeliverWhisper(CWnd*, IClientUserItem*, LPCWSTR, COLORREF, WORD)
{
}
