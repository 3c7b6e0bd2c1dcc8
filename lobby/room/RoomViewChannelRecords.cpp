/*
 * Turns the room's own structures into the byte records that pass between the room, its game
 * client and its server; nothing is sent from here. Fixed-size messages are returned by value as
 * structs, while those of variable length are written into a CPacketBuffer of the caller, which
 * gets back the number of bytes used and must send just that many. Texts go through CopyText,
 * directly or by way of AddText, so that array sizes bound both the read and the write. The
 * functions keep no state between calls and can be called in any order.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomViewChannelRecords.h"

#include <cstring>
#include <cwchar>

namespace ChannelRecord
{
namespace
{
// At most nLimit units of pszText (fewer at its terminator), terminated within target.
template <size_t N>
void CopyText(WCHAR (&target)[N], LPCWSTR pszText, size_t nLimit = N - 1)
{
    // The length is bounded by both the caller's limit and the room left for a terminator, so a
    // source without a terminator is not read past nLimit. With a target of 33 units and a limit
    // of 32, a full 32-unit text is copied whole and the terminator lands at index 32. A null text
    // counts as empty.
    const size_t nChars = pszText != nullptr ? wcsnlen(pszText, nLimit < N - 1 ? nLimit : N - 1) : 0;
    if (nChars > 0)
        std::memcpy(target, pszText, nChars * sizeof(WCHAR));
    // Units behind the terminator keep their old content. A target that travels as raw bytes has
    // to be zeroed before the call, as the records here are.
    target[nChars] = L'\0';
}

// A text of a fixed array that may fill it all: as one extra with its terminator.
template <size_t N>
void AddText(CDescribeWriter& writer, const WCHAR (&text)[N], WORD wType)
{
    // One unit more than the source array, so that a text filling all N units loses nothing when
    // it gets its terminator.
    WCHAR szText[N + 1];
    CopyText(szText, text, N);
    writer.AddString(szText, wType);
}
} // namespace

tagIPCServerAttribute ServerAttribute(const tagServerAttributeSource& source, const tagGameServer& server)
{
    tagIPCServerAttribute attribute{};
    attribute.wTableID = source.wTableID;
    attribute.wChairID = source.wChairID;
    attribute.dwUserID = source.dwUserID;
    attribute.dwUserRight = source.dwUserRight;
    attribute.dwMasterRight = source.dwMasterRight;
    attribute.wKindID = server.wKindID;
    attribute.wServerID = server.wServerID;
    attribute.wServerType = source.wServerType;
    attribute.dwServerRule = source.dwServerRule;
    // The limit is the size of the source array: a name that fills it without a terminator ends
    // the read there, whatever the size of the target.
    CopyText(attribute.szServerName, server.szServerName, ARRAYSIZE(server.szServerName));
    attribute.wEntryWord = source.wEntryWord;
    attribute.dwEntryValue = source.dwEntryValue;
    return attribute;
}

WORD CountedTable(const void* pItems, size_t nCount, size_t nItemSize, size_t nLimit, CPacketBuffer& buffer)
{
    // The count travels in one byte, so a limit above 255 would let the stored count wrap while
    // more items were copied.
    if (nLimit > 0xFF)
        nLimit = 0xFF;
    // A null table or a zero item size gives an empty table, which is still a valid packet of one
    // byte holding 0.
    if (pItems == nullptr || nItemSize == 0)
        nCount = 0;
    if (nCount > nLimit)
        nCount = nLimit;
    // One byte of the buffer belongs to the count. Dividing the rest by the item size keeps whole
    // items only; the same test of nItemSize guards the division.
    if (nItemSize > 0 && nCount > (sizeof(buffer) - 1) / nItemSize)
        nCount = (sizeof(buffer) - 1) / nItemSize;
    // The count is written after all the cuts, so it matches the items that follow. The buffer
    // behind them is not cleared.
    buffer[0] = BYTE(nCount);
    if (nCount > 0)
        std::memcpy(buffer + 1, pItems, nCount * nItemSize);
    return WORD(1 + nCount * nItemSize);
}

WORD LevelTable(const tagLevelItem* pItems, size_t nCount, CPacketBuffer& buffer)
{
    return CountedTable(pItems, nCount, sizeof(tagLevelItem), IPC_MAX_LEVELS, buffer);
}

WORD ColumnTable(const tagColumnItem* pItems, size_t nCount, CPacketBuffer& buffer)
{
    return CountedTable(pItems, nCount, sizeof(tagColumnItem), IPC_MAX_COLUMNS, buffer);
}

WORD PropertyTable(const tagPropertyInfo* pItems, size_t nCount, CPacketBuffer& buffer)
{
    return CountedTable(pItems, nCount, sizeof(tagPropertyInfo), IPC_MAX_PROPERTIES, buffer);
}

WORD UserInfo(const tagClientUserData& user, BYTE cbCompanion, LPCWSTR pszNote, const tagCustomFaceInfo* pCustomFace,
              CPacketBuffer& buffer)
{
    // The whole buffer is cleared first, so no bytes of an earlier packet remain in it.
    std::memset(buffer, 0, sizeof(buffer));
    tagIPCUserInfoHead head{};
    head.cbCompanion = cbCompanion;
    tagRoomUserHead& room = head.UserHead;
    room.dwGameID = user.dwGameID;
    room.dwUserID = user.dwUserID;
    room.dwGroupID = user.dwGroupID;
    room.wFaceID = user.wFaceID;
    room.dwCustomID = user.dwCustomID;
    room.cbGender = user.cbGender;
    room.cbMemberOrder = user.cbMemberOrder;
    room.cbMasterOrder = user.cbMasterOrder;
    room.wTableID = user.wTableID;
    room.wChairID = user.wChairID;
    room.cbUserStatus = user.cbUserStatus;
    room.UserScore = user.UserScore;
    room.MatchSetting = user.UserMatchSetting;
    // The head is copied as it stands now, so a field set after this line would not reach the
    // packet.
    std::memcpy(buffer, &head, sizeof(head));

    // The extras start directly behind the head and are limited to their own maximum, not to the
    // rest of the buffer.
    CDescribeWriter writer(buffer + sizeof(head), IPC_USER_INFO_EXTRAS_MAX);
    AddText(writer, user.szNickName, DTP_IPC_NICK_NAME);
    AddText(writer, user.szGroupName, DTP_IPC_GROUP_NAME);
    AddText(writer, user.szUnderWrite, DTP_IPC_UNDER_WRITE);
    // The companion file's note may fill its 32 units without a terminator.
    WCHAR szNote[33];
    CopyText(szNote, pszNote, 32);
    writer.AddString(szNote, DTP_IPC_NOTE_TEXT);
    // The face goes out as the whole structure, and only if the user has a custom ID and the face
    // data is not empty; otherwise the extra is left out.
    if (user.dwCustomID != 0 && pCustomFace != nullptr && pCustomFace->dwDataSize != 0)
        writer.AddData(pCustomFace, WORD(sizeof(*pCustomFace)), DTP_IPC_CUSTOM_FACE);
    return WORD(sizeof(head) + writer.GetDataSize());
}

WORD UserInfo(IClientUserItem* pIClientUserItem, CPacketBuffer& buffer)
{
    // Zero means no record was made, and the buffer is left untouched. A record that was made is
    // at least as long as its head.
    if (pIClientUserItem == nullptr || pIClientUserItem->GetUserInfo() == nullptr)
        return 0;
    return UserInfo(*pIClientUserItem->GetUserInfo(), pIClientUserItem->GetUserCompanion(),
                    pIClientUserItem->GetUserNoteInfo(), pIClientUserItem->GetCustomFaceInfo(), buffer);
}

tagIPCUserScore UserScore(DWORD dwUserID, const tagUserScore& score)
{
    tagIPCUserScore record{};
    record.dwUserID = dwUserID;
    record.UserScore = score;
    return record;
}

tagIPCUserStatus UserStatus(DWORD dwUserID, WORD wTableID, WORD wChairID, BYTE cbUserStatus,
                            const tagUserMatchSetting& setting)
{
    tagIPCUserStatus record{};
    record.dwUserID = dwUserID;
    record.wTableID = wTableID;
    record.wChairID = wChairID;
    record.cbUserStatus = cbUserStatus;
    record.MatchSetting = setting;
    return record;
}

tagIPCUserAttrib UserAttrib(DWORD dwUserID, BYTE cbCompanion)
{
    tagIPCUserAttrib record{};
    record.dwUserID = dwUserID;
    record.cbCompanion = cbCompanion;
    return record;
}

tagIPCUserCustomFace UserCustomFace(DWORD dwUserID, DWORD dwCustomID, const tagCustomFaceInfo& face)
{
    tagIPCUserCustomFace record{};
    record.dwUserID = dwUserID;
    record.dwCustomID = dwCustomID;
    record.CustomFaceInfo = face;
    return record;
}

tagIPCPropertyUse PropertyUse(const tagPropertyEffect& effect, LPCWSTR pszSourceNickName)
{
    tagIPCPropertyUse record{};
    record.wSecondValue = effect.wSecondValue;
    record.wFirstValue = effect.wFirstValue;
    record.dwSourceUserID = effect.dwSourceUserID;
    record.dwTargetUserID = effect.dwTargetUserID;
    // A null nickname leaves the field empty.
    CopyText(record.szSourceNickName, pszSourceNickName);
    return record;
}

tagIPCPropertyNotice PropertyNotice(DWORD dwValue, LPCWSTR pszText, size_t nChars)
{
    tagIPCPropertyNotice record{};
    record.dwValue = dwValue;
    CopyText(record.szNotice, pszText, nChars);
    return record;
}

tagIPCPropertyMessage PropertyMessage(const tagTrumpetMessage& message)
{
    tagIPCPropertyMessage record{};
    record.wPropertyIndex = message.wPropertyIndex;
    record.dwSendUserID = message.dwSendUserID;
    record.dwTrumpetColor = message.dwTrumpetColor;
    CopyText(record.szSendNickName, message.szSendNickName, ARRAYSIZE(message.szSendNickName));
    CopyText(record.szTrumpetContent, message.szTrumpetContent, ARRAYSIZE(message.szTrumpetContent));
    return record;
}

tagTrumpetRequest TrumpetRequest(const tagIPCPropertyMessage& message)
{
    tagTrumpetRequest request{};
    request.cbRequestArea = TRUMPET_AREA_GAME_CLIENT;
    request.wPropertyIndex = message.wPropertyIndex;
    request.dwTrumpetColor = message.dwTrumpetColor;
    CopyText(request.szTrumpetContent, message.szTrumpetContent, ARRAYSIZE(message.szTrumpetContent));
    return request;
}

WORD SocketPacket(WORD wMainCmdID, WORD wSubCmdID, const void* pData, size_t nDataSize, CPacketBuffer& buffer)
{
    // Zero is free to mean refusal because a packet without data still has the size of its head.
    // Null data is accepted only with size 0.
    if (nDataSize > IPC_SOCKET_PAYLOAD_MAX || (pData == nullptr && nDataSize > 0))
        return 0;
    const tagIPCSocketPacketHead head{wMainCmdID, wSubCmdID};
    std::memcpy(buffer, &head, sizeof(head));
    if (nDataSize > 0)
        std::memcpy(buffer + sizeof(head), pData, nDataSize);
    return WORD(sizeof(head) + nDataSize);
}

tagGameBankQuery CompleteBankQuery(const tagGameBankQuery& query, LPCWSTR pszPassToken)
{
    tagGameBankQuery completed = query;
    completed.cbActivity = 1;
    // The copied query may already hold a token. Without the clearing, the end of a longer one
    // would stay behind the terminator of a shorter new one.
    std::memset(completed.szPassToken, 0, sizeof(completed.szPassToken));
    CopyText(completed.szPassToken, pszPassToken);
    return completed;
}
} // namespace ChannelRecord
