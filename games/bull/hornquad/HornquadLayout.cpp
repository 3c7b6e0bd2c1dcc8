/*
 * Computes every position from the client size alone, so the same size gives the same table and a
 * resize needs a full new call. The top and bottom chairs hang on the horizontal centre and their
 * own edge, the side chairs on the vertical centre. The view copies the result into its own points
 * and places its cards and buttons from it.
 */
#include <windows.h>

#include "games/bull/hornquad/HornquadLayout.h"

#include "games/bull/common/BullCardControl.h"

tagHornquadLayout HornquadLayout(int cx, int cy)
{
    const int x = cx / 2;
    const int y = cy / 2;
    tagHornquadLayout l{};

    l.ptAvatar[0] = CPoint(x - 16, 9);
    l.ptAvatar[1] = CPoint(cx - 48, y - 11);
    l.ptAvatar[2] = CPoint(x - 16, cy - 62);
    l.ptAvatar[3] = CPoint(16, y - 11);

    l.ptNickName[0] = CPoint(x - 46, 9);
    l.ptNickName[1] = CPoint(cx - 148, y + 27);
    l.ptNickName[2] = CPoint(x - 66, cy - 32);
    l.ptNickName[3] = CPoint(6, y + 27);

    l.ptOpened[0] = CPoint(x - 25, 174);
    l.ptOpened[1] = CPoint(x + 120, y - 30);
    l.ptOpened[2] = CPoint(x - 25, cy - 220);
    l.ptOpened[3] = CPoint(x - 165, y - 30);

    l.ptClock[0] = CPoint(x, 121);
    l.ptClock[1] = CPoint(cx - 128, y + 6);
    l.ptClock[2] = CPoint(x, cy - 259);
    l.ptClock[3] = CPoint(128, y + 6);

    l.ptReady[0] = CPoint(x - 160, 100);
    l.ptReady[1] = CPoint(cx - 140, y + 50);
    l.ptReady[2] = CPoint(x - 160, cy - 130);
    l.ptReady[3] = CPoint(60, y + 50);

    l.ptBanker[0] = CPoint(x - 140, 92);
    l.ptBanker[1] = CPoint(cx - 128, y + 47);
    l.ptBanker[2] = CPoint(x - 140, cy - 120);
    l.ptBanker[3] = CPoint(56, y + 47);

    // Stake boxes of the side chairs follow the centre, not the edges: at 1000 x 700 the right
    // chair's box is at (600, 311).
    l.ptStakeBox[0] = CPoint(x - 36, 226);
    l.ptStakeBox[1] = CPoint(x + 100, y - 39);
    l.ptStakeBox[2] = CPoint(x - 36, cy - 325);
    l.ptStakeBox[3] = CPoint(x - 188, y - 39);

    // Each start uses the same reference lines as its box, so a flight's length does not change
    // with the window: 120 pixels at the top, 185 at the right, 110 at the bottom, and 260 across
    // with 20 down at the left.
    l.ptChipStart[0] = CPoint(x - 36, 106);
    l.ptChipStart[1] = CPoint(x + 285, y - 39);
    l.ptChipStart[2] = CPoint(x - 36, cy - 215);
    l.ptChipStart[3] = CPoint(x - 448, y - 59);

    l.ptBullValue[0] = CPoint(x + 85, 95);
    l.ptBullValue[1] = CPoint(cx - 210, y - 130);
    l.ptBullValue[2] = CPoint(x + 85, cy - 130);
    l.ptBullValue[3] = CPoint(130, y - 130);

    using A = CBullCardControl;
    // The lower row's anchor lies 34 pixels above the upper one's at every chair, and for the side
    // chairs also 10 pixels nearer the centre. Move both together to keep that offset.
    l.Upper[0] = {CPoint(x, 50), A::kAlignCentre, A::kAlignStart};
    l.Upper[1] = {CPoint(cx - 25, y - 30), A::kAlignEnd, A::kAlignCentre};
    l.Upper[2] = {CPoint(x, cy - 48), A::kAlignCentre, A::kAlignEnd};
    l.Upper[3] = {CPoint(14, y - 30), A::kAlignStart, A::kAlignCentre};
    l.Lower[0] = {CPoint(x, 16), A::kAlignCentre, A::kAlignStart};
    l.Lower[1] = {CPoint(cx - 35, y - 64), A::kAlignEnd, A::kAlignCentre};
    l.Lower[2] = {CPoint(x, cy - 82), A::kAlignCentre, A::kAlignEnd};
    l.Lower[3] = {CPoint(24, y - 64), A::kAlignStart, A::kAlignCentre};

    l.ptCentreClock = CPoint(x, y - 25);
    l.ptWaitBet = CPoint(x, y + 60);
    l.ptAutoOpen = CPoint(x, y + 90);
    l.ptDealOrigin = CPoint(x, y - 30);

    // All buttons are measured from the bottom edge. The call button starts within two pixels of
    // the second stake button, and the bull and arrange buttons start 16 apart in one row, so
    // these pairs share their place.
    l.ptStart = CPoint(x - 44, cy - 246);
    l.ptOpen = CPoint(x + 15, cy - 237);
    l.ptBull = CPoint(x - 118, cy - 237);
    l.ptArrange = CPoint(x - 102, cy - 237);
    l.ptStake[0] = CPoint(x - 216, cy - 186);
    l.ptStake[1] = CPoint(x - 97, cy - 186);
    l.ptStake[2] = CPoint(x + 26, cy - 186);
    l.ptStake[3] = CPoint(x + 141, cy - 186);
    l.ptCall = CPoint(x - 99, cy - 188);
    l.ptPass = CPoint(x + 10, cy - 188);
    return l;
}

CPoint HornquadVoiceButtonPoint(int cx, int cy, int nButtonHeight)
{
    // With a height of 700 and a button 40 high the top is 655, which leaves 5 pixels below the
    // button.
    return CPoint(cx / 2, cy - nButtonHeight - 5);
}
