// The expression list: what a list file gives (gaps, missing and oversized values), the
// work folder's own list and pictures, picture paths, and shortcut translation.
#include <windows.h>

#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "lobby-controls/expression/Expression.h"

using ChatTest::CTempExpressionFile;
using ChatTest::IniEntry;

namespace {

// The three texts of an expression as "CN|EN|PY" with their lengths checked against them.
std::wstring TextsOf(const CExpression* pExpression)
{
    const tagExpressionInfo& info = pExpression->GetExpressionInfo();
    std::wstring texts;
    for (int k = 0; k < EXPRESSION_TEXT_COUNT; ++k)
    {
        // The stored length must match the terminated text, and an empty slot must have length 0;
        // for a list with pinyin alone the result is "||xyz".
        EXPECT_EQ(info.nLength[k], static_cast<INT>(::wcslen(info.szExpression[k]))) << "slot " << k;
        if (k > 0)
            texts += L"|";
        texts += info.szExpression[k];
    }
    return texts;
}

// One list file and what loading it must give. An empty expected list means that nothing was
// loaded, which still counts as success for LoadExpression.
struct ListCase
{
    const char* pszName;
    const wchar_t* pszFile;                 // the list file's text
    std::vector<const wchar_t*> expected;   // "CN|EN|PY" of each expression, in order
};

// GoogleTest finds this by argument lookup and prints the case name; without it a failure would
// dump the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ExpressionListTest : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ExpressionListTest, LoadsWhatTheFileGives)
{
    const ListCase& c = GetParam();
    CTempExpressionFile file;
    file.WriteRaw(c.pszFile);
    CExpressionManager manager;
    EXPECT_TRUE(manager.LoadExpression(file.Path().c_str()));
    // Has to stop the test on a mismatch, since the loop below uses the manager's count to index
    // the expected list.
    ASSERT_EQ(manager.GetExpressionCount(), c.expected.size());
    for (WORD i = 0; i < manager.GetExpressionCount(); ++i)
    {
        CExpression* pExpression = manager.GetExpressionItem(i);
        ASSERT_NE(pExpression, nullptr);
        EXPECT_EQ(pExpression->GetIndex(), i) << "index i sits at position i";
        EXPECT_EQ(Utf8(TextsOf(pExpression)), Utf8(c.expected[i])) << "expression " << i;
    }
    // One past the last index gives null, so a caller can pass an index that is too large.
    EXPECT_EQ(manager.GetExpressionItem(manager.GetExpressionCount()), nullptr);
}

// Indexes are read upwards from 000 until one has no text in any of the three slots. In the first
// case 002 is missing, so 003 is never reached; an index 000 with an empty value ends the list at
// once. A value keeps at most seven characters, and a matching pair of quotes is stripped while a
// mixed pair stays.
INSTANTIATE_TEST_SUITE_P(
    Files, ExpressionListTest,
    ::testing::Values(
        ListCase{"GapEndsTheList", L"[Expression]\r\nCN000=a\r\nCN001=b\r\nCN003=d\r\n", {L"a||", L"b||"}},
        ListCase{"OnlyPinyin", L"[Expression]\r\nPY000=xyz\r\n", {L"||xyz"}},
        ListCase{"AllThreeInChinese", L"[Expression]\r\nCN000=微笑\r\nEN000=smile\r\nPY000=wx\r\n",
                 {L"微笑|smile|wx"}},
        ListCase{"LongValuesCutToSeven", L"[Expression]\r\nCN000=abcdefghij\r\nEN000=一二三四五六七八\r\n",
                 {L"abcdefg|一二三四五六七|"}},
        ListCase{"EmptyValueIsAbsent", L"[Expression]\r\nCN000=\r\nEN000=x\r\n", {L"|x|"}},
        ListCase{"AllEmptyAtZeroIsNothing", L"[Expression]\r\nCN000=\r\nCN001=b\r\n", {}},
        ListCase{"SpacesAroundAreTrimmed", L"[Expression]\r\nCN000 =   ab  \r\n", {L"ab||"}},
        ListCase{"OtherSectionIgnored", L"[Expressions]\r\nCN000=a\r\n[Other]\r\nCN001=b\r\n", {}},
        ListCase{"KeysWithoutThreeDigitsIgnored", L"[Expression]\r\nCN0=a\r\nCN00=b\r\n", {}},
        ListCase{"NotAnIniFile", L"\x0001\x0002 garbage without sections \x00FF", {}},
        // Read as one section, the values must still come out as a read by key gives them.
        ListCase{"QuotesAroundAreDropped", L"[Expression]\r\nCN000=\"ab\"\r\nEN000='cd'\r\nPY000=\"ef'\r\n",
                 {L"ab|cd|\"ef'"}},
        ListCase{"KeysInAnyCase", L"[expression]\r\ncn000=a\r\nEn000=b\r\n", {L"a|b|"}},
        ListCase{"FirstOfEqualKeysWins", L"[Expression]\r\nCN000=first\r\nCN000=second\r\n", {L"first||"}},
        ListCase{"KeyWithoutValue", L"[Expression]\r\nCN000\r\nEN000=x\r\n", {L"|x|"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.pszName; });

// A null path is not the same as passing no argument: the call without one loads the work folder's
// list, while null loads nothing. Both calls here report success and leave the list empty.
TEST(ExpressionList, MissingFileGivesNothingAndIsNoFailure)
{
    CExpressionManager manager;
    EXPECT_TRUE(manager.LoadExpression(L"C:\\no such folder\\Expression.INI"));
    EXPECT_TRUE(manager.LoadExpression(nullptr));
    EXPECT_EQ(manager.GetExpressionCount(), 0);
}

// The call without a path reads the list from the work folder. Item 15 has just a PY value, so two
// of its slots must come out empty and not repeat an earlier item.
TEST(ExpressionList, WorkFolderListLoadsWithItsPictures)
{
    CExpressionManager manager;
    ASSERT_TRUE(manager.LoadExpression());
    ASSERT_EQ(manager.GetExpressionCount(), 16);
    EXPECT_EQ(Utf8(TextsOf(manager.GetExpressionItem(0))), "wx|smile|weixiao");
    EXPECT_EQ(Utf8(TextsOf(manager.GetExpressionItem(15))), "||zaijian");
    for (WORD i = 0; i < 16; ++i)
    {
        CGIFImage& picture = manager.GetExpressionItem(i)->GetExpressionImage();
        EXPECT_FALSE(picture.IsNull()) << "picture " << i;
        EXPECT_EQ(picture.GetWidth(), 24);
        EXPECT_GT(picture.GetFrameCount(), 1) << "the placeholders are animated";
    }
}

// Index 20 has no picture in the work folder: it still counts, only without a picture.
TEST(ExpressionList, MissingPictureKeepsTheExpression)
{
    std::vector<IniEntry> entries(21, IniEntry{L"x", nullptr, nullptr});
    entries[20] = IniEntry{L"late", nullptr, nullptr};
    CTempExpressionFile file;
    file.Write(entries);
    CExpressionManager manager;
    manager.LoadExpression(file.Path().c_str());
    ASSERT_EQ(manager.GetExpressionCount(), 21);
    // The list file lies in the temporary folder, yet item 15 has a picture: pictures are looked
    // up by index in the work folder, wherever the list came from.
    EXPECT_FALSE(manager.GetExpressionItem(15)->GetExpressionImage().IsNull());
    EXPECT_TRUE(manager.GetExpressionItem(20)->GetExpressionImage().IsNull());
    EXPECT_EQ(Utf8(TextsOf(manager.GetExpressionItem(20))), "late||");
}

// Longer than the first read of the section takes: nothing at its end may be lost.
TEST(ExpressionList, ALongListLoadsWhole)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < 3000; ++i)
        texts.push_back(L"e" + std::to_wstring(i));
    // IniEntry holds bare pointers into the strings. The texts are therefore complete before the
    // first c_str is taken; a vector that grew later would move its strings and leave the pointers
    // dangling.
    std::vector<IniEntry> entries;
    for (const std::wstring& text : texts)
        entries.push_back(IniEntry{text.c_str(), L"english", L"pinyin"});
    CTempExpressionFile file;
    file.Write(entries);
    CExpressionManager manager;
    manager.LoadExpression(file.Path().c_str());
    // From index 1000 on the key format widens to four digits, so the last keys are CN2999, EN2999
    // and PY2999.
    ASSERT_EQ(manager.GetExpressionCount(), 3000);
    EXPECT_EQ(Utf8(TextsOf(manager.GetExpressionItem(2999))), "e2999|english|pinyin");
}

// Listing an expression reads no picture: the first draw does. A picture that turns up
// between the two is shown.
TEST(ExpressionList, APictureIsReadWhenFirstAskedFor)
{
    // Index 20 again, because the work folder has no picture for it. The list is loaded first,
    // then the file is put there, and the picture is requested last; any other order would not
    // show when the read happens.
    std::vector<IniEntry> entries(21, IniEntry{L"x", nullptr, nullptr});
    CTempExpressionFile file;
    file.Write(entries);
    CExpressionManager manager;
    manager.LoadExpression(file.Path().c_str());
    ASSERT_EQ(manager.GetExpressionCount(), 21);

    WCHAR szLate[MAX_PATH] = {};
    WCHAR szFirst[MAX_PATH] = {};
    ASSERT_TRUE(manager.GetExpressionItem(20)->GetExpressionPath(szLate, MAX_PATH));
    ASSERT_TRUE(manager.GetExpressionItem(0)->GetExpressionPath(szFirst, MAX_PATH));
    ASSERT_EQ(::GetFileAttributesW(szLate), INVALID_FILE_ATTRIBUTES) << "the work folder has no picture 20";
    // The last argument makes the copy fail if the file exists, so a real picture is never
    // overwritten or deleted by this test.
    ASSERT_TRUE(::CopyFileW(szFirst, szLate, TRUE));
    // The first request has to read the file here, between the copy and the delete. The checks
    // come after the delete, so the picture must also hold without its file.
    CGIFImage& picture = manager.GetExpressionItem(20)->GetExpressionImage();
    ::DeleteFileW(szLate);
    EXPECT_FALSE(picture.IsNull());
    EXPECT_GT(picture.GetFrameCount(), 1);
}

// The item comes from LoadExpression, and the test has not asked for its picture. Even so, new
// info is refused, and index and texts stay as they were.
TEST(ExpressionItem, LoadedPictureRefusesNewInfo)
{
    CExpressionManager manager;
    ASSERT_TRUE(manager.LoadExpression());
    CExpression* pExpression = manager.GetExpressionItem(3);
    tagExpressionInfo info{};
    // The info is well formed, length 1 for one character, so the refusal cannot come from its
    // content.
    info.nLength[0] = 1;
    info.szExpression[0][0] = L'q';
    EXPECT_FALSE(pExpression->SetExpressionInfo(9, info));
    EXPECT_EQ(pExpression->GetIndex(), 3);
    EXPECT_EQ(Utf8(TextsOf(pExpression)), "jy||");

    // A copy carries index, info and picture.
    CExpression copy(*pExpression);
    EXPECT_EQ(copy.GetIndex(), 3);
    EXPECT_EQ(Utf8(TextsOf(&copy)), "jy||");
    EXPECT_EQ(copy.GetExpressionImage().GetFrameCount(), pExpression->GetExpressionImage().GetFrameCount());
}

TEST(ExpressionItem, PathIsInTheWorkFolderAndCutToTheBuffer)
{
    CExpressionManager manager;
    ASSERT_TRUE(manager.LoadExpression());
    const CExpression* pExpression = manager.GetExpressionItem(7);
    // The file name is the index padded to three digits, 7 giving 007.
    const std::wstring strFull = ChatTest::WorkDirectory() + L"\\Expression\\007.GIF";

    WCHAR szPath[MAX_PATH];
    ASSERT_TRUE(pExpression->GetExpressionPath(szPath, MAX_PATH));
    EXPECT_EQ(Utf8(szPath), Utf8(strFull));
    EXPECT_NE(::GetFileAttributesW(szPath), INVALID_FILE_ATTRIBUTES);

    WCHAR szShort[12];
    ::wmemset(szShort, L'#', 12);
    // A size of 10 leaves room for nine characters and the terminator, elements 0 to 9. A cut path
    // still counts as success, so the return value does not tell a caller that the path is whole.
    ASSERT_TRUE(pExpression->GetExpressionPath(szShort, 10));
    EXPECT_EQ(Utf8(szShort), Utf8(strFull.substr(0, 9)));
    EXPECT_EQ(szShort[10], L'#') << "nothing written past the size given";

    szShort[0] = L'#';
    // With size 0 there is no room even for a terminator: the call fails and leaves the buffer
    // alone.
    EXPECT_FALSE(pExpression->GetExpressionPath(szShort, 0));
    EXPECT_EQ(szShort[0], L'#');
    EXPECT_FALSE(pExpression->GetExpressionPath(nullptr, MAX_PATH));
}

// The first manager registers itself, a second one does not replace it, and only the end of the
// registered one clears the pointer. The first check also fails if another test left a manager
// alive.
TEST(ExpressionManagerSingleton, FirstInstanceUntilItGoes)
{
    ASSERT_EQ(CExpressionManager::GetInstance(), nullptr) << "GetInstance never creates one";
    {
        CExpressionManager first;
        {
            CExpressionManager second;
            EXPECT_EQ(CExpressionManager::GetInstance(), &first);
        }
        EXPECT_EQ(CExpressionManager::GetInstance(), &first) << "a later instance's end leaves it";
    }
    EXPECT_EQ(CExpressionManager::GetInstance(), nullptr);
}

// ---- Translation

struct TranslateCase
{
    const char* pszName;
    std::vector<IniEntry> entries;
    const wchar_t* pszText;
    bool bFound;
    // The result's start is the position of the slash, and its length counts the slash too: "/ab"
    // in "hello /ab" starts at 6 with length 3. For a case without a match these values are not
    // compared.
    INT nStart;
    INT nLength;
    WORD wIndex;
};

void PrintTo(const TranslateCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class TranslateTest : public ::testing::TestWithParam<TranslateCase>
{
};

TEST_P(TranslateTest, FindsTheFirstShortcut)
{
    const TranslateCase& c = GetParam();
    CTempExpressionFile file;
    file.Write(c.entries);
    CExpressionManager manager;
    manager.LoadExpression(file.Path().c_str());
    ASSERT_EQ(manager.GetExpressionCount(), c.entries.size());

    // Filled with values no search would give, so a result that was zeroed can be told from one
    // left untouched. The pointer is compared but never followed.
    tagTranslateResult result{-7, -7, reinterpret_cast<CExpression*>(1)};
    ASSERT_EQ(manager.TranslateString(c.pszText, result), c.bFound);
    if (!c.bFound)
    {
        EXPECT_EQ(result.nStartPos, 0) << "a miss zeroes the result";
        EXPECT_EQ(result.nDescribeLen, 0);
        EXPECT_EQ(result.pExpressionItem, nullptr);
        return;
    }
    EXPECT_EQ(result.nStartPos, c.nStart);
    EXPECT_EQ(result.nDescribeLen, c.nLength);
    EXPECT_EQ(result.pExpressionItem, manager.GetExpressionItem(c.wIndex));
}

// The search goes slash by slash, then by index, then CN, EN, PY, and the first match ends it;
// length plays no part. With "a" at index 0 and "ab" at index 1, "/ab" gives index 0 and length 2,
// leaving "b" as text. A slash without a match is passed over: in "a/b/cd" the one at 3 is found.
INSTANTIATE_TEST_SUITE_P(
    Texts, TranslateTest,
    ::testing::Values(
        TranslateCase{"AfterWords", {{L"ab", nullptr, nullptr}}, L"hello /ab", true, 6, 3, 0},
        TranslateCase{"FirstSlashWithAMatchWins", {{L"cd", nullptr, nullptr}}, L"a/b/cd", true, 3, 3, 0},
        TranslateCase{"LowerIndexHidesLonger", {{L"a", nullptr, nullptr}, {L"ab", nullptr, nullptr}}, L"/ab", true, 0,
                      2, 0},
        TranslateCase{"LongerFoundWhenShorterIsLater", {{L"ab", nullptr, nullptr}, {L"a", nullptr, nullptr}}, L"/ab",
                      true, 0, 3, 0},
        TranslateCase{"EnBeforePyInOneExpression", {{nullptr, L"xy", L"x"}}, L"/xy", true, 0, 3, 0},
        TranslateCase{"CnMissesThenEnMatches", {{L"xyz", L"x", nullptr}}, L"/xy", true, 0, 2, 0},
        TranslateCase{"PinyinOfALaterExpression", {{L"a", nullptr, nullptr}, {nullptr, nullptr, L"hx"}}, L"ok /hx!",
                      true, 3, 3, 1},
        TranslateCase{"ChineseShortcut", {{L"哭", nullptr, nullptr}, {L"微笑", nullptr, nullptr}}, L"你好/微笑啊", true,
                      2, 3, 1},
        TranslateCase{"DoubleSlash", {{L"ab", nullptr, nullptr}}, L"//ab", true, 1, 3, 0},
        TranslateCase{"ShortcutOfSevenAtTheEnd", {{L"abcdefg", nullptr, nullptr}}, L"x/abcdefg", true, 1, 8, 0},
        TranslateCase{"SlashLastGivesNothing", {{L"a", nullptr, nullptr}}, L"abc/", false, 0, 0, 0},
        TranslateCase{"CaseMatters", {{L"Ab", nullptr, nullptr}}, L"/ab /AB", false, 0, 0, 0},
        TranslateCase{"ShortcutLongerThanTheRest", {{L"abc", nullptr, nullptr}}, L"/ab", false, 0, 0, 0},
        TranslateCase{"NoSlash", {{L"ab", nullptr, nullptr}}, L"ab ab", false, 0, 0, 0},
        TranslateCase{"NoExpressions", {}, L"/ab", false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<TranslateCase>& info) { return info.param.pszName; });

// Differs from a miss, which zeroes the result: null or empty text returns false before the result
// is written. A caller has to go by the return value, not by the fields.
TEST(Translate, NullOrEmptyTextLeavesTheResultAlone)
{
    CExpressionManager manager;
    ASSERT_TRUE(manager.LoadExpression());
    tagTranslateResult result{5, 6, reinterpret_cast<CExpression*>(1)};
    EXPECT_FALSE(manager.TranslateString(nullptr, result));
    EXPECT_FALSE(manager.TranslateString(L"", result));
    EXPECT_EQ(result.nStartPos, 5);
    EXPECT_EQ(result.nDescribeLen, 6);
    EXPECT_EQ(result.pExpressionItem, reinterpret_cast<CExpression*>(1));
}

} // namespace
