// Every user of one lobby room. Spare items live in one store shared by all
// room managers of the process.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/ClientUserItem.h"
#include "platform-data/rosterly/UserInformation.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform-data/rosterly/UserItemStorage.h"
#include "platform-data/rosterly/UserManagerCore.h"
#include "shared/KivArray.h"

class CFoyerUserManager final : public CUserManagerCore<IFoyerUserManager>
{
    CKivArray<CClientUserItem*> m_UserItemActive; // arrival order
    IUserInformation* m_pIUserInformation = nullptr;

    static CUserItemStorage m_UserItemStorage;

public:
    CFoyerUserManager() : CUserManagerCore(m_UserItemStorage) {}
    // The active items go to the shared store, without events.
    ~CFoyerUserManager() override;

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    bool SetUserInformation(IUnknownEx* userInformation) override;
    bool DeleteUserItem(IClientUserItem* item) override;
    IClientUserItem* ActiveUserItem(const tagClientUserData& userData,
                                    const tagCustomFaceInfo& customFace) override;
    // The room keeps the match setting with the status.
    bool UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status) override;
    IClientUserItem* EnumUserItem(WORD index) override;
    DWORD GetActiveUserCount() override;

private:
    CClientUserItem* Owned(IClientUserItem* item) const override;
    INT PlaceCount() const override { return m_UserItemActive.GetCount(); }
    CClientUserItem* ItemAt(INT place) const override { return EntryOf(m_UserItemActive, place); }

    INT FindActive(IClientUserItem* item) const;
};
