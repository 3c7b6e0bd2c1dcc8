/*
 * Extends the shared card row with a type caption, a cropped peek view and cards that a click
 * shoots up or down. All rows share one card sheet and one type strip, which the first Create
 * fills. A click needs press and release on the same card; the release turns the card up or
 * toggles it, and a toggle posts the new selection to the engine, which then reads the cards back
 * from the row.
 */
#include <windows.h>

#include "games/bull/hornpool/HornpoolCardControl.h"

#include "game-frame/view/TableshellView.h"
#include "games/bull/hornpool/HornpoolLogic.h"
#include "games/bull/hornpool/HornpoolResource.h"

CHornpoolCardControl::CHornpoolCardControl() : CBullCardControl(CardSheet())
{
}

CBullCardSheet& CHornpoolCardControl::CardSheet()
{
    // Made on the first call, so a row's constructor finds it at any time; it stays empty until
    // Create loads it.
    static CBullCardSheet sheet;
    return sheet;
}

CPngImage& CHornpoolCardControl::TypeStrip()
{
    static CPngImage strip;
    return strip;
}

BOOL CHornpoolCardControl::Create(DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    // The first control made loads the program's pictures for all of them.
    if (CardSheet().IsNull())
        CardSheet().Load(HornpoolRes::Instance(), HornpoolRes::kCardSheet);
    if (TypeStrip().IsNull())
        TypeStrip().LoadImageW(HornpoolRes::Instance(), HornpoolRes::kCardType);
    return CBullCardControl::Create(dwStyle, pParentWnd, nID);
}

CPoint CHornpoolCardControl::GetTypePoint() const
{
    // Without a window the rectangle stays empty and the answer is (0, -20).
    CRect rcWindow(0, 0, 0, 0);
    if (m_hWnd != nullptr)
    {
        GetWindowRect(&rcWindow);
        if (CWnd* pParent = GetParent())
            pParent->ScreenToClient(&rcWindow);
    }
    return CPoint(rcWindow.left + rcWindow.Width() / 2, rcWindow.bottom - kTypeLift);
}

void CHornpoolCardControl::SetCardType(BYTE cbType)
{
    // The type is kept even before the window exists; only the repaint needs one.
    m_cbType = cbType;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CHornpoolCardControl::SetHideType(bool bHide)
{
    m_bHideType = bHide;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CHornpoolCardControl::SetPeek(bool bPeek)
{
    m_bPeek = bPeek;
    RectifyControl();
}

int CHornpoolCardControl::PaintHeight(int nHeight) const
{
    // A peeking card 96 pixels high is painted to 48, one of 40 stays at 40.
    return m_bPeek && nHeight > kPeekHeight ? kPeekHeight : nHeight;
}

int CHornpoolCardControl::HitTestCard(CPoint point) const
{
    const int nIndex = CBullCardControl::HitTestCard(point);
    // A point in the window that no card's band holds takes the first card.
    if (nIndex < 0 && IsHorizontal() && GetCardCount() > 0)
        return 0;
    return nIndex;
}

void CHornpoolCardControl::DrawOverlay(CDC* pDC, int cx, int cy)
{
    CPngImage& strip = TypeStrip();
    // kTypeNone is 0xFF, beyond the 13 cells, so it draws nothing.
    if (m_cbType >= kTypeCells || m_bHideType || strip.IsNull())
        return;
    const int nCellWidth = strip.GetWidth() / kTypeCells;
    const int nCellHeight = strip.GetHeight();
    strip.DrawImage(pDC, (cx - nCellWidth) / 2, cy - kTypeLift - nCellHeight, nCellWidth, nCellHeight,
                    m_cbType * nCellWidth, 0);
}

void CHornpoolCardControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CBullCardControl::OnLButtonDown(nFlags, point);
    // A press that may not shoot stores -1, which makes the following release do nothing.
    m_nPressedIndex = IsHorizontal() && IsSelectable() ? HitTestCard(point) : -1;
}

void CHornpoolCardControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CBullCardControl::OnLButtonUp(nFlags, point);
    // The pressed card is forgotten before the tests, so no way out leaves it behind for a later
    // release.
    const int nPressed = m_nPressedIndex;
    m_nPressedIndex = -1;
    // Releasing over another card cancels the click. The row is asked again whether it is
    // selectable, as that may have changed since the press.
    if (!IsHorizontal() || !IsSelectable() || nPressed < 0 || HitTestCard(point) != nPressed)
        return;
    // A face-down card is only turned up.
    if (!CardFaceUp(nPressed))
    {
        SetCardFace(nPressed, true);
        return;
    }
    tagBullCardItem& item = m_Items[static_cast<size_t>(nPressed)];
    item.cbShoot = item.cbShoot != 0 ? 0 : 1;
    RectifyControl();
    ReportSelection();
}

void CHornpoolCardControl::ReportSelection()
{
    // Zeros are posted too, which tells the engine that the cards now up form no bull.
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    const int nShoot = GetShootCount();
    if (nShoot == 2 || nShoot == 3)
    {
        // Two up: the three down cards are the triple; three up: those three are.
        const BYTE cbMode = nShoot == 3 ? 1 : 0;
        BYTE cbTriple[kMaxCards] = {};
        const int nTriple = GetShootCard(cbTriple, kMaxCards, cbMode);
        // The count matters in a short row: with four cards and two of them up, only two are down
        // and there is no triple.
        if (nTriple == 3 && CHornpoolLogic().IsTenMultiple(cbTriple, 3))
        {
            wParam = 1;
            lParam = cbMode;
        }
    }
    // Posted, so the engine takes it up after this click has been handled.
    if (CTableshellView* pView = CTableshellView::GetInstance())
        pView->PostEngineMessage(kMsgSelection, wParam, lParam);
}
