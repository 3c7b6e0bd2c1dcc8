#include <windows.h>

#include "game-frame/skeleton/PointerRequest.h"

bool IsOwnThreadRequest()
{
    return !::InSendMessage();
}

bool IsPostedPointerRequest(const MSG* pMsg, HWND hWnd, UINT uFirst, UINT uLast)
{
    return pMsg != nullptr && hWnd != nullptr && pMsg->hwnd == hWnd && pMsg->message >= uFirst &&
           pMsg->message <= uLast;
}
