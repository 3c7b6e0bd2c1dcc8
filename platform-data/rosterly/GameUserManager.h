// The users of one table inside a game client: one slot per chair (0..99)
// and the lookers-on in arrival order, with a store of spare items of its own.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/ClientUserItem.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform-data/rosterly/UserItemStorage.h"
#include "platform-data/rosterly/UserManagerCore.h"
#include "shared/KivArray.h"

class CGameUserManager final : public CUserManagerCore<IGameUserManager>
{
    CClientUserItem* m_pTableUserItem[MAX_CHAIR] = {};
    CKivArray<CClientUserItem*> m_LookonUserItem;
    CUserItemStorage m_UserItemStorage;

public:
    CGameUserManager() : CUserManagerCore(m_UserItemStorage) {}
    ~CGameUserManager() override;

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    void* GetUserManagerSink(REFGUID guid, DWORD version) override;
    bool ResetUserItem() override;
    bool DeleteUserItem(IClientUserItem* item) override;
    IClientUserItem* ActiveUserItem(const tagClientUserData& userData,
                                    const tagCustomFaceInfo& customFace, BYTE companion,
                                    LPCWSTR note) override;
    // The match setting is not kept here, only reported as it was.
    bool UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status) override;
    IClientUserItem* GetTableUserItem(WORD chairID) override;
    IClientUserItem* EnumLookonUserItem(WORD index) override;

private:
    // Where an item of ours sits: a chair, or an index of the looker list.
    struct Place
    {
        CClientUserItem* item = nullptr;
        INT chair = -1;
        INT lookon = -1;
    };
    Place Locate(IClientUserItem* item) const;
    // Deletes the user who sits in the chair: event, then the store.
    void EvictChair(WORD chair);

    CClientUserItem* Owned(IClientUserItem* item) const override { return Locate(item).item; }
    // Chairs 0..99 first, then the lookers-on in arrival order.
    INT PlaceCount() const override { return INT(MAX_CHAIR) + m_LookonUserItem.GetCount(); }
    CClientUserItem* ItemAt(INT place) const override;
};
