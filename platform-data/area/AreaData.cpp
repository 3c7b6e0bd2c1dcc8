/*
 * Both classes work the same way: the constructor feeds static rows through the public add method,
 * so built-in and later records pass the same checks. Filling a combo box stores the id on each
 * item, and GetID leads back from a name to its id. Id 0 is refused on entry, which leaves 0 free
 * to mean "not found". Lookups scan from the start, so table order decides between equal names.
 */
#include <windows.h>

#include "platform-data/area/AreaData.h"
#include "platform-data/area/AreaTable.h"

#include <cwchar>

namespace
{
// Copies at most size - 1 characters and the terminator, and never keeps the first half
// of a surrogate pair whose second half was cut.
void CopyName(WCHAR* target, size_t size, LPCWSTR source)
{
    // The scan stops at size, so a result equal to size means no terminator fits. With size 20, 19
    // characters are kept whole and 20 are cut to 19, or to 18 when the last one kept would be a
    // high surrogate.
    size_t length = wcsnlen(source, size);
    if (length >= size)
    {
        length = size - 1;
        if (IS_HIGH_SURROGATE(source[length - 1]))
            --length;
    }
    wmemcpy(target, source, length);
    // length is at most size - 1 here, so this writes at least the terminator.
    wmemset(target + length, 0, size - length);
}

// Adds one text and its value to a real combo box window.
bool AddComboItem(HWND hComboBox, LPCWSTR text, WORD value)
{
    LRESULT item = SendMessageW(hComboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (item < 0) // CB_ERR or CB_ERRSPACE
        return false;
    // Uses the index the box returned, since a sorted box may place the text anywhere, not at the
    // end.
    SendMessageW(hComboBox, CB_SETITEMDATA, static_cast<WPARAM>(item), value);
    return true;
}

const struct
{
    WORD wDegreeID;
    LPCWSTR pszName;
} kDegreeRows[] = {
    {1, L"博士"},
    {2, L"研究生"},
    {3, L"本科"},
    {4, L"大中专"},
    {5, L"高中"},
    {6, L"初中"},
    {7, L"小学及以下"},
};
} // namespace

CAreaData::CAreaData()
{
    for (INT i = 0; i < g_nAreaRowCount; ++i)
        AddArea(g_AreaRows[i].wAreaID, g_AreaRows[i].wParentID, g_AreaRows[i].pszName);
}

// Records hold their text inline, so the two tables share nothing after the copy.
CAreaData::CAreaData(const CAreaData& other)
{
    m_Areas.Append(other.m_Areas);
}

CAreaData& CAreaData::operator=(const CAreaData& other)
{
    if (this != &other)
    {
        // Without the self-assignment test this would empty the source before it is read.
        m_Areas.RemoveAll();
        m_Areas.Append(other.m_Areas);
    }
    return *this;
}

CAreaData::~CAreaData() = default;

bool CAreaData::AddArea(WORD wAreaID, WORD wParentID, LPCWSTR pszName)
{
    if (wAreaID == 0 || pszName == nullptr)
        return false;
    tagAreaInfo area{};
    area.wAreaID = wAreaID;
    area.wParentID = wParentID;
    CopyName(area.szAreaName, AREA_NAME_LEN, pszName);
    m_Areas.Add(area);
    return true;
}

INT CAreaData::GetArea(WORD wParentID, HWND hComboBox) const
{
    if (hComboBox == nullptr || !IsWindow(hComboBox))
        return 0;
    INT nAdded = 0;
    for (INT i = 0; i < m_Areas.GetCount(); ++i)
    {
        const tagAreaInfo& area = m_Areas[i];
        if (area.wParentID == wParentID && AddComboItem(hComboBox, area.szAreaName, area.wAreaID))
            ++nAdded;
    }
    return nAdded;
}

WORD CAreaData::GetID(LPCWSTR pszName) const
{
    if (pszName == nullptr)
        return 0;
    for (INT i = 0; i < m_Areas.GetCount(); ++i)
    {
        // The match is exact and against the stored name, so a text longer than 19 characters
        // finds nothing, even if its record was added from that text and cut.
        if (wcscmp(m_Areas[i].szAreaName, pszName) == 0)
            return m_Areas[i].wAreaID;
    }
    return 0;
}

const tagAreaInfo* CAreaData::GetAt(INT nIndex) const
{
    if (nIndex < 0 || nIndex >= m_Areas.GetCount())
        return nullptr;
    return &m_Areas[nIndex];
}

CDegreeData::CDegreeData()
{
    for (const auto& row : kDegreeRows)
        AddDegree(row.wDegreeID, row.pszName);
}

CDegreeData::CDegreeData(const CDegreeData& other)
{
    m_Degrees.Append(other.m_Degrees);
}

CDegreeData& CDegreeData::operator=(const CDegreeData& other)
{
    if (this != &other)
    {
        m_Degrees.RemoveAll();
        m_Degrees.Append(other.m_Degrees);
    }
    return *this;
}

CDegreeData::~CDegreeData() = default;

bool CDegreeData::AddDegree(WORD wDegreeID, LPCWSTR pszName)
{
    if (wDegreeID == 0 || pszName == nullptr)
        return false;
    tagDegreeInfo degree{};
    degree.wDegreeID = wDegreeID;
    CopyName(degree.szDegreeName, DEGREE_NAME_LEN, pszName);
    m_Degrees.Add(degree);
    return true;
}

INT CDegreeData::GetDegree(HWND hComboBox) const
{
    if (hComboBox == nullptr || !IsWindow(hComboBox))
        return 0;
    INT nAdded = 0;
    for (INT i = 0; i < m_Degrees.GetCount(); ++i)
    {
        if (AddComboItem(hComboBox, m_Degrees[i].szDegreeName, m_Degrees[i].wDegreeID))
            ++nAdded;
    }
    return nAdded;
}

WORD CDegreeData::GetID(LPCWSTR pszName) const
{
    if (pszName == nullptr)
        return 0;
    for (INT i = 0; i < m_Degrees.GetCount(); ++i)
    {
        if (wcscmp(m_Degrees[i].szDegreeName, pszName) == 0)
            return m_Degrees[i].wDegreeID;
    }
    return 0;
}

const tagDegreeInfo* CDegreeData::GetAt(INT nIndex) const
{
    // The valid range is checked first; the pointer returned refers to the table's own element,
    // which an assignment to this object removes.
    if (nIndex < 0 || nIndex >= m_Degrees.GetCount())
        return nullptr;
    return &m_Degrees[nIndex];
}
