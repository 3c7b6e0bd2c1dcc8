// The program entry for programs linked with Trellis.dll (see WinApp.h). In exactly one
// source file of the program:
//     #include "platform/framework/AppMain.h"
//     TRELLIS_IMPLEMENT_WINMAIN()
#pragma once

#include <windows.h>

#include "platform/framework/WinApp.h"

#define TRELLIS_IMPLEMENT_WINMAIN()                                                    \
    int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow) \
    {                                                                                   \
        return AfxWinMain(hInstance, lpCmdLine, nCmdShow);                              \
    }
