// The keyboard's layout: which draw does what in the shuffle, that the shuffle is a
// permutation that keeps each key's two characters together, and what a key types.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "PasswordTestSupport.h"
#include "lobby-controls/password/PasswordKeyLayout.h"

using PasswordTest::Scripted;
using PasswordTest::SelfSwapDraws;

namespace {

const wchar_t* const kPlain[4] = {L"`1234567890", L"-=[]\\;',./", L"abcdefghijklm", L"nopqrstuvwxyz"};
const wchar_t* const kShifted[4] = {L"~!@#$%^&*()", L"_+{}|:\"<>?", L"ABCDEFGHIJKLM", L"NOPQRSTUVWXYZ"};

// What the keys of a row show from column 0 on, plain and shifted.
std::wstring RowOf(const CPasswordKeyLayout& layout, WORD wRow, bool bShifted)
{
    std::wstring text;
    for (WORD wColumn = 0; wColumn < CPasswordKeyLayout::GetKeyCount(wRow); ++wColumn)
    {
        WCHAR chPlain = 0;
        WCHAR chShifted = 0;
        EXPECT_TRUE(layout.GetKeyChars(wRow, wColumn, chPlain, chShifted));
        text += bShifted ? chShifted : chPlain;
    }
    return text;
}

// The shifted character that belongs to a plain one on the unshuffled keyboard.
WCHAR PartnerOf(WORD wRow, WCHAR chPlain)
{
    const wchar_t* pFound = std::wcschr(kPlain[wRow], chPlain);
    return pFound ? kShifted[wRow][pFound - kPlain[wRow]] : 0;
}

std::vector<int> With(std::vector<int> draws, size_t nIndex, int nValue)
{
    draws[nIndex] = nValue;
    return draws;
}

struct ShuffleCase
{
    const char* pszName;
    std::vector<int> draws;
    const wchar_t* pszRows[4];   // what columns 0.. show, rotation applied
};

void PrintTo(const ShuffleCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ShuffleTest : public ::testing::TestWithParam<ShuffleCase>
{
};

TEST_P(ShuffleTest, EachDrawMovesTheKeysItNames)
{
    const ShuffleCase& c = GetParam();
    const CPasswordKeyLayout layout(Scripted(c.draws));
    for (WORD wRow = 0; wRow < 4; ++wRow)
    {
        const std::wstring plain = RowOf(layout, wRow, false);
        EXPECT_EQ(plain, c.pszRows[wRow]) << "row " << wRow;
        const std::wstring shifted = RowOf(layout, wRow, true);
        for (size_t i = 0; i < plain.size() && i < shifted.size(); ++i)
            EXPECT_EQ(shifted[i], PartnerOf(wRow, plain[i])) << "row " << wRow << " column " << i;
    }
}

const int kNoRotation[4] = {0, 0, 0, 0};
const int kRotations[4] = {3, 9, 12, 1};
// Rotation draws are the first four; each row's swap draws follow in row order
// (row 0 at 4, row 1 at 15, row 2 at 25, row 3 at 38).
INSTANTIATE_TEST_SUITE_P(
    Draws, ShuffleTest,
    ::testing::Values(
        ShuffleCase{"SelfSwapsKeepTheOrder", SelfSwapDraws(kNoRotation),
                    {L"`1234567890", L"-=[]\\;',./", L"abcdefghijklm", L"nopqrstuvwxyz"}},
        ShuffleCase{"RotationsComeFirst", SelfSwapDraws(kRotations),
                    {L"34567890`12", L"/-=[]\\;',.", L"mabcdefghijkl", L"opqrstuvwxyzn"}},
        // Every swap with key 0 walks key 0 to the end: each row turns left by one.
        ShuffleCase{"AllZeroDraws", std::vector<int>(4 + 11 + 10 + 13 + 13, 0),
                    {L"1234567890`", L"=[]\\;',./-", L"bcdefghijklma", L"opqrstuvwxyzn"}},
        // The first swap of a row exchanges the drawn key with the row's last key.
        ShuffleCase{"FirstSwapOfEachRow",
                    With(With(With(With(SelfSwapDraws(kNoRotation), 4, 2), 15, 0), 25, 5), 38, 12),
                    {L"`1034567892", L"/=[]\\;',.-", L"abcdemghijklf", L"nopqrstuvwxyz"}},
        // Draws above a row's count wrap round it.
        ShuffleCase{"LargeDrawsWrap",
                    With(With(With(With(SelfSwapDraws(kNoRotation), 0, 11 * 7 + 3), 1, 10 * 3 + 9), 2, 13 * 1000 + 12), 3, 13 + 1),
                    {L"34567890`12", L"/-=[]\\;',.", L"mabcdefghijkl", L"opqrstuvwxyzn"}}),
    [](const ::testing::TestParamInfo<ShuffleCase>& info) { return info.param.pszName; });

// Any source, any seed: every row keeps its characters, once each, in pairs.
TEST(ShuffleProperties, SeededLayoutsArePermutationsAndRepeat)
{
    std::set<std::wstring> layouts;
    for (unsigned uSeed : {1u, 7u, 2024u, 0xBEEFu, 0xFFFFFFFFu})
    {
        const CPasswordKeyLayout first(PasswordTest::Seeded(uSeed));
        const CPasswordKeyLayout again(PasswordTest::Seeded(uSeed));
        std::wstring all;
        for (WORD wRow = 0; wRow < 4; ++wRow)
        {
            const std::wstring plain = RowOf(first, wRow, false);
            EXPECT_EQ(plain, RowOf(again, wRow, false)) << "seed " << uSeed;
            EXPECT_EQ(std::multiset<wchar_t>(plain.begin(), plain.end()),
                      std::multiset<wchar_t>(kPlain[wRow], kPlain[wRow] + std::wcslen(kPlain[wRow])))
                << "seed " << uSeed << " row " << wRow;
            const std::wstring shifted = RowOf(first, wRow, true);
            for (size_t i = 0; i < plain.size(); ++i)
                EXPECT_EQ(shifted[i], PartnerOf(wRow, plain[i]));
            EXPECT_LT(first.GetRotation(wRow), CPasswordKeyLayout::GetKeyCount(wRow));
            all += plain;
        }
        layouts.insert(all);
    }
    EXPECT_GT(layouts.size(), 3u) << "different seeds should give different layouts";
}

// A peer's source may answer negative numbers; they still name a key of the row.
TEST(ShuffleProperties, NegativeDrawsStayInsideTheRows)
{
    std::vector<int> draws(4 + 11 + 10 + 13 + 13);
    for (size_t i = 0; i < draws.size(); ++i)
        draws[i] = -static_cast<int>(i) * 7919 - 1;
    const CPasswordKeyLayout layout(Scripted(draws));
    for (WORD wRow = 0; wRow < 4; ++wRow)
    {
        const std::wstring plain = RowOf(layout, wRow, false);
        EXPECT_EQ(std::set<wchar_t>(plain.begin(), plain.end()).size(), plain.size()) << "row " << wRow;
        EXPECT_GE(layout.GetRotation(wRow), 0);
        EXPECT_LT(layout.GetRotation(wRow), CPasswordKeyLayout::GetKeyCount(wRow));
    }
}

// The lobby seeds the run time's rand at start-up; the default layout must come from it.
TEST(ShuffleProperties, DefaultSourceIsTheRunTimeRand)
{
    std::srand(4242);
    const CPasswordKeyLayout byDefault;
    std::srand(4242);
    std::vector<int> draws;
    for (int i = 0; i < 4 + 11 + 10 + 13 + 13; ++i)
        draws.push_back(std::rand());
    const CPasswordKeyLayout scripted(Scripted(draws));
    for (WORD wRow = 0; wRow < 4; ++wRow)
    {
        EXPECT_EQ(RowOf(byDefault, wRow, false), RowOf(scripted, wRow, false));
        EXPECT_EQ(byDefault.GetRotation(wRow), scripted.GetRotation(wRow));
    }
}

struct KeyCodeCase
{
    WORD wRow;
    WORD wColumn;
    bool bShift;
    bool bCapsLock;
    WORD wExpected;
};

TEST(KeyCodes, ShiftAndCapsLockChooseTheCharacterByRow)
{
    const CPasswordKeyLayout layout(Scripted(SelfSwapDraws(kNoRotation)));
    const KeyCodeCase cases[] = {
        // Symbols and digits follow Shift only.
        {0, 0, false, false, L'`'}, {0, 0, true, false, L'~'}, {0, 0, false, true, L'`'}, {0, 0, true, true, L'~'},
        {0, 10, false, true, L'0'}, {1, 4, false, false, L'\\'}, {1, 4, true, false, L'|'}, {1, 6, true, true, L'"'},
        // Letters take upper case with exactly one of Shift and Caps Lock.
        {2, 0, false, false, L'a'}, {2, 0, true, false, L'A'}, {2, 0, false, true, L'A'}, {2, 0, true, true, L'a'},
        {3, 12, false, false, L'z'}, {3, 12, false, true, L'Z'}, {3, 12, true, true, L'z'},
        // Columns past a row's keys and rows that do not exist type nothing.
        {0, 11, false, false, 0}, {1, 10, false, false, 0}, {2, 13, true, false, 0}, {3, 0xFFFF, false, false, 0},
        {4, 0, false, false, 0}, {0xFFFF, 0, false, false, 0},
    };
    for (const KeyCodeCase& c : cases)
        EXPECT_EQ(layout.GetKeyCode(c.wRow, c.wColumn, c.bShift, c.bCapsLock), c.wExpected)
            << "row " << c.wRow << " column " << c.wColumn << " shift " << c.bShift << " caps " << c.bCapsLock;
}

TEST(KeyCodes, RotationShiftsWhatAColumnTypes)
{
    const CPasswordKeyLayout layout(Scripted(SelfSwapDraws(kRotations)));
    EXPECT_EQ(layout.GetKeyCode(0, 0, false, false), L'3');
    EXPECT_EQ(layout.GetKeyCode(0, 8, false, false), L'`');   // (8 + 3) % 11 == 0
    EXPECT_EQ(layout.GetKeyCode(2, 1, false, true), L'A');    // (1 + 12) % 13 == 0
    EXPECT_EQ(layout.GetKeyCode(3, 12, true, false), L'N');   // (12 + 1) % 13 == 0
}

} // namespace
