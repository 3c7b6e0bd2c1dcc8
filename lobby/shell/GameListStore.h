// The lobby's server-list data. The records and their storage come with the server-list
// work; the frame needs the store's place, its sink and the online total.
#pragma once

#include <windows.h>

class CGameListEntry;

// Told of every change of the store; the server-list tree implements it.
struct IGameListSink
{
    virtual void OnGameItemFinish() = 0;
    virtual void OnGameKindFinish(WORD wKindID) = 0;
    virtual void OnGameItemUpdateFinish() = 0;
    virtual void OnGameItemInsert(CGameListEntry* pEntry) = 0;
    virtual void OnGameItemUpdate(CGameListEntry* pEntry) = 0;
    virtual void OnGameItemDelete(CGameListEntry* pEntry) = 0;

protected:
    ~IGameListSink() = default;
};

class CGameListStore
{
public:
    CGameListStore();
    virtual ~CGameListStore();
    CGameListStore(const CGameListStore&) = delete;
    CGameListStore& operator=(const CGameListStore&) = delete;

    static CGameListStore* GetInstance() { return m_pGameListStore; }

    void SetGameListSink(IGameListSink* pSink) { m_pGameListSink = pSink; }
    IGameListSink* GetGameListSink() const { return m_pGameListSink; }
    // The players online in every kind.
    DWORD GetOnlineTotal() const;

private:
    IGameListSink* m_pGameListSink = nullptr;
    static CGameListStore* m_pGameListStore;
};
