/*
 * Turns a round's maximum stake into the four offered amounts and writes a name with a signed
 * score into a caller's buffer. Every amount goes through BankerBullStake, so a button's caption
 * and the stake sent for it agree for the same maximum.
 */
#include <windows.h>

#include "games/bull/common/BankerBullMath.h"

namespace
{
// The decimal digits of |lValue| (LLONG_MIN included) into pszText, with an optional sign;
// cut to fit, always terminated.
void AppendNumber(WCHAR* pszText, size_t nChars, size_t& nAt, LONGLONG lValue, bool bPlusSign)
{
    WCHAR szDigits[24];
    size_t nDigits = 0;
    // Subtracting as unsigned avoids the overflow that negating LLONG_MIN would cause.
    unsigned long long ullValue = lValue < 0 ? 0ULL - static_cast<unsigned long long>(lValue)
                                             : static_cast<unsigned long long>(lValue);
    do
    {
        szDigits[nDigits++] = WCHAR(L'0' + ullValue % 10);
        ullValue /= 10;
    } while (ullValue != 0);
    if (lValue < 0)
        szDigits[nDigits++] = L'-';
    else if (bPlusSign)
        szDigits[nDigits++] = L'+';
    // The digits were collected last first, so they are copied backwards; the bound keeps one
    // place for the terminator.
    while (nDigits > 0 && nAt + 1 < nChars)
        pszText[nAt++] = szDigits[--nDigits];
    pszText[nAt] = 0;
}
} // namespace

LONGLONG BankerBullStake(LONGLONG lMaxStake, UINT nDivisor)
{
    if (nDivisor == 0)
        nDivisor = 1;
    const LONGLONG lStake = lMaxStake / LONGLONG(nDivisor);
    // A maximum of 7 offers 7, 3, 2 and 1; zero or a negative maximum offers 1 each time.
    return lStake < 2 ? 1 : lStake;
}

void BankerBullButtonStakes(LONGLONG lMaxStake, LONGLONG (&lStakes)[BANKER_BULL_STAKE_CHOICES])
{
    for (UINT i = 0; i < BANKER_BULL_STAKE_CHOICES; ++i)
        lStakes[i] = BankerBullStake(lMaxStake, i + 1);
}

LONGLONG BankerBullStakeOfChoice(LONGLONG lMaxStake, UINT nChoice)
{
    if (nChoice < 1 || nChoice > BANKER_BULL_STAKE_CHOICES)
        nChoice = 1;
    return BankerBullStake(lMaxStake, BANKER_BULL_STAKE_CHOICES + 1 - nChoice);
}

void FormatBankerBullScoreLine(WCHAR* pszText, size_t nChars, LPCWSTR pszName, LONGLONG lScore)
{
    if (pszText == nullptr || nChars == 0)
        return;
    size_t nAt = 0;
    for (LPCWSTR p = pszName != nullptr ? pszName : L""; *p != 0 && nAt + 1 < nChars; ++p)
        pszText[nAt++] = *p;
    if (nAt + 1 < nChars)
        pszText[nAt++] = L'：';
    pszText[nAt] = 0;
    AppendNumber(pszText, nChars, nAt, lScore, true);
}
