#include <windows.h>

#include <new>

#include "items/WaresItems.h"
#include "items/WaresManager.h"

CWaresManager* CWaresManager::m_pWaresManager = nullptr;

namespace {

CWaresItem* MakeItem(WORD wIndex)
{
    switch (wIndex)
    {
    case 1: return new (std::nothrow) CWaresCar();
    case 2: return new (std::nothrow) CWaresEgg();
    case 3: return new (std::nothrow) CWaresClap();
    case 4: return new (std::nothrow) CWaresKiss();
    case 5: return new (std::nothrow) CWaresBeer();
    case 6: return new (std::nothrow) CWaresCake();
    case 7: return new (std::nothrow) CWaresRing();
    case 8: return new (std::nothrow) CWaresBeat();
    case 9: return new (std::nothrow) CWaresBomb();
    case 10: return new (std::nothrow) CWaresSmoke();
    case 11: return new (std::nothrow) CWaresVilla();
    case 12: return new (std::nothrow) CWaresBrick();
    case 13: return new (std::nothrow) CWaresFlower();
    case 14: return new (std::nothrow) CWaresTwoScoreCard();
    case 15: return new (std::nothrow) CWaresFourScoreCard();
    case 16: return new (std::nothrow) CWaresScoreClear();
    case 17: return new (std::nothrow) CWaresEscapeClear();
    case 18: return new (std::nothrow) CWaresTrumpet();
    case 19: return new (std::nothrow) CWaresTyphon();
    case 20: return new (std::nothrow) CWaresGuardKickCard();
    case 21: return new (std::nothrow) CWaresPossess();
    case 22: return new (std::nothrow) CWaresBlueRingCard();
    case 23: return new (std::nothrow) CWaresYellowRingCard();
    case 24: return new (std::nothrow) CWaresWhiteRingCard();
    case 25: return new (std::nothrow) CWaresRedRingCard();
    case 26: return new (std::nothrow) CWaresVipRoomCard();
    default: return nullptr;
    }
}

bool IsHorn(WORD wIndex)
{
    return wIndex == WARES_INDEX_TRUMPET || wIndex == WARES_INDEX_TYPHON;
}

} // namespace

CWaresManager::CWaresManager()
{
    if (m_pWaresManager == nullptr)
        m_pWaresManager = this;
}

CWaresManager::~CWaresManager()
{
    for (CWaresItem*& pItem : m_pItems)
    {
        delete pItem;
        pItem = nullptr;
    }
    if (m_pWaresManager == this)
        m_pWaresManager = nullptr;
}

CWaresManager* CWaresManager::GetInstance()
{
    if (m_pWaresManager == nullptr)
        new (std::nothrow) CWaresManager(); // keeps itself; lives as long as the process
    return m_pWaresManager;
}

CWaresItem* CWaresManager::CreatePropertyItem(const tagPropertyInfo& info)
{
    const WORD wIndex = info.wIndex;
    if (wIndex < WARES_INDEX_FIRST || wIndex > WARES_INDEX_LAST)
        return nullptr;
    CWaresItem*& pItem = m_pItems[wIndex];
    if (pItem == nullptr)
        pItem = MakeItem(wIndex);
    if (pItem == nullptr)
        return nullptr;
    *pItem->GetPropertyInfo() = info;
    return IsHorn(wIndex) ? nullptr : pItem;
}

CWaresItem* CWaresManager::GetPropertyItem(WORD wIndex)
{
    if (wIndex < WARES_INDEX_FIRST || wIndex > WARES_INDEX_LAST)
        return nullptr;
    return m_pItems[wIndex];
}
