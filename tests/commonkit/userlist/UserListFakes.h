// Users, parsers and a table manager made in the test: Commonkit sees only their interfaces.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "platform-data/rosterly/LevelParser.h"
#include "platform-data/rosterly/UserItem.h"
#include "tests/support/FakeUserItem.h"

namespace UserListTest {

using CFakeUser = KivTest::CFakeUserItem;

// Names a level by the score's thousands: "L<n>".
class CFakeLevelParser final : public IGameLevelParser
{
public:
    // A fixed non-empty kind name until SetKindName replaces it.
    std::wstring m_strKind = L"斗牛";
    // Backs the pointer that GetLevelDescribe returns, so a text is good only until the next call;
    // copy it to compare two levels.
    std::wstring m_strLast;

    // Does nothing because the test owns the object; its lifetime is that of the test's variable.
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        // The cast picks the interface pointer before it becomes void*, since the caller casts the
        // result straight back to that interface.
        if (InterfaceMatches(guid, version, IID_IGameLevelParser))
            return static_cast<IGameLevelParser*>(this);
        return nullptr;
    }
    LPCWSTR GetKindName() override { return m_strKind.c_str(); }
    // The text is copied, so the caller's buffer may go away afterwards; it must not be null.
    void SetKindName(LPCWSTR kindName) override { m_strKind = kindName; }
    LPCWSTR GetLevelDescribe(IClientUserItem* item) override { return GetLevelDescribe(item->GetUserScore()); }
    LPCWSTR GetLevelDescribe(SCORE score) override
    {
        // A score of 3000 gives "L3", in step with GetLevelNum, which gives 3.
        m_strLast = L"L" + std::to_wstring(score / 1000);
        return m_strLast.c_str();
    }
    WORD GetLevelNum(IClientUserItem* item) override { return GetLevelNum(item->GetUserScore()); }
    // The cast to WORD limits the number to 65535, while the described level is not cut.
    WORD GetLevelNum(SCORE score) override { return static_cast<WORD>(score / 1000); }
    WORD GetGameLevelItem(tagLevelItem*, WORD) override { return 0; }
    bool SetGameLevelItem(const tagLevelItem*, WORD) override { return false; }
    bool LoadGameLevelItem(LPCWSTR, LPCWSTR, WORD) override { return false; }
};

class CFakeOrderParser final : public IUserOrderParser
{
public:
    // Filled directly by a test, keyed by order; the setters below leave both maps alone.
    std::map<BYTE, std::wstring> m_Member;
    std::map<BYTE, std::wstring> m_Master;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_IUserOrderParser) ? static_cast<IUserOrderParser*>(this) : nullptr;
    }
    // The count is narrowed to a BYTE: a map with all 256 possible orders would report 0.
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
        // A lookup with find adds no entry, so asking for an unknown order does not change the
        // counts above.
        auto it = names.find(order);
        // An unknown order gives an empty string, not null. A found name points into the map and
        // stays valid while that entry is neither changed nor erased; adding other orders does not
        // move it.
        return it == names.end() ? L"" : it->second.c_str();
    }
};

// A table of the game frame: only the chairs matter to the list.
class CFakeTableManager final : public IGameUserManager
{
public:
    // Chair number to user. The pointers are borrowed, so the test must keep each user alive while
    // a list may ask for it.
    std::map<WORD, IClientUserItem*> m_Chairs;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_IGameUserManager) ? static_cast<IGameUserManager*>(this) : nullptr;
    }
    // Reports success but keeps nothing, which is why GetUserManagerSink still answers null.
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
        // A chair that is not in the map reads as empty, and the lookup does not create an entry
        // for it.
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
    // Leaves the result null for whatever is asked, including the base interface, so callers meet
    // the refusal path.
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
};

} // namespace UserListTest
