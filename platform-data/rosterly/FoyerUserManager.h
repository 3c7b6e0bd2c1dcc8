// Every user of one lobby room. Spare items live in one store shared by all
// room managers of the process.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/ClientUserItem.h"
#include "platform-data/rosterly/UserInformation.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform-data/rosterly/UserItemStorage.h"
#include "shared/KivArray.h"

class CFoyerUserManager final : public IFoyerUserManager
{
    CKivArray<CClientUserItem*> m_UserItemActive; // arrival order
    IUserManagerSink* m_pIUserManagerSink = nullptr;
    IUserInformation* m_pIUserInformation = nullptr;

    static CUserItemStorage m_UserItemStorage;

public:
    CFoyerUserManager() = default;
    // The active items go to the shared store, without events.
    ~CFoyerUserManager() override;

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    bool SetUserInformation(IUnknownEx* userInformation) override;
    bool SetUserManagerSink(IUnknownEx* sink) override;
    bool DeleteUserItem(IClientUserItem* item) override;
    IClientUserItem* ActiveUserItem(const tagClientUserData& userData,
                                    const tagCustomFaceInfo& customFace) override;
    bool UpdateUserItemScore(IClientUserItem* item, const tagUserScore& score) override;
    bool UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status) override;
    bool UpdateUserItemAttrib(IClientUserItem* item, const tagUserAttrib& attrib) override;
    bool UpdateUserCustomFace(IClientUserItem* item, DWORD customID,
                              const tagCustomFaceInfo& customFace) override;
    IClientUserItem* EnumUserItem(WORD index) override;
    IClientUserItem* SearchUserByUserID(DWORD userID) override;
    IClientUserItem* SearchUserByGameID(DWORD gameID) override;
    IClientUserItem* SearchUserByNickName(LPCWSTR nickName) override;
    DWORD GetActiveUserCount() override;

private:
    INT FindActive(IClientUserItem* item) const;
    CClientUserItem* ActiveItem(IClientUserItem* item) const;
};
