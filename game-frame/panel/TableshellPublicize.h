// The side panel's advert area: a web view with a loading picture and an optional
// one-pixel border around the page.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "lobby-controls/web/WebPublicize.h"

class TABLESHELL_API CTableshellPublicize : public CWebPublicize
{
public:
    static constexpr COLORREF kNoBorder = 0xFFFFFFFF;

    CTableshellPublicize();
    ~CTableshellPublicize() override;

    // Redraws when the window exists.
    void SetBoradColor(COLORREF crBoradColor);
    COLORREF GetBoradColor() const { return m_crBoradColor; }

    // The whole client area, inset by one pixel while a border is set.
    void GetWebBrowserRect(CRect& rcWebBrowser) override;
    void DrawPublicizeView(CDC* pDC, int nWidth, int nHeight, BYTE cbStatus) override;

protected:
    COLORREF m_crBoradColor;
};
