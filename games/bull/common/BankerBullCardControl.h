// One card row of the banker-calling bull games (Hornduel, Hornquad). Over the shared bull
// card row it keeps the declared mark, can paint only the top rows of its cards (the cut
// row under the hand), and lets the player raise cards: a click on a card toggles it and
// reports to the engine window whether the raised or the lowered three make a multiple of
// ten. Each game supplies its card sheet.
#pragma once

#include <windows.h>

#include "games/bull/common/BullCardControl.h"

class CBankerBullCardControl : public CBullCardControl
{
public:
    // Posted to the engine window after a click that toggled a card: wParam 1 when the
    // three cards tested make a multiple of ten, lParam 1 when they are the three raised
    // ones, 0 when they are the three lowered ones (two raised); 0, 0 otherwise.
    static constexpr UINT kMsgSelection = WM_USER + 107;
    // Rows painted with the cut flag.
    static constexpr int kCutHeight = 52;

    explicit CBankerBullCardControl(CBullCardSheet& sheet);

    // The game's cards, all lowered.
    void LoadCards(const BYTE cbCards[], BYTE cbCount);
    BYTE GetCards(BYTE cbCards[]) const; // room for kMaxCards
    // The cards whose raised flag equals cbRaised (1 raised, 0 lowered), in order.
    BYTE CollectCards(BYTE cbCards[], BYTE cbRaised) const;
    BYTE CountRaised() const;
    // Lowers every card, then raises the first lowered card holding each given byte.
    void RaiseCards(const BYTE cbCards[], BYTE cbCount);
    void SetAllRaised(bool bRaised);
    void ShowFaces(bool bShow);
    bool IsFacesShown() const { return IsAllFacesShown(); }
    void EnableSelect(bool bEnable);
    bool IsSelectEnabled() const { return IsSelectable(); }
    void MarkDeclared(bool bDeclared) { m_bDeclared = bDeclared; }
    bool IsDeclared() const { return m_bDeclared; }
    // Only the top kCutHeight rows are painted and kept in the region.
    void SetCut(bool bCut);
    bool IsCut() const { return m_bCut; }

    CBullCardSheet& Sheet() { return m_Sheet; }

    // The message a click reports for the cards raised now (kMsgSelection's parameters).
    void SelectionResult(WPARAM& wParam, LPARAM& lParam) const;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    int PaintHeight(int nHeight) const override;

private:
    bool m_bDeclared = false;
    bool m_bCut = false;
};
