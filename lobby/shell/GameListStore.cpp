#include <windows.h>

#include "lobby/shell/GameListStore.h"

CGameListStore* CGameListStore::m_pGameListStore = nullptr;

CGameListStore::CGameListStore()
{
    if (m_pGameListStore == nullptr)
        m_pGameListStore = this;
}

CGameListStore::~CGameListStore()
{
    if (m_pGameListStore == this)
        m_pGameListStore = nullptr;
}

DWORD CGameListStore::GetOnlineTotal() const
{
    return 0;
}
