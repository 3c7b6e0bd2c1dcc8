// The tables painted: only the cells that meet the clip box, each drawn off-screen.
#include "lobby/room/TableGridView.h"

#include <algorithm>
#include <cwchar>

#include "avatars/FaceItemControl.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/Gdi.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

constexpr COLORREF kFocusFrame = 0x7D7D7D;
constexpr WCHAR kJoinText[] = L"点击加入";

// Compares user ids, not item pointers. An own id of 0, or no global user object, counts as not
// seated.
bool OwnUserSitsAt(CTableItem* pTableItem)
{
    CGlobalUserInfo* pGlobal = CGlobalUserInfo::GetInstance();
    const DWORD dwUserID = pGlobal != nullptr ? pGlobal->GetGlobalUserData()->dwUserID : 0;
    if (dwUserID == 0)
        return false;
    for (WORD i = 0; i < pTableItem->GetChairCount(); ++i)
    {
        IClientUserItem* pUser = pTableItem->GetClientUserItem(i);
        if (pUser != nullptr && pUser->GetUserID() == dwUserID)
            return true;
    }
    return false;
}

bool SalienceTableOn()
{
    CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
    return pParameter != nullptr && pParameter->bSalienceTable != 0;
}

// May return null, in which case DrawTableItem leaves the faces out but still draws names and
// ready marks.
IFaceItemControl* FaceControl()
{
    CUserItemElement* pElement = CUserItemElement::GetInstance();
    return pElement != nullptr ? pElement->GetFaceItemControl() : nullptr;
}

} // namespace

BOOL CTableGridView::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased. OnPaint covers the area itself, and an erase before it
    // would show as flicker.
    return TRUE;
}

// Fills with black when there is no ground picture, with the brush when one can be made, and by
// tiles otherwise. The brush origin is fixed at the client's corner, so areas filled by separate
// calls join without a seam.
void CTableGridView::DrawGround(CDC* pDC, const CRect& rcArea)
{
    if (rcArea.IsRectEmpty())
        return;
    CBitImage& ground = m_TableArtwork.m_ImageGround;
    if (ground.IsNull())
    {
        pDC->FillSolidRect(&rcArea, RGB(0, 0, 0));
        return;
    }
    // One fill with the ground as a brush: tile by tile, a large window would take
    // thousands of copies of a small ground per paint.
    if (m_hGroundBrush == nullptr)
        m_hGroundBrush = ::CreatePatternBrush(static_cast<HBITMAP>(ground));
    if (m_hGroundBrush == nullptr)
    {
        ground.DrawImageTile(pDC, rcArea.left, rcArea.top, rcArea.Width(), rcArea.Height());
        return;
    }
    ::SetBrushOrgEx(pDC->m_hDC, 0, 0, nullptr);
    ::FillRect(pDC->m_hDC, &rcArea, m_hGroundBrush);
}

// To be called whenever the ground picture is about to change: DrawGround makes a brush only when
// this one is null, and would go on painting the old picture. A second call does nothing.
void CTableGridView::FreeGroundBrush()
{
    if (m_hGroundBrush != nullptr)
        ::DeleteObject(m_hGroundBrush);
    m_hGroundBrush = nullptr;
}

// BeginPaint marks the area as painted; without it and EndPaint, WM_PAINT would keep coming. A
// match page is drawn whole into a client-sized buffer, the table grid only inside the clip box.
void CTableGridView::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    if (hDC == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    {
        CDC* pDC = CDC::FromHandle(hDC);
        if (IsMatchRoom())
        {
            // The buffer lives in this inner block, so it is done with the paint DC before
            // EndPaint gives that back.
            CBufferDC buffer(pDC, rcClient);
            if (buffer.IsValid())
                DrawMatchPage(&buffer, rcClient.Width(), rcClient.Height());
        }
        else
        {
            DrawTableGrid(pDC, CRect(ps.rcPaint));
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

// Each cell is composed off-screen, copied over in one step and then cut out of the clip region.
// The DrawGround at the end can therefore fill the whole clip box and still touch only what no
// cell covered, so no pixel is seen changing twice.
void CTableGridView::DrawTableGrid(CDC* pDC, const CRect& rcClip)
{
    const int w = m_Layout.nTableWidth, h = m_Layout.nTableHeight;
    // Also guards the divisions by w, h and the column count further down.
    if (m_wTableCount == 0 || !m_TableArtwork.m_bShowTable || w <= 0 || h <= 0 || m_Layout.nColumnCount <= 0)
    {
        DrawGround(pDC, rcClip);
        return;
    }

    // One cell-sized buffer serves every cell of this paint.
    CDC dcCell;
    dcCell.CreateCompatibleDC(pDC);
    const bool bWaiting = IsAvertCheatMode() && m_bWaitDistribute && !m_TableArtwork.m_ImageWaitDistribute.IsNull();
    const int nBufferWidth = bWaiting ? std::max(w, m_TableArtwork.m_ImageWaitDistribute.GetWidth()) : w;
    const int nBufferHeight = bWaiting ? std::max(h, m_TableArtwork.m_ImageWaitDistribute.GetHeight()) : h;
    HBITMAP hCell = CreateTopDownDib(nBufferWidth, nBufferHeight, 32);
    if (hCell == nullptr || dcCell.m_hDC == nullptr)
    {
        // The bitmap can exist although the DC failed, so it has to be freed on this path too.
        if (hCell != nullptr)
            ::DeleteObject(hCell);
        DrawGround(pDC, rcClip);
        return;
    }
    // The exclusions below shrink the clip region of pDC; RestoreDC brings it back.
    const int nSaved = pDC->SaveDC();
    {
        // The block ends both selections before hCell is deleted, since GDI does not delete a
        // bitmap that is still selected into a DC.
        CScopedSelect bitmap(&dcCell, hCell);
        CScopedSelect font(&dcCell, CSkinResourceManager::GetSkinFont());
        dcCell.SetBkMode(TRANSPARENT);

        auto drawCell = [&](const CRect& rcCell, CTableItem* pTableItem) {
            CRect rcMeet;
            if (!rcMeet.IntersectRect(&rcCell, &rcClip))
                return;
            // A null item stands for a place in the last row that has no table; it is filled with
            // ground.
            if (pTableItem != nullptr)
            {
                DrawTableItem(&dcCell, pTableItem, rcCell.Width(), rcCell.Height());
                ::BitBlt(pDC->m_hDC, rcCell.left, rcCell.top, rcCell.Width(), rcCell.Height(), dcCell.m_hDC, 0, 0,
                         SRCCOPY);
            }
            else
            {
                DrawGround(pDC, rcCell);
            }
            ::ExcludeClipRect(pDC->m_hDC, rcCell.left, rcCell.top, rcCell.right, rcCell.bottom);
        };

        if (IsAvertCheatMode())
        {
            CTableItem* pTableItem = GetTableItemAt(0);
            if (bWaiting)
            {
                // In this state GetTableCellRect gives the centred rectangle of the waiting
                // picture, not the cell of the layout. That rectangle is excluded as a cell would
                // be, so the ground does not paint over it.
                const CRect rcWait = GetTableCellRect(0);
                CRect rcMeet;
                if (rcMeet.IntersectRect(&rcWait, &rcClip))
                {
                    m_TableArtwork.m_ImageWaitDistribute.BitBlt(pDC->m_hDC, rcWait.left, rcWait.top);
                    ::ExcludeClipRect(pDC->m_hDC, rcWait.left, rcWait.top, rcWait.right, rcWait.bottom);
                }
            }
            else
            {
                drawCell(TableGrid::TableCellRect(m_Layout, 0, m_nScrollPos), pTableItem);
            }
        }
        else
        {
            // Only the rows and columns the clip box meets.
            const int nTop = rcClip.top + m_nScrollPos - m_Layout.nYOrigin;
            // A rectangle's right and bottom lie outside it. The - 1 keeps a clip box that ends
            // exactly on a cell border from drawing the next row or column as well.
            const int nBottom = rcClip.bottom - 1 + m_nScrollPos - m_Layout.nYOrigin;
            const int nLeft = rcClip.left - m_Layout.nXOrigin, nRight = rcClip.right - 1 - m_Layout.nXOrigin;
            const int nFirstRow = std::max(0, nTop >= 0 ? nTop / h : 0);
            // With rows of 150, nTop 160 and nBottom 449 give rows 1 to 2. The -1 leaves the loop
            // empty when the clip box lies wholly above the grid; the columns work alike.
            const int nLastRow = nBottom < 0 ? -1 : std::min(m_Layout.nRowCount - 1, nBottom / h);
            const int nFirstColumn = std::max(0, nLeft >= 0 ? nLeft / w : 0);
            const int nLastColumn = nRight < 0 ? -1 : std::min(m_Layout.nColumnCount - 1, nRight / w);
            for (int row = nFirstRow; row <= nLastRow; ++row)
            {
                for (int column = nFirstColumn; column <= nLastColumn; ++column)
                {
                    const int index = row * m_Layout.nColumnCount + column;
                    // Capped below 0xFFFF, the invalid table id, so the cast to WORD cannot wrap
                    // round. The uncapped index then decides whether a table is there.
                    const CRect rcCell = TableGrid::TableCellRect(m_Layout, static_cast<WORD>(std::min(index, 0xFFFE)),
                                                                  m_nScrollPos);
                    drawCell(rcCell, index < m_wTableCount ? m_TableItemArray[index] : nullptr);
                }
            }
        }
    }
    ::DeleteObject(hCell);
    // What is left: the strips beside, above and below the cells.
    DrawGround(pDC, rcClip);
    pDC->RestoreDC(nSaved);
}

// Measures the wrapped text first, as DT_CALCRECT only resizes the rectangle. The full height
// picks the format, while the height cut to the box sets the place: a 30-pixel text in a 24-pixel
// box stays wrapped and fills the box from its top.
void CTableGridView::DrawNameText(CDC* pDC, LPCWSTR pszNickName, const CRect& rcName, int nDrawStyle)
{
    if (pszNickName == nullptr || rcName.IsRectEmpty())
        return;
    const UINT uBase = DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
    CRect rcMeasure = rcName;
    pDC->DrawText(pszNickName, -1, &rcMeasure, uBase | DT_CALCRECT);
    const int nTextHeight = std::min(rcMeasure.Height(), rcName.Height());
    const UINT uFormat = TableGrid::NameTextFormat(nDrawStyle, rcMeasure.Height());
    const int nTop = TableGrid::NameTextTop(nDrawStyle, nTextHeight, rcName);
    CRect rcText(rcName.left, nTop, rcName.right, nTop + nTextHeight);
    pDC->SetTextColor(m_TableArtwork.m_crName);
    // DT_NOPREFIX makes an ampersand in a nickname show as it is instead of underlining the next
    // letter.
    pDC->DrawText(pszNickName, -1, &rcText, uFormat | DT_NOPREFIX);
}

// Paints one table at the buffer's corner, from back to front. The table picture or the black fill
// has to cover the whole cell first, because the buffer still holds the table drawn before.
void CTableGridView::DrawTableItem(CDC* pDC, CTableItem* pTableItem, int cx, int cy)
{
    CTableArtwork& art = m_TableArtwork;
    const bool bPlaying = pTableItem->GetPlayFlag();
    const INT nFrame = TableGrid::TableFrame(bPlaying, pTableItem->GetAppointmentFlag());
    // The frames lie side by side, one cell width apart: a playing appointment, frame 3, of a
    // 200-pixel cell is copied from x 600.
    if (!art.m_ImageTable.IsNull())
        art.m_ImageTable.BitBlt(pDC->m_hDC, 0, 0, cx, cy, cx * nFrame, 0, SRCCOPY);
    else
        pDC->FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));

    if (art.m_bShowEnter && !art.m_ImageEnter.IsNull())
    {
        const bool bHovered = pTableItem->GetHoverChair() == TABLE_ENTER_CHAIR;
        const INT nEnter = TableGrid::EnterFrame(bPlaying, bHovered, pTableItem->GetMouseDown());
        art.m_ImageEnter.DrawImage(pDC, art.m_ptEnter.x, art.m_ptEnter.y, art.m_SizeEnter.cx, art.m_SizeEnter.cy,
                                   art.m_SizeEnter.cx * nEnter, 0);
    }

    const WORD wChairCount = pTableItem->GetChairCount();
    // With TABLE_MAX_CHAIR chairs or more, no user, name or ready mark is drawn.
    if (wChairCount < TABLE_MAX_CHAIR && art.m_bShowUser)
    {
        IFaceItemControl* pFace = art.m_bCustomUser ? nullptr : FaceControl();
        for (WORD i = 0; i < wChairCount; ++i)
        {
            // In this mode each chair shows the same join text, whether or not somebody sits
            // there.
            if (IsAvertCheatMode())
            {
                DrawNameText(pDC, kJoinText, art.m_rcName[i], art.m_nDrawStyle[i]);
                continue;
            }
            IClientUserItem* pUser = pTableItem->GetClientUserItem(i);
            if (pUser == nullptr)
                continue;
            const CRect& rcUser = art.m_rcUser[i];
            if (art.m_bCustomUser)
            {
                // The custom picture is a sheet with one column per chair and two rows, the upper
                // one for a gender other than 0.
                art.m_ImageCustomUser.DrawImage(pDC, rcUser.left, art.m_rcChair[i].top, art.m_SizeUser.cx,
                                                art.m_SizeUser.cy, i * TABLE_CHAIR_BOX,
                                                pUser->GetGender() != 0 ? 0 : TABLE_CHAIR_BOX);
            }
            else if (pFace != nullptr)
            {
                pFace->DrawFaceLevel(pDC, rcUser.left, rcUser.top, pUser->GetGender(), GetUserLevel(pUser),
                                     pUser->GetUserStatus(), static_cast<BYTE>(art.m_wFaceDirection[i]));
            }
            if (pUser->GetUserStatus() == US_READY && !bPlaying)
                art.m_ImageReady.DrawImage(pDC, art.m_ptReady[i].x, art.m_ptReady[i].y);
            DrawNameText(pDC, pUser->GetNickName(), art.m_rcName[i], art.m_nDrawStyle[i]);
        }
    }

    if (pTableItem->GetLockerFlag())
        art.m_ImageLocker.DrawImage(pDC, art.m_ptLock.x, art.m_ptLock.y);

    if (art.m_bShowTableID)
    {
        // Table ids start at 0 but are shown from 1. The longest text, for id 65535, is "- 65536
        // -", nine characters, and fits with its terminator.
        WCHAR szNumber[16];
        _snwprintf(szNumber, ARRAYSIZE(szNumber), L"- %d -", pTableItem->GetTableID() + 1);
        pDC->SetTextColor(RGB(255, 255, 255));
        ::TextOutW(pDC->m_hDC, art.m_ptTableID.x, art.m_ptTableID.y, szNumber, static_cast<int>(wcslen(szNumber)));
    }

    // The walk over the chairs in OwnUserSitsAt runs only when the settings allow a frame and the
    // table has no focus mark of its own.
    if (art.m_bShowFocus && SalienceTableOn() && (pTableItem->GetFocusFrame() || OwnUserSitsAt(pTableItem)))
        pDC->Draw3dRect(0, 0, cx, cy, kFocusFrame, kFocusFrame);
}
