// Rosterly's user item. Made by the user managers (and CreateClientUserItem).
#pragma once
#include <windows.h>

#include "platform-data/rosterly/UserItem.h"

class CClientUserItem final : public IClientUserItem
{
public:
    tagClientUserData m_UserInfo;
    tagCustomFaceInfo m_CustomFaceInfo;
    DWORD m_dwExtraData;
    BYTE m_cbCompanion;
    WCHAR m_szNoteInfo[32];

public:
    CClientUserItem();
    ~CClientUserItem() override = default;

    // Back to the state of a new item: all zero, no table, no chair.
    void ResetItem();
    // Takes a record from outside; its texts are terminated inside their fields.
    void SetUserData(const tagClientUserData& userData);
    // What a manager leaves of an item it deletes: the face and the note stay.
    void ClearAfterDelete();

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    DWORD GetListWeight() override;
    tagClientUserData* GetUserInfo() override { return &m_UserInfo; }
    tagCustomFaceInfo* GetCustomFaceInfo() override { return &m_CustomFaceInfo; }
    DWORD* GetExtraData() override { return &m_dwExtraData; }

    WORD GetFaceID() override { return m_UserInfo.wFaceID; }
    DWORD GetCustomID() override { return m_UserInfo.dwCustomID; }
    BYTE GetGender() override { return m_UserInfo.cbGender; }
    DWORD GetUserID() override { return m_UserInfo.dwUserID; }
    DWORD GetGameID() override { return m_UserInfo.dwGameID; }
    DWORD GetGroupID() override { return m_UserInfo.dwGroupID; }
    LPCWSTR GetNickName() override { return m_UserInfo.szNickName; }
    LPCWSTR GetGroupName() override { return m_UserInfo.szGroupName; }
    LPCWSTR GetUnderWrite() override { return m_UserInfo.szUnderWrite; }
    DWORD GetScoreExtra() override { return m_UserInfo.UserScore.dwScoreExtra; }
    DWORD GetUserExperience() override { return m_UserInfo.UserScore.dwExperience; }
    DWORD GetScoreMark() override { return m_UserInfo.UserScore.dwScoreMark; }
    BYTE GetMemberOrder() override { return m_UserInfo.cbMemberOrder; }
    BYTE GetMasterOrder() override { return m_UserInfo.cbMasterOrder; }
    WORD GetTableID() override { return m_UserInfo.wTableID; }
    WORD GetChairID() override { return m_UserInfo.wChairID; }
    BYTE GetUserStatus() override { return m_UserInfo.cbUserStatus; }
    void GetUserMatchSetting(tagUserMatchSetting& setting) override;

    SCORE GetUserScore() override { return m_UserInfo.UserScore.lUserScore; }
    SCORE GetUserPoints() override { return m_UserInfo.UserScore.lUserPoints; }
    SCORE GetUserInsure() override { return m_UserInfo.UserScore.lUserInsure; }
    DWORD GetUserWinCount() override { return m_UserInfo.UserScore.dwWinCount; }
    DWORD GetUserLostCount() override { return m_UserInfo.UserScore.dwLostCount; }
    DWORD GetUserDrawCount() override { return m_UserInfo.UserScore.dwDrawCount; }
    DWORD GetUserFleeCount() override { return m_UserInfo.UserScore.dwFleeCount; }
    DWORD GetUserPlayCount() override;
    float GetUserWinRate() override { return Rate(m_UserInfo.UserScore.dwWinCount); }
    float GetUserLostRate() override { return Rate(m_UserInfo.UserScore.dwLostCount); }
    float GetUserDrawRate() override { return Rate(m_UserInfo.UserScore.dwDrawCount); }
    float GetUserFleeRate() override { return Rate(m_UserInfo.UserScore.dwFleeCount); }

    BYTE GetUserCompanion() override { return m_cbCompanion; }
    void SetUserCompanion(BYTE companion) override { m_cbCompanion = companion; }
    LPCWSTR GetUserNoteInfo() override { return m_szNoteInfo; }
    void SetUserNoteInfo(LPCWSTR note) override;

private:
    // The four counts summed in 64 bits: they can exceed a DWORD together.
    ULONGLONG PlayCount() const;
    float Rate(DWORD count) const;
};
