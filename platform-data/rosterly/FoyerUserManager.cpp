#include <windows.h>

#include "platform-data/rosterly/FoyerUserManager.h"
#include "platform-data/rosterly/RosterlyText.h"

#include <cstring>
#include <cwchar>

CUserItemStorage CFoyerUserManager::m_UserItemStorage;

CFoyerUserManager::~CFoyerUserManager()
{
    for (INT i = 0; i < m_UserItemActive.GetCount(); ++i)
        m_UserItemStorage.Store(m_UserItemActive[i]);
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
    m_pIUserInformation = nullptr;
    if (userInformation == nullptr)
        return true;
    m_pIUserInformation = static_cast<IUserInformation*>(
        userInformation->QueryInterface(IID_IUserInformation, KIV_INTERFACE_VERSION));
    return m_pIUserInformation != nullptr;
}

bool CFoyerUserManager::SetUserManagerSink(IUnknownEx* sink)
{
    m_pIUserManagerSink = nullptr;
    if (sink == nullptr)
        return true;
    m_pIUserManagerSink = static_cast<IUserManagerSink*>(
        sink->QueryInterface(IID_IUserManagerSink, KIV_INTERFACE_VERSION));
    return m_pIUserManagerSink != nullptr;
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

CClientUserItem* CFoyerUserManager::ActiveItem(IClientUserItem* item) const
{
    INT index = FindActive(item);
    return index < 0 ? nullptr : m_UserItemActive[index];
}

bool CFoyerUserManager::DeleteUserItem(IClientUserItem* item)
{
    INT index = FindActive(item);
    if (index < 0)
        return false;
    CClientUserItem* userItem = m_UserItemActive[index];
    m_UserItemActive.RemoveAt(index);

    // The sink still reads the whole record during its event. The item is
    // stored only afterwards, so an activation from inside the event cannot
    // get the very item that is being cleared.
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserItemDelete(userItem);
    userItem->ClearAfterDelete();
    m_UserItemStorage.Store(userItem);
    return true;
}

IClientUserItem* CFoyerUserManager::ActiveUserItem(const tagClientUserData& userData,
                                                   const tagCustomFaceInfo& customFace)
{
    CClientUserItem* userItem = m_UserItemStorage.Take();
    if (userItem == nullptr)
        return nullptr;
    try
    {
        m_UserItemActive.Add(userItem);
    }
    catch (const CException&)
    {
        m_UserItemStorage.Store(userItem);
        return nullptr;
    }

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
    }

    userItem->SetUserData(userData);
    std::memcpy(&userItem->m_CustomFaceInfo, &customFace, sizeof(userItem->m_CustomFaceInfo));

    if (companion != nullptr)
    {
        syncCompanion = companion->dwGameID != userItem->m_UserInfo.dwGameID
                        || !Rosterly::SameText(companion->szNickName, userItem->m_UserInfo.szNickName);
    }

    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserItemActive(userItem);

    // The companion file follows a user's new game id and nickname.
    if (syncCompanion && m_pIUserInformation != nullptr)
        m_pIUserInformation->InsertCompanionInfo(userItem, storedCompanion);
    return userItem;
}

bool CFoyerUserManager::UpdateUserItemScore(IClientUserItem* item, const tagUserScore& score)
{
    CClientUserItem* userItem = ActiveItem(item);
    if (userItem == nullptr)
        return false;
    tagUserScore oldScore;
    std::memcpy(&oldScore, &userItem->m_UserInfo.UserScore, sizeof(oldScore));
    std::memcpy(&userItem->m_UserInfo.UserScore, &score, sizeof(score));
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserScoreUpdate(userItem, oldScore);
    return true;
}

bool CFoyerUserManager::UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status)
{
    CClientUserItem* userItem = ActiveItem(item);
    if (userItem == nullptr)
        return false;
    tagClientUserData& data = userItem->m_UserInfo;
    tagUserStatus oldStatus;
    oldStatus.wTableID = data.wTableID;
    oldStatus.wChairID = data.wChairID;
    oldStatus.cbUserStatus = data.cbUserStatus;
    std::memcpy(&oldStatus.UserMatchSetting, &data.UserMatchSetting, sizeof(oldStatus.UserMatchSetting));

    data.wTableID = status.wTableID;
    data.wChairID = status.wChairID;
    data.cbUserStatus = status.cbUserStatus;
    std::memcpy(&data.UserMatchSetting, &status.UserMatchSetting, sizeof(data.UserMatchSetting));

    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserStatusUpdate(userItem, oldStatus);
    return true;
}

bool CFoyerUserManager::UpdateUserItemAttrib(IClientUserItem* item, const tagUserAttrib& attrib)
{
    CClientUserItem* userItem = ActiveItem(item);
    if (userItem == nullptr)
        return false;
    tagUserAttrib oldAttrib;
    oldAttrib.cbCompanion = userItem->m_cbCompanion;
    userItem->m_cbCompanion = attrib.cbCompanion;
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserAttribUpdate(userItem, oldAttrib);
    return true;
}

bool CFoyerUserManager::UpdateUserCustomFace(IClientUserItem* item, DWORD customID,
                                             const tagCustomFaceInfo& customFace)
{
    CClientUserItem* userItem = ActiveItem(item);
    if (userItem == nullptr)
        return false;
    userItem->m_UserInfo.dwCustomID = customID;
    std::memcpy(&userItem->m_CustomFaceInfo, &customFace, sizeof(userItem->m_CustomFaceInfo));
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventCustomFaceUpdate(userItem);
    return true;
}

IClientUserItem* CFoyerUserManager::EnumUserItem(WORD index)
{
    if (index >= m_UserItemActive.GetCount())
        return nullptr;
    return m_UserItemActive[index];
}

IClientUserItem* CFoyerUserManager::SearchUserByUserID(DWORD userID)
{
    for (INT i = 0; i < m_UserItemActive.GetCount(); ++i)
    {
        if (m_UserItemActive[i]->m_UserInfo.dwUserID == userID)
            return m_UserItemActive[i];
    }
    return nullptr;
}

IClientUserItem* CFoyerUserManager::SearchUserByGameID(DWORD gameID)
{
    for (INT i = 0; i < m_UserItemActive.GetCount(); ++i)
    {
        if (m_UserItemActive[i]->m_UserInfo.dwGameID == gameID)
            return m_UserItemActive[i];
    }
    return nullptr;
}

IClientUserItem* CFoyerUserManager::SearchUserByNickName(LPCWSTR nickName)
{
    if (nickName == nullptr)
        return nullptr;
    for (INT i = 0; i < m_UserItemActive.GetCount(); ++i)
    {
        if (std::wcscmp(m_UserItemActive[i]->m_UserInfo.szNickName, nickName) == 0)
            return m_UserItemActive[i];
    }
    return nullptr;
}

DWORD CFoyerUserManager::GetActiveUserCount()
{
    return DWORD(m_UserItemActive.GetCount());
}
