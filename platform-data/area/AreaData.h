// Built-in tables behind the account dialogs' combo boxes: the two-level area tree
// (country, provinces, their cities or districts) and the education degrees.
#pragma once

#include "platform-data/area/AreaApi.h"
#include "shared/KivArray.h"

#include <concepts>

// Capacity of a name in characters, terminator included (the user record's province
// and city fields have the same size).
constexpr int AREA_NAME_LEN = 20;
constexpr int DEGREE_NAME_LEN = 20;

struct tagAreaInfo
{
    WORD wAreaID;
    WCHAR szAreaName[AREA_NAME_LEN];
    WORD wParentID;
};

struct tagDegreeInfo
{
    WORD wDegreeID;
    WCHAR szDegreeName[DEGREE_NAME_LEN];
};

// Anything shaped like the framework's combo box wrapper: AddString gives the new item's
// index (negative when the box refused it), SetItemData stores a value on an item.
template <class TComboBox>
concept AreaComboBox = requires(TComboBox& box, LPCWSTR text, int item, DWORD_PTR data) {
    { box.AddString(text) } -> std::convertible_to<int>;
    box.SetItemData(item, data);
};

class AREA_API CAreaData
{
public:
    // Builds the whole built-in tree, root 1 "中国" first.
    CAreaData();
    CAreaData(const CAreaData& other);
    CAreaData& operator=(const CAreaData& other);
    ~CAreaData();

    // Appends a record. A name longer than 19 characters is cut to fit (never inside a
    // surrogate pair). A null name or id 0 (GetID's "none") appends nothing: false.
    bool AddArea(WORD wAreaID, WORD wParentID, LPCWSTR pszName);

    // Adds the name of every record whose parent is wParentID, in table order, each with
    // its area id as item data; returns the number of items added. A combo box that
    // refuses an item gets no item data for it. A null or dead window adds nothing.
    INT GetArea(WORD wParentID, HWND hComboBox) const;

    template <AreaComboBox TComboBox>
    INT GetArea(WORD wParentID, TComboBox* pComboBox) const
    {
        if (pComboBox == nullptr)
            return 0;
        INT nAdded = 0;
        for (INT i = 0; i < m_Areas.GetCount(); ++i)
        {
            const tagAreaInfo& area = m_Areas[i];
            if (area.wParentID != wParentID)
                continue;
            int nItem = pComboBox->AddString(area.szAreaName);
            if (nItem < 0)
                continue;
            pComboBox->SetItemData(nItem, area.wAreaID);
            ++nAdded;
        }
        return nAdded;
    }

    // Id of the first record (table order) whose name equals the text exactly; 0 when
    // none matches or the text is null.
    WORD GetID(LPCWSTR pszName) const;

    INT GetCount() const { return m_Areas.GetCount(); }
    // Record at a table position; null outside 0..GetCount()-1.
    const tagAreaInfo* GetAt(INT nIndex) const;

private:
    CKivArray<tagAreaInfo> m_Areas;
};

class AREA_API CDegreeData
{
public:
    // Builds the seven degrees, 1 "博士" down to 7 "小学及以下".
    CDegreeData();
    CDegreeData(const CDegreeData& other);
    CDegreeData& operator=(const CDegreeData& other);
    ~CDegreeData();

    // Same rules as CAreaData::AddArea.
    bool AddDegree(WORD wDegreeID, LPCWSTR pszName);

    // Adds every degree in table order with its id as item data; returns the number added.
    INT GetDegree(HWND hComboBox) const;

    template <AreaComboBox TComboBox>
    INT GetDegree(TComboBox* pComboBox) const
    {
        if (pComboBox == nullptr)
            return 0;
        INT nAdded = 0;
        for (INT i = 0; i < m_Degrees.GetCount(); ++i)
        {
            const tagDegreeInfo& degree = m_Degrees[i];
            int nItem = pComboBox->AddString(degree.szDegreeName);
            if (nItem < 0)
                continue;
            pComboBox->SetItemData(nItem, degree.wDegreeID);
            ++nAdded;
        }
        return nAdded;
    }

    // Id of the first degree with exactly that name; 0 when none or the text is null.
    WORD GetID(LPCWSTR pszName) const;

    INT GetCount() const { return m_Degrees.GetCount(); }
    const tagDegreeInfo* GetAt(INT nIndex) const;

private:
    CKivArray<tagDegreeInfo> m_Degrees;
};
