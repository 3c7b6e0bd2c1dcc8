// A whole program on the framework's entry: built once with Trellis_static (its wWinMain
// comes from the library) and once with Trellis.dll (the program states its entry).
// "/exit N" makes it open its frame, close it from the message loop and end with N.
// It includes the umbrella header, so both link forms compile every framework header.
#include <windows.h>

#include <cwchar>

#include "platform/framework/Trellis.h"

#if defined(ENTRY_APP_USES_DLL)
#include "platform/framework/AppMain.h"
TRELLIS_IMPLEMENT_WINMAIN()
#endif

namespace {

class CEntryApp : public CWinApp
{
public:
    int m_nExitCode = 1;

    BOOL InitInstance() override
    {
        if (swscanf(m_lpCmdLine, L"/exit %d", &m_nExitCode) != 1)
            return FALSE;
        auto* pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, L"entry", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->PostMessage(WM_CLOSE);
        return TRUE;
    }
    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        return m_nExitCode;
    }
};

CEntryApp theApp;

} // namespace
