#include <windows.h>
#include <exdisp.h>
#include <exdispid.h>

#include "lobby/shell/BrowserPane.h"

#include "lobby/shell/LobbyUnits.h"
#include "lobby/shell/res/FoyerResource.h"
#include "platform/framework/ModuleState.h"

CBrowserPane* CBrowserPane::m_pBrowserPane = nullptr;

CBrowserHost::~CBrowserHost()
{
    if (m_pWebBrowser != nullptr)
    {
        m_pWebBrowser->Release();
        m_pWebBrowser = nullptr;
    }
}

BOOL CBrowserHost::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!m_wndBrowser.CreateControl(CLSID_WebBrowser, nullptr, WS_CHILD | WS_VISIBLE, rcClient, this, kBrowserID))
    {
        DestroyWindow();
        return FALSE;
    }
    IUnknown* pUnknown = m_wndBrowser.GetControlUnknown();
    if (pUnknown == nullptr ||
        FAILED(pUnknown->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_pWebBrowser))))
    {
        m_pWebBrowser = nullptr;
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

bool CBrowserHost::Navigate(LPCWSTR pszURL)
{
    if (m_pWebBrowser == nullptr || pszURL == nullptr)
        return false;
    BSTR bstrURL = ::SysAllocString(pszURL);
    VARIANT empty;
    ::VariantInit(&empty);
    HRESULT hr = m_pWebBrowser->Navigate(bstrURL, &empty, &empty, &empty, &empty);
    ::SysFreeString(bstrURL);
    return SUCCEEDED(hr);
}

void CBrowserHost::OnWindowClosing(bool bIsChildWindow, VARIANT_BOOL* pCancel)
{
    if (!bIsChildWindow && pCancel != nullptr)
        *pCancel = VARIANT_TRUE;
}

BOOL CBrowserHost::CBrowserWnd::OnControlEvent(DISPID dispid, DISPPARAMS* pParams, VARIANT*)
{
    if (dispid != DISPID_WINDOWCLOSING || pParams == nullptr || pParams->cArgs < 2)
        return FALSE;
    // Arguments arrive last first: (IsChildWindow, Cancel) as [1], [0].
    VARIANT& child = pParams->rgvarg[1];
    VARIANT& cancel = pParams->rgvarg[0];
    bool bChild = child.vt == VT_BOOL && child.boolVal != VARIANT_FALSE;
    VARIANT_BOOL* pCancel = cancel.vt == (VT_BOOL | VT_BYREF) ? cancel.pboolVal : nullptr;
    OnWindowClosing(bChild, pCancel);
    return TRUE;
}

void CBrowserHost::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_wndBrowser.m_hWnd != nullptr)
        m_wndBrowser.MoveWindow(0, 0, cx, cy);
}

void CBrowserHost::OnDestroy()
{
    if (m_pWebBrowser != nullptr)
    {
        m_pWebBrowser->Release();
        m_pWebBrowser = nullptr;
    }
    CWnd::OnDestroy();
}

CBrowserPane::CBrowserPane() : CDialog(IDD_BROWSER_PANE)
{
    if (m_pBrowserPane == nullptr)
        m_pBrowserPane = this;
    tagEncircleResource resource{MAKEINTRESOURCEW(IDB_PANE_TL), MAKEINTRESOURCEW(IDB_PANE_TM),
                                 MAKEINTRESOURCEW(IDB_PANE_TR), MAKEINTRESOURCEW(IDB_PANE_ML),
                                 MAKEINTRESOURCEW(IDB_PANE_MR), MAKEINTRESOURCEW(IDB_PANE_BL),
                                 MAKEINTRESOURCEW(IDB_PANE_BM), MAKEINTRESOURCEW(IDB_PANE_BR)};
    m_Encircle.InitEncircleResource(resource, AfxGetInstanceHandle());
}

CBrowserPane::~CBrowserPane()
{
    if (m_pBrowserPane == this)
        m_pBrowserPane = nullptr;
}

BOOL CBrowserPane::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_BrowserHost.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_BROWSER_HOST);

    HINSTANCE hInstance = AfxGetInstanceHandle();
    struct
    {
        CSkinButton& button;
        UINT uID;
        UINT uBitmap;
        LPCWSTR pszTip;
    } buttons[] = {
        {m_btBack, IDC_PANE_BACK, IDB_PANE_BACK, L"后退"},
        {m_btForward, IDC_PANE_FORWARD, IDB_PANE_FORWARD, L"前进"},
        {m_btStop, IDC_PANE_STOP, IDB_PANE_STOP, L"停止"},
        {m_btHome, IDC_PANE_HOME, IDB_PANE_HOME, L"主页"},
        {m_btRefresh, IDC_PANE_REFRESH, IDB_PANE_REFRESH, L"刷新"},
    };
    for (auto& item : buttons)
    {
        item.button.SetButtonImage(item.uBitmap, hInstance, true, false);
        item.button.SubclassDlgItem(item.uID, this);
    }
    m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    for (auto& item : buttons)
        m_ToolTip.AddTool(&item.button, item.pszTip);
    m_bInitialised = 1;
    return TRUE;
}

bool CBrowserPane::Navigate(LPCWSTR pszURL)
{
    m_BrowserHost.Navigate(pszURL);
    return true;
}

void CBrowserPane::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (!m_bInitialised || cx == 0 || cy == 0)
        return;
    CRect rcBack;
    m_btBack.GetWindowRect(&rcBack);
    CSkinButton* buttons[] = {&m_btBack, &m_btForward, &m_btStop, &m_btHome, &m_btRefresh};
    HDWP hDwp = ::BeginDeferWindowPos(6);
    for (int i = 0; i < 5; ++i)
        hDwp = ::DeferWindowPos(hDwp, buttons[i]->m_hWnd, nullptr, (rcBack.Width() + 8) * i + 9, -1, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    CRect rcClient(0, 0, cx, cy);
    if (m_BrowserHost.m_hWnd != nullptr)
        m_Encircle.DeferWindowPos(&m_BrowserHost, hDwp, rcClient);
    ::EndDeferWindowPos(hDwp);
    Invalidate(TRUE);
}

BOOL CBrowserPane::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    m_Encircle.DrawEncircleFrame(pDC, rcClient);
    if (m_BrowserHost.m_hWnd == nullptr)
    {
        // No browser: the page area is left plain.
        CRect rcInner;
        m_Encircle.GetEncircleRect(rcClient, rcInner);
        pDC->FillSolidRect(&rcInner, RGB(255, 255, 255));
    }
    return TRUE;
}

BOOL CBrowserPane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    IWebBrowser2* pBrowser = m_BrowserHost.GetWebBrowser();
    switch (LOWORD(wParam))
    {
    case IDC_PANE_BACK:
        if (pBrowser)
            pBrowser->GoBack();
        return TRUE;
    case IDC_PANE_FORWARD:
        if (pBrowser)
            pBrowser->GoForward();
        return TRUE;
    case IDC_PANE_STOP:
        if (pBrowser)
            pBrowser->Stop();
        return TRUE;
    case IDC_PANE_REFRESH:
        if (pBrowser)
            pBrowser->Refresh();
        return TRUE;
    case IDC_PANE_HOME:
    {
        CString url = CLobbyUnits::GetSiteAddress();
        url += L"/Index.html";
        Navigate(url);
        return TRUE;
    }
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CBrowserPane::Release()
{
    // The pane is a member of the main frame, never a heap object of its own: releasing it
    // ends its window only.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void* CBrowserPane::QueryInterface(REFGUID Guid, DWORD dwQueryVer)
{
    if (InterfaceMatches(Guid, dwQueryVer, IID_IUnknownEx, 0x06010100))
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}

BOOL CBrowserPane::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTip.m_hWnd != nullptr)
        m_ToolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}
