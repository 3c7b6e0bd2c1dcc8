#include <windows.h>

#include "game-frame/skeleton/AdminButton.h"

bool HasGameControlRight(IClientKernel* pIClientKernel)
{
    if (pIClientKernel == nullptr)
        return false;
    const tagUserAttribute* pAttribute = pIClientKernel->GetUserAttribute();
    return pAttribute != nullptr && (pAttribute->dwUserRight & UR_GAME_CONTROL) != 0;
}

bool CreateAdminButton(CButton& button, CWnd* pParentWnd, UINT nID, const RECT& rect)
{
    if (CWnd::HandleOf(pParentWnd) == nullptr || button.GetSafeHwnd() != nullptr)
        return false;
    if (!button.Create(L"", WS_CHILD | WS_VISIBLE, rect, pParentWnd, nID))
        return false;
    button.ShowWindow(SW_HIDE);
    return true;
}

bool ShowAdminButtonForRight(CWnd& button, IClientKernel* pIClientKernel)
{
    if (button.GetSafeHwnd() == nullptr || !HasGameControlRight(pIClientKernel))
        return false;
    button.ShowWindow(SW_SHOW);
    return true;
}
