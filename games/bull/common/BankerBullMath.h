// The banker-calling bull games' small computations: the four stakes offered from the
// server's maximum, the stake a stake button (or the stake timer) picks, and the 64-bit
// text of an end-of-game summary line. No windows, so the tests link them directly.
#pragma once

#include <windows.h>

#include <cstddef>

constexpr UINT BANKER_BULL_STAKE_CHOICES = 4;

// M / nDivisor (signed 64-bit division), 1 where the quotient is below 2: every offered
// stake is at least 1. nDivisor 1..4 (0 counts as 1).
LONGLONG BankerBullStake(LONGLONG lMaxStake, UINT nDivisor);

// The stakes the four buttons show, in the view's order (ids 117, 114, 115, 116): M/1, M/2,
// M/3 and M/4.
void BankerBullButtonStakes(LONGLONG lMaxStake, LONGLONG (&lStakes)[BANKER_BULL_STAKE_CHOICES]);

// The stake a choice of the view sends: 1 -> M/4, 2 -> M/3, 3 -> M/2, 4 -> M (each at least
// 1); any other choice takes the smallest, as the stake timer does. Button 117 (M/1) sends
// 4, 114 sends 3, 115 sends 2, 116 (M/4) sends 1.
LONGLONG BankerBullStakeOfChoice(LONGLONG lMaxStake, UINT nChoice);

// One line of the end-of-game summary: "<name>：<+score>" with the whole 64-bit signed
// score. Cut to fit, always terminated.
void FormatBankerBullScoreLine(WCHAR* pszText, size_t nChars, LPCWSTR pszName, LONGLONG lScore);
