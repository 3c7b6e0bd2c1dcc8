// The rule dialog: the operator's rule page of one game in a web browser that fills the
// client area inside the skin's borders. Nothing in the frame opens it yet.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "lobby-controls/web/WebBrowser.h"
#include "platform/framework/CString.h"
#include "ui/skin/SkinDialog.h"

class TABLESHELL_API CDlgGameRule : public CSkinDialog
{
public:
    static constexpr UINT kBrowserID = 101;

    CDlgGameRule();
    ~CDlgGameRule() override;

    // "<site>/guize/<kind>.html" under the title "“<game>”游戏规则说明". False, and no page,
    // when the site is not an http or https address.
    bool SetGameRule(LPCWSTR pszSiteAddress, LPCWSTR pszGameName, DWORD dwKindID);
    const CString& GetRuleAddress() const { return m_strRuleAddress; }
    const CString& GetRuleTitle() const { return m_strRuleTitle; }
    bool HasBrowser() const { return m_WebBrowser.m_hWnd != nullptr; }

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy) override;

    // The browser's place: the client area less the skin's borders.
    CRect BrowserRect(int cx, int cy) const;

    CWebBrowser m_WebBrowser;
    CString m_strRuleAddress;
    CString m_strRuleTitle;
};
