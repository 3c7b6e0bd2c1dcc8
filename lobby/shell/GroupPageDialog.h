// A page of a larger window: a child dialog made from its template, laid out at 96 dpi,
// drawn with a group-box look (a line frame below a title at its top left).
#pragma once

#include <windows.h>

#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "ui/skin/SkinResourceManager.h"

class CGroupPageDialog : public CDialog
{
public:
    static constexpr COLORREF kFrameColor = 0x94770F;
    static constexpr int kFrameTop = 6;
    static constexpr int kTitleLeft = 12;

    CGroupPageDialog(UINT nIDTemplate, BYTE cbPageIndex = 0);
    ~CGroupPageDialog() override;

    // Makes the page a shown child of the parent over the rectangle; false when the
    // window could not be made.
    bool CreatePage(CWnd* pParent, const RECT& rcPage);
    // A control's text trimmed at both ends, at most nMaxCount characters with the terminator.
    void GetControlText(UINT uControlID, LPWSTR pszText, int nMaxCount) const;
    // Nothing here; a page that takes three values overrides it.
    virtual void OnPageValues(WPARAM wParam, LPARAM lParam, LPVOID pData);

    BYTE GetPageIndex() const { return m_cbPageIndex; }

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    BYTE m_cbPageIndex;
    UINT m_uTemplateID;
    CSkintDPI m_SkinDPI;
};
