// Foyer.exe: the lobby program's application object and start-up.
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include "avatars/CustomFaceManager.h"
#include "avatars/FaceItemControl.h"
#include "lobby-controls/companion/UserInformation.h"
#include "lobby-controls/expression/Expression.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby-controls/web/BrowserSite.h"
#include "lobby/shell/FaceItemControlHelper.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "lobby/shell/StartupSteps.h"
#include "lobby/shell/res/FoyerResource.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform-data/rosterly/RosterlyApi.h"
#include "platform/framework/AppMain.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/OleControl.h"
#include "platform/framework/WinApp.h"
#include "platform/keel/KivRegKey.h"
#include "platform/keel/KivService.h"
#include "platform/rendrix/D3DSound.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

#include <ctime>

namespace
{
constexpr LPCWSTR kFrameTitle = L"Quenby游戏中心";

// The folder of this program: the updater's copy is looked for beside it.
bool GetProgramFolder(WCHAR* pszFolder, DWORD cchFolder)
{
    DWORD n = ::GetModuleFileNameW(nullptr, pszFolder, cchFolder);
    if (n == 0 || n >= cchFolder)
        return false;
    for (DWORD i = n; i > 0; --i)
    {
        if (pszFolder[i - 1] == L'\\' || pszFolder[i - 1] == L'/')
        {
            pszFolder[i - 1] = 0;
            return true;
        }
    }
    return false;
}
} // namespace

class CFoyerApp : public CWinApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    bool StartUp();

    CLobbyUnits m_LobbyUnits;
    CGlobalUserInfo m_GlobalUserInfo;
    CLobbyEventHub m_LobbyEventHub;
    CParameterGlobal m_ParameterGlobal;
    CUserItemElement m_UserItemElement;
    CUserInformation m_UserInformation;
    CExpressionManager m_ExpressionManager;
    CD3DSound m_D3DSound;
    CSkinRenderManager m_SkinRenderManager;
    CSkinResourceManager m_SkinResourceManager;
    CFaceItemControlHelper m_FaceItemControlHelper;
    CUserOrderParserHelper m_UserOrderParserHelper;
    CExternalDispatch* m_pExternalDispatch = nullptr;
    CBrowserOccManager* m_pBrowserOccManager = nullptr;
    bool m_bParameterLoaded = false;
};

CFoyerApp theApp;
TRELLIS_IMPLEMENT_WINMAIN()

BOOL CFoyerApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return FALSE;

    WCHAR szFolder[MAX_PATH] = L"";
    if (GetProgramFolder(szFolder, MAX_PATH))
        StartupSteps::SwapUpdaterCopy(szFolder);

    HANDLE hStartupMutex = nullptr;
    if (StartupSteps::IsLobbyRunning(hStartupMutex))
    {
        StartupSteps::EndStartup(hStartupMutex);
        return FALSE;
    }
    bool bStarted = StartUp();
    StartupSteps::EndStartup(hStartupMutex);
    return bStarted ? TRUE : FALSE;
}

bool CFoyerApp::StartUp()
{
    ::OleInitialize(nullptr);
    ::LoadLibraryW(L"riched20.dll");
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    AfxEnableControlContainer();
    srand(static_cast<unsigned>(time(nullptr)));

    SetRegistryKey(L"VxGamePlatform");
    CKivRegKey::SetApplicationKey(L"VxGamePlatform");

    WCHAR szWorkDirectory[MAX_PATH] = L"";
    CKivService::GetWorkDirectory(szWorkDirectory, MAX_PATH);
    StartupSteps::WriteInstallPath(szWorkDirectory);

    m_ParameterGlobal.LoadParameter();
    m_bParameterLoaded = true;
    m_UserInformation.LoadInformation();
    m_ExpressionManager.LoadExpression();

    ::SetCurrentDirectoryW(szWorkDirectory);

    tagSkinRenderInfo render{};
    render.wColorH = m_ParameterGlobal.wRenderColorH;
    render.dColorS = m_ParameterGlobal.dRenderColorS;
    render.dColorB = m_ParameterGlobal.dRenderColorB;
    m_SkinResourceManager.SetSkinResource(render);

    m_pExternalDispatch = new CExternalDispatch;
    CExternalDispatch::SetInstance(m_pExternalDispatch);
    m_pBrowserOccManager = new CBrowserOccManager;
    AfxEnableControlContainer(m_pBrowserOccManager);

    // Without the face control or the user-order parser the lobby cannot show users.
    if (!m_FaceItemControlHelper.LoadComponent())
        return false;
    if (!m_UserOrderParserHelper.LoadComponent())
        return false;
    m_UserItemElement.SetUserOrderParser(m_UserOrderParserHelper.GetInterface());
    m_UserItemElement.SetFaceItemControl(m_FaceItemControlHelper.GetInterface());

    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDI_FOYER));
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = StartupSteps::kLobbyClass;
    if (!AfxRegisterClass(&wc))
        AfxThrowResourceException();

    CFoyerFrame* pFrame = new CFoyerFrame;
    if (!pFrame->CreateEx(0, StartupSteps::kLobbyClass, kFrameTitle, WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                          CRect(0, 0, 0, 0), nullptr, 0))
    {
        delete pFrame;
        return false;
    }
    m_pMainWnd = pFrame;
    // Without a sound device the lobby's sounds fall back to the system's wave player.
    m_D3DSound.CreateD3DSound(pFrame->m_hWnd);
    return true;
}

int CFoyerApp::ExitInstance()
{
    // A second start ends before loading them: its defaults must not overwrite the player's.
    if (m_bParameterLoaded)
        m_ParameterGlobal.SaveParameter();
    AfxEnableControlContainer(nullptr);
    CExternalDispatch::SetInstance(nullptr);
    delete m_pExternalDispatch;
    m_pExternalDispatch = nullptr;
    delete m_pBrowserOccManager;
    m_pBrowserOccManager = nullptr;
    // Its download thread must end before the libraries unload.
    CCustomFaceManager::FreeInstance();
    int nResult = CWinApp::ExitInstance();
    ::OleUninitialize();
    return nResult;
}
