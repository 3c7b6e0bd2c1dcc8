#include <windows.h>

#include "game-frame/skeleton/AdminButton.h"

bool HasGameControlRight(IClientKernel* pIClientKernel)
{
    return pIClientKernel != nullptr && HasGameControlRight(pIClientKernel->GetUserAttribute());
}

bool HasGameControlRight(const tagUserAttribute* pUserAttribute)
{
    return pUserAttribute != nullptr && (pUserAttribute->dwUserRight & UR_GAME_CONTROL) != 0;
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
    return ShowAdminButtonForRight(button, pIClientKernel != nullptr ? pIClientKernel->GetUserAttribute() : nullptr);
}

bool ShowAdminButtonForRight(CWnd& button, const tagUserAttribute* pUserAttribute)
{
    if (button.GetSafeHwnd() == nullptr || !HasGameControlRight(pUserAttribute))
        return false;
    button.ShowWindow(SW_SHOW);
    return true;
}
