#pragma once
// The message table: one rule per (main, sub) telling who receives the message
// and which sizes it may have. Every program checks a message against its rule
// in one place (WireDispatch) before any handler sees it, so a handler gets a
// view whose fixed part is known to be there and never reads past the data.
// The same form serves the TCP links and the lobby-to-game channel.
#include <windows.h>

#include "shared/Command.h"
#include "shared/wire/WireCodec.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>

// The side that must handle a message (and the only side that may get it).
enum class WireReceiver : BYTE
{
    Client, // the lobby or a game client
    Server, // our stand-in servers
    Both,
};

enum class WireSizeRule : BYTE
{
    Exact,        // exactly wHeadSize bytes (0: an empty message)
    OneOf,        // one of wSizes[0 .. wSizeCount)
    HeadArray,    // wHeadSize bytes, then whole items of wItemSize, at most wMaxCount of them
    CountedArray, // like HeadArray, and the WORD (or BYTE) at wCountOffset of the head counts the items
    HeadText,     // wHeadSize bytes, then UTF-16 text of at most wMaxCount units, terminator included
                  // (a last odd byte is ignored)
    HeadTail,     // wHeadSize bytes, then at most wMaxCount bytes the handler reads with its own reader
};

constexpr size_t WIRE_MAX_SIZES = 4;
// A text or tail that may run to the end of the largest frame.
constexpr WORD WIRE_TO_END = 0xFFFF;

struct tagWireMessageRule
{
    WORD wMainCmdID;
    WORD wSubCmdID;
    WireReceiver Receiver;
    WireSizeRule Rule;
    WORD wHeadSize;
    WORD wItemSize;
    WORD wMaxCount;
    WORD wCountOffset;
    WORD wSizeCount;
    WORD wSizes[WIRE_MAX_SIZES];
    const char* pszName; // the record, for the refusal log
    BYTE cbCountBytes;   // width of a CountedArray's count: 2, or 1 for a BYTE count
};

// A rule for every sub command of its main command that has no rule of its own
// (relayed game messages, bank messages).
constexpr WORD WIRE_ANY_SUB = 0xFFFF;

// Why a message was refused; Accepted lets it through.
enum class WireVerdict : BYTE
{
    Accepted,
    Unknown,   // no rule for (main, sub)
    WrongSide, // this side never receives it
    TooShort,
    TooLong,
    WrongSize, // none of the allowed sizes, or not a whole number of items
    BadCount,  // the declared count disagrees with the data
    OutOfRange, // a handler's verdict: a table, chair, column or item index the receiver does not have
};

LPCWSTR WireVerdictName(WireVerdict verdict);

// The size check alone (the receiver is checked by the table).
WireVerdict WireCheckSize(const tagWireMessageRule& rule, size_t size);

// ---------------------------------------------------------------------------------------
// Building rules. The sizes come from the records themselves, so a rule can never
// disagree with its record's declaration.

struct tagWireNoHead
{
};

namespace wire_detail
{
template <class T>
constexpr WORD SizeOf()
{
    if constexpr (std::is_same_v<T, tagWireNoHead> || std::is_void_v<T>)
        return 0;
    else
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 0xFFFF);
        return static_cast<WORD>(sizeof(T));
    }
}

constexpr tagWireMessageRule MakeRule(WORD main, WORD sub, WireReceiver receiver, WireSizeRule rule,
                                      WORD head, const char* name)
{
    return tagWireMessageRule{main, sub, receiver, rule, head, 0, 0, 0, 0, {0, 0, 0, 0}, name, 2};
}
} // namespace wire_detail

constexpr tagWireMessageRule WireEmpty(WORD main, WORD sub, WireReceiver receiver, const char* name)
{
    return wire_detail::MakeRule(main, sub, receiver, WireSizeRule::Exact, 0, name);
}

template <class Record>
constexpr tagWireMessageRule WireExact(WORD main, WORD sub, WireReceiver receiver, const char* name)
{
    return wire_detail::MakeRule(main, sub, receiver, WireSizeRule::Exact, wire_detail::SizeOf<Record>(), name);
}

constexpr tagWireMessageRule WireOneOf(WORD main, WORD sub, WireReceiver receiver,
                                       std::initializer_list<WORD> sizes, const char* name)
{
    tagWireMessageRule rule = wire_detail::MakeRule(main, sub, receiver, WireSizeRule::OneOf, 0, name);
    for (WORD size : sizes)
    {
        if (rule.wSizeCount < WIRE_MAX_SIZES)
            rule.wSizes[rule.wSizeCount] = size;
        ++rule.wSizeCount; // more than WIRE_MAX_SIZES fails the table test
    }
    return rule;
}

// Head (may be tagWireNoHead), then items; the count is what the size implies.
template <class Head, class Item>
constexpr tagWireMessageRule WireArray(WORD main, WORD sub, WireReceiver receiver, WORD maxCount, const char* name)
{
    tagWireMessageRule rule =
        wire_detail::MakeRule(main, sub, receiver, WireSizeRule::HeadArray, wire_detail::SizeOf<Head>(), name);
    rule.wItemSize = wire_detail::SizeOf<Item>();
    rule.wMaxCount = maxCount;
    return rule;
}

// Head whose WORD at countOffset counts the items that follow.
template <class Head, class Item>
constexpr tagWireMessageRule WireCounted(WORD main, WORD sub, WireReceiver receiver, size_t countOffset,
                                         WORD maxCount, const char* name)
{
    tagWireMessageRule rule = WireArray<Head, Item>(main, sub, receiver, maxCount, name);
    rule.Rule = WireSizeRule::CountedArray;
    rule.wCountOffset = static_cast<WORD>(countOffset);
    return rule;
}

// The same with a BYTE count.
template <class Head, class Item>
constexpr tagWireMessageRule WireCountedByte(WORD main, WORD sub, WireReceiver receiver, size_t countOffset,
                                             WORD maxCount, const char* name)
{
    tagWireMessageRule rule = WireCounted<Head, Item>(main, sub, receiver, countOffset, maxCount, name);
    rule.cbCountBytes = 1;
    return rule;
}

// Head, then a text of at most maxChars UTF-16 units (its terminator counted).
template <class Head>
constexpr tagWireMessageRule WireText(WORD main, WORD sub, WireReceiver receiver, WORD maxChars, const char* name)
{
    tagWireMessageRule rule =
        wire_detail::MakeRule(main, sub, receiver, WireSizeRule::HeadText, wire_detail::SizeOf<Head>(), name);
    rule.wMaxCount = maxChars;
    return rule;
}

// Head, then at most maxBytes of extras (described data and the like).
template <class Head>
constexpr tagWireMessageRule WireTail(WORD main, WORD sub, WireReceiver receiver, WORD maxBytes, const char* name)
{
    tagWireMessageRule rule =
        wire_detail::MakeRule(main, sub, receiver, WireSizeRule::HeadTail, wire_detail::SizeOf<Head>(), name);
    rule.wMaxCount = maxBytes;
    return rule;
}

// ---------------------------------------------------------------------------------------
// A table of rules, sorted by (main, sub) with each pair once (the table test checks).

class CWireMessageTable
{
    const tagWireMessageRule* m_pRules;
    size_t m_nCount;

public:
    constexpr CWireMessageTable(const tagWireMessageRule* rules, size_t count) : m_pRules(rules), m_nCount(count) {}
    template <size_t N>
    constexpr explicit CWireMessageTable(const tagWireMessageRule (&rules)[N]) : m_pRules(rules), m_nCount(N)
    {
    }

    // The rule of (main, sub), else the main command's WIRE_ANY_SUB rule, else null.
    const tagWireMessageRule* Find(WORD mainCmd, WORD subCmd) const;
    const tagWireMessageRule* FindExact(WORD mainCmd, WORD subCmd) const;
    const tagWireMessageRule* begin() const { return m_pRules; }
    const tagWireMessageRule* end() const { return m_pRules + m_nCount; }
    size_t size() const { return m_nCount; }

    // The verdict on a message of (main, sub) that receiver got, and its rule when
    // there is one.
    WireVerdict Check(WORD mainCmd, WORD subCmd, WireReceiver receiver, const void* data, size_t size,
                      const tagWireMessageRule** rule) const;
};

// ---------------------------------------------------------------------------------------
// A checked message as a handler sees it.

// Where a fixed text field sits in a record: WIRE_FIELD(tagRecord, szField).
struct tagWireField
{
    size_t nOffset;
    size_t nChars;
};
#define WIRE_FIELD(Record, field) (tagWireField{offsetof(Record, field), sizeof(Record::field) / sizeof(WCHAR)})

class CWireMessage
{
    const tagWireMessageRule* m_pRule;
    TCP_Command m_Command;
    const BYTE* m_pcbData;
    size_t m_nSize;

public:
    CWireMessage(const tagWireMessageRule& rule, TCP_Command command, const void* data, size_t size)
        : m_pRule(&rule), m_Command(command), m_pcbData(static_cast<const BYTE*>(data)), m_nSize(data ? size : 0)
    {
    }

    const tagWireMessageRule& Rule() const { return *m_pRule; }
    WORD MainCmd() const { return m_Command.wMainCmdID; }
    WORD SubCmd() const { return m_Command.wSubCmdID; }
    const BYTE* Data() const { return m_pcbData; }
    size_t Size() const { return m_nSize; }

    // A copy of the record at the start of the data (zero where the data is shorter,
    // which the rule has already ruled out for the record it names).
    template <class T>
    T Head() const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        std::memcpy(&value, m_pcbData, sizeof(T) < m_nSize ? sizeof(T) : m_nSize);
        return value;
    }

    // The items after the head (array rules).
    size_t ItemCount() const;
    template <class T>
    T Item(size_t index) const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (index < ItemCount() && sizeof(T) == m_pRule->wItemSize)
            std::memcpy(&value, m_pcbData + m_pRule->wHeadSize + index * sizeof(T), sizeof(T));
        return value;
    }

    // A reader over the bytes after the head.
    CWireReader Tail() const;
    // The text after the head, up to its terminator or the end of the data.
    std::wstring TailText() const;

    // A fixed text field of the head, always terminated within target.
    template <size_t N>
    void FieldText(WCHAR (&target)[N], tagWireField field) const
    {
        CopyFieldText(target, N, field);
    }
    void CopyFieldText(WCHAR* target, size_t targetChars, tagWireField field) const;
};

// ---------------------------------------------------------------------------------------
// Refusals are logged here, once per refused message.

using WireRefusalSink = void (*)(LPCWSTR line);
void SetWireRefusalSink(WireRefusalSink sink);
void WireLogRefusal(WORD mainCmd, WORD subCmd, size_t size, WireVerdict verdict);
