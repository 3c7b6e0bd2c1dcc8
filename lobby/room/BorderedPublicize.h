// CBorderedPublicize: the match page's web view. A plain white background (no loading
// picture), the browser over the whole window, and one local fallback page that a failed
// navigation turns to, once per navigation started with NavigatePage.
#pragma once

#include <windows.h>

#include "lobby-controls/web/WebPublicize.h"

class CBorderedPublicize : public CWebPublicize
{
public:
    CBorderedPublicize();
    ~CBorderedPublicize() override;

    // Up to 260 characters; an empty text clears it.
    void SetPublicizeURL(LPCWSTR pszURL);
    LPCWSTR GetPublicizeURL() const { return m_szFallbackURL; }
    // Starts a navigation of the grid: the fallback may be tried again for it.
    void NavigatePage(LPCWSTR pszURL);
    bool IsFallbackTried() const { return m_bFallbackTried; }
    // Navigations to the fallback page since the window was made.
    INT GetFallbackCount() const { return m_nFallbackCount; }

    void OnBrowserStatus(BYTE cbStatus) override;
    void GetWebBrowserRect(CRect& rcWebBrowser) override;
    void DrawPublicizeView(CDC* pDC, int nWidth, int nHeight, BYTE cbStatus) override;

protected:
    WCHAR m_szFallbackURL[261];
    bool m_bFallbackTried;
    INT m_nFallbackCount;
};
