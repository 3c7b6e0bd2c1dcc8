// The room view's layout (the two splitters, the table area on the left, the lists and the
// chat on the right, the user list's columns fitted to its width) and its painting (frames,
// title, prize pool).
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby/room/RoomViewArt.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform/framework/ModuleState.h"
#include "ui/images/BitImage.h"
#include "ui/skin/SkinResourceManager.h"

#include <commctrl.h>

#include <algorithm>

namespace
{
// Turns the client size, the two splitter positions and the hidden-list flag into a place for each
// child window, and paints the frames behind them. OnSize, OnSplitterEvent and the user-list
// toggle all lead to RectifyControl, which clamps the splitters, moves the children in one
// deferred batch and then fits the list's columns. Painting keeps no copy of that result:
// DrawRoomView reads the splitters' actual rectangles and works out the areas again, so both
// functions must use the same formulas. Neither places nor frames anything until m_bInitDialog is
// set.
constexpr int kAppointmentBand = 100;
constexpr int kWaresBarHeight = 89;
// Added to the ware bar's x so that it lies far to the right of the client area, out of view,
// while still taking part in the layout.
constexpr int kWaresBarAway = 10000;
constexpr int kChatInputBottomGap = 15;
constexpr int kChatInputHeight = 18;
constexpr int kChatButtonsWidth = 65;
constexpr COLORREF kTitleColor = 0x141414;
// A COLORREF is laid out as 0x00BBGGRR, so this is red 220, green 170, blue 40.
constexpr COLORREF kPrizePoolColor = 0x28AADC;
constexpr COLORREF kRoomBackColor = RGB(255, 255, 255);

// Gaps of the top buttons from the splitter, right-aligned to it.
constexpr int kQuitGap = 20;
// Each gap runs from the splitter to the button's right edge: with the splitter at 760 and a
// button 70 wide, the quit gap of 20 gives a left edge of 670.
constexpr int kSettingGap = 95;
constexpr int kSearchGap = 170;
constexpr int kManageGap = 600;

CSize WindowSize(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return CSize(rc.Width(), rc.Height());
}

// GetWindowRect gives screen coordinates; they are converted because the layout and the painting
// work in the view's client coordinates.
CRect ChildRect(CWnd& parent, CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

// An area smaller than its frame's borders would give an inverted rectangle; it is collapsed to
// zero width or height at its left or top edge instead.
CRect InnerRect(CEncircleBMP& encircle, const CRect& rcFrame)
{
    CRect rcOuter = rcFrame;
    CRect rcInner;
    encircle.GetEncircleRect(rcOuter, rcInner);
    if (rcInner.right < rcInner.left)
        rcInner.right = rcInner.left;
    if (rcInner.bottom < rcInner.top)
        rcInner.bottom = rcInner.top;
    return rcInner;
}

// Returns the handle for the next call, since DeferWindowPos may hand back a different one. Once
// it fails and returns null, later calls pass the null along and RectifyControl skips
// EndDeferWindowPos. A child without a window is left out and the batch goes on. Negative sizes
// become 0.
HDWP Place(HDWP hDwp, CWnd& wnd, int x, int y, int cx, int cy, UINT uFlags = 0)
{
    if (hDwp == nullptr || wnd.m_hWnd == nullptr)
        return hDwp;
    return ::DeferWindowPos(hDwp, wnd.m_hWnd, nullptr, x, y, std::max(cx, 0), std::max(cy, 0),
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | uFlags);
}

HDWP PlaceRect(HDWP hDwp, CWnd& wnd, const CRect& rc, UINT uFlags = 0)
{
    return Place(hDwp, wnd, rc.left, rc.top, rc.Width(), rc.Height(), uFlags);
}

HDWP Move(HDWP hDwp, CWnd& wnd, int x, int y, UINT uFlags = 0)
{
    return Place(hDwp, wnd, x, y, 0, 0, SWP_NOSIZE | uFlags);
}

// The width the splitter limits are based on: the foyer frame's client width, else the parent's,
// else the view's own. A zero width, as a minimised frame has, falls through to the next choice.
int FrameClientWidth(CWnd* pView, int cx)
{
    CFoyerFrame* pFrame = CFoyerFrame::GetInstance();
    if (pFrame != nullptr && pFrame->m_hWnd != nullptr)
    {
        CRect rcFrame;
        pFrame->GetClientRect(&rcFrame);
        if (rcFrame.Width() > 0)
            return rcFrame.Width();
    }
    CWnd* pParent = pView->GetParent();
    if (pParent != nullptr && pParent->m_hWnd != nullptr)
    {
        CRect rcParent;
        pParent->GetClientRect(&rcParent);
        if (rcParent.Width() > 0)
            return rcParent.Width();
    }
    return cx;
}

// "1,234,567", the sign before the digits.
void FormatGrouped(SCORE lValue, WCHAR (&szText)[32])
{
    // Negated as an unsigned number, because the lowest negative value has no positive counterpart
    // in the signed type.
    unsigned long long uMagnitude = lValue < 0 ? 0ull - static_cast<unsigned long long>(lValue)
                                               : static_cast<unsigned long long>(lValue);
    // Filled from the last digit backwards and then reversed: -1234567 is collected as
    // "765,432,1-" and comes out as "-1,234,567". A 64-bit value needs at most 20 digits, 6
    // commas, a sign and the terminator, 28 characters in all, so 32 is enough.
    WCHAR szReverse[32];
    int n = 0;
    int nDigits = 0;
    // A do loop, so that zero still yields one digit.
    do
    {
        if (nDigits > 0 && nDigits % 3 == 0)
            szReverse[n++] = L',';
        szReverse[n++] = static_cast<WCHAR>(L'0' + uMagnitude % 10);
        uMagnitude /= 10;
        ++nDigits;
    } while (uMagnitude != 0);
    if (lValue < 0)
        szReverse[n++] = L'-';
    for (int i = 0; i < n; ++i)
        szText[i] = szReverse[n - 1 - i];
    szText[n] = 0;
}
} // namespace

// With a view and frame 1000 wide and a height of 700, the vertical splitter may stand from 500 to
// 760 and the horizontal one from 210 to 420. The vertical limits mix the view's width with the
// frame's, so in a view much narrower than the frame the minimum can exceed the maximum.
tagRoomSplitterRange CRoomView::GetSplitterRange(int cx, int cy, int nFrameWidth)
{
    return tagRoomSplitterRange{nFrameWidth / 2, cx - nFrameWidth * 6 / 25, cy * 3 / 10, cy * 6 / 10};
}

void CRoomView::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
}

void CRoomView::OnSplitterEvent(UINT, int, int)
{
    // Dragging the splitter brings a hidden list back. The flag must be cleared before the layout,
    // which would otherwise put the splitter at the right edge again.
    if (m_bHideUserList)
    {
        m_bHideUserList = 0;
        UpdateUserListButton();
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
}

void CRoomView::UpdateUserListButton()
{
    m_btUserList.SetButtonImage(IDB_BT_USER_LIST,
                                m_bHideUserList ? L"BT_USER_LIST_SHOW" : L"BT_USER_LIST_HIDE",
                                RoomArt::BitmapModule(IDB_BT_USER_LIST), true, false);
    if (m_btUserList.m_hWnd != nullptr)
        m_btUserList.Invalidate(FALSE);
}

void CRoomView::RectifyControl(int cx, int cy)
{
    // Size messages can arrive before the children exist, and a minimised window reports a size of
    // zero; laying out then would spoil the splitter positions.
    if (!m_bInitDialog || cx <= 0 || cy <= 0)
        return;

    const tagRoomSplitterRange range = GetSplitterRange(cx, cy, FrameClientWidth(this, cx));
    m_VorSplitter.SetSplitterRange(range.nVerticalMin, range.nVerticalMax);
    m_HorSplitter.SetSplitterRange(range.nHorizontalMin, range.nHorizontalMax);

    const CRect rcVorSplitter = ChildRect(*this, m_VorSplitter);
    const CRect rcHorSplitter = ChildRect(*this, m_HorSplitter);
    int nVorX = rcVorSplitter.left;
    int nHorY = rcHorSplitter.top;
    if (m_bHideUserList)
    {
        // A hidden list puts the splitter at the client's right edge, and the table area takes the
        // whole width. When the list is shown again, that position is clamped to nVerticalMax, so
        // an earlier dragged position is not restored.
        nVorX = cx;
    }
    else
    {
        // The first layout with the list visible starts at the right limit. If the list begins
        // hidden, the flag stays clear and this waits until it is shown.
        if (!m_bVorSplitterPlaced)
        {
            m_bVorSplitterPlaced = 1;
            nVorX = range.nVerticalMax;
        }
        // The minimum is applied last, so it wins when the range is inverted.
        nVorX = std::max(range.nVerticalMin, std::min(nVorX, range.nVerticalMax));
    }
    if (!m_bHorSplitterPlaced)
    {
        m_bHorSplitterPlaced = 1;
        // The first position is just under half the height, 336 of 700; after that the splitter
        // window itself holds the position.
        nHorY = cy * 48 / 100;
    }
    nHorY = std::max(range.nHorizontalMin, std::min(nHorY, range.nHorizontalMax));

    const int nVorWidth = std::max(static_cast<int>(rcVorSplitter.Width()), 1);
    const int nHorHeight = std::max(static_cast<int>(rcHorSplitter.Height()), 1);
    const int nRightLeft = nVorX + nVorWidth;
    const bool bAppointment = (m_dwServerRule & SR_APPOINTMENT) != 0;
    const UINT uRightShow = m_bHideUserList ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;

    // The 24 is only a starting capacity, which Windows enlarges if needed. Batching moves the
    // children together, so they are not seen shifting one after another.
    HDWP hDwp = ::BeginDeferWindowPos(24);
    hDwp = Place(hDwp, m_VorSplitter, nVorX, 0, nVorWidth, cy);
    hDwp = Place(hDwp, m_HorSplitter, nRightLeft, nHorY, cx - nRightLeft, nHorHeight, uRightShow);

    // Left: the table grid inside the table area's frame, the buttons along its top.
    const CRect rcTableArea(0, 0, nVorX, cy);
    const CRect rcGrid = InnerRect(m_EncircleTable, rcTableArea);
    hDwp = PlaceRect(hDwp, m_TableGridView, rcGrid);

    struct
    {
        CSkinButton& button;
        int nGap;
    } const topButtons[] = {{m_btQuitRoom, kQuitGap}, {m_btRoomSetting, kSettingGap},
                            {m_btSearchTable, kSearchGap}, {m_btManage, kManageGap}};
    for (const auto& top : topButtons)
        hDwp = Move(hDwp, top.button, nVorX - top.nGap - WindowSize(top.button).cx, -1);
    hDwp = Move(hDwp, m_btAppointment, 240, 23, bAppointment ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);

    const CSize sizeToggle = WindowSize(m_btUserList);
    hDwp = Move(hDwp, m_btUserList, nVorX - sizeToggle.cx, (cy - sizeToggle.cy) / 2);

    // Right: the user list down to the splitter (the appointment band above it), the chat below.
    const int nListBottom = bAppointment ? nHorY - kAppointmentBand : nHorY;
    const CRect rcUserArea(nRightLeft, 0, cx, nListBottom);
    hDwp = PlaceRect(hDwp, m_UserListControl, InnerRect(m_EncircleUserList, rcUserArea), uRightShow);
    const CRect rcAppointmentArea(nRightLeft, nListBottom, cx, nHorY);
    hDwp = PlaceRect(hDwp, m_AppointmentList, InnerRect(m_EncircleAppointment, rcAppointmentArea),
                     bAppointment && !m_bHideUserList ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    const CRect rcChatArea(nRightLeft, nHorY + nHorHeight, cx, cy);
    RectifyChatArea(hDwp, rcChatArea, uRightShow);

    hDwp = Place(hDwp, m_WaresBar, nRightLeft + kWaresBarAway, nHorY, cx - nRightLeft, kWaresBarHeight);
    if (hDwp != nullptr)
        ::EndDeferWindowPos(hDwp);
    // After EndDeferWindowPos, because the columns are fitted to the list's new client width.
    FitUserListColumns();

    // The flash control is a popup over the grid: screen coordinates.
    CPoint ptFlash(rcGrid.left + (rcGrid.Width() - 300) / 2, rcGrid.top + (rcGrid.Height() - 300) * 2 / 5);
    ClientToScreen(&ptFlash);
    m_FlashControl.SetPosition(ptFlash.x, ptFlash.y, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);

    // The children were moved with SWP_NOCOPYBITS and the frames are painted in the background, so
    // the view and its children are all redrawn.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Works upwards from the bottom: the input line first, the chat target's bar above it when there
// is one, and the message output in what remains. hDwp is a reference because each placement may
// replace the caller's handle.
void CRoomView::RectifyChatArea(HDWP& hDwp, const CRect& rcChatArea, UINT uShow)
{
    const CRect rcInner = InnerRect(m_EncircleChat, rcChatArea);
    const int nInputTop = rcChatArea.bottom - kChatInputBottomGap - kChatInputHeight;
    const int nInputWidth = rcInner.Width() - kChatButtonsWidth;
    hDwp = Place(hDwp, m_ChatEdit, rcInner.left, nInputTop, nInputWidth, kChatInputHeight, uShow);

    // The buttons follow the input; wider ones than the 65 pixels it leaves end at the
    // area's edge, over the input's end, rather than out of sight.
    CSkinButton* const buttons[] = {&m_btPhrase, &m_btSendChat, &m_btTrumpet};
    int nButtonsWidth = 0;
    for (CSkinButton* pButton : buttons)
        nButtonsWidth += WindowSize(*pButton).cx;
    // With an inner width of 300 the input gets 235; buttons 80 wide in total then start at 220
    // and cover the input's last 15 pixels.
    int nButtonX = std::min(static_cast<int>(rcInner.left) + std::max(nInputWidth, 0),
                            static_cast<int>(rcInner.right) - nButtonsWidth);
    for (CSkinButton* pButton : buttons)
    {
        const CSize size = WindowSize(*pButton);
        hDwp = Move(hDwp, *pButton, nButtonX, nInputTop + (kChatInputHeight - size.cy) / 2, uShow);
        nButtonX += size.cx;
    }

    int nOutputBottom = nInputTop - 4;
    // The target bar appears only while a chat target is chosen and the right side is visible, so
    // choosing or dropping a target changes the output's height at the next layout.
    const bool bTarget = m_ChatControl.GetChatTargetUserItem() != nullptr && uShow == SWP_SHOWWINDOW;
    if (bTarget)
    {
        const int nBarHeight = std::max(static_cast<int>(WindowSize(m_ChatControl).cy), 20);
        nOutputBottom = nInputTop - nBarHeight - 2;
        hDwp = Place(hDwp, m_ChatControl, rcInner.left, nOutputBottom + 1, rcInner.Width(), nBarHeight,
                     SWP_SHOWWINDOW);
    }
    else
    {
        // Hidden without a move or resize, so its height can still be read by WindowSize when a
        // target is chosen later.
        hDwp = Place(hDwp, m_ChatControl, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    }
    hDwp = Place(hDwp, m_ChatMessage, rcInner.left, rcInner.top, rcInner.Width(), nOutputBottom - rcInner.top, uShow);
}

BOOL CRoomView::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // The picture is composed in a buffer first, so the white fill does not flicker under the
    // frames. Returning TRUE tells Windows that the background needs no further erasing.
    CBufferDC buffer(pDC, rcClient);
    if (buffer.IsValid())
        DrawRoomView(&buffer, rcClient.Width(), rcClient.Height());
    return TRUE;
}

void CRoomView::DrawRoomView(CDC* pDC, int cx, int cy)
{
    pDC->FillSolidRect(0, 0, cx, cy, kRoomBackColor);
    // Before initialisation there are no splitters to measure, so only the plain background is
    // drawn.
    if (!m_bInitDialog)
        return;
    const CRect rcVorSplitter = ChildRect(*this, m_VorSplitter);
    const CRect rcHorSplitter = ChildRect(*this, m_HorSplitter);
    // The hidden list uses cx, as RectifyControl does, so the table frame covers the full width.
    const int nVorX = m_bHideUserList ? cx : static_cast<int>(rcVorSplitter.left);

    CRect rcTableArea(0, 0, nVorX, cy);
    m_EncircleTable.DrawEncircleFrame(pDC, rcTableArea);
    if (!m_bHideUserList)
    {
        const int nRightLeft = rcVorSplitter.right;
        const int nHorY = rcHorSplitter.top;
        const bool bAppointment = (m_dwServerRule & SR_APPOINTMENT) != 0;
        const int nListBottom = bAppointment ? nHorY - kAppointmentBand : nHorY;
        CRect rcUserArea(nRightLeft, 0, cx, nListBottom);
        m_EncircleUserList.DrawEncircleFrame(pDC, rcUserArea);
        if (bAppointment)
        {
            CRect rcAppointmentArea(nRightLeft, nListBottom, cx, nHorY);
            m_EncircleAppointment.DrawEncircleFrame(pDC, rcAppointmentArea);
        }
        CRect rcChatArea(nRightLeft, rcHorSplitter.bottom, cx, cy);
        m_EncircleChat.DrawEncircleFrame(pDC, rcChatArea);
    }

    CSkinResourceManager* pResource = CSkinResourceManager::GetInstance();
    CScopedSelect font(pDC, pResource != nullptr ? pResource->GetDefaultFont().GetSafeHandle() : nullptr);
    WCHAR szTitle[128] = {};
    GetWindowText(szTitle, ARRAYSIZE(szTitle));
    // The title is the window text that ConnectServer sets; it ends at the splitter and is
    // shortened with an ellipsis there.
    CRect rcTitle(10, 5, nVorX, 25);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kTitleColor);
    pDC->DrawText(szTitle, -1, &rcTitle, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);

    if ((m_dwServerRule & SR_PRIZE_POOL) != 0)
        DrawPrizePool(pDC, nVorX);
}

void CRoomView::DrawPrizePool(CDC* pDC, int nSplitterX)
{
    CBitImage image;
    // Magenta marks the picture's transparent pixels. If the picture cannot be loaded, the amount
    // is still drawn.
    if (image.LoadFromResource(RoomArt::BitmapModule(IDB_PRIZE_POOL), IDB_PRIZE_POOL))
        image.TransDrawImage(pDC, nSplitterX - 580, -27, RGB(255, 0, 255));

    CFont font;
    // Declared before the selection, so it is destroyed after it; GDI does not allow a font to be
    // deleted while it is selected into a device context.
    font.CreateFont(30, 15, 0, 0, FW_LIGHT, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"黑体");
    CScopedSelect select(pDC, font.GetSafeHandle());
    WCHAR szAmount[32];
    FormatGrouped(m_lPrizePool, szAmount);
    CRect rcAmount(nSplitterX - 544, 0, nSplitterX - 264, 30);
    pDC->SetTextColor(kPrizePoolColor);
    pDC->DrawText(szAmount, -1, &rcAmount, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CRoomView::FitUserListColumns()
{
    // The server's widths may add up to more than the list shows: its last header would be
    // cut, so the widest text columns give up the excess, none below a header's width.
    constexpr int kLeastWidth = 48;
    const HWND hList = m_UserListControl.m_hWnd;
    const HWND hHeader = hList != nullptr ? ListView_GetHeader(hList) : nullptr;
    const int nCount = hHeader != nullptr ? std::min(Header_GetItemCount(hHeader), int{MAX_USER_LIST_COLUMN}) : 0;
    if (nCount <= USER_LIST_FIXED_COLUMN)
        return;
    // The unshrunk widths are recorded when the number of columns changes. Each fit starts from
    // them and not from the current widths, so columns narrowed in a small window grow back in a
    // larger one.
    if (m_nUserListWidthCount != nCount)
    {
        m_nUserListWidthCount = nCount;
        for (int i = 0; i < nCount; ++i)
            m_nUserListWidths[i] = ListView_GetColumnWidth(hList, i);
    }
    RECT rc{};
    ::GetClientRect(hList, &rc);
    // Room for the vertical scroll bar before a full list shows it.
    int cxRoom = rc.right - rc.left;
    // A list that already shows the bar has a client area without it, so the bar's width is taken
    // off only when the bar is absent.
    if ((::GetWindowLongW(hList, GWL_STYLE) & WS_VSCROLL) == 0)
        cxRoom -= ::GetSystemMetrics(SM_CXVSCROLL);
    int nWidths[MAX_USER_LIST_COLUMN] = {};
    // Starts at minus the available room, so adding the widths leaves the overflow: widths of 100,
    // 200 and 150 in a room of 400 give 50. Zero or less means that everything fits.
    int nExcess = -cxRoom;
    for (int i = 0; i < nCount; ++i)
    {
        nWidths[i] = m_nUserListWidths[i];
        nExcess += nWidths[i];
    }
    // Takes one pixel at a time from the widest column that may shrink, so wide columns level out
    // before narrower ones lose anything. In the example, with the last two free to shrink, the 50
    // pixels all come from the 200 column.
    while (nExcess > 0)
    {
        int nWidest = -1;
        for (int i = USER_LIST_FIXED_COLUMN; i < nCount; ++i)
            if (nWidths[i] > kLeastWidth && (nWidest < 0 || nWidths[i] > nWidths[nWidest]))
                nWidest = i;
        // Every column that may shrink is at the least width or below it, so the remaining excess
        // stays and the list scrolls.
        if (nWidest < 0)
            break;
        --nWidths[nWidest];
        --nExcess;
    }
    // The fixed columns count towards the excess but keep their width; the others are set only if
    // they differ, which spares needless redraws.
    for (int i = USER_LIST_FIXED_COLUMN; i < nCount; ++i)
        if (ListView_GetColumnWidth(hList, i) != nWidths[i])
            ListView_SetColumnWidth(hList, i, nWidths[i]);
}
