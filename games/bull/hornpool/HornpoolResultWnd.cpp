/*
 * Shows a round's results in a translucent popup cut to the shape of its bitmap. SetChairResult
 * and ClearResults change the stored rows and, once the window exists, ask for a repaint; OnPaint
 * then builds the whole picture in memory and copies it to the screen. Rows are stored by chair
 * but drawn without gaps, so a chair number and a drawn row number are not interchangeable.
 */
#include <windows.h>

#include "games/bull/hornpool/HornpoolResultWnd.h"

#include <cwchar>

#include "games/bull/hornpool/HornpoolResource.h"

namespace
{
// Present on every system we run on, but looked up so a system without it keeps an opaque popup.
using PSET_LAYERED = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

constexpr int kBoxTop = 80;
constexpr int kRowHeight = 29;

// Row k covers 29 pixels from 80 + 29k, so row 2 runs from 138 to 167.
CRect RowBox(int nLeft, int nRight, int k)
{
    return CRect(nLeft, kBoxTop + kRowHeight * k, nRight, kBoxTop + kRowHeight * (k + 1));
}
} // namespace

CHornpoolResultWnd::CHornpoolResultWnd() : CDialog(HornpoolRes::kDialogResult)
{
}

CRect CHornpoolResultWnd::NameBox(int k)
{
    return RowBox(26, 126, k);
}

CRect CHornpoolResultWnd::ScoreBox(int k)
{
    return RowBox(95, 195, k);
}

CRect CHornpoolResultWnd::LastColumnBox(int k)
{
    return RowBox(235, 335, k);
}

BOOL CHornpoolResultWnd::CreateResult(CWnd* pOwner)
{
    return Create(HornpoolRes::kDialogResult, pOwner);
}

BOOL CHornpoolResultWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Removing the caption takes visible effect through SWP_FRAMECHANGED below, which makes the
    // system work out the frame again.
    ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0, 0);
    if (m_ImageBack.IsNull())
        m_ImageBack.LoadFromResource(HornpoolRes::Instance(), HornpoolRes::kBitmapResult);
    if (!m_ImageBack.IsNull())
    {
        CRgn rgn;
        // After SetWindowRgn the system owns the region, so the handle is detached; otherwise
        // rgn's destructor would delete a region in use.
        if (m_ImageBack.CreateImageRegion(rgn, kKey))
            SetWindowRgn(static_cast<HRGN>(rgn.Detach()), FALSE);
        SetWindowPos(nullptr, 0, 0, m_ImageBack.GetWidth(), m_ImageBack.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // The layered style has to be set before the alpha, which the system accepts only for a
    // layered window.
    ModifyStyleEx(0, WS_EX_LAYERED, 0);
    if (HMODULE hUser = ::GetModuleHandleW(L"User32.DLL"))
    {
        const auto pSetLayered =
            reinterpret_cast<PSET_LAYERED>(reinterpret_cast<void*>(::GetProcAddress(hUser, "SetLayeredWindowAttributes")));
        if (pSetLayered != nullptr)
            pSetLayered(m_hWnd, 0, kAlpha, LWA_ALPHA);
    }
    return TRUE;
}

void CHornpoolResultWnd::SetChairResult(WORD wChair, LPCWSTR pszName, LONGLONG lScore, LONGLONG lLastColumn)
{
    if (wChair >= kRows)
        return;
    Row& row = m_Rows[wChair];
    // Cuts a name to 31 characters and always ends it with a null. A null name is stored as empty,
    // which hides the row whatever its amounts.
    lstrcpynW(row.szName, pszName != nullptr ? pszName : L"", static_cast<int>(std::size(row.szName)));
    row.lScore = lScore;
    row.lLastColumn = lLastColumn;
    // Rows may be filled before the window is created; they are then simply stored until the first
    // paint. No erase is needed, as OnPaint covers the whole client area.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CHornpoolResultWnd::ClearResults()
{
    for (Row& row : m_Rows)
        row = Row{};
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// Uses the same test as OnPaint, so the count matches the rows drawn.
int CHornpoolResultWnd::GetFilledRows() const
{
    int nCount = 0;
    for (const Row& row : m_Rows)
        nCount += row.szName[0] != 0 ? 1 : 0;
    return nCount;
}

LPCWSTR CHornpoolResultWnd::GetRowName(WORD wChair) const
{
    // Points into the stored row, so the text changes with the next SetChairResult or
    // ClearResults.
    return wChair < kRows ? m_Rows[wChair].szName : L"";
}

LONGLONG CHornpoolResultWnd::GetRowScore(WORD wChair) const
{
    return wChair < kRows ? m_Rows[wChair].lScore : 0;
}

LONGLONG CHornpoolResultWnd::GetRowLastColumn(WORD wChair) const
{
    return wChair < kRows ? m_Rows[wChair].lLastColumn : 0;
}

void CHornpoolResultWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CImage buffer;
    if (rcClient.IsRectEmpty() || !buffer.Create(rcClient.Width(), rcClient.Height(), 32))
        return;
    CDC* pDC = CDC::FromHandle(buffer.GetDC());
    // The keyed drawing leaves out the magenta pixels, so the buffer needs a defined colour
    // beneath them.
    pDC->FillSolidRect(0, 0, rcClient.Width(), rcClient.Height(), RGB(0, 0, 0));
    if (!m_ImageBack.IsNull())
        m_ImageBack.TransDrawImage(pDC, 0, 0, kKey);

    CFont font;
    font.CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
    CScopedSelect select(pDC, font.GetSafeHandle());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kTextColour);
    const UINT uFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    // Advances only past drawn rows: names on chairs 0, 2 and 5 appear in rows 0, 1 and 2.
    int k = 0;
    for (const Row& row : m_Rows)
    {
        if (row.szName[0] == 0)
            continue;
        CRect rcName = NameBox(k), rcScore = ScoreBox(k), rcLast = LastColumnBox(k);
        pDC->DrawText(row.szName, -1, &rcName, uFormat);
        CString strScore;
        strScore.Format(L"%I64d", row.lScore);
        pDC->DrawText(strScore, strScore.GetLength(), &rcScore, uFormat);
        CString strLast;
        strLast.Format(L"%I64d", row.lLastColumn);
        pDC->DrawText(strLast, strLast.GetLength(), &rcLast, uFormat);
        ++k;
    }
    ::BitBlt(dc.GetSafeHdc(), 0, 0, rcClient.Width(), rcClient.Height(), pDC->GetSafeHdc(), 0, 0, SRCCOPY);
    buffer.ReleaseDC();
}

void CHornpoolResultWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    // Dragged by its whole face, as by a caption.
    ReleaseCapture();
    // A press reported on the caption starts the system's own move loop, which needs the mouse
    // capture released first.
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}
