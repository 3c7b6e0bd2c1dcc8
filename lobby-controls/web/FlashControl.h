// CFlashControl: a movie of the outside Flash player control, drawn windowless in its
// transparent mode into a layered popup window with per-pixel alpha. When the movie reaches
// its last frame or stops moving (the same frame for 20 updates) the host stops it, makes
// the window fully transparent and tells the owner's IFlashControlSink.
//
// Without the player on the machine CreateControl returns false and leaves the layered
// window, empty (a layered window never updated shows nothing); a second CreateControl returns false as well, and
// ShowControl, SetPosition and the movie operations stay harmless. No prompt is shown.
//
// CFlashActiveX is the site object that does the work; CFlashControl owns one and forwards.
// The player is reached through its IShockwaveFlash interface by the published dispatch
// ids (the interface is dual), so no player header is needed.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <ole2.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform/framework/Geometry.h"
#include "shared/IUnknownEx.h"

class CWnd;

// {B10C2BD0-1F03-431C-B24B-D99F50FBFF70}
inline constexpr GUID IID_IFlashControlSink = {
    0xB10C2BD0, 0x1F03, 0x431C, {0xB2, 0x4B, 0xD9, 0x9F, 0x50, 0xFB, 0xFF, 0x70}};

struct IFlashControlSink : public IUnknownEx
{
    virtual void OnEventFlashFinish() = 0;

protected:
    ~IFlashControlSink() = default;
};

// The player control's published identifiers.
// {D27CDB6E-AE6D-11CF-96B8-444553540000}
inline constexpr CLSID CLSID_KivShockwaveFlash = {
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {D27CDB6C-AE6D-11CF-96B8-444553540000}
inline constexpr IID IID_KivIShockwaveFlash = {
    0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {D27CDB6D-AE6D-11CF-96B8-444553540000}
inline constexpr IID DIID_KivShockwaveFlashEvents = {
    0xD27CDB6D, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

class COMMONKIT_API CFlashActiveX : public IDispatch,
                                    public IOleClientSite,
                                    public IOleInPlaceSiteWindowless,
                                    public IStorage
{
public:
    enum : int { FINISH_SAME_FRAMES = 20 };

    CFlashActiveX();
    virtual ~CFlashActiveX();
    CFlashActiveX(const CFlashActiveX&) = delete;
    CFlashActiveX& operator=(const CFlashActiveX&) = delete;

    // False when the window exists already (nothing changes), when the window cannot be
    // made, or when the control cannot be made and activated (the window stays).
    BOOL CreateControl(DWORD dwStyle, CWnd* pParentWnd, CRect rcCreate, HINSTANCE hInstance,
                       IUnknownEx* pIUnknownEx);
    void ShowControl(WORD wShowCmd);
    void SetPosition(int x, int y, int cx, int cy, UINT uFlags);
    void PlayMovie();
    void StopMovie();
    void ReplayMovie();
    bool LoadMovieFile(LPCWSTR pszFileName);
    // One update: draws the control into the window (arguments unused).
    void DrawControl(HDC hDC, const RECT* pRect, BOOL bErase);

    HWND GetControlWnd() const { return m_hWndControl; }
    bool HasControl() const { return m_pShockwaveFlash != nullptr; }
    int GetTotalFrames() const { return m_nTotalFrames; }

    // IUnknown (counted only: the object belongs to its CFlashControl)
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: the player's events, ignored
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                            DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                     UINT* puArgErr) override;

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** ppContainer) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override;
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL fShow) override;
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;

    // IOleWindow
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

    // IOleInPlaceSiteEx
    HRESULT STDMETHODCALLTYPE OnInPlaceActivateEx(BOOL* pfNoRedraw, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivateEx(BOOL fNoRedraw) override;
    HRESULT STDMETHODCALLTYPE RequestUIActivate() override;

    // IOleInPlaceSiteWindowless
    HRESULT STDMETHODCALLTYPE CanWindowlessActivate() override;
    HRESULT STDMETHODCALLTYPE GetCapture() override;
    HRESULT STDMETHODCALLTYPE SetCapture(BOOL fCapture) override;
    HRESULT STDMETHODCALLTYPE GetFocus() override;
    HRESULT STDMETHODCALLTYPE SetFocus(BOOL fFocus) override;
    HRESULT STDMETHODCALLTYPE GetDC(LPCRECT pRect, DWORD grfFlags, HDC* phDC) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hDC) override;
    HRESULT STDMETHODCALLTYPE InvalidateRect(LPCRECT pRect, BOOL fErase) override;
    HRESULT STDMETHODCALLTYPE InvalidateRgn(HRGN hRGN, BOOL fErase) override;
    HRESULT STDMETHODCALLTYPE ScrollRect(INT dx, INT dy, LPCRECT pRectScroll, LPCRECT pRectClip) override;
    HRESULT STDMETHODCALLTYPE AdjustRect(LPRECT prc) override;
    HRESULT STDMETHODCALLTYPE OnDefWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) override;

    // IStorage: not implemented (the player keeps nothing)
    HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                                           IStream** ppstm) override;
    HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR* pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                                         IStream** ppstm) override;
    HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                                            IStorage** ppstg) override;
    HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode,
                                          SNB snbExclude, DWORD reserved, IStorage** ppstg) override;
    HRESULT STDMETHODCALLTYPE CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude,
                                     IStorage* pstgDest) override;
    HRESULT STDMETHODCALLTYPE MoveElementTo(const OLECHAR* pwcsName, IStorage* pstgDest, const OLECHAR* pwcsNewName,
                                            DWORD grfFlags) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD grfCommitFlags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3,
                                           IEnumSTATSTG** ppenum) override;
    HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR* pwcsName) override;
    HRESULT STDMETHODCALLTYPE RenameElement(const OLECHAR* pwcsOldName, const OLECHAR* pwcsNewName) override;
    HRESULT STDMETHODCALLTYPE SetElementTimes(const OLECHAR* pwcsName, const FILETIME* pctime, const FILETIME* patime,
                                              const FILETIME* pmtime) override;
    HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) override;
    HRESULT STDMETHODCALLTYPE SetStateBits(DWORD grfStateBits, DWORD grfMask) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

private:
    // Calls of the player by dispatch id; false when there is no player or it refuses.
    bool CallFlash(DISPID dispid, WORD wFlags, VARIANT* pResult, const VARIANT* pArgs = nullptr, UINT nArgs = 0);
    bool GetFlashLong(DISPID dispid, WORD wFlags, long& nValue);
    void ReleaseControl();
    // Puts the image on the screen; with cbAlpha 0 the window shows nothing.
    void UpdateLayered(HDC hImageDC, int cx, int cy, BYTE cbAlpha);

    HWND m_hWndControl;
    int m_nTotalFrames;
    int m_nLastFrame;
    int m_nSameFrameCount;
    IOleObject* m_pIOleObject;
    IViewObject* m_pIViewObject;
    IViewObjectEx* m_pIViewObjectEx;
    IDispatch* m_pShockwaveFlash;   // the control's IShockwaveFlash (a dual interface)
    IFlashControlSink* m_pIFlashControlSink;
    LONG m_lRefCount;
};

class COMMONKIT_API CFlashControl
{
public:
    CFlashControl();
    virtual ~CFlashControl();
    CFlashControl(const CFlashControl&) = delete;
    CFlashControl& operator=(const CFlashControl&) = delete;

    // WS_POPUP | WS_CLIPSIBLINGS, owned by the parent's window, Commonkit's window class.
    bool CreateControl(CWnd* pParentWnd, CRect rcCreate, IUnknownEx* pIUnknownEx);
    void ShowControl(WORD wShowCmd);
    void SetPosition(int x, int y, int cx, int cy, UINT uFlags);
    void PlayMovie();
    void StopMovie();
    void ReplayMovie();
    bool LoadMovieFile(LPCWSTR pszFileName);

    CFlashActiveX& GetFlashActiveX() { return m_FlashActiveX; }

protected:
    CFlashActiveX m_FlashActiveX;
};
