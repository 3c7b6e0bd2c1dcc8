#include <windows.h>

#include "platform-data/rosterly/FoyerUserManager.h"
#include "platform-data/rosterly/RosterlyText.h"

#include <cstring>

CUserItemStorage CFoyerUserManager::m_UserItemStorage;

CFoyerUserManager::~CFoyerUserManager()
{
    for (INT i = 0; i < m_UserItemActive.GetCount(); ++i)
        StoreItem(m_UserItemActive[i]);
}

void CFoyerUserManager::Release()
{
    delete this;
}

void* CFoyerUserManager::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IFoyerUserManager))
        return static_cast<IFoyerUserManager*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IFoyerUserManager*>(this));
    return nullptr;
}

bool CFoyerUserManager::SetUserInformation(IUnknownEx* userInformation)
{
    return KeepQueried(userInformation, IID_IUserInformation, m_pIUserInformation);
}

INT CFoyerUserManager::FindActive(IClientUserItem* item) const
{
    if (item == nullptr)
        return -1;
    for (INT i = 0; i < m_UserItemActive.GetCount(); ++i)
    {
        if (static_cast<IClientUserItem*>(m_UserItemActive[i]) == item)
            return i;
    }
    return -1;
}

CClientUserItem* CFoyerUserManager::Owned(IClientUserItem* item) const
{
    return EntryOf(m_UserItemActive, FindActive(item));
}

bool CFoyerUserManager::DeleteUserItem(IClientUserItem* item)
{
    INT index = FindActive(item);
    if (index < 0)
        return false;
    CClientUserItem* userItem = m_UserItemActive[index];
    m_UserItemActive.RemoveAt(index);
    Retire(userItem);
    return true;
}

IClientUserItem* CFoyerUserManager::ActiveUserItem(const tagClientUserData& userData,
                                                   const tagCustomFaceInfo& customFace)
{
    CClientUserItem* userItem = TakeItem(userData, customFace);
    if (userItem == nullptr || !AddOrStore(m_UserItemActive, userItem))
        return nullptr;

    // The companion record belongs to the store, which may change it from
    // inside the sink's event: decide on the update before the event.
    bool syncCompanion = false;
    BYTE storedCompanion = CP_NORMAL;
    const tagCompanionInfo* companion =
        m_pIUserInformation != nullptr ? m_pIUserInformation->SearchCompanionInfo(userData.dwUserID)
                                       : nullptr;
    if (companion != nullptr)
    {
        storedCompanion = companion->cbCompanion;
        userItem->m_cbCompanion = companion->cbCompanion;
        Rosterly::CopyText(userItem->m_szNoteInfo, 31, companion->szNoteInfo);
        syncCompanion = companion->dwGameID != userItem->m_UserInfo.dwGameID
                        || !Rosterly::SameText(companion->szNickName, userItem->m_UserInfo.szNickName);
    }

    NotifyActive(userItem);

    // The companion file follows a user's new game id and nickname.
    if (syncCompanion && m_pIUserInformation != nullptr)
        m_pIUserInformation->InsertCompanionInfo(userItem, storedCompanion);
    return userItem;
}

bool CFoyerUserManager::UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status)
{
    CClientUserItem* userItem = Owned(item);
    if (userItem == nullptr)
        return false;
    tagClientUserData& data = userItem->m_UserInfo;
    tagUserStatus oldStatus = ApplyStatus(data, status);
    std::memcpy(&data.UserMatchSetting, &status.UserMatchSetting, sizeof(data.UserMatchSetting));
    NotifyStatus(userItem, oldStatus);
    return true;
}

IClientUserItem* CFoyerUserManager::EnumUserItem(WORD index)
{
    return EntryOf(m_UserItemActive, index);
}

DWORD CFoyerUserManager::GetActiveUserCount()
{
    return DWORD(m_UserItemActive.GetCount());
}
