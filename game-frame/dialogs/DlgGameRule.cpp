/*
 * Builds the address and title of a game's rule page and shows the page in a browser kept inside
 * the dialog's borders. SetGameRule may be called before or after the window exists: it stores
 * both strings and applies at once what it can, and OnInitDialog applies the rest. BrowserRect
 * gives the browser's place both at creation and on each later resize.
 */
#include <windows.h>

#include "game-frame/dialogs/DlgGameRule.h"

#include "game-frame/dialogs/DialogsResource.h"
#include "game-frame/dialogs/GameOptionItem.h"
#include "lobby-controls/web/WebAddress.h"

CDlgGameRule::CDlgGameRule() : CSkinDialog(IDD_GAME_RULE) {}

CDlgGameRule::~CDlgGameRule() = default;

bool CDlgGameRule::SetGameRule(LPCWSTR pszSiteAddress, LPCWSTR pszGameName, DWORD dwKindID)
{
    // Cleared first, so a refused site leaves no address from an earlier call. The title is set
    // even then.
    m_strRuleAddress.Empty();
    m_strRuleTitle.Format(L"“%s”游戏规则说明", pszGameName != nullptr ? pszGameName : L"");
    if (m_hWnd != nullptr)
        SetWindowText(m_strRuleTitle);
    // The site comes from a setting: only a web address may reach the browser.
    if (pszSiteAddress == nullptr || !IsWebAddress(pszSiteAddress))
        return false;
    CString strSite(pszSiteAddress);
    // Trailing slashes are removed so that exactly one stands before "guize"; kind 12 gives a path
    // of /guize/12.html.
    strSite.TrimRight(L'/');
    m_strRuleAddress.Format(L"%s/guize/%lu.html", strSite.GetString(), dwKindID);
    if (HasBrowser())
        m_WebBrowser.Navigate(m_strRuleAddress, nullptr, nullptr, nullptr, nullptr);
    return true;
}

BOOL CDlgGameRule::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    if (!m_strRuleTitle.IsEmpty())
        SetWindowText(m_strRuleTitle);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Without a browser engine the dialog stays up with its frame and an empty page.
    m_WebBrowser.Create(nullptr, WS_CHILD | WS_VISIBLE, BrowserRect(rcClient.Width(), rcClient.Height()), this,
                        kBrowserID);
    if (HasBrowser() && !m_strRuleAddress.IsEmpty())
        m_WebBrowser.Navigate(m_strRuleAddress, nullptr, nullptr, nullptr, nullptr);
    CenterWindow();
    return TRUE;
}

CRect CDlgGameRule::BrowserRect(int cx, int cy) const
{
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    return CRect(frame.nLBorder, frame.nTBorder, cx - frame.nRBorder, cy - frame.nBBorder);
}

void CDlgGameRule::OnSize(UINT nType, int cx, int cy)
{
    CSkinDialog::OnSize(nType, cx, cy);
    // Sizes can arrive before OnInitDialog has made the browser, or when it could not be made.
    if (HasBrowser())
        m_WebBrowser.MoveWindow(BrowserRect(cx, cy));
}
