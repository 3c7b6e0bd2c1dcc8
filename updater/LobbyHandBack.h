// How the updater meets the lobby: through its main frame's window class only.
#pragma once

#include <windows.h>

#include <string>

constexpr WCHAR LOBBY_FRAME_CLASS[] = L"VxFoyer";
constexpr WCHAR LOBBY_PROGRAM[] = L"Foyer.exe";
constexpr UINT WM_UPDATE_FINISHED = 7942; // wParam 1: current or updated, 0: failed

// Sends WM_CLOSE to a running lobby and waits for its answer (it may ask its user first).
// False when no lobby runs.
bool CloseRunningLobby();

// A running lobby gets WM_UPDATE_FINISHED with the result; otherwise the lobby program is
// started by its full path in strProgramFolder. False when neither could be done.
bool HandBackToLobby(bool bResult, const std::wstring& strProgramFolder, HWND hOwner);
