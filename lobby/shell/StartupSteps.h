// The lobby start-up steps that act on the machine rather than on the lobby's own objects:
// the updater's self-swap, the single-instance check and the install path.
#pragma once

#include <windows.h>

namespace StartupSteps
{
// Window class and mutex name of the running lobby.
constexpr LPCWSTR kLobbyClass = L"VxFoyer";

// Copies <folder>\DownLoad\Refresher_.exe over <folder>\Refresher.exe when the new copy
// can be opened for reading; the new copy stays. True when a copy was made.
bool SwapUpdaterCopy(LPCWSTR pszFolder);

// The single-instance check: true when another lobby runs or is starting. A running
// lobby's frame is restored and brought to the front. The mutex is held only while this
// process starts: EndStartup gives it up when start-up ends, whatever its outcome.
bool IsLobbyRunning(HANDLE& hStartupMutex);
void EndStartup(HANDLE& hStartupMutex);

// Restores, activates and raises a lobby frame; false when there is none.
bool ActivateRunningLobby();

// Writes the work directory as "InstallPath" into the product's registry root.
bool WriteInstallPath(LPCWSTR pszWorkDirectory);
} // namespace StartupSteps
