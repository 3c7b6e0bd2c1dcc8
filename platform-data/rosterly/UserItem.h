// One user as rooms, the game frame and the lists see it, and the sets of
// users that Rosterly keeps. Slot order of every interface is binary contract.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/UserRecords.h"
#include "shared/IUnknownEx.h"

// {7C3908C4-A275-4ABB-8B78-094DC9F12956}
inline constexpr GUID IID_IClientUserItem = {
    0x7C3908C4, 0xA275, 0x4ABB, {0x8B, 0x78, 0x09, 0x4D, 0xC9, 0xF1, 0x29, 0x56}};
// {28E4435E-DCB8-4AD1-8A58-60E8C4D494C7}
inline constexpr GUID IID_IUserManagerSink = {
    0x28E4435E, 0xDCB8, 0x4AD1, {0x8A, 0x58, 0x60, 0xE8, 0xC4, 0xD4, 0x94, 0xC7}};
// {A2992AB9-2FDD-4F9F-BBAC-CF8B607080CD}
inline constexpr GUID IID_IFoyerUserManager = {
    0xA2992AB9, 0x2FDD, 0x4F9F, {0xBB, 0xAC, 0xCF, 0x8B, 0x60, 0x70, 0x80, 0xCD}};
// {B0E334B9-F693-4C5F-870F-66770AB993B2}
inline constexpr GUID IID_IGameUserManager = {
    0xB0E334B9, 0xF693, 0x4C5F, {0x87, 0x0F, 0x66, 0x77, 0x0A, 0xB9, 0x93, 0xB2}};

struct IClientUserItem : public IUnknownEx
{
    // master order x 10000 + member order x 100 + 1000 for a friend
    virtual DWORD GetListWeight() = 0;
    virtual tagClientUserData* GetUserInfo() = 0;
    virtual tagCustomFaceInfo* GetCustomFaceInfo() = 0;
    virtual DWORD* GetExtraData() = 0;

    virtual WORD GetFaceID() = 0;
    virtual DWORD GetCustomID() = 0;
    virtual BYTE GetGender() = 0;
    virtual DWORD GetUserID() = 0;
    virtual DWORD GetGameID() = 0;
    virtual DWORD GetGroupID() = 0;
    virtual LPCWSTR GetNickName() = 0;
    virtual LPCWSTR GetGroupName() = 0;
    virtual LPCWSTR GetUnderWrite() = 0;
    virtual DWORD GetScoreExtra() = 0;
    virtual DWORD GetUserExperience() = 0;
    virtual DWORD GetScoreMark() = 0;
    virtual BYTE GetMemberOrder() = 0;
    virtual BYTE GetMasterOrder() = 0;
    virtual WORD GetTableID() = 0;
    virtual WORD GetChairID() = 0;
    virtual BYTE GetUserStatus() = 0;
    virtual void GetUserMatchSetting(tagUserMatchSetting& setting) = 0;

    virtual SCORE GetUserScore() = 0;
    virtual SCORE GetUserPoints() = 0;
    virtual SCORE GetUserInsure() = 0;
    virtual DWORD GetUserWinCount() = 0;
    virtual DWORD GetUserLostCount() = 0;
    virtual DWORD GetUserDrawCount() = 0;
    virtual DWORD GetUserFleeCount() = 0;
    // Saturates at 0xFFFFFFFF rather than wrapping.
    virtual DWORD GetUserPlayCount() = 0;
    // Percentages of the play count; 0 with no games played.
    virtual float GetUserWinRate() = 0;
    virtual float GetUserLostRate() = 0;
    virtual float GetUserDrawRate() = 0;
    virtual float GetUserFleeRate() = 0;

    virtual BYTE GetUserCompanion() = 0;
    virtual void SetUserCompanion(BYTE companion) = 0;
    virtual LPCWSTR GetUserNoteInfo() = 0;
    // Keeps at most 31 characters; null changes nothing.
    virtual void SetUserNoteInfo(LPCWSTR note) = 0;

protected:
    virtual ~IClientUserItem() = default;
};

// Told of every change of a manager's users, after the change is made; the
// old values come as arguments.
struct IUserManagerSink : public IUnknownEx
{
    virtual void OnEventUserItemActive(IClientUserItem* item) = 0;
    virtual void OnEventUserItemDelete(IClientUserItem* item) = 0;
    virtual void OnEventCustomFaceUpdate(IClientUserItem* item) = 0;
    virtual void OnEventUserAttribUpdate(IClientUserItem* item, const tagUserAttrib& oldAttrib) = 0;
    virtual void OnEventUserStatusUpdate(IClientUserItem* item, const tagUserStatus& oldStatus) = 0;
    virtual void OnEventUserScoreUpdate(IClientUserItem* item, const tagUserScore& oldScore) = 0;
};

// Every user of a lobby room, in arrival order.
struct IFoyerUserManager : public IUnknownEx
{
    // Queries IUserInformation; null clears. False (and none kept) when refused.
    virtual bool SetUserInformation(IUnknownEx* userInformation) = 0;
    // Queries IUserManagerSink; null clears. False (and none kept) when refused.
    virtual bool SetUserManagerSink(IUnknownEx* sink) = 0;
    virtual bool DeleteUserItem(IClientUserItem* item) = 0;
    virtual IClientUserItem* ActiveUserItem(const tagClientUserData& userData,
                                            const tagCustomFaceInfo& customFace) = 0;
    // The updates answer false only for an item that is not active here.
    virtual bool UpdateUserItemScore(IClientUserItem* item, const tagUserScore& score) = 0;
    virtual bool UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status) = 0;
    virtual bool UpdateUserItemAttrib(IClientUserItem* item, const tagUserAttrib& attrib) = 0;
    virtual bool UpdateUserCustomFace(IClientUserItem* item, DWORD customID,
                                      const tagCustomFaceInfo& customFace) = 0;
    virtual IClientUserItem* EnumUserItem(WORD index) = 0;
    virtual IClientUserItem* SearchUserByUserID(DWORD userID) = 0;
    virtual IClientUserItem* SearchUserByGameID(DWORD gameID) = 0;
    virtual IClientUserItem* SearchUserByNickName(LPCWSTR nickName) = 0;
    virtual DWORD GetActiveUserCount() = 0;

protected:
    virtual ~IFoyerUserManager() = default;
};

// The users of one table inside a game client: chairs 0..99 and lookers-on.
struct IGameUserManager : public IUnknownEx
{
    virtual bool SetUserManagerSink(IUnknownEx* sink) = 0;
    virtual void* GetUserManagerSink(REFGUID guid, DWORD version) = 0;
    // Every item back to the pool, no events.
    virtual bool ResetUserItem() = 0;
    virtual bool DeleteUserItem(IClientUserItem* item) = 0;
    // Null for a chair above 99. A user in an occupied chair replaces the one
    // there, who is deleted first (with its event).
    virtual IClientUserItem* ActiveUserItem(const tagClientUserData& userData,
                                            const tagCustomFaceInfo& customFace,
                                            BYTE companion, LPCWSTR note) = 0;
    virtual bool UpdateUserItemScore(IClientUserItem* item, const tagUserScore& score) = 0;
    // Moves the item to the chair or the looker list its new status names;
    // refused for a chair above 99.
    virtual bool UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status) = 0;
    virtual bool UpdateUserItemAttrib(IClientUserItem* item, const tagUserAttrib& attrib) = 0;
    virtual bool UpdateUserCustomFace(IClientUserItem* item, DWORD customID,
                                      const tagCustomFaceInfo& customFace) = 0;
    virtual IClientUserItem* GetTableUserItem(WORD chairID) = 0;
    virtual IClientUserItem* EnumLookonUserItem(WORD index) = 0;
    // Chairs 0..99 first, then the lookers-on in arrival order.
    virtual IClientUserItem* SearchUserByUserID(DWORD userID) = 0;
    virtual IClientUserItem* SearchUserByGameID(DWORD gameID) = 0;
    virtual IClientUserItem* SearchUserByNickName(LPCWSTR nickName) = 0;

protected:
    virtual ~IGameUserManager() = default;
};
