// Spare user items. A removed item keeps its object and comes back first at
// the next activation (last in, first out).
#pragma once
#include <windows.h>

#include "platform-data/rosterly/ClientUserItem.h"
#include "shared/KivArray.h"

#include <new>

class CUserItemStorage
{
    CKivArray<CClientUserItem*> m_Items;

public:
    CUserItemStorage() = default;
    CUserItemStorage(const CUserItemStorage&) = delete;
    CUserItemStorage& operator=(const CUserItemStorage&) = delete;
    ~CUserItemStorage()
    {
        for (INT i = 0; i < m_Items.GetCount(); ++i)
            delete m_Items[i];
    }

    INT GetCount() const { return m_Items.GetCount(); }

    // The most recently stored item, reset to a new item's state, or a new
    // one; null when none can be had.
    CClientUserItem* Take()
    {
        INT count = m_Items.GetCount();
        if (count > 0)
        {
            CClientUserItem* item = m_Items[count - 1];
            m_Items.RemoveAt(count - 1);
            item->ResetItem();
            return item;
        }
        return new (std::nothrow) CClientUserItem();
    }

    // Never fails: an item the store cannot hold is freed.
    void Store(CClientUserItem* item)
    {
        try
        {
            m_Items.Add(item);
        }
        catch (const CException&)
        {
            delete item;
        }
    }
};
