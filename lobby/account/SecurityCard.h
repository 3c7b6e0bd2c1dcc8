// The security card: 24 cells of at most three digits, all derived from the 32-bit seed the
// logon server sends. The operator prints the same rule on the cards it issues, so the
// divisors below must never change; the stand-in server includes this header to answer
// with the same cells.
//
// Rule: cell k = (seed / kCardDivisors[k]) % 1000. The divisors are 1 and then primes just
// under growing powers of two, so that every cell moves with a different part of the seed.
// Cell k stands at letter 'A' + k / 4, number k % 4 + 1; the dialog asks A1 to D4 only.
#pragma once

#include <windows.h>

#include <cwchar>

namespace SecurityCard
{
constexpr int kCellCount = 24;
constexpr int kAskedCells = 16;
constexpr int kAskedCount = 3;
// The longest answer: three cells of three digits.
constexpr int kAnswerLength = kAskedCount * 3;

constexpr DWORD kCardDivisors[kCellCount] = {
    1,       7,       13,      31,       61,       127,      251,      509,
    1021,    2039,    4093,    8191,     16381,    32749,    65521,    131071,
    262139,  524287,  1048573, 2097143,  4194301,  8388593,  16777213, 33554393,
};

constexpr WORD CellValue(DWORD dwSeed, int nCell)
{
    return (nCell < 0 || nCell >= kCellCount) ? 0 : static_cast<WORD>((dwSeed / kCardDivisors[nCell]) % 1000);
}

// letter 'A'..'F', number 1..4; -1 for a coordinate off the card.
constexpr int CellIndex(char chLetter, int nNumber)
{
    return (chLetter < 'A' || chLetter > 'F' || nNumber < 1 || nNumber > 4) ? -1 : (chLetter - 'A') * 4 + nNumber - 1;
}

// A value below 10 is padded "700", below 100 "420", else written as it is; a card cell
// always reads as three digits. Returns the characters written (buffer of 4 or more).
inline int FormatCell(WORD wValue, WCHAR* pszBuffer, size_t cchBuffer)
{
    const wchar_t* pszFormat = wValue < 10 ? L"%u00" : (wValue < 100 ? L"%u0" : L"%u");
    const int n = std::swprintf(pszBuffer, cchBuffer, pszFormat, static_cast<unsigned>(wValue));
    return n < 0 ? 0 : n;
}

// The expected answer to the asked coordinates, in their order; empty when one is off
// the card.
inline void BuildAnswer(DWORD dwSeed, const char chLetters[kAskedCount], const BYTE cbNumbers[kAskedCount],
                        WCHAR szAnswer[kAnswerLength + 1])
{
    int nLength = 0;
    szAnswer[0] = L'\0';
    for (int i = 0; i < kAskedCount; ++i)
    {
        const int nCell = CellIndex(chLetters[i], cbNumbers[i]);
        if (nCell < 0)
        {
            szAnswer[0] = L'\0';
            return;
        }
        nLength += FormatCell(CellValue(dwSeed, nCell), szAnswer + nLength, static_cast<size_t>(kAnswerLength + 1 - nLength));
    }
}
} // namespace SecurityCard
