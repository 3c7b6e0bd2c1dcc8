// The logon dialog's account and game-ID boxes: skinned, editable, every item 22 pixels
// high. Unlike the choice combo it measures every request the same way, so the list looks
// the same whatever the combo was asked for.
#pragma once

#include <windows.h>

#include "ui/skin/SkinComboBox.h"

class CLogonAccountCombo : public CSkinComboBox
{
public:
    static constexpr UINT kItemHeight = 22;

    CLogonAccountCombo();
    ~CLogonAccountCombo() override;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // The item whose data is dwItemData, or CB_ERR.
    int FindItemByData(DWORD_PTR dwItemData) const;
};
