#include <windows.h>

#include "ui/skin/SkinHeaderCtrl.h"
#include "ui/skin/SkinListCtrl.h"
#include "ui/skin/SkinResourceManager.h"

CSkinHeaderCtrl::CSkinHeaderCtrl() : m_uLockCount(0), m_uItemHeight(130) {}

CSkinHeaderCtrl::~CSkinHeaderCtrl() = default;

void CSkinHeaderCtrl::SetLockCount(UINT uLockCount)
{
    m_uLockCount = uLockCount;
}

void CSkinHeaderCtrl::SetItemHeight(UINT uItemHeight)
{
    m_uItemHeight = uItemHeight;
    if (::IsWindow(m_hWnd))
        RectifyFont();
}

void CSkinHeaderCtrl::PreSubclassWindow()
{
    CHeaderCtrl::PreSubclassWindow();
    RectifyFont();
}

void CSkinHeaderCtrl::RectifyFont()
{
    CFont font;
    if (!font.CreatePointFont(static_cast<int>(m_uItemHeight), L"宋体"))
        return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    // The old font stays alive until the header holds the new one.
    m_HeadFont.DeleteObject();
    m_HeadFont.Attach(font.Detach());
    // The list lays its header out (to the font's height) only when it is resized.
    HWND hWndList = ::GetParent(m_hWnd);
    RECT rcList{};
    if (hWndList && ::GetWindowRect(hWndList, &rcList) && rcList.right > rcList.left)
    {
        const UINT uFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        const int cx = rcList.right - rcList.left;
        const int cy = rcList.bottom - rcList.top;
        ::SetWindowPos(hWndList, nullptr, 0, 0, cx, cy + 1, uFlags);
        ::SetWindowPos(hWndList, nullptr, 0, 0, cx, cy, uFlags);
    }
}

BOOL CSkinHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && lParam)
    {
        auto* pHeader = reinterpret_cast<NMHEADERW*>(lParam);
        const UINT uCode = pHeader->hdr.code;
        if ((uCode == HDN_BEGINTRACKW || uCode == HDN_BEGINTRACKA) && pHeader->iItem >= 0 &&
            static_cast<UINT>(pHeader->iItem) < m_uLockCount)
        {
            *pResult = TRUE;
            return TRUE;
        }
    }
    return CHeaderCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CSkinHeaderCtrl::OnPaint()
{
    CBufferDC buffer(this);
    if (!buffer.IsValid())
        return;
    const CRect rcClient = buffer.GetRect();
    HDC hDC = buffer.GetSafeHdc();
    CDC* pDC = &buffer;

    CSkinListCtrlAttribute& attr = CSkinListCtrl::m_SkinAttribute;
    // Under the pictures, for the time before the first scheme loads them.
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    if (!attr.m_ImageHeadM.IsNull())
        attr.m_ImageHeadM.StretchBlt(hDC, 0, 0, rcClient.Width(), rcClient.Height(), 0, 0,
                                     attr.m_ImageHeadM.GetWidth(), attr.m_ImageHeadM.GetHeight());

    CScopedSelect font(hDC, CSkinResourceManager::GetSkinFont(m_hWnd));
    ::SetTextColor(hDC, attr.m_crHeadText);
    ::SetBkMode(hDC, TRANSPARENT);

    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i)
    {
        WCHAR szText[64] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = szText;
        item.cchTextMax = 64;
        GetItem(i, &item);
        CRect rcItem;
        GetItemRect(i, &rcItem);

        const int cxLeft = attr.m_ImageHeadL.GetWidth();
        const int cxRight = attr.m_ImageHeadR.GetWidth();
        if (!attr.m_ImageHeadL.IsNull())
            attr.m_ImageHeadL.StretchBlt(hDC, rcItem.left, rcItem.top, cxLeft, rcItem.Height(), 0, 0,
                                         cxLeft, attr.m_ImageHeadL.GetHeight());
        if (!attr.m_ImageHeadM.IsNull())
            attr.m_ImageHeadM.StretchBlt(hDC, rcItem.left + cxLeft, rcItem.top,
                                         rcItem.Width() - cxLeft - cxRight, rcItem.Height(), 0, 0,
                                         attr.m_ImageHeadM.GetWidth(), attr.m_ImageHeadM.GetHeight());
        if (!attr.m_ImageHeadR.IsNull())
            attr.m_ImageHeadR.StretchBlt(hDC, rcItem.right - cxRight, rcItem.top, cxRight,
                                         rcItem.Height(), 0, 0, cxRight, attr.m_ImageHeadR.GetHeight());

        CRect rcText(rcItem);
        rcText.DeflateRect(3, 1, 3, 1);
        ::DrawTextW(hDC, szText, -1, &rcText, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
}

BOOL CSkinHeaderCtrl::OnEraseBkgnd(CDC*)
{
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}
