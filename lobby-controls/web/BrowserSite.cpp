/*
 * Answers a hosted web page control's questions about its surroundings. CBrowserOccManager creates
 * the sites, a site's interface lookup hands out its embedded IDocHostUIHandler, and that
 * handler's GetExternal gives page scripts the one CExternalDispatch set through SetInstance. The
 * handler has no identity or count of its own: both are the site's. The dispatch object must be
 * registered before a page asks for it, otherwise the page gets no external object.
 */
#include <windows.h>
#include <mshtmhst.h>

#include "lobby-controls/web/BrowserSite.h"

CExternalDispatch* CExternalDispatch::m_pExternalDispatch = nullptr;

HRESULT CExternalDispatch::QueryInterface(REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch))
    {
        *ppvObject = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG CExternalDispatch::AddRef()
{
    return ++m_ulRefCount;
}

// The count stops at zero, because decrementing an unsigned zero would wrap to its largest value.
ULONG CExternalDispatch::Release()
{
    if (m_ulRefCount > 0)
        --m_ulRefCount;
    return m_ulRefCount;
}

HRESULT CExternalDispatch::GetTypeInfoCount(UINT*)
{
    return E_NOTIMPL;
}

HRESULT CExternalDispatch::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

// Only the first three characters count, compared with "xxy": "xxyabc" gets 12345, while "xx" is
// too short and gets DISPID_UNKNOWN. Character width is ignored but case is not. One unknown name
// makes the whole call return DISP_E_UNKNOWNNAME, though the other ids are still filled in.
HRESULT CExternalDispatch::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId)
{
    if (cNames > 0 && (rgszNames == nullptr || rgDispId == nullptr))
        return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < cNames; ++i)
    {
        LPCWSTR pszName = rgszNames[i] != nullptr ? rgszNames[i] : L"";
        int nLength = lstrlenW(pszName) < 3 ? lstrlenW(pszName) : 3;
        bool bMatch = nLength == 3 &&
                      ::CompareStringW(lcid, NORM_IGNOREWIDTH, pszName, 3, L"xxyyzz", 3) == CSTR_EQUAL;
        rgDispId[i] = bMatch ? kDispatchID : DISPID_UNKNOWN;
        if (!bMatch)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT CExternalDispatch::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS*, VARIANT* pVarResult,
                                  EXCEPINFO*, UINT*)
{
    // The flag is tested as a bit because script engines often combine property-get with method.
    // Other requests also answer S_OK but leave the result untouched.
    if (dispIdMember == kDispatchID && (wFlags & DISPATCH_PROPERTYGET) != 0 && pVarResult != nullptr)
    {
        ::VariantClear(pVarResult);
        pVarResult->vt = VT_BSTR;
        // The string passes to the caller, who frees it by clearing the variant.
        pVarResult->bstrVal = ::SysAllocString(L"Wibble");
    }
    return S_OK;
}

CBrowserControlSite::CBrowserControlSite(CWnd* pWndHost) : COleControlSite(pWndHost), m_DocHostUIHandler(this)
{
}

HRESULT CBrowserControlSite::QueryExtraInterface(REFIID riid, void** ppvObject)
{
    if (IsEqualIID(riid, IID_IDocHostUIHandler))
    {
        *ppvObject = static_cast<IDocHostUIHandler*>(&m_DocHostUIHandler);
        // The reference is taken on the site, since the handler's Release ends in ExternalRelease
        // and the two must balance.
        ExternalAddRef();
        return S_OK;
    }
    return COleControlSite::QueryExtraInterface(riid, ppvObject);
}

// Going through the site keeps COM identity: a query on the handler gives the same answers as one
// on the site.
HRESULT CBrowserControlSite::CDocHostUIHandler::QueryInterface(REFIID riid, void** ppvObject)
{
    return m_pSite->ExternalQueryInterface(riid, ppvObject);
}

ULONG CBrowserControlSite::CDocHostUIHandler::AddRef()
{
    return m_pSite->ExternalAddRef();
}

ULONG CBrowserControlSite::CDocHostUIHandler::Release()
{
    return m_pSite->ExternalRelease();
}

HRESULT CBrowserControlSite::CDocHostUIHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*)
{
    // S_OK means the host has dealt with the menu, so the browser does not open its own.
    return S_OK;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    if (pInfo == nullptr)
        return E_POINTER;
    pInfo->dwFlags = DOCHOSTUIFLAG_NO3DBORDER;
    pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                                        IOleInPlaceFrame*, IOleInPlaceUIWindow*)
{
    // S_OK tells the browser that the host provides the menus and toolbars, so it adds none.
    return S_OK;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::HideUI()
{
    return S_OK;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::UpdateUI()
{
    return S_OK;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::EnableModeless(BOOL)
{
    return E_NOTIMPL;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::OnDocWindowActivate(BOOL)
{
    return E_NOTIMPL;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::OnFrameWindowActivate(BOOL)
{
    return E_NOTIMPL;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::TranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    // S_FALSE leaves the keystroke to the browser's own handling.
    return S_FALSE;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::GetOptionKeyPath(LPOLESTR*, DWORD)
{
    return E_NOTIMPL;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::GetDropTarget(IDropTarget*, IDropTarget**)
{
    return E_NOTIMPL;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::GetExternal(IDispatch** ppDispatch)
{
    if (ppDispatch == nullptr)
        return E_POINTER;
    *ppDispatch = CExternalDispatch::GetInstance();
    // Without a registered instance the caller gets a null pointer and E_NOINTERFACE; otherwise it
    // receives a counted reference.
    if (*ppDispatch == nullptr)
        return E_NOINTERFACE;
    (*ppDispatch)->AddRef();
    return S_OK;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR*)
{
    return E_NOTIMPL;
}

HRESULT CBrowserControlSite::CDocHostUIHandler::FilterDataObject(IDataObject*, IDataObject**)
{
    return E_NOTIMPL;
}

COleControlSite* CBrowserOccManager::CreateSite(CWnd* pWndHost)
{
    return new CBrowserControlSite(pWndHost);
}
