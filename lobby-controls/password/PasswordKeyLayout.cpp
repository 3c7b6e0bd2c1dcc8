#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <utility>

#include "lobby-controls/password/PasswordKeyLayout.h"

namespace {

constexpr WORD kKeyCount[CPasswordKeyLayout::ROW_COUNT] = {11, 10, 13, 13};

constexpr const WCHAR* kPlainRows[CPasswordKeyLayout::ROW_COUNT] = {
    L"`1234567890", L"-=[]\\;',./", L"abcdefghijklm", L"nopqrstuvwxyz"};
constexpr const WCHAR* kShiftedRows[CPasswordKeyLayout::ROW_COUNT] = {
    L"~!@#$%^&*()", L"_+{}|:\"<>?", L"ABCDEFGHIJKLM", L"NOPQRSTUVWXYZ"};

WORD Draw(const CPasswordKeyLayout::RandomSource& random, WORD wCount)
{
    return static_cast<WORD>(static_cast<unsigned>(random()) % wCount);
}

} // namespace

int CPasswordKeyLayout::RuntimeRandom()
{
    return std::rand();
}

CPasswordKeyLayout::CPasswordKeyLayout(const RandomSource& random)
{
    const RandomSource& source = random ? random : RandomSource(&RuntimeRandom);
    for (WORD wRow = 0; wRow < ROW_COUNT; ++wRow)
    {
        std::wmemset(m_szPlain[wRow], 0, FIELD_SIZE);
        std::wmemset(m_szShifted[wRow], 0, FIELD_SIZE);
        std::wmemcpy(m_szPlain[wRow], kPlainRows[wRow], kKeyCount[wRow]);
        std::wmemcpy(m_szShifted[wRow], kShiftedRows[wRow], kKeyCount[wRow]);
    }
    for (WORD wRow = 0; wRow < ROW_COUNT; ++wRow)
        m_nRotation[wRow] = Draw(source, kKeyCount[wRow]);
    // A key's two characters always travel together.
    for (WORD wRow = 0; wRow < ROW_COUNT; ++wRow)
    {
        const WORD wCount = kKeyCount[wRow];
        for (WORD i = 0; i < wCount; ++i)
        {
            const WORD j = Draw(source, wCount);
            const WORD k = static_cast<WORD>(wCount - 1 - i);
            std::swap(m_szPlain[wRow][j], m_szPlain[wRow][k]);
            std::swap(m_szShifted[wRow][j], m_szShifted[wRow][k]);
        }
    }
}

WORD CPasswordKeyLayout::GetKeyCount(WORD wRow)
{
    return wRow < ROW_COUNT ? kKeyCount[wRow] : 0;
}

int CPasswordKeyLayout::GetRotation(WORD wRow) const
{
    return wRow < ROW_COUNT ? m_nRotation[wRow] : 0;
}

bool CPasswordKeyLayout::GetKeyChars(WORD wRow, WORD wColumn, WCHAR& chPlain, WCHAR& chShifted) const
{
    chPlain = chShifted = 0;
    if (wRow >= ROW_COUNT || wColumn >= kKeyCount[wRow])
        return false;
    const WORD wIndex = static_cast<WORD>((wColumn + m_nRotation[wRow]) % kKeyCount[wRow]);
    chPlain = m_szPlain[wRow][wIndex];
    chShifted = m_szShifted[wRow][wIndex];
    return true;
}

bool CPasswordKeyLayout::IsShiftedChar(WORD wRow, bool bShift, bool bCapsLock)
{
    return wRow <= 1 ? bShift : bShift != bCapsLock;
}

WORD CPasswordKeyLayout::GetKeyCode(WORD wRow, WORD wColumn, bool bShift, bool bCapsLock) const
{
    WCHAR chPlain = 0;
    WCHAR chShifted = 0;
    if (!GetKeyChars(wRow, wColumn, chPlain, chShifted))
        return 0;
    return IsShiftedChar(wRow, bShift, bCapsLock) ? chShifted : chPlain;
}
