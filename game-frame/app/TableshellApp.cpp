#include <windows.h>
#include <commctrl.h>

#include "game-frame/app/TableshellApp.h"

#include "avatars/CustomFaceManager.h"
#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellEngine.h"
#include "game-frame/app/TableshellWnd.h"
#include "lobby-controls/information/Information.h"
#include "lobby-controls/web/BrowserSite.h"
#include "platform/framework/OleControl.h"
#include "platform/framework/RichEdit.h"

namespace
{
constexpr DWORD kFrameStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
static_assert(kFrameStyle == 0x16000000);
constexpr UINT kFailureElapse = 30;

IClientKernel* Kernel()
{
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    return pGlobalUnits != nullptr ? pGlobalUnits->GetClientKernel() : nullptr;
}
} // namespace

CTableshellApp::CTableshellApp()
    : m_pExternalDispatch(nullptr), m_pOccManager(nullptr), m_pTableshellWnd(nullptr), m_pTableshellEngine(nullptr)
{
}

CTableshellApp::~CTableshellApp()
{
    // ExitInstance runs after every InitInstance, so only an application never started
    // still holds these.
    ReleaseFrameParts();
    delete m_pExternalDispatch;
    delete m_pOccManager;
}

CTableshellWnd* CTableshellApp::GetTableshellWnd()
{
    return new CTableshellWnd;
}

BOOL CTableshellApp::InitInstance()
{
    CWinApp::InitInstance();
    AfxOleInit();
    AfxInitRichEdit2();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    AfxEnableControlContainer();

    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (pGlobalUnits == nullptr || !pGlobalUnits->InitGlobalUnits())
        return StartupFailed(L"游戏环境初始化失败");

    m_pTableshellWnd = GetTableshellWnd();
    if (m_pTableshellWnd == nullptr)
        return StartupFailed(L"Tableshell窗口创建失败");

    m_pTableshellEngine = CreateClientEngine(KIV_ENGINE_VERSION);
    if (m_pTableshellEngine == nullptr)
        return StartupFailed(L"游戏引擎对象创建失败");

    m_pExternalDispatch = new CExternalDispatch;
    CExternalDispatch::SetInstance(m_pExternalDispatch);
    m_pOccManager = new CBrowserOccManager;
    AfxEnableControlContainer(m_pOccManager);

    m_pMainWnd = m_pTableshellWnd;
    m_bTableshellWndMain = true;
    if (!m_pTableshellWnd->Create(nullptr, L"", kFrameStyle, CRect(0, 0, 0, 0), nullptr, nullptr))
        return StartupFailed(L"Tableshell窗口创建失败");

    m_D3DSound.CreateD3DSound(m_pMainWnd->m_hWnd);

    if (!m_TableshellService.CreateTableshellService())
        return StartupFailed(L"内核引擎创建失败");

    IClientKernel* pIClientKernel = Kernel();
    if (pIClientKernel != nullptr && !pIClientKernel->IsSingleMode())
        pIClientKernel->ConnectLobby();
    return TRUE;
}

int CTableshellApp::ExitInstance()
{
    ReleaseFrameParts();
    IClientKernel* pIClientKernel = Kernel();
    if (pIClientKernel != nullptr && !pIClientKernel->IsSingleMode())
        pIClientKernel->DisconnectLobby();
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->UnInitGlobalUnits();
    // No user record comes after the lobby is gone; the download thread must end before
    // the libraries unload.
    CCustomFaceManager::FreeInstance();

    m_D3DSound.DestroyD3DSound();
    CExternalDispatch::SetInstance(nullptr);
    delete m_pExternalDispatch;
    m_pExternalDispatch = nullptr;
    AfxEnableControlContainer(nullptr);
    delete m_pOccManager;
    m_pOccManager = nullptr;
    return CWinApp::ExitInstance();
}

void CTableshellApp::ShowStartupFailure(LPCWSTR pszFailure)
{
    WCHAR szText[256] = L"";
    _snwprintf_s(szText, ARRAYSIZE(szText), _TRUNCATE, L"由于 [ %s ] 游戏程序启动失败。", pszFailure);
    CInformation information(nullptr);
    information.ShowMessageBox(L"Tableshell", szText, MB_ICONERROR, kFailureElapse);
}

BOOL CTableshellApp::StartupFailed(LPCWSTR pszFailure)
{
    ShowStartupFailure(pszFailure);
    ReleaseFrameParts();
    return FALSE;
}

void CTableshellApp::ReleaseFrameParts()
{
    // The engine goes first: its window is a child of the frame window.
    if (m_pTableshellEngine != nullptr)
    {
        ITableshellEngine* pIEngine = m_pTableshellEngine;
        m_pTableshellEngine = nullptr;
        pIEngine->Release();
    }
    if (m_pTableshellWnd != nullptr)
    {
        // Once it was the main window, a frame window that is no longer the main window
        // has been destroyed and has deleted itself.
        CTableshellWnd* pTableshellWnd = m_pTableshellWnd;
        const bool bAlive = !m_bTableshellWndMain || m_pMainWnd == pTableshellWnd;
        m_pTableshellWnd = nullptr;
        m_bTableshellWndMain = false;
        if (m_pMainWnd == pTableshellWnd)
            m_pMainWnd = nullptr;
        if (bAlive)
            static_cast<ITableshellWnd*>(pTableshellWnd)->Release();
    }
}
