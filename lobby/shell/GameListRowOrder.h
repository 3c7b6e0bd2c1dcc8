// The game-list tree's own record of its rows, so that finding a row's place never reads
// the control (each read is a message, and a walk over the siblings made a long list cost
// the square of its length). Every row the tree puts into the control has a node here,
// under its parent row's node, in the control's order among its siblings.
//
// A row is placed after the longest run of leading siblings whose sort id is at most its
// own (rows without an entry are passed over). Siblings are in sort order as long as no
// entry's sort id changes after its row was made; when one does, its row stays where it
// is and later rows are still placed by that first-run rule. So the siblings are kept as
// a sequence in control order (a treap by position) whose nodes carry the largest sort id
// below them: the first sibling above a sort id is found in logarithmic time whatever the
// order of the keys.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "platform/framework/CString.h"

class CGameListEntry;
class CGameListRowNode;

// The children of one row (or the top rows), in the control's order.
class CGameListRowList
{
public:
    CGameListRowList() = default;
    CGameListRowList(const CGameListRowList&) = delete;
    CGameListRowList& operator=(const CGameListRowList&) = delete;

    bool IsEmpty() const { return m_pRoot == nullptr; }
    CGameListRowNode* First() const;
    CGameListRowNode* Last() const;
    static CGameListRowNode* Next(const CGameListRowNode* pNode);
    static CGameListRowNode* Prev(const CGameListRowNode* pNode);

    // pAfter null puts the row first.
    void InsertAfter(CGameListRowNode* pAfter, CGameListRowNode* pNode);
    void PushBack(CGameListRowNode* pNode) { InsertAfter(Last(), pNode); }
    void Remove(CGameListRowNode* pNode);
    // Forgets every row at once (their nodes are freed by their owner).
    void Reset() { m_pRoot = nullptr; }

    // The first keyed row whose key is above wKey; null when none is.
    CGameListRowNode* FirstKeyAbove(WORD wKey) const;
    // The last keyed row before pNode (before the end when pNode is null).
    CGameListRowNode* LastKeyedBefore(const CGameListRowNode* pNode) const;

    // A row's key changed (its entry's sort id did).
    static void SetKey(CGameListRowNode* pNode, WORD wKey);

private:
    static void Update(CGameListRowNode* pNode);
    static void UpdateUpwards(CGameListRowNode* pNode);
    void RotateUp(CGameListRowNode* pNode);

    CGameListRowNode* m_pRoot = nullptr;
    DWORD m_dwSeed = 0x9E3779B9u;
};

class CGameListRowNode
{
public:
    HTREEITEM m_hItem = nullptr;
    // The entry the row shows (null for placeholders and the link root, and once the
    // entry is gone) and which of its rows this is.
    CGameListEntry* m_pEntry = nullptr;
    int m_nSlot = -1;
    // Rows without an entry are passed over when a place is looked for.
    bool m_bKeyed = false;
    WORD m_wKey = 0;
    // What the control was last given, so an unchanged update costs no message.
    CString m_strText;
    int m_nImage = -1;
    // Parent row, null at the top; the list this row is in; its own children.
    CGameListRowNode* m_pParentRow = nullptr;
    CGameListRowList* m_pList = nullptr;
    CGameListRowList m_Children;
    // Marks the rows an expansion pass has handled.
    DWORD m_dwPass = 0;

private:
    friend class CGameListRowList;
    CGameListRowNode* m_pLeft = nullptr;
    CGameListRowNode* m_pRight = nullptr;
    CGameListRowNode* m_pUp = nullptr;
    DWORD m_dwPriority = 0;
    int m_nMaxKey = -1;   // largest key of the keyed rows below, -1 none
};
