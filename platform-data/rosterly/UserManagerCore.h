// What the room's and the table's user managers have in common: the sink and
// the order of its events, the store of spare items, the updates that change
// one item in place, and the searches. A manager says which items are its own
// and in what order searches meet them; where it keeps them is its own affair.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/ClientUserItem.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform-data/rosterly/UserItemStorage.h"
#include "shared/KivArray.h"

template <class INTERFACE>
class CUserManagerCore : public INTERFACE
{
    CUserItemStorage& m_SpareItems;
    IUserManagerSink* m_pIUserManagerSink = nullptr;

public:
    // Queries IUserManagerSink; null clears. False (and none kept) when refused.
    bool SetUserManagerSink(IUnknownEx* sink) override;
    // The updates answer false for an item that is not the manager's own.
    bool UpdateUserItemScore(IClientUserItem* item, const tagUserScore& score) override;
    bool UpdateUserItemAttrib(IClientUserItem* item, const tagUserAttrib& attrib) override;
    bool UpdateUserCustomFace(IClientUserItem* item, DWORD customID,
                              const tagCustomFaceInfo& customFace) override;
    IClientUserItem* SearchUserByUserID(DWORD userID) override;
    IClientUserItem* SearchUserByGameID(DWORD gameID) override;
    IClientUserItem* SearchUserByNickName(LPCWSTR nickName) override;

protected:
    // The store is not touched here: a manager may pass one of its own
    // members, which is built after this base.
    explicit CUserManagerCore(CUserItemStorage& spareItems) : m_SpareItems(spareItems) {}
    ~CUserManagerCore() = default;

    // The manager's own item behind an interface pointer; null for any other.
    virtual CClientUserItem* Owned(IClientUserItem* item) const = 0;
    // The places searches go through, first match wins; an empty place is null.
    virtual INT PlaceCount() const = 0;
    virtual CClientUserItem* ItemAt(INT place) const = 0;

    IUserManagerSink* Sink() const { return m_pIUserManagerSink; }

    // Keeps what the object answers for the interface; null clears and is
    // no failure.
    template <class WANTED>
    static bool KeepQueried(IUnknownEx* object, REFGUID iid, WANTED*& kept)
    {
        kept = nullptr;
        if (object == nullptr)
            return true;
        kept = static_cast<WANTED*>(object->QueryInterface(iid, KIV_INTERFACE_VERSION));
        return kept != nullptr;
    }

    // A spare item (or a new one) holding the record and the face; null when
    // none can be had.
    CClientUserItem* TakeItem(const tagClientUserData& userData, const tagCustomFaceInfo& customFace);
    // Never fails: an item the store cannot hold is freed.
    void StoreItem(CClientUserItem* item) { m_SpareItems.Store(item); }
    // False when the list cannot grow; the item is then nowhere in it.
    static bool TryAdd(CKivArray<CClientUserItem*>& list, CClientUserItem* item);
    // As TryAdd, but an item the list refuses goes back to the store.
    bool AddOrStore(CKivArray<CClientUserItem*>& list, CClientUserItem* item);
    // Null past the end.
    static CClientUserItem* EntryOf(const CKivArray<CClientUserItem*>& list, INT index);

    // Table, chair and status from the update; the old ones, match setting
    // included, come back for the sink.
    static tagUserStatus ApplyStatus(tagClientUserData& data, const tagUserStatus& status);

    void NotifyActive(CClientUserItem* item);
    void NotifyStatus(CClientUserItem* item, const tagUserStatus& oldStatus);
    // For an item already out of the manager's places: the delete event, then
    // the item cleared and stored.
    void Retire(CClientUserItem* item);

private:
    template <class MATCH>
    CClientUserItem* FindFirst(MATCH match) const;
};

extern template class CUserManagerCore<IFoyerUserManager>;
extern template class CUserManagerCore<IGameUserManager>;
