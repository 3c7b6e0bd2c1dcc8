// The card row the bull games share: a small child window shaped like its fanned cards.
// It keeps the cards with their shot-up flags, per-card and all-card face-up flags, lays
// them out from its spacing, shoot-up height and anchor, shapes its region to the cards
// with rounded corners and draws them from the game's card sheet. Each game derives its
// clicks and its own marks; the hit test here is the plain band test, which a game may
// replace.
#pragma once

#include <windows.h>

#include <vector>

#include "games/bull/common/BullCardSheet.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Wnd.h"

struct tagBullCardItem
{
    BYTE cbShoot; // 1 while shot up
    BYTE cbCardData;
};

class CBullCardControl : public CWnd
{
public:
    static constexpr int kMaxCards = 5;
    enum Align : BYTE
    {
        kAlignStart = 0, // left or top
        kAlignCentre = 1,
        kAlignEnd = 2, // right or bottom
    };

    // The sheet belongs to the game (one per process, shared by its controls).
    explicit CBullCardControl(CBullCardSheet& sheet);
    ~CBullCardControl() override;

    // A child window at the anchor; the size follows the cards.
    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT nID);

    // Cards: at most kMaxCards are kept; setting cards lays out again.
    void SetCardData(const BYTE cbCardData[], int nCount); // all down
    void SetCardItem(const tagBullCardItem items[], int nCount);
    int GetCardData(BYTE cbCardData[], int nMaxCount) const;
    // The cards whose shot flag equals cbShoot, in order.
    int GetShootCard(BYTE cbCardData[], int nMaxCount, BYTE cbShoot = 1) const;
    int GetCardCount() const { return static_cast<int>(m_Items.size()); }
    int GetShootCount() const;
    const tagBullCardItem& GetItem(int nIndex) const { return m_Items[static_cast<size_t>(nIndex)]; }
    // Every shot card comes down, then the first down card holding each given byte goes up.
    void SetShootCard(const BYTE cbCardData[], int nCount);
    void SetAllShoot(bool bShoot);

    // All five per-card flags and the all-card flag at once.
    void ShowCardFaces(bool bShow);
    void SetCardFace(int nIndex, bool bShow);
    bool IsCardFaceShown(int nIndex) const;
    bool IsAllFacesShown() const { return m_bAllFaces; }

    void SetHorizontal(bool bHorizontal);
    bool IsHorizontal() const { return m_bHorizontal; }
    void SetSelectable(bool bSelectable) { m_bSelectable = bSelectable; }
    bool IsSelectable() const { return m_bSelectable; }
    void SetSpacing(int nHorizontal, int nVertical, int nShootHeight);
    int GetHorizontalSpacing() const { return m_nHorizontalSpacing; }
    int GetVerticalSpacing() const { return m_nVerticalSpacing; }
    int GetShootHeight() const { return m_nShootHeight; }
    void SetAnchor(int x, int y, BYTE cbHorizontal, BYTE cbVertical);
    CPoint GetAnchor() const { return m_ptAnchor; }

    int CardWidth() const { return m_Sheet.CardWidth(); }
    int CardHeight() const { return m_Sheet.CardHeight(); }
    // The window's size for the cards held now (0 x 0 with none).
    CSize LayoutSize() const;
    // Where card i sits inside the window.
    CPoint CardOrigin(int nIndex) const;
    // The card under a client point, -1 for none. Here: the column's card when the point
    // lies in its vertical band, else the nearest card to its left whose band holds it.
    virtual int HitTestCard(CPoint point) const;

    // Sizes, places and shapes the window for the cards held now.
    void RectifyControl();

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    // Rows painted from the top (all of them here).
    virtual int PaintHeight(int nHeight) const { return nHeight; }
    // The game's marks over the cards.
    virtual void DrawOverlay(CDC*, int, int) {}
    bool CardFaceUp(int nIndex) const;

    CBullCardSheet& m_Sheet;
    std::vector<tagBullCardItem> m_Items;
    bool m_bFaces[kMaxCards] = {};
    bool m_bAllFaces = false;
    bool m_bHorizontal = true;
    bool m_bSelectable = false;
    int m_nHorizontalSpacing = 20;
    int m_nVerticalSpacing = 18;
    int m_nShootHeight = 20;
    CPoint m_ptAnchor;
    BYTE m_cbHorizontalAlign = kAlignCentre;
    BYTE m_cbVerticalAlign = kAlignCentre;
    int m_nPressedIndex = -1;
    // The region's corners and how far each card's rectangle grows for it.
    int m_nCornerSize = 3;
    int m_nRegionInflate = 0;
    CRgn m_Region;
};
