#include <winsock2.h>
#include <windows.h>

#include "tools/scripted-lobby/LobbyConfig.h"

namespace ScriptedLobby
{
namespace
{
tagPacket Packet(WORD wMain, WORD wSub, const void* pData, size_t nSize)
{
    const BYTE* pBytes = static_cast<const BYTE*>(pData);
    return tagPacket{wMain, wSub, std::vector<BYTE>(pBytes, pBytes + nSize)};
}

template <class Record>
tagPacket Packet(WORD wMain, WORD wSub, const Record& record)
{
    return Packet(wMain, wSub, &record, sizeof(record));
}
} // namespace

std::vector<tagPacket> Configuration(const tagRoom& room, bool bAgain)
{
    std::vector<tagPacket> packets;
    ChannelRecord::CPacketBuffer buffer;
    if (!bAgain)
    {
        packets.push_back(Packet(IPC_MAIN_CONFIG, IPC_SUB_LEVEL_INFO, buffer,
                                 ChannelRecord::LevelTable(room.Levels.data(), room.Levels.size(), buffer)));
        packets.push_back(Packet(IPC_MAIN_CONFIG, IPC_SUB_COLUMN_INFO, buffer,
                                 ChannelRecord::ColumnTable(room.Columns.data(), room.Columns.size(), buffer)));
        packets.push_back(Packet(IPC_MAIN_CONFIG, IPC_SUB_PROPERTY_INFO, buffer,
                                 ChannelRecord::PropertyTable(room.Properties.data(), room.Properties.size(), buffer)));
    }

    // The own table and chair are the own user's, as the room's own user item holds them.
    ChannelRecord::tagServerAttributeSource source = room.Source;
    const tagRoomUser* pSelf = room.bHasSelf ? FindUser(room, source.dwUserID) : nullptr;
    source.wTableID = pSelf != nullptr ? pSelf->Data.wTableID : INVALID_TABLE;
    source.wChairID = pSelf != nullptr ? pSelf->Data.wChairID : INVALID_CHAIR;
    packets.push_back(
        Packet(IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, ChannelRecord::ServerAttribute(source, room.Server)));

    if (source.wTableID != INVALID_TABLE && source.wChairID != INVALID_CHAIR)
    {
        for (int nPass = 0; nPass < 2; ++nPass)
        {
            const bool bLookers = nPass == 1;
            for (const tagRoomUser& user : room.Users)
            {
                if (user.Data.wTableID == source.wTableID && (user.Data.cbUserStatus == US_LOOKON) == bLookers)
                    packets.push_back(UserEnter(user));
            }
        }
    }
    packets.push_back(tagPacket{IPC_MAIN_CONFIG, IPC_SUB_CONFIG_FINISH, {}});
    return packets;
}

tagPacket UserEnter(const tagRoomUser& user)
{
    ChannelRecord::CPacketBuffer buffer;
    const WORD wSize = ChannelRecord::UserInfo(user.Data, user.cbCompanion, user.strNote.c_str(), nullptr, buffer);
    return Packet(IPC_MAIN_USER, IPC_SUB_USER_ENTER, buffer, wSize);
}

tagPacket UserStatus(DWORD dwUserID, WORD wTableID, WORD wChairID, BYTE cbStatus)
{
    return Packet(IPC_MAIN_USER, IPC_SUB_USER_STATUS,
                  ChannelRecord::UserStatus(dwUserID, wTableID, wChairID, cbStatus, tagUserMatchSetting{}));
}

tagPacket UserScore(const tagRoom& room, DWORD dwUserID, SCORE lScore)
{
    const tagRoomUser* pUser = FindUser(room, dwUserID);
    tagUserScore score = pUser != nullptr ? pUser->Data.UserScore : tagUserScore{};
    score.lUserScore = lScore;
    return Packet(IPC_MAIN_USER, IPC_SUB_USER_SCORE, ChannelRecord::UserScore(dwUserID, score));
}
} // namespace ScriptedLobby
