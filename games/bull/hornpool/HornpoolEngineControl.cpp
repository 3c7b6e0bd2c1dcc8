// The control window's requests to the server and the server's replies to the window.
#include <windows.h>

#include "games/bull/hornpool/HornpoolEngine.h"

#include <cstring>

#include "game-frame/skeleton/PointerRequest.h"

bool CHornpoolEngine::OnControlRequest(UINT message, WPARAM wParam)
{
    switch (message)
    {
    case WM_HORNPOOL_CONTROL_10:
    case WM_HORNPOOL_CONTROL_14:
    {
        // wParam points into the sender's memory: only this thread's own window may ask.
        if (!IsOwnThreadRequest() || wParam == 0)
            return false;
        if (message == WM_HORNPOOL_CONTROL_10)
        {
            auto record = *reinterpret_cast<const tagHornpoolAdmin10*>(wParam);
            return SendSocketData(SUB_C_HORNPOOL_ADMIN_10, &record, sizeof(record));
        }
        auto record = *reinterpret_cast<const tagHornpoolAdmin14*>(wParam);
        return SendSocketData(SUB_C_HORNPOOL_ADMIN_14, &record, sizeof(record));
    }
    case WM_HORNPOOL_CONTROL_12:
    {
        tagHornpoolAdmin12 record{};
        const DWORD dwValue = static_cast<DWORD>(wParam);
        static_assert(sizeof(record) == sizeof(dwValue));
        std::memcpy(&record, &dwValue, sizeof(record));
        return SendSocketData(SUB_C_HORNPOOL_ADMIN_12, &record, sizeof(record));
    }
    case WM_HORNPOOL_CONTROL_13:
        return SendSocketData(SUB_C_HORNPOOL_ADMIN_13);
    default:
        return false;
    }
}

CClientControlWnd* CHornpoolEngine::ControlWnd()
{
    CClientControlWnd* pControlWnd = m_GameView.GetClientControlWnd();
    return pControlWnd != nullptr && ::IsWindow(pControlWnd->GetSafeHwnd()) ? pControlWnd : nullptr;
}

bool CHornpoolEngine::OnSubControlReply(const CWireMessage& message)
{
    CClientControlWnd* pControlWnd = ControlWnd();
    if (pControlWnd == nullptr)
        return true;
    switch (message.SubCmd())
    {
    case SUB_S_HORNPOOL_ADMIN_110:
    {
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
