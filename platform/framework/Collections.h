// CArray and CMap: value containers with the framework's member names.
//
// CMap walk order: insertion order. GetStartPosition/GetNextAssoc visit the entries in
// the order their keys were first added; SetAt or operator[] on a key that is already
// present changes the value in place and keeps its place; a removed key that is added
// again goes to the end. During a walk the entry just returned may be removed; removing
// any other entry ends the walk's validity.
// Out-of-range indexes and walking past the end throw CInvalidArgException.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/framework/CString.h"
#include "shared/KivException.h"

// A place in a walk over a container; null after the last entry.
struct TrellisPosition;
using POSITION = TrellisPosition*;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray
{
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    virtual ~CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    // nGrowBy is accepted for the familiar signature; growth is the vector's.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        (void)nGrowBy;
        if (nNewSize < 0)
            throw CInvalidArgException();
        m_items.resize(static_cast<size_t>(nNewSize));
    }
    void FreeExtra() { m_items.shrink_to_fit(); }
    void RemoveAll() { m_items.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_items[Check(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_items[Check(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_items[Check(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_items[Check(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_items[Check(nIndex)] = newElement; }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
    const TYPE* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

    // Grows the array (default values) so that nIndex exists.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            throw CInvalidArgException();
        if (nIndex >= GetSize())
            m_items.resize(static_cast<size_t>(nIndex) + 1);
        m_items[static_cast<size_t>(nIndex)] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        m_items.push_back(newElement);
        return GetUpperBound();
    }
    INT_PTR Append(const CArray& src)
    {
        INT_PTR nOld = GetSize();
        if (&src == this)
        {
            std::vector<TYPE> copy(m_items);
            m_items.insert(m_items.end(), copy.begin(), copy.end());
        }
        else
        {
            m_items.insert(m_items.end(), src.m_items.begin(), src.m_items.end());
        }
        return nOld;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_items = src.m_items;
    }
    // nIndex may be the size (append); beyond it the array grows first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            throw CInvalidArgException();
        if (nIndex > GetSize())
            m_items.resize(static_cast<size_t>(nIndex));
        TYPE value(newElement);   // newElement may refer into the array itself
        m_items.insert(m_items.begin() + nIndex, static_cast<size_t>(nCount), value);
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            throw CInvalidArgException();
        m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
    }

private:
    size_t Check(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            throw CInvalidArgException();
        return static_cast<size_t>(nIndex);
    }

    std::vector<TYPE> m_items;
};

// Hash of a key. Integers, enums and pointers hash by value; texts by their characters.
// Declare an overload of TrellisHashKey for another key type.
template <class KEY>
inline UINT TrellisHashKey(const KEY& key)
{
    return static_cast<UINT>(static_cast<uint64_t>(key) ^ (static_cast<uint64_t>(key) >> 32));
}

template <class T>
inline UINT TrellisHashKey(T* const& key)
{
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
}

inline UINT TrellisHashText(LPCWSTR psz)
{
    UINT h = 2166136261u;   // FNV-1a over the UTF-16 code units
    for (; psz && *psz; ++psz)
        h = (h ^ static_cast<UINT>(*psz)) * 16777619u;
    return h;
}

inline UINT TrellisHashKey(const CString& key)
{
    return TrellisHashText(key);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap
{
public:
    struct CPair
    {
        const KEY key;
        VALUE value;
    };

    // nBlockSize is accepted for the familiar signature; entries are allocated one by one.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    virtual ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }

    // Sets the number of buckets (a prime about 20% above the expected count is best);
    // entries already present are kept and rehashed. 0 is taken as 1.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        (void)bAllocNow;
        m_buckets.assign(nHashSize ? nHashSize : 1, nullptr);
        for (Node* p = m_pHead; p; p = p->pNext)
        {
            Node*& slot = m_buckets[Bucket(p->pair.key)];
            p->pNextInBucket = slot;
            slot = p;
        }
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const Node* p = Find(key);
        if (!p)
            return FALSE;
        rValue = p->pair.value;
        return TRUE;
    }
    CPair* PLookup(ARG_KEY key)
    {
        Node* p = Find(key);
        return p ? &p->pair : nullptr;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        const Node* p = Find(key);
        return p ? &p->pair : nullptr;
    }

    // Adds the key with a default value when it is absent.
    VALUE& operator[](ARG_KEY key)
    {
        Node* p = Find(key);
        if (!p)
            p = Insert(key);
        return p->pair.value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_buckets.empty())
            return FALSE;
        Node** ppLink = &m_buckets[Bucket(key)];
        for (Node* p = *ppLink; p; ppLink = &p->pNextInBucket, p = p->pNextInBucket)
        {
            if (p->pair.key == key)
            {
                *ppLink = p->pNextInBucket;
                (p->pPrev ? p->pPrev->pNext : m_pHead) = p->pNext;
                (p->pNext ? p->pNext->pPrev : m_pTail) = p->pPrev;
                delete p;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }

    void RemoveAll()
    {
        Node* p = m_pHead;
        while (p)
        {
            Node* pNext = p->pNext;
            delete p;
            p = pNext;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
        for (Node*& slot : m_buckets)
            slot = nullptr;
    }

    // Null for an empty map.
    POSITION GetStartPosition() const { return ToPosition(m_pHead); }
    // Reads the entry at rNextPosition and moves it on (null after the last entry).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        const Node* p = FromPosition(rNextPosition);
        rKey = p->pair.key;
        rValue = p->pair.value;
        rNextPosition = ToPosition(p->pNext);
    }
    const CPair* PGetFirstAssoc() const { return m_pHead ? &m_pHead->pair : nullptr; }
    CPair* PGetFirstAssoc() { return m_pHead ? &m_pHead->pair : nullptr; }
    const CPair* PGetNextAssoc(const CPair* pPair) const
    {
        const Node* p = NodeOf(pPair);
        return p && p->pNext ? &p->pNext->pair : nullptr;
    }
    CPair* PGetNextAssoc(const CPair* pPair)
    {
        Node* p = const_cast<Node*>(NodeOf(pPair));
        return p && p->pNext ? &p->pNext->pair : nullptr;
    }

private:
    struct Node
    {
        CPair pair;   // first member: a CPair* is its Node*
        Node* pPrev;
        Node* pNext;
        Node* pNextInBucket;
    };

    static POSITION ToPosition(const Node* p)
    {
        return reinterpret_cast<POSITION>(const_cast<Node*>(p));
    }
    static const Node* FromPosition(POSITION pos)
    {
        if (!pos)
            throw CInvalidArgException();
        return reinterpret_cast<const Node*>(pos);
    }
    static const Node* NodeOf(const CPair* pPair) { return reinterpret_cast<const Node*>(pPair); }

    size_t Bucket(ARG_KEY key) const { return TrellisHashKey(key) % m_buckets.size(); }

    Node* Find(ARG_KEY key) const
    {
        if (m_buckets.empty())
            return nullptr;
        for (Node* p = m_buckets[Bucket(key)]; p; p = p->pNextInBucket)
            if (p->pair.key == key)
                return p;
        return nullptr;
    }

    Node* Insert(ARG_KEY key)
    {
        if (m_buckets.empty())
            InitHashTable(kDefaultHashSize);
        Node* p = new Node{CPair{key, VALUE()}, m_pTail, nullptr, nullptr};
        Node*& slot = m_buckets[Bucket(key)];
        p->pNextInBucket = slot;
        slot = p;
        (m_pTail ? m_pTail->pNext : m_pHead) = p;
        m_pTail = p;
        ++m_nCount;
        return p;
    }

    static constexpr UINT kDefaultHashSize = 17;

    std::vector<Node*> m_buckets;
    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};
