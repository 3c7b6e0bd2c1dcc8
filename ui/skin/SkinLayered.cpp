#include <windows.h>

#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinDraw.h"

namespace {

struct CutChildren
{
    HWND hOwner;
    HRGN hRegion;
};

} // namespace

CSkinLayered::CSkinLayered() : m_pOwnerWnd(nullptr) {}

CSkinLayered::~CSkinLayered() = default;

void CSkinLayered::CreateLayered(CWnd* pOwnerWnd, CRect& rcWindow)
{
    if (!pOwnerWnd || !pOwnerWnd->m_hWnd || m_hWnd)
        return;
    m_pOwnerWnd = pOwnerWnd;
    CreateEx(WS_EX_LAYERED, L"STATIC", L"", 0, rcWindow.left, rcWindow.top, rcWindow.Width(),
             rcWindow.Height(), pOwnerWnd->m_hWnd, nullptr);
}

void CSkinLayered::InitLayeredArea(CDC* pDCImage, BYTE cbAlpha, CRect& rcUnLayered,
                                   CPoint& ptRoundSize, bool bUnLayeredChild)
{
    if (!pDCImage || !pDCImage->GetSafeHdc() || !m_hWnd)
        return;
    BITMAP bm = {};
    HGDIOBJ hBitmap = ::GetCurrentObject(pDCImage->GetSafeHdc(), OBJ_BITMAP);
    if (!hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm) || bm.bmWidth == 0 || bm.bmHeight == 0)
        return;

    SIZE size = {bm.bmWidth, bm.bmHeight};
    POINT ptSource = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, cbAlpha, AC_SRC_ALPHA};
    {
        CClientDC dc(this);
        ::UpdateLayeredWindow(m_hWnd, dc.GetSafeHdc(), nullptr, &size, pDCImage->GetSafeHdc(),
                              &ptSource, 0, &blend, ULW_ALPHA);
    }

    HRGN hRegion = ::CreateRectRgn(0, 0, size.cx, size.cy);
    if (bUnLayeredChild && m_pOwnerWnd && m_pOwnerWnd->m_hWnd)
    {
        CutChildren cut = {m_pOwnerWnd->m_hWnd, hRegion};
        ::EnumChildWindows(cut.hOwner, EnumChildProc, reinterpret_cast<LPARAM>(&cut));
    }
    if (!rcUnLayered.IsRectEmpty())
    {
        HRGN hHole = ::CreateRoundRectRgn(rcUnLayered.left, rcUnLayered.top, rcUnLayered.right + 1,
                                          rcUnLayered.bottom + 1, ptRoundSize.x, ptRoundSize.y);
        ::CombineRgn(hRegion, hRegion, hHole, RGN_DIFF);
        ::DeleteObject(hHole);
    }
    SetWindowRgn(hRegion, TRUE);
}

void CSkinLayered::InitLayeredArea(CPngImage& image, BYTE cbAlpha, CRect& rcUnLayered,
                                   CPoint& ptRoundSize, bool bUnLayeredChild)
{
    if (image.IsNull())
        return;
    CImage buffer;
    if (!buffer.Create(image.GetWidth(), image.GetHeight(), 32, CImage::createAlphaChannel))
        return;
    Veneer::CImageDC bufferDC(buffer);
    image.DrawImage(&bufferDC, 0, 0);
    InitLayeredArea(&bufferDC, cbAlpha, rcUnLayered, ptRoundSize, bUnLayeredChild);
}

BOOL CALLBACK CSkinLayered::EnumChildProc(HWND hWnd, LPARAM lParam)
{
    const auto* pCut = reinterpret_cast<const CutChildren*>(lParam);
    if (!pCut || ::GetParent(hWnd) != pCut->hOwner)
        return TRUE;
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return TRUE;
    ::MapWindowPoints(HWND_DESKTOP, pCut->hOwner, reinterpret_cast<POINT*>(&rc), 2);
    HRGN hChild = ::CreateRectRgnIndirect(&rc);
    ::CombineRgn(pCut->hRegion, pCut->hRegion, hChild, RGN_DIFF);
    ::DeleteObject(hChild);
    return TRUE;
}

void CSkinLayered::OnClose()
{
    if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd)
        m_pOwnerWnd->PostMessage(WM_CLOSE);
}

void CSkinLayered::OnSetFocus(CWnd*)
{
    if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd)
        m_pOwnerWnd->SetFocus();
}
