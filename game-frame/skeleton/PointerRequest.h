// Window messages whose wParam points at a record (the control window's requests) are
// taken only as a SendMessage of the window's own thread: a pointer sent from another
// thread or process, or posted through the queue, is never read.
//
// In the handler:            if (!IsOwnThreadRequest()) return 0;
// In the window's PreTranslateMessage (posted ones reach the message loop first):
//                            if (IsPostedPointerRequest(pMsg, m_hWnd, first, last)) return TRUE;
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"

// False while the window procedure runs a message sent from another thread.
TABLESHELL_API bool IsOwnThreadRequest();

// True for a queued message to hWnd in [uFirst, uLast]: the loop must drop it.
TABLESHELL_API bool IsPostedPointerRequest(const MSG* pMsg, HWND hWnd, UINT uFirst, UINT uLast);
