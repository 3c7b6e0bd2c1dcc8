/*
 * Shows a web page in a child window, with a moving loading picture while the page is not ready,
 * and wraps that view in a skinned modal dialog. Navigate creates the browser control on first
 * use; the control's events come back through OnBrowserEvent, whose handlers set
 * m_cbBrowserStatus. That status decides whether the timer runs and whether the browser child has
 * a size or stays at 0 x 0. CreateBrowserControl stores title, page and size for OnInitDialog,
 * which creates the view, lays it out and then navigates.
 */
#include <windows.h>
#include <oaidl.h>

#include <algorithm>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/web/WebAddress.h"
#include "lobby-controls/web/WebPublicize.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"
#include "platform/keel/KivRegKey.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{

const COLORREF kLoadingText = RGB(30, 30, 30);
const WCHAR kLoadingMessage[] = L"正在加载页面，请稍后...";
const WCHAR kDefaultSite[] = L"http://127.0.0.1";

// Argument i of an event in the control's natural order (DISPPARAMS holds them last
// first); null when the control passed fewer.
VARIANT* EventArg(DISPPARAMS* pParams, UINT i)
{
    if (!pParams || !pParams->rgvarg || i >= pParams->cArgs)
        return nullptr;
    // With cArgs 7, argument 0 is rgvarg[6] and argument 6 is rgvarg[0].
    VARIANT* p = &pParams->rgvarg[pParams->cArgs - 1 - i];
    // A VARIANT passed by reference is unwrapped one level, so callers test the type of the inner
    // value.
    if (p->vt == (VT_VARIANT | VT_BYREF))
        return p->pvarVal;
    return p;
}

LPDISPATCH EventDispatch(DISPPARAMS* pParams, UINT i)
{
    VARIANT* p = EventArg(pParams, i);
    if (!p)
        return nullptr;
    if (p->vt == VT_DISPATCH)
        return p->pdispVal;
    if (p->vt == (VT_DISPATCH | VT_BYREF) && p->ppdispVal)
        return *p->ppdispVal;
    return nullptr;
}

// Returns the address of the control's own flag, not a copy; an argument of another type gives
// null.
VARIANT_BOOL* EventCancel(DISPPARAMS* pParams, UINT i)
{
    VARIANT* p = EventArg(pParams, i);
    return p && p->vt == (VT_BOOL | VT_BYREF) ? p->pboolVal : nullptr;
}

} // namespace

// ---- CWebPublicize

CWebPublicize::CWebPublicize() : m_nLoadingStep(0), m_cbBrowserStatus(BROWSER_STATUS_LOADING)
{
}

CWebPublicize::~CWebPublicize() = default;

void CWebPublicize::Navigate(LPCWSTR pszURL)
{
    Navigate(pszURL, nullptr, nullptr, nullptr, nullptr);
}

void CWebPublicize::Navigate(LPCWSTR pszURL, VARIANT*, VARIANT*, VARIANT*, VARIANT*)
{
    // Nothing to load, or no control to load it with: the page failed, no prompt.
    if (!pszURL || !*pszURL)
    {
        SetBrowserStatus(BROWSER_STATUS_FAILED);
        return;
    }
    // The child starts at 0 x 0, so it does not cover the loading picture before
    // OnDocumentComplete gives it a size.
    if (!m_WebBrowser.m_hWnd &&
        !m_WebBrowser.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_WEB_BROWSER))
    {
        SetBrowserStatus(BROWSER_STATUS_FAILED);
        return;
    }
    // The status is not touched here. It turns to loading when the control reports
    // DISPID_BEFORENAVIGATE2, so a complete page stays visible until then.
    m_WebBrowser.Navigate(pszURL, nullptr, nullptr, nullptr, nullptr);
}

BOOL CWebPublicize::OnBrowserEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pParams)
{
    if (nCtrlID != IDC_WEB_BROWSER)
        return FALSE;
    switch (dispid)
    {
    case DISPID_BEFORENAVIGATE2:
        // Arguments the control left out arrive as null; the handlers use none of them and act on
        // the event alone.
        OnBeforeNavigate2(EventDispatch(pParams, 0), EventArg(pParams, 1), EventArg(pParams, 2),
                          EventArg(pParams, 3), EventArg(pParams, 4), EventArg(pParams, 5),
                          EventCancel(pParams, 6));
        return TRUE;
    case DISPID_NAVIGATEERROR:
        OnNavigateError(EventDispatch(pParams, 0), EventArg(pParams, 1), EventArg(pParams, 2),
                        EventArg(pParams, 3), EventCancel(pParams, 4));
        return TRUE;
    case DISPID_DOCUMENTCOMPLETE:
        OnDocumentComplete(EventDispatch(pParams, 0), EventArg(pParams, 1));
        return TRUE;
    default:
        return FALSE;
    }
}

void CWebPublicize::OnBeforeNavigate2(LPDISPATCH, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                      VARIANT_BOOL*)
{
    SetBrowserStatus(BROWSER_STATUS_LOADING);
    HideBrowser();
}

void CWebPublicize::OnNavigateError(LPDISPATCH, VARIANT*, VARIANT*, VARIANT*, VARIANT_BOOL*)
{
    SetBrowserStatus(BROWSER_STATUS_FAILED);
    HideBrowser();
}

void CWebPublicize::OnDocumentComplete(LPDISPATCH, VARIANT*)
{
    // The control still completes a document (its own error page) after an error.
    if (m_cbBrowserStatus == BROWSER_STATUS_FAILED)
        return;
    SetBrowserStatus(BROWSER_STATUS_COMPLETE);
    ShowBrowser();
}

void CWebPublicize::SetBrowserStatus(BYTE cbStatus)
{
    // Stored before the virtual call, so an override of OnBrowserStatus that asks GetBrowserStatus
    // sees the new value.
    m_cbBrowserStatus = cbStatus;
    OnBrowserStatus(cbStatus);
}

void CWebPublicize::OnBrowserStatus(BYTE cbStatus)
{
    // A status set before the window exists starts no timer; OnCreate makes up for it from the
    // stored status.
    if (!m_hWnd)
        return;
    // The animation runs while nothing is shown (loading or failed), so a view that fails
    // before any page started moves as well.
    if (cbStatus == BROWSER_STATUS_COMPLETE)
        KillTimer(IDI_LOADING);
    else
        SetTimer(IDI_LOADING, LOADING_ELAPSE);
}

int CWebPublicize::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Made before any navigation, the view is loading already.
    if (m_cbBrowserStatus != BROWSER_STATUS_COMPLETE)
        SetTimer(IDI_LOADING, LOADING_ELAPSE);
    return 0;
}

void CWebPublicize::GetWebBrowserRect(CRect& rcWebBrowser)
{
    GetClientRect(&rcWebBrowser);
}

void CWebPublicize::HideBrowser()
{
    // SWP_NOSIZE is left out on purpose: the zero width and height take effect, while SWP_NOMOVE
    // makes the zero position ignored.
    if (m_WebBrowser.m_hWnd)
        m_WebBrowser.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWebPublicize::ShowBrowser()
{
    if (!m_WebBrowser.m_hWnd)
        return;
    CRect rc;
    // A virtual call, so a derived view can keep part of its area free of the page.
    GetWebBrowserRect(rc);
    m_WebBrowser.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWebPublicize::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (!m_WebBrowser.m_hWnd)
        return;
    // Only a complete page follows the new size; during a load or after a failure the child must
    // stay at 0 x 0 or it would cover the picture.
    if (m_cbBrowserStatus == BROWSER_STATUS_COMPLETE)
        ShowBrowser();
    else
        HideBrowser();
}

void CWebPublicize::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDI_LOADING)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Steps run from 0 to 19 and wrap, so one pass takes 20 x 50 ms, about a second.
    m_nLoadingStep = (m_nLoadingStep + 1) % LOADING_STEPS;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CWebPublicize::OnPaint()
{
    CBufferDC buffer(this);
    if (buffer.IsValid())
        DrawPublicizeView(&buffer, buffer.Width(), buffer.Height(), m_cbBrowserStatus);
}

void CWebPublicize::DrawPublicizeView(CDC* pDC, int nWidth, int nHeight, BYTE)
{
    if (!pDC)
        return;
    pDC->FillSolidRect(0, 0, nWidth, nHeight, RGB(255, 255, 255));

    const HINSTANCE hModule = CommonkitModule();
    CPngImage track;
    CPngImage moving;
    track.LoadImageW(hModule, L"WEB_LOAD_LINE_1");
    moving.LoadImageW(hModule, L"WEB_LOAD_LINE_2");
    // A picture that did not load counts as 0 x 0. Without the track neither picture is drawn,
    // without the moving part only the track is, and the text appears in both cases.
    const int w1 = track.IsNull() ? 0 : track.GetWidth();
    const int h1 = track.IsNull() ? 0 : track.GetHeight();
    const int w2 = moving.IsNull() ? 0 : moving.GetWidth();
    const int h2 = moving.IsNull() ? 0 : moving.GetHeight();

    // The extra 20 puts the track 10 pixels left of centre; the text starts at the same x0.
    const int x0 = (nWidth - w1 - 20) / 2;
    const int y0 = (nHeight - h1) / 2;
    if (w1 > 0)
    {
        track.DrawImage(pDC, x0, y0);
        if (w2 > 0)
        {
            // The moving part wraps round the track's right end. With w1 200, w2 60 and step 16, c
            // is 160 and d is 40: the first 40 columns go at x0 + 160 and the other 20, taken from
            // column 40 on, go at x0. The step stays below LOADING_STEPS, so c stays below w1.
            const int c = m_nLoadingStep * w1 / LOADING_STEPS;
            const int d = std::min(w2, w1 - c);
            const int e = (h1 - h2) / 2;
            if (d > 0)
                moving.DrawImage(pDC, x0 + c, y0 + e, d, h2, 0, 0);
            if (w2 - d > 0)
                moving.DrawImage(pDC, x0, y0 + e, w2 - d, h2, d, 0);
        }
    }

    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_EXTRABOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(kLoadingText);
    const HFONT hSkinFont = CSkinResourceManager::GetSkinFont(CSkinDialog::m_SkinAttribute.m_DefaultFont);
    {
        // The inner block ends this selection before the skin's font is selected below and before
        // the local font is destroyed, since a GDI font must not be deleted while a DC holds it.
        CScopedSelect select(pDC, font.GetSafeHandle() ? font.GetSafeHandle() : hSkinFont);
        pDC->TextOut(x0, y0 + 20, kLoadingMessage, static_cast<int>(ARRAYSIZE(kLoadingMessage) - 1));
    }
    // The view leaves the skin's font in the DC, not the one it found there.
    pDC->SelectObject(hSkinFont);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

// ---- CDlgBrowser

CDlgBrowser::CDlgBrowser() : CSkinDialog(IDD_DLG_BROWSER)
{
}

CDlgBrowser::~CDlgBrowser() = default;

CString CDlgBrowser::GetSiteAddress()
{
    CKivRegKey key;
    WCHAR szAddress[MAX_PATH] = {};
    if (key.OpenRegKey(L"Option\\Web", false) && key.GetString(L"SiteAddress", szAddress, ARRAYSIZE(szAddress)) &&
        IsWebAddress(szAddress))
    {
        // One "/" goes between the site and the page.
        size_t n = ::wcslen(szAddress);
        // Removes every trailing slash, so a value ending in "//" loses both; OnInitDialog adds
        // one back.
        while (n > 0 && szAddress[n - 1] == L'/')
            szAddress[--n] = L'\0';
        return CString(szAddress);
    }
    return CString(kDefaultSite);
}

INT_PTR CDlgBrowser::CreateBrowserControl(LPCWSTR pszTitle, LPCWSTR pszPage, CSize szWindow)
{
    m_strTitle = pszTitle ? pszTitle : L"";
    m_strPage = pszPage ? pszPage : L"";
    m_szWindow = szWindow;
    // Made before DoModal, which has to find the template in Commonkit's module.
    CResourceSwitch useCommonkit(CommonkitModule());
    return DoModal();
}

BOOL CDlgBrowser::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    // The template is loaded by now, so lookups go back to the application's module while the
    // modal loop runs.
    AfxSetResourceHandle(AfxGetInstanceHandle());

    m_BrowserView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                         IDC_BROWSER_VIEW);
    // A width or height of 0 or less keeps the template's size. Centring comes after this because
    // it depends on the final size.
    if (m_szWindow.cx > 0 && m_szWindow.cy > 0)
        SetWindowPos(nullptr, 0, 0, m_szWindow.cx, m_szWindow.cy, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();

    CRect rcClient;
    GetClientRect(&rcClient);
    // Called directly because sizes the window got before the view was created could not reach it,
    // and the resize above may not have run.
    RectifyControl(rcClient.Width(), rcClient.Height());

    CString strAddress = GetSiteAddress();
    strAddress += L"/";
    strAddress += m_strPage;
    m_BrowserView.Navigate(strAddress);
    return FALSE;
}

void CDlgBrowser::RectifyControl(int nWidth, int nHeight)
{
    // OnSize can arrive while the dialog is being created, before OnInitDialog has made the view.
    if (!m_BrowserView.m_hWnd)
        return;
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    // Clamped for a window smaller than its frame: width 10 with borders of 8 and 8 would give -6,
    // and gives 0.
    const int cx = std::max(0, nWidth - frame.nLBorder - frame.nRBorder);
    const int cy = std::max(0, nHeight - frame.nTBorder - frame.nBBorder);
    m_BrowserView.SetWindowPos(nullptr, frame.nLBorder, frame.nTBorder, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgBrowser::OnSize(UINT nType, int cx, int cy)
{
    CSkinDialog::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
}

// Left empty so that Enter, which a dialog turns into IDOK, does not close the window.
void CDlgBrowser::OnOK()
{
}

BOOL CDlgBrowser::PreTranslateMessage(MSG* pMsg)
{
    // Escape is swallowed before the dialog handling can turn it into IDCANCEL.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CSkinDialog::PreTranslateMessage(pMsg);
}
