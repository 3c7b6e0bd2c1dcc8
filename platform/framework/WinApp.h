// CWinApp: the one application object of a program, and the program entry glue.
//
// A program derives from CWinApp, overrides InitInstance (and ExitInstance) and defines
// exactly one object of that class at namespace scope. The entry then runs:
//     InitInstance() == FALSE  -> the main window (if any) is destroyed, ExitInstance()
//     otherwise                -> Run(): the message loop until WM_QUIT, then ExitInstance()
// and the process exit code is ExitInstance's result (the WM_QUIT code by default).
//
// Entry glue. A program linked with Trellis_static that defines its application object
// gets wWinMain from the library (AppMain.cpp; such a program must not define its own).
// A program linked with Trellis.dll cannot (a DLL does not supply its host's entry), so
// it writes, in one source file:
//     #include "platform/framework/AppMain.h"
//     TRELLIS_IMPLEMENT_WINMAIN()
// Both forms call AfxWinMain below.
#pragma once

#include <windows.h>

#include "platform/framework/CString.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/TrellisApi.h"
#include "shared/KivException.h"

class CWnd;

// A resource (window class, template, bitmap) could not be had.
class CResourceException : public CException
{
};

// A data-exchange field refused its value; UpdateData catches it and answers FALSE.
class CUserException : public CException
{
};

[[noreturn]] TRELLIS_API void AfxThrowResourceException();
[[noreturn]] TRELLIS_API void AfxThrowUserException();

class TRELLIS_API CWinApp
{
public:
    // The first object constructed becomes the application (AfxGetApp).
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    // Walks the target window and its parents up to the main window, then the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // lCount counts idle calls since the last message; the base frees the temporary
    // wrappers (windows, menus, GDI objects) at lCount 1. TRUE asks for more idle calls.
    virtual BOOL OnIdle(LONG lCount);
    // One message: FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // A handler threw; the base writes a debug line. The answer is the message's result.
    virtual LRESULT ProcessWndProcException(const MSG* pMsg);

    // The per-user application key (HKCU\Software\<key>\<application name>).
    void SetRegistryKey(LPCWSTR lpszRegistryKey);
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // Set by AfxWinMain; a CWinApp used without it takes the values of the process.
    void SetStartupValues(HINSTANCE hInstance, LPWSTR lpCmdLine, int nCmdShow);

    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;        // the command line after the program name
    int m_nCmdShow = SW_SHOWDEFAULT;
    LPCWSTR m_pszAppName = nullptr;      // the constructor's name, else the program's file title
    LPCWSTR m_pszRegistryKey = nullptr;  // null until SetRegistryKey
    CWnd* m_pMainWnd = nullptr;          // cleared when that window is destroyed
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};

private:
    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strCmdLine;
    bool m_bOleInitialized = false;

    friend TRELLIS_API BOOL AfxOleInit();
};

TRELLIS_API CWnd* AfxGetMainWnd();

// The entry: see the top of this file. Exceptions that reach it end the program with a
// message box and exit code -1.
TRELLIS_API int AfxWinMain(HINSTANCE hInstance, LPWSTR lpCmdLine, int nCmdShow);

// OLE for the calling thread (undone by the base ExitInstance). FALSE when it fails.
TRELLIS_API BOOL AfxOleInit();
// Loads the rich edit libraries (msftedit.dll, else riched20.dll); FALSE when neither loads.
TRELLIS_API BOOL AfxInitRichEdit2();
