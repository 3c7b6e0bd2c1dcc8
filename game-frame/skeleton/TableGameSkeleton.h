// What the seven table games do the same way: the frame version their engine factory
// accepts, and their registration with the client kernel.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellEngine.h"
#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TableshellApi.h"
#include "shared/IUnknownEx.h"
#include "shared/games/HornpoolRecords.h"

// The frame asks for KIV_ENGINE_VERSION (6.6.3.0): the top, second and low bytes must be
// equal and the third byte at least 3.
constexpr bool IsFrameVersionAccepted(DWORD dwFrameVersion)
{
    return InterfaceVersionCheck(KIV_ENGINE_VERSION, dwFrameVersion);
}

// CTableshellApp::CreateClientEngine of a game: its engine, or null (nothing made) for a
// frame version it does not accept.
template <class Engine>
CTableshellEngine* CreateTableGameEngine(DWORD dwFrameVersion)
{
    return IsFrameVersionAccepted(dwFrameVersion) ? new Engine : nullptr;
}

// A game's row of registration values.
struct tagTableGameInfo
{
    WORD wKindID;
    WORD wChairCount;
    DWORD dwClientVersion;
    LPCWSTR pszTitle;         // shown in the frame's caption
    LPCWSTR pszControlModule; // bare file name in the program's folder
    UINT nAdminButtonID;
};

// The program's icon (128, from the program itself).
constexpr WORD TABLE_GAME_ICON_ID = 128;

// OnInitClientEngine's registration: icon 128 of the program and the row's values, through
// IClientKernel::SetGameAttribute. False without a kernel or when the kernel refuses.
TABLESHELL_API bool RegisterTableGame(IClientKernel* pIClientKernel, const tagTableGameInfo& info);

// The seven games' rows.
inline constexpr tagTableGameInfo TABLE_GAME_HORNPOOL = {HORNPOOL_KIND_ID, HORNPOOL_CHAIRS, HORNPOOL_CLIENT_VERSION,
                                                         L"Hornpool", L"HornpoolClientControl.dll", 123};
inline constexpr tagTableGameInfo TABLE_GAME_HORNDUEL = {12, 2, 0x06060003, L"Hornduel", L"HornduelClientControl.dll", 124};
inline constexpr tagTableGameInfo TABLE_GAME_HORNQUAD = {14, 4, 0x06060003, L"Hornquad", L"HornquadClientControl.dll", 124};
inline constexpr tagTableGameInfo TABLE_GAME_DICEHALL = {109, 100, 0x06070003, L"Dicehall", L"DicehallClientControl.dll", 230};
inline constexpr tagTableGameInfo TABLE_GAME_PUNTOFLIP = {100, 100, 0x06070003, L"Puntoflip", L"PuntoflipClientControl.dll", 5010};
inline constexpr tagTableGameInfo TABLE_GAME_RAMMERS = {108, 100, 0x06070003, L"Rammers", L"RammersClientControl.dll", 226};
inline constexpr tagTableGameInfo TABLE_GAME_HORNHORDE = {104, 100, 0x06060003, L"Hornhorde", L"HornhordeClientControl.dll", 3101};
