// The built-in table of the 26 item kinds and the notice formatting. Internal to the library.
#pragma once

#include <windows.h>

#include "items/WaresItem.h"

namespace Wares {

// Which of an item's two notices a call gets.
enum class NoticeRule : BYTE
{
    One,                   // the one notice
    PurchaseWithSameUser,  // the purchase notice when sender and receiver are the same pointer
    PurchaseWithReceiver,  // the purchase notice when there is a receiver
};

struct tagWaresEntry
{
    WORD wKind;
    WORD wServiceArea;
    LPCWSTR pszUnit;
    LPCWSTR pszName;
    LPCWSTR pszFlash;
    LPCWSTR pszImage;
    LPCWSTR pszSymbol;
    LPCWSTR pszDescription;
    NoticeRule Rule;
    // The purchase notice (or the one notice) and its arguments in the order of its
    // placeholders: s sender, r receiver, n count.
    LPCWSTR pszNotice;
    LPCSTR pszNoticeArgs;
    LPCWSTR pszGiftNotice;
    LPCSTR pszGiftArgs;
};

// The entry of an index 1..26; null for any other.
const tagWaresEntry* FindEntry(WORD wIndex);

// The attribute record of an index from the table (all zero for an unknown index).
void FillAttrib(WORD wIndex, tagPropertyAttrib& attrib);
void FillImage(WORD wIndex, tagPropertyImage& image);

// The notice of an index as the rule of its entry picks it, cut to 127 characters; the
// buffer receives all 128 characters. The base's behaviour (nothing written) for an
// unknown index.
LPCWSTR FormatNotice(WORD wIndex, LPCWSTR pszSender, LPCWSTR pszReceiver, WORD wCount, LPWSTR pszMessage);

// Fills the placeholders %s and %d of the format in order from the argument letters
// (s sender, r receiver, n count); null names count as empty. Writes at most nLength - 1
// characters and a terminator, zeros after it up to nLength.
void FillPlaceholders(LPCWSTR pszFormat, LPCSTR pszArgs, LPCWSTR pszSender, LPCWSTR pszReceiver, WORD wCount,
                      LPWSTR pszOutput, int nLength);

} // namespace Wares
