/*
 * Keeps sibling rows as a treap whose in-order walk is the control's order, never the order of the
 * sort ids. InsertAfter and Remove restructure it with RotateUp, which leaves that walk unchanged.
 * Each node stores the largest key in its subtree, and FirstKeyAbove steers by it to find a row's
 * place without visiting all siblings. Any change to links or keys must therefore be followed by
 * Update on the nodes from there to the root.
 */
#include <windows.h>

#include "lobby/shell/GameListRowOrder.h"

CGameListRowNode* CGameListRowList::First() const
{
    CGameListRowNode* pNode = m_pRoot;
    while (pNode != nullptr && pNode->m_pLeft != nullptr)
        pNode = pNode->m_pLeft;
    return pNode;
}

CGameListRowNode* CGameListRowList::Last() const
{
    CGameListRowNode* pNode = m_pRoot;
    while (pNode != nullptr && pNode->m_pRight != nullptr)
        pNode = pNode->m_pRight;
    return pNode;
}

// The next row is the leftmost one of the right subtree. Without a right subtree it is the first
// ancestor reached from its left side, and null after the last row.
CGameListRowNode* CGameListRowList::Next(const CGameListRowNode* pNode)
{
    if (pNode->m_pRight != nullptr)
    {
        CGameListRowNode* pNext = pNode->m_pRight;
        while (pNext->m_pLeft != nullptr)
            pNext = pNext->m_pLeft;
        return pNext;
    }
    while (pNode->m_pUp != nullptr && pNode->m_pUp->m_pRight == pNode)
        pNode = pNode->m_pUp;
    return pNode->m_pUp;
}

CGameListRowNode* CGameListRowList::Prev(const CGameListRowNode* pNode)
{
    if (pNode->m_pLeft != nullptr)
    {
        CGameListRowNode* pPrev = pNode->m_pLeft;
        while (pPrev->m_pRight != nullptr)
            pPrev = pPrev->m_pRight;
        return pPrev;
    }
    while (pNode->m_pUp != nullptr && pNode->m_pUp->m_pLeft == pNode)
        pNode = pNode->m_pUp;
    return pNode->m_pUp;
}

// An unkeyed row counts as -1, below any WORD, so it is never above a key, not even above 0. With
// key 5, a left maximum of 9 and no right child the result is 9. Both children must be up to date
// already.
void CGameListRowList::Update(CGameListRowNode* pNode)
{
    int nMax = pNode->m_bKeyed ? int(pNode->m_wKey) : -1;
    if (pNode->m_pLeft != nullptr && pNode->m_pLeft->m_nMaxKey > nMax)
        nMax = pNode->m_pLeft->m_nMaxKey;
    if (pNode->m_pRight != nullptr && pNode->m_pRight->m_nMaxKey > nMax)
        nMax = pNode->m_pRight->m_nMaxKey;
    pNode->m_nMaxKey = nMax;
}

void CGameListRowList::UpdateUpwards(CGameListRowNode* pNode)
{
    for (; pNode != nullptr; pNode = pNode->m_pUp)
        Update(pNode);
}

// pNode must have a parent. The subtree between the two nodes changes sides, which keeps the
// in-order sequence.
void CGameListRowList::RotateUp(CGameListRowNode* pNode)
{
    CGameListRowNode* pParent = pNode->m_pUp;
    CGameListRowNode* pGrand = pParent->m_pUp;
    if (pParent->m_pLeft == pNode)
    {
        pParent->m_pLeft = pNode->m_pRight;
        if (pNode->m_pRight != nullptr)
            pNode->m_pRight->m_pUp = pParent;
        pNode->m_pRight = pParent;
    }
    else
    {
        pParent->m_pRight = pNode->m_pLeft;
        if (pNode->m_pLeft != nullptr)
            pNode->m_pLeft->m_pUp = pParent;
        pNode->m_pLeft = pParent;
    }
    pParent->m_pUp = pNode;
    pNode->m_pUp = pGrand;
    if (pGrand == nullptr)
        m_pRoot = pNode;
    else if (pGrand->m_pLeft == pParent)
        pGrand->m_pLeft = pNode;
    else
        pGrand->m_pRight = pNode;
    // The old parent is now a child of pNode, so it is recomputed first. Ancestors need nothing:
    // the same rows are still below them.
    Update(pParent);
    Update(pNode);
}

void CGameListRowList::InsertAfter(CGameListRowNode* pAfter, CGameListRowNode* pNode)
{
    // xorshift: priorities only need to look random to keep the treap shallow.
    m_dwSeed ^= m_dwSeed << 13;
    m_dwSeed ^= m_dwSeed >> 17;
    m_dwSeed ^= m_dwSeed << 5;
    pNode->m_dwPriority = m_dwSeed;
    pNode->m_pLeft = pNode->m_pRight = pNode->m_pUp = nullptr;
    pNode->m_pList = this;
    Update(pNode);

    if (m_pRoot == nullptr)
    {
        m_pRoot = pNode;
        return;
    }
    // The in-order successor of pAfter (or the first place): the leftmost of what follows.
    if (pAfter == nullptr)
    {
        CGameListRowNode* pFirst = First();
        pFirst->m_pLeft = pNode;
        pNode->m_pUp = pFirst;
    }
    else if (pAfter->m_pRight == nullptr)
    {
        pAfter->m_pRight = pNode;
        pNode->m_pUp = pAfter;
    }
    else
    {
        CGameListRowNode* pNext = pAfter->m_pRight;
        while (pNext->m_pLeft != nullptr)
            pNext = pNext->m_pLeft;
        pNext->m_pLeft = pNode;
        pNode->m_pUp = pNext;
    }
    // The new key must reach the root before the rotations, because RotateUp recomputes only the
    // two nodes it turns.
    UpdateUpwards(pNode->m_pUp);
    while (pNode->m_pUp != nullptr && pNode->m_pUp->m_dwPriority < pNode->m_dwPriority)
        RotateUp(pNode);
}

// Turns the node down until it has at most one child, lifting the child of higher priority each
// time so that the heap order holds, then puts that child in its place.
void CGameListRowList::Remove(CGameListRowNode* pNode)
{
    while (pNode->m_pLeft != nullptr && pNode->m_pRight != nullptr)
        RotateUp(pNode->m_pLeft->m_dwPriority > pNode->m_pRight->m_dwPriority ? pNode->m_pLeft : pNode->m_pRight);
    CGameListRowNode* pChild = pNode->m_pLeft != nullptr ? pNode->m_pLeft : pNode->m_pRight;
    CGameListRowNode* pParent = pNode->m_pUp;
    if (pChild != nullptr)
        pChild->m_pUp = pParent;
    if (pParent == nullptr)
        m_pRoot = pChild;
    else if (pParent->m_pLeft == pNode)
        pParent->m_pLeft = pChild;
    else
        pParent->m_pRight = pChild;
    // Only now does the removed key leave the ancestors' maximums. The cleared list pointer
    // afterwards tells an entry that this node needs no new key.
    UpdateUpwards(pParent);
    pNode->m_pLeft = pNode->m_pRight = pNode->m_pUp = nullptr;
    pNode->m_pList = nullptr;
}

// With keys 3, 7, 5 in control order and wKey 4 the answer is the row with 7, the first above 4 by
// position, though 5 is the closer key.
CGameListRowNode* CGameListRowList::FirstKeyAbove(WORD wKey) const
{
    CGameListRowNode* pNode = m_pRoot;
    if (pNode == nullptr || pNode->m_nMaxKey <= int(wKey))
        return nullptr;
    // Below pNode some keyed row is above wKey: the leftmost such one is the answer.
    for (;;)
    {
        // Left comes before the node and the node before its right side. When neither of the first
        // two fits, the maximum must come from the right, so that child cannot be null.
        if (pNode->m_pLeft != nullptr && pNode->m_pLeft->m_nMaxKey > int(wKey))
            pNode = pNode->m_pLeft;
        else if (pNode->m_bKeyed && pNode->m_wKey > wKey)
            return pNode;
        else
            pNode = pNode->m_pRight;
    }
}

CGameListRowNode* CGameListRowList::LastKeyedBefore(const CGameListRowNode* pNode) const
{
    CGameListRowNode* pPrev = pNode != nullptr ? Prev(pNode) : Last();
    while (pPrev != nullptr && !pPrev->m_bKeyed)
        pPrev = Prev(pPrev);
    return pPrev;
}

// The row keeps its position; only the maximums up to the root change.
void CGameListRowList::SetKey(CGameListRowNode* pNode, WORD wKey)
{
    if (pNode->m_wKey == wKey)
        return;
    pNode->m_wKey = wKey;
    UpdateUpwards(pNode);
}
