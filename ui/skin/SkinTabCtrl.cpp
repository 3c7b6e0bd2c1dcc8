#include <windows.h>

#include "ui/skin/SkinControlSupport.h"
#include "ui/skin/SkinResourceManager.h"
#include "ui/skin/SkinTabCtrl.h"

namespace {

constexpr int kTabBandHeight = 21;   // the page starts this far below the top

void FillPolygon(HDC hDC, const POINT* pPoints, int nCount, COLORREF crFill)
{
    CBrush brush(crFill);
    CPen pen(PS_SOLID, 1, crFill);
    CScopedSelect selectBrush(hDC, brush);
    CScopedSelect selectPen(hDC, pen);
    ::Polygon(hDC, pPoints, nCount);
}

void DrawLines(HDC hDC, const POINT* pPoints, int nCount, COLORREF crLine)
{
    CPen pen(PS_SOLID, 1, crLine);
    CScopedSelect select(hDC, pen);
    ::Polyline(hDC, pPoints, nCount);
}

} // namespace

CSkinTabCtrl::CSkinTabCtrl()
    : m_bRenderImage(false), m_bDraw3D(false), m_crBackGround(RGB(250, 250, 250)),
      m_crControlBack(RGB(250, 250, 250)), m_crControlBorder(RGB(145, 168, 183)),
      m_crTabNormalBack(RGB(250, 250, 250)), m_crTabSelectBack(RGB(250, 250, 250)),
      m_crTabNormalText(RGB(0, 0, 0)), m_crTabSelectText(RGB(0, 0, 0))
{
}

CSkinTabCtrl::~CSkinTabCtrl() = default;

void CSkinTabCtrl::RedrawControl()
{
    VeneerControls::RedrawNow(this);
}

void CSkinTabCtrl::SetRenderImage(bool bRenderImage)
{
    m_bRenderImage = bRenderImage;
    RedrawControl();
}

void CSkinTabCtrl::SetDraw3D(bool bDraw3D)
{
    m_bDraw3D = bDraw3D;
}

void CSkinTabCtrl::SetTabCtrlColor(DWORD crBackGround, DWORD crControlBorder)
{
    m_crBackGround = crBackGround;
    m_crControlBack = crBackGround;
    m_crTabNormalBack = crBackGround;
    m_crTabSelectBack = crBackGround;
    m_crControlBorder = crControlBorder;
    RedrawControl();
}

void CSkinTabCtrl::SetTabCtrlColor(DWORD crBackGround, DWORD crControlBack, DWORD crControlBorder,
                                   DWORD crTabNormalBack, DWORD crTabSelectBack)
{
    m_crBackGround = crBackGround;
    m_crControlBack = crControlBack;
    m_crControlBorder = crControlBorder;
    m_crTabNormalBack = crTabNormalBack;
    m_crTabSelectBack = crTabSelectBack;
    RedrawControl();
}

void CSkinTabCtrl::SetTabCtrlColor(DWORD crBackGround, DWORD crControlBack, DWORD crControlBorder,
                                   DWORD crTabNormalBack, DWORD crTabSelectBack, DWORD crTabNormalText,
                                   DWORD crTabSelectText)
{
    m_crBackGround = crBackGround;
    m_crControlBack = crControlBack;
    m_crControlBorder = crControlBorder;
    m_crTabNormalBack = crTabNormalBack;
    m_crTabSelectBack = crTabSelectBack;
    m_crTabNormalText = crTabNormalText;
    m_crTabSelectText = crTabSelectText;
    RedrawControl();
}

void CSkinTabCtrl::OnPaint()
{
    CPaintDC dc(this);
    HDC hDC = dc.GetSafeHdc();
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    dc.FillSolidRect(&rcClip, m_crBackGround);

    CRect rcPage;
    GetClientRect(&rcPage);
    rcPage.top += kTabBandHeight;
    if (m_crControlBack != m_crBackGround)
        dc.FillSolidRect(&rcPage, m_crControlBack);

    dc.SetBkMode(TRANSPARENT);
    CScopedSelect font(hDC, CSkinResourceManager::GetSkinFont(m_hWnd));
    VeneerControls::FrameSolid(hDC, rcPage, m_crControlBorder);

    const COLORREF crWhite = RGB(255, 255, 255);
    if (m_bDraw3D)
    {
        const POINT line[] = {{rcPage.left, rcPage.top + 1}, {rcPage.right, rcPage.top + 1}};
        DrawLines(hDC, line, 2, crWhite);
    }

    const int nSelected = GetCurSel();
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i)
    {
        WCHAR szText[200] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = szText;
        item.cchTextMax = 200;
        GetItem(i, &item);
        CRect rcItem;
        GetItemRect(i, &rcItem);
        const LONG l = rcItem.left, t = rcItem.top, r = rcItem.right, b = rcItem.bottom;

        CRect rcText(rcItem);
        if (i == nSelected)
        {
            const POINT fill[] = {{l + 1, t + 2}, {l + 2, t + 1}, {r - 1, t + 1}, {r, t + 2}, {r, b + 1}, {l + 1, b + 1}};
            FillPolygon(hDC, fill, 6, m_crTabSelectBack);
            if (m_bDraw3D)
            {
                const POINT light[] = {{l + 1, b}, {l + 1, t + 2}, {l + 2, t + 1}, {r - 2, t + 1}, {r - 1, t + 2}, {r - 1, b + 1}};
                DrawLines(hDC, light, 6, crWhite);
            }
            dc.SetTextColor(m_crTabSelectText);
            rcText.top += 3;
        }
        else
        {
            const POINT fill[] = {{l + 1, t + 2}, {l + 2, t + 1}, {r - 1, t + 1}, {r, t + 2}, {r, b}, {l + 1, b}};
            FillPolygon(hDC, fill, 6, m_crTabNormalBack);
            dc.SetTextColor(m_crTabNormalText);
            rcText.top += 2;
            const POINT under[] = {{l, b - 1}, {r, b - 1}};
            DrawLines(hDC, under, 2, m_crControlBorder);
        }
        const POINT outline[] = {{l, b - 1}, {l, t + 2}, {l + 2, t}, {r - 2, t}, {r, t + 2}, {r, b - 1}};
        DrawLines(hDC, outline, 6, m_crControlBorder);
        dc.DrawText(szText, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
