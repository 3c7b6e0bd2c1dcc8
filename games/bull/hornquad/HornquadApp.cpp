#include <windows.h>

#include "games/bull/hornquad/HornquadApp.h"

#include "game-frame/skeleton/TableGameSkeleton.h"
#include "games/bull/hornquad/HornquadEngine.h"
#include "platform/framework/AppMain.h"

CHornquadApp::~CHornquadApp() = default;

CTableshellEngine* CHornquadApp::CreateClientEngine(DWORD dwFrameVersion)
{
    return CreateTableGameEngine<CHornquadEngine>(dwFrameVersion);
}

namespace
{
CHornquadApp g_HornquadApp;
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
