// OLE control container, kept thin.
//
// CWnd::CreateControl makes a child window of ours (the control's host) and asks the
// control-container manager for a site; the site creates the control by class id and
// activates it in place inside the host window, resized with it. A class that is not
// registered (or refuses to activate) simply fails creation: the host window is destroyed
// and CreateControl answers FALSE.
//
// A program replaces the manager (AfxEnableControlContainer with its own COccManager) to
// hand out sites of its own class, which answer more interfaces through
// QueryExtraInterface (a browser host answers IDocHostUIHandler, for instance).
// Events of the control's default source interface reach CWnd::OnControlEvent of the host.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <ole2.h>

#include "platform/framework/TrellisApi.h"

class CWnd;

class TRELLIS_API COleControlSite : public IOleClientSite,
                                    public IOleInPlaceSite,
                                    public IOleInPlaceFrame,
                                    public IOleControlSite,
                                    public IDispatch
{
public:
    explicit COleControlSite(CWnd* pWndHost);
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    // Creates and activates the control in the host window; FALSE leaves nothing behind.
    virtual BOOL CreateControl(REFCLSID clsid);
    // Deactivates and releases the control (the host's WM_DESTROY does it too).
    virtual void DestroyControl();
    // DestroyControl, then gives up the host's reference (the site may live on while the
    // control still holds one).
    void Close();

    IUnknown* GetControlUnknown() const { return m_pObject; }
    IOleObject* GetOleObject() const { return m_pObject; }
    IDispatch* GetControlDispatch() const { return m_pDispatch; }
    CWnd* GetHostWnd() const { return m_pWndHost; }
    // The control's rectangle follows the host's client area.
    void OnHostSize();

    // Connects the event sink to a source dispinterface of the control (CreateControl
    // connects the default one when the control names it).
    HRESULT AdviseEvents(REFIID diid);

    // Interfaces beyond the site's own; E_NOINTERFACE by default.
    virtual HRESULT QueryExtraInterface(REFIID riid, void** ppvObject);
    // The site's own reference counting, for interface parts of derived sites.
    ULONG ExternalAddRef() { return AddRef(); }
    ULONG ExternalRelease() { return Release(); }
    HRESULT ExternalQueryInterface(REFIID riid, void** ppvObject) { return QueryInterface(riid, ppvObject); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** ppContainer) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override;
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL fShow) override;
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;

    // IOleWindow (for both the in-place site and the frame)
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL fEnterMode) override;

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnUIActivate() override;
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                               LPRECT lprcPosRect, LPRECT lprcClipRect,
                                               LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
    HRESULT STDMETHODCALLTYPE Scroll(SIZE scrollExtant) override;
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL fUndoable) override;
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override;
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override;
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT lprcPosRect) override;

    // IOleInPlaceUIWindow / IOleInPlaceFrame: no menus, no tool space
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT lprectBorder) override;
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR pszObjName) override;
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU hmenuShared, LPOLEMENUGROUPWIDTHS lpMenuWidths) override;
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU hmenuShared, HOLEMENU holemenu, HWND hwndActiveObject) override;
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU hmenuShared) override;
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR pszStatusText) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL fEnable) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpmsg, WORD wID) override;

    // IOleControlSite
    HRESULT STDMETHODCALLTYPE OnControlInfoChanged() override;
    HRESULT STDMETHODCALLTYPE LockInPlaceActive(BOOL fLock) override;
    HRESULT STDMETHODCALLTYPE GetExtendedControl(IDispatch** ppDisp) override;
    HRESULT STDMETHODCALLTYPE TransformCoords(POINTL* pPtlHimetric, POINTF* pPtfContainer, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* pMsg, DWORD grfModifiers) override;
    HRESULT STDMETHODCALLTYPE OnFocus(BOOL fGotFocus) override;
    HRESULT STDMETHODCALLTYPE ShowPropertyFrame() override;

    // IDispatch: ambient properties (user mode, no grab handles)
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                            DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                     EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

protected:
    virtual ~COleControlSite();

private:
    class EventSink;
    void GetHostRect(RECT* prc) const;

    LONG m_nRefs = 1;   // the host's reference
    CWnd* m_pWndHost;
    IOleObject* m_pObject = nullptr;
    IOleInPlaceObject* m_pInPlaceObject = nullptr;
    IDispatch* m_pDispatch = nullptr;
    EventSink* m_pSink = nullptr;
    IConnectionPoint* m_pConnectionPoint = nullptr;
    DWORD m_dwCookie = 0;
};

// Hands out the sites of CreateControl. The default makes a plain COleControlSite.
class TRELLIS_API COccManager
{
public:
    virtual ~COccManager();
    virtual COleControlSite* CreateSite(CWnd* pWndHost);
};

// Turns control hosting on for the process; a null manager means the default one. The
// manager is not owned (the program keeps it alive while controls exist).
TRELLIS_API void AfxEnableControlContainer(COccManager* pManager = nullptr);
// The manager in use; null while hosting is off (CreateControl then fails).
TRELLIS_API COccManager* AfxGetOccManager();
