// A page that shows one page of the operator's web site ("<site>/<path>") in a browser
// view filling it. The site is the setting every web host reads; the address made from it
// opens only when it is an http(s) address (a path with blanks or control characters is
// refused, nothing is navigated).
#pragma once

#include <windows.h>

#include "lobby-controls/web/WebPublicize.h"
#include "lobby/shell/GroupPageDialog.h"
#include "platform/framework/CString.h"

class CDlgWebPromo : public CGroupPageDialog
{
public:
    static constexpr UINT IDC_WEB_VIEW = 100;

    CDlgWebPromo();
    ~CDlgWebPromo() override;

    // Each cut to 31 characters.
    void SetWebPage(BYTE cbPageIndex, LPCWSTR pszTitle, LPCWSTR pszPagePath);
    // The address navigated at initialisation, empty when none was.
    const CString& GetNavigatedAddress() const { return m_strNavigated; }
    CWebPublicize& GetWebView() { return m_WebPublicize; }
    LPCWSTR GetTitle() const { return m_szTitle; }

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    WCHAR m_szTitle[32] = {};
    WCHAR m_szPagePath[32] = {};
    CString m_strNavigated;
    CWebPublicize m_WebPublicize;
};
