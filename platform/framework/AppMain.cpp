// The program entry of programs linked with Trellis_static (see WinApp.h).
//
// The C runtime asks for wWinMain only after the libraries were searched, so nothing
// would pull this member out of the static library; CWinApp's constructor calls
// LinkProgramEntry below, which brings the entry along with the application class.
// Trellis.dll carries the same object; its wWinMain is not exported and never runs.
#include <windows.h>

#include "platform/framework/WinApp.h"

namespace Trellis::Detail {

void LinkProgramEntry()
{
}

} // namespace Trellis::Detail

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, lpCmdLine, nCmdShow);
}
