#include <windows.h>

#include "platform-data/rosterly/UserManagerCore.h"

#include <cstring>
#include <cwchar>

template <class INTERFACE>
bool CUserManagerCore<INTERFACE>::SetUserManagerSink(IUnknownEx* sink)
{
    return KeepQueried(sink, IID_IUserManagerSink, m_pIUserManagerSink);
}

template <class INTERFACE>
bool CUserManagerCore<INTERFACE>::UpdateUserItemScore(IClientUserItem* item,
                                                      const tagUserScore& score)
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

template <class INTERFACE>
bool CUserManagerCore<INTERFACE>::UpdateUserItemAttrib(IClientUserItem* item,
                                                       const tagUserAttrib& attrib)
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

template <class INTERFACE>
bool CUserManagerCore<INTERFACE>::UpdateUserCustomFace(IClientUserItem* item, DWORD customID,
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

template <class INTERFACE>
template <class MATCH>
CClientUserItem* CUserManagerCore<INTERFACE>::FindFirst(MATCH match) const
{
    INT places = PlaceCount();
    for (INT place = 0; place < places; ++place)
    {
        CClientUserItem* item = ItemAt(place);
        if (item != nullptr && match(item->m_UserInfo))
            return item;
    }
    return nullptr;
}

template <class INTERFACE>
IClientUserItem* CUserManagerCore<INTERFACE>::SearchUserByUserID(DWORD userID)
{
    return FindFirst([userID](const tagClientUserData& data) { return data.dwUserID == userID; });
}

template <class INTERFACE>
IClientUserItem* CUserManagerCore<INTERFACE>::SearchUserByGameID(DWORD gameID)
{
    return FindFirst([gameID](const tagClientUserData& data) { return data.dwGameID == gameID; });
}

template <class INTERFACE>
IClientUserItem* CUserManagerCore<INTERFACE>::SearchUserByNickName(LPCWSTR nickName)
{
    if (nickName == nullptr)
        return nullptr;
    return FindFirst([nickName](const tagClientUserData& data) {
        return std::wcscmp(data.szNickName, nickName) == 0;
    });
}

template <class INTERFACE>
CClientUserItem* CUserManagerCore<INTERFACE>::TakeItem(const tagClientUserData& userData,
                                                       const tagCustomFaceInfo& customFace)
{
    CClientUserItem* userItem = m_SpareItems.Take();
    if (userItem == nullptr)
        return nullptr;
    userItem->SetUserData(userData);
    std::memcpy(&userItem->m_CustomFaceInfo, &customFace, sizeof(userItem->m_CustomFaceInfo));
    return userItem;
}

template <class INTERFACE>
bool CUserManagerCore<INTERFACE>::TryAdd(CKivArray<CClientUserItem*>& list, CClientUserItem* item)
{
    try
    {
        list.Add(item);
        return true;
    }
    catch (const CException&)
    {
        return false;
    }
}

template <class INTERFACE>
bool CUserManagerCore<INTERFACE>::AddOrStore(CKivArray<CClientUserItem*>& list,
                                             CClientUserItem* item)
{
    if (TryAdd(list, item))
        return true;
    m_SpareItems.Store(item);
    return false;
}

template <class INTERFACE>
CClientUserItem* CUserManagerCore<INTERFACE>::EntryOf(const CKivArray<CClientUserItem*>& list,
                                                      INT index)
{
    if (index < 0 || index >= list.GetCount())
        return nullptr;
    return list[index];
}

template <class INTERFACE>
tagUserStatus CUserManagerCore<INTERFACE>::ApplyStatus(tagClientUserData& data,
                                                       const tagUserStatus& status)
{
    tagUserStatus oldStatus;
    oldStatus.wTableID = data.wTableID;
    oldStatus.wChairID = data.wChairID;
    oldStatus.cbUserStatus = data.cbUserStatus;
    std::memcpy(&oldStatus.UserMatchSetting, &data.UserMatchSetting, sizeof(oldStatus.UserMatchSetting));
    data.wTableID = status.wTableID;
    data.wChairID = status.wChairID;
    data.cbUserStatus = status.cbUserStatus;
    return oldStatus;
}

template <class INTERFACE>
void CUserManagerCore<INTERFACE>::NotifyActive(CClientUserItem* item)
{
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserItemActive(item);
}

template <class INTERFACE>
void CUserManagerCore<INTERFACE>::NotifyStatus(CClientUserItem* item,
                                               const tagUserStatus& oldStatus)
{
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserStatusUpdate(item, oldStatus);
}

// The sink still reads the whole record during its event. The item is stored
// only afterwards, so an activation from inside the event cannot get the very
// item that is being cleared.
template <class INTERFACE>
void CUserManagerCore<INTERFACE>::Retire(CClientUserItem* item)
{
    if (m_pIUserManagerSink != nullptr)
        m_pIUserManagerSink->OnEventUserItemDelete(item);
    item->ClearAfterDelete();
    m_SpareItems.Store(item);
}

template class CUserManagerCore<IFoyerUserManager>;
template class CUserManagerCore<IGameUserManager>;
