#include <windows.h>
#include <shellapi.h>

#include "updater/LobbyHandBack.h"

namespace {

// The lobby may first ask its user; a lobby that stops answering does not hold the run.
constexpr UINT kLobbyAnswerMs = 120000;

bool SendToLobby(UINT message, WPARAM wParam)
{
    HWND hLobby = FindWindowW(LOBBY_FRAME_CLASS, nullptr);
    if (hLobby == nullptr)
        return false;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(hLobby, message, wParam, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kLobbyAnswerMs, &result);
    return true;
}

} // namespace

bool CloseRunningLobby()
{
    return SendToLobby(WM_CLOSE, 0);
}

bool HandBackToLobby(bool bResult, const std::wstring& strProgramFolder, HWND hOwner)
{
    if (SendToLobby(WM_UPDATE_FINISHED, bResult ? 1 : 0))
        return true;
    if (strProgramFolder.empty())
        return false;
    const std::wstring program = strProgramFolder + L"\\" + LOBBY_PROGRAM;
    return reinterpret_cast<INT_PTR>(ShellExecuteW(hOwner, L"open", program.c_str(), nullptr, strProgramFolder.c_str(),
                                                   SW_SHOWNORMAL)) > 32;
}
