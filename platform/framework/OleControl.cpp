#include <windows.h>
#include <ocidl.h>
#include <ole2.h>
#include <olectl.h>

#include <vector>

#include "platform/framework/OleControl.h"
#include "platform/framework/Wnd.h"

namespace {

COccManager g_DefaultManager;
COccManager* g_pManager = nullptr;

template <class T>
void SafeRelease(T*& p)
{
    if (p)
    {
        p->Release();
        p = nullptr;
    }
}

} // namespace

// Receives the control's events and hands them to the host window's OnControlEvent.
// Part of the site: its references are the site's.
class COleControlSite::EventSink : public IDispatch
{
public:
    EventSink(COleControlSite* pSite, REFIID diid) : m_pSite(pSite), m_iid(diid) {}
    virtual ~EventSink() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, m_iid))
        {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_pSite->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_pSite->Release(); }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override
    {
        if (pctinfo)
            *pctinfo = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* pParams,
                                     VARIANT* pResult, EXCEPINFO*, UINT*) override
    {
        CWnd* pWnd = m_pSite->m_pWndHost;
        if (pWnd)
        {
            try
            {
                pWnd->OnControlEvent(dispid, pParams, pResult);
            }
            catch (...)
            {
                ::OutputDebugStringW(L"Trellis: a control event handler threw\n");
            }
        }
        return S_OK;
    }

private:
    COleControlSite* m_pSite;
    IID m_iid;
};

COleControlSite::COleControlSite(CWnd* pWndHost) : m_pWndHost(pWndHost)
{
}

COleControlSite::~COleControlSite()
{
    DestroyControl();
    delete m_pSink;
}

void COleControlSite::GetHostRect(RECT* prc) const
{
    ::SetRectEmpty(prc);
    if (HWND hWnd = CWnd::HandleOf(m_pWndHost))
        ::GetClientRect(hWnd, prc);
}

BOOL COleControlSite::CreateControl(REFCLSID clsid)
{
    HWND hWndHost = CWnd::HandleOf(m_pWndHost);
    if (m_pObject || !hWndHost)
        return FALSE;
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                    IID_IOleObject, reinterpret_cast<void**>(&m_pObject));
    if (FAILED(hr) || !m_pObject)
    {
        m_pObject = nullptr;
        return FALSE;
    }

    DWORD dwMisc = 0;
    m_pObject->GetMiscStatus(DVASPECT_CONTENT, &dwMisc);
    const bool bSiteFirst = (dwMisc & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (bSiteFirst)
        m_pObject->SetClientSite(this);

    IPersistStreamInit* pPersist = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pPersist))))
    {
        pPersist->InitNew();
        pPersist->Release();
    }
    if (!bSiteFirst)
        m_pObject->SetClientSite(this);

    RECT rc;
    GetHostRect(&rc);
    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, hWndHost, &rc);
    if (FAILED(hr))
        hr = m_pObject->DoVerb(OLEIVERB_SHOW, nullptr, this, 0, hWndHost, &rc);
    if (FAILED(hr))
    {
        DestroyControl();
        return FALSE;
    }
    m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_pInPlaceObject));
    m_pObject->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_pDispatch));
    OnHostSize();

    IProvideClassInfo2* pInfo = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&pInfo))))
    {
        IID diid;
        if (SUCCEEDED(pInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &diid)))
            AdviseEvents(diid);
        pInfo->Release();
    }
    return TRUE;
}

HRESULT COleControlSite::AdviseEvents(REFIID diid)
{
    if (!m_pObject)
        return E_UNEXPECTED;
    if (m_pConnectionPoint)
        return E_UNEXPECTED;   // one source per site
    IConnectionPointContainer* pContainer = nullptr;
    HRESULT hr = m_pObject->QueryInterface(IID_IConnectionPointContainer,
                                           reinterpret_cast<void**>(&pContainer));
    if (FAILED(hr))
        return hr;
    hr = pContainer->FindConnectionPoint(diid, &m_pConnectionPoint);
    pContainer->Release();
    if (FAILED(hr))
    {
        m_pConnectionPoint = nullptr;
        return hr;
    }
    delete m_pSink;
    m_pSink = new EventSink(this, diid);
    hr = m_pConnectionPoint->Advise(m_pSink, &m_dwCookie);
    if (FAILED(hr))
        SafeRelease(m_pConnectionPoint);
    return hr;
}

void COleControlSite::DestroyControl()
{
    if (m_pConnectionPoint)
    {
        m_pConnectionPoint->Unadvise(m_dwCookie);
        SafeRelease(m_pConnectionPoint);
        m_dwCookie = 0;
    }
    if (m_pInPlaceObject)
    {
        m_pInPlaceObject->InPlaceDeactivate();
        SafeRelease(m_pInPlaceObject);
    }
    SafeRelease(m_pDispatch);
    if (m_pObject)
    {
        m_pObject->Close(OLECLOSE_NOSAVE);
        m_pObject->SetClientSite(nullptr);
        SafeRelease(m_pObject);
    }
}

void COleControlSite::Close()
{
    DestroyControl();
    m_pWndHost = nullptr;
    Release();
}

void COleControlSite::OnHostSize()
{
    if (!m_pInPlaceObject)
        return;
    RECT rc;
    GetHostRect(&rc);
    m_pInPlaceObject->SetObjectRects(&rc, &rc);
}

HRESULT COleControlSite::QueryExtraInterface(REFIID, void** ppvObject)
{
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleControlSite::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    void* p = nullptr;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
        p = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
        p = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(riid, IID_IOleInPlaceUIWindow) || IsEqualIID(riid, IID_IOleInPlaceFrame))
        p = static_cast<IOleInPlaceFrame*>(this);
    else if (IsEqualIID(riid, IID_IOleControlSite))
        p = static_cast<IOleControlSite*>(this);
    else if (IsEqualIID(riid, IID_IDispatch))
        p = static_cast<IDispatch*>(this);
    if (!p)
        return QueryExtraInterface(riid, ppvObject);
    *ppvObject = p;
    AddRef();
    return S_OK;
}

ULONG COleControlSite::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

ULONG COleControlSite::Release()
{
    LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

HRESULT COleControlSite::SaveObject() { return E_NOTIMPL; }
HRESULT COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk)
        *ppmk = nullptr;
    return E_NOTIMPL;
}
HRESULT COleControlSite::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer)
        *ppContainer = nullptr;
    return E_NOINTERFACE;
}
HRESULT COleControlSite::ShowObject() { return S_OK; }
HRESULT COleControlSite::OnShowWindow(BOOL) { return S_OK; }
HRESULT COleControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

HRESULT COleControlSite::GetWindow(HWND* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    *phwnd = CWnd::HandleOf(m_pWndHost);
    return *phwnd ? S_OK : E_FAIL;
}
HRESULT COleControlSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

HRESULT COleControlSite::CanInPlaceActivate() { return S_OK; }
HRESULT COleControlSite::OnInPlaceActivate() { return S_OK; }
HRESULT COleControlSite::OnUIActivate() { return S_OK; }

HRESULT COleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                          LPRECT lprcPosRect, LPRECT lprcClipRect,
                                          LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (ppFrame)
    {
        *ppFrame = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
    }
    if (ppDoc)
        *ppDoc = nullptr;
    if (lprcPosRect)
        GetHostRect(lprcPosRect);
    if (lprcClipRect)
        GetHostRect(lprcClipRect);
    if (lpFrameInfo)
    {
        lpFrameInfo->cb = sizeof(OLEINPLACEFRAMEINFO);
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = ::GetAncestor(CWnd::HandleOf(m_pWndHost), GA_ROOT);
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

HRESULT COleControlSite::Scroll(SIZE) { return E_NOTIMPL; }
HRESULT COleControlSite::OnUIDeactivate(BOOL) { return S_OK; }
HRESULT COleControlSite::OnInPlaceDeactivate() { return S_OK; }
HRESULT COleControlSite::DiscardUndoState() { return S_OK; }
HRESULT COleControlSite::DeactivateAndUndo() { return S_OK; }
HRESULT COleControlSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    if (m_pInPlaceObject && lprcPosRect)
        m_pInPlaceObject->SetObjectRects(lprcPosRect, lprcPosRect);
    return S_OK;
}

HRESULT COleControlSite::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
HRESULT COleControlSite::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
HRESULT COleControlSite::SetBorderSpace(LPCBORDERWIDTHS) { return S_OK; }
HRESULT COleControlSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
HRESULT COleControlSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
HRESULT COleControlSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
HRESULT COleControlSite::RemoveMenus(HMENU) { return E_NOTIMPL; }
HRESULT COleControlSite::SetStatusText(LPCOLESTR) { return S_OK; }
HRESULT COleControlSite::EnableModeless(BOOL) { return S_OK; }
HRESULT COleControlSite::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

HRESULT COleControlSite::OnControlInfoChanged() { return S_OK; }
HRESULT COleControlSite::LockInPlaceActive(BOOL) { return S_OK; }
HRESULT COleControlSite::GetExtendedControl(IDispatch** ppDisp)
{
    if (ppDisp)
        *ppDisp = nullptr;
    return E_NOTIMPL;
}
HRESULT COleControlSite::TransformCoords(POINTL*, POINTF*, DWORD) { return E_NOTIMPL; }
HRESULT COleControlSite::TranslateAccelerator(MSG*, DWORD) { return S_FALSE; }
HRESULT COleControlSite::OnFocus(BOOL) { return S_OK; }
HRESULT COleControlSite::ShowPropertyFrame() { return E_NOTIMPL; }

HRESULT COleControlSite::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo)
        *pctinfo = 0;
    return S_OK;
}
HRESULT COleControlSite::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return E_NOTIMPL;
}
HRESULT COleControlSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return DISP_E_UNKNOWNNAME;
}

HRESULT COleControlSite::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS*,
                                VARIANT* pVarResult, EXCEPINFO*, UINT*)
{
    if (!(wFlags & DISPATCH_PROPERTYGET) || !pVarResult)
        return DISP_E_MEMBERNOTFOUND;
    switch (dispIdMember)
    {
    case DISPID_AMBIENT_USERMODE:
        ::VariantInit(pVarResult);
        pVarResult->vt = VT_BOOL;
        pVarResult->boolVal = VARIANT_TRUE;
        return S_OK;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
        ::VariantInit(pVarResult);
        pVarResult->vt = VT_BOOL;
        pVarResult->boolVal = VARIANT_FALSE;
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

COccManager::~COccManager() = default;

COleControlSite* COccManager::CreateSite(CWnd* pWndHost)
{
    return new COleControlSite(pWndHost);
}

void AfxEnableControlContainer(COccManager* pManager)
{
    g_pManager = pManager ? pManager : &g_DefaultManager;
}

COccManager* AfxGetOccManager()
{
    return g_pManager;
}

// ---- The CWnd side

BOOL CWnd::CreateControl(REFCLSID clsid, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID)
{
    COccManager* pManager = AfxGetOccManager();
    if (!pManager || m_hWnd || m_pCtrlSite)
        return FALSE;
    if (!CreateEx(0, nullptr, lpszWindowName, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect,
                  pParentWnd, nID))
        return FALSE;
    COleControlSite* pSite = pManager->CreateSite(this);
    if (!pSite || !pSite->CreateControl(clsid))
    {
        if (pSite)
            pSite->Close();
        DestroyWindow();
        return FALSE;
    }
    m_pCtrlSite = pSite;
    return TRUE;
}

IUnknown* CWnd::GetControlUnknown() const
{
    return m_pCtrlSite ? m_pCtrlSite->GetControlUnknown() : nullptr;
}

HRESULT CWnd::InvokeHelper(DISPID dispid, WORD wFlags, VARIANT* pvarResult, const VARIANT* pArgs,
                           UINT nArgs)
{
    IDispatch* pDispatch = m_pCtrlSite ? m_pCtrlSite->GetControlDispatch() : nullptr;
    if (!pDispatch)
        return E_NOINTERFACE;
    // IDispatch takes the arguments last first.
    std::vector<VARIANT> args(nArgs);
    for (UINT i = 0; i < nArgs; ++i)
        args[nArgs - 1 - i] = pArgs[i];
    DISPID dispidNamed = DISPID_PROPERTYPUT;
    DISPPARAMS params{};
    params.rgvarg = nArgs ? args.data() : nullptr;
    params.cArgs = nArgs;
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
    {
        params.rgdispidNamedArgs = &dispidNamed;
        params.cNamedArgs = 1;
    }
    if (pvarResult)
        ::VariantInit(pvarResult);
    EXCEPINFO excep{};
    UINT uArgErr = 0;
    HRESULT hr = pDispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                   pvarResult, &excep, &uArgErr);
    ::SysFreeString(excep.bstrSource);
    ::SysFreeString(excep.bstrDescription);
    ::SysFreeString(excep.bstrHelpFile);
    return hr;
}

HRESULT CWnd::GetProperty(DISPID dispid, VARIANT* pvarResult)
{
    return InvokeHelper(dispid, DISPATCH_PROPERTYGET, pvarResult);
}

HRESULT CWnd::SetProperty(DISPID dispid, const VARIANT& value)
{
    return InvokeHelper(dispid, DISPATCH_PROPERTYPUT, nullptr, &value, 1);
}

BOOL CWnd::OnControlEvent(DISPID, DISPPARAMS*, VARIANT*)
{
    return FALSE;
}
