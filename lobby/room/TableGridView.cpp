/*
 * Runs the table grid's window: its tables, layout, scrolling, mouse, keys and flashes, with a
 * separate path for a match room, which shows one page and a web panel instead of tables.
 * CreateTableGrid makes the window, ConfigTableGrid then loads the artwork and builds one item per
 * table, and RectifyGrid computes the layout for that and for each resize. Mouse points go through
 * the TableGrid hit tests to a table and a chair. ButtonDown, ButtonUp and UpdateHover share
 * m_wHoverTable and m_wHoverChair, and a press released on the same chair is reported to the sink.
 */
#include "lobby/room/TableGridView.h"

#include <algorithm>
#include <cwchar>

#include "lobby/room/DlgUserTip.h"
#include "lobby/room/res/RoomResource.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinScrollBar.h"

namespace {

constexpr INT kLineStep = 10;
// Equals the inset of the last flash frame, 20 x 4 pixels, so the shrinking rectangle ends exactly
// on the table or chair.
constexpr INT kFlashGrow = 80;

} // namespace

// The hover ids start at TABLE_INVALID_ID, as 0 is a real table and a real chair.
CTableGridView::CTableGridView()
    : m_wTableCount(0), m_wChairCount(0), m_dwServerRule(0), m_wServerType(0), m_wServerID(0),
      m_nScrollPos(0), m_nClientWidth(0), m_nClientHeight(0), m_wHoverTable(TABLE_INVALID_ID), m_wHoverChair(TABLE_INVALID_ID),
      m_bLeftDown(false), m_bRightDown(false), m_bTrackMouse(false), m_bWaitDistribute(false),
      m_bEventWindow(false), m_cbMatchStatus(0), m_dwMatchStatusTime(0), m_cbButtonHover(0),
      m_cbButtonDown(0), m_dwMatchNumberA(0), m_dwMatchNumberB(0), m_nMatchCountdown(0), m_nMatchX0(0),
      m_nMatchY0(0), m_pIGameLevelParser(nullptr), m_pITableGridViewSink(nullptr), m_pDlgUserTip(nullptr),
      m_hGroundBrush(nullptr)
{
}

CTableGridView::~CTableGridView()
{
    for (INT i = 0; i < m_TableItemArray.GetCount(); ++i)
        m_TableItemArray[i]->Release();
    m_TableItemArray.RemoveAll();
    delete m_pDlgUserTip;
    m_pDlgUserTip = nullptr;
    FreeGroundBrush();
    // Destroying the window still sends it messages, OnDestroy among them. The item array is empty
    // by now, so GetTableItemAt answers null instead of a released item.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// Empty, so letting go of the interface does not end the object; its owner deletes it.
void CTableGridView::Release()
{
}

// Each interface is a base class with its own pointer, so the cast has to name the one asked for.
// IUnknownEx is answered through ITableGridView.
void* CTableGridView::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_ITableGridView, VER_ITableGridView) ||
        InterfaceMatches(guid, version, IID_IUnknownEx, VER_ITableGridView))
        return static_cast<ITableGridView*>(this);
    if (InterfaceMatches(guid, version, IID_ITableGridRedraw, VER_ITableGridView))
        return static_cast<ITableGridRedraw*>(this);
    return nullptr;
}

// ---- Creation and configuration

bool CTableGridView::CreateTableGrid(CWnd* pParentWnd, UINT uWndID, IUnknownEx* pIUnknownEx)
{
    m_wHoverTable = m_wHoverChair = TABLE_INVALID_ID;
    m_bLeftDown = m_bRightDown = false;
    // The sink is optional; without one, clicks are handled but not reported.
    m_pITableGridViewSink = pIUnknownEx != nullptr
                                ? static_cast<ITableGridViewSink*>(pIUnknownEx->QueryInterface(
                                      IID_ITableGridViewSink, VER_ITableGridViewSink))
                                : nullptr;
    // Created with no size; the first real one arrives through OnSize. WS_CLIPCHILDREN keeps the
    // grid's painting off the match panel, which is a child window.
    if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL,
                CRect(0, 0, 0, 0), pParentWnd, uWndID))
        return false;
    // Runs whatever the kind of room; OnTimer limits the repaint to match rooms.
    SetTimer(IDT_MATCH_CLOCK, MATCH_CLOCK_ELAPSE);
    return true;
}

// May be called again for another room. The artwork is loaded first, so when that fails the method
// returns with the old tables and counts still in place.
bool CTableGridView::ConfigTableGrid(WORD wTableCount, WORD wChairCount, DWORD dwServerRule, WORD wServerType,
                                     WORD wServerID, LPCWSTR pszGameFolder)
{
    CSkinScrollBar().InitScroolBar(this);

    FreeGroundBrush();
    if (!m_TableArtwork.LoadTableResource(pszGameFolder, wChairCount, (dwServerRule & SR_AVERT_CHEAT_MODE) != 0))
        return false;
    // Artwork with an enter box and one chair shows a single table whatever count was passed in,
    // and ComputeLayout then centres it.
    if (m_TableArtwork.m_bShowEnter && wChairCount == 1)
        wTableCount = 1;

    // The tip may show a user of a table that is about to go. The hover ids are reset below for
    // the same reason: they would point into the new tables.
    HideUserTip();
    for (INT i = 0; i < m_TableItemArray.GetCount(); ++i)
        m_TableItemArray[i]->Release();
    m_TableItemArray.RemoveAll();
    m_wHoverTable = m_wHoverChair = TABLE_INVALID_ID;

    m_wTableCount = wTableCount;
    m_wChairCount = wChairCount;
    m_dwServerRule = dwServerRule;
    m_wServerType = wServerType;
    m_wServerID = wServerID;
    m_TableItemArray.SetSize(0);
    // Added in id order, so that the array index is the table id, which GetTableItemAt relies on.
    for (WORD i = 0; i < wTableCount; ++i)
    {
        auto* pTableItem = new CTableItem;
        pTableItem->InitTableItem(i, wChairCount, static_cast<ITableGridView*>(this));
        m_TableItemArray.Add(pTableItem);
    }

    if (m_hWnd != nullptr)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        RectifyGrid(rcClient.Width(), rcClient.Height());
        // The flag keeps a second configuration from registering the window twice and tells
        // OnDestroy whether there is something to undo.
        if (!m_bEventWindow && CLobbyEventHub::GetInstance() != nullptr)
            m_bEventWindow = CLobbyEventHub::GetInstance()->AddEventWindow(m_hWnd);
    }

    if (IsMatchRoom() && m_hWnd != nullptr)
    {
        // Loaded before the layout below, which takes the panel's top from the height of the left
        // head picture.
        LoadMatchImages();
        if (m_MatchPublicize.m_hWnd == nullptr)
            m_MatchPublicize.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                                    IDC_MATCH_PUBLICIZE);
        CRect rcClient;
        GetClientRect(&rcClient);
        // A second pass, now that the head picture and the panel exist: the one above could not
        // yet place the panel.
        RectifyGrid(rcClient.Width(), rcClient.Height());

        // The fallback first: a page that fails at once (no browser) must find it set.
        WCHAR szCurrent[MAX_PATH] = L"";
        ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
        WCHAR szFallback[MAX_PATH];
        const int n = _snwprintf(szFallback, MAX_PATH, L"%s\\%s\\MatchInfo\\Match%d.html", szCurrent,
                                 pszGameFolder, static_cast<int>(wServerID));
        // A cut text makes _snwprintf return a negative number, and a length of exactly MAX_PATH
        // leaves no terminator, so just the lengths between are used.
        m_MatchPublicize.SetPublicizeURL(n > 0 && n < MAX_PATH ? szFallback : L"");
        CString strPage;
        strPage.Format(L"%s/Ads/MatchInfo.html?ServerID=%d", static_cast<LPCWSTR>(CLobbyUnits::GetSiteAddress()),
                       static_cast<int>(wServerID));
        m_MatchPublicize.NavigatePage(strPage);
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return true;
}

// Brings all that depends on the client size up to date: the stored size InvalidateTable tests
// against, the layout, the scroll position, which may be too far down once fewer rows remain, and
// the scroll bar or match panel. The first part also works before the window exists.
void CTableGridView::RectifyGrid(int cx, int cy)
{
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    m_Layout = TableGrid::ComputeLayout(m_wTableCount, m_TableArtwork.m_SizeTable, cx, cy, IsAvertCheatMode());
    m_nScrollPos = TableGrid::ClampLayoutScroll(m_Layout, m_nScrollPos);
    if (m_hWnd == nullptr)
        return;

    if (IsMatchRoom())
    {
        ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        // The panel takes the room below the head: in a client 600 high with a 200-pixel head it
        // is 400 high. The max with 0 covers a client lower than the head.
        const int nHeader = m_ImageMatchLeft.IsNull() ? 0 : m_ImageMatchLeft.GetHeight();
        if (m_MatchPublicize.m_hWnd != nullptr)
            m_MatchPublicize.SetWindowPos(nullptr, 0, nHeader, cx, std::max(0, cy - nHeader),
                                          SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range's maximum is inclusive: the last pixel row of the grid is scroll max - 1.
    si.nMin = 0;
    si.nMax = std::max(0, m_Layout.nScrollMax - 1);
    // Cut at 0 before the cast, as a negative height would become a huge page.
    si.nPage = static_cast<UINT>(std::max(cy, 0));
    si.nPos = m_nScrollPos;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

// ---- Tables through their items

CTableItem* CTableGridView::GetTableItemAt(WORD wTableID) const
{
    // The one check of table ids. The getters and setters below go through it, so an unknown id
    // reads as null, false or 0 and is ignored when set.
    if (wTableID == TABLE_INVALID_ID || wTableID >= m_TableItemArray.GetCount())
        return nullptr;
    return m_TableItemArray[wTableID];
}

IClientUserItem* CTableGridView::GetClientUserItem(WORD wTableID, WORD wChairID)
{
    CTableItem* pTableItem = GetTableItemAt(wTableID);
    return pTableItem != nullptr ? pTableItem->GetClientUserItem(wChairID) : nullptr;
}

bool CTableGridView::SetClientUserItem(WORD wTableID, WORD wChairID, IClientUserItem* pIClientUserItem)
{
    CTableItem* pTableItem = GetTableItemAt(wTableID);
    return pTableItem != nullptr && pTableItem->SetClientUserItem(wChairID, pIClientUserItem);
}

WORD CTableGridView::GetUserLevel(IClientUserItem* pIClientUserItem)
{
    if (m_pIGameLevelParser == nullptr || pIClientUserItem == nullptr)
        return 0;
    // Capped at 10, whatever the parser answers.
    return std::min<WORD>(m_pIGameLevelParser->GetLevelNum(pIClientUserItem), 10);
}

bool CTableGridView::GetPlayFlag(WORD wTableID)
{
    CTableItem* pTableItem = GetTableItemAt(wTableID);
    return pTableItem != nullptr && pTableItem->GetPlayFlag();
}

bool CTableGridView::GetLockerFlag(WORD wTableID)
{
    CTableItem* pTableItem = GetTableItemAt(wTableID);
    return pTableItem != nullptr && pTableItem->GetLockerFlag();
}

bool CTableGridView::GetAppointmentFlag(WORD wTableID)
{
    CTableItem* pTableItem = GetTableItemAt(wTableID);
    return pTableItem != nullptr && pTableItem->GetAppointmentFlag();
}

void CTableGridView::SetTableFocus(WORD wTableID, bool bFocusFrame)
{
    if (CTableItem* pTableItem = GetTableItemAt(wTableID))
        pTableItem->SetFocusFrame(bFocusFrame);
}

void CTableGridView::SetTableStatus(WORD wTableID, bool bPlaying, bool bLocker, bool bAppointment)
{
    if (CTableItem* pTableItem = GetTableItemAt(wTableID))
        pTableItem->SetTableStatus(bPlaying, bLocker, bAppointment);
}

void CTableGridView::SetAppointmentFlag(WORD wTableID, bool bAppointment)
{
    if (CTableItem* pTableItem = GetTableItemAt(wTableID))
        pTableItem->SetAppointmentFlag(bAppointment);
}

ITableItem* CTableGridView::GetTableItem(WORD wTableID)
{
    return GetTableItemAt(wTableID);
}

WORD CTableGridView::GetNullChairCount(WORD wTableID, WORD& wNullChairID)
{
    // Set before the lookup, so the caller does not read an old chair id when the table is
    // unknown.
    wNullChairID = TABLE_INVALID_ID;
    CTableItem* pTableItem = GetTableItemAt(wTableID);
    return pTableItem != nullptr ? pTableItem->GetNullChairCount(wNullChairID) : 0;
}

void CTableGridView::SetWaitDistribute(bool bWaitDistribute)
{
    m_bWaitDistribute = bWaitDistribute;
    // Painted at once, as the waiting picture and the cell replace each other and differ in size.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Cells, scrolling and flashes

CRect CTableGridView::GetTableCellRect(WORD wTableID) const
{
    if (GetTableItemAt(wTableID) == nullptr || m_Layout.nColumnCount <= 0)
        return CRect(0, 0, 0, 0);
    // While waiting, table 0 takes the size of the waiting picture, centred in the client: 300 x
    // 200 in 800 x 600 starts at (250, 200). Painting, invalidating and flashing all ask here and
    // so follow the picture.
    if (IsAvertCheatMode() && m_bWaitDistribute && wTableID == 0 && !m_TableArtwork.m_ImageWaitDistribute.IsNull())
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        const int w = m_TableArtwork.m_ImageWaitDistribute.GetWidth();
        const int h = m_TableArtwork.m_ImageWaitDistribute.GetHeight();
        const int x = (rcClient.Width() - w) / 2, y = (rcClient.Height() - h) / 2;
        return CRect(x, y, x + w, y + h);
    }
    return TableGrid::TableCellRect(m_Layout, wTableID, m_nScrollPos);
}

void CTableGridView::InvalidateTable(WORD wTableID)
{
    if (m_hWnd == nullptr)
        return;
    // A room fills hundreds of tables at once; cells scrolled out of sight need no mark.
    CRect rcCell = GetTableCellRect(wTableID);
    const CRect rcClient(0, 0, m_nClientWidth, m_nClientHeight);
    // An unknown table has an empty rectangle, which meets nothing, so no separate check of the id
    // is needed.
    if (rcCell.IntersectRect(&rcCell, &rcClient))
        InvalidateRect(&rcCell, FALSE);
}

// Paints before it returns, while InvalidateTable leaves that to the next WM_PAINT.
bool CTableGridView::UpdateTableView(WORD wTableID)
{
    if (m_hWnd == nullptr || GetTableItemAt(wTableID) == nullptr || m_Layout.nColumnCount <= 0)
        return false;
    const CRect rcCell = GetTableCellRect(wTableID);
    RedrawWindow(&rcCell, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return true;
}

// False means the clamped position is the present one, as at either end of the range, and nothing
// is moved or repainted.
bool CTableGridView::ScrollGridTo(int nScrollPos)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    nScrollPos = TableGrid::ClampScroll(m_Layout, nScrollPos, rcClient.Height());
    if (nScrollPos == m_nScrollPos)
        return false;
    // Old minus new: going from 100 to 150 gives -50, which shifts the drawn pixels up by 50.
    // SW_INVALIDATE then marks just the strip that this uncovers.
    const int nDelta = m_nScrollPos - nScrollPos;
    m_nScrollPos = nScrollPos;
    ::SetScrollPos(m_hWnd, SB_VERT, m_nScrollPos, TRUE);
    ::ScrollWindowEx(m_hWnd, 0, nDelta, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    return true;
}

// True means that the table exists, not that the grid moved. The position is set here and not
// through ScrollGridTo, whose pixel limit can be lower than the whole-row limit of
// EnsureVisibleScroll.
bool CTableGridView::EnsureVisibleTable(WORD wTableID)
{
    if (m_hWnd == nullptr || GetTableItemAt(wTableID) == nullptr || m_Layout.nColumnCount <= 0)
        return false;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nNewPos = TableGrid::EnsureVisibleScroll(m_Layout, wTableID, m_nScrollPos, rcClient.Height());
    if (nNewPos != m_nScrollPos)
    {
        const int nDelta = m_nScrollPos - nNewPos;
        m_nScrollPos = nNewPos;
        ::SetScrollPos(m_hWnd, SB_VERT, m_nScrollPos, TRUE);
        ::ScrollWindowEx(m_hWnd, 0, nDelta, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    }
    return true;
}

void CTableGridView::FlashRectangle(CRect rcFlash, COLORREF crPen)
{
    // Pending paints have to be done first: the frames are XORed onto the screen, and drawing one
    // twice restores the picture only if nothing repaints it in between.
    UpdateWindow();
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == nullptr)
        return;
    HPEN hPen = ::CreatePen(PS_SOLID, 1, crPen);
    {
        // The block takes pen and brush out of the DC before the pen is deleted.
        CScopedSelect pen(hDC, hPen);
        CScopedSelect brush(hDC, ::GetStockObject(NULL_BRUSH));
        const int nOldRop = ::SetROP2(hDC, R2_XORPEN);
        // GdiFlush puts the batched frame on the screen before the wait. The waits of 0, 2 and so
        // on up to 40 milliseconds add up to 420, during which this thread handles no messages.
        for (INT n = 0; n < TableGrid::FLASH_FRAMES; ++n)
        {
            const CRect rc = TableGrid::FlashFrame(rcFlash, n);
            ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
            ::GdiFlush();
            ::Sleep(static_cast<DWORD>(2 * n));
            ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
        }
        ::SetROP2(hDC, nOldRop);
    }
    ::DeleteObject(hPen);
    ::ReleaseDC(m_hWnd, hDC);
}

bool CTableGridView::FlashGameTable(WORD wTableID)
{
    if (m_hWnd == nullptr || GetTableItemAt(wTableID) == nullptr || m_Layout.nColumnCount <= 0)
        return false;
    CRect rcFlash = GetTableCellRect(wTableID);
    rcFlash.InflateRect(kFlashGrow, kFlashGrow);
    FlashRectangle(rcFlash, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    return true;
}

bool CTableGridView::FlashGameChair(WORD wTableID, WORD wChairID)
{
    // The chair test also bounds the index into m_rcChair.
    if (m_hWnd == nullptr || GetTableItemAt(wTableID) == nullptr || m_Layout.nColumnCount <= 0 ||
        wChairID >= std::min<WORD>(m_wChairCount, TABLE_MAX_CHAIR))
        return false;
    const CRect rcCell = GetTableCellRect(wTableID);
    CRect rcFlash = m_TableArtwork.m_rcChair[wChairID];
    // Chair boxes are relative to their cell: one at (20, 30) in a cell at (250, 50) moves to
    // (270, 80).
    rcFlash.OffsetRect(rcCell.left, rcCell.top);
    rcFlash.InflateRect(kFlashGrow, kFlashGrow);
    FlashRectangle(rcFlash, RGB(255, 255, 255));
    return true;
}

// ---- Messages

void CTableGridView::OnDestroy()
{
    KillTimer(IDT_MATCH_CLOCK);
    // Done while m_hWnd is still valid, so the hub does not keep a dead handle. With the flag
    // cleared below, a new window can register again.
    if (m_bEventWindow && CLobbyEventHub::GetInstance() != nullptr)
        CLobbyEventHub::GetInstance()->RemoveEventWindow(m_hWnd);
    m_bEventWindow = false;
    CWnd::OnDestroy();
}

void CTableGridView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RectifyGrid(cx, cy);
    // A new width can move the margins and the columns, so the whole client is repainted.
    Invalidate(FALSE);
}

void CTableGridView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDT_MATCH_CLOCK)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Counts ticks, not clock time, so the display depends on the timer's pace until
    // SetMatchCountdown sets it anew. It stops at 0.
    if (m_nMatchCountdown > 0)
        --m_nMatchCountdown;
    if (IsMatchRoom())
        Invalidate(FALSE);
}

BOOL CTableGridView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_LOBBY_EVENT)
    {
        if (static_cast<WORD>(wParam) == LOBBY_EVENT_SKIN_CHANGED && m_TableArtwork.m_bRenderImage &&
            m_TableArtwork.GetResourcePath()[0] != 0)
        {
            // The brush was made from the ground picture that is about to be updated, so it goes
            // first.
            FreeGroundBrush();
            m_TableArtwork.UpdateImages(CSkinRenderManager::GetInstance());
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnMessage(message, wParam, lParam, pResult);
}

// Turns keys into the commands the scroll bar would send. TRUE marks the key as handled, so it is
// not dispatched any further.
BOOL CTableGridView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_hWnd != nullptr && !IsMatchRoom())
    {
        // UINT_MAX stands for no command, since 0 is SB_LINEUP.
        UINT nCode = UINT_MAX;
        switch (pMsg->wParam)
        {
        case VK_SPACE:
        case VK_NEXT: nCode = SB_PAGEDOWN; break;
        case VK_PRIOR: nCode = SB_PAGEUP; break;
        case VK_END: nCode = SB_BOTTOM; break;
        case VK_HOME: nCode = SB_TOP; break;
        case VK_UP: nCode = SB_LINEUP; break;
        case VK_DOWN: nCode = SB_LINEDOWN; break;
        default: break;
        }
        if (nCode != UINT_MAX)
        {
            OnVScroll(nCode, 0, nullptr);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CTableGridView::OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar)
{
    // The window's own scroll bar comes with a null pointer, as do the calls from
    // PreTranslateMessage; a bar that is a child control goes to the base class.
    if (pScrollBar != nullptr || IsMatchRoom())
    {
        CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    int nNewPos = m_nScrollPos;
    switch (nSBCode)
    {
    case SB_LINEUP: nNewPos -= kLineStep; break;
    case SB_LINEDOWN: nNewPos += kLineStep; break;
    case SB_PAGEUP: nNewPos -= rcClient.Height(); break;
    case SB_PAGEDOWN: nNewPos += rcClient.Height(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
    {
        // The message carries 16 bits; a long grid passes 65535 pixels, so the 32-bit track
        // position is taken when it agrees with them.
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        nNewPos = static_cast<int>(nPos);
        // Position 70000 arrives as 70000 - 65536 = 4464. The low 16 bits of the track position
        // agree with that, so 70000 is used.
        if (::GetScrollInfo(m_hWnd, SB_VERT, &si) && (static_cast<UINT>(si.nTrackPos) & 0xFFFF) == (nPos & 0xFFFF))
            nNewPos = si.nTrackPos;
        break;
    }
    case SB_TOP: nNewPos = 0; break;
    // Aims at whole rows, and ScrollGridTo then cuts it to the pixel limit: 4 rows of 150 in a
    // client of 400 give 300, which becomes 200.
    case SB_BOTTOM: nNewPos = m_Layout.nScrollMax - m_Layout.nVisibleRows * m_Layout.nTableHeight; break;
    default: return;
    }
    ScrollGridTo(nNewPos);
}

BOOL CTableGridView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (!IsMatchRoom())
        ScrollGridTo(m_nScrollPos - zDelta / 2);
    return TRUE;
}

// ---- Mouse

void CTableGridView::ButtonDown(bool bLeft, CPoint point)
{
    // One button at a time: a second press during the first must not replace the table and chair
    // it remembers.
    if (m_bLeftDown || m_bRightDown)
        return;
    // With the capture the release arrives here even when the mouse has left the window.
    SetCapture();
    (bLeft ? m_bLeftDown : m_bRightDown) = true;
    // From here to ButtonUp the hover fields hold the pressed table and chair; UpdateHover leaves
    // them alone while a button is down.
    m_wHoverTable = TableGrid::TableFromPoint(m_Layout, point.x, point.y, m_nScrollPos);
    m_wHoverChair = TABLE_INVALID_ID;
    CTableItem* pTableItem = GetTableItemAt(m_wHoverTable);
    if (pTableItem == nullptr)
        return;
    m_wHoverChair = TableGrid::ChairFromOffset(m_TableArtwork, m_wChairCount,
                                               TableGrid::CellOffset(m_Layout, point.x, point.y, m_nScrollPos));
    if (m_wHoverChair != TABLE_INVALID_ID)
    {
        pTableItem->SetMouseDown(true);
        pTableItem->SetHoverStatus(m_wHoverChair);
    }
}

// A click counts only when the button comes up over the table and chair it went down on, so moving
// away cancels it.
void CTableGridView::ButtonUp(bool bLeft, CPoint point)
{
    // Takes just the button that ButtonDown accepted; the release of the other one changes
    // nothing.
    if (!(bLeft ? m_bLeftDown && !m_bRightDown : m_bRightDown && !m_bLeftDown))
        return;
    ::ReleaseCapture();
    (bLeft ? m_bLeftDown : m_bRightDown) = false;

    const WORD wDownTable = m_wHoverTable, wDownChair = m_wHoverChair;
    if (CTableItem* pOldItem = GetTableItemAt(wDownTable))
    {
        pOldItem->SetMouseDown(false);
        pOldItem->SetHoverStatus(TABLE_INVALID_ID);
    }
    // Tested with the present scroll position, so a grid scrolled during the press can yield
    // another table and no click.
    const WORD wTable = TableGrid::TableFromPoint(m_Layout, point.x, point.y, m_nScrollPos);
    WORD wChair = TABLE_INVALID_ID;
    if (GetTableItemAt(wTable) != nullptr)
        wChair = TableGrid::ChairFromOffset(m_TableArtwork, m_wChairCount,
                                            TableGrid::CellOffset(m_Layout, point.x, point.y, m_nScrollPos));
    // Press and hover are cleared before the sink is called, so a handler that calls back into the
    // grid finds nothing left over.
    m_wHoverTable = m_wHoverChair = TABLE_INVALID_ID;

    if (wTable == wDownTable && wChair == wDownChair && wTable != TABLE_INVALID_ID && wChair != TABLE_INVALID_ID &&
        m_pITableGridViewSink != nullptr)
    {
        if (bLeft)
            m_pITableGridViewSink->OnTableLeftClick(wTable, wChair);
        else
            m_pITableGridViewSink->OnTableRightClick(wTable, wChair);
    }
}

void CTableGridView::OnLButtonDown(UINT, CPoint point)
{
    // The window needs the focus for the scroll keys in PreTranslateMessage.
    SetFocus();
    if (IsMatchRoom())
    {
        const BYTE cbButton = MatchButtonFromPoint(point);
        if (cbButton != 0)
        {
            SetCapture();
            m_cbButtonDown = cbButton;
            m_cbButtonHover = cbButton;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return;
    }
    ButtonDown(true, point);
}

void CTableGridView::OnLButtonUp(UINT, CPoint point)
{
    if (IsMatchRoom())
    {
        ::ReleaseCapture();
        const BYTE cbPressed = m_cbButtonDown;
        // The press did not start on the button, so its release is no click.
        if (cbPressed == 0)
            return;
        m_cbButtonDown = 0;
        const BYTE cbUnder = MatchButtonFromPoint(point);
        m_cbButtonHover = cbUnder;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The two values also differ when the status changed between press and release, from 1 to
        // 2 for instance; the click is then dropped instead of reported for the other button.
        if (cbPressed == cbUnder && m_pITableGridViewSink != nullptr)
            m_pITableGridViewSink->OnTableButtonClick(cbPressed);
        return;
    }
    ButtonUp(true, point);
}

void CTableGridView::OnRButtonDown(UINT, CPoint point)
{
    SetFocus();
    if (!IsMatchRoom())
        ButtonDown(false, point);
}

void CTableGridView::OnRButtonUp(UINT, CPoint point)
{
    if (!IsMatchRoom())
        ButtonUp(false, point);
}

void CTableGridView::OnLButtonDblClk(UINT, CPoint point)
{
    SetFocus();
    // The click before a double click cleared the hover; the double click's own point
    // sets it again, as a move there would have.
    if (!IsMatchRoom())
        UpdateHover(point);
    // The id is TABLE_INVALID_ID when no table lies under the point, and the sink is told all the
    // same. Windows sends the double click in place of the second press, so the release after it
    // is ignored by ButtonUp.
    if (m_pITableGridViewSink != nullptr)
        m_pITableGridViewSink->OnTableDoubleClick(m_wHoverTable);
}

void CTableGridView::HideUserTip()
{
    if (m_pDlgUserTip != nullptr)
        m_pDlgUserTip->HideUserTip();
}

ITableUserTip* CTableGridView::CreateUserTip(CWnd* pParentWnd, IGameLevelParser* pIGameLevelParser)
{
    return CDlgUserTip::CreateTip(pParentWnd, pIGameLevelParser);
}

void CTableGridView::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    if (IsMatchRoom())
    {
        BYTE cbButton = MatchButtonFromPoint(point);
        // While the button is held, moving off it shows the normal frame and moving back the
        // pressed one.
        if (m_cbButtonDown != 0 && cbButton != m_cbButtonDown)
            cbButton = 0;
        if (cbButton != m_cbButtonHover)
        {
            m_cbButtonHover = cbButton;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return;
    }

    // Windows reports the mouse leaving once per request, so OnMouseLeave clears the flag and the
    // next move asks again. A request that fails is repeated the same way.
    if (!m_bTrackMouse)
    {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTrackMouse = ::TrackMouseEvent(&tme) != FALSE;
    }
    UpdateHover(point);
}

// Moves the highlight and the user tip to what lies under the point and remembers it for the next
// move, the cursor and the double click.
void CTableGridView::UpdateHover(CPoint point)
{
    if (m_bLeftDown || m_bRightDown)
        return;

    const WORD wTable = TableGrid::TableFromPoint(m_Layout, point.x, point.y, m_nScrollPos);
    CTableItem* pTableItem = GetTableItemAt(wTable);
    const WORD wChair = pTableItem != nullptr
                            ? TableGrid::ChairFromOffset(m_TableArtwork, m_wChairCount,
                                                         TableGrid::CellOffset(m_Layout, point.x, point.y, m_nScrollPos))
                            : TABLE_INVALID_ID;
    const bool bChanged = wTable != m_wHoverTable || wChair != m_wHoverChair;
    // Going from a table without a chair under the mouse to outside the tables: no chair is lit,
    // so there is nothing to undo.
    const bool bTableToNothing = m_wHoverTable != TABLE_INVALID_ID && m_wHoverChair == TABLE_INVALID_ID &&
                                 wTable == TABLE_INVALID_ID;
    if (bChanged && !bTableToNothing)
    {
        // The old highlight goes before the new one is set. On a move between two chairs of one
        // table both are the same item, and the reverse order would wipe the new chair.
        if (CTableItem* pOldItem = GetTableItemAt(m_wHoverTable))
            pOldItem->SetHoverStatus(TABLE_INVALID_ID);
        HideUserTip();
        if (pTableItem != nullptr && wChair != TABLE_INVALID_ID)
        {
            pTableItem->SetHoverStatus(wChair);
            if (IClientUserItem* pUser = pTableItem->GetClientUserItem(wChair))
            {
                // Made when first needed, with the level parser set at that time, then kept until
                // the destructor.
                if (m_pDlgUserTip == nullptr)
                    m_pDlgUserTip = CreateUserTip(this, m_pIGameLevelParser);
                if (m_pDlgUserTip != nullptr)
                {
                    CPoint ptScreen = point;
                    ClientToScreen(&ptScreen);
                    // Moved before it is shown, so it does not appear at its old place first.
                    m_pDlgUserTip->MoveUserTip(ptScreen);
                    m_pDlgUserTip->ShowUserTip(pUser);
                }
            }
        }
    }
    m_wHoverTable = wTable;
    m_wHoverChair = wChair;
}

void CTableGridView::OnMouseLeave()
{
    m_bTrackMouse = false;
    // A press keeps its table until the button comes up (the capture brings that here).
    if (m_bLeftDown || m_bRightDown)
        return;
    if (m_wHoverTable != TABLE_INVALID_ID)
    {
        if (CTableItem* pOldItem = GetTableItemAt(m_wHoverTable))
            pOldItem->SetHoverStatus(TABLE_INVALID_ID);
        m_wHoverTable = m_wHoverChair = TABLE_INVALID_ID;
        HideUserTip();
    }
    if (IsMatchRoom() && m_cbButtonHover != 0 && m_cbButtonDown == 0)
    {
        m_cbButtonHover = 0;
        Invalidate(FALSE);
    }
}

// A table room uses the chair that the last hover update found, while a match room tests the
// cursor's position afresh. TRUE keeps the default handling from putting the arrow back.
BOOL CTableGridView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT)
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const bool bHand = IsMatchRoom() ? MatchButtonFromPoint(point) != 0
                                         : m_wHoverChair != TABLE_INVALID_ID;
        if (bHand)
        {
            // Falls back to the system's hand when the resource is absent. Cursors loaded this way
            // are shared and need no freeing.
            HCURSOR hCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_ROOM_HAND));
            ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
