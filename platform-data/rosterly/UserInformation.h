// The companion store (friends, detested users, notes) as the room user
// manager uses it. Commonkit implements it from its companion file.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/UserItem.h"

// {B3BCAC27-7E21-479A-B749-A3DC79FE8DD1}
inline constexpr GUID IID_IUserInformation = {
    0xB3BCAC27, 0x7E21, 0x479A, {0xB7, 0x49, 0xA3, 0xDC, 0x79, 0xFE, 0x8D, 0xD1}};

#pragma pack(push, 1)
// As stored in the companion file's streams.
struct tagCompanionInfo
{
    DWORD dwUserID;
    DWORD dwGameID;
    BYTE cbCompanion;      // CP_NORMAL, CP_FRIEND, CP_DETEST
    BYTE cbReserved;
    WCHAR szNoteInfo[32];  // may fill all 32: read it bounded
    WCHAR szNickName[32];
    WORD wReserved;
};
#pragma pack(pop)
static_assert(sizeof(tagCompanionInfo) == 140);
static_assert(offsetof(tagCompanionInfo, szNoteInfo) == 10);
static_assert(offsetof(tagCompanionInfo, szNickName) == 74);

struct IUserInformation : public IUnknownEx
{
    virtual bool LoadInformation() = 0;
    virtual bool SetUserCompanionSink(IUnknownEx* sink) = 0;
    virtual tagCompanionInfo* EmunCompanionInfo(WORD index) = 0;
    virtual tagCompanionInfo* SearchCompanionInfo(DWORD userID) = 0;
    // Takes user id, game id, nickname and note from the item.
    virtual tagCompanionInfo* InsertCompanionInfo(IClientUserItem* item, BYTE companion) = 0;

protected:
    virtual ~IUserInformation() = default;
};
