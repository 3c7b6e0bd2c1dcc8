// The logon dialog's combo boxes: skinned, with every list item 22 pixels high.
#pragma once

#include <windows.h>

#include "ui/skin/SkinComboBox.h"

class CLogonChoiceCombo : public CSkinComboBox
{
public:
    static constexpr UINT kItemHeight = 22;

    CLogonChoiceCombo();
    ~CLogonChoiceCombo() override;

    // Items below the item count get width 0 and height 22; any other request (the
    // selection field, an index past the end) is left as it came.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
