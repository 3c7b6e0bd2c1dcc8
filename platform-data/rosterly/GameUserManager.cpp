/*
 * Keeps each user item of a game table in one place, a chair slot or the looker list, and reports
 * changes to the sink. Items are taken from the manager's store, placed, moved when their status
 * changes, and given back on removal. DeleteUserItem looks where the item's own status and chair
 * point, so placement and status must change together, which UpdateUserItemStatus sees to. Slots
 * and lists are brought up to date before the matching event goes out.
 */
#include <windows.h>

#include "platform-data/rosterly/GameUserManager.h"

CGameUserManager::~CGameUserManager()
{
    // Items still in place are deleted outright, without events. Handing them to the store would
    // gain nothing, as it is a member and ends with the manager.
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

void* CGameUserManager::GetUserManagerSink(REFGUID guid, DWORD version)
{
    IUserManagerSink* sink = Sink();
    return sink != nullptr ? sink->QueryInterface(guid, version) : nullptr;
}

bool CGameUserManager::ResetUserItem()
{
    // Lookers are stored before the list is cleared, since the list holds the pointers needed to
    // reach them. Item pointers kept by callers no longer name an active user afterwards.
    for (INT i = 0; i < m_LookonUserItem.GetCount(); ++i)
        StoreItem(m_LookonUserItem[i]);
    m_LookonUserItem.RemoveAll();
    for (CClientUserItem*& item : m_pTableUserItem)
    {
        if (item != nullptr)
            StoreItem(item);
        item = nullptr;
    }
    return true;
}

// Compares pointers without reading through the one passed in, so an item of another manager
// simply yields an empty Place. Position 102 in the common numbering becomes looker index 2, as
// the chairs take 0 to 99.
CGameUserManager::Place CGameUserManager::Locate(IClientUserItem* item) const
{
    Place place;
    if (item == nullptr)
        return place;
    for (INT at = 0; at < PlaceCount(); ++at)
    {
        CClientUserItem* candidate = ItemAt(at);
        if (static_cast<IClientUserItem*>(candidate) != item)
            continue;
        place.item = candidate;
        if (at < INT(MAX_CHAIR))
            place.chair = at;
        else
            place.lookon = at - INT(MAX_CHAIR);
        break;
    }
    return place;
}

CClientUserItem* CGameUserManager::ItemAt(INT place) const
{
    if (place < INT(MAX_CHAIR))
        return place >= 0 ? m_pTableUserItem[place] : nullptr;
    return EntryOf(m_LookonUserItem, place - INT(MAX_CHAIR));
}

void CGameUserManager::EvictChair(WORD chair)
{
    CClientUserItem* sitting = m_pTableUserItem[chair];
    if (sitting == nullptr)
        return;
    // The slot is emptied first, so a sink that looks at the chair during the delete event no
    // longer finds the leaving user. The chair must already be checked against MAX_CHAIR.
    m_pTableUserItem[chair] = nullptr;
    Retire(sitting);
}

bool CGameUserManager::DeleteUserItem(IClientUserItem* item)
{
    if (item == nullptr)
        return false;
    // The item is asked for its own chair and status, so the pointer must still be valid. The
    // chair limit holds for lookers too, although their chair is not used to find them.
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

    // The item is obtained before the chair is cleared. If none can be had, the call fails and the
    // user sitting there stays.
    CClientUserItem* userItem = TakeItem(userData, customFace);
    if (userItem == nullptr)
        return nullptr;
    userItem->m_cbCompanion = companion;
    userItem->SetUserNoteInfo(note);

    if (userData.cbUserStatus == US_LOOKON)
    {
        if (!AddOrStore(m_LookonUserItem, userItem))
            return nullptr;
    }
    else
    {
        // Whoever held the chair leaves it, and the sink hears of it; a user
        // that silently vanished from its slot could never be deleted.
        EvictChair(userData.wChairID);
        m_pTableUserItem[userData.wChairID] = userItem;
    }

    NotifyActive(userItem);
    return userItem;
}

bool CGameUserManager::UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus& status)
{
    if (status.wChairID >= MAX_CHAIR)
        return false;
    // Found by pointer and not by the old status, so the true position is known before anything
    // moves.
    Place place = Locate(item);
    CClientUserItem* userItem = place.item;
    if (userItem == nullptr)
        return false;

    bool toLookon = status.cbUserStatus == US_LOOKON;
    // Growing the looker list is the one step that can fail: do it first.
    if (toLookon && place.lookon < 0 && !TryAdd(m_LookonUserItem, userItem))
        return false;

    // From here on nothing is refused. The old status is kept aside because the sink is told of it
    // after the move.
    tagUserStatus oldStatus = ApplyStatus(userItem->m_UserInfo, status);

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
        // Evicting calls the sink, so the looker index must be used up before this line; a sink
        // that changed the list would leave it pointing elsewhere.
        EvictChair(status.wChairID);
        m_pTableUserItem[status.wChairID] = userItem;
    }

    NotifyStatus(userItem, oldStatus);
    return true;
}

IClientUserItem* CGameUserManager::GetTableUserItem(WORD chairID)
{
    // Null stands for a chair out of range as well as for an empty one.
    if (chairID >= MAX_CHAIR)
        return nullptr;
    return m_pTableUserItem[chairID];
}

IClientUserItem* CGameUserManager::EnumLookonUserItem(WORD index)
{
    return EntryOf(m_LookonUserItem, index);
}
