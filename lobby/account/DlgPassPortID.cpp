/*
 * Runs a modal identity check: a number entered on a shuffled on-screen keyboard, plus a picture
 * code. The dialog owns both the captcha control and the keyboard and hands them the same random
 * source. Focus drives the keyboard: entering the number edit creates it, and a message posted on
 * leaving decides, once the focus has settled, whether it goes. Keys are sent to the edit as
 * characters, so the number is read back from the edit like typed text. OK checks the number
 * first, then the code, and only then fills the stored number.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgPassPortID.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "lobby-controls/information/Information.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{
// Posted to itself when the number edit loses the focus; registered, so that no message of
// a derived dialog is taken for it.
UINT CheckKeyboardFocusMessage()
{
    // Registered once and cached in the static. The value is only known at run time, so OnMessage
    // compares against it instead of using a case label.
    static const UINT uMessage = ::RegisterWindowMessageW(L"VxPassPortCheckKeyboardFocus");
    return uMessage;
}
constexpr COLORREF kDialogBack = RGB(215, 241, 254);
constexpr LPCWSTR kBackImage = L"DLG_PASSPORT_ID_BACK";
constexpr LPCWSTR kKeyboardBack = L"DLG_PASSPORTID_KEYBOARDS_BACK";
constexpr LPCWSTR kKeySmall = L"BT_PASSPORTID_KEYBOARDS_SMALL";
constexpr LPCWSTR kKeyBig = L"BT_PASSPORTID_KEYBOARDS_BIG";
constexpr LPCWSTR kWrongCode = L"验证码输入错误，请重新输入！";

int RunRandom(const VerifyRandom& random)
{
    return random ? random() : std::rand();
}

// Draws are taken as unsigned: a source answering negatives still picks a valid index.
int RandomBelow(const VerifyRandom& random, int nCount)
{
    // nCount must be above zero. A draw of -1 becomes 4294967295, and modulo 11 that gives index
    // 3, where a signed remainder would have given -1.
    return static_cast<int>(static_cast<unsigned>(RunRandom(random)) % static_cast<unsigned>(nCount));
}

// True also when the image was loaded earlier. The keyboard object outlives its windows and runs
// OnInitDialog for each new one, so the pictures are read from the resources only once.
bool LoadPng(CPngImage& image, LPCWSTR pszName)
{
    if (!image.IsNull())
        return true;
    HINSTANCE hInstance = AfxFindResourceHandle(pszName, L"PNG");
    return hInstance != nullptr && image.LoadImageW(hInstance, pszName);
}

// The font must not hold a GDI object yet. Callers pass a negative height, which asks for the
// character height in pixels and not the cell height.
void MakeBoldFont(CFont& font, int nHeight)
{
    font.CreateFont(nHeight, 0, 0, 0, 800, FALSE, FALSE, FALSE, 134, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    ANTIALIASED_QUALITY, DEFAULT_PITCH, L"宋体");
}

// The dialogs' text font, as the skin has it.
HFONT TextFont()
{
    // The handle belongs to the skin manager; users here select it and must not delete it.
    return CSkinResourceManager::GetSkinFont(CSkinDialog::m_SkinAttribute.m_DefaultFont);
}
} // namespace

// ---------------------------------------------------------------------------------------

CCaptchaStatic::CCaptchaStatic() = default;

CCaptchaStatic::~CCaptchaStatic()
{
    if (m_hPicture != nullptr)
        ::DeleteObject(m_hPicture);
}

int CCaptchaStatic::NextRandom()
{
    return RunRandom(m_Random);
}

// Draws the code before the picture, so a scripted random source must supply the four code draws
// first and then those for the dots. With 62 characters in the alphabet, a draw of 74 gives index
// 12, the letter c. Without a window the code is still set, but no picture is made.
void CCaptchaStatic::NewCode()
{
    const int nAlphabet = static_cast<int>(std::wcslen(kAlphabet));
    for (int i = 0; i < kCodeLength; ++i)
        m_szCode[i] = kAlphabet[RandomBelow(m_Random, nAlphabet)];
    m_szCode[kCodeLength] = L'\0';
    DrawPicture();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// An empty stored code matches nothing, so no text is accepted before the first NewCode. The
// length is checked first, which keeps the loop inside pszText and refuses longer text that merely
// starts with the code.
bool CCaptchaStatic::MatchCode(LPCWSTR pszText) const
{
    if (pszText == nullptr || m_szCode[0] == L'\0' || std::wcslen(pszText) != kCodeLength)
        return false;
    for (int i = 0; i < kCodeLength; ++i)
        if (std::towlower(pszText[i]) != std::towlower(m_szCode[i]))
            return false;
    return true;
}

// Rebuilds the bitmap at the control's current client size, so the control needs its window and
// final size before NewCode is called. A client area of two pixels or less in either direction
// leaves no room inside the frame, and the old picture stays.
void CCaptchaStatic::DrawPicture()
{
    if (m_hWnd == nullptr)
        return;
    RECT rc;
    GetClientRect(&rc);
    const int w = rc.right, h = rc.bottom;
    if (w <= 2 || h <= 2)
        return;
    if (m_hPicture != nullptr)
        ::DeleteObject(m_hPicture);
    // The old bitmap is already deleted, so this assignment must follow at once: on failure the
    // member becomes null, and OnPaint fills the background instead of using a dead handle.
    m_hPicture = CreateTopDownDib(w, h);
    if (m_hPicture == nullptr)
        return;
    m_szPicture = {w, h};

    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    // Declared after dc and therefore destroyed before it, so the selection ends while the device
    // context still exists.
    CScopedSelect picture(&dc, m_hPicture);
    const HDC hDC = dc.GetSafeHdc();
    RECT rcInside = {1, 1, w - 1, h - 1};
    ::FillRect(hDC, &rcInside, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    {
        // The 3-D frame: white top and left, grey bottom and right.
        CPen light(PS_SOLID, 1, RGB(255, 255, 255));
        CPen dark(PS_SOLID, 1, RGB(125, 125, 125));
        CScopedSelect pen(hDC, light);
        ::MoveToEx(hDC, 0, h - 1, nullptr);
        ::LineTo(hDC, 0, 0);
        ::LineTo(hDC, w - 1, 0);
        // LineTo leaves out its end point. The last line therefore runs to x = -1 so that the
        // pixel at x = 0 is drawn as well.
        pen.Select(dark);
        ::LineTo(hDC, w - 1, h - 1);
        ::LineTo(hDC, -1, h - 1);
    }

    // Colours every second pixel in both directions inside the frame, with three draws per dot. A
    // client area of 98 x 27 has 48 x 13 = 624 dots and uses 1872 draws. The code is written
    // afterwards, so the noise lies under the characters.
    for (int x = 1; x < w - 1; x += 2)
        for (int y = 1; y < h - 1; y += 2)
        {
            const int r = RandomBelow(m_Random, 255);
            const int g = RandomBelow(m_Random, 255);
            const int b = RandomBelow(m_Random, 255);
            ::SetPixel(hDC, x, y, RGB(r, g, b));
        }

    CFont bold;
    MakeBoldFont(bold, -16);
    CScopedSelect font(hDC, bold);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    for (int i = 0; i < kCodeLength; ++i)
    {
        // Multiplying before dividing spreads the rounding, so the four cells cover the width
        // without a gap. For w = 98 the edges are 0, 24, 49, 73 and 98.
        RECT rcCell = {i * w / 4, 0, (i + 1) * w / 4, h};
        ::DrawTextW(hDC, &m_szCode[i], 1, &rcCell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

BOOL CCaptchaStatic::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CCaptchaStatic::OnPaint()
{
    // Constructed before any return, because it is what validates the update region; without it
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    if (m_hPicture == nullptr)
    {
        CBrush brush(kDialogBack);
        dc.FillRect(&rc, &brush);
        return;
    }
    CDC picture;
    if (!picture.CreateCompatibleDC(&dc))
        return;
    CScopedSelect select(&picture, m_hPicture);
    dc.BitBlt(0, 0, m_szPicture.cx, m_szPicture.cy, &picture, 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------------------

void tagPassPortKeyLayout::Compute(int nWidth, int nHeight, SIZE szSmall, SIZE szBig, const VerifyRandom& random)
{
    // Places eleven small keys in rows of five, with the last one sharing the third row with the
    // two big keys. For 300 x 130 with keys of 40 x 28 and 60 x 28, gx is 86 / 6 = 14 and gy is 32
    // / 4 = 8. The rows then start at y = 16, 52 and 88. In the third row the small key starts at
    // x = 21, backspace at 75 and reset at 149.
    const int kw = szSmall.cx, kh = szSmall.cy, bw = szBig.cx, bh = szBig.cy;
    const int gx = (nWidth - 5 * kw - 14) / 6;
    const int gy = (nHeight - 3 * kh - 14) / 4;
    for (int i = 0; i < SMALL_KEYS; ++i)
    {
        const int x = 7 + (i % 5 + 1) * gx + (i % 5) * kw;
        const int y = (i / 5 + 2) * gy + (i / 5) * kh;
        rcKey[i] = {x, y, x + kw, y + kh};
    }
    // A Fisher-Yates shuffle from the last place down, using eleven draws. It moves rectangles,
    // not labels: index i still means kLabels[i] wherever the key lies. If the first draw gives 3,
    // places 3 and 10 are swapped, so the digit 3 moves to the third row and X takes its place in
    // the first. The two big keys stay out of it.
    for (int j = 0; j < SMALL_KEYS; ++j)
    {
        const int r = RandomBelow(random, SMALL_KEYS - j);
        const RECT rcSwap = rcKey[r];
        rcKey[r] = rcKey[10 - j];
        rcKey[10 - j] = rcSwap;
    }
    const int yBig = 4 * gy + 2 * kh;
    const int xBack = 7 + 2 * gx + kw;
    const int xReset = 7 + 3 * gx + kw + bw;
    rcKey[KEY_BACKSPACE] = {xBack, yBig, xBack + bw, yBig + bh};
    rcKey[KEY_RESET] = {xReset, yBig, xReset + bw, yBig + bh};
}

// Since the shuffle moves rectangles only, the returned index names the key itself and can go
// straight to PressKey.
int tagPassPortKeyLayout::HitTest(POINT point) const
{
    for (int i = 0; i < KEY_COUNT; ++i)
        if (::PtInRect(&rcKey[i], point))
            return i;
    return -1;
}

CDlgPassPortKeyboard::CDlgPassPortKeyboard(CWnd* pParentWnd) : CDialog(IDD_DLG_PASSPORT_KEYBOARD, pParentWnd)
{
}

CDlgPassPortKeyboard::~CDlgPassPortKeyboard() = default;

BOOL CDlgPassPortKeyboard::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The same object serves several windows in turn, so the state of the last one must be
    // cleared. A closing flag left set would make ShowKeyboard replace the new window at the next
    // focus.
    m_nHoverIndex = -1;
    m_nPressedIndex = -1;
    m_bPressed = false;
    m_bClosing = false;
    LoadPng(m_ImageBack, kKeyboardBack);
    LoadPng(m_ImageSmall, kKeySmall);
    LoadPng(m_ImageBig, kKeyBig);
    const int W = m_ImageBack.IsNull() ? 300 : m_ImageBack.GetWidth();
    const int H = m_ImageBack.IsNull() ? 130 : m_ImageBack.GetHeight();
    // Each key picture holds three frames side by side, so one key is a third of its width. The
    // fixed sizes keep the keyboard usable when a picture does not load.
    const SIZE szSmall = m_ImageSmall.IsNull() ? SIZE{40, 28} : SIZE{m_ImageSmall.GetWidth() / 3, m_ImageSmall.GetHeight()};
    const SIZE szBig = m_ImageBig.IsNull() ? SIZE{60, 28} : SIZE{m_ImageBig.GetWidth() / 3, m_ImageBig.GetHeight()};
    // Every new window computes the layout again and so gets a new key order.
    m_Layout.Compute(W, H, szSmall, szBig, m_Random);
    SetWindowPos(nullptr, 0, 0, W, H, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return FALSE;
}

void CDlgPassPortKeyboard::DrawKeys(HDC hDC)
{
    CDC* pDC = CDC::FromHandle(hDC);
    if (!m_ImageBack.IsNull())
        m_ImageBack.DrawImage(pDC, 0, 0);
    CFont smallFont;
    MakeBoldFont(smallFont, -14);
    const HFONT hSmallFont = smallFont;
    const HFONT hTextFont = TextFont();
    ::SetBkMode(hDC, TRANSPARENT);
    for (int i = 0; i < tagPassPortKeyLayout::KEY_COUNT; ++i)
    {
        const RECT& rc = m_Layout.rcKey[i];
        const bool bSmall = i < tagPassPortKeyLayout::SMALL_KEYS;
        CPngImage& image = bSmall ? m_ImageSmall : m_ImageBig;
        // Frame 0 is the idle key, 1 the hovered one and 2 the hovered one while the button is
        // down. The frame number times the key width is the source offset, so a hovered key 40
        // pixels wide is copied from x = 40.
        const int nFrame = i != m_nHoverIndex ? 0 : (m_bPressed ? 2 : 1);
        const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        if (!image.IsNull())
            image.DrawImage(pDC, rc.left, rc.top, cx, cy, nFrame * cx, 0);
        else
            ::FrameRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        RECT rcText = rc;
        CScopedSelect font(hDC, bSmall ? hSmallFont : hTextFont);
        if (bSmall)
            ::DrawTextW(hDC, &kLabels[i], 1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        else
            ::DrawTextW(hDC, i == tagPassPortKeyLayout::KEY_BACKSPACE ? L"退格" : L"重置", 2, &rcText,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// All drawing happens here, through a buffer, and there is no paint handler. Code that changes the
// look of a key must therefore call Invalidate with TRUE, or nothing is redrawn.
BOOL CDlgPassPortKeyboard::OnEraseBkgnd(CDC* pDC)
{
    RECT rc;
    GetClientRect(&rc);
    CBufferDC buffer(pDC, rc);
    if (!buffer.IsValid())
        return TRUE;
    ::FillRect(buffer, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    DrawKeys(buffer);
    return TRUE;
}

void CDlgPassPortKeyboard::OnMouseMove(UINT nFlags, CPoint point)
{
    const short nHover = static_cast<short>(m_Layout.HitTest(point));
    if (nHover != m_nHoverIndex)
    {
        m_nHoverIndex = nHover;
        Invalidate(TRUE);
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CDlgPassPortKeyboard::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nKey = m_Layout.HitTest(point);
    if (nKey >= 0)
    {
        // With the capture the release arrives even when the mouse has left the window, so the
        // pressed state cannot get stuck.
        SetCapture();
        m_bPressed = true;
        m_nPressedIndex = static_cast<short>(nKey);
        m_nHoverIndex = static_cast<short>(nKey);
        Invalidate(TRUE);
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CDlgPassPortKeyboard::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bPressed)
    {
        ::ReleaseCapture();
        m_bPressed = false;
        const int nKey = m_Layout.HitTest(point);
        // The pressed state is copied and cleared before PressKey, which sends messages to the
        // edit synchronously. The key counts only if the button is released over the key it went
        // down on; sliding off cancels it.
        const int nPressed = m_nPressedIndex;
        m_nPressedIndex = -1;
        Invalidate(TRUE);
        if (nKey >= 0 && nKey == nPressed)
            PressKey(nKey);
    }
    CDialog::OnLButtonUp(nFlags, point);
}

// Characters go in as WM_CHAR, so the edit treats them as typing: they land at its caret and obey
// its text limit. Sending works without the edit having the focus, which matters because a click
// can activate the keyboard. Nothing happens without a target window or for an index out of range.
void CDlgPassPortKeyboard::PressKey(int nKey)
{
    if (m_pTargetEdit == nullptr || m_pTargetEdit->m_hWnd == nullptr || nKey < 0 || nKey >= tagPassPortKeyLayout::KEY_COUNT)
        return;
    if (nKey < tagPassPortKeyLayout::SMALL_KEYS)
        m_pTargetEdit->SendMessage(WM_CHAR, static_cast<WPARAM>(kLabels[nKey]), 1);
    else if (nKey == tagPassPortKeyLayout::KEY_BACKSPACE)
        m_pTargetEdit->SendMessage(WM_CHAR, VK_BACK, 1);
    else
        ::SetWindowTextW(m_pTargetEdit->m_hWnd, L"");
}

BOOL CDlgPassPortKeyboard::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    POINT point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    // The keys are drawn rectangles, not child windows, so the position must be tested here to
    // show the key cursor. If the cursor resource is missing, the default handling applies.
    if (m_Layout.HitTest(point) >= 0)
    {
        HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDC_VERIFY_KEY_CURSOR), RT_GROUP_CURSOR);
        HCURSOR hCursor = hInstance ? ::LoadCursorW(hInstance, MAKEINTRESOURCEW(IDC_VERIFY_KEY_CURSOR)) : nullptr;
        if (hCursor != nullptr)
        {
            ::SetCursor(hCursor);
            return TRUE;
        }
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CDlgPassPortKeyboard::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The keyboard has no controls: losing the focus means the window is deactivated.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && m_hWnd != nullptr)
    {
        // The window is not destroyed here because it is still in the middle of an activation
        // change. The flag tells ShowKeyboard that this window is on its way out, and lets
        // WM_CLOSE through below; without the flag a close request is swallowed.
        m_bClosing = true;
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    }
    else if (message == WM_CLOSE)
    {
        // A close posted for a keyboard that was since made anew is stale.
        if (m_bClosing)
            DestroyWindow();
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------------------

CDlgPassPortID::CDlgPassPortID() : CSkinDialog(IDD_DLG_PASSPORT_ID, nullptr)
{
}

CDlgPassPortID::~CDlgPassPortID()
{
    // The number is wiped with the object, so a caller must copy what GetPassPortID points to
    // before the dialog goes out of scope.
    SecureZeroMemory(m_szPassPortID, sizeof(m_szPassPortID));
}

// Must be called before the dialog opens, since OnInitDialog already draws the first code. Each
// receiver stores its own copy of the function object, so state held by value inside it advances
// separately in the two.
void CDlgPassPortID::SetRandomSource(const VerifyRandom& random)
{
    m_Captcha.SetRandomSource(random);
    m_Keyboard.SetRandomSource(random);
}

BOOL CDlgPassPortID::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"身份验证");

    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_edPassPortID.SubclassDlgItem(IDC_PASSPORT_NUMBER, this);
    m_edCode.SubclassDlgItem(IDC_PASSPORT_CODE, this);
    m_Captcha.SubclassDlgItem(IDC_PASSPORT_CAPTCHA, this);
    m_lnRefresh.SubclassDlgItem(IDC_PASSPORT_REFRESH, this);
    m_edPassPortID.LimitText(kNumberLimit);
    m_edCode.LimitText(kCodeLimit);
    m_lnRefresh.SetBackGroundColor(kDialogBack);

    // All places are pixels relative to the skin's borders, and the window is sized as the fixed
    // client area plus those borders. OnDrawClientArea uses the same offsets for its texts, so the
    // two must be changed together.
    const tagEncircleInfo& border = m_SkinAttribute.m_EncircleInfoView;
    const int nLeft = border.nLBorder, nTop = border.nTBorder;
    SetWindowPos(nullptr, 0, 0, kClientWidth + border.nLBorder + border.nRBorder,
                 kClientHeight + border.nTBorder + border.nBBorder, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    m_btOK.SetWindowPos(nullptr, nLeft + 255, nTop + 263, 75, 21, uFlags);
    m_btCancel.SetWindowPos(nullptr, nLeft + 345, nTop + 263, 75, 21, uFlags);
    m_edPassPortID.SetWindowPos(nullptr, nLeft + 162, nTop + 122, 250, 20, uFlags);
    m_edCode.SetWindowPos(nullptr, nLeft + 162, nTop + 170, 250, 20, uFlags);
    m_Captcha.SetWindowPos(nullptr, nLeft + 162, nTop + 204, 98, 27, uFlags);
    m_lnRefresh.SetWindowPos(nullptr, nLeft + 275, nTop + 210, 0, 0, uFlags | SWP_NOSIZE);
    CenterWindow();

    LoadPng(m_ImageBack, kBackImage);
    // Must come after the captcha has been subclassed and sized, because the bitmap is made to fit
    // its client area.
    m_Captcha.NewCode();
    return TRUE;
}

void CDlgPassPortID::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    CSkinDialog::OnDrawClientArea(pDC, nWidth, nHeight);
    const tagEncircleInfo& border = m_SkinAttribute.m_EncircleInfoView;
    const int nLeft = border.nLBorder, nTop = border.nTBorder;
    HDC hDC = pDC->GetSafeHdc();
    if (!m_ImageBack.IsNull())
        m_ImageBack.DrawImage(pDC, nLeft + (kClientWidth - m_ImageBack.GetWidth()) / 2, nTop);

    CScopedSelect font(hDC, TextFont());
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(hDC, m_SkinAttribute.m_crControlText);
    struct { int x, y; LPCWSTR pszText; } const texts[] = {
        {12, 66, L"检测到本次登录和上次登录的信息不一致。为了您的账号安全，本次登录需要"},
        {12, 86, L"验证您的身份信息"},
        {162, 147, L"(保护资料里填写的身份证号)"},
    };
    for (const auto& text : texts)
        ::TextOutW(hDC, nLeft + text.x, nTop + text.y, text.pszText, static_cast<int>(std::wcslen(text.pszText)));
    struct { int top, bottom; LPCWSTR pszText; } const labels[] = {
        {125, 137, L"身份证号(只能使用软键盘)"},
        {174, 186, L"验证码(不区分大小写)"},
        {210, 222, L"验证码图片"},
    };
    // Labels are right-aligned in a column ending at x = 158, four pixels before the edits at 162.
    for (const auto& label : labels)
    {
        RECT rc = {nLeft + 2, nTop + label.top, nLeft + 158, nTop + label.bottom};
        ::DrawTextW(hDC, label.pszText, -1, &rc, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    }
    ::SetTextColor(hDC, crOld);
    ::SetBkMode(hDC, nOldMode);
}

BOOL CDlgPassPortID::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == IDC_PASSPORT_REFRESH && nCode == STN_CLICKED)
    {
        m_Captcha.NewCode();
        return TRUE;
    }
    if (nID == IDC_PASSPORT_NUMBER && nCode == EN_SETFOCUS)
    {
        ShowKeyboard();
        return TRUE;
    }
    // While this notification runs, the focus has not yet reached its new window. The check is
    // therefore posted and runs after the change is complete.
    if (nID == IDC_PASSPORT_NUMBER && nCode == EN_KILLFOCUS)
    {
        ::PostMessageW(m_hWnd, CheckKeyboardFocusMessage(), 0, 0);
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

BOOL CDlgPassPortID::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == CheckKeyboardFocusMessage())
    {
        CheckKeyboardFocus();
        *pResult = 0;
        return TRUE;
    }
    return CSkinDialog::OnMessage(message, wParam, lParam, pResult);
}

void CDlgPassPortID::CheckKeyboardFocus()
{
    HWND hKeyboard = m_Keyboard.m_hWnd;
    if (hKeyboard == nullptr || !::IsWindow(hKeyboard))
        return;
    // GetFocus is null when the focus is in another program's window. That passes none of the
    // tests below, so switching away closes the keyboard too.
    HWND hFocus = ::GetFocus();
    if (hFocus == m_edPassPortID.m_hWnd || hFocus == hKeyboard || ::IsChild(hKeyboard, hFocus))
        return;
    m_Keyboard.DestroyWindow();
}

void CDlgPassPortID::ShowKeyboard()
{
    if (m_Keyboard.m_hWnd != nullptr && ::IsWindow(m_Keyboard.m_hWnd))
    {
        // Clicking back into the edit deactivates the keyboard before the edit has the
        // focus again: the keyboard about to close is made anew, with a new key order.
        if (!m_Keyboard.IsClosing())
            return;
        m_Keyboard.DestroyWindow();
    }
    // The target is set before the window exists, so the first click already has an edit to type
    // into.
    m_Keyboard.SetTargetEdit(&m_edPassPortID);
    if (!m_Keyboard.Create(IDD_DLG_PASSPORT_KEYBOARD, this))
        return;
    RECT rcDialog, rcEdit;
    GetWindowRect(&rcDialog);
    m_edPassPortID.GetWindowRect(&rcEdit);
    m_Keyboard.SetWindowPos(nullptr, rcDialog.right, rcEdit.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown without activation, so that the number edit keeps the focus that caused this call.
    m_Keyboard.ShowWindow(SW_SHOWNOACTIVATE);
}

void CDlgPassPortID::OnOK()
{
    WCHAR szNumber[kNumberLimit + 1] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_PASSPORT_NUMBER, szNumber, kNumberLimit + 1);
    WCHAR szDescribe[128] = {};
    if (!CUserItemElement::EfficacyPassPortID(szNumber, szDescribe, 128))
    {
        // The local copy is wiped before the box opens, because it would otherwise stay in memory
        // for as long as the box is up. Each way out of this method wipes it.
        SecureZeroMemory(szNumber, sizeof(szNumber));
        ShowBox(szDescribe, MB_ICONERROR, 0);
        m_edPassPortID.SetFocus();
        return;
    }
    WCHAR szCode[kCodeLimit + 1] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_PASSPORT_CODE, szCode, kCodeLimit + 1);
    if (!m_Captcha.MatchCode(szCode))
    {
        SecureZeroMemory(szNumber, sizeof(szNumber));
        ShowBox(kWrongCode, MB_ICONERROR, 0);
        m_edCode.SetFocus();
        return;
    }
    // Reached only when both checks have passed, so the stored number stays empty until then. The
    // field must hold at least kNumberLimit + 1 = 19 characters.
    std::wcsncpy(m_szPassPortID, szNumber, kNumberLimit);
    m_szPassPortID[kNumberLimit] = L'\0';
    SecureZeroMemory(szNumber, sizeof(szNumber));
    if (m_Keyboard.m_hWnd != nullptr)
        m_Keyboard.DestroyWindow();
    EndDialog(IDOK);
}

int CDlgPassPortID::ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(this);
    return information.ShowMessageBox(pszText, uType, nElapse);
}
