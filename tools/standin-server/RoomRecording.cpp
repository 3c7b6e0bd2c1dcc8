/*
 * Turns one message from a room link into one line of text for the log. DescribeRoomRequest has
 * the room server's message table check the message; when it passes and kShapes lists its two
 * numbers, Value prints the listed fields one after the other. A message with data that fails the
 * check or has no entry is dumped by Hex instead. The field lists are constant tables and nothing
 * is kept between calls. Reads are bounded by the size of the data, so a message shorter than its
 * field list still gives a complete line.
 */
#include <windows.h>

#include "tools/standin-server/RoomRecording.h"

#include "shared/ChannelRecords.h"
#include "shared/RoomMessageTable.h"
#include "shared/RoomRecords.h"
#include "tools/standin-server/PlayKit.h"

#include <cstring>
#include <iterator>

namespace
{
constexpr size_t kHexShown = 256;

// The type decides how many bytes Value reads at a field's offset and how it writes them. A new
// type needs a case in Value, or its fields print as a name with nothing after the equals sign.
enum class Field
{
    Byte,
    Word,
    Dword,
    Hex,   // a DWORD of bits or a colour
    Int32,
    Int64,
    Text,  // a fixed field of nChars characters
    Tail,  // the text from the offset to the end
    Ids,   // 16 user ids, the non-zero ones shown
    Bytes, // the rest in hex
};

// One named value of a message. The offset counts bytes from the start of the message data, while
// chars counts characters and matters for Text alone; the other types leave it 0. A Text field
// with chars 0 would run on to the end of the data, because TextAt takes 0 as no limit.
struct tagField
{
    LPCWSTR name;
    Field type;
    WORD offset;
    WORD chars;
};

// Ties a message's two numbers to its field list. The fields pointer refers to one of the constant
// arrays below, so an entry owns nothing, and count has to be the length of that array.
struct tagShape
{
    WORD main;
    WORD sub;
    const tagField* fields;
    size_t count;
};

// Offsets are written out by hand and follow the packed record: the token's 33 characters take 66
// bytes, so machine starts at 16 + 66 = 82 and kind at 82 + 66 = 148. Changing a length means
// moving each offset after it.
constexpr tagField kLogon[] = {{L"lobby", Field::Hex, 0, 0},    {L"frame", Field::Hex, 4, 0},
                               {L"client", Field::Hex, 8, 0},   {L"user", Field::Dword, 12, 0},
                               {L"token", Field::Text, 16, 33}, {L"machine", Field::Text, 82, 33},
                               {L"kind", Field::Word, 148, 0}};
// There is no padding after the mask byte, so win starts at offset 1. What follows min-score has
// no names here and is shown as raw hex from byte 13 on.
constexpr tagField kRule[] = {{L"mask", Field::Byte, 0, 0},       {L"win", Field::Word, 1, 0},
                              {L"flee", Field::Word, 3, 0},       {L"max-score", Field::Int32, 5, 0},
                              {L"min-score", Field::Int32, 9, 0}, {L"extras", Field::Bytes, 13, 0}};
constexpr tagField kSeat[] = {{L"table", Field::Word, 0, 0}, {L"chair", Field::Word, 2, 0}};
constexpr tagField kSitDown[] = {
    {L"table", Field::Word, 0, 0}, {L"chair", Field::Word, 2, 0}, {L"password", Field::Text, 4, 33}};
constexpr tagField kStandUp[] = {
    {L"table", Field::Word, 0, 0}, {L"chair", Field::Word, 2, 0}, {L"force", Field::Byte, 4, 0}};
constexpr tagField kInvite[] = {{L"table", Field::Word, 0, 0}, {L"user", Field::Dword, 2, 0}};
constexpr tagField kRepulse[] = {{L"table", Field::Word, 0, 0},
                                 {L"chair", Field::Word, 2, 0},
                                 {L"user", Field::Dword, 4, 0},
                                 {L"other", Field::Dword, 8, 0}};
constexpr tagField kUser[] = {{L"user", Field::Dword, 0, 0}};
// The length is printed as the sender gave it, but it does not steer how the text is read: that
// ends at a terminator or at the end of the data. A length that disagrees with the text is
// therefore visible in the log.
constexpr tagField kChat[] = {{L"length", Field::Word, 0, 0},
                              {L"colour", Field::Hex, 2, 0},
                              {L"target", Field::Dword, 6, 0},
                              {L"text", Field::Tail, 10, 0}};
constexpr tagField kExpression[] = {{L"index", Field::Word, 0, 0}, {L"target", Field::Dword, 2, 0}};
// The member list has a fixed size of 16 ids of 4 bytes, so the text starts at 14 + 64 = 78
// however many ids are in use.
constexpr tagField kMulti[] = {{L"length", Field::Word, 0, 0},     {L"colour", Field::Hex, 2, 0},
                               {L"user", Field::Dword, 6, 0},      {L"conversation", Field::Dword, 10, 0},
                               {L"members", Field::Ids, 14, 0},    {L"text", Field::Tail, 78, 0}};
constexpr tagField kHorn[] = {{L"area", Field::Byte, 0, 0},
                              {L"index", Field::Word, 1, 0},
                              {L"colour", Field::Hex, 3, 0},
                              {L"text", Field::Text, 7, 256}};
constexpr tagField kBuy[] = {
    {L"index", Field::Word, 0, 0}, {L"count", Field::Dword, 2, 0}, {L"target", Field::Text, 6, 32}};
constexpr tagField kBankQuery[] = {{L"game", Field::Byte, 0, 0}, {L"token", Field::Text, 1, 33}};
// The 8-byte amount sits right behind a single byte, at an unaligned offset; At copies it out
// rather than reading it in place.
constexpr tagField kBankAmount[] = {{L"game", Field::Byte, 0, 0}, {L"amount", Field::Int64, 1, 0}};
constexpr tagField kBankTransfer[] = {{L"game", Field::Byte, 0, 0},
                                      {L"by-name", Field::Byte, 1, 0},
                                      {L"amount", Field::Int64, 2, 0},
                                      {L"target", Field::Text, 10, 32}};
constexpr tagField kBankGameTake[] = {
    {L"game", Field::Byte, 0, 0}, {L"amount", Field::Int64, 1, 0}, {L"password", Field::Text, 9, 33}};
constexpr tagField kSendMessage[] = {{L"game", Field::Byte, 0, 0},    {L"room", Field::Byte, 1, 0},
                                     {L"all-rooms", Field::Byte, 2, 0}, {L"loop", Field::Byte, 3, 0},
                                     {L"rate", Field::Dword, 4, 0},   {L"end", Field::Dword, 8, 0},
                                     {L"end-high", Field::Dword, 12, 0}, {L"length", Field::Word, 16, 0},
                                     {L"text", Field::Tail, 18, 0}};
// Two single bytes at 48 and 49 put rule at 50 and name at 54, so the fields behind them are not
// on 4-byte boundaries.
constexpr tagField kOptions[] = {{L"type", Field::Word, 0, 0},        {L"node", Field::Word, 2, 0},
                                 {L"sort", Field::Word, 4, 0},        {L"ratio", Field::Word, 6, 0},
                                 {L"fee", Field::Int64, 8, 0},        {L"cap", Field::Int64, 16, 0},
                                 {L"sit-score", Field::Int64, 24, 0}, {L"min-score", Field::Int64, 32, 0},
                                 {L"max-score", Field::Int64, 40, 0}, {L"min-member", Field::Byte, 48, 0},
                                 {L"max-member", Field::Byte, 49, 0}, {L"rule", Field::Hex, 50, 0},
                                 {L"name", Field::Text, 54, 32}};
constexpr tagField kLimit[] = {
    {L"user", Field::Dword, 0, 0}, {L"kind", Field::Byte, 4, 0}, {L"ban", Field::Byte, 5, 0}};
constexpr tagField kText[] = {{L"text", Field::Tail, 0, 0}};
constexpr tagField kTable[] = {{L"table", Field::Word, 0, 0}};
constexpr tagField kFee[] = {{L"fee", Field::Dword, 0, 0}};

// Takes the count from the array itself, so adding a field to a list needs no second edit. It must
// be given the array's own name, since std::size does not accept a pointer.
#define SHAPE(main, sub, fields) tagShape{main, sub, fields, std::size(fields)}
// Searched from the top, and the first entry with both numbers wins. Messages with the same layout
// share a list, as chat and whisper do with kChat. An accepted message without an entry here is
// still logged, in hex.
const tagShape kShapes[] = {
    SHAPE(MDM_GR_LOGON, SUB_GR_LOGON_USERID, kLogon),
    SHAPE(MDM_GR_USER, SUB_GR_USER_RULE, kRule),
    SHAPE(MDM_GR_USER, SUB_GR_USER_LOOKON, kSeat),
    SHAPE(MDM_GR_USER, SUB_GR_USER_SITDOWN, kSitDown),
    SHAPE(MDM_GR_USER, SUB_GR_USER_STANDUP, kStandUp),
    SHAPE(MDM_GR_USER, SUB_GR_USER_INVITE_REQ, kInvite),
    SHAPE(MDM_GR_USER, SUB_GR_USER_REPULSE_SIT, kRepulse),
    SHAPE(MDM_GR_USER, SUB_GR_USER_KICK_USER, kUser),
    SHAPE(MDM_GR_USER, SUB_GR_USER_CALL, kUser),
    SHAPE(MDM_GR_USER, SUB_GR_USER_CHAT, kChat),
    SHAPE(MDM_GR_USER, SUB_GR_USER_EXPRESSION, kExpression),
    SHAPE(MDM_GR_USER, SUB_GR_WISPER_CHAT, kChat),
    SHAPE(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, kExpression),
    SHAPE(MDM_GR_USER, SUB_GR_WISPER_MULTI, kMulti),
    SHAPE(MDM_GR_USER, SUB_GR_PROPERTY_BUY, kBuy),
    SHAPE(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, kHorn),
    SHAPE(MDM_GR_INSURE, SUB_GR_GAME_BANK_QUERY, kBankQuery),
    SHAPE(MDM_GR_INSURE, SUB_GR_BANK_SAVE, kBankAmount),
    SHAPE(MDM_GR_INSURE, SUB_GR_BANK_TAKE, kBankAmount),
    SHAPE(MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, kBankTransfer),
    SHAPE(MDM_GR_INSURE, SUB_GR_BANK_GAME_TAKE, kBankGameTake),
    SHAPE(MDM_GR_MANAGE, SUB_GR_SEND_MESSAGE, kSendMessage),
    SHAPE(MDM_GR_MANAGE, SUB_GR_KILL_USER, kUser),
    SHAPE(MDM_GR_MANAGE, SUB_GR_OPTION_SAVE, kOptions),
    SHAPE(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, kLimit),
    SHAPE(MDM_GR_MANAGE, SUB_GR_KICK_ALL_USER, kText),
    SHAPE(MDM_GR_MANAGE, SUB_GR_DISMISS_GAME, kTable),
    SHAPE(MDM_GR_MATCH, SUB_GR_MATCH_FEE, kFee),
};
#undef SHAPE

// Reads a value through memcpy, since packed fields may be unaligned. A value that does not fit
// wholly inside the data comes back as zero: a DWORD at offset 6 needs a size of at least 10. In
// the log such a missing field looks the same as one sent as 0.
template <typename T>
T At(const BYTE* data, size_t size, size_t offset)
{
    T value{};
    if (offset + sizeof(T) <= size)
        std::memcpy(&value, data + offset, sizeof(T));
    return value;
}

// Two digits for each byte, high half first, up to kHexShown bytes. For 300 bytes it gives 512
// digits and then " +44", the number of bytes left out.
std::wstring Hex(const BYTE* data, size_t size)
{
    static const WCHAR kDigits[] = L"0123456789abcdef";
    const size_t shown = size < kHexShown ? size : kHexShown;
    std::wstring text;
    text.reserve(shown * 2 + 8);
    for (size_t i = 0; i < shown; ++i)
    {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 15];
    }
    if (shown < size)
        text += L" +" + std::to_wstring(size - shown);
    return text;
}

// Always eight digits, so bits and colours line up between log lines: 255 becomes 0x000000ff. The
// result is ten characters and a terminator, which fits the buffer of 16.
std::wstring HexNumber(DWORD value)
{
    WCHAR text[16];
    wsprintfW(text, L"0x%08x", value);
    return text;
}

// Up to the terminator, the field's end or the data's end.
std::wstring TextAt(const BYTE* data, size_t size, size_t offset, size_t chars)
{
    std::wstring text;
    // The test asks for room for the whole character, so an odd last byte is left out: with 5
    // bytes from offset 0 it reads two characters. An offset beyond the data gives an empty text.
    for (size_t i = 0; offset + (i + 1) * sizeof(WCHAR) <= size && (chars == 0 || i < chars); ++i)
    {
        const WCHAR c = At<WCHAR>(data, size, offset + i * sizeof(WCHAR));
        if (c == 0)
            break;
        text += c;
    }
    return L"\"" + Shown(text) + L"\"";
}

// Writes one field without its name. Numbers are decimal except for the Hex type, and an empty id
// list or an empty rest becomes "-", so the value is never blank for those two.
std::wstring Value(const tagField& field, const BYTE* data, size_t size)
{
    switch (field.type)
    {
    case Field::Byte: return std::to_wstring(At<BYTE>(data, size, field.offset));
    case Field::Word: return std::to_wstring(At<WORD>(data, size, field.offset));
    case Field::Dword: return std::to_wstring(At<DWORD>(data, size, field.offset));
    case Field::Hex: return HexNumber(At<DWORD>(data, size, field.offset));
    case Field::Int32: return std::to_wstring(At<LONG>(data, size, field.offset));
    case Field::Int64: return std::to_wstring(At<LONGLONG>(data, size, field.offset));
    case Field::Text: return TextAt(data, size, field.offset, field.chars);
    case Field::Tail: return TextAt(data, size, field.offset, 0);
    case Field::Ids:
    {
        std::wstring ids;
        // Zero slots are skipped wherever they stand, so 5, 0, 9 prints as "5,9" and the position
        // in the list is lost.
        for (size_t i = 0; i < 16; ++i)
        {
            const DWORD id = At<DWORD>(data, size, field.offset + i * sizeof(DWORD));
            if (id != 0)
                ids += (ids.empty() ? L"" : L",") + std::to_wstring(id);
        }
        return ids.empty() ? L"-" : ids;
    }
    case Field::Bytes:
        // The size is compared first because the subtraction is unsigned and would wrap to a huge
        // length for data that ends before the offset.
        return size > field.offset ? Hex(data + field.offset, size - field.offset) : std::wstring(L"-");
    }
    return std::wstring();
}
} // namespace

// Builds the line from the two numbers and the size, then adds the fields or the dump. A look-on
// for table 3, chair 1, sent as the bytes 03 00 01 00, becomes "3/2 4 table=3 chair=1".
std::wstring DescribeRoomRequest(WORD mainCmd, WORD subCmd, const BYTE* data, size_t size)
{
    std::wstring line = std::to_wstring(mainCmd) + L"/" + std::to_wstring(subCmd) + L" " + std::to_wstring(size);
    const tagWireMessageRule* rule = nullptr;
    // Fields are decoded only after the table accepted the message for the server as receiver. One
    // it rejects, for instance for its size, is shown as the bytes that came, not as misleading
    // field values.
    const bool accepted =
        GetRoomServerTable().Check(mainCmd, subCmd, WireReceiver::Server, data, size, &rule) == WireVerdict::Accepted;
    if (accepted)
    {
        for (const tagShape& shape : kShapes)
        {
            if (shape.main != mainCmd || shape.sub != subCmd)
                continue;
            for (size_t i = 0; i < shape.count; ++i)
                line += std::wstring(L" ") + shape.fields[i].name + L"=" + Value(shape.fields[i], data, size);
            return line;
        }
    }
    // An empty message without decoded fields ends after its size, with no "hex" word. An accepted
    // empty message that has a shape has already returned above with its fields at zero or empty.
    if (size == 0)
        return line;
    return line + L" hex " + Hex(data, size);
}
