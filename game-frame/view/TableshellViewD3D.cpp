#include <windows.h>

#include "game-frame/view/TableshellViewD3D.h"

#include <mmsystem.h>

#include "game-frame/view/TableshellAvatar.h"
#include "game-frame/view/ViewResource.h"
#include "platform/rendrix/LapseCount.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{
constexpr DWORD kFrameWindow = 1000; // ms of one frames-per-second count

// What the render thread needs; it owns this.
struct RenderThreadParam
{
    HWND hWnd;
    HANDLE hStop;
};

LOGFONTW BannerLogFont()
{
    LOGFONTW lf{};
    lf.lfHeight = 20;
    lf.lfWeight = 200;
    lf.lfCharSet = GB2312_CHARSET;
    lstrcpynW(lf.lfFaceName, L"黑体", LF_FACESIZE);
    return lf;
}

LOGFONTW ViewLogFont()
{
    LOGFONTW lf{};
    CSkinResourceManager* pResource = CSkinResourceManager::GetInstance();
    if (pResource != nullptr && pResource->GetDefaultFont().GetSafeHandle() != nullptr &&
        pResource->GetDefaultFont().GetLogFont(&lf) != 0)
        return lf;
    // Without a skin: the skin's own default.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lstrcpynW(lf.lfFaceName, L"宋体", LF_FACESIZE);
    return lf;
}
} // namespace

CTableshellViewD3D::CTableshellViewD3D()
    : m_bInitD3D(FALSE), m_hRenderThread(nullptr), m_dwLastTick(0), m_dwFramesPerSecond(0), m_dwFrameCount(0),
      m_hStopRender(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

CTableshellViewD3D::~CTableshellViewD3D()
{
    StopRenderThread();
    if (m_hStopRender != nullptr)
        ::CloseHandle(m_hStopRender);
    m_VirtualEngine.SetD3DDevice(nullptr);
    m_D3DDevice.DestroyD3DDevice();
    m_D3DDirect.DestroyD3DDirect();
    m_D3DFont.DeleteFont();
    m_BannerFont.DeleteFont();
    m_TextureUserReady.Destroy();
    m_TextureMemberFlag.Destroy();
    m_TextureClockItem.Destroy();
    m_TextureClockBack.Destroy();
    m_bInitD3D = FALSE;
}

void CTableshellViewD3D::InvalidGameView(int nXPos, int nYPos, int nWidth, int nHeight)
{
    CRect rcArea(nXPos, nYPos, nXPos + nWidth, nYPos + nHeight);
    if (nXPos == 0 && nYPos == 0 && nWidth == 0 && nHeight == 0 && m_hWnd != nullptr)
        GetClientRect(&rcArea);
    if (m_rcDirty.IsRectEmpty())
        m_rcDirty = rcArea;
    else
        m_rcDirty.UnionRect(&m_rcDirty, &rcArea);
    if (m_hWnd != nullptr)
        InvalidateRect(nullptr, FALSE);
}

void CTableshellViewD3D::AddGameTableMessage(LPCWSTR pszMessage, WORD wLength, WORD wType)
{
    QueueTableMessage(pszMessage, wLength, wType);
}

void CTableshellViewD3D::OnSize(UINT nType, int cx, int cy)
{
    if (m_D3DDevice.IsCreated())
    {
        m_D3DDevice.ResetD3DDevice();
    }
    else if (cx >= 0 && cy > 0)
    {
        // No device: nothing renders and the game is not laid out; the next WM_SIZE tries again.
        if (!m_D3DDirect.CreateD3DDirect() || !m_D3DDevice.CreateD3DDevice(m_hWnd, this))
            return;
    }
    CTableshellView::OnSize(nType, cx, cy);
}

VOID CTableshellViewD3D::OnInitDevice(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight)
{
    m_bInitD3D = TRUE;
    m_D3DFont.CreateFont(ViewLogFont());
    m_BannerFont.CreateFont(BannerLogFont());
    m_VirtualEngine.SetD3DDevice(pD3DDevice);
    if (CTableshellAvatar* pAvatar = CTableshellAvatar::GetInstance())
        pAvatar->Initialization(pD3DDevice);
    const HINSTANCE hInstance = TableshellViewRes::Instance();
    m_TextureUserReady.LoadImage(pD3DDevice, hInstance, L"USER_READY", L"PNG");
    m_TextureMemberFlag.LoadImage(pD3DDevice, hInstance, L"MEMBER_FLAG", L"PNG");
    m_TextureClockItem.LoadImage(pD3DDevice, hInstance, L"USER_CLOCK_ITEM", L"PNG");
    m_TextureClockBack.LoadImage(pD3DDevice, hInstance, L"USER_CLOCK_BACK", L"PNG");
    // The first count of frames per second covers the first whole second of rendering.
    m_dwLastTick = ::GetTickCount();
    m_dwFrameCount = 0;
    m_dwFramesPerSecond = 0;
    InitGameView(pD3DDevice, nWidth, nHeight);
}

void CTableshellViewD3D::RenderFrame()
{
    if (!m_bInitD3D)
        return;
    CLapseCount::PerformLapseCount();
    AdvanceGameView();
    m_D3DDevice.RenderD3DDevice();
}

VOID CTableshellViewD3D::OnRenderWindow(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight)
{
    RenderGameView(pD3DDevice, nWidth, nHeight);
    DrawMatchInfo(pD3DDevice);
    m_VirtualEngine.DrawWindows(pD3DDevice);
    if (m_bWaitDistribute)
        DrawWaitDistribute(pD3DDevice, nWidth, nHeight);

    ++m_dwFrameCount;
    const DWORD dwNow = ::GetTickCount();
    if (dwNow - m_dwLastTick >= kFrameWindow)
    {
        m_dwFramesPerSecond = m_dwFrameCount;
        m_dwFrameCount = 0;
        m_dwLastTick = dwNow;
    }
}

void CTableshellViewD3D::OnPaint()
{
    CPaintDC dc(this);
    RenderFrame();
}

LRESULT CTableshellViewD3D::OnMessageD3DRender(WPARAM, LPARAM)
{
    RenderFrame();
    return 0;
}

BOOL CTableshellViewD3D::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_D3D_RENDER)
    {
        *pResult = OnMessageD3DRender(wParam, lParam);
        return TRUE;
    }
    return CTableshellView::OnMessage(message, wParam, lParam, pResult);
}

void CTableshellViewD3D::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerTableMessage)
    {
        CTableshellView::OnTimer(nIDEvent);
        return;
    }
    // The scene is drawn continuously: moving the box needs no invalidation.
    switch (StepTableMessage())
    {
    case BannerStep::Moving:
        break;
    case BannerStep::Next:
        if (m_hWnd != nullptr)
            InvalidateRect(nullptr, TRUE);
        m_rcTableMessage.top = 430;
        m_rcTableMessage.bottom = 530;
        break;
    case BannerStep::Ended:
        if (m_hWnd != nullptr)
            InvalidateRect(nullptr, FALSE);
        m_wMessageCount = kTableMessageTicks;
        m_rcTableMessage.SetRect(0, 0, 1, 1);
        break;
    }
}

BOOL CTableshellViewD3D::PreTranslateMessage(MSG* pMsg)
{
    // Only the view's own messages: the scene's windows are in its client coordinates.
    if (pMsg->hwnd == m_hWnd && m_VirtualEngine.PreTranslateMessage(pMsg->message, pMsg->wParam, pMsg->lParam))
        return TRUE;
    return CTableshellView::PreTranslateMessage(pMsg);
}

LRESULT CTableshellViewD3D::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_VirtualEngine.DefWindowProc(message, wParam, lParam))
        return 0;
    return CTableshellView::DefWindowProc(message, wParam, lParam);
}

void CTableshellViewD3D::OnDestroy()
{
    // Neither the thread nor the device outlives the window they draw in; a new window
    // gets a new device on its first sizing.
    StopRenderThread();
    m_bInitD3D = FALSE;
    m_VirtualEngine.SetD3DDevice(nullptr);
    m_D3DDevice.DestroyD3DDevice();
    CTableshellView::OnDestroy();
}

void CTableshellViewD3D::StartRenderThread()
{
    if (m_hRenderThread != nullptr || m_hWnd == nullptr || m_hStopRender == nullptr)
        return;
    ::ResetEvent(m_hStopRender);
    auto* pParam = new RenderThreadParam{m_hWnd, m_hStopRender};
    m_hRenderThread = ::CreateThread(nullptr, 0, D3DRenderThread, pParam, 0, nullptr);
    if (m_hRenderThread == nullptr)
        delete pParam;
}

void CTableshellViewD3D::StopRenderThread()
{
    if (m_hRenderThread == nullptr)
        return;
    ::SetEvent(m_hStopRender);
    // The thread may be inside SendMessage to us: serve sent messages while waiting.
    for (;;)
    {
        const DWORD dwWait = ::MsgWaitForMultipleObjects(1, &m_hRenderThread, FALSE, INFINITE, QS_SENDMESSAGE);
        if (dwWait != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    ::CloseHandle(m_hRenderThread);
    m_hRenderThread = nullptr;
}

DWORD WINAPI CTableshellViewD3D::D3DRenderThread(LPVOID pParam)
{
    RenderThreadParam param = *static_cast<RenderThreadParam*>(pParam);
    delete static_cast<RenderThreadParam*>(pParam);
    if (param.hWnd == nullptr)
        return 0;
    DWORD dwLastFrame = 0;
    for (;;)
    {
        // 15 ms from the start of the last frame, at least 1 ms of rest.
        const DWORD dwRest = dwLastFrame + 1 < kRenderPeriod ? kRenderPeriod - dwLastFrame : 1;
        if (::WaitForSingleObject(param.hStop, dwRest) != WAIT_TIMEOUT)
            break;
        if (!::IsWindow(param.hWnd))
            break;
        const DWORD dwStart = ::timeGetTime();
        ::SendMessageW(param.hWnd, WM_D3D_RENDER, 0, 0);
        dwLastFrame = ::timeGetTime() - dwStart;
    }
    return 0;
}
