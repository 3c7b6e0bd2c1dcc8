#include <windows.h>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/password/PasswordKeyboard.h"
#include "lobby-controls/password/PasswordModule.h"
#include "lobby-controls/password/PasswordResource.h"
#include "ui/images/BitImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"
#include "ui/skin/SkinResourceManager.h"

using CommonkitPassword::Resolve;

namespace {

constexpr int kStateCount = 3;   // normal, hover, pressed
constexpr COLORREF kColorKey = RGB(255, 0, 255);
constexpr COLORREF kActiveText = RGB(0, 0, 0);
constexpr COLORREF kInactiveText = RGB(125, 125, 125);
constexpr COLORREF kEditBorder = RGB(92, 100, 105);
constexpr COLORREF kDialogBack = RGB(215, 241, 254);

// The shipped pictures' sizes, kept when a picture is missing so the keys stay where the
// hit test expects them.
CSize StateSize(UINT uBitmapID, int cxState, int cyState, int nStates)
{
    const SIZE size = CommonkitPassword::GetBitmapSize(uBitmapID, SIZE{cxState * nStates, cyState});
    return CSize(static_cast<int>(size.cx) / nStates, static_cast<int>(size.cy));
}

void DrawStateImage(CDC* pDC, CBitImage& image, const CRect& rc, int nState)
{
    if (image.IsNull())
    {
        pDC->FillSolidRect(&rc, nState == 0 ? RGB(228, 238, 248) : RGB(200, 220, 240));
        pDC->Draw3dRect(&rc, RGB(122, 168, 208), RGB(122, 168, 208));
        return;
    }
    image.TransDrawImage(pDC, rc.left, rc.top, rc.Width(), rc.Height(), nState * rc.Width(), 0, kColorKey);
}

void DrawChar(CDC* pDC, int x, int y, WCHAR ch, COLORREF crText)
{
    pDC->SetTextColor(crText);
    pDC->TextOut(x, y, &ch, 1);
}

} // namespace

CPasswordKeyboard::CPasswordKeyboard(CWnd* pEdit, const CPasswordKeyLayout::RandomSource& random)
    : CDialog(IDD_PASSWORD_KEYBOARD), m_pEdit(pEdit), m_KeyLayout(random),
      m_sizeKey(StateSize(IDB_PASSWORD_KEY_ITEM, 22, 22, kStateCount)),
      m_sizeSpecial(StateSize(IDB_PASSWORD_KEY_SPECIAL, 34, 22, kStateCount)),
      m_sizeBackspace(StateSize(IDB_PASSWORD_KEY_BACK, 47, 22, kStateCount)),
      m_sizeBackground(StateSize(IDB_PASSWORD_BACKGROUND, 314, 107, 1)),
      m_sizeSmallItem(StateSize(IDB_PASSWORD_SMALL_ITEM, 11, 11, kStateCount))
{
}

CPasswordKeyboard::~CPasswordKeyboard()
{
    if (m_hWnd)
        DestroyWindow();
}

WORD CPasswordKeyboard::GetVirualKeyCode(WORD wRow, WORD wColumn) const
{
    if (wRow == ROW_SPECIAL)
    {
        switch (wColumn)
        {
        case COLUMN_BACKSPACE: return VK_CODE_BACKSPACE;
        case COLUMN_SHIFT: return VK_CODE_SHIFT;
        case COLUMN_CAPSLOCK: return VK_CODE_CAPSLOCK;
        default: return 0;
        }
    }
    return m_KeyLayout.GetKeyCode(wRow, wColumn, m_bShiftStatus, m_bCapsLockStatus);
}

// The Shift and Caps Lock keys sit one backspace height plus a pixel below the margin,
// for painting and hit testing alike.
CRect CPasswordKeyboard::GetKeyRect(WORD wRow, WORD wColumn) const
{
    const int cxStep = m_sizeKey.cx + 1;
    if (wRow < CPasswordKeyLayout::ROW_COUNT)
    {
        if (wColumn >= CPasswordKeyLayout::GetKeyCount(wRow))
            return CRect();
        const int x = KEY_MARGIN + wColumn * cxStep;
        const int y = KEY_MARGIN + wRow * (m_sizeKey.cy + 1);
        return CRect(x, y, x + m_sizeKey.cx, y + m_sizeKey.cy);
    }
    if (wRow != ROW_SPECIAL)
        return CRect();
    const int xShift = KEY_MARGIN + 10 * cxStep;
    const int yShift = m_sizeBackspace.cy + KEY_MARGIN + 1;
    switch (wColumn)
    {
    case COLUMN_BACKSPACE:
    {
        const int x = KEY_MARGIN + 11 * cxStep;
        return CRect(x, KEY_MARGIN, x + m_sizeBackspace.cx, KEY_MARGIN + m_sizeBackspace.cy);
    }
    case COLUMN_SHIFT:
        return CRect(xShift, yShift, xShift + m_sizeSpecial.cx, yShift + m_sizeSpecial.cy);
    case COLUMN_CAPSLOCK:
    {
        const int x = xShift + m_sizeSpecial.cx + 1;
        return CRect(x, yShift, x + m_sizeSpecial.cx, yShift + m_sizeSpecial.cy);
    }
    default:
        return CRect();
    }
}

void CPasswordKeyboard::SetCurrentStation(CPoint point)
{
    WORD wRow = KEY_NONE;
    WORD wColumn = KEY_NONE;
    if (point.x >= KEY_MARGIN && point.y >= KEY_MARGIN)
    {
        const int nColumn = (point.x - KEY_MARGIN) / (m_sizeKey.cx + 1);
        const int nRow = (point.y - KEY_MARGIN) / (m_sizeKey.cy + 1);
        if (nRow < CPasswordKeyLayout::ROW_COUNT && nColumn < CPasswordKeyLayout::GetKeyCount(static_cast<WORD>(nRow)))
        {
            wRow = static_cast<WORD>(nRow);
            wColumn = static_cast<WORD>(nColumn);
        }
        else if (nRow <= 1)
        {
            for (WORD wSpecial : {COLUMN_BACKSPACE, COLUMN_SHIFT, COLUMN_CAPSLOCK})
            {
                if (GetKeyRect(ROW_SPECIAL, wSpecial).PtInRect(point))
                {
                    wRow = ROW_SPECIAL;
                    wColumn = wSpecial;
                    break;
                }
            }
        }
    }
    m_wHoverRow = wRow;
    m_wHoverColumn = wColumn;
}

BOOL CPasswordKeyboard::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bMouseDown = false;
    m_wHoverRow = m_wHoverColumn = KEY_NONE;
    m_bShiftStatus = ::GetKeyState(VK_SHIFT) < 0;
    m_bCapsLockStatus = (::GetKeyState(VK_CAPITAL) & 1) != 0;

    CRect rcWindow;
    CRect rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    SetWindowPos(nullptr, 0, 0, m_sizeBackground.cx + rcWindow.Width() - rcClient.Width(),
                 m_sizeBackground.cy + rcWindow.Height() - rcClient.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The box gives the focus once the keyboard stands in its place.
    return FALSE;
}

BOOL CPasswordKeyboard::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd && pMsg->hwnd == m_hWnd)
    {
        const bool bKeyDown = pMsg->message == WM_KEYDOWN;
        const bool bShiftUp = pMsg->message == WM_KEYUP && pMsg->wParam == VK_SHIFT;
        if (bKeyDown || bShiftUp)
        {
            const bool bShift = m_bShiftStatus;
            const bool bCapsLock = m_bCapsLockStatus;
            if (bKeyDown && pMsg->wParam == VK_CAPITAL)
                m_bCapsLockStatus = (::GetKeyState(VK_CAPITAL) & 1) != 0;
            else
                m_bShiftStatus = ::GetKeyState(VK_SHIFT) < 0;
            if (bShift != m_bShiftStatus || bCapsLock != m_bCapsLockStatus)
                RedrawKeyboard();
            // Typing on the real keyboard does not reach the box while this one is open.
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CPasswordKeyboard::DestroyWindow()
{
    if (m_bDestroying || !m_hWnd)
        return FALSE;
    m_bDestroying = true;
    const BOOL bDestroyed = CDialog::DestroyWindow();
    m_bDestroying = false;
    m_bMouseDown = false;
    return bDestroyed;
}

void CPasswordKeyboard::OnNcPaint()
{
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (!hDC)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    HBRUSH hBrush = ::CreateSolidBrush(Resolve(CSkinEdit::m_SkinAttribute.m_crEnableBorder, kEditBorder));
    ::FrameRect(hDC, &rcWindow, hBrush);
    ::DeleteObject(hBrush);
    ::ReleaseDC(m_hWnd, hDC);
}

void CPasswordKeyboard::OnKillFocus(CWnd* pNewWnd)
{
    CDialog::OnKillFocus(pNewWnd);
    DestroyWindow();
}

BOOL CPasswordKeyboard::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CDialog::OnSetCursor(pWnd, nHitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const WORD wRow = m_wHoverRow;
    const WORD wColumn = m_wHoverColumn;
    SetCurrentStation(point);
    if (wRow != m_wHoverRow || wColumn != m_wHoverColumn)
        RedrawKeyboard();
    HCURSOR hCursor = nullptr;
    if (IsHovering())
    {
        hCursor = ::LoadCursorW(CommonkitModule(), MAKEINTRESOURCEW(IDC_PASSWORD_KEY_CURSOR));
        if (!hCursor)
            hCursor = ::LoadCursorW(nullptr, IDC_HAND);
    }
    ::SetCursor(hCursor ? hCursor : ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

// The press is tested at the message's own point, not only through the cursor hover:
// a click can arrive with no cursor message before it (touch, input injected by tools).
void CPasswordKeyboard::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    SetCurrentStation(point);
    if (!IsHovering())
        return;
    SetCapture();
    m_bMouseDown = true;
    RedrawKeyboard();
}

void CPasswordKeyboard::OnLButtonUp(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonUp(nFlags, point);
    if (!m_bMouseDown)
        return;
    m_bMouseDown = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    const WORD wRow = m_wHoverRow;
    const WORD wColumn = m_wHoverColumn;
    SetCurrentStation(point);
    if (IsHovering() && wRow == m_wHoverRow && wColumn == m_wHoverColumn)
        PressKey(wRow, wColumn);
    RedrawKeyboard();
}

void CPasswordKeyboard::PressKey(WORD wRow, WORD wColumn)
{
    if (wRow == ROW_SPECIAL && wColumn == COLUMN_SHIFT)
    {
        m_bShiftStatus = !m_bShiftStatus;
        return;
    }
    if (wRow == ROW_SPECIAL && wColumn == COLUMN_CAPSLOCK)
    {
        // The system's toggle changes; this keyboard follows it through the key messages.
        INPUT input[2] = {};
        input[0].type = INPUT_KEYBOARD;
        input[0].ki.wVk = VK_CAPITAL;
        input[1] = input[0];
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof(INPUT));
        return;
    }
    const WORD wCode = GetVirualKeyCode(wRow, wColumn);
    if (wCode == 0)
        return;
    m_bShiftStatus = ::GetKeyState(VK_SHIFT) < 0;
    if (::IsWindow(CWnd::HandleOf(m_pEdit)))
        m_pEdit->SendMessage(WM_CHAR, wCode, 0);
}

void CPasswordKeyboard::RedrawKeyboard()
{
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CPasswordKeyboard::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!pDC || rcClient.IsRectEmpty())
        return TRUE;
    CBufferDC buffer(pDC, rcClient);
    // Without the memory the keys are still drawn, straight onto the window.
    DrawKeyboard(buffer.IsValid() ? &buffer : pDC, rcClient.Width(), rcClient.Height());
    return TRUE;
}

void CPasswordKeyboard::DrawKeyboard(CDC* pDC, int nWidth, int nHeight)
{
    const HINSTANCE hModule = CommonkitModule();
    const CSkinRenderManager* pRender = CSkinRenderManager::GetInstance();
    CBitImage imageBack, imageKey, imageSpecial, imageBackspace;
    const struct
    {
        CBitImage* pImage;
        UINT uID;
    } images[] = {{&imageBack, IDB_PASSWORD_BACKGROUND},
                  {&imageKey, IDB_PASSWORD_KEY_ITEM},
                  {&imageSpecial, IDB_PASSWORD_KEY_SPECIAL},
                  {&imageBackspace, IDB_PASSWORD_KEY_BACK}};
    for (const auto& item : images)
    {
        if (item.pImage->LoadFromResource(hModule, item.uID) && pRender)
            pRender->RenderImage(*item.pImage);
    }

    if (imageBack.IsNull())
        pDC->FillSolidRect(0, 0, nWidth, nHeight, Resolve(CSkinDialog::m_SkinAttribute.m_crBackGround, kDialogBack));
    else
        imageBack.BitBlt(pDC->GetSafeHdc(), 0, 0);

    CScopedSelect font(pDC, CSkinResourceManager::GetSkinFont());
    pDC->SetBkMode(TRANSPARENT);

    auto stateOf = [this](WORD wRow, WORD wColumn, bool bLatched) {
        const bool bHover = m_wHoverRow == wRow && m_wHoverColumn == wColumn;
        if (bHover && m_bMouseDown)
            return 2;
        return bHover || bLatched ? 1 : 0;
    };

    for (WORD wRow = 0; wRow < CPasswordKeyLayout::ROW_COUNT; ++wRow)
    {
        const bool bShifted = CPasswordKeyLayout::IsShiftedChar(wRow, m_bShiftStatus, m_bCapsLockStatus);
        for (WORD wColumn = 0; wColumn < CPasswordKeyLayout::GetKeyCount(wRow); ++wColumn)
        {
            const CRect rc = GetKeyRect(wRow, wColumn);
            DrawStateImage(pDC, imageKey, rc, stateOf(wRow, wColumn, false));
            WCHAR chPlain = 0;
            WCHAR chShifted = 0;
            m_KeyLayout.GetKeyChars(wRow, wColumn, chPlain, chShifted);
            DrawChar(pDC, rc.left + 5, rc.top + 9, chPlain, bShifted ? kInactiveText : kActiveText);
            DrawChar(pDC, rc.left + 15, rc.top + 3, chShifted, bShifted ? kActiveText : kInactiveText);
        }
    }

    pDC->SetTextColor(kActiveText);
    const CRect rcBack = GetKeyRect(ROW_SPECIAL, COLUMN_BACKSPACE);
    DrawStateImage(pDC, imageBackspace, rcBack, stateOf(ROW_SPECIAL, COLUMN_BACKSPACE, false));
    pDC->TextOut(rcBack.left + 20, rcBack.top + 7, L"←", 1);

    const CRect rcShift = GetKeyRect(ROW_SPECIAL, COLUMN_SHIFT);
    DrawStateImage(pDC, imageSpecial, rcShift, stateOf(ROW_SPECIAL, COLUMN_SHIFT, m_bShiftStatus));
    pDC->TextOut(rcShift.left + 5, rcShift.top + 6, L"Shift", 5);

    const CRect rcCaps = GetKeyRect(ROW_SPECIAL, COLUMN_CAPSLOCK);
    DrawStateImage(pDC, imageSpecial, rcCaps, stateOf(ROW_SPECIAL, COLUMN_CAPSLOCK, m_bCapsLockStatus));
    pDC->TextOut(rcCaps.left + 8, rcCaps.top + 6, L"Caps", 4);
}
