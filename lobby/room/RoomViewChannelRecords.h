// The records the room sends to its game client, each made by one function from plain
// inputs (and the user record also from a user item), so that what a client gets can be
// checked byte by byte without a room. Every record starts zeroed; texts are cut to their
// arrays and always terminated.
#pragma once

#include <windows.h>

#include "platform-data/rosterly/UserItem.h"
#include "shared/ChannelRecords.h"
#include "shared/ServerListRecords.h"

namespace ChannelRecord
{
// One packet's data, as big as the channel carries.
using CPacketBuffer = BYTE[IPC_DATA_MAX_SIZE];

// What the room knows of itself for 3/102.
struct tagServerAttributeSource
{
    WORD wTableID;
    WORD wChairID;
    DWORD dwUserID;
    DWORD dwUserRight;
    DWORD dwMasterRight;
    WORD wServerType;
    DWORD dwServerRule;
    WORD wEntryWord;
    DWORD dwEntryValue;
};
tagIPCServerAttribute ServerAttribute(const tagServerAttributeSource& source, const tagGameServer& server);

// 3/100, 3/101, 3/103: the count byte and the records, the count cut to nLimit. The size.
WORD CountedTable(const void* pItems, size_t nCount, size_t nItemSize, size_t nLimit, CPacketBuffer& buffer);
WORD LevelTable(const tagLevelItem* pItems, size_t nCount, CPacketBuffer& buffer);
WORD ColumnTable(const tagColumnItem* pItems, size_t nCount, CPacketBuffer& buffer);
WORD PropertyTable(const tagPropertyInfo* pItems, size_t nCount, CPacketBuffer& buffer);

// 4/100: the fixed part and the extras (nickname, group name, signature, note text, and
// the custom face when the user has one and pCustomFace holds it). The size.
WORD UserInfo(const tagClientUserData& user, BYTE cbCompanion, LPCWSTR pszNote, const tagCustomFaceInfo* pCustomFace,
              CPacketBuffer& buffer);
WORD UserInfo(IClientUserItem* pIClientUserItem, CPacketBuffer& buffer);

tagIPCUserScore UserScore(DWORD dwUserID, const tagUserScore& score);
tagIPCUserStatus UserStatus(DWORD dwUserID, WORD wTableID, WORD wChairID, BYTE cbUserStatus,
                            const tagUserMatchSetting& setting);
tagIPCUserAttrib UserAttrib(DWORD dwUserID, BYTE cbCompanion);
tagIPCUserCustomFace UserCustomFace(DWORD dwUserID, DWORD dwCustomID, const tagCustomFaceInfo& face);

// 5/101 from the room's item effect and the source user's nickname.
tagIPCPropertyUse PropertyUse(const tagPropertyEffect& effect, LPCWSTR pszSourceNickName);
// 5/102 from the room's notice value and text (nChars units, a terminator not needed).
tagIPCPropertyNotice PropertyNotice(DWORD dwValue, LPCWSTR pszText, size_t nChars);
// 5/104 from the room's trumpet broadcast.
tagIPCPropertyMessage PropertyMessage(const tagTrumpetMessage& message);
// The room's trumpet request (3/305) for a game client's 5/104.
tagTrumpetRequest TrumpetRequest(const tagIPCPropertyMessage& message);

// 1/2: the room message's command and its data; 0 when the data does not fit a packet.
WORD SocketPacket(WORD wMainCmdID, WORD wSubCmdID, const void* pData, size_t nDataSize, CPacketBuffer& buffer);

// The game's bank query as it leaves for the room's server: first byte 1, then the token.
tagGameBankQuery CompleteBankQuery(const tagGameBankQuery& query, LPCWSTR pszPassToken);
} // namespace ChannelRecord
