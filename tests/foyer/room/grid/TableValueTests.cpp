// The values of TableResource.INI and the game folder names the artwork accepts.
#include <windows.h>

#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "lobby/room/TableArtwork.h"

namespace {

using namespace TableResourceValue;

// One row of the parse table. Places that the text does not fill are expected as 0.
struct tagNumbersCase
{
    LPCWSTR pszText;
    INT nValues[4];
};

TEST(TableResourceValue, NumbersAreRunsOfDigitsAndEverythingElseSeparates)
{
    // In "0x1F" the x ends the number 0 and the F ends the number 1, which gives 0, 1 and two
    // zeros. A fifth number, as in the row with 50, is dropped.
    const tagNumbersCase cases[] = {
        {L"12, -5", {12, 5, 0, 0}},          // no signs: the minus only separates
        {L"1,2,3,4", {1, 2, 3, 4}},
        {L"  7;8 x9", {7, 8, 9, 0}},
        {L"abc", {0, 0, 0, 0}},
        {L"", {0, 0, 0, 0}},
        {L"10 20 30 40 50", {10, 20, 30, 40}},
        {L"0x1F", {0, 1, 0, 0}},             // hex reads as two numbers
        {L"99999999999999999999", {999999999, 0, 0, 0}},   // saturates, never negative
    };
    for (const tagNumbersCase& c : cases)
    {
        // Starts at -1, a value the parser never gives, so a place it failed to write would show.
        INT n[4] = {-1, -1, -1, -1};
        ParseNumbers(c.pszText, n, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(n[i], c.nValues[i]) << KivTest::Utf8(c.pszText) << " value " << i;
    }
    INT n[2] = {-1, -1};
    // A null text acts like an empty one: the places asked for are still set to 0.
    ParseNumbers(nullptr, n, 2);
    EXPECT_EQ(n[0], 0);
    EXPECT_EQ(n[1], 0);
}

TEST(TableResourceValue, KeysReadFromTheFile)
{
    GridTest::CWorkFolder work;
    const std::wstring ini = work.Path() + L"\\TableResource.INI";
    // Without the file the reads could only give defaults, and some checks below would pass for
    // the wrong reason, so a failed write ends the test.
    ASSERT_TRUE(GridTest::WriteText(ini, "[A]\r\nOne=1\r\nTwo=2\r\nZero=0\r\nEmpty=\r\nPadded=01\r\n"
                                         "Point=12, -5\r\nRect=1,2,3,4\r\nColor=255,128,7\r\n"
                                         "Long=1111111111222222222233333333334444444444555555555566666666667777777777\r\n"));
    const LPCWSTR f = ini.c_str();
    // A switch is on only for the number 1; missing and empty keys keep the default.
    EXPECT_TRUE(ReadSwitch(f, L"A", L"One", false));
    // The default is the opposite of the expected result, so the false must come from the value 2
    // in the file.
    EXPECT_FALSE(ReadSwitch(f, L"A", L"Two", true));
    EXPECT_FALSE(ReadSwitch(f, L"A", L"Zero", true));
    EXPECT_TRUE(ReadSwitch(f, L"A", L"Empty", true));
    EXPECT_FALSE(ReadSwitch(f, L"A", L"Missing", false));
    EXPECT_TRUE(ReadSwitch(f, L"A", L"Missing", true));
    // The value is compared as a number, not as text, so "01" is on as well.
    EXPECT_TRUE(ReadSwitch(f, L"A", L"Padded", false));

    EXPECT_EQ(ReadNumber(f, L"A", L"Two", 9), 2);
    EXPECT_EQ(ReadNumber(f, L"A", L"Missing", 9), 9);
    EXPECT_EQ(ReadNumber(f, L"A", L"Missing"), 0);
    // The file holds "12, -5"; the minus only separates, so y is 5.
    EXPECT_EQ(ReadPoint(f, L"A", L"Point"), CPoint(12, 5));
    EXPECT_EQ(ReadPoint(f, L"A", L"Missing"), CPoint(0, 0));
    const CRect rcRead = ReadRect(f, L"A", L"Rect"), rcExpected(1, 2, 3, 4);
    EXPECT_TRUE(::EqualRect(&rcRead, &rcExpected));
    EXPECT_EQ(ReadColor(f, L"A", L"Color"), RGB(255, 128, 7));
    EXPECT_EQ(ReadColor(f, L"A", L"Missing"), RGB(0, 0, 0));

    // At most 63 characters are read.
    WCHAR szValue[64];
    // The value has 70 characters. The buffer takes 63 and the terminating null, so the last seven
    // are cut off.
    ReadString(f, L"A", L"Long", szValue);
    EXPECT_EQ(wcslen(szValue), 63u);
}

TEST(TableResourceValue, OnlyBareFolderNamesStayBelowTheWorkDirectory)
{
    // Spaces, a dot inside the name and characters outside ASCII are all allowed.
    const LPCWSTR good[] = {L"Grid", L"HornDuel", L"game 2", L"a.b", L"游戏"};
    for (LPCWSTR name : good)
        EXPECT_TRUE(IsBareFolderName(name)) << KivTest::Utf8(name);
    // Some of these hold no slash and would still lead elsewhere on Windows: "C:Grid" is relative
    // to the current folder of drive C, and "Grid:stream" names a data stream of Grid.
    const LPCWSTR bad[] = {L"", L".", L"..", L"...", L" .. ", L"..\\Grid", L"../Grid", L"a\\b", L"a/b",
                           L"C:", L"C:Grid", L"\\\\server\\share", L"Grid\\..", L"Grid:stream", L"Gr*d",
                           L"Grid?", L"a\tb", L"<x>", L"a|b", L"\"q\""};
    for (LPCWSTR name : bad)
        EXPECT_FALSE(IsBareFolderName(name)) << KivTest::Utf8(name);
    EXPECT_FALSE(IsBareFolderName(nullptr));
}

} // namespace
