#include <windows.h>
#include <ole2.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/Menu.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/WndState.h"

namespace Trellis::Detail {
void LinkProgramEntry();   // AppMain.cpp
} // namespace Trellis::Detail

namespace {

// The command line after the program name, as wWinMain receives it.
LPCWSTR SkipProgramName(LPCWSTR psz)
{
    if (!psz)
        return L"";
    if (*psz == L'"')
    {
        ++psz;
        while (*psz && *psz != L'"')
            ++psz;
        if (*psz == L'"')
            ++psz;
    }
    else
    {
        while (*psz && *psz != L' ' && *psz != L'\t')
            ++psz;
    }
    while (*psz == L' ' || *psz == L'\t')
        ++psz;
    return psz;
}

CString ProgramTitle()
{
    WCHAR szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    LPCWSTR pszName = szPath;
    for (LPCWSTR p = szPath; *p; ++p)
    {
        if (*p == L'\\' || *p == L'/')
            pszName = p + 1;
    }
    CString strTitle(pszName);
    int nDot = strTitle.ReverseFind(L'.');
    return nDot > 0 ? strTitle.Left(nDot) : strTitle;
}

} // namespace

void AfxThrowResourceException()
{
    throw CResourceException();
}

void AfxThrowUserException()
{
    throw CUserException();
}

CWinApp::CWinApp(LPCWSTR lpszAppName)
{
    Trellis::Detail::LinkProgramEntry();
    if (!AfxGetApp())
        Trellis::SetApp(this);
    m_strAppName = lpszAppName ? CString(lpszAppName) : ProgramTitle();
    m_pszAppName = m_strAppName;
    SetStartupValues(::GetModuleHandleW(nullptr),
                     const_cast<LPWSTR>(SkipProgramName(::GetCommandLineW())), SW_SHOWDEFAULT);
    m_nThreadID = ::GetCurrentThreadId();
}

CWinApp::~CWinApp()
{
    if (AfxGetApp() == this)
        Trellis::SetApp(nullptr);
}

void CWinApp::SetStartupValues(HINSTANCE hInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    m_hInstance = hInstance;
    m_strCmdLine = lpCmdLine ? lpCmdLine : L"";
    m_lpCmdLine = const_cast<LPWSTR>(m_strCmdLine.GetString());
    m_nCmdShow = nCmdShow;
    AfxSetInstanceHandle(hInstance);
}

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : L"";
    m_pszRegistryKey = m_strRegistryKey.IsEmpty() ? nullptr : m_strRegistryKey.GetString();
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    if (m_bOleInitialized)
    {
        ::OleUninitialize();
        m_bOleInitialized = false;
    }
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::PumpMessage()
{
    BOOL bGot = ::GetMessageW(&m_msgCur, nullptr, 0, 0);
    if (bGot == 0 || bGot == -1)
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

int CWinApp::Run()
{
    m_nThreadID = ::GetCurrentThreadId();
    for (;;)
    {
        MSG msg;
        LONG lIdleCount = 0;
        while (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(lIdleCount++))
        {
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd)
        return FALSE;   // thread messages have no window to offer them to
    HWND hMain = CWnd::HandleOf(m_pMainWnd);
    if (CWnd::WalkPreTranslateTree(hMain, pMsg))
        return TRUE;
    // A window outside the main window's tree (a popup, an owned window): the main
    // window sees its keys too, unless the walk reached it already.
    if (hMain && ::GetAncestor(pMsg->hwnd, GA_ROOT) != hMain)
    {
        bool bVisited = false;
        for (HWND h = pMsg->hwnd; h; h = ::GetParent(h))
        {
            if (h == hMain)
                bVisited = true;
        }
        if (!bVisited)
            return m_pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0)
        return TRUE;   // one more round: the clean-up below
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    Trellis::FreeTemporaryObjects();
    return FALSE;
}

LRESULT CWinApp::ProcessWndProcException(const MSG* pMsg)
{
    return pMsg->message == WM_CREATE ? -1 : 0;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pMainWnd : nullptr;
}

int AfxWinMain(HINSTANCE hInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    try
    {
        pApp->SetStartupValues(hInstance, lpCmdLine, nCmdShow);
        pApp->m_nThreadID = ::GetCurrentThreadId();
        if (!pApp->InitInstance())
        {
            if (CWnd* pMain = pApp->m_pMainWnd)
                pMain->DestroyWindow();
            return pApp->ExitInstance();
        }
        return pApp->Run();
    }
    catch (const CResourceException&)
    {
        ::MessageBoxW(nullptr, L"A resource the program needs could not be loaded.",
                      pApp->m_pszAppName, MB_OK | MB_ICONERROR);
    }
    catch (...)
    {
        ::MessageBoxW(nullptr, L"The program stopped on an unexpected error.",
                      pApp->m_pszAppName, MB_OK | MB_ICONERROR);
    }
    return -1;
}

BOOL AfxOleInit()
{
    HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr))
        return FALSE;
    // The application keeps one initialisation and undoes it in ExitInstance; further
    // calls are balanced at once. Without an application the thread keeps it.
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_bOleInitialized)
        ::OleUninitialize();
    else if (pApp)
        pApp->m_bOleInitialized = true;
    return TRUE;
}

BOOL AfxInitRichEdit2()
{
    static HMODULE s_hMsftEdit = ::LoadLibraryW(L"msftedit.dll");
    static HMODULE s_hRichEd20 = ::LoadLibraryW(L"riched20.dll");
    return s_hMsftEdit || s_hRichEd20;
}
