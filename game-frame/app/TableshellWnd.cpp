#include <windows.h>

#include "game-frame/app/TableshellWnd.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/view/TableshellView.h"

CTableshellWnd::CTableshellWnd() : m_bMaxShow(false), m_pIClientKernel(nullptr)
{
}

CTableshellWnd::~CTableshellWnd()
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->UnRegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, static_cast<ITableshellWnd*>(this));
}

void CTableshellWnd::Release()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    else
        delete this;
}

void* CTableshellWnd::QueryInterface(REFGUID Guid, DWORD dwQueryVer)
{
    if (InterfaceMatches(Guid, dwQueryVer, IID_ITableshellWnd) || InterfaceMatches(Guid, dwQueryVer, IID_IUnknownEx))
        return static_cast<ITableshellWnd*>(this);
    return nullptr;
}

int CTableshellWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (pGlobalUnits != nullptr)
    {
        pGlobalUnits->RegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, static_cast<ITableshellWnd*>(this));
        m_pIClientKernel = pGlobalUnits->QueryGlobalModule<IClientKernel>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel);
    }

    // The least layout size, centred in the work area.
    RECT rcWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const int nWidth = kLeastWidth < rcWork.right - rcWork.left ? kLeastWidth : rcWork.right - rcWork.left;
    const int nHeight = kLeastHeight < rcWork.bottom - rcWork.top ? kLeastHeight : rcWork.bottom - rcWork.top;
    m_rcNormalSize.SetRect(rcWork.left + (rcWork.right - rcWork.left - nWidth) / 2,
                           rcWork.top + (rcWork.bottom - rcWork.top - nHeight) / 2, 0, 0);
    m_rcNormalSize.right = m_rcNormalSize.left + nWidth;
    m_rcNormalSize.bottom = m_rcNormalSize.top + nHeight;
    ::SetWindowPos(m_hWnd, nullptr, m_rcNormalSize.left, m_rcNormalSize.top, nWidth, nHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);

    // The game's view fills the client area until the side panel joins it.
    if (pGlobalUnits != nullptr)
    {
        if (auto* pView = pGlobalUnits->QueryGlobalModule<ITableshellView>(GLOBAL_MODULE_TABLESHELL_VIEW,
                                                                          IID_ITableshellView))
        {
            pView->CreateGameViewWnd(this, kGameViewID);
            LayoutGameView();
        }
    }
    return 0;
}

void CTableshellWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    LayoutGameView();
}

void CTableshellWnd::LayoutGameView()
{
    const HWND hView = ::GetDlgItem(m_hWnd, kGameViewID);
    if (hView == nullptr)
        return;
    RECT rcClient{};
    ::GetClientRect(m_hWnd, &rcClient);
    ::SetWindowPos(hView, nullptr, 0, 0, rcClient.right, rcClient.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTableshellWnd::OnDestroy()
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->UnRegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, static_cast<ITableshellWnd*>(this));
    m_pIClientKernel = nullptr;
    CFrameWnd::OnDestroy();
}

bool CTableshellWnd::ShowGameRule()
{
    return false;
}

bool CTableshellWnd::MaxSizeWindow()
{
    if (m_bMaxShow)
        return true;
    m_bMaxShow = true;
    ::GetWindowRect(m_hWnd, &m_rcNormalSize);
    RECT rcWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    ::SetWindowPos(m_hWnd, nullptr, rcWork.left - 2, rcWork.top - 2, rcWork.right - rcWork.left + 4,
                   rcWork.bottom - rcWork.top + 4, SWP_NOZORDER);
    return true;
}

bool CTableshellWnd::RestoreWindow()
{
    if (!m_bMaxShow)
        return true;
    m_bMaxShow = false;
    ::SetWindowPos(m_hWnd, nullptr, m_rcNormalSize.left, m_rcNormalSize.top, m_rcNormalSize.Width(),
                   m_rcNormalSize.Height(), SWP_NOZORDER);
    return true;
}

bool CTableshellWnd::AllowGameSound(bool bAllowSound)
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->m_bAllowSound = bAllowSound;
    return true;
}

bool CTableshellWnd::AllowGameLookon(DWORD dwUserID, bool bAllowLookon)
{
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->SendUserLookon(dwUserID, bAllowLookon);
    return true;
}

bool CTableshellWnd::OnGameOptionChange()
{
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (m_pIClientKernel == nullptr || pGlobalUnits == nullptr)
        return true;
    AllowGameSound(pGlobalUnits->m_bAllowSound);
    AllowGameLookon(0, pGlobalUnits->m_bAllowLookon);
    m_pIClientKernel->GameOptionChange();
    return true;
}
