// A user item with just what the companion file takes from it: ids, nickname,
// note. Shared by the tests and the writer process.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/UserItem.h"

#include <string>

// The ids, nickname and note come from public fields that are read at each call, so a test can
// change an item between two uses. The other getters answer with fixed neutral values.
class CFakeUserItem : public IClientUserItem
{
public:
    CFakeUserItem(DWORD userID, DWORD gameID, std::wstring nickName, std::wstring note)
        : m_dwUserID(userID), m_dwGameID(gameID), m_NickName(std::move(nickName)), m_Note(std::move(note))
    {
    }
    virtual ~CFakeUserItem() = default;

    DWORD m_dwUserID;
    DWORD m_dwGameID;
    // GetNickName and GetUserNoteInfo return pointers into these strings, which go stale when a
    // string is changed or the item is destroyed.
    std::wstring m_NickName;
    std::wstring m_Note;
    // Makes the note a null pointer, a different case from the empty string that an empty m_Note
    // gives.
    bool m_bNullNote = false;

    // Whoever created the item owns it, so releasing it must not delete it.
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_IClientUserItem) ? static_cast<IClientUserItem*>(this) : nullptr;
    }
    DWORD GetUserID() override { return m_dwUserID; }
    DWORD GetGameID() override { return m_dwGameID; }
    LPCWSTR GetNickName() override { return m_NickName.c_str(); }
    LPCWSTR GetUserNoteInfo() override { return m_bNullNote ? nullptr : m_Note.c_str(); }

    DWORD GetListWeight() override { return 0; }
    // This and the next two return null, so code under test that reads through them needs its own
    // check.
    tagClientUserData* GetUserInfo() override { return nullptr; }
    tagCustomFaceInfo* GetCustomFaceInfo() override { return nullptr; }
    DWORD* GetExtraData() override { return nullptr; }
    WORD GetFaceID() override { return 0; }
    DWORD GetCustomID() override { return 0; }
    BYTE GetGender() override { return 0; }
    DWORD GetGroupID() override { return 0; }
    LPCWSTR GetGroupName() override { return L""; }
    LPCWSTR GetUnderWrite() override { return L""; }
    DWORD GetScoreExtra() override { return 0; }
    DWORD GetUserExperience() override { return 0; }
    DWORD GetScoreMark() override { return 0; }
    BYTE GetMemberOrder() override { return 0; }
    BYTE GetMasterOrder() override { return 0; }
    // No table, no chair and US_FREE together describe a user who is not seated.
    WORD GetTableID() override { return INVALID_TABLE; }
    WORD GetChairID() override { return INVALID_CHAIR; }
    BYTE GetUserStatus() override { return US_FREE; }
    void GetUserMatchSetting(tagUserMatchSetting& setting) override { setting = {}; }
    SCORE GetUserScore() override { return 0; }
    SCORE GetUserPoints() override { return 0; }
    SCORE GetUserInsure() override { return 0; }
    DWORD GetUserWinCount() override { return 0; }
    DWORD GetUserLostCount() override { return 0; }
    DWORD GetUserDrawCount() override { return 0; }
    DWORD GetUserFleeCount() override { return 0; }
    DWORD GetUserPlayCount() override { return 0; }
    float GetUserWinRate() override { return 0; }
    float GetUserLostRate() override { return 0; }
    float GetUserDrawRate() override { return 0; }
    float GetUserFleeRate() override { return 0; }
    // The relation stays CP_NORMAL because SetUserCompanion drops its argument. A test has to look
    // for a changed relation in the companion record, not here.
    BYTE GetUserCompanion() override { return CP_NORMAL; }
    void SetUserCompanion(BYTE) override {}
    void SetUserNoteInfo(LPCWSTR) override {}
};
