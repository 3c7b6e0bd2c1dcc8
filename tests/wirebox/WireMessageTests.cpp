/*
 * Exercises a table of message rules at three depths: the verdict on a size or count, the typed
 * view over the bytes, and the dispatcher that checks a message before calling a handler. The
 * tests share kRules and kTable, so the expected sizes follow from the packed structs and limits
 * given there. Handlers write into a CRecorder and refusals into g_Refusals, which lets the
 * dispatch test compare both lists at the end. The last test covers the plain reader's text rule
 * without any table.
 */
#include <windows.h>

#include "shared/wire/WireDispatch.h"
#include "shared/wire/WireMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
#pragma pack(push, 1)
// Packed, this is 4 + 4 * 2 = 12 bytes, the base of the sizes 11, 12 and 13 tried below.
struct tagTestHead
{
    DWORD dwValue;
    WCHAR szName[4];
};
// Three bytes only because of the packing; wCount sits at offset 1, unaligned.
struct tagTestCountHead
{
    BYTE cbKind;
    WORD wCount;
};
// Six bytes when packed, where natural alignment would give eight. The array sizes 17, 18 and 24
// below count on six.
struct tagTestItem
{
    WORD wID;
    DWORD dwCount;
};
#pragma pack(pop)

constexpr WireReceiver C = WireReceiver::Client;
// One rule for each kind of size check. The number before the name is a limit in that rule's own
// unit: items for arrays, characters for text, bytes for a tail. So 2/3 takes 12 to 12 + 5 * 2 =
// 22 bytes, and 2/4 takes 12 to 20.
constexpr tagWireMessageRule kRules[] = {
    WireEmpty(1, 1, C, "empty"),
    WireExact<tagTestHead>(1, 2, C, "tagTestHead"),
    WireOneOf(1, 3, C, {4, 10}, "two forms"),
    WireArray<tagWireNoHead, tagTestItem>(2, 1, C, 3, "tagTestItem[]"),
    WireCounted<tagTestCountHead, tagTestItem>(2, 2, C, offsetof(tagTestCountHead, wCount), 2, "counted"),
    WireText<tagTestHead>(2, 3, C, 5, "head + text"),
    WireTail<tagTestHead>(2, 4, C, 8, "head + extras"),
    WireEmpty(3, 1, WireReceiver::Server, "request"),
    WireCountedByte<tagTestCountHead, tagTestItem>(4, 1, C, offsetof(tagTestCountHead, cbKind), 2, "byte count"),
    WireExact<tagTestItem>(5, 1, C, "the sub of its own"),
    WireTail<tagWireNoHead>(5, WIRE_ANY_SUB, C, 4, "any other sub"),
};
const CWireMessageTable kTable(kRules);

WireVerdict CheckSize(WORD main, WORD sub, size_t size)
{
    // The spare byte keeps data() pointing at real storage for size 0; the size passed on does not
    // include it.
    std::vector<BYTE> data(size + 1, 0);
    return kTable.Check(main, sub, C, data.data(), size, nullptr);
}
} // namespace

TEST(WireMessage, SizeRules)
{
    struct
    {
        WORD wMain, wSub;
        size_t nSize;
        WireVerdict Expected;
    } const cases[] = {
        {1, 1, 0, WireVerdict::Accepted},  {1, 1, 1, WireVerdict::TooLong},
        {1, 2, 12, WireVerdict::Accepted}, {1, 2, 11, WireVerdict::TooShort}, {1, 2, 13, WireVerdict::TooLong},
        {1, 3, 4, WireVerdict::Accepted},  {1, 3, 10, WireVerdict::Accepted}, {1, 3, 7, WireVerdict::WrongSize},
        {2, 1, 0, WireVerdict::Accepted},  {2, 1, 18, WireVerdict::Accepted}, {2, 1, 17, WireVerdict::WrongSize},
        {2, 1, 24, WireVerdict::TooLong},  // four items where three at most
        {2, 3, 12, WireVerdict::Accepted}, {2, 3, 22, WireVerdict::Accepted}, {2, 3, 13, WireVerdict::Accepted},
        {2, 3, 24, WireVerdict::TooLong},  {2, 3, 2, WireVerdict::TooShort},
        {2, 4, 12, WireVerdict::Accepted}, {2, 4, 20, WireVerdict::Accepted}, {2, 4, 21, WireVerdict::TooLong},
        {9, 9, 0, WireVerdict::Unknown},   {3, 1, 0, WireVerdict::WrongSide},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Expected, CheckSize(c.wMain, c.wSub, c.nSize)) << c.wMain << "/" << c.wSub << " size " << c.nSize;
}

TEST(WireMessage, CountedArrayMustAgreeWithItsCount)
{
    // kind, count 2, two items.
    std::vector<BYTE> data = {7, 2, 0, 1, 0, 5, 0, 0, 0, 2, 0, 6, 0, 0, 0};
    // 3 bytes of head plus 2 * 6 bytes of items make 15, which agrees with the count.
    EXPECT_EQ(WireVerdict::Accepted, kTable.Check(2, 2, C, data.data(), data.size(), nullptr));
    data[1] = 1; // says one, carries two
    EXPECT_EQ(WireVerdict::BadCount, kTable.Check(2, 2, C, data.data(), data.size(), nullptr));
    data[1] = 3; // says three (over the limit) with two
    EXPECT_EQ(WireVerdict::BadCount, kTable.Check(2, 2, C, data.data(), data.size(), nullptr));
    // Two bytes do not even hold the head, so the verdict is about size and not about a count that
    // cannot be read whole.
    EXPECT_EQ(WireVerdict::TooShort, kTable.Check(2, 2, C, data.data(), 2, nullptr));

    // The same with a BYTE count: the byte after it is no part of the count.
    data = {2, 0xFF, 0, 1, 0, 5, 0, 0, 0, 2, 0, 6, 0, 0, 0};
    // Read as a WORD, the first two bytes would give 0xFF02 instead of 2, so acceptance shows that
    // one byte is used.
    EXPECT_EQ(WireVerdict::Accepted, kTable.Check(4, 1, C, data.data(), data.size(), nullptr));
    data[0] = 1;
    EXPECT_EQ(WireVerdict::BadCount, kTable.Check(4, 1, C, data.data(), data.size(), nullptr));
}

TEST(WireMessage, AMainCommandsCatchAllTakesOnlyTheSubsWithoutARule)
{
    EXPECT_STREQ("the sub of its own", kTable.Find(5, 1)->pszName);
    EXPECT_STREQ("any other sub", kTable.Find(5, 2)->pszName);
    EXPECT_STREQ("any other sub", kTable.Find(5, WIRE_ANY_SUB)->pszName);
    EXPECT_EQ(nullptr, kTable.Find(4, 2)); // no catch-all there
    EXPECT_EQ(WireVerdict::TooLong, CheckSize(5, 1, 7));  // its own rule holds, not the catch-all's
    EXPECT_EQ(WireVerdict::Accepted, CheckSize(5, 77, 4));
    EXPECT_EQ(WireVerdict::TooLong, CheckSize(5, 77, 5));
}

TEST(WireMessage, ViewReadsNothingPastItsData)
{
    // Head: value 0x01020304, a name field without a terminator, then a text tail that stops short of one.
    std::vector<BYTE> data = {4, 3, 2, 1, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'h', 0, 'i', 0};
    const tagWireMessageRule* rule = kTable.Find(2, 3);
    ASSERT_NE(nullptr, rule);
    CWireMessage message(*rule, TCP_Command{2, 3}, data.data(), data.size());
    // The bytes 4, 3, 2, 1 are in little-endian order, lowest first.
    EXPECT_EQ(0x01020304u, message.Head<tagTestHead>().dwValue);
    WCHAR name[8];
    message.FieldText(name, WIRE_FIELD(tagTestHead, szName));
    EXPECT_STREQ(L"abcd", name); // an unterminated field ends with the field
    // Room for two characters and the terminator.
    WCHAR small[3];
    message.FieldText(small, WIRE_FIELD(tagTestHead, szName));
    EXPECT_STREQ(L"ab", small); // and is cut to fit its target
    EXPECT_EQ(L"hi", message.TailText());

    const tagWireMessageRule* array = kTable.Find(2, 1);
    std::vector<BYTE> items = {1, 0, 5, 0, 0, 0, 2, 0, 6, 0, 0, 0};
    CWireMessage list(*array, TCP_Command{2, 1}, items.data(), items.size());
    // 12 bytes at 6 each give two items. The ASSERT stops the test here if not, since the indexes
    // below rest on it.
    ASSERT_EQ(2u, list.ItemCount());
    EXPECT_EQ(2, list.Item<tagTestItem>(1).wID);
    EXPECT_EQ(6u, list.Item<tagTestItem>(1).dwCount);
    EXPECT_EQ(0, list.Item<tagTestItem>(2).wID); // out of range gives an empty item
}

namespace
{
// The two handlers answer differently, OnHead true and OnEmpty false, so a test can see whose
// answer reached the caller.
struct CRecorder
{
    std::vector<std::wstring> Seen;
    bool OnHead(const CWireMessage& message)
    {
        Seen.push_back(L"head " + std::to_wstring(message.Head<tagTestHead>().dwValue));
        return true;
    }
    bool OnEmpty(const CWireMessage&)
    {
        Seen.push_back(L"empty");
        return false;
    }
};

std::vector<std::wstring> g_Refusals;
void RecordRefusal(LPCWSTR line)
{
    // Stored as a wstring, so the text is copied and does not depend on the pointer after the
    // call.
    g_Refusals.push_back(line);
}

// 1/3 has a rule in kRules but no entry here, which is what makes it NotHandled below.
const CWireDispatcher<CRecorder>::tagEntry kHandlers[] = {
    {1, 1, &CRecorder::OnEmpty},
    {1, 2, &CRecorder::OnHead},
    {5, WIRE_ANY_SUB, &CRecorder::OnEmpty},
};
// Must stay below kTable and kHandlers: objects in one source file are initialised in the order
// they are defined.
const CWireDispatcher<CRecorder> kDispatcher(kTable, C, kHandlers);
} // namespace

TEST(WireMessage, DispatchRefusesOnceAndNeverCallsTheHandler)
{
    g_Refusals.clear();
    SetWireRefusalSink(RecordRefusal);
    CRecorder recorder;
    bool result = true;
    std::vector<BYTE> head(12, 0);
    head[0] = 9;

    EXPECT_EQ(WireDispatchOutcome::Handled, kDispatcher.Dispatch(recorder, TCP_Command{1, 2}, head.data(), 12, result));
    EXPECT_TRUE(result);
    // One byte short of the 12 the rule wants. The result was true from the call before, so the
    // false that follows was set by the refusal.
    EXPECT_EQ(WireDispatchOutcome::Refused, kDispatcher.Dispatch(recorder, TCP_Command{1, 2}, head.data(), 11, result));
    EXPECT_FALSE(result);
    EXPECT_EQ(WireDispatchOutcome::Handled, kDispatcher.Dispatch(recorder, TCP_Command{1, 1}, nullptr, 0, result));
    EXPECT_FALSE(result); // the handler's own answer
    // A message this receiver has no handler for is someone else's: not refused, not logged.
    EXPECT_EQ(WireDispatchOutcome::NotHandled, kDispatcher.Dispatch(recorder, TCP_Command{1, 3}, head.data(), 4, result));
    // A catch-all handler gets every sub of its main, each checked by the rule that applies.
    EXPECT_EQ(WireDispatchOutcome::Handled, kDispatcher.Dispatch(recorder, TCP_Command{5, 9}, head.data(), 4, result));
    // Four bytes would suit the catch-all rule, but 5/1 has its own rule of exactly six. The
    // handler is the catch-all one, yet the check is not.
    EXPECT_EQ(WireDispatchOutcome::Refused, kDispatcher.Dispatch(recorder, TCP_Command{5, 1}, head.data(), 4, result));
    SetWireRefusalSink(nullptr);

    // Six dispatches leave three entries: the two refusals and the unhandled message add nothing.
    EXPECT_EQ((std::vector<std::wstring>{L"head 9", L"empty", L"empty"}), recorder.Seen);
    ASSERT_EQ(2u, g_Refusals.size());
    EXPECT_EQ(L"refused 1/2 size 11 too-short", g_Refusals[0]);
    EXPECT_EQ(L"refused 5/1 size 4 too-short", g_Refusals[1]);
}

TEST(WireReader, RestTextEndsAtItsTerminatorOrTheEnd)
{
    struct
    {
        std::vector<BYTE> Data;
        std::wstring Expected;
    } const cases[] = {
        {{}, L""},
        {{'o', 0, 'k', 0}, L"ok"},                  // no terminator
        {{'o', 0, 0, 0, 'x', 0}, L"o"},             // what follows the terminator is not text
        {{'o', 0, 'k', 0, 'x'}, L"ok"},             // a last odd byte is no character
        {{'o'}, L""},
    };
    for (const auto& c : cases)
    {
        CWireReader reader(c.Data.data(), c.Data.size());
        EXPECT_EQ(c.Expected, reader.ReadRestText());
        // Holds for each case, so stopping at a terminator or at an odd byte still uses up the
        // rest of the data.
        EXPECT_TRUE(reader.IsComplete()) << "the reader is at the end";
    }
}
