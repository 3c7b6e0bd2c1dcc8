// The character rows of the on-screen password keyboard: shuffled and rotated once, at
// construction, so that the places a user clicks do not give the password away.
#pragma once

#include <windows.h>

#include <functional>

#include "lobby-controls/CommonkitApi.h"

class COMMONKIT_API CPasswordKeyLayout
{
public:
    enum : WORD { ROW_COUNT = 4, FIELD_SIZE = 14 };

    // One draw per call. Draws are taken modulo a row's key count as unsigned numbers, so a
    // source that answers negative numbers still picks a key of the row.
    using RandomSource = std::function<int()>;

    // The C run time's rand, which the lobby seeds with the time at start-up.
    static int RuntimeRandom();

    // An empty source stands for RuntimeRandom. Draws, in order: the rotations of rows 0 to
    // 3, then one draw per key of rows 0, 1, 2 and 3 for the swaps.
    explicit CPasswordKeyLayout(const RandomSource& random = RandomSource());

    // 11, 10, 13 and 13; 0 for any other row.
    static WORD GetKeyCount(WORD wRow);

    // 0 for a row that does not exist.
    int GetRotation(WORD wRow) const;

    // The two characters on the key at (row, column), rotation applied; false (and both
    // 0) outside the rows.
    bool GetKeyChars(WORD wRow, WORD wColumn, WCHAR& chPlain, WCHAR& chShifted) const;

    // The character the key types: shifted in rows 0 and 1 when Shift is on, in rows 2
    // and 3 when exactly one of Shift and Caps Lock is on. 0 outside the rows.
    WORD GetKeyCode(WORD wRow, WORD wColumn, bool bShift, bool bCapsLock) const;

    // Whether the keys of the row type their shifted characters in that state.
    static bool IsShiftedChar(WORD wRow, bool bShift, bool bCapsLock);

private:
    WCHAR m_szPlain[ROW_COUNT][FIELD_SIZE];
    WCHAR m_szShifted[ROW_COUNT][FIELD_SIZE];
    int m_nRotation[ROW_COUNT];
};
