// Hornquad's table for four seats, on the banker-bull view. View chairs: 0 top, 1 right,
// 2 bottom (the own seat), 3 left. Over the shared view it lays the table out, draws it,
// flies an added stake from the chair's side to its box, and checks the administrator's
// right again before the control window opens.
#pragma once

#include <windows.h>

#include "games/bull/common/BankerBullView.h"
#include "games/bull/hornquad/HornquadCardControl.h"
#include "games/bull/hornquad/HornquadChipFlight.h"
#include "games/bull/hornquad/HornquadLayout.h"
#include "ui/images/DFontEx.h"

class CHornquadView : public CBankerBullView
{
public:
    static constexpr WORD kChairs = 4;
    static constexpr WORD kOwnChair = 2;
    // Text of the stake buttons and of the seats' scores.
    static constexpr COLORREF kGoldText = 0x63EAFF;
    // Width of a nickname: top and bottom seats, side seats.
    static constexpr int kNameWidthWide = 100;
    static constexpr int kNameWidthSide = 64;
    // The stake box's amount: x 0-73, y 8-31 of the box.
    static constexpr int kAmountWidth = 73;
    static constexpr int kAmountTop = 8;
    static constexpr int kAmountBottom = 31;
    // The history panel's gap to the right edge.
    static constexpr int kHistoryRightGap = 66;

    CHornquadView();
    ~CHornquadView() override;

    // Animated: the stake flies from the chair's side to its box and shows in it on the way.
    void ShowStake(WORD wViewChair, LONGLONG lStake, bool bAnimated) override;

    // For the engine's tests and the frame: the layout of the last RectifyControl, the
    // flights, and where a chair's stake box is drawn now.
    const tagHornquadLayout& GetLayout() const { return m_Layout; }
    const CHornquadChipFlight& GetChipFlight() const { return m_ChipFlight; }
    CPoint GetStakeBoxDrawPoint(WORD wViewChair) const;
    // A seat's score as it shows beside the name: "[%I64d]" of what the player holds
    // besides the table stake while playing, of the whole score otherwise.
    static CString FormatSeatScore(LONGLONG lScore, LONGLONG lTableStake, bool bPlaying);

    // CTableshellView
    void ResetGameView() override;
    void RectifyControl(int nWidth, int nHeight) override;
    void DrawGameView(CDC* pDC, int nWidth, int nHeight) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnAdminButton() override;
    void OnStakeTimer() override;

private:
    void PlaceCards();
    void PlaceButtons(int cx, int cy);
    void DrawSeat(CDC* pDC, WORD wViewChair);
    void DrawStakeBoxes(CDC* pDC);
    void DrawMarks(CDC* pDC);
    void DrawNumberCell(CDC* pDC, CPoint pt, int nCell);

    CHornquadCardControl m_UpperRow[kChairs];
    CHornquadCardControl m_LowerRow[kChairs];
    tagHornquadLayout m_Layout;
    CHornquadChipFlight m_ChipFlight;
    CDFontEx m_FontName; // 宋体 12: nicknames and scores
};
