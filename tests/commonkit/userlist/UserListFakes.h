// Users, parsers and a table manager made in the test: Commonkit sees only their interfaces.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "platform-data/rosterly/LevelParser.h"
#include "platform-data/rosterly/UserItem.h"

namespace UserListTest {

class CFakeUser final : public IClientUserItem
{
public:
    tagClientUserData m_Data{};
    tagCustomFaceInfo m_Face{};
    DWORD m_dwExtra = 0;
    BYTE m_cbCompanion = CP_NORMAL;
    WCHAR m_szNote[32] = {};
    float m_fRate[4] = {};   // win, lost, draw, flee

    CFakeUser(DWORD dwUserID, LPCWSTR pszNickName)
    {
        m_Data.dwUserID = dwUserID;
        m_Data.dwGameID = 100000 + dwUserID;
        m_Data.wTableID = INVALID_TABLE;
        m_Data.wChairID = INVALID_CHAIR;
        m_Data.cbUserStatus = US_FREE;
        ::lstrcpynW(m_Data.szNickName, pszNickName, 32);
    }
    ~CFakeUser() override = default;

    CFakeUser& Member(BYTE cbOrder) { m_Data.cbMemberOrder = cbOrder; return *this; }
    CFakeUser& Master(BYTE cbOrder) { m_Data.cbMasterOrder = cbOrder; return *this; }
    CFakeUser& Friend() { m_cbCompanion = CP_FRIEND; return *this; }
    CFakeUser& Score(SCORE lScore) { m_Data.UserScore.lUserScore = lScore; return *this; }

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
    LPCWSTR GetNickName() override { return m_Data.szNickName; }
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
    LPCWSTR GetUserNoteInfo() override { return m_szNote; }
    void SetUserNoteInfo(LPCWSTR note) override
    {
        if (note)
            ::lstrcpynW(m_szNote, note, 32);
    }
};

// Names a level by the score's thousands: "L<n>".
class CFakeLevelParser final : public IGameLevelParser
{
public:
    std::wstring m_strKind = L"斗牛";
    std::wstring m_strLast;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_IGameLevelParser))
            return static_cast<IGameLevelParser*>(this);
        return nullptr;
    }
    LPCWSTR GetKindName() override { return m_strKind.c_str(); }
    void SetKindName(LPCWSTR kindName) override { m_strKind = kindName; }
    LPCWSTR GetLevelDescribe(IClientUserItem* item) override { return GetLevelDescribe(item->GetUserScore()); }
    LPCWSTR GetLevelDescribe(SCORE score) override
    {
        m_strLast = L"L" + std::to_wstring(score / 1000);
        return m_strLast.c_str();
    }
    WORD GetLevelNum(IClientUserItem* item) override { return GetLevelNum(item->GetUserScore()); }
    WORD GetLevelNum(SCORE score) override { return static_cast<WORD>(score / 1000); }
    WORD GetGameLevelItem(tagLevelItem*, WORD) override { return 0; }
    bool SetGameLevelItem(const tagLevelItem*, WORD) override { return false; }
    bool LoadGameLevelItem(LPCWSTR, LPCWSTR, WORD) override { return false; }
};

class CFakeOrderParser final : public IUserOrderParser
{
public:
    std::map<BYTE, std::wstring> m_Member;
    std::map<BYTE, std::wstring> m_Master;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_IUserOrderParser) ? static_cast<IUserOrderParser*>(this) : nullptr;
    }
    BYTE GetMemberParserItemCount() override { return static_cast<BYTE>(m_Member.size()); }
    BYTE GetMasterParserItemCount() override { return static_cast<BYTE>(m_Master.size()); }
    void SetMemberParser(const tagMemberItem*, WORD) override {}
    void SetMasterParser(const tagMasterItem*, WORD) override {}
    LPCWSTR GetMemberDescribe(BYTE order) override { return Find(m_Member, order); }
    LPCWSTR GetMasterDescribe(BYTE order) override { return Find(m_Master, order); }
    BYTE GetMemberParser(tagMemberItem*, WORD) override { return 0; }
    BYTE GetMasterParser(tagMasterItem*, WORD) override { return 0; }

private:
    static LPCWSTR Find(const std::map<BYTE, std::wstring>& names, BYTE order)
    {
        auto it = names.find(order);
        return it == names.end() ? L"" : it->second.c_str();
    }
};

// A table of the game frame: only the chairs matter to the list.
class CFakeTableManager final : public IGameUserManager
{
public:
    std::map<WORD, IClientUserItem*> m_Chairs;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_IGameUserManager) ? static_cast<IGameUserManager*>(this) : nullptr;
    }
    bool SetUserManagerSink(IUnknownEx*) override { return true; }
    void* GetUserManagerSink(REFGUID, DWORD) override { return nullptr; }
    bool ResetUserItem() override { return true; }
    bool DeleteUserItem(IClientUserItem*) override { return false; }
    IClientUserItem* ActiveUserItem(const tagClientUserData&, const tagCustomFaceInfo&, BYTE, LPCWSTR) override
    {
        return nullptr;
    }
    bool UpdateUserItemScore(IClientUserItem*, const tagUserScore&) override { return false; }
    bool UpdateUserItemStatus(IClientUserItem*, const tagUserStatus&) override { return false; }
    bool UpdateUserItemAttrib(IClientUserItem*, const tagUserAttrib&) override { return false; }
    bool UpdateUserCustomFace(IClientUserItem*, DWORD, const tagCustomFaceInfo&) override { return false; }
    IClientUserItem* GetTableUserItem(WORD chairID) override
    {
        auto it = m_Chairs.find(chairID);
        return it == m_Chairs.end() ? nullptr : it->second;
    }
    IClientUserItem* EnumLookonUserItem(WORD) override { return nullptr; }
    IClientUserItem* SearchUserByUserID(DWORD) override { return nullptr; }
    IClientUserItem* SearchUserByGameID(DWORD) override { return nullptr; }
    IClientUserItem* SearchUserByNickName(LPCWSTR) override { return nullptr; }
};

// An object that offers no interface at all.
class CRefusingObject final : public IUnknownEx
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
};

} // namespace UserListTest
