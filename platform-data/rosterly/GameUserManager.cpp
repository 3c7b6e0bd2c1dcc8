#include <windows.h>

#include "platform-data/rosterly/GameUserManager.h"

#include <cstring>
#include <cwchar>

CGameUserManager::~CGameUserManager()
{
    for (CClientUserItem*& item : m_pTableUserItem)
    {
        delete item;
        item = nullptr;
    }
    for (INT i = 0; i < m_LookonUserItem.GetCount(); ++i)
        delete m_LookonUserItem[i];
}

void CGameUserManager::Release()
{
    delete this;
}

void* CGameUserManager::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IGameUserManager))
        return static_cast<IGameUserManager*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IGameUserManager*>(this));
    return nullptr;
}

bool CGameUserManager::SetUserManagerSink(IUnknownEx* sink)
{
    m_pIUserManagerSink = nullptr;
    if (sink == nullptr)
        return true;
    m_pIUserManagerSink = static_cast<IUserManagerSink*>(
        sink->QueryInterface(IID_IUserManagerSink, KIV_INTERFACE_VERSION));
    return m_pIUserManagerSink != nullptr;
}

void* CGameUserManager::GetUserManagerSink(REFGUID guid, DWORD version)
{
    if (m_pIUserManagerSink == nullptr)
        return nullptr;
    return m_pIUserManagerSink->QueryInterface(guid, version);
}

bool CGameUserManager::ResetUserItem()
{
    for (INT i = 0; i < m_LookonUserItem.GetCount(); ++i)
        m_UserItemStorage.Store(m_LookonUserItem[i]);
    m_LookonUserItem.RemoveAll();
    for (CClientUserItem*& item : m_pTableUserItem)
    {
        if (item != nullptr)
            m_UserItemStorage.Store(item);
        item = nullptr;
    }
    return true;
}

CGameUserManager::Place CGameUserManager::Locate(IClientUserItem* item) const
{
    Place place;
    if (item == nullptr)
        return place;
    for (INT chair = 0; chair < INT(MAX_CHAIR); ++chair)
    {
        if (static_cast<IClientUserItem*>(m_pTableUserItem[chair]) == item)
        {
            place.item = m_pTableUserItem[chair];
            place.chair = chair;
            return place;
        }
    }
    for (INT i = 0; i < m_LookonUserItem.GetCount(); ++i)
    {
        if (static_cast<IClientUserItem*>(m_LookonUserItem[i]) == item)
        {
            place.item = m_LookonUserItem[i];
            place.lookon = i;
            return place;
        }
    }
    return place;
}

// The item is stored only after the event, so an activation from inside the
// event cannot get the very item that is being cleared.
void CGameUserManager::Retire(CClientUserItem* item)
{
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserItemDelete(item);
    item->ClearAfterDelete();
    m_UserItemStorage.Store(item);
}

void CGameUserManager::EvictChair(WORD chair)
{
    CClientUserItem* sitting = m_pTableUserItem[chair];
    if (sitting == nullptr)
        return;
    m_pTableUserItem[chair] = nullptr;
    Retire(sitting);
}

bool CGameUserManager::DeleteUserItem(IClientUserItem* item)
{
    if (item == nullptr)
        return false;
    WORD chair = item->GetChairID();
    if (chair >= MAX_CHAIR)
        return false;

    CClientUserItem* userItem = nullptr;
    if (item->GetUserStatus() == US_LOOKON)
    {
        for (INT i = 0; i < m_LookonUserItem.GetCount(); ++i)
        {
            if (static_cast<IClientUserItem*>(m_LookonUserItem[i]) == item)
            {
                userItem = m_LookonUserItem[i];
                m_LookonUserItem.RemoveAt(i);
                break;
            }
        }
    }
    else if (static_cast<IClientUserItem*>(m_pTableUserItem[chair]) == item)
    {
        userItem = m_pTableUserItem[chair];
        m_pTableUserItem[chair] = nullptr;
    }
    if (userItem == nullptr)
        return false;

    Retire(userItem);
    return true;
}

IClientUserItem* CGameUserManager::ActiveUserItem(const tagClientUserData& userData,
                                                  const tagCustomFaceInfo& customFace,
                                                  BYTE companion, LPCWSTR note)
{
    // The chair indexes our slots: a peer's bad chair is refused here.
    if (userData.wChairID >= MAX_CHAIR)
        return nullptr;

    CClientUserItem* userItem = m_UserItemStorage.Take();
    if (userItem == nullptr)
        return nullptr;
    userItem->SetUserData(userData);
    std::memcpy(&userItem->m_CustomFaceInfo, &customFace, sizeof(userItem->m_CustomFaceInfo));
    userItem->m_cbCompanion = companion;
    userItem->SetUserNoteInfo(note);

    if (userData.cbUserStatus == US_LOOKON)
    {
        try
        {
            m_LookonUserItem.Add(userItem);
        }
        catch (const CException&)
        {
            m_UserItemStorage.Store(userItem);
            return nullptr;
        }
    }
    else
    {
        // Whoever held the chair leaves it, and the sink hears of it; a user
        // that silently vanished from its slot could never be deleted.
        EvictChair(userData.wChairID);
        m_pTableUserItem[userData.wChairID] = userItem;
    }

    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserItemActive(userItem);
    return userItem;
}

bool CGameUserManager::UpdateUserItemScore(IClientUserItem* item, const tagUserScore& score)
{
    CClientUserItem* userItem = Owned(item);
    if (userItem == nullptr)
        return false;
    tagUserScore oldScore;
    std::memcpy(&oldScore, &userItem->m_UserInfo.UserScore, sizeof(oldScore));
    std::memcpy(&userItem->m_UserInfo.UserScore, &score, sizeof(score));
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserScoreUpdate(userItem, oldScore);
    return true;
}

bool CGameUserManager::UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status)
{
    if (status.wChairID >= MAX_CHAIR)
        return false;
    Place place = Locate(item);
    CClientUserItem* userItem = place.item;
    if (userItem == nullptr)
        return false;

    bool toLookon = status.cbUserStatus == US_LOOKON;
    // Growing the looker list is the one step that can fail: do it first.
    if (toLookon && place.lookon < 0)
    {
        try
        {
            m_LookonUserItem.Add(userItem);
        }
        catch (const CException&)
        {
            return false;
        }
    }

    tagClientUserData& data = userItem->m_UserInfo;
    tagUserStatus oldStatus;
    oldStatus.wTableID = data.wTableID;
    oldStatus.wChairID = data.wChairID;
    oldStatus.cbUserStatus = data.cbUserStatus;
    std::memcpy(&oldStatus.UserMatchSetting, &data.UserMatchSetting, sizeof(oldStatus.UserMatchSetting));
    data.wTableID = status.wTableID;
    data.wChairID = status.wChairID;
    data.cbUserStatus = status.cbUserStatus;

    // The item follows its status, so that DeleteUserItem finds it where
    // its status says it is.
    if (toLookon)
    {
        if (place.chair >= 0)
            m_pTableUserItem[place.chair] = nullptr;
    }
    else if (place.chair != INT(status.wChairID))
    {
        if (place.lookon >= 0)
            m_LookonUserItem.RemoveAt(place.lookon);
        else
            m_pTableUserItem[place.chair] = nullptr;
        EvictChair(status.wChairID);
        m_pTableUserItem[status.wChairID] = userItem;
    }

    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserStatusUpdate(userItem, oldStatus);
    return true;
}

bool CGameUserManager::UpdateUserItemAttrib(IClientUserItem* item, const tagUserAttrib& attrib)
{
    CClientUserItem* userItem = Owned(item);
    if (userItem == nullptr)
        return false;
    tagUserAttrib oldAttrib;
    oldAttrib.cbCompanion = userItem->m_cbCompanion;
    userItem->m_cbCompanion = attrib.cbCompanion;
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserAttribUpdate(userItem, oldAttrib);
    return true;
}

bool CGameUserManager::UpdateUserCustomFace(IClientUserItem* item, DWORD customID,
                                            const tagCustomFaceInfo& customFace)
{
    CClientUserItem* userItem = Owned(item);
    if (userItem == nullptr)
        return false;
    userItem->m_UserInfo.dwCustomID = customID;
    std::memcpy(&userItem->m_CustomFaceInfo, &customFace, sizeof(userItem->m_CustomFaceInfo));
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventCustomFaceUpdate(userItem);
    return true;
}

IClientUserItem* CGameUserManager::GetTableUserItem(WORD chairID)
{
    if (chairID >= MAX_CHAIR)
        return nullptr;
    return m_pTableUserItem[chairID];
}

IClientUserItem* CGameUserManager::EnumLookonUserItem(WORD index)
{
    if (index >= m_LookonUserItem.GetCount())
        return nullptr;
    return m_LookonUserItem[index];
}

template <class MATCH>
CClientUserItem* CGameUserManager::Search(MATCH match) const
{
    for (CClientUserItem* item : m_pTableUserItem)
    {
        if (item != nullptr && match(item->m_UserInfo))
            return item;
    }
    for (INT i = 0; i < m_LookonUserItem.GetCount(); ++i)
    {
        if (match(m_LookonUserItem[i]->m_UserInfo))
            return m_LookonUserItem[i];
    }
    return nullptr;
}

IClientUserItem* CGameUserManager::SearchUserByUserID(DWORD userID)
{
    return Search([userID](const tagClientUserData& data) { return data.dwUserID == userID; });
}

IClientUserItem* CGameUserManager::SearchUserByGameID(DWORD gameID)
{
    return Search([gameID](const tagClientUserData& data) { return data.dwGameID == gameID; });
}

IClientUserItem* CGameUserManager::SearchUserByNickName(LPCWSTR nickName)
{
    if (nickName == nullptr)
        return nullptr;
    return Search([nickName](const tagClientUserData& data) {
        return std::wcscmp(data.szNickName, nickName) == 0;
    });
}
