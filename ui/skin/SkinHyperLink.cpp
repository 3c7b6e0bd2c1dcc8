#include <windows.h>

#include "ui/skin/SkinControlSupport.h"
#include "ui/skin/SkinHyperLink.h"
#include "ui/skin/SkinResourceManager.h"

using VeneerControls::Resolve;

CSkinHyperLinkAttribute CSkinHyperLink::m_SkinAttribute;

namespace {

constexpr COLORREF kBackColor = RGB(250, 250, 250);
constexpr COLORREF kHoverText = RGB(250, 0, 0);
constexpr COLORREF kNormalText = RGB(0, 0, 220);
constexpr COLORREF kVisitedText = RGB(0, 0, 100);

} // namespace

CSkinHyperLinkAttribute::CSkinHyperLinkAttribute()
    : m_crBackColor(CLR_INVALID), m_crHoverText(CLR_INVALID), m_crNormalText(CLR_INVALID),
      m_crVisitedText(CLR_INVALID)
{
}

CSkinHyperLinkAttribute::~CSkinHyperLinkAttribute() = default;

bool CSkinHyperLinkAttribute::Initialization(CSkinRenderManager*)
{
    m_crBackColor = kBackColor;
    m_crHoverText = kHoverText;
    m_crNormalText = kNormalText;
    m_crVisitedText = kVisitedText;
    return true;
}

CSkinHyperLink::CSkinHyperLink()
    : m_bVisited(false), m_bHovering(false), m_bUnderline(true), m_bAutoRectify(true),
      m_crBackColor(CLR_INVALID), m_crHoverText(CLR_INVALID), m_crNormalText(CLR_INVALID),
      m_crVisitedText(CLR_INVALID)
{
}

CSkinHyperLink::~CSkinHyperLink() = default;

void CSkinHyperLink::SetVisited(bool bVisited)
{
    if (m_bVisited == bVisited)
        return;
    m_bVisited = bVisited;
    VeneerControls::RedrawNow(this);
}

void CSkinHyperLink::SetUnderLine(bool bUnderline)
{
    if (m_bUnderline == bUnderline)
        return;
    m_bUnderline = bUnderline;
    VeneerControls::RedrawNow(this);
}

void CSkinHyperLink::SetBackGroundColor(DWORD crBackColor)
{
    m_crBackColor = crBackColor;
    VeneerControls::RedrawNow(this);
}

void CSkinHyperLink::SetHyperLinkTextColor(DWORD crHoverText, DWORD crNormalText, DWORD crVisitedText)
{
    m_crHoverText = crHoverText;
    m_crNormalText = crNormalText;
    m_crVisitedText = crVisitedText;
    VeneerControls::RedrawNow(this);
}

void CSkinHyperLink::SetAutoRectify(bool bAutoRectify)
{
    if (m_bAutoRectify == bAutoRectify)
        return;
    m_bAutoRectify = bAutoRectify;
    if (bAutoRectify)
        RectifyControl();
}

void CSkinHyperLink::Initialization()
{
    m_bAutoRectify = true;
    RectifyControl();
    if (::IsWindow(m_hWnd))
        ModifyStyle(0, SS_NOTIFY);
}

void CSkinHyperLink::RectifyControl()
{
    if (!::IsWindow(m_hWnd))
        return;
    CString strText = GetWindowText();
    SIZE size{0, 0};
    if (HDC hDC = ::GetDC(m_hWnd))
    {
        {
            // The old font goes back before the DC is released.
            CScopedSelect font(hDC, CSkinResourceManager::GetSkinFont(m_hWnd));
            ::GetTextExtentPoint32W(hDC, strText, strText.GetLength(), &size);
        }
        ::ReleaseDC(m_hWnd, hDC);
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSkinHyperLink::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    Initialization();
}

int CSkinHyperLink::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    Initialization();
    return 0;
}

void CSkinHyperLink::OnPaint()
{
    CPaintDC dc(this);
    const CSkinHyperLinkAttribute& attr = m_SkinAttribute;
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, Resolve(m_crBackColor, attr.m_crBackColor, kBackColor));

    COLORREF crText = Resolve(m_crNormalText, attr.m_crNormalText, kNormalText);
    if (m_bHovering)
        crText = Resolve(m_crHoverText, attr.m_crHoverText, kHoverText);
    else if (m_bVisited)
        crText = Resolve(m_crVisitedText, attr.m_crVisitedText, kVisitedText);

    CScopedSelect font(dc.GetSafeHdc(), CSkinResourceManager::GetSkinFont(m_hWnd));
    dc.SetTextColor(crText);
    dc.SetBkMode(TRANSPARENT);

    const DWORD dwType = GetStyle() & SS_TYPEMASK;
    UINT uFormat = DT_LEFT;
    if (dwType == SS_RIGHT)
        uFormat = DT_RIGHT;
    else if (dwType == SS_CENTER)
        uFormat = DT_CENTER;
    CString strText = GetWindowText();
    dc.DrawText(strText, &rcClient, uFormat | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

BOOL CSkinHyperLink::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(VeneerControls::HandCursor());
    return TRUE;
}

void CSkinHyperLink::OnMouseMove(UINT nFlags, CPoint point)
{
    CStatic::OnMouseMove(nFlags, point);
    if (m_bHovering)
        return;
    m_bHovering = true;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
    VeneerControls::RedrawNow(this);
}

void CSkinHyperLink::OnMouseLeave()
{
    m_bHovering = false;
    VeneerControls::RedrawNow(this);
}

BOOL CSkinHyperLink::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_SETTEXT)
        return CStatic::OnMessage(message, wParam, lParam, pResult);
    *pResult = OnSetTextMesage(wParam, lParam);
    return TRUE;
}

LRESULT CSkinHyperLink::OnSetTextMesage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    if (m_bAutoRectify)
        RectifyControl();
    return lResult;
}
