// The amount routines of every bank pane: an amount read from a box's text, written with
// comma groups, and written in capital numerals. Amounts are 64-bit throughout.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"

class CWnd;

class COMMONKIT_API CInsureAmountFormat
{
public:
    CInsureAmountFormat() = default;
    virtual ~CInsureAmountFormat() = default;

    // The decimal digits of at most the first 31 characters, in order, everything else
    // skipped ("1,234" gives 1234); none gives 0. Digits beyond what 64 bits hold are
    // dropped, so the value never wraps.
    static INT64 ParseAmount(LPCWSTR pszText);
    INT64 GetControlAmount(CWnd* pControl) const;
    // Comma between groups of wGroup digits from the right; a minus sign stands before
    // the first digit. Cut to wSize - 1 characters.
    static void FormatGroupedAmount(INT64 lAmount, WORD wGroup, WCHAR* pszOut, WORD wSize);
    // Appends the capital numerals of 0 to 9,999,999,999,999 (0 adds nothing); other
    // amounts add nothing. At most wSize - 1 characters in pszOut.
    static void FormatCapitalAmount(INT64 lAmount, WCHAR* pszOut, WORD wSize);
};
