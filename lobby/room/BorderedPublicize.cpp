#include "lobby/room/BorderedPublicize.h"

#include "platform/framework/Gdi.h"

CBorderedPublicize::CBorderedPublicize() : m_bFallbackTried(false), m_nFallbackCount(0)
{
    m_szFallbackURL[0] = 0;
}

CBorderedPublicize::~CBorderedPublicize() = default;

void CBorderedPublicize::SetPublicizeURL(LPCWSTR pszURL)
{
    ::lstrcpynW(m_szFallbackURL, pszURL != nullptr ? pszURL : L"", ARRAYSIZE(m_szFallbackURL));
}

void CBorderedPublicize::NavigatePage(LPCWSTR pszURL)
{
    m_bFallbackTried = false;
    Navigate(pszURL);
}

void CBorderedPublicize::OnBrowserStatus(BYTE cbStatus)
{
    // A failed page turns to the local one, once; the local page failing as well ends in
    // the base's failed state (the guard keeps a failing fallback from looping).
    if (cbStatus == BROWSER_STATUS_FAILED && m_szFallbackURL[0] != 0 && !m_bFallbackTried)
    {
        m_bFallbackTried = true;
        ++m_nFallbackCount;
        Navigate(m_szFallbackURL);
        return;
    }
    CWebPublicize::OnBrowserStatus(cbStatus);
}

void CBorderedPublicize::GetWebBrowserRect(CRect& rcWebBrowser)
{
    GetClientRect(&rcWebBrowser);
}

void CBorderedPublicize::DrawPublicizeView(CDC* pDC, int nWidth, int nHeight, BYTE)
{
    if (pDC != nullptr)
        pDC->FillSolidRect(0, 0, nWidth, nHeight, RGB(255, 255, 255));
}
