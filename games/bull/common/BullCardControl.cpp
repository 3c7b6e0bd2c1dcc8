/*
 * Shows a fanned row or column of cards in a child window cut to the shape of the cards, and finds
 * the card under a point. Changes to cards, raised flags, spacing, direction or anchor end in
 * RectifyControl, which works out size, region and position again, while changes to the faces only
 * repaint. CardOrigin gives the card positions to the region, the hit test and the painting, so
 * these three agree. State may be set before the window exists, because Create applies it at its
 * end.
 */
#include <windows.h>

#include "games/bull/common/BullCardControl.h"

#include <algorithm>

#include "platform/framework/Image.h"

namespace
{
// The bull games' hand cursor, a resource of the game program.
constexpr UINT kCursorHand = 151;
} // namespace

CBullCardControl::CBullCardControl(CBullCardSheet& sheet) : m_Sheet(sheet)
{
}

CBullCardControl::~CBullCardControl() = default;

BOOL CBullCardControl::Create(DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    const CRect rcEmpty(0, 0, 0, 0);
    if (!CWnd::Create(nullptr, L"", dwStyle | WS_CHILD | WS_CLIPSIBLINGS, rcEmpty, pParentWnd, nID))
        return FALSE;
    // The window is created empty; this gives it the size and place of whatever was set
    // beforehand.
    RectifyControl();
    return TRUE;
}

void CBullCardControl::SetCardData(const BYTE cbCardData[], int nCount)
{
    m_Items.clear();
    nCount = std::clamp(nCount, 0, kMaxCards);
    // New cards start lowered, so an earlier selection is lost. The face flags belong to positions
    // and stay as they were.
    for (int i = 0; i < nCount; ++i)
        m_Items.push_back(tagBullCardItem{0, cbCardData[i]});
    RectifyControl();
}

void CBullCardControl::SetCardItem(const tagBullCardItem items[], int nCount)
{
    nCount = std::clamp(nCount, 0, kMaxCards);
    m_Items.assign(items, items + nCount);
    RectifyControl();
}

int CBullCardControl::GetCardData(BYTE cbCardData[], int nMaxCount) const
{
    int nCount = 0;
    for (const tagBullCardItem& item : m_Items)
        if (nCount < nMaxCount)
            cbCardData[nCount++] = item.cbCardData;
    return nCount;
}

// Compares the flag exactly, so cbShoot 0 collects the lowered cards. Of three cards with only the
// second raised, it returns 2 and copies the first and third.
int CBullCardControl::GetShootCard(BYTE cbCardData[], int nMaxCount, BYTE cbShoot) const
{
    int nCount = 0;
    for (const tagBullCardItem& item : m_Items)
        if (item.cbShoot == cbShoot && nCount < nMaxCount)
            cbCardData[nCount++] = item.cbCardData;
    return nCount;
}

int CBullCardControl::GetShootCount() const
{
    return static_cast<int>(std::count_if(m_Items.begin(), m_Items.end(),
                                          [](const tagBullCardItem& item) { return item.cbShoot != 0; }));
}

void CBullCardControl::SetShootCard(const BYTE cbCardData[], int nCount)
{
    for (tagBullCardItem& item : m_Items)
        item.cbShoot = 0;
    for (int i = 0; i < nCount; ++i)
    {
        // Passing over cards already raised makes duplicates work: a value given twice raises two
        // equal cards. A value not in the row is ignored.
        auto it = std::find_if(m_Items.begin(), m_Items.end(), [&](const tagBullCardItem& item) {
            return item.cbShoot == 0 && item.cbCardData == cbCardData[i];
        });
        if (it != m_Items.end())
            it->cbShoot = 1;
    }
    RectifyControl();
}

void CBullCardControl::SetAllShoot(bool bShoot)
{
    bool bChanged = false;
    for (tagBullCardItem& item : m_Items)
    {
        const BYTE cbShoot = bShoot ? 1 : 0;
        bChanged = bChanged || item.cbShoot != cbShoot;
        item.cbShoot = cbShoot;
    }
    // Without a change, the region and the repaint are spared.
    if (bChanged)
        RectifyControl();
}

void CBullCardControl::ShowCardFaces(bool bShow)
{
    m_bAllFaces = bShow;
    std::fill(std::begin(m_bFaces), std::end(m_bFaces), bShow);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CBullCardControl::SetCardFace(int nIndex, bool bShow)
{
    if (nIndex < 0 || nIndex >= kMaxCards)
        return;
    m_bFaces[nIndex] = bShow;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

bool CBullCardControl::IsCardFaceShown(int nIndex) const
{
    return nIndex >= 0 && nIndex < kMaxCards && m_bFaces[nIndex];
}

bool CBullCardControl::CardFaceUp(int nIndex) const
{
    // A card value of 0 never counts as face up, whatever the flags say.
    if (nIndex < 0 || nIndex >= GetCardCount() || m_Items[static_cast<size_t>(nIndex)].cbCardData == 0)
        return false;
    // Either flag is enough: the one for the whole row or the one for this position.
    return m_bAllFaces || IsCardFaceShown(nIndex);
}

void CBullCardControl::SetHorizontal(bool bHorizontal)
{
    m_bHorizontal = bHorizontal;
    RectifyControl();
}

void CBullCardControl::SetSpacing(int nHorizontal, int nVertical, int nShootHeight)
{
    m_nHorizontalSpacing = nHorizontal;
    m_nVerticalSpacing = nVertical;
    m_nShootHeight = nShootHeight;
    RectifyControl();
}

void CBullCardControl::SetAnchor(int x, int y, BYTE cbHorizontal, BYTE cbVertical)
{
    m_ptAnchor = CPoint(x, y);
    m_cbHorizontalAlign = cbHorizontal;
    m_cbVerticalAlign = cbVertical;
    RectifyControl();
}

// Five cards 70 wide at a spacing of 20 take 4 * 20 + 70 = 150. A horizontal row includes the
// shoot height even when no card is raised, so raising one does not resize or move the window.
CSize CBullCardControl::LayoutSize() const
{
    const int n = GetCardCount();
    if (n == 0)
        return CSize(0, 0);
    if (m_bHorizontal)
        return CSize((n - 1) * m_nHorizontalSpacing + CardWidth(), CardHeight() + m_nShootHeight);
    return CSize(CardWidth(), (n - 1) * m_nVerticalSpacing + CardHeight());
}

CPoint CBullCardControl::CardOrigin(int nIndex) const
{
    if (!m_bHorizontal)
        return CPoint(0, nIndex * m_nVerticalSpacing);
    const bool bShoot = m_Items[static_cast<size_t>(nIndex)].cbShoot != 0;
    // A raised card touches the window's top; a lowered one sits the shoot height below it.
    return CPoint(nIndex * m_nHorizontalSpacing, bShoot ? 0 : m_nShootHeight);
}

int CBullCardControl::HitTestCard(CPoint point) const
{
    const int n = GetCardCount();
    if (!m_bHorizontal || n == 0 || point.x < 0 || m_nHorizontalSpacing <= 0)
        return -1;
    // Each card shows only its first strip except the last, which shows whole, hence the limit:
    // with five cards at a spacing of 20, x 90 gives 4, and x 130 gives 6, cut to 4.
    const int nColumn = std::min(static_cast<int>(point.x) / m_nHorizontalSpacing, n - 1);
    // Going left finds a raised card that shows above a lowered one. With a shoot height of 10, y
    // 5 misses lowered card 3 (top 10) but hits raised card 2 (top 0).
    for (int i = nColumn; i >= 0; --i)
    {
        const int nTop = CardOrigin(i).y;
        if (point.y >= nTop && point.y < nTop + CardHeight())
            return i;
    }
    return -1;
}

void CBullCardControl::RectifyControl()
{
    if (m_hWnd == nullptr)
        return;
    const CSize size = LayoutSize();
    int x = m_ptAnchor.x;
    int y = m_ptAnchor.y;
    // A row 150 wide centred on x 400 starts at 325. Any alignment but centre and end leaves the
    // anchor at the left or top edge.
    if (m_cbHorizontalAlign == kAlignCentre)
        x -= size.cx / 2;
    else if (m_cbHorizontalAlign == kAlignEnd)
        x -= size.cx;
    if (m_cbVerticalAlign == kAlignCentre)
        y -= size.cy / 2;
    else if (m_cbVerticalAlign == kAlignEnd)
        y -= size.cy;

    // The window takes the shape of its fanned cards, cut to the rows that are painted.
    m_Region.DeleteObject();
    // CombineRgn needs an existing region as its target, so the union starts from an empty one.
    m_Region.CreateRectRgn(0, 0, 0, 0);
    const int nPainted = PaintHeight(size.cy);
    for (int i = 0; i < GetCardCount(); ++i)
    {
        CRect rcCard(CardOrigin(i), CSize(CardWidth(), CardHeight()));
        rcCard.InflateRect(m_nRegionInflate, m_nRegionInflate);
        CRgn rgnCard;
        // GDI leaves the right and bottom edges out of such a region, hence the + 1.
        rgnCard.CreateRoundRectRgn(rcCard.left, rcCard.top, rcCard.right + 1, rcCard.bottom + 1, m_nCornerSize,
                                   m_nCornerSize);
        m_Region.CombineRgn(&m_Region, &rgnCard, RGN_OR);
    }
    if (nPainted < size.cy)
    {
        CRgn rgnPainted;
        rgnPainted.CreateRectRgn(0, 0, size.cx, nPainted);
        m_Region.CombineRgn(&m_Region, &rgnPainted, RGN_AND);
    }
    // SetWindowRgn takes ownership, so it gets a detached copy and m_Region remains the control's
    // own.
    CRgn rgnWindow;
    rgnWindow.CreateRectRgn(0, 0, 0, 0);
    rgnWindow.CopyRgn(&m_Region);
    // The window owns the region it is given.
    SetWindowRgn(static_cast<HRGN>(rgnWindow.Detach()), FALSE);
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(FALSE);
}

void CBullCardControl::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // An empty row has a window of size 0. The paint DC already exists here, so the update region
    // is validated even on this early return.
    if (rcClient.IsRectEmpty())
        return;
    CImage buffer;
    if (!buffer.Create(rcClient.Width(), rcClient.Height(), 32))
        return;
    CDC* pDC = CDC::FromHandle(buffer.GetDC());
    pDC->FillSolidRect(0, 0, rcClient.Width(), rcClient.Height(), RGB(0, 0, 0));
    // Later cards are painted over earlier ones, the order HitTestCard relies on.
    for (int i = 0; i < GetCardCount(); ++i)
    {
        const CPoint pt = CardOrigin(i);
        m_Sheet.DrawCard(pDC, pt.x, pt.y, m_Items[static_cast<size_t>(i)].cbCardData, CardFaceUp(i));
    }
    DrawOverlay(pDC, rcClient.Width(), rcClient.Height());
    const int nPainted = PaintHeight(rcClient.Height());
    ::BitBlt(dc.GetSafeHdc(), 0, 0, rcClient.Width(), nPainted, pDC->GetSafeHdc(), 0, 0, SRCCOPY);
    // Pairs the GetDC above, before the buffer is destroyed.
    buffer.ReleaseDC();
}

BOOL CBullCardControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bSelectable)
    {
        // If the program does not carry the cursor, the system hand takes its place. Returning
        // TRUE keeps default handling from setting another cursor.
        HCURSOR hCursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kCursorHand));
        ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
