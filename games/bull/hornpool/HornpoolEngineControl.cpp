// The control window's requests to the server and the server's replies to the window.
#include <windows.h>

#include "games/bull/hornpool/HornpoolEngine.h"

#include "game-frame/skeleton/ControlRequestRelay.h"

// Carries the control window's requests to the server and the server's answers back to that
// window. A request comes in as a window message and goes out as one sub-command; its form tells
// the relay whether wParam points to a record, is the value itself or carries nothing, and a
// message outside the four gives 0. A reply is copied out of its message and handed to the window
// method that belongs to its sub-command, as long as the window exists.
LRESULT CHornpoolEngine::OnControlRequest(UINT message, WPARAM wParam)
{
    const CWireMessageTable& table = GetHornpoolMessageTable();
    switch (message)
    {
    case WM_HORNPOOL_CONTROL_10:
        return RelayControlRequest(*this, table, SUB_C_HORNPOOL_ADMIN_10, ControlRequestForm::Record, wParam);
    case WM_HORNPOOL_CONTROL_14:
        return RelayControlRequest(*this, table, SUB_C_HORNPOOL_ADMIN_14, ControlRequestForm::Record, wParam);
    case WM_HORNPOOL_CONTROL_12:
        return RelayControlRequest(*this, table, SUB_C_HORNPOOL_ADMIN_12, ControlRequestForm::Value, wParam);
    case WM_HORNPOOL_CONTROL_13:
        return RelayControlRequest(*this, table, SUB_C_HORNPOOL_ADMIN_13, ControlRequestForm::Empty, wParam);
    default:
        return 0;
    }
}

// Null both without a window object and when its handle is no longer a live window, so callers
// need only one test.
CClientControlWnd* CHornpoolEngine::ControlWnd()
{
    CClientControlWnd* pControlWnd = m_GameView.GetClientControlWnd();
    return pControlWnd != nullptr && ::IsWindow(pControlWnd->GetSafeHwnd()) ? pControlWnd : nullptr;
}

bool CHornpoolEngine::OnSubControlReply(const CWireMessage& message)
{
    CClientControlWnd* pControlWnd = ControlWnd();
    // A reply without a window still counts as handled: false would close the client.
    if (pControlWnd == nullptr)
        return true;
    switch (message.SubCmd())
    {
    case SUB_S_HORNPOOL_ADMIN_110:
    {
        // The record is a local of this case, so the pointer passed on is good only during the
        // call.
        const auto record = message.Head<tagControlRecord24>();
        pControlWnd->OnStockInfo(&record);
        break;
    }
    case SUB_S_HORNPOOL_ADMIN_111:
        pControlWnd->OnControlResult(nullptr);
        break;
    case SUB_S_HORNPOOL_ADMIN_112:
    {
        const auto record = message.Head<tagControlRecord73>();
        pControlWnd->OnUserControlList(&record);
        break;
    }
    case SUB_S_HORNPOOL_ADMIN_113:
    {
        const auto record = message.Head<tagControlRecord4>();
        pControlWnd->OnStockValue(&record);
        break;
    }
    case SUB_S_HORNPOOL_ADMIN_114:
    {
        const auto record = message.Head<tagControlRecord74>();
        pControlWnd->OnUserInfoResult(&record);
        break;
    }
    case SUB_S_HORNPOOL_ADMIN_115:
    {
        const auto record = message.Head<tagControlRecord73>();
        pControlWnd->OnUserControlUpdate(&record);
        break;
    }
    default:
        break;
    }
    return true;
}
