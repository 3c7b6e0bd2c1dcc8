/*
 * Checks the area table of CAreaData from two sides: GetArea, which fills a combo box with the
 * children of one parent, and a walk over the rows with GetAt. Both are compared with kProvinces,
 * which states each province's children as a first id and a count. The AreaCombo fixture empties
 * its window before each listing, while RecordingComboBox stands in for a wrapper class and can
 * refuse an item. Tests that add rows do so on a local CAreaData, so no test sees another's
 * additions.
 */
#include <windows.h>

#include "platform-data/area/AreaData.h"
#include "tests/area/ComboBoxWindow.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// The child ids are firstChild up to firstChild + children - 1: province 500 has 20..39. Ranges
// follow each other, except that 507 ends on 134 and 508 begins with it.
struct ProvinceCase
{
    WORD id;
    LPCWSTR name;
    int children;
    WORD firstChild;
};

// Province rows in table order, how many children each has and where their ids begin.
const ProvinceCase kProvinces[] = {
    {2, L"北京", 17, 3},      {500, L"上海", 20, 20},   {501, L"天津", 20, 40},
    {502, L"重庆", 20, 60},   {503, L"河北", 11, 80},   {504, L"山西", 11, 91},
    {505, L"内蒙古", 10, 102}, {506, L"辽宁", 14, 112},  {507, L"吉林", 9, 126},
    {508, L"黑龙江", 13, 134}, {509, L"江苏", 13, 147},  {510, L"浙江", 11, 160},
    {511, L"安徽", 18, 171},  {512, L"福建", 10, 189},  {513, L"江西", 11, 199},
    {514, L"山东", 17, 210},  {515, L"河南", 18, 227},  {516, L"湖北", 17, 245},
    {517, L"湖南", 14, 262},  {518, L"广东", 21, 276},  {519, L"广西", 14, 297},
    {520, L"海南", 3, 311},   {521, L"四川", 18, 314},  {522, L"贵州", 9, 332},
    {523, L"云南", 8, 341},   {524, L"西藏", 7, 349},   {525, L"陕西", 10, 356},
    {526, L"甘肃", 14, 366},  {527, L"宁夏", 5, 380},   {528, L"青海", 8, 385},
    {529, L"新疆", 13, 393},  {530, L"香港", 3, 406},   {531, L"澳门", 1, 409},
    {532, L"台湾", 7, 410},
};

// Provinces whose first child repeats the province's own name.
const std::set<std::wstring> kRepeatingProvinces = {L"北京", L"上海", L"天津", L"重庆",
                                                    L"澳门"};

std::vector<tagAreaInfo> AllRows(const CAreaData& data)
{
    std::vector<tagAreaInfo> rows;
    for (INT i = 0; i < data.GetCount(); ++i)
        rows.push_back(*data.GetAt(i));
    return rows;
}

// Null when the id is not a province, so callers must check before using the result.
const ProvinceCase* FindProvince(WORD id)
{
    for (const ProvinceCase& p : kProvinces)
        if (p.id == id)
            return &p;
    return nullptr;
}

class AreaCombo : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the window
    // without checking it.
    void SetUp() override { ASSERT_NE(nullptr, m_combo.hwnd()); }

    std::vector<ComboItem> Children(WORD parent)
    {
        // Several tests call this in a loop; without the clearing, items of the previous parent
        // would be counted too.
        m_combo.Clear();
        m_data.GetArea(parent, m_combo.hwnd());
        return m_combo.Items();
    }

    CAreaData m_data;
    ComboBoxWindow m_combo;
};

// The shape of a framework combo box wrapper, recording what the table asks of it.
struct RecordingComboBox
{
    std::vector<std::wstring> texts;
    std::vector<std::pair<int, DWORD_PTR>> data;
    // Counted from 0, refused calls included; -1 matches no call.
    int refuseCall = -1; // this AddString call answers CB_ERR
    int calls = 0;

    int AddString(LPCWSTR text)
    {
        if (calls++ == refuseCall)
            return CB_ERR;
        // Inserts at the front, as a sorted box may: the returned index is what counts.
        texts.insert(texts.begin(), text);
        // The new text took index 0, so every item stored earlier now sits one place further on.
        for (auto& entry : data)
            ++entry.first;
        return 0;
    }
    // Entries stay in the order of the calls, not in the order of the items in the box.
    void SetItemData(int item, DWORD_PTR value) { data.push_back({item, value}); }
};
} // namespace

TEST_F(AreaCombo, RootListsChinaAndProvincesInTableOrder)
{
    EXPECT_EQ((std::vector<ComboItem>{{L"中国", 1}}), Children(0));

    std::vector<ComboItem> expected;
    for (const ProvinceCase& p : kProvinces)
        expected.push_back({p.name, p.id});
    EXPECT_EQ(expected, Children(1));
}

TEST_F(AreaCombo, ChildCountsAndIdsPerProvince)
{
    for (const ProvinceCase& p : kProvinces)
    {
        SCOPED_TRACE(testing::Message() << "province " << p.id);
        std::vector<ComboItem> items = Children(p.id);
        // Must be fatal: the loop and front() below rely on the box holding exactly the expected,
        // non-zero number of items.
        ASSERT_EQ(static_cast<size_t>(p.children), items.size());
        // Province 511 with 18 children from 171 must give 171..188, in that order.
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(p.firstChild + i, items[i].data) << "child " << i;
        if (kRepeatingProvinces.count(p.name))
        {
            EXPECT_EQ(std::wstring(p.name), items.front().text);
        }
    }
}

TEST_F(AreaCombo, NamedRowsStandWhereExpected)
{
    struct Anchor
    {
        WORD parent;
        size_t position;
        WORD id;
        LPCWSTR name;
    };
    // A null name checks the id alone. The last two rows pin the shared id: 134 is both the last
    // child of 507 and the first of 508.
    const Anchor anchors[] = {
        {2, 0, 3, L"北京"},     {500, 0, 20, L"上海"},   {500, 19, 39, nullptr},
        {518, 0, 276, nullptr}, {518, 6, 282, L"湛江"},  {524, 3, 352, L"山南"},
        {531, 0, 409, L"澳门"}, {532, 0, 410, L"台北"},  {532, 6, 416, L"嘉义"},
        {507, 8, 134, L"延边"}, {508, 0, 134, L"哈尔滨"},
    };
    for (const Anchor& a : anchors)
    {
        SCOPED_TRACE(testing::Message() << "id " << a.id << " under " << a.parent);
        std::vector<ComboItem> items = Children(a.parent);
        ASSERT_LT(a.position, items.size());
        EXPECT_EQ(a.id, items[a.position].data);
        if (a.name != nullptr)
        {
            EXPECT_EQ(std::wstring(a.name), items[a.position].text);
        }
    }
}

TEST(AreaTable, TreeShape)
{
    CAreaData data;
    std::vector<tagAreaInfo> rows = AllRows(data);
    // One root, 34 provinces and 415 children.
    ASSERT_EQ(450u, rows.size());
    EXPECT_EQ(1, rows[0].wAreaID);
    EXPECT_EQ(0, rows[0].wParentID);
    EXPECT_STREQ(L"中国", rows[0].szAreaName);

    // Every province row is followed at once by all of its children; nothing else.
    size_t next = 0;
    // next counts the provinces met so far, so the children being read belong to kProvinces[next -
    // 1]. The two fatal checks keep that index, and the one for a new province, inside the array.
    for (size_t i = 1; i < rows.size(); ++i)
    {
        const tagAreaInfo& row = rows[i];
        if (row.wParentID == 1)
        {
            ASSERT_LT(next, std::size(kProvinces));
            EXPECT_EQ(kProvinces[next].id, row.wAreaID) << "row " << i;
            ++next;
        }
        else
        {
            ASSERT_GT(next, 0u) << "child before any province, row " << i;
            EXPECT_EQ(kProvinces[next - 1].id, row.wParentID) << "row " << i;
        }
    }
    // Catches provinces missing at the end of the table, which the loop alone would not notice.
    EXPECT_EQ(std::size(kProvinces), next);

    // Child ids run 3..416 in table order; 134 is the one id taken twice.
    std::vector<WORD> childIds;
    for (const tagAreaInfo& row : rows)
        if (row.wParentID > 1)
            childIds.push_back(row.wAreaID);
    // The ids 3..416 are 414 values, and the repeated 134 makes 415 rows.
    ASSERT_EQ(415u, childIds.size());
    EXPECT_EQ(3, childIds.front());
    EXPECT_EQ(416, childIds.back());
    for (size_t i = 1; i < childIds.size(); ++i)
    {
        // As a WORD, a step backwards wraps to a large value (3 after 5 gives 65534) and so fails
        // the comparison.
        WORD step = childIds[i] - childIds[i - 1];
        bool repeat = childIds[i] == 134 && childIds[i - 1] == 134;
        EXPECT_EQ(repeat ? 0 : 1, step) << "after id " << childIds[i - 1];
    }
    // Counts over all rows, so it also finds a child id that collides with a province or the root,
    // which the step check cannot see.
    std::map<WORD, int> uses;
    for (const tagAreaInfo& row : rows)
        ++uses[row.wAreaID];
    for (const auto& [id, count] : uses)
        EXPECT_EQ(id == 134 ? 2 : 1, count) << "id " << id;
}

TEST_F(AreaCombo, NoThirdLevel)
{
    ComboBoxWindow combo;
    // Uses each child's id as a parent. The box is not cleared between calls, so the final check
    // covers them all.
    for (const tagAreaInfo& row : AllRows(m_data))
    {
        if (row.wParentID <= 1)
            continue;
        EXPECT_EQ(0, m_data.GetArea(row.wAreaID, combo.hwnd())) << "id " << row.wAreaID;
    }
    EXPECT_TRUE(combo.Items().empty());
}

TEST_F(AreaCombo, UnknownOrLeafParentAddsNothingAndKeepsItems)
{
    SendMessageW(m_combo.hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"已有"));
    // The first four are ids of children, which have no rows below them. 417 and 499 bound the gap
    // between the last child and province 500, 533 follows the last province, and 0xFFFF is the
    // largest WORD.
    for (WORD parent : {WORD(3), WORD(134), WORD(409), WORD(416), WORD(417), WORD(499),
                        WORD(533), WORD(0xFFFF)})
        EXPECT_EQ(0, m_data.GetArea(parent, m_combo.hwnd())) << "parent " << parent;
    EXPECT_EQ((std::vector<ComboItem>{{L"已有", 0}}), m_combo.Items());
}

TEST(AreaTable, MissingOrDeadComboBoxAddsNothing)
{
    CAreaData data;
    // The casts choose between the window and the wrapper form of GetArea; a bare nullptr names no
    // wrapper type.
    EXPECT_EQ(0, data.GetArea(1, static_cast<HWND>(nullptr)));
    EXPECT_EQ(0, data.GetArea(1, static_cast<RecordingComboBox*>(nullptr)));
    HWND dead;
    {
        ComboBoxWindow combo;
        dead = combo.hwnd();
    }
    EXPECT_EQ(0, data.GetArea(1, dead));
}

// A sorted box reports each new item's own position; the id must go with that item.
TEST(AreaTable, SortedComboBoxKeepsIdsWithTheirNames)
{
    CAreaData data;
    ComboBoxWindow sorted(CBS_SORT);
    ASSERT_EQ(18, data.GetArea(511, sorted.hwnd()));
    std::vector<ComboItem> items = sorted.Items();
    ASSERT_EQ(18u, items.size());
    // Compares with the id that GetID gives for the text, so the test does not depend on how the
    // box orders Chinese names.
    for (const ComboItem& item : items)
        EXPECT_EQ(data.GetID(item.text.c_str()), item.data) << "name index " << &item - &items[0];
}

TEST(AreaTable, WrapperComboBoxGetsReturnedIndexAndSkipsRefusedItems)
{
    CAreaData data;
    RecordingComboBox box;
    // Refuses the second of three items: id 407 must not be stored anywhere, and the result counts
    // only the two that were accepted.
    box.refuseCall = 1;
    EXPECT_EQ(2, data.GetArea(530, &box)); // 香港岛, (九龙 refused), 新界
    EXPECT_EQ((std::vector<std::wstring>{L"新界", L"香港岛"}), box.texts);
    // Each id went to index 0 when it was stored; the first has since moved to 1.
    EXPECT_EQ((std::vector<std::pair<int, DWORD_PTR>>{{1, 406}, {0, 408}}), box.data);
}

TEST(AreaTable, GetIdLookups)
{
    struct Case
    {
        LPCWSTR name;
        WORD id;
    };
    // The names that must give 0 are partial, extended, padded, unknown, empty or null: a lookup
    // needs the whole name. 0 can mean "not found" because AddArea refuses it as an id.
    const Case cases[] = {
        {L"中国", 1},     {L"北京", 2},    // the province row comes before its repeat
        {L"上海", 500},   {L"重庆", 502},   {L"澳门", 531},    {L"湛江", 282},
        {L"山南", 352},   {L"台北", 410},   {L"嘉义", 416},    {L"延边", 134},
        {L"哈尔滨", 134}, {L"河北", 503},   {L"吉林", 507},    {L"海南", 520},
        {L"", 0},         {L"北", 0},       {L"北京市", 0},    {L"北京 ", 0},
        {L" 北京", 0},    {L"火星", 0},     {L"beijing", 0},   {nullptr, 0},
    };
    CAreaData data;
    for (const Case& c : cases)
        EXPECT_EQ(c.id, data.GetID(c.name)) << (c.name ? c.name : L"(null)");
}

// A page stores the chosen city by name and finds it again by GetID: every child name
// other than a province's own repeat must lead back to that child.
TEST(AreaTable, ChildNamesFindTheirOwnRow)
{
    CAreaData data;
    for (const tagAreaInfo& row : AllRows(data))
    {
        if (row.wParentID <= 1)
            continue;
        const ProvinceCase* province = FindProvince(row.wParentID);
        ASSERT_NE(nullptr, province);
        // GetID gives the first row with the name, and a province stands before its children. So
        // 北京 with id 3 leads to 2, wherever under its province such a child stands.
        WORD expected = wcscmp(province->name, row.szAreaName) == 0 ? province->id : row.wAreaID;
        EXPECT_EQ(expected, data.GetID(row.szAreaName)) << "id " << row.wAreaID;
    }
}

TEST(AreaTable, EveryNameIsSetAndFitsItsField)
{
    CAreaData data;
    for (const tagAreaInfo& row : AllRows(data))
    {
        // Stops at the field's size, so a name without a terminator gives AREA_NAME_LEN and fails
        // the second check below.
        size_t length = wcsnlen(row.szAreaName, AREA_NAME_LEN);
        EXPECT_GT(length, 0u) << "id " << row.wAreaID;
        EXPECT_LT(length, static_cast<size_t>(AREA_NAME_LEN)) << "id " << row.wAreaID;
        // A lower bound only; ASCII letters, digits and spaces all lie below it.
        for (size_t i = 0; i < length; ++i)
            EXPECT_GE(row.szAreaName[i], 0x4E00) << "not a CJK character, id " << row.wAreaID;
    }
}

TEST(AreaTable, AddAreaCutsLongNamesAndRefusesBadRows)
{
    CAreaData data;
    const INT before = data.GetCount();

    EXPECT_FALSE(data.AddArea(600, 532, nullptr));
    EXPECT_FALSE(data.AddArea(0, 532, L"零"));
    EXPECT_EQ(before, data.GetCount());

    const std::wstring longName(25, L'长');
    ASSERT_TRUE(data.AddArea(600, 532, longName.c_str()));
    // 18 characters, then a pair whose second half would fall past the 19th slot.
    const std::wstring pairName = std::wstring(18, L'甲') + L"\xD840\xDC00";
    ASSERT_TRUE(data.AddArea(601, 532, pairName.c_str()));
    // An empty name is accepted, unlike a null one.
    ASSERT_TRUE(data.AddArea(602, 532, L""));
    ASSERT_EQ(before + 3, data.GetCount());

    EXPECT_EQ(std::wstring(19, L'长'), data.GetAt(before)->szAreaName);
    // The pair goes as a whole; its first half alone in the 19th slot would be a broken character.
    EXPECT_EQ(std::wstring(18, L'甲'), data.GetAt(before + 1)->szAreaName);
    EXPECT_STREQ(L"", data.GetAt(before + 2)->szAreaName);
    // GetID does not cut its argument as AddArea does, so the 25-character name no longer finds
    // its row, while the stored 19 characters do.
    EXPECT_EQ(0, data.GetID(longName.c_str()));
    EXPECT_EQ(600, data.GetID(std::wstring(19, L'长').c_str()));

    // Appended rows follow the built-in children of their parent.
    ComboBoxWindow combo;
    // Seven built-in children and the three added here; index 6 is the last built-in one.
    EXPECT_EQ(10, data.GetArea(532, combo.hwnd()));
    std::vector<ComboItem> items = combo.Items();
    EXPECT_EQ(416u, items[6].data);
    EXPECT_EQ(600u, items[7].data);

    EXPECT_EQ(nullptr, data.GetAt(-1));
    EXPECT_EQ(nullptr, data.GetAt(data.GetCount()));
}

TEST(AreaTable, CopiesAreWholeAndIndependent)
{
    CAreaData original;
    original.AddArea(600, 532, L"金门");

    CAreaData copy(original);
    ASSERT_EQ(451, copy.GetCount());
    // Compares whole records, so the bytes after each name's terminator must be copied as well.
    for (INT i = 0; i < copy.GetCount(); ++i)
        EXPECT_EQ(0, memcmp(original.GetAt(i), copy.GetAt(i), sizeof(tagAreaInfo))) << i;

    // A row added to the copy must not show up in the original, as it would if both shared their
    // rows.
    copy.AddArea(601, 532, L"马祖");
    EXPECT_EQ(0, original.GetID(L"马祖"));

    CAreaData assigned;
    assigned = copy;
    EXPECT_EQ(452, assigned.GetCount());
    EXPECT_EQ(601, assigned.GetID(L"马祖"));
    // Assigns a shorter table over a longer one: the surplus row 601 must disappear, not linger
    // past the new count.
    assigned = original;
    EXPECT_EQ(451, assigned.GetCount());
    EXPECT_EQ(0, assigned.GetID(L"马祖"));

    CAreaData& self = assigned;
    // Self-assignment through a reference; an operator that dropped its own rows before copying
    // would lose them here.
    assigned = self;
    EXPECT_EQ(451, assigned.GetCount());
    EXPECT_EQ(600, assigned.GetID(L"金门"));
}
