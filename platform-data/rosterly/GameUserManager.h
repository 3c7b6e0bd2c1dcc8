// The users of one table inside a game client: one slot per chair (0..99)
// and the lookers-on in arrival order, with a store of spare items of its own.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/ClientUserItem.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform-data/rosterly/UserItemStorage.h"
#include "shared/KivArray.h"

class CGameUserManager final : public IGameUserManager
{
    CClientUserItem* m_pTableUserItem[MAX_CHAIR] = {};
    CKivArray<CClientUserItem*> m_LookonUserItem;
    CUserItemStorage m_UserItemStorage;
    IUserManagerSink* m_pIUserManagerSink = nullptr;

public:
    CGameUserManager() = default;
    ~CGameUserManager() override;

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    bool SetUserManagerSink(IUnknownEx* sink) override;
    void* GetUserManagerSink(REFGUID guid, DWORD version) override;
    bool ResetUserItem() override;
    bool DeleteUserItem(IClientUserItem* item) override;
    IClientUserItem* ActiveUserItem(const tagClientUserData& userData,
                                    const tagCustomFaceInfo& customFace, BYTE companion,
                                    LPCWSTR note) override;
    bool UpdateUserItemScore(IClientUserItem* item, const tagUserScore& score) override;
    bool UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status) override;
    bool UpdateUserItemAttrib(IClientUserItem* item, const tagUserAttrib& attrib) override;
    bool UpdateUserCustomFace(IClientUserItem* item, DWORD customID,
                              const tagCustomFaceInfo& customFace) override;
    IClientUserItem* GetTableUserItem(WORD chairID) override;
    IClientUserItem* EnumLookonUserItem(WORD index) override;
    IClientUserItem* SearchUserByUserID(DWORD userID) override;
    IClientUserItem* SearchUserByGameID(DWORD gameID) override;
    IClientUserItem* SearchUserByNickName(LPCWSTR nickName) override;

private:
    // Where an item of ours sits: a chair, or an index of the looker list.
    struct Place
    {
        CClientUserItem* item = nullptr;
        INT chair = -1;
        INT lookon = -1;
    };
    Place Locate(IClientUserItem* item) const;
    CClientUserItem* Owned(IClientUserItem* item) const { return Locate(item).item; }
    // Deletes the user who sits in the chair: event, then the store.
    void EvictChair(WORD chair);
    void Retire(CClientUserItem* item);

    template <class MATCH>
    CClientUserItem* Search(MATCH match) const;
};
