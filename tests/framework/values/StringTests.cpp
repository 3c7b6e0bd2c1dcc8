/*
 * Pins down CString: formatting, editing, comparing, raw buffer access, string table loading and
 * conversion to and from narrow text. The two large tables hold small functions that run inside a
 * loop, so a mismatch is reported by case name and the remaining cases still run. Two rules recur:
 * positions and counts out of range are clamped in the editing calls but throw in GetAt and SetAt,
 * and a failed Format keeps the old text while a failed LoadString empties it. One test replaces
 * the process-wide resource finder and has to put the former one back.
 */
#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/framework/CString.h"
#include "platform/framework/Gdi.h"
#include "ValuesTestSupport.h"
#include "ValuesTestsResource.h"

namespace {

// The formatting is wrapped in a function so that it runs in the loop, next to its name. It is a
// std::function and not a plain pointer because one case captures a value.
struct FormatCase
{
    const char* name;
    std::function<CString()> make;
    const wchar_t* expected;
};

// Turns a variable argument list into the va_list that FormatV takes. Nothing converts the
// arguments on the way, so they must match the format exactly, and a CString has to be cast to
// LPCWSTR first, as one case does.
CString Fmt(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString s;
    s.FormatV(pszFormat, args);
    va_end(args);
    return s;
}

TEST(CStringFormat, ConversionsAsTheCRuntimeHasThem)
{
    // Built by subtraction because 9223372036854775808 does not fit a signed 64-bit literal, so it
    // cannot be written with a minus sign in front.
    const LONGLONG llMin = -9223372036854775807LL - 1;
    // Width counts the sign, so -7 under %05d gives -0007. The case with %I64d followed by %d
    // shows that the wide argument is consumed whole: otherwise the 7 after it would be read from
    // the wrong place.
    const FormatCase cases[] = {
        {"wide %s", [] { return Fmt(L"[%s]", L"abc"); }, L"[abc]"},
        {"Chinese %s", [] { return Fmt(L"欢迎%s进入", L"玩家甲"); }, L"欢迎玩家甲进入"},
        {"%s of an empty text", [] { return Fmt(L"<%s>", L""); }, L"<>"},
        {"%s of a CString", [] { CString n(L"房间"); return Fmt(L"%s!", static_cast<LPCWSTR>(n)); }, L"房间!"},
        {"%S is narrow", [] { return Fmt(L"%S", "narrow"); }, L"narrow"},
        {"%d negative", [] { return Fmt(L"%d", -42); }, L"-42"},
        {"%d int min", [] { return Fmt(L"%d", INT_MIN); }, L"-2147483648"},
        {"%5d right aligned", [] { return Fmt(L"[%5d]", 42); }, L"[   42]"},
        {"%-5d left aligned", [] { return Fmt(L"[%-5d]", 42); }, L"[42   ]"},
        {"%05d zero padded", [] { return Fmt(L"%05d", -7); }, L"-0007"},
        {"%*d width argument", [] { return Fmt(L"[%*d]", 4, 9); }, L"[   9]"},
        {"%ld long", [] { return Fmt(L"%ld", 2147483647L); }, L"2147483647"},
        {"%u large", [] { return Fmt(L"%u", 4294967295u); }, L"4294967295"},
        {"%I64d min", [=] { return Fmt(L"%I64d", llMin); }, L"-9223372036854775808"},
        {"%I64d then %d", [] { return Fmt(L"%I64d/%d", 10000000000LL, 7); }, L"10000000000/7"},
        {"%I64u max", [] { return Fmt(L"%I64u", 18446744073709551615ULL); }, L"18446744073709551615"},
        {"%lld", [] { return Fmt(L"%lld", -5000000000LL); }, L"-5000000000"},
        {"%x and %X", [] { return Fmt(L"%x %X", 0xBEEFu, 0xBEEFu); }, L"beef BEEF"},
        {"%08x", [] { return Fmt(L"%08x", 0x1Fu); }, L"0000001f"},
        {"%%", [] { return Fmt(L"100%%"); }, L"100%"},
        {"%.3s precision", [] { return Fmt(L"%.3s", L"abcdef"); }, L"abc"},
        {"%6.2f", [] { return Fmt(L"[%6.2f]", 3.14159); }, L"[  3.14]"},
        {"%c wide char", [] { return Fmt(L"%c%c", L'中', L'x'); }, L"中x"},
        {"mixed", [] { return Fmt(L"%s=%d (%s)", L"分数", 95, L"ok"); }, L"分数=95 (ok)"},
    };
    // The CString made here is a temporary that lives to the end of the statement, long enough for
    // the comparison to read its text.
    for (const FormatCase& c : cases)
        EXPECT_STREQ(c.make(), c.expected) << c.name;
}

TEST(CStringFormat, ResultLongerThanAnyFirstGuess)
{
    std::wstring big(5000, L'字');
    CString s;
    s.Format(L"<%s|%d>", big.c_str(), 12345);
    // The 8 are the two angle brackets, the bar and the five digits. Checking both ends and the
    // middle would show a result cut short or shifted when the buffer had to grow.
    ASSERT_EQ(s.GetLength(), 5000 + 8);
    EXPECT_EQ(s.Left(1), L"<");
    EXPECT_EQ(s.Right(7), L"|12345>");
    EXPECT_EQ(s.Mid(1, 5000), CString(big));
}

TEST(CStringFormat, AppendFormatKeepsWhatWasThere)
{
    CString s(L"总计:");
    s.AppendFormat(L" %d 人", 12);
    // 3000000000 is more than a 32-bit int can hold, so the 64-bit conversion is needed.
    s.AppendFormat(L", %I64d 金币", 3000000000LL);
    EXPECT_STREQ(s, L"总计: 12 人, 3000000000 金币");

    s.Format(L"%s", L"new");   // Format replaces
    EXPECT_STREQ(s, L"new");
}

TEST(CStringFormat, FormatFromTheStringTable)
{
    CString s;
    // The overload with an id takes the format itself from the string table and fills it with the
    // arguments.
    s.Format(IDS_VALUES_FORMAT, L"玩家", 7);
    EXPECT_STREQ(s, L"玩家 has 7 points");
    // An id without a string and a null format both throw. The format has to be checked before the
    // old text is given up, or the comparison below would fail.
    EXPECT_THROW(s.Format(static_cast<UINT>(IDS_VALUES_ABSENT), 1), CInvalidArgException);
    EXPECT_THROW(s.Format(static_cast<LPCWSTR>(nullptr)), CInvalidArgException);
    EXPECT_STREQ(s, L"玩家 has 7 points") << "a failed Format keeps the old text";
}

// The operation gets a string it may change and returns text. Calls that edit and also return a
// number report both, so 2:a--b--c means two replacements and the text after them.
struct EditCase
{
    const char* name;
    const wchar_t* input;
    std::function<std::wstring(CString&)> op;
    const wchar_t* expected;
};

std::wstring Str(const CString& s)
{
    // Copies by length and not up to the first zero, so a wrong length shows up in the comparison
    // even if the visible text is right.
    return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength()));
}

std::wstring Num(int n)
{
    return std::to_wstring(n);
}

TEST(CStringEdit, TrimFindSliceReplaceEdges)
{
    // Range rules in numbers: Mid(-2, 2) of abc starts at 0 and still takes two characters, Mid(4,
    // 50) of abcdef stops at the end, and Delete(5) of a 3-character text changes nothing. An
    // empty pattern is found at the start position but replaces nothing. Replace goes on behind
    // each match: in aaa the first aa becomes b and the single a left over does not match, giving
    // 1:ba.
    const EditCase cases[] = {
        // Trim
        {"Trim both sides", L" \t a b \r\n", [](CString& s) { return Str(s.Trim()); }, L"a b"},
        {"Trim of blanks only", L" \t\r\n ", [](CString& s) { return Str(s.Trim()); }, L""},
        {"Trim of empty", L"", [](CString& s) { return Str(s.Trim()); }, L""},
        {"Trim keeps inner blanks", L"a  b", [](CString& s) { return Str(s.Trim()); }, L"a  b"},
        {"Trim ideographic space", L"\x3000玩家\x3000", [](CString& s) { return Str(s.Trim()); }, L"玩家"},
        {"TrimLeft only", L"  x  ", [](CString& s) { return Str(s.TrimLeft()); }, L"x  "},
        {"TrimRight only", L"  x  ", [](CString& s) { return Str(s.TrimRight()); }, L"  x"},
        {"Trim a character", L"xxaxx", [](CString& s) { return Str(s.Trim(L'x')); }, L"a"},
        {"Trim a set", L"-=a=-", [](CString& s) { return Str(s.Trim(L"=-")); }, L"a"},
        // Find
        {"Find char", L"abcabc", [](CString& s) { return Num(s.Find(L'c')); }, L"2"},
        {"Find char from start", L"abcabc", [](CString& s) { return Num(s.Find(L'c', 3)); }, L"5"},
        {"Find char missing", L"abc", [](CString& s) { return Num(s.Find(L'z')); }, L"-1"},
        {"Find char start past end", L"abc", [](CString& s) { return Num(s.Find(L'a', 9)); }, L"-1"},
        {"Find char negative start", L"abc", [](CString& s) { return Num(s.Find(L'a', -4)); }, L"0"},
        {"Find text", L"大厅房间大厅", [](CString& s) { return Num(s.Find(L"大厅", 1)); }, L"4"},
        {"Find text missing", L"abc", [](CString& s) { return Num(s.Find(L"abcd")); }, L"-1"},
        {"Find in empty", L"", [](CString& s) { return Num(s.Find(L"a")); }, L"-1"},
        {"Find empty pattern", L"abc", [](CString& s) { return Num(s.Find(L"", 1)); }, L"1"},
        {"Find null pattern", L"abc", [](CString& s) { return Num(s.Find(static_cast<LPCWSTR>(nullptr))); }, L"0"},
        {"ReverseFind", L"a\\b\\c", [](CString& s) { return Num(s.ReverseFind(L'\\')); }, L"3"},
        {"ReverseFind missing", L"abc", [](CString& s) { return Num(s.ReverseFind(L'/')); }, L"-1"},
        {"FindOneOf", L"name=value;x", [](CString& s) { return Num(s.FindOneOf(L";=")); }, L"4"},
        // Mid, Left, Right
        {"Mid to end", L"abcdef", [](CString& s) { return Str(s.Mid(2)); }, L"cdef"},
        {"Mid count", L"abcdef", [](CString& s) { return Str(s.Mid(1, 3)); }, L"bcd"},
        {"Mid count past end", L"abcdef", [](CString& s) { return Str(s.Mid(4, 50)); }, L"ef"},
        {"Mid start past end", L"abc", [](CString& s) { return Str(s.Mid(7)); }, L""},
        {"Mid negative start", L"abc", [](CString& s) { return Str(s.Mid(-2, 2)); }, L"ab"},
        {"Mid negative count", L"abc", [](CString& s) { return Str(s.Mid(1, -1)); }, L""},
        {"Left", L"abc", [](CString& s) { return Str(s.Left(2)); }, L"ab"},
        {"Left more than length", L"abc", [](CString& s) { return Str(s.Left(10)); }, L"abc"},
        {"Left negative", L"abc", [](CString& s) { return Str(s.Left(-1)); }, L""},
        {"Right", L"abc", [](CString& s) { return Str(s.Right(2)); }, L"bc"},
        {"Right more than length", L"abc", [](CString& s) { return Str(s.Right(10)); }, L"abc"},
        {"Right of empty", L"", [](CString& s) { return Str(s.Right(3)); }, L""},
        // Replace, Remove, Insert, Delete
        {"Replace text", L"a-b-c", [](CString& s) { int n = s.Replace(L"-", L"--"); return Num(n) + L":" + Str(s); }, L"2:a--b--c"},
        {"Replace not found", L"abc", [](CString& s) { int n = s.Replace(L"x", L"y"); return Num(n) + L":" + Str(s); }, L"0:abc"},
        {"Replace empty pattern", L"abc", [](CString& s) { int n = s.Replace(L"", L"y"); return Num(n) + L":" + Str(s); }, L"0:abc"},
        {"Replace by nothing", L"a, b, c", [](CString& s) { int n = s.Replace(L", ", nullptr); return Num(n) + L":" + Str(s); }, L"2:abc"},
        {"Replace no overlap rescans", L"aaa", [](CString& s) { int n = s.Replace(L"aa", L"b"); return Num(n) + L":" + Str(s); }, L"1:ba"},
        {"Replace Chinese", L"金币金币", [](CString& s) { int n = s.Replace(L"金币", L"银"); return Num(n) + L":" + Str(s); }, L"2:银银"},
        {"Replace char", L"a/b/c", [](CString& s) { int n = s.Replace(L'/', L'\\'); return Num(n) + L":" + Str(s); }, L"2:a\\b\\c"},
        {"Remove", L"a b c ", [](CString& s) { int n = s.Remove(L' '); return Num(n) + L":" + Str(s); }, L"3:abc"},
        {"Insert past end appends", L"ab", [](CString& s) { int n = s.Insert(9, L"cd"); return Num(n) + L":" + Str(s); }, L"4:abcd"},
        {"Insert negative prepends", L"ab", [](CString& s) { int n = s.Insert(-1, L'x'); return Num(n) + L":" + Str(s); }, L"3:xab"},
        {"Delete middle", L"abcdef", [](CString& s) { int n = s.Delete(1, 2); return Num(n) + L":" + Str(s); }, L"4:adef"},
        {"Delete past end", L"abc", [](CString& s) { int n = s.Delete(2, 10); return Num(n) + L":" + Str(s); }, L"2:ab"},
        {"Delete start past end", L"abc", [](CString& s) { int n = s.Delete(5); return Num(n) + L":" + Str(s); }, L"3:abc"},
        // Case
        {"MakeUpper", L"Abc 中文 é", [](CString& s) { return Str(s.MakeUpper()); }, L"ABC 中文 É"},
        {"MakeLower", L"ABC", [](CString& s) { return Str(s.MakeLower()); }, L"abc"},
    };
    for (const EditCase& c : cases)
    {
        // A new string for each case, because many of the operations change it in place.
        CString s(c.input);
        EXPECT_EQ(c.op(s), std::wstring(c.expected)) << c.name;
    }
}

TEST(CStringEdit, TokenizeWalksTokensAndEnds)
{
    const CString text(L";;a;bc;;中文;");
    int pos = 0;
    std::wstring seen;
    // The position is both input and output. It is tested after the call, so the last token must
    // come back with a position other than -1, and -1 appears on the following call, which has no
    // token. Runs of separators count as one and those at the ends yield nothing, hence three
    // tokens here.
    for (CString tok = text.Tokenize(L";", pos); pos != -1; tok = text.Tokenize(L";", pos))
        seen += Str(tok) + L"|";
    EXPECT_EQ(seen, L"a|bc|中文|");
    EXPECT_EQ(pos, -1);

    pos = 0;
    EXPECT_EQ(CString(L";;;").Tokenize(L";", pos), L"");
    EXPECT_EQ(pos, -1);
    // A start behind the end is treated like a finished walk: empty token, position -1.
    pos = 99;
    EXPECT_EQ(text.Tokenize(L";", pos), L"");
    EXPECT_EQ(pos, -1);
}

TEST(CStringBasics, ComparisonsAndOperators)
{
    CString a(L"Apple"), b(L"apple");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.CompareNoCase(b), 0);
    EXPECT_LT(a.Compare(b), 0);   // ordinal: 'A' < 'a'
    EXPECT_GT(b.Compare(L"Apple"), 0);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a == L"Apple");
    EXPECT_TRUE(L"Apple" == a);
    EXPECT_TRUE(a != L"Apples");
    // A null pointer compares like an empty text.
    EXPECT_EQ(CString().Compare(nullptr), 0);
    // Without case, ab is the beginning of ABC, and the shorter text sorts first.
    EXPECT_LT(CString(L"ab").CompareNoCase(L"ABC"), 0);

    // The leftmost operand is a CString, so each + in the chain has one on its left. Two bare
    // literals could not be added.
    CString c = a + L" " + b + L'!';
    EXPECT_STREQ(c, L"Apple apple!");
    c += L'?';
    c += CString(L"中");
    EXPECT_STREQ(c, L"Apple apple!?中");
    // 5 + 1 + 5 + 1 makes 12, and the two appended characters bring it to 14, so index 13 is the
    // last.
    EXPECT_EQ(c.GetLength(), 14);
    EXPECT_EQ(c[13], L'中');
    EXPECT_STREQ(L"x" + CString(L"y"), L"xy");
}

TEST(CStringBasics, ConstructionAndIndexing)
{
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(static_cast<LPCWSTR>(nullptr)).IsEmpty());
    EXPECT_STREQ(CString(L"abcdef", 3), L"abc");
    // With a length given, the zero inside counts as a character. Without one the text would end
    // after the a.
    CString withZero(L"a\0b", 3);
    EXPECT_EQ(withZero.GetLength(), 3);
    EXPECT_STREQ(CString(L'*', 4), L"****");
    EXPECT_THROW(CString(L"abc", -1), CInvalidArgException);

    CString s(L"abc");
    s.SetAt(1, L'中');
    EXPECT_STREQ(s, L"a中c");
    // Index 3 equals the length. The terminating zero is not a character of the text, so reading
    // it throws too.
    EXPECT_THROW(s.GetAt(3), CInvalidArgException);
    EXPECT_THROW(s.GetAt(-1), CInvalidArgException);
    EXPECT_THROW(s.SetAt(3, L'x'), CInvalidArgException);
    EXPECT_STREQ(s, L"a中c");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s, L"");

    CString copy(L"value");
    CString other = copy;
    // Writing to one string must not show in the other, whether or not the two shared storage up
    // to then.
    other.SetAt(0, L'V');
    EXPECT_STREQ(copy, L"value") << "copies are independent";
}

TEST(CStringBasics, GetBufferAndReleaseBuffer)
{
    CString s(L"ab");
    // Asks for room for 10 characters and keeps the present text. After writing through the
    // pointer, ReleaseBuffer is needed to bring the length up to date.
    LPWSTR p = s.GetBuffer(10);
    EXPECT_EQ(p[0], L'a');
    ::lstrcpyW(p, L"written");
    // Without an argument the length is measured up to the terminating zero, here 7.
    s.ReleaseBuffer();
    EXPECT_STREQ(s, L"written");
    EXPECT_EQ(s.GetLength(), 7);

    p = s.GetBuffer(0);
    // Puts a zero behind wri, and the release with -1 measures again and cuts the text there.
    p[3] = 0;
    s.ReleaseBuffer(-1);
    EXPECT_STREQ(s, L"wri");

    // Sets the length to 5 and keeps the first three characters. The two new ones are filled by
    // hand, and the release states the length, so no terminator has to be written.
    p = s.GetBufferSetLength(5);
    p[3] = L'x';
    p[4] = L'y';
    s.ReleaseBuffer(5);
    EXPECT_STREQ(s, L"wrixy");
    s.GetBuffer(8);
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, L"wr");
    // Asking for less than the present length does not shorten the text: the two characters stay,
    // and the release with 50 is limited to them.
    s.GetBuffer(1);
    s.ReleaseBuffer(50);   // longer than the buffer: the whole buffer, no more
    EXPECT_EQ(s.GetLength(), 2);

    // A system call filling the buffer, the common use.
    CString dir;
    // On success the call returns the number of characters without the terminating zero, which is
    // what ReleaseBuffer should measure.
    DWORD n = ::GetCurrentDirectoryW(MAX_PATH, dir.GetBuffer(MAX_PATH));
    dir.ReleaseBuffer();
    EXPECT_EQ(static_cast<DWORD>(dir.GetLength()), n);
}

TEST(CStringBasics, LoadStringFromTheStringTable)
{
    HINSTANCE hExe = ::GetModuleHandleW(nullptr);
    CString s;
    EXPECT_TRUE(s.LoadString(hExe, IDS_VALUES_PLAIN));
    EXPECT_STREQ(s, L"plain text");
    EXPECT_TRUE(s.LoadString(IDS_VALUES_CHINESE));
    EXPECT_STREQ(s, L"欢迎进入游戏大厅");
    EXPECT_TRUE(s.LoadString(IDS_VALUES_LONG));
    // Longer than 256 characters, so loading through a fixed buffer of that size would cut it. The
    // check of the last word proves that the end arrived.
    EXPECT_GT(s.GetLength(), 256);
    EXPECT_EQ(s.Right(5), L"entry");

    // Windows stores string tables in blocks of 16. A gap in a block that exists is an entry of
    // length zero, which must count as missing, not as an empty text that was loaded.
    EXPECT_FALSE(s.LoadString(IDS_VALUES_ABSENT)) << "in a block that exists";
    EXPECT_TRUE(s.IsEmpty());
    // Gives the string some text first, so that finding it empty afterwards shows the failed load
    // cleared it.
    s = L"keep?";
    EXPECT_FALSE(s.LoadString(4000)) << "in a block that does not exist";
    EXPECT_TRUE(s.IsEmpty());

    // The pointer carries a resource id instead of an address. The constructor has to recognise
    // this and load the string, not read from the pointer.
    CString fromId(MAKEINTRESOURCEW(IDS_VALUES_PLAIN));
    EXPECT_STREQ(fromId, L"plain text");
}

TEST(CStringBasics, ResourceFinderIsAsked)
{
    static int s_nCalls = 0;
    // Reset on entry, because the variable outlives the test and a repeated run in the same
    // process would go on counting. Being static, it can be used by the lambda without a capture.
    s_nCalls = 0;
    // Installs a finder that knows no module and keeps the former one for the end of the test.
    Trellis::ResourceFinder pfnChain = Trellis::SetResourceFinder([](LPCWSTR, LPCWSTR) -> HINSTANCE {
        ++s_nCalls;
        return nullptr;   // no module of the chain has it
    });
    CString s;
    bool bFound = s.LoadString(IDS_VALUES_PLAIN);
    CBitmap bmp;
    bool bBitmap = bmp.LoadBitmap(IDB_VALUES_INDEX);
    Trellis::SetResourceFinder(nullptr);
    EXPECT_FALSE(bFound);
    EXPECT_FALSE(bBitmap);
    // One question for the string and one for the bitmap. A null answer is final: the program
    // itself is not searched as well, though it has both.
    EXPECT_EQ(s_nCalls, 2);
    EXPECT_TRUE(s.LoadString(IDS_VALUES_PLAIN)) << "without a finder the program is asked";
    // Puts the former finder back, since the setting is shared with the tests that follow.
    Trellis::SetResourceFinder(pfnChain);
    EXPECT_TRUE(s.LoadString(IDS_VALUES_CHINESE));
}

TEST(CStringBasics, NarrowConversions)
{
    EXPECT_STREQ(CString::FromAnsi("plain"), L"plain");
    // The length -1 means up to the terminating zero. Six UTF-8 bytes become two characters, three
    // bytes each.
    EXPECT_STREQ(CString::FromAnsi("\xE4\xB8\xAD\xE6\x96\x87", -1, CP_UTF8), L"中文");
    // The second argument limits the input, so the rest of the text is not converted.
    EXPECT_STREQ(CString::FromAnsi("abcdef", 2), L"ab");
    EXPECT_TRUE(CString::FromAnsi(nullptr).IsEmpty());
    EXPECT_EQ(CString(L"中文").ToAnsi(CP_UTF8), "\xE4\xB8\xAD\xE6\x96\x87");
}

} // namespace
