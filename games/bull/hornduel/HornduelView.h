// Hornduel's table for two seats: view chair 0 the opponent at the top, 1 the own seat at
// the bottom. The shared banker-calling view keeps the state, the deal and the buttons;
// this one places them and draws the table.
#pragma once

#include <windows.h>

#include "games/bull/common/BankerBullView.h"
#include "games/bull/hornduel/HornduelCardControl.h"

class CHornduelView : public CBankerBullView
{
public:
    static constexpr WORD kChairs = 2;
    static constexpr WORD kUpperSeat = 0;
    static constexpr WORD kOwnSeat = 1;

    CHornduelView();
    ~CHornduelView() override;

    // The points of the layout, for the tests.
    CPoint GetCentre() const { return m_ptCentre; }
    CPoint GetClockCentre() const { return CPoint(m_ptCentre.x, m_ptCentre.y - 60); }

    // CTableshellView
    void RectifyControl(int nWidth, int nHeight) override;
    void DrawGameView(CDC* pDC, int nWidth, int nHeight) override;

protected:
    void OnDestroy() override;
    void LoadGameImages() override;

private:
    void DrawSeat(CDC* pDC, WORD wViewChair);
    void DrawStakeBoxes(CDC* pDC);
    void DrawBullValue(CDC* pDC, WORD wViewChair);

    CHornduelCardControl m_UpperCards[kChairs];
    CHornduelCardControl m_LowerCards[kChairs];
    CPoint m_ptCentre; // (cx / 2, cy / 2)
    int m_nWidth = 0;

    CPngImage m_ImageReady;
    CPngImage m_ImageCowValue;
    CPngImage m_ImageCowValueZero;
    CPngImage m_ImageDoubleCow;
    CPngImage m_ImageOpenTag;
    CPngImage m_ImageUserHeadBack;
    CDFontEx m_Font; // names and scores
};
