/*
 * Reads amounts out of text as 64-bit numbers and writes them back, either with comma groups or in
 * capital numerals. No routine keeps state. Both writers put out one character at a time through
 * Append, which stops at the buffer's end, so a short buffer gives a shortened text. The grouped
 * writer empties its buffer first; the capital writer continues the text already in it, which must
 * therefore be terminated.
 */
#include <windows.h>

#include "lobby-controls/bank/InsureAmount.h"

#include "platform/framework/Wnd.h"

#include <cstdint>
#include <cwchar>

namespace
{
constexpr int kReadChars = 31;
// Thirteen digits at most, so the highest place is 13, the last entry of kUnits.
constexpr INT64 kCapitalLimit = 9999999999999LL;
constexpr WCHAR kNumerals[] = L"零壹贰叁肆伍陆柒捌玖";
// The unit after a digit n places from the end (n = 1: none).
constexpr WCHAR kUnits[] = L"  拾佰仟万拾佰仟亿拾佰仟万";

void Append(WCHAR* pszOut, WORD wSize, WCHAR ch)
{
    const size_t nLength = std::wcslen(pszOut);
    // One place is kept for the terminator: a wSize of 4 takes three characters, and a fourth is
    // dropped.
    if (nLength + 1 >= wSize)
        return;
    pszOut[nLength] = ch;
    pszOut[nLength + 1] = 0;
}
} // namespace

INT64 CInsureAmountFormat::ParseAmount(LPCWSTR pszText)
{
    if (pszText == nullptr)
        return 0;
    INT64 lAmount = 0;
    for (int i = 0; i < kReadChars && pszText[i] != 0; ++i)
    {
        const WCHAR ch = pszText[i];
        if (ch < L'0' || ch > L'9')
            continue;
        const INT64 lDigit = ch - L'0';
        // Tested before the multiplication, which could overflow. After 922337203685477580 a 7
        // still fits, an 8 ends the reading.
        if (lAmount > (INT64_MAX - lDigit) / 10)
            break;
        lAmount = lAmount * 10 + lDigit;
    }
    return lAmount;
}

INT64 CInsureAmountFormat::GetControlAmount(CWnd* pControl) const
{
    if (pControl == nullptr || pControl->m_hWnd == nullptr)
        return 0;
    WCHAR szText[kReadChars + 1] = {};
    ::GetWindowTextW(pControl->m_hWnd, szText, kReadChars + 1);
    return ParseAmount(szText);
}

void CInsureAmountFormat::FormatGroupedAmount(INT64 lAmount, WORD wGroup, WCHAR* pszOut, WORD wSize)
{
    if (pszOut == nullptr || wSize == 0)
        return;
    pszOut[0] = 0;
    WCHAR szDigits[32] = {};
    const bool bNegative = lAmount < 0;
    // The magnitude as unsigned, so the smallest value has one too.
    UINT64 uValue = bNegative ? 0 - static_cast<UINT64>(lAmount) : static_cast<UINT64>(lAmount);
    int nDigits = 0;
    do
    {
        szDigits[nDigits++] = static_cast<WCHAR>(L'0' + uValue % 10);
        uValue /= 10;
    } while (uValue != 0);
    if (bNegative)
        Append(pszOut, wSize, L'-');
    for (int i = nDigits - 1; i >= 0; --i)
    {
        Append(pszOut, wSize, szDigits[i]);
        // i digits are still to come: 1234567 in groups of 3 gets commas at i = 6 and i = 3,
        // giving 1,234,567.
        if (wGroup != 0 && i != 0 && i % wGroup == 0)
            Append(pszOut, wSize, L',');
    }
}

void CInsureAmountFormat::FormatCapitalAmount(INT64 lAmount, WCHAR* pszOut, WORD wSize)
{
    if (pszOut == nullptr || wSize == 0 || lAmount <= 0 || lAmount > kCapitalLimit)
        return;
    WCHAR szDigits[16] = {};
    std::swprintf(szDigits, 16, L"%lld", static_cast<long long>(lAmount));
    const int nCount = static_cast<int>(std::wcslen(szDigits));
    bool bZeroPending = false;
    bool bGroupDigit = false;
    for (int i = 0; i < nCount; ++i)
    {
        const int nDigit = szDigits[i] - L'0';
        const int nPlace = nCount - i;
        // A run of zeros is written as one 零, and only once another digit follows in the same
        // group of four: 10500 gives 壹万零伍佰, with nothing for the last two zeros.
        if (bZeroPending && nDigit != 0)
        {
            Append(pszOut, wSize, kNumerals[0]);
            bZeroPending = false;
        }
        if (nDigit != 0)
        {
            Append(pszOut, wSize, kNumerals[nDigit]);
            if (nPlace >= 2)
            {
                Append(pszOut, wSize, kUnits[nPlace]);
                bZeroPending = false;
            }
            bGroupDigit = true;
        }
        else if (!bZeroPending)
            bZeroPending = true;
        if (nPlace == 5 || nPlace == 9)
        {
            // A non-zero digit at place 5 or 9 has already written 万 or 亿 as its own unit. With a
            // zero there the group still needs it: 100000 gives 壹拾, then 万.
            if (bGroupDigit && nDigit == 0)
                Append(pszOut, wSize, kUnits[nPlace]);
            bZeroPending = false;
            bGroupDigit = false;
        }
    }
}
