#include <windows.h>

#include "lobby/shell/LogonChoiceCombo.h"

CLogonChoiceCombo::CLogonChoiceCombo() = default;

CLogonChoiceCombo::~CLogonChoiceCombo() = default;

void CLogonChoiceCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct == nullptr)
        return;
    // The selection field asks with item id -1, which no count reaches.
    const int nCount = m_hWnd ? GetCount() : 0;
    if (nCount > 0 && lpMeasureItemStruct->itemID < static_cast<UINT>(nCount))
    {
        lpMeasureItemStruct->itemWidth = 0;
        lpMeasureItemStruct->itemHeight = kItemHeight;
    }
}
