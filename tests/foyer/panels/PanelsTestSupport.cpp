#include <windows.h>

#include "PanelsTestSupport.h"

#include <cwchar>

#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/ModuleState.h"
#include "platform/keel/KivRegKey.h"
#include "tests/support/SkinManagers.h"
#include "ui/images/PngImage.h"

namespace {

// Before any singleton: the registry root of these tests.
struct CTestRegistryRoot
{
    CTestRegistryRoot() { CKivRegKey::SetApplicationKey(PanelsTest::kApplicationKey); }
} g_RegistryRoot;

// The singletons in the order the lobby's application makes them.
CLobbyUnits g_LobbyUnits;
CGlobalUserInfo g_GlobalUserInfo;
CLobbyEventHub g_LobbyEventHub;
CParameterGlobal g_ParameterGlobal;
KivTest::CSkinManagers g_SkinManagers;

std::function<bool()> g_ModalStep;

} // namespace

namespace PanelsTest {

bool CRecorderWnd::CreateRecorder(CWnd* pParent, const RECT& rc, DWORD dwStyle)
{
    if (pParent)
        return Create(nullptr, L"recorder", WS_CHILD | dwStyle, rc, pParent, 0) != FALSE;
    return CreateEx(WS_EX_TOOLWINDOW, nullptr, L"recorder", WS_POPUP | dwStyle, rc, nullptr, 0) != FALSE;
}

BOOL CRecorderWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_LOBBY_EVENT || message == WM_COMMAND)
    {
        const tagRecord record{m_hWnd, message, wParam, lParam};
        Log().push_back(record);
        if (m_OnRecord)
            m_OnRecord(record);
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnMessage(message, wParam, lParam, pResult);
}

bool CHostWnd::CreateHost(int x, int y, int cx, int cy)
{
    const CRect rc(x, y, x + cx, y + cy);
    return CreateEx(WS_EX_TOOLWINDOW, nullptr, L"host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rc, nullptr, 0) !=
           FALSE;
}

bool PrintClient(CWnd& wnd, CImage& image)
{
    CRect rc;
    wnd.GetClientRect(&rc);
    image.Destroy();
    if (rc.Width() <= 0 || rc.Height() <= 0 || !image.Create(rc.Width(), rc.Height(), 32))
        return false;
    HDC hDC = image.GetDC();
    wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), PRF_CLIENT);
    image.ReleaseDC();
    return true;
}

bool LoadBitmap(CBitImage& image, UINT uID)
{
    return image.LoadFromResource(::GetModuleHandleW(nullptr), uID);
}

bool LoadPng(CImage& image, LPCWSTR pszName)
{
    CPngImage png;
    if (!png.LoadImageW(::GetModuleHandleW(nullptr), pszName))
        return false;
    image.Destroy();
    if (!image.Create(png.GetWidth(), png.GetHeight(), 32))
        return false;
    HDC hDC = image.GetDC();
    png.DrawImage(CDC::FromHandle(hDC), 0, 0);
    image.ReleaseDC();
    return true;
}

void LogOnFakeUser()
{
    tagGlobalUserData* pUser = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    pUser->dwUserID = 90017;
    pUser->dwGameID = 1234567;
    ::lstrcpynW(pUser->szAccounts, L"panel_user", 32);
    ::lstrcpynW(pUser->szNickName, L"测试玩家", 32);
    ::lstrcpynW(pUser->szPassToken, L"0123456789ABCDEF0123456789ABCDEF", 33);
    ::lstrcpynW(pUser->szUnderWrite, L"今天也要好好玩游戏，赢很多很多的分数！", 32);
    pUser->lUserScore = 1234567;
    pUser->lUserInsure = -9876543210LL;
    pUser->cbPhoneMember = 1;
    pUser->cbMemberOrder = 2;
}

void LogOff()
{
    CGlobalUserInfo::GetInstance()->ResetUserInfoData();
}

CModalDriver::CModalDriver(std::function<bool()> fn, UINT nElapse)
{
    g_ModalStep = std::move(fn);
    m_uTimer = ::SetTimer(nullptr, 0, nElapse, &CModalDriver::TimerProc);
}

CModalDriver::~CModalDriver()
{
    if (m_uTimer)
        ::KillTimer(nullptr, m_uTimer);
    g_ModalStep = nullptr;
}

void CALLBACK CModalDriver::TimerProc(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    // A step that pumps messages itself must not be entered again by its own timer.
    static bool s_bRunning = false;
    if (s_bRunning || !g_ModalStep)
        return;
    s_bRunning = true;
    const bool bDone = g_ModalStep();
    s_bRunning = false;
    if (bDone)
    {
        g_ModalStep = nullptr;
        ::KillTimer(nullptr, uTimer);
    }
}

namespace {
struct tagDialogSearch
{
    HWND hExcept;
    std::vector<HWND>* pFound;
};

BOOL CALLBACK CollectDialog(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<tagDialogSearch*>(lParam);
    WCHAR szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    if (hWnd != pSearch->hExcept && ::IsWindowVisible(hWnd) && wcscmp(szClass, L"#32770") == 0)
        pSearch->pFound->push_back(hWnd);
    return TRUE;
}
} // namespace

std::vector<HWND> ThreadDialogs(HWND hExcept)
{
    std::vector<HWND> found;
    tagDialogSearch search{hExcept, &found};
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&search));
    return found;
}

void SaveScreenshot(HWND hWnd, const std::wstring& name)
{
    Pump(200);
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    const KivTest::CCapture capture = KivTest::CaptureScreen(rc);
    const std::wstring folder = KivTest::ScreenshotFolder();
    ::CreateDirectoryW(folder.c_str(), nullptr);
    capture.SavePng(folder + L"\\" + name);
}

} // namespace PanelsTest
