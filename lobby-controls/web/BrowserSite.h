// What every control the lobby or a game frame hosts gets from its site: a document-host UI
// handler (no context menu, no 3-D border, the scripting object as the page's external
// object), and that small scripting object.
#pragma once

#include <windows.h>
#include <mshtmhst.h>
#include <oaidl.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform/framework/OleControl.h"

// The page scripts' external object. Reference counting never deletes it: the
// application creates it at start-up and deletes it at exit.
class COMMONKIT_API CExternalDispatch : public IDispatch
{
public:
    static constexpr DISPID kDispatchID = 12345;

    CExternalDispatch() = default;
    virtual ~CExternalDispatch() = default;
    CExternalDispatch(const CExternalDispatch&) = delete;
    CExternalDispatch& operator=(const CExternalDispatch&) = delete;

    static CExternalDispatch* GetInstance() { return m_pExternalDispatch; }
    static void SetInstance(CExternalDispatch* pDispatch) { m_pExternalDispatch = pDispatch; }
    ULONG GetRefCount() const { return m_ulRefCount; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                            DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                     UINT* puArgErr) override;

private:
    ULONG m_ulRefCount = 0;
    static CExternalDispatch* m_pExternalDispatch;
};

// A control site that also answers IDocHostUIHandler.
class COMMONKIT_API CBrowserControlSite : public COleControlSite
{
public:
    explicit CBrowserControlSite(CWnd* pWndHost);

    HRESULT QueryExtraInterface(REFIID riid, void** ppvObject) override;

    // The handler part: reference counting and queries go to the site.
    class CDocHostUIHandler : public IDocHostUIHandler
    {
    public:
        explicit CDocHostUIHandler(CBrowserControlSite* pSite) : m_pSite(pSite) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved,
                                                  IDispatch* pdispReserved) override;
        HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* pInfo) override;
        HRESULT STDMETHODCALLTYPE ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                                         IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                                         IOleInPlaceUIWindow* pDoc) override;
        HRESULT STDMETHODCALLTYPE HideUI() override;
        HRESULT STDMETHODCALLTYPE UpdateUI() override;
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL fEnable) override;
        HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL fActivate) override;
        HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL fActivate) override;
        HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow,
                                               BOOL fRameWindow) override;
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup,
                                                       DWORD nCmdID) override;
        HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) override;
        HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override;
        HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** ppDispatch) override;
        HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) override;
        HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject* pDO, IDataObject** ppDORet) override;

    private:
        CBrowserControlSite* m_pSite;
    };

    CDocHostUIHandler& GetDocHostUIHandler() { return m_DocHostUIHandler; }

private:
    CDocHostUIHandler m_DocHostUIHandler;
};

// Installed as the program's control-container manager: every site is a browser site.
class COMMONKIT_API CBrowserOccManager : public COccManager
{
public:
    COleControlSite* CreateSite(CWnd* pWndHost) override;
};
