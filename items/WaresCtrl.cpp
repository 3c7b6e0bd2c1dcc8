/*
 * Lays out, paints and tracks the mouse over two rows of item icons, and opens the buy dialog on a
 * completed click. The setters store their data and go through RelayoutNow, where RectifyControl
 * computes columns, margin and page starts before RedrawNow paints through OnPaint and DrawBar.
 * Mouse handlers share HitTest, which returns a column of the visible page and leaves the row in
 * m_cbHitRow. Hover and press are therefore kept as visible columns, and the page start is added
 * only when an item is looked up. Without a column background of known width, nothing is laid out,
 * hit or drawn.
 */
#include <windows.h>

#include <algorithm>

#include "items/DlgBuyProperty.h"
#include "items/WaresCtrl.h"
#include "items/WaresManager.h"
#include "items/WaresModule.h"
#include "ui/images/BitImage.h"
#include "ui/images/PngImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

// The room is taken off before the columns are counted, so the two margins together are at least
// this wide whenever a column fits.
constexpr int kBarSideRoom = 20;              // kept free beside the columns for the arrows
constexpr COLORREF kLabelBack = 0x00F0F0F0;
constexpr COLORREF kLabelEdge = 0x00679599;
// An icon image holds its frames side by side in this order; DrawBar picks one by number.
constexpr int kFrameCount = 3;                // normal, pressed, hover

// DrawBar ignores the result and tests IsNull instead, so a bitmap that fails to load just leaves
// its part of the bar unpainted. The render manager is optional: without one the bitmap is used as
// loaded.
bool LoadBarBitmap(CBitImage& image, HINSTANCE hInstance, DWORD uResource)
{
    if (hInstance == nullptr || !image.LoadFromResource(hInstance, MAKEINTRESOURCEW(LOWORD(uResource))))
        return false;
    if (const CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
        pRender->RenderImage(image);
    return true;
}

} // namespace

CWaresCtrl::CWaresCtrl() = default;

CWaresCtrl::~CWaresCtrl()
{
    // A last item means a buy dialog was asked for through this bar, so the close command is sent
    // only then.
    if (m_pLastItem != nullptr)
        CDlgBuyProperty::PerformCommand(WARES_COMMAND_CLOSE_BUY, nullptr);
}

// A refused query also drops the previous sink, because the result is stored before it is tested.
bool CWaresCtrl::SetWaresSink(IUnknownEx* pIUnknownEx)
{
    if (pIUnknownEx == nullptr)
    {
        m_pIWaresSink = nullptr;
        return true;
    }
    m_pIWaresSink = static_cast<IWaresSink*>(pIUnknownEx->QueryInterface(IID_IWaresSink, KIV_INTERFACE_VERSION));
    return m_pIWaresSink != nullptr;
}

// The size is zeroed first, so a missing module or bitmap leaves width 0. RectifyControl, HitTest
// and DrawBar all take that as "no bar" and return early, which also keeps RectifyControl from
// dividing by zero.
bool CWaresCtrl::SetPropertyResource(const tagPropertyResource& resource)
{
    m_PropertyResource = resource;
    m_nImageWidth = 0;
    m_nImageHeight = 0;
    CBitImage image;
    if (resource.hResInstance != nullptr
        && image.LoadFromResource(resource.hResInstance, MAKEINTRESOURCEW(LOWORD(resource.uImageItem))))
    {
        m_nImageWidth = image.GetWidth();
        m_nImageHeight = image.GetHeight();
        image.Destroy();
    }
    RelayoutNow();
    return true;
}

// Counts and page starts go back to zero, and hover and press are cleared because their columns
// would refer to the old contents. Pointers past the new counts stay in the arrays, so readers
// must check the counts. A null record array simply empties the bar.
bool CWaresCtrl::SetWaresInfo(const tagPropertyInfo* pPropertyInfo, BYTE cbPropertyCount, WORD wIssueArea)
{
    m_cbGiftCount = 0;
    m_cbPropCount = 0;
    m_cbGiftStart = 0;
    m_cbPropStart = 0;
    m_wHoverColumn = NO_COLUMN;
    m_wPressedColumn = NO_COLUMN;
    CWaresManager* pManager = CWaresManager::GetInstance();
    for (BYTE i = 0; pPropertyInfo != nullptr && pManager != nullptr && i < cbPropertyCount; ++i)
    {
        const tagPropertyInfo& info = pPropertyInfo[i];
        // One common bit is enough: a mask of 5 matches area 4 (5 AND 4 = 4) but not area 2.
        if ((info.wIssueArea & wIssueArea) == 0)
            continue;
        if (m_cbGiftCount >= MAX_ITEMS || m_cbPropCount >= MAX_ITEMS)
            break;
        CWaresItem* pItem = pManager->CreatePropertyItem(info);
        if (pItem == nullptr)
            continue;
        // The row is chosen by the kind in the item's own attributes, not by anything in the
        // record; a kind that is neither gift nor prop is left out.
        const WORD wKind = pItem->GetPropertyAttrib()->wPropertyType;
        if (wKind == WARES_KIND_GIFT)
            m_pGiftItems[m_cbGiftCount++] = pItem;
        else if (wKind == WARES_KIND_PROP)
            m_pPropItems[m_cbPropCount++] = pItem;
    }
    RelayoutNow();
    return true;
}

void CWaresCtrl::OnSelectedUserItemChange(IClientUserItem* pIClientUserItem)
{
    // The last item is never reset after a click, so this only filters out the time before the
    // first one. A null user is not passed on, and the dialog keeps its target.
    if (pIClientUserItem != nullptr && m_pLastItem != nullptr)
        CDlgBuyProperty::PerformCommand(WARES_COMMAND_TARGET_USER, pIClientUserItem);
}

// m_cbHitRow changes only once the point lies on an icon cell. After an earlier miss it still
// holds the previous row, so it means something only together with a column other than NO_COLUMN.
WORD CWaresCtrl::HitTest(CPoint point)
{
    const tagPropertyResource& res = m_PropertyResource;
    if (m_nImageWidth <= 0 || res.nItemWidth <= 0 || res.nItemHeight <= 0)
        return NO_COLUMN;
    const int x = point.x - m_nMargin;
    const int y = point.y - res.nItemPosY;
    // Negative offsets must be rejected before the division, which rounds toward zero and would
    // turn -5 / 40 into column 0.
    if (x < 0 || point.x > m_nMargin + m_nColumnCount * res.nItemWidth || y < 0 || y > 2 * res.nItemHeight)
        return NO_COLUMN;
    const int nColumn = x / res.nItemWidth;
    // The rest of the pitch is the gap between icons. With a pitch of 40, x = 65 is column 1 with
    // remainder 25, a hit; x = 75 is column 1 with remainder 35, a miss.
    if (x % res.nItemWidth > ICON_SIZE || nColumn >= m_nColumnCount)
        return NO_COLUMN;
    const int nRow = y / res.nItemHeight;
    if (y % res.nItemHeight > ICON_SIZE)
        return NO_COLUMN;
    m_cbHitRow = nRow == 0 ? ROW_PROP : ROW_GIFT;
    const int nCount = m_cbHitRow == ROW_PROP ? m_cbPropCount : m_cbGiftCount;
    // Comparing the visible column with the whole count is enough, because RectifyControl keeps
    // start + columns within the count whenever a row is longer than the page.
    return nColumn < nCount ? static_cast<WORD>(nColumn) : static_cast<WORD>(NO_COLUMN);
}

void CWaresCtrl::RectifyControl(int nWidth, int nHeight)
{
    if (m_nImageWidth <= 0)
        return;
    // For a width of 420 and a background of 50, (420 - 20) / 50 gives 8 columns and (420 - 400) /
    // 2 a margin of 10. Backgrounds step by the bitmap width but icons by nItemWidth, so the two
    // line up only when these agree.
    m_nColumnCount = std::max(0, (nWidth - kBarSideRoom) / m_nImageWidth);
    m_nMargin = (nWidth - m_nColumnCount * m_nImageWidth) / 2;
    // Pulls the page back when the bar grows or the row shrinks, so no columns stay empty while
    // items are hidden on the left. With 10 items and 8 columns the start is at most 2.
    m_cbPropStart = static_cast<BYTE>(std::min<int>(m_cbPropStart, std::max(0, m_cbPropCount - m_nColumnCount)));
    m_cbGiftStart = static_cast<BYTE>(std::min<int>(m_cbGiftStart, std::max(0, m_cbGiftCount - m_nColumnCount)));
    // The page state above is valid even without the button windows; only placing and enabling
    // them needs handles.
    if (m_btLeft.GetSafeHwnd() == nullptr || m_btRight.GetSafeHwnd() == nullptr)
        return;
    CRect rcButton;
    m_btLeft.GetWindowRect(&rcButton);
    const int cx = rcButton.Width(), cy = rcButton.Height();
    // Centres a button in its margin. The value goes negative when the button is wider than the
    // margin.
    const int nInset = (m_nMargin - cx) / 2;
    const UINT uFlags = SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE;
    m_btLeft.SetWindowPos(nullptr, nInset + 2, (nHeight - cy) / 2, 0, 0, uFlags);
    m_btRight.SetWindowPos(nullptr, nWidth - cx - nInset - 3, (nHeight - cy) / 2, 0, 0, uFlags);
    // The arrows move both rows, so each is enabled as long as at least one row can still go that
    // way.
    const bool bMoreRight = m_cbPropStart + m_nColumnCount < m_cbPropCount || m_cbGiftStart + m_nColumnCount < m_cbGiftCount;
    m_btRight.EnableWindow(bMoreRight ? TRUE : FALSE);
    m_btLeft.EnableWindow(m_cbPropStart > 0 || m_cbGiftStart > 0 ? TRUE : FALSE);
}

// Paints back to front: ends, middle, column backgrounds, icons with the hover frame, then the
// label. It reads the state set by RectifyControl and HitTest and changes none of it.
void CWaresCtrl::DrawBar(CDC* pDC, int nWidth, int)
{
    const tagPropertyResource& res = m_PropertyResource;
    if (pDC == nullptr || m_nImageWidth <= 0)
        return;
    CBitImage left, middle, right, column;
    LoadBarBitmap(left, res.hResInstance, res.uImageL);
    LoadBarBitmap(middle, res.hResInstance, res.uImageM);
    LoadBarBitmap(right, res.hResInstance, res.uImageR);
    LoadBarBitmap(column, res.hResInstance, res.uImageItem);
    const HDC hDC = pDC->GetSafeHdc();
    const int nLeftWidth = left.IsNull() ? 0 : left.GetWidth();
    const int nRightWidth = right.IsNull() ? 0 : right.GetWidth();
    if (!left.IsNull())
        left.BitBlt(hDC, 0, 0);
    if (!right.IsNull())
        right.BitBlt(hDC, nWidth - nRightWidth, 0);
    // A zero tile width would keep the loop below from ever advancing.
    if (!middle.IsNull() && middle.GetWidth() > 0)
    {
        const int nTile = middle.GetWidth();
        // The last tile is cut so it does not run over the right end. From 10 to 190 with tiles of
        // 50, drawing starts at 10, 60, 110 and 160, and the last is 30 wide.
        for (int x = nLeftWidth; x < nWidth - nRightWidth; x += nTile)
            middle.BitBlt(hDC, x, 0, std::min(nTile, nWidth - nRightWidth - x), middle.GetHeight(), 0, 0);
    }
    for (int i = 0; !column.IsNull() && i < m_nColumnCount; ++i)
        column.BitBlt(hDC, m_nMargin + i * m_nImageWidth, 0);

    pDC->SetBkMode(TRANSPARENT);
    // The old font is selected back at the end, so the caller gets its device context with the
    // font it had.
    HGDIOBJ hOldFont = ::SelectObject(hDC, CSkinResourceManager::GetSkinFont(m_hWnd));

    CPngImage hover;
    hover.LoadImageW(Wares::GetModule(), L"HOVER_FRAME");
    // If the frame image is missing, the icon size stands in, so the label can still be placed.
    const int nHoverWidth = hover.IsNull() ? ICON_SIZE : hover.GetWidth();
    const int nHoverHeight = hover.IsNull() ? ICON_SIZE : hover.GetHeight();

    struct tagRow
    {
        BYTE cbRow;
        CWaresItem* const* ppItems;
        BYTE cbStart;
        BYTE cbCount;
        int y;
    };
    const tagRow rows[] = {
        {ROW_PROP, m_pPropItems, m_cbPropStart, m_cbPropCount, res.nItemPosY},
        {ROW_GIFT, m_pGiftItems, m_cbGiftStart, m_cbGiftCount, res.nItemPosY + res.nItemHeight},
    };
    // The hovered item is remembered and its label drawn after both rows; drawn inside the loop,
    // it would be covered by icons that come later.
    CWaresItem* pHoverItem = nullptr;
    int nHoverTop = 0;
    for (const tagRow& row : rows)
    {
        for (int i = 0; i < m_nColumnCount && row.cbStart + i < row.cbCount; ++i)
        {
            CWaresItem* pItem = row.ppItems[row.cbStart + i];
            tagPropertyImage image = {};
            pItem->GetImageInfo(image);
            // Hover and press store a column only. Without the row test, the icon in the same
            // column of the other row would light up too.
            const bool bThisRow = m_cbHitRow == row.cbRow;
            int nFrame = 0;
            // Pressed is tested first and wins when the same icon is also hovered.
            if (bThisRow && m_wPressedColumn == i)
                nFrame = 1;
            else if (bThisRow && m_wHoverColumn == i)
                nFrame = 2;
            const int x = m_nMargin + i * res.nItemWidth + res.nItemPosX;
            CPngImage icon;
            if (icon.LoadImageW(image.hResInstance, image.pszImageID))
            {
                // An image 90 wide gives cells of 30, and frame 2 is read from x = 60.
                const int nCell = icon.GetWidth() / kFrameCount;
                icon.DrawImage(pDC, x, row.y, ICON_SIZE, ICON_SIZE, nCell * nFrame, 0, nCell, icon.GetHeight());
            }
            if (bThisRow && m_wHoverColumn == i)
            {
                // Centred on the icon: a frame of 40 around an icon of 30 starts 5 pixels to its
                // left and above.
                if (!hover.IsNull())
                    hover.DrawImage(pDC, x + (ICON_SIZE - nHoverWidth) / 2, row.y + (ICON_SIZE - nHoverHeight) / 2);
                pHoverItem = pItem;
                nHoverTop = row.y + (ICON_SIZE - nHoverHeight) / 2;
            }
        }
    }

    if (pHoverItem != nullptr)
    {
        // The label's left edge leaves the margin out, as the bar has always placed it.
        int e = m_wHoverColumn * res.nItemWidth + res.nItemPosX + (ICON_SIZE - nHoverWidth) / 2;
        // Columns past the middle push the label left, the others right, so it leans toward the
        // bar's centre. With 8 columns, column 5 shifts by -50 and column 4 by +50.
        e += m_wHoverColumn > m_nColumnCount / 2 ? -LABEL_SHIFT : LABEL_SHIFT;
        CRect rcLabel(e, nHoverTop + 20, e + LABEL_WIDTH, nHoverTop + 40);
        pDC->FillSolidRect(&rcLabel, kLabelBack);
        pDC->Draw3dRect(&rcLabel, kLabelEdge, kLabelEdge);
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawText(pHoverItem->GetPropertyAttrib()->szPropertyName, -1, &rcLabel,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ::SelectObject(hDC, hOldFont);
}

int CWaresCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const HINSTANCE hModule = Wares::GetModule();
    m_btLeft.SetButtonImage(IDB_BT_LEFT, hModule, true, false);
    m_btRight.SetButtonImage(IDB_BT_RIGHT, hModule, true, false);
    const CRect rcNone(0, 0, 0, 0);
    // Both arrows start disabled and with an empty rectangle. RectifyControl later places and
    // enables them but never sets a size; it reads the width and height from the button windows.
    m_btLeft.Create(L"", WS_CHILD | WS_VISIBLE | WS_DISABLED, rcNone, this, IDC_BT_LEFT);
    m_btRight.Create(L"", WS_CHILD | WS_VISIBLE | WS_DISABLED, rcNone, this, IDC_BT_RIGHT);
    return 0;
}

void CWaresCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
    // No erase is requested, since OnPaint covers the whole client area.
    Invalidate(FALSE);
}

void CWaresCtrl::OnPaint()
{
    // Must be constructed before the early returns: it validates the update region, and without
    // that Windows would keep sending paint messages.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.Width() <= 0 || rcClient.Height() <= 0)
        return;
    CImage buffer;
    if (!buffer.Create(rcClient.Width(), rcClient.Height(), 32))
        return;
    const HDC hBuffer = buffer.GetDC();
    ::FillRect(hBuffer, &rcClient, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    DrawBar(CDC::FromHandle(hBuffer), rcClient.Width(), rcClient.Height());
    buffer.BitBlt(dc.GetSafeHdc(), 0, 0);
    // The buffer's device context has to be released before the image is destroyed at the end of
    // the scope.
    buffer.ReleaseDC();
}

BOOL CWaresCtrl::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done, which avoids a flash of background before the buffer is copied.
    return TRUE;
}

void CWaresCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    // TME_LEAVE reports once and is then cancelled, so tracking is armed again on the first move
    // after each leave. The hover column itself is updated in OnSetCursor.
    if (!m_bMouseTrack)
    {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        m_bMouseTrack = ::TrackMouseEvent(&track) != FALSE;
    }
}

void CWaresCtrl::OnMouseLeave()
{
    m_bMouseTrack = false;
    if (m_wHoverColumn != NO_COLUMN)
    {
        m_wHoverColumn = NO_COLUMN;
        RedrawNow();
    }
}

void CWaresCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    // Capture brings the button release here even when the cursor has left the bar. Windows sends
    // no WM_SETCURSOR meanwhile, so the hover column stands still until OnLButtonUp.
    SetCapture();
    if (m_wPressedColumn != NO_COLUMN)
        return;
    m_wPressedColumn = HitTest(point);
    // Copied because the next HitTest can overwrite m_cbHitRow before the release is compared with
    // the press.
    m_cbPressedRow = m_cbHitRow;
    if (m_wPressedColumn != NO_COLUMN)
        RedrawNow();
}

void CWaresCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_wPressedColumn == NO_COLUMN)
        return;
    const BYTE cbRow = m_cbPressedRow;
    const WORD wPressed = m_wPressedColumn;
    // Cleared before the redraw so the icon is no longer shown pressed, and before the dialog
    // opens; the copies above carry the press on.
    m_wPressedColumn = NO_COLUMN;
    m_wHoverColumn = HitTest(point);
    RedrawNow();
    // A click counts only if press and release hit the same icon. Pressing prop column 2 and
    // releasing on gift column 2 matches in column but not in row, so nothing opens.
    if (m_wHoverColumn != wPressed || m_cbHitRow != cbRow)
        return;
    const bool bProp = cbRow == ROW_PROP;
    // Turns the visible column into an array index: page start 3 and column 2 give item 5.
    const int nItem = (bProp ? m_cbPropStart : m_cbGiftStart) + wPressed;
    if (nItem >= (bProp ? m_cbPropCount : m_cbGiftCount))
        return;
    // Set before the dialog is shown, as the destructor and OnSelectedUserItemChange use it to
    // tell whether there may be a dialog to command.
    m_pLastItem = bProp ? m_pPropItems[nItem] : m_pGiftItems[nItem];
    m_pLastItem->ShowBuyPropertyWnd(m_pIWaresSink);
}

BOOL CWaresCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The message carries no position, so it is asked from the system and converted to client
    // coordinates for HitTest.
    POINT point = {};
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    const WORD wColumn = HitTest(CPoint(point.x, point.y));
    if (wColumn != m_wHoverColumn)
    {
        m_wHoverColumn = wColumn;
        // Redrawn only when the column changes. HitTest has already updated the row, so a move
        // straight to the same column of the other row shows up with the next repaint.
        RedrawNow();
    }
    if (m_wHoverColumn != NO_COLUMN)
    {
        // The module's own cursor comes first, with the system hand as fallback. Returning TRUE
        // keeps default handling from setting the cursor again.
        HCURSOR hCursor = ::LoadCursorW(Wares::GetModule(), MAKEINTRESOURCEW(IDC_HAND_CURSOR));
        ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CWaresCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_BT_LEFT: OnBnClickedLeft(); return TRUE;
        case IDC_BT_RIGHT: OnBnClickedRight(); return TRUE;
        default: break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

// Each row stops at its own limit. With 8 columns, 9 props and 12 gifts, paging right ends at
// starts 1 and 4; one step left then gives 0 and 3.
void CWaresCtrl::OnBnClickedLeft()
{
    if (m_cbPropStart > 0)
        --m_cbPropStart;
    if (m_cbGiftStart > 0)
        --m_cbGiftStart;
    RelayoutNow();
}

void CWaresCtrl::OnBnClickedRight()
{
    if (m_cbPropStart + m_nColumnCount < m_cbPropCount)
        ++m_cbPropStart;
    if (m_cbGiftStart + m_nColumnCount < m_cbGiftCount)
        ++m_cbGiftStart;
    RelayoutNow();
}

void CWaresCtrl::RelayoutNow()
{
    // The setters may run before the window exists; their data is kept, and OnSize does the layout
    // later.
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
    RedrawNow();
}

// Paints before returning, so callers must have stored the new state first.
void CWaresCtrl::RedrawNow()
{
    if (m_hWnd != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
