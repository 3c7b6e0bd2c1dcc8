/*
 * Judges a received message against the rule table: Check looks up the rule for (main, sub), tests
 * the receiving side, then the size, and last the declared item count, and the first test that
 * fails gives the verdict. CWireMessage then reads text, items and tail out of the data, clamping
 * to the size it was given. ImpliedItems serves the size check, the count check and ItemCount, so
 * all three agree on how many items a size holds. Refusal lines go to one process-wide sink.
 */
#include <windows.h>

#include "shared/wire/WireMessage.h"

#include <cstdio>

namespace
{
void DebugSink(LPCWSTR line)
{
    OutputDebugStringW(line);
}

// Never null: SetWireRefusalSink turns null back into DebugSink, so WireLogRefusal calls it
// unchecked.
WireRefusalSink g_pRefusalSink = DebugSink;

// Items that follow the head, or SIZE_MAX when the size is not head plus whole items.
size_t ImpliedItems(const tagWireMessageRule& rule, size_t size)
{
    // A zero item size must stop here, before the division. With an 8-byte head and 6-byte items,
    // 20 bytes give 2 items and 21 give SIZE_MAX.
    if (size < rule.wHeadSize || rule.wItemSize == 0)
        return SIZE_MAX;
    size_t tail = size - rule.wHeadSize;
    return tail % rule.wItemSize == 0 ? tail / rule.wItemSize : SIZE_MAX;
}
} // namespace

LPCWSTR WireVerdictName(WireVerdict verdict)
{
    switch (verdict)
    {
    case WireVerdict::Accepted: return L"accepted";
    case WireVerdict::Unknown: return L"unknown";
    case WireVerdict::WrongSide: return L"wrong-side";
    case WireVerdict::TooShort: return L"too-short";
    case WireVerdict::TooLong: return L"too-long";
    case WireVerdict::WrongSize: return L"wrong-size";
    case WireVerdict::BadCount: return L"bad-count";
    case WireVerdict::OutOfRange: return L"out-of-range";
    }
    return L"?";
}

WireVerdict WireCheckSize(const tagWireMessageRule& rule, size_t size)
{
    switch (rule.Rule)
    {
    case WireSizeRule::Exact:
        return size < rule.wHeadSize ? WireVerdict::TooShort
             : size > rule.wHeadSize ? WireVerdict::TooLong
                                     : WireVerdict::Accepted;
    case WireSizeRule::OneOf:
        // WireOneOf counts sizes it has no room to store, so wSizeCount may exceed the array; the
        // second bound keeps the loop inside wSizes.
        for (WORD i = 0; i < rule.wSizeCount && i < WIRE_MAX_SIZES; ++i)
            if (rule.wSizes[i] == size)
                return WireVerdict::Accepted;
        return WireVerdict::WrongSize;
    case WireSizeRule::HeadArray:
    case WireSizeRule::CountedArray:
    {
        if (size < rule.wHeadSize)
            return WireVerdict::TooShort;
        size_t items = ImpliedItems(rule, size);
        // Tested before the maximum, or SIZE_MAX would pass for too many items and be reported as
        // TooLong.
        if (items == SIZE_MAX)
            return WireVerdict::WrongSize;
        if (items > rule.wMaxCount)
            return WireVerdict::TooLong;
        return WireVerdict::Accepted;
    }
    case WireSizeRule::HeadText:
        if (size < rule.wHeadSize)
            return WireVerdict::TooShort;
        // A last odd byte is no character: the text ends before it.
        return (size - rule.wHeadSize) / sizeof(WCHAR) > rule.wMaxCount ? WireVerdict::TooLong : WireVerdict::Accepted;
    case WireSizeRule::HeadTail:
        if (size < rule.wHeadSize)
            return WireVerdict::TooShort;
        return size - rule.wHeadSize > rule.wMaxCount ? WireVerdict::TooLong : WireVerdict::Accepted;
    }
    return WireVerdict::WrongSize;
}

const tagWireMessageRule* CWireMessageTable::Find(WORD mainCmd, WORD subCmd) const
{
    if (const tagWireMessageRule* exact = FindExact(mainCmd, subCmd))
        return exact;
    return subCmd == WIRE_ANY_SUB ? nullptr : FindExact(mainCmd, WIRE_ANY_SUB);
}

const tagWireMessageRule* CWireMessageTable::FindExact(WORD mainCmd, WORD subCmd) const
{
    // Sorted by (main, sub): a binary search keeps large tables cheap.
    size_t low = 0, high = m_nCount;
    // The main command in the high word makes numeric order the same as (main, sub) order: 3 and 5
    // give 0x00030005.
    DWORD key = (DWORD(mainCmd) << 16) | subCmd;
    while (low < high)
    {
        size_t mid = low + (high - low) / 2;
        DWORD at = (DWORD(m_pRules[mid].wMainCmdID) << 16) | m_pRules[mid].wSubCmdID;
        if (at == key)
            return &m_pRules[mid];
        if (at < key)
            low = mid + 1;
        else
            high = mid;
    }
    return nullptr;
}

WireVerdict CWireMessageTable::Check(WORD mainCmd, WORD subCmd, WireReceiver receiver, const void* data,
                                     size_t size, const tagWireMessageRule** rule) const
{
    const tagWireMessageRule* found = Find(mainCmd, subCmd);
    // Set before any verdict, so the caller also learns the rule of a refused message; null goes
    // with Unknown.
    if (rule != nullptr)
        *rule = found;
    if (found == nullptr)
        return WireVerdict::Unknown;
    if (found->Receiver != WireReceiver::Both && found->Receiver != receiver)
        return WireVerdict::WrongSide;
    if (data == nullptr && size != 0)
        return WireVerdict::TooShort;
    WireVerdict verdict = WireCheckSize(*found, size);
    if (verdict != WireVerdict::Accepted || found->Rule != WireSizeRule::CountedArray)
        return verdict;
    // The declared count must agree with the items the size holds.
    const size_t width = found->cbCountBytes == 1 ? 1 : 2;
    // The count must lie wholly inside the head, which the size check has shown to be present.
    // This also stops a rule with an empty head, the one case where data may still be null.
    if (size_t(found->wCountOffset) + width > found->wHeadSize)
        return WireVerdict::BadCount;
    const BYTE* count = static_cast<const BYTE*>(data) + found->wCountOffset;
    const size_t declared = width == 1 ? count[0] : size_t(count[0] | (count[1] << 8));
    return declared == ImpliedItems(*found, size) ? WireVerdict::Accepted : WireVerdict::BadCount;
}

size_t CWireMessage::ItemCount() const
{
    if (m_pRule->Rule != WireSizeRule::HeadArray && m_pRule->Rule != WireSizeRule::CountedArray)
        return 0;
    size_t items = ImpliedItems(*m_pRule, m_nSize);
    return items == SIZE_MAX ? 0 : items;
}

CWireReader CWireMessage::Tail() const
{
    // Clamped so that the subtraction below cannot wrap when the data is shorter than the head.
    size_t head = m_pRule->wHeadSize < m_nSize ? m_pRule->wHeadSize : m_nSize;
    return CWireReader(m_pcbData + head, m_nSize - head);
}

std::wstring CWireMessage::TailText() const
{
    return Tail().ReadRestText();
}

void CWireMessage::CopyFieldText(WCHAR* target, size_t targetChars, tagWireField field) const
{
    if (targetChars == 0)
        return;
    size_t chars = field.nChars < targetChars ? field.nChars : targetChars;
    size_t i = 0;
    // Takes a unit only if both its bytes are in the data: a field at offset 8 of 13 bytes yields
    // at most 2 characters.
    for (; i < chars && field.nOffset + (i + 1) * sizeof(WCHAR) <= m_nSize; ++i)
    {
        const BYTE* p = m_pcbData + field.nOffset + i * sizeof(WCHAR);
        target[i] = static_cast<WCHAR>(p[0] | (p[1] << 8));
        if (target[i] == L'\0')
            break;
    }
    // When the target filled up, its last character gives way to the terminator: 4 characters into
    // a target of 4 keep 3.
    target[i < targetChars ? i : targetChars - 1] = L'\0';
}

void SetWireRefusalSink(WireRefusalSink sink)
{
    g_pRefusalSink = sink != nullptr ? sink : DebugSink;
}

void WireLogRefusal(WORD mainCmd, WORD subCmd, size_t size, WireVerdict verdict)
{
    WCHAR line[96];
    swprintf(line, 96, L"refused %u/%u size %u %ls", unsigned(mainCmd), unsigned(subCmd), unsigned(size),
             WireVerdictName(verdict));
    g_pRefusalSink(line);
}
