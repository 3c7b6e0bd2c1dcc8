#pragma once
// Growable array of plain values (pointers, handles, ids, packed records).
// Elements are copied bit for bit; the array never owns what a pointer points to.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "shared/KivException.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CKivArray
{
    static_assert(std::is_trivially_copyable_v<TYPE>,
                  "CKivArray moves its elements with memcpy/memmove");

protected:
    TYPE* m_pData = nullptr; // element block (array new), null until first growth
    INT m_nMaxCount = 0;     // capacity in slots
    INT m_nGrowCount = 0;    // slots added per growth; 0 = an eighth of the count, 4..1024
    INT m_nElementCount = 0; // elements in use, 0..capacity

public:
    CKivArray() = default;
    CKivArray(const CKivArray&) = delete;
    CKivArray& operator=(const CKivArray&) = delete;
    virtual ~CKivArray() { delete[] m_pData; }

    INT GetCount() const { return m_nElementCount; }
    INT GetCapacity() const { return m_nMaxCount; }
    INT GetGrowCount() const { return m_nGrowCount; }

    // 0 returns to the computed growth.
    void SetGrowCount(INT nGrowCount)
    {
        if (nGrowCount < 0)
            throw CInvalidArgException();
        m_nGrowCount = nGrowCount;
    }

    TYPE* GetData() { return m_pData; }
    const TYPE* GetData() const { return m_pData; }

    TYPE& ElementAt(INT nIndex)
    {
        if (nIndex < 0 || nIndex >= m_nElementCount)
            throw CInvalidArgException();
        return m_pData[nIndex];
    }
    const TYPE& ElementAt(INT nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nElementCount)
            throw CInvalidArgException();
        return m_pData[nIndex];
    }

    TYPE& GetAt(INT nIndex) { return ElementAt(nIndex); }
    const TYPE& GetAt(INT nIndex) const { return ElementAt(nIndex); }
    TYPE& operator[](INT nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT nIndex) const { return ElementAt(nIndex); }

    INT Add(ARG_TYPE newElement)
    {
        INT nIndex = m_nElementCount;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }

    // An index beyond the count grows the count to index + 1 (the slots between
    // stay as SetSize leaves them), so the store never lands outside the count.
    void SetAtGrow(INT nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            throw CInvalidArgException();
        if (nIndex >= m_nElementCount)
        {
            if (nIndex == INT_MAX)
                throw CMemoryException();
            // newElement may live in the block that growth is about to free.
            TYPE copy = newElement;
            SetSize(nIndex + 1);
            m_pData[nIndex] = copy;
            return;
        }
        m_pData[nIndex] = newElement;
    }

    void SetSize(INT nNewCount)
    {
        if (nNewCount < 0)
            throw CInvalidArgException();
        GrowCapacity(nNewCount);
        if (nNewCount < m_nElementCount)
            ZeroSlots(nNewCount, m_nElementCount - nNewCount);
        m_nElementCount = nNewCount;
    }

    // Leaves the vacated tail slots as they were.
    void RemoveAt(INT nIndex, INT nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex > m_nElementCount
            || nCount > m_nElementCount - nIndex)
            throw CInvalidArgException();
        INT nMove = m_nElementCount - nIndex - nCount;
        if (nMove > 0 && nCount > 0)
            std::memmove(static_cast<void*>(m_pData + nIndex), m_pData + nIndex + nCount,
                         static_cast<size_t>(nMove) * sizeof(TYPE));
        m_nElementCount -= nCount;
    }

    void RemoveAll()
    {
        ZeroSlots(0, m_nElementCount);
        m_nElementCount = 0;
    }

    INT Append(const CKivArray& src)
    {
        if (&src == this)
            throw CInvalidArgException();
        if (src.m_nElementCount == 0)
            return m_nElementCount;
        int64_t nTotal = int64_t(m_nElementCount) + src.m_nElementCount;
        if (nTotal > INT_MAX)
            throw CMemoryException();
        GrowCapacity(static_cast<INT>(nTotal));
        std::memcpy(static_cast<void*>(m_pData + m_nElementCount), src.m_pData,
                    static_cast<size_t>(src.m_nElementCount) * sizeof(TYPE));
        m_nElementCount = static_cast<INT>(nTotal);
        return m_nElementCount;
    }

protected:
    // The new capacity is the number needed plus the growth (not the old
    // capacity plus the growth). Every slot from the count on is zeroed.
    void GrowCapacity(INT nNeeded)
    {
        if (m_nMaxCount >= nNeeded)
            return;

        INT nGrow = m_nGrowCount;
        if (nGrow == 0)
        {
            nGrow = m_nElementCount / 8;
            if (nGrow < 4)
                nGrow = 4;
            else if (nGrow > 1024)
                nGrow = 1024;
        }

        int64_t nSlots = int64_t(nNeeded) + nGrow;
        if (nSlots > INT_MAX || uint64_t(nSlots) > SIZE_MAX / sizeof(TYPE))
            throw CMemoryException();

        TYPE* pNew = nullptr;
        try
        {
            pNew = new TYPE[static_cast<size_t>(nSlots)];
        }
        catch (const std::bad_alloc&)
        {
            throw CMemoryException();
        }

        if (m_nElementCount > 0)
            std::memcpy(static_cast<void*>(pNew), m_pData,
                        static_cast<size_t>(m_nElementCount) * sizeof(TYPE));
        std::memset(static_cast<void*>(pNew + m_nElementCount), 0,
                    static_cast<size_t>(nSlots - m_nElementCount) * sizeof(TYPE));

        delete[] m_pData;
        m_pData = pNew;
        m_nMaxCount = static_cast<INT>(nSlots);
    }

private:
    void ZeroSlots(INT nFirst, INT nCount)
    {
        if (nCount > 0)
            std::memset(static_cast<void*>(m_pData + nFirst), 0,
                        static_cast<size_t>(nCount) * sizeof(TYPE));
    }
};
