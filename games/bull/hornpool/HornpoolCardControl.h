// One seat's card row in Hornpool. Over the shared bull card row it draws the type caption
// from the type strip, can paint only the top of its cards (the pair row's peek), and lets
// the player shoot cards up to form a bull: each click on a face-up card reports the
// selection to the engine window with WM_USER+107.
#pragma once

#include <windows.h>

#include "games/bull/common/BullCardControl.h"
#include "ui/images/PngImage.h"

class CTableshellView;

class CHornpoolCardControl : public CBullCardControl
{
public:
    // Posted to the engine window after every click that moves a card:
    // wParam 1 and lParam the mode (0: the three down cards form the triple, 1: the three
    // shot ones do) when the triple sums to a multiple of ten; 0, 0 otherwise.
    static constexpr UINT kMsgSelection = WM_USER + 107;

    // Cells of the type strip (13 cells).
    static constexpr BYTE kTypeNoBull = 0;   // 1-9 bull 1 to bull 9
    static constexpr BYTE kTypeBullBull = 10;
    static constexpr BYTE kTypeReady = 11;
    static constexpr BYTE kTypeOpened = 12;
    static constexpr BYTE kTypeNone = 0xFF;
    static constexpr int kTypeCells = 13;
    // Rows painted with the peek flag.
    static constexpr int kPeekHeight = 48;
    // The type's foot above the window's bottom.
    static constexpr int kTypeLift = 20;

    CHornpoolCardControl();

    // Loads the program's card sheet and type strip on the first creation.
    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT nID);

    // Where the type caption goes: the window's horizontal centre, kTypeLift above its
    // bottom, in the parent's client coordinates.
    CPoint GetTypePoint() const;
    void SetCardType(BYTE cbType);
    BYTE GetCardType() const { return m_cbType; }
    void SetHideType(bool bHide);
    bool IsTypeHidden() const { return m_bHideType; }
    void SetPeek(bool bPeek);
    bool IsPeek() const { return m_bPeek; }

    // The card under a client point: the column's card, unless the point lies above a
    // down card's top or below a shot card's foot; then the nearest card to its left that
    // takes it, else the first.
    int HitTestCard(CPoint point) const override;

    // The shared card sheet and type strip of the program (loaded on first use).
    static CBullCardSheet& CardSheet();
    static CPngImage& TypeStrip();

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    int PaintHeight(int nHeight) const override;
    void DrawOverlay(CDC* pDC, int cx, int cy) override;

private:
    // The message for the cards shot now.
    void ReportSelection();

    BYTE m_cbType = kTypeNone;
    bool m_bHideType = false;
    bool m_bPeek = false;
};
