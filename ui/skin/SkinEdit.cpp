#include <windows.h>

#include "ui/skin/SkinControlSupport.h"
#include "ui/skin/SkinEdit.h"

using VeneerControls::Resolve;

CSkinEditAttribute CSkinEdit::m_SkinAttribute;

namespace {

// The shared values after Initialization, used while a scheme has not been applied yet.
constexpr COLORREF kEnableBack = RGB(255, 255, 255);
constexpr COLORREF kDisableBack = RGB(125, 125, 125);
constexpr COLORREF kEnableText = RGB(10, 10, 10);
constexpr COLORREF kDisableText = RGB(50, 50, 50);
constexpr COLORREF kEnableBorder = RGB(92, 100, 105);

void RemakeBrush(CBrush& brush, COLORREF crColor)
{
    brush.DeleteObject();
    if (crColor != CLR_INVALID)
        brush.CreateSolidBrush(crColor);
}

} // namespace

CSkinEditAttribute::CSkinEditAttribute()
    : m_crEnableBack(CLR_INVALID), m_crDisableBack(CLR_INVALID), m_crEnableText(CLR_INVALID),
      m_crDisableText(CLR_INVALID), m_crEnableBorder(CLR_INVALID), m_crDisableBorder(CLR_INVALID)
{
}

CSkinEditAttribute::~CSkinEditAttribute() = default;

bool CSkinEditAttribute::Initialization(CSkinRenderManager*)
{
    m_crEnableBack = kEnableBack;
    m_crDisableBack = kDisableBack;
    m_crEnableText = kEnableText;
    m_crDisableText = kDisableText;
    m_crEnableBorder = kEnableBorder;
    m_crDisableBorder = ::GetSysColor(COLOR_WINDOW);
    RemakeBrush(m_brEnable, m_crEnableBack);
    RemakeBrush(m_brDisable, m_crDisableBack);
    return true;
}

CSkinEdit::CSkinEdit() = default;
CSkinEdit::~CSkinEdit() = default;

HBRUSH CSkinEdit::CtlColor(CDC* pDC, UINT)
{
    const CSkinEditAttribute& attr = m_SkinAttribute;
    const bool bEnabled = IsWindowEnabled() != FALSE;
    const CBrush& brush = bEnabled ? attr.m_brEnable : attr.m_brDisable;
    // Before the first scheme the records hold no brush: the parent colours the edit.
    if (!brush.GetSafeHandle())
        return nullptr;
    pDC->SetBkColor(bEnabled ? attr.m_crEnableBack : attr.m_crDisableBack);
    pDC->SetTextColor(bEnabled ? attr.m_crEnableText : attr.m_crDisableText);
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}

void CSkinEdit::OnNcPaint()
{
    const CSkinEditAttribute& attr = m_SkinAttribute;
    if (IsWindowEnabled())
        PaintNonClient(Resolve(CLR_INVALID, attr.m_crEnableBorder, kEnableBorder),
                       Resolve(CLR_INVALID, attr.m_crEnableBack, kEnableBack));
    else
        PaintNonClient(Resolve(CLR_INVALID, attr.m_crDisableBorder, ::GetSysColor(COLOR_WINDOW)),
                       Resolve(CLR_INVALID, attr.m_crDisableBack, kDisableBack));
}

void CSkinEdit::PaintNonClient(DWORD crBorder, DWORD crBackGround)
{
    // The rings cover the border only: the scroll bars the style asks for are the default
    // painting's, and left out they show whatever the screen held there.
    if ((GetStyle() & (WS_VSCROLL | WS_HSCROLL)) != 0)
        Default();
    DrawControlView(nullptr, crBorder, crBackGround);
}

// The rings lie in the non-client border, so they are drawn in the window DC: a client DC
// would clip them away and leave the border unpainted.
void CSkinEdit::DrawControlView(CDC* pDC, DWORD crBorder, DWORD crBackGround)
{
    if (!::IsWindow(m_hWnd))
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);

    HDC hDC = pDC ? pDC->GetSafeHdc() : ::GetWindowDC(m_hWnd);
    if (!hDC)
        return;
    const bool bClientEdge = (GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    VeneerControls::FrameSolid(hDC, rcWindow, bClientEdge ? crBorder : crBackGround);
    rcWindow.DeflateRect(1, 1);
    VeneerControls::FrameSolid(hDC, rcWindow, crBackGround);
    if (!pDC)
        ::ReleaseDC(m_hWnd, hDC);
}

CSkinEditEx::CSkinEditEx()
    : m_crEnableBack(m_SkinAttribute.m_crEnableBack), m_crDisableBack(m_SkinAttribute.m_crDisableBack),
      m_crEnableText(m_SkinAttribute.m_crEnableText), m_crDisableText(m_SkinAttribute.m_crDisableText),
      m_crEnableBorder(m_SkinAttribute.m_crEnableBorder),
      m_crDisableBorder(m_SkinAttribute.m_crDisableBorder)
{
}

CSkinEditEx::~CSkinEditEx()
{
    m_brEnable.DeleteObject();
    m_brDisable.DeleteObject();
}

void CSkinEditEx::SetEnableColor(DWORD crText, DWORD crBackGround, DWORD crBorder)
{
    m_crEnableText = crText;
    m_crEnableBack = crBackGround;
    m_crEnableBorder = crBorder;
    RemakeBrush(m_brEnable, crBackGround);
    VeneerControls::RedrawNow(this);
}

void CSkinEditEx::SetDisableColor(DWORD crText, DWORD crBackGround, DWORD crBorder)
{
    m_crDisableText = crText;
    m_crDisableBack = crBackGround;
    m_crDisableBorder = crBorder;
    RemakeBrush(m_brDisable, crBackGround);
    VeneerControls::RedrawNow(this);
}

HBRUSH CSkinEditEx::CtlColor(CDC* pDC, UINT)
{
    const CSkinEditAttribute& attr = m_SkinAttribute;
    const bool bEnabled = IsWindowEnabled() != FALSE;
    const CBrush& own = bEnabled ? m_brEnable : m_brDisable;
    const CBrush& shared = bEnabled ? attr.m_brEnable : attr.m_brDisable;
    HBRUSH hBrush = static_cast<HBRUSH>(own.GetSafeHandle() ? own.GetSafeHandle() : shared.GetSafeHandle());
    if (!hBrush)
        return nullptr;
    if (bEnabled)
    {
        pDC->SetBkColor(Resolve(m_crEnableBack, attr.m_crEnableBack, kEnableBack));
        pDC->SetTextColor(Resolve(m_crEnableText, attr.m_crEnableText, kEnableText));
    }
    else
    {
        pDC->SetBkColor(Resolve(m_crDisableBack, attr.m_crDisableBack, kDisableBack));
        pDC->SetTextColor(Resolve(m_crDisableText, attr.m_crDisableText, kDisableText));
    }
    return hBrush;
}

void CSkinEditEx::OnNcPaint()
{
    const CSkinEditAttribute& attr = m_SkinAttribute;
    if (IsWindowEnabled())
        PaintNonClient(Resolve(m_crEnableBorder, attr.m_crEnableBorder, kEnableBorder),
                       Resolve(m_crEnableBack, attr.m_crEnableBack, kEnableBack));
    else
        PaintNonClient(Resolve(m_crDisableBorder, attr.m_crDisableBorder, ::GetSysColor(COLOR_WINDOW)),
                       Resolve(m_crDisableBack, attr.m_crDisableBack, kDisableBack));
}
