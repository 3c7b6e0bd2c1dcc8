/*
 * Runs SearchCommandItem over one fixed command line, first with a table of items and buffer
 * sizes, then with size zero and null or empty arguments. Buffers are filled with '#' beforehand,
 * so a write beyond the given size shows as a changed character.
 */
#include <windows.h>

#include "platform/keel/KivCommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The quote after /Open: is never closed, so that value runs to the end of the line, yet /Empty:
// and /End: within it are still found as items.
const WCHAR kLine[] =
    L"/First:1 Client.exe /UserID:77 /Transmittal:0x1A2B /Name:\"张 三\" /Open:\"abc /Empty: /End:last";

struct SearchCase
{
    const char* what;
    LPCWSTR item;
    // Counts the terminator: a size of 4 leaves room for "0x1" and the null, and "0x1A2B" fits
    // exactly in 7.
    WORD size;
    bool found;
    LPCWSTR value;
};

const SearchCase kCases[] = {
    {"in the middle", L"/Transmittal:", 64, true, L"0x1A2B"},
    {"at the start", L"/First:", 64, true, L"1"},
    {"at the end", L"/End:", 64, true, L"last"},
    {"absent", L"/Missing:", 64, false, L""},
    {"only inside another item", L"ID:", 64, false, L""},
    {"quoted with a blank", L"/Name:", 64, true, L"张 三"},
    {"unclosed quote takes the rest", L"/Open:", 64, true, L"abc /Empty: /End:last"},
    {"empty value", L"/Empty:", 64, true, L""},
    {"cut to size - 1", L"/Transmittal:", 4, true, L"0x1"},
    {"quoted and cut", L"/Name:", 2, true, L"张"},
    {"exact fit", L"/Transmittal:", 7, true, L"0x1A2B"},
    {"size 1 gives empty", L"/Transmittal:", 1, true, L""},
};

TEST(CommandLine, SearchTable)
{
    for (const SearchCase& c : kCases)
    {
        SCOPED_TRACE(c.what);
        WCHAR buffer[80];
        wmemset(buffer, L'#', 80);
        // A value that had to be cut still counts as found.
        bool found = CKivCommandLine::SearchCommandItem(kLine, c.item, buffer, c.size);
        EXPECT_EQ(c.found, found);
        EXPECT_EQ(std::wstring(c.value), std::wstring(buffer));
        for (size_t i = c.size; i < 80; ++i)
            ASSERT_EQ(L'#', buffer[i]) << "written past size at " << i;
    }
}

TEST(CommandLine, SizeZeroAndBadArgumentsWriteNothing)
{
    WCHAR buffer[4] = {L'#', L'#', L'#', L'#'};
    // The result tells whether the item exists, even when there is no room to write anything.
    EXPECT_TRUE(CKivCommandLine::SearchCommandItem(kLine, L"/End:", buffer, 0));
    EXPECT_FALSE(CKivCommandLine::SearchCommandItem(kLine, L"/Missing:", buffer, 0));
    EXPECT_EQ(L'#', buffer[0]);

    EXPECT_TRUE(CKivCommandLine::SearchCommandItem(kLine, L"/End:", nullptr, 16));
    EXPECT_FALSE(CKivCommandLine::SearchCommandItem(nullptr, L"/End:", buffer, 4));
    EXPECT_FALSE(CKivCommandLine::SearchCommandItem(kLine, nullptr, buffer, 4));
    EXPECT_FALSE(CKivCommandLine::SearchCommandItem(kLine, L"", buffer, 4));
    // The refused searches with a size of 4 leave an empty string, where size 0 had left the '#'.
    EXPECT_EQ(L'\0', buffer[0]);
}
} // namespace
