// A bank pane that draws texts of its own over the common background: the whole erase is
// drawn into a memory bitmap first and copied, so the pane does not flicker.
#pragma once

#include <windows.h>

#include "lobby-controls/bank/DlgInsurePanes.h"

class COMMONKIT_API CDlgInsureDrawnItem : public CDlgInsureItem
{
public:
    using CDlgInsureItem::CDlgInsureItem;

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // Over the common background, in the pane's font, transparent.
    virtual void DrawPane(HDC hDC, const RECT& rcClient) = 0;

    // One line of text in rc with the DT_ alignment given.
    static void DrawLine(HDC hDC, LPCWSTR pszText, int left, int top, int right, int bottom, UINT uFormat);
    static void DrawAt(HDC hDC, LPCWSTR pszText, int x, int y);
};
