/*
 * Starts the program: the global application object is constructed before the entry point runs,
 * and its override supplies Hornpool's engine to the frame.
 */
#include <windows.h>

#include "games/bull/hornpool/HornpoolApp.h"

#include "game-frame/skeleton/TableGameSkeleton.h"
#include "games/bull/hornpool/HornpoolEngine.h"
#include "platform/framework/AppMain.h"

CHornpoolApp::~CHornpoolApp() = default;

CTableshellEngine* CHornpoolApp::CreateClientEngine(DWORD dwFrameVersion)
{
    return CreateTableGameEngine<CHornpoolEngine>(dwFrameVersion);
}

namespace
{
CHornpoolApp g_HornpoolApp;
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
