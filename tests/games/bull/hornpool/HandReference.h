#pragma once
// A brute-force reading of a five-card hand, written apart from the logic: every split
// into three and two, every joker as 10 or as 1 to 9.
#include <windows.h>

#include <array>

using Hand = std::array<BYTE, 5>;

struct ReferenceReading
{
    BYTE cbRank;          // points x 20 + tie-break, as the game ranks hands
    BYTE cbPoints;        // 0 no bull, 1-9, 10 bull-bull
    bool bJokerAsTen;     // the best reading counts every joker as 10 (tie-break 16/17)
};

bool RefIsJoker(BYTE cbCard);
BYTE RefSortValue(BYTE cbCard);
ReferenceReading ReadHand(const Hand& cards);
// Whether some joker values of the reading make the first three cards of arranged sum to
// a multiple of ten and the last two give cbPoints. bJokerAsTen: every joker counts 10;
// otherwise one joker stands for 1 to 9, or with two jokers each for 1 to 10.
bool IsValidSplit(const Hand& arranged, BYTE cbPoints, bool bJokerAsTen);
// The hand sorted highest first (sort value, then card byte), by std::sort.
Hand RefSorted(Hand cards);
