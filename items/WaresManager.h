// The process's live items, one per item index, made from the servers' sale records.
#pragma once

#include <windows.h>

#include "items/WaresApi.h"
#include "items/WaresItem.h"

class WARES_API CWaresManager
{
public:
    // The first manager constructed is the process's until it is destroyed.
    CWaresManager();
    virtual ~CWaresManager();
    CWaresManager(const CWaresManager&) = delete;
    CWaresManager& operator=(const CWaresManager&) = delete;

    // The process's manager, made on first use; null only when it cannot be allocated.
    static CWaresManager* GetInstance();

    // Registers the item of the record's index, or copies the record into the one already
    // registered. Null for an index outside 1..26, a failed allocation, and for the two horns
    // (18, 19), which are registered all the same but never handed to the item bar.
    CWaresItem* CreatePropertyItem(const tagPropertyInfo& info);
    // The registered item of that index; null when none.
    CWaresItem* GetPropertyItem(WORD wIndex);

protected:
    CWaresItem* m_pItems[WARES_INDEX_LAST + 1] = {}; // owned; slot 0 unused

    static CWaresManager* m_pWaresManager;
};
