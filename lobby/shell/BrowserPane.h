// The lobby page of the main frame (its first tab): back, forward, stop, home and refresh
// buttons over an embedded web browser. Without a browser engine the pane stays up with
// its frame and buttons and an empty page area; the lobby goes on.
#pragma once

#include <windows.h>
#include <exdisp.h>

#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Dialog.h"
#include "shared/IUnknownEx.h"
#include "ui/skin/Encircle.h"
#include "ui/skin/SkinButton.h"

// Hosts the system's web-browser control as its only child (id 0xE900).
class CBrowserHost : public CWnd
{
public:
    static constexpr UINT kBrowserID = 0xE900;

    CBrowserHost() = default;
    ~CBrowserHost() override;

    // Its own window, then the control filling it; false (and no window) when the control
    // cannot be made.
    BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID) override;
    IWebBrowser2* GetWebBrowser() const { return m_pWebBrowser; }
    bool Navigate(LPCWSTR pszURL);

    // A page's window.close(): refused unless the closing window is a child window.
    static void OnWindowClosing(bool bIsChildWindow, VARIANT_BOOL* pCancel);

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;

private:
    class CBrowserWnd : public CWnd
    {
    public:
        BOOL OnControlEvent(DISPID dispid, DISPPARAMS* pParams, VARIANT* pvarResult) override;
    };

    CBrowserWnd m_wndBrowser;
    IWebBrowser2* m_pWebBrowser = nullptr;
};

class CBrowserPane : public CDialog, public IUnknownEx
{
public:
    CBrowserPane();
    ~CBrowserPane() override;

    static CBrowserPane* GetInstance() { return m_pBrowserPane; }

    // Always true; without a browser the address is dropped.
    bool Navigate(LPCWSTR pszURL);
    bool HasBrowser() const { return m_BrowserHost.GetWebBrowser() != nullptr; }
    bool IsInitialised() const { return m_bInitialised != 0; }

    void Release() override;
    void* QueryInterface(REFGUID Guid, DWORD dwQueryVer) override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    CSkinButton m_btBack;
    CSkinButton m_btForward;
    CSkinButton m_btStop;
    CSkinButton m_btHome;
    CSkinButton m_btRefresh;
    CToolTipCtrl m_ToolTip;
    CBrowserHost m_BrowserHost;
    CEncircleBMP m_Encircle;
    BYTE m_bInitialised = 0;

    static CBrowserPane* m_pBrowserPane;
};
