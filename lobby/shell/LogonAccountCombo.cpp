#include <windows.h>

#include "lobby/shell/LogonAccountCombo.h"

CLogonAccountCombo::CLogonAccountCombo() = default;

CLogonAccountCombo::~CLogonAccountCombo() = default;

void CLogonAccountCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct == nullptr)
        return;
    lpMeasureItemStruct->itemWidth = 0;
    lpMeasureItemStruct->itemHeight = kItemHeight;
}

int CLogonAccountCombo::FindItemByData(DWORD_PTR dwItemData) const
{
    if (!::IsWindow(m_hWnd))
        return CB_ERR;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i)
        if (GetItemData(i) == dwItemData)
            return i;
    return CB_ERR;
}
