// CWebPublicize: a child window that owns a CWebBrowser (child id 100, made on the first
// Navigate), keeps it at 0 x 0 while a page loads or after a failure, paints a loading
// picture in its place and shows the page once it is complete.
//
// Status: 0 loading, 1 failed, 2 complete. BeforeNavigate2 -> 0, NavigateError -> 1,
// DocumentComplete -> 2 unless the navigation failed (a failed one stays failed until the
// next one starts). When the browser control cannot be made at all (no control on this
// machine, hosting off) the status becomes 1 as for a failed navigation; a later Navigate
// tries again. The loading picture moves (timer 100, 50 ms a step, 20 steps) from status 0
// on and keeps moving after a failure; it stops when a page is complete.
//
// CDlgBrowser: a skinned modal window around a CWebPublicize, opened on a page of the
// operator's web site.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/web/WebBrowser.h"
#include "platform/framework/CString.h"
#include "platform/framework/Geometry.h"
#include "platform/framework/Wnd.h"
#include "ui/skin/SkinDialog.h"

class COMMONKIT_API CWebPublicize : public CWnd
{
public:
    enum : BYTE { BROWSER_STATUS_LOADING = 0, BROWSER_STATUS_FAILED = 1, BROWSER_STATUS_COMPLETE = 2 };
    enum : UINT { IDC_WEB_BROWSER = 100, IDI_LOADING = 100, LOADING_ELAPSE = 50 };
    enum : INT { LOADING_STEPS = 20 };
    // The browser control's events that drive the status.
    enum : DISPID { DISPID_BEFORENAVIGATE2 = 250, DISPID_DOCUMENTCOMPLETE = 259, DISPID_NAVIGATEERROR = 271 };

    CWebPublicize();
    ~CWebPublicize() override;

    // Own virtual operations (slot order after CWnd's).
    // The base starts the animation on 0, stops it on 2 and leaves it alone on 1.
    virtual void OnBrowserStatus(BYTE cbStatus);
    // The base gives the client rectangle.
    virtual void GetWebBrowserRect(CRect& rcWebBrowser);
    // The base draws the loading picture: white, the track, the moving part, the text.
    virtual void DrawPublicizeView(CDC* pDC, int nWidth, int nHeight, BYTE cbStatus);

    // Makes the browser child when there is none yet, then navigates it. The extra
    // arguments are ignored.
    void Navigate(LPCWSTR pszURL);
    void Navigate(LPCWSTR pszURL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                  VARIANT* Headers);

    CWebBrowser* GetWebBrowser() { return &m_WebBrowser; }
    BYTE GetBrowserStatus() const { return m_cbBrowserStatus; }
    INT GetLoadingStep() const { return m_nLoadingStep; }

    // Event sink of control 100 (CWebBrowser hands its events here). Arguments as the
    // control passes them; unused ones may be null.
    BOOL OnBrowserEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pParams);
    void OnBeforeNavigate2(LPDISPATCH pDisp, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName,
                           VARIANT* PostData, VARIANT* Headers, VARIANT_BOOL* Cancel);
    void OnNavigateError(LPDISPATCH pDisp, VARIANT* URL, VARIANT* Frame, VARIANT* StatusCode,
                         VARIANT_BOOL* Cancel);
    void OnDocumentComplete(LPDISPATCH pDisp, VARIANT* URL);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;

    // The browser child at 0 x 0 (hidden in place) or on GetWebBrowserRect.
    void HideBrowser();
    void ShowBrowser();
    void SetBrowserStatus(BYTE cbStatus);

    INT m_nLoadingStep;
    BYTE m_cbBrowserStatus;
    CWebBrowser m_WebBrowser;
};

class COMMONKIT_API CDlgBrowser : public CSkinDialog
{
public:
    enum : UINT { IDD_DLG_BROWSER = 2007, IDC_BROWSER_VIEW = 100 };

    CDlgBrowser();
    ~CDlgBrowser() override;

    // Stores the three values and runs the window modally from Commonkit's template; the
    // result is DoModal's.
    INT_PTR CreateBrowserControl(LPCWSTR pszTitle, LPCWSTR pszPage, CSize szWindow);
    // Places the browser view inside the skin frame.
    void RectifyControl(int nWidth, int nHeight);

    // The operator web site's base address: the value "SiteAddress" under "Option\Web" of
    // the product key when it is an http:// or https:// address, else http://127.0.0.1.
    static CString GetSiteAddress();

    CWebPublicize* GetBrowserView() { return &m_BrowserView; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnSize(UINT nType, int cx, int cy) override;

    CSize m_szWindow;
    CString m_strPage;
    CString m_strTitle;
    CWebPublicize m_BrowserView;
};
