#include <windows.h>

#include "game-frame/skeleton/TableGameSkeleton.h"

bool RegisterTableGame(IClientKernel* pIClientKernel, const tagTableGameInfo& info)
{
    if (pIClientKernel == nullptr)
        return false;
    const HICON hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(TABLE_GAME_ICON_ID));
    return pIClientKernel->SetGameAttribute(info.wKindID, info.wChairCount, info.dwClientVersion, hIcon,
                                            info.pszTitle);
}
