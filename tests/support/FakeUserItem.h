// A user item made in the test: the code under test sees only Rosterly's interface (Commonkit
// does not link Rosterly). Everything is kept in the public record and may be set directly;
// the nickname and the note keep any length, so the callers' own cuts can be seen.
#pragma once

#include <windows.h>

#include <string>

#include "platform-data/rosterly/UserItem.h"

namespace KivTest {

class CFakeUserItem final : public IClientUserItem
{
public:
    tagClientUserData m_Data{};
    tagCustomFaceInfo m_Face{};
    DWORD m_dwExtra = 0;
    BYTE m_cbCompanion = CP_NORMAL;
    float m_fRate[4] = {};   // win, lost, draw, flee

    // A free user at no table; the game id is 100000 above the user id.
    CFakeUserItem(DWORD dwUserID, std::wstring strNickName)
    {
        m_Data.dwUserID = dwUserID;
        m_Data.dwGameID = 100000 + dwUserID;
        m_Data.wTableID = INVALID_TABLE;
        m_Data.wChairID = INVALID_CHAIR;
        m_Data.cbUserStatus = US_FREE;
        NickName(std::move(strNickName));
    }
    CFakeUserItem(DWORD dwUserID, DWORD dwGameID, std::wstring strNickName, std::wstring strNote)
        : CFakeUserItem(dwUserID, std::move(strNickName))
    {
        m_Data.dwGameID = dwGameID;
        m_strNote = std::move(strNote);
    }
    ~CFakeUserItem() override = default;

    CFakeUserItem& NickName(std::wstring strNickName)
    {
        m_strNickName = std::move(strNickName);
        ::lstrcpynW(m_Data.szNickName, m_strNickName.c_str(), 32);
        return *this;
    }
    CFakeUserItem& GameID(DWORD dwGameID) { m_Data.dwGameID = dwGameID; return *this; }
    CFakeUserItem& Member(BYTE cbOrder) { m_Data.cbMemberOrder = cbOrder; return *this; }
    CFakeUserItem& Master(BYTE cbOrder) { m_Data.cbMasterOrder = cbOrder; return *this; }
    CFakeUserItem& Friend() { m_cbCompanion = CP_FRIEND; return *this; }
    CFakeUserItem& Score(SCORE lScore) { m_Data.UserScore.lUserScore = lScore; return *this; }
    // GetUserNoteInfo answers null from now on.
    CFakeUserItem& NullNote() { m_bNullNote = true; return *this; }

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_IClientUserItem) || InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IClientUserItem*>(this);
        return nullptr;
    }

    DWORD GetListWeight() override
    {
        return m_Data.cbMasterOrder * 10000u + m_Data.cbMemberOrder * 100u + (m_cbCompanion == CP_FRIEND ? 1000u : 0u);
    }
    tagClientUserData* GetUserInfo() override { return &m_Data; }
    tagCustomFaceInfo* GetCustomFaceInfo() override { return &m_Face; }
    DWORD* GetExtraData() override { return &m_dwExtra; }
    WORD GetFaceID() override { return m_Data.wFaceID; }
    DWORD GetCustomID() override { return m_Data.dwCustomID; }
    BYTE GetGender() override { return m_Data.cbGender; }
    DWORD GetUserID() override { return m_Data.dwUserID; }
    DWORD GetGameID() override { return m_Data.dwGameID; }
    DWORD GetGroupID() override { return m_Data.dwGroupID; }
    LPCWSTR GetNickName() override { return m_strNickName.c_str(); }
    LPCWSTR GetGroupName() override { return m_Data.szGroupName; }
    LPCWSTR GetUnderWrite() override { return m_Data.szUnderWrite; }
    DWORD GetScoreExtra() override { return m_Data.UserScore.dwScoreExtra; }
    DWORD GetUserExperience() override { return m_Data.UserScore.dwExperience; }
    DWORD GetScoreMark() override { return m_Data.UserScore.dwScoreMark; }
    BYTE GetMemberOrder() override { return m_Data.cbMemberOrder; }
    BYTE GetMasterOrder() override { return m_Data.cbMasterOrder; }
    WORD GetTableID() override { return m_Data.wTableID; }
    WORD GetChairID() override { return m_Data.wChairID; }
    BYTE GetUserStatus() override { return m_Data.cbUserStatus; }
    void GetUserMatchSetting(tagUserMatchSetting& setting) override { setting = m_Data.UserMatchSetting; }
    SCORE GetUserScore() override { return m_Data.UserScore.lUserScore; }
    SCORE GetUserPoints() override { return m_Data.UserScore.lUserPoints; }
    SCORE GetUserInsure() override { return m_Data.UserScore.lUserInsure; }
    DWORD GetUserWinCount() override { return m_Data.UserScore.dwWinCount; }
    DWORD GetUserLostCount() override { return m_Data.UserScore.dwLostCount; }
    DWORD GetUserDrawCount() override { return m_Data.UserScore.dwDrawCount; }
    DWORD GetUserFleeCount() override { return m_Data.UserScore.dwFleeCount; }
    DWORD GetUserPlayCount() override
    {
        const tagUserScore& s = m_Data.UserScore;
        return s.dwWinCount + s.dwLostCount + s.dwDrawCount + s.dwFleeCount;
    }
    float GetUserWinRate() override { return m_fRate[0]; }
    float GetUserLostRate() override { return m_fRate[1]; }
    float GetUserDrawRate() override { return m_fRate[2]; }
    float GetUserFleeRate() override { return m_fRate[3]; }
    BYTE GetUserCompanion() override { return m_cbCompanion; }
    void SetUserCompanion(BYTE companion) override { m_cbCompanion = companion; }
    LPCWSTR GetUserNoteInfo() override { return m_bNullNote ? nullptr : m_strNote.c_str(); }
    // As the real item: at most 31 characters kept, null changes nothing.
    void SetUserNoteInfo(LPCWSTR note) override
    {
        if (!note)
            return;
        m_strNote = std::wstring(note).substr(0, 31);
        m_bNullNote = false;
    }

private:
    std::wstring m_strNickName;
    std::wstring m_strNote;
    bool m_bNullNote = false;
};

} // namespace KivTest
