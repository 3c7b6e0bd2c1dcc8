/*
 * Provides the program's entry point and its global application object, which creates Hornduel's
 * engine on request.
 */
#include <windows.h>

#include "games/bull/hornduel/HornduelApp.h"

#include "game-frame/skeleton/TableGameSkeleton.h"
#include "games/bull/hornduel/HornduelEngine.h"
#include "platform/framework/AppMain.h"

CHornduelApp::~CHornduelApp() = default;

CTableshellEngine* CHornduelApp::CreateClientEngine(DWORD dwFrameVersion)
{
    return CreateTableGameEngine<CHornduelEngine>(dwFrameVersion);
}

namespace
{
// Constructed during static initialisation, before the entry point runs.
CHornduelApp g_HornduelApp;
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
