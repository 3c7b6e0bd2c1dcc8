#include <windows.h>

#include "lobby-controls/bank/DlgInsureDrawnItem.h"

#include "ui/skin/SkinDialog.h"

#include <cwchar>

BOOL CDlgInsureDrawnItem::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    HDC hTarget = pDC->GetSafeHdc();
    HDC hMemory = ::CreateCompatibleDC(hTarget);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hTarget, rcClient.Width(), rcClient.Height());
    if (hMemory == nullptr || hBitmap == nullptr)
    {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        if (hMemory != nullptr)
            ::DeleteDC(hMemory);
        return CDlgInsureItem::OnEraseBkgnd(pDC);
    }
    HGDIOBJ hOldBitmap = ::SelectObject(hMemory, hBitmap);
    CDlgInsureItem::OnEraseBkgnd(CDC::FromHandle(hMemory));
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ hOldFont = ::SelectObject(hMemory, hFont != nullptr ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hMemory, TRANSPARENT);
    ::SetTextColor(hMemory, CSkinDialog::m_SkinAttribute.m_crControlText);
    DrawPane(hMemory, rcClient);
    ::SelectObject(hMemory, hOldFont);
    ::BitBlt(hTarget, 0, 0, rcClient.Width(), rcClient.Height(), hMemory, 0, 0, SRCCOPY);
    ::SelectObject(hMemory, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    return TRUE;
}

void CDlgInsureDrawnItem::DrawLine(HDC hDC, LPCWSTR pszText, int left, int top, int right, int bottom, UINT uFormat)
{
    RECT rc = {left, top, right, bottom};
    ::DrawTextW(hDC, pszText, -1, &rc, uFormat | DT_SINGLELINE | DT_NOPREFIX);
}

void CDlgInsureDrawnItem::DrawAt(HDC hDC, LPCWSTR pszText, int x, int y)
{
    ::TextOutW(hDC, x, y, pszText, static_cast<int>(std::wcslen(pszText)));
}
