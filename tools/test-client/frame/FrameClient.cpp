// The minimal frame client: a table game built on the frame with an empty engine. Every
// frame test and the lobby's end-to-end tests start it as the lobby starts a game:
//
//   FrameClient.exe /Transmittal:<handle>
//
// It is a four-chair game that plays nothing. Its engine writes what reaches it to the log
// named by KIV_FRAME_LOG (UTF-8, appended, one record a line; no variable, no log):
//   start <the command line>
//   init <single|lobby>               the engine's start-up, after the frame window exists
//   enter <user id> <table> <chair> <status> <look-on 0|1>
//   leave <user id> <look-on 0|1>
//   status <user id> <table> <chair> <status> <look-on 0|1>
//   scene <game status> <look-on 0|1> <size>
//   game <sub> <size>
//   reset                             the own user left the table; the client then closes
//   exit                              the application's exit
// Game messages and scenes of any size are taken (true), so nothing it receives closes it.
#include <windows.h>

#include "platform/framework/AppMain.h"
#include "tools/test-client/frame/FrameClientGame.h"

namespace
{
FrameClient::CFrameClientApp g_FrameClientApp;
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
