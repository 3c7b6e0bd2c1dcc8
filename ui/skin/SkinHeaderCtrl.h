// The header of a skinned list: drawn from the list attribute's three header pictures,
// with a settable height and a number of leading columns that cannot be resized.
#pragma once

#include <windows.h>

#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Gdi.h"
#include "ui/skin/VeneerApi.h"

class VENEER_API CSkinHeaderCtrl : public CHeaderCtrl
{
public:
    CSkinHeaderCtrl();
    ~CSkinHeaderCtrl() override;

    // Columns 0 .. uLockCount - 1 refuse to be resized.
    void SetLockCount(UINT uLockCount);
    // The header font's size in tenths of a point, which decides the header's height.
    void SetItemHeight(UINT uItemHeight);
    UINT GetLockCount() const { return m_uLockCount; }

    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

    // Makes the font of m_uItemHeight and gives it to the header.
    void RectifyFont();

    UINT m_uLockCount;
    UINT m_uItemHeight;
    CFont m_HeadFont;
};
