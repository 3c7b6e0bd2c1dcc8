/*
 * Checks CDegreeData as a table of ids and names: filled into a real combo box, searched by name,
 * read by index, extended and copied. Each test builds its own table, so degrees added in one do
 * not reach another.
 */
#include <windows.h>

#include "platform-data/area/AreaData.h"
#include "tests/area/ComboBoxWindow.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

namespace
{
// The user record keeps the degree in WCHAR[14]; the account pages read 13 characters.
constexpr size_t kRecordDegreeChars = 13;

const ComboItem kDegrees[] = {
    {L"博士", 1}, {L"研究生", 2}, {L"本科", 3},       {L"大中专", 4},
    {L"高中", 5}, {L"初中", 6},   {L"小学及以下", 7},
};
} // namespace

TEST(DegreeTable, ComboBoxGetsSevenDegreesInOrder)
{
    CDegreeData data;
    ComboBoxWindow combo;
    ASSERT_NE(nullptr, combo.hwnd());
    EXPECT_EQ(7, data.GetDegree(combo.hwnd()));
    EXPECT_EQ(std::vector<ComboItem>(std::begin(kDegrees), std::end(kDegrees)), combo.Items());

    // A null window gets no items, and the returned count is 0.
    EXPECT_EQ(0, data.GetDegree(static_cast<HWND>(nullptr)));
}

TEST(DegreeTable, GetIdLookups)
{
    CDegreeData data;
    for (const ComboItem& degree : kDegrees)
        EXPECT_EQ(degree.data, data.GetID(degree.text.c_str()));
    // Near misses count as unknown: a trailing space, a prefix and a longer name show that the
    // whole text must match.
    for (LPCWSTR unknown : {L"", L"大学", L"博士 ", L"博", L"小学及以下以上", L"PhD"})
        EXPECT_EQ(0, data.GetID(unknown));
    EXPECT_EQ(0, data.GetID(nullptr));
}

TEST(DegreeTable, NamesFitTheUserRecord)
{
    CDegreeData data;
    ASSERT_EQ(7, data.GetCount());
    for (INT i = 0; i < data.GetCount(); ++i)
    {
        size_t length = wcsnlen(data.GetAt(i)->szDegreeName, DEGREE_NAME_LEN);
        EXPECT_GT(length, 0u) << i;
        EXPECT_LE(length, kRecordDegreeChars) << i;
    }
    // Seven entries take the indices 0 to 6, so 7 is the first one out of range.
    EXPECT_EQ(nullptr, data.GetAt(7));
}

TEST(DegreeTable, AddDegreeAndCopies)
{
    CDegreeData data;
    EXPECT_FALSE(data.AddDegree(8, nullptr));
    // Id 0 is refused; GetID answers 0 for an unknown name.
    EXPECT_FALSE(data.AddDegree(0, L"无"));
    ASSERT_TRUE(data.AddDegree(8, L"博士后"));

    // Taken between the two additions, so it must hold 8 and know nothing of 9.
    CDegreeData copy(data);
    data.AddDegree(9, L"院士");
    EXPECT_EQ(8, copy.GetCount());
    EXPECT_EQ(8, copy.GetID(L"博士后"));
    EXPECT_EQ(0, copy.GetID(L"院士"));

    CDegreeData assigned;
    assigned = data;
    ComboBoxWindow combo;
    EXPECT_EQ(9, assigned.GetDegree(combo.hwnd()));
    EXPECT_EQ(9u, combo.Items().back().data);
}
