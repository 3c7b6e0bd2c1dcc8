/*
 * Plays a Flash movie in a layered popup window with per-pixel transparency. CFlashActiveX creates
 * the player as an OLE object and serves as its client site, windowless in-place site and storage.
 * The player's InvalidateRect calls drive the display: each one renders the current frame into a
 * 32-bit bitmap, pushes it to the window and checks whether the movie has ended. The working order
 * is CreateControl, LoadMovieFile, PlayMovie, and nothing is drawn until loading has set the frame
 * count. CFlashControl forwards to this object and supplies the window style and module.
 */
#include <windows.h>
#include <ocidl.h>
#include <ole2.h>
#include <oleauto.h>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/web/FlashControl.h"
#include "platform/framework/Image.h"
#include "platform/framework/Wnd.h"

namespace
{

const WCHAR kFlashClass[] = L"KivFalshClass";

// IShockwaveFlash's published dispatch ids.
enum : DISPID
{
    DISPID_FLASH_LOOP = 106,
    DISPID_FLASH_PLAY = 112,
    DISPID_FLASH_REWIND = 116,
    DISPID_FLASH_TOTALFRAMES = 124,
    DISPID_FLASH_STOPPLAY = 126,
    DISPID_FLASH_CURRENTFRAME = 128,
    DISPID_FLASH_ISPLAYING = 129,
    DISPID_FLASH_WMODE = 133,
    DISPID_FLASH_LOADMOVIE = 142,
};

// Taking the pointer by reference lets it null the owner's variable, so ReleaseControl can run on
// a half-built object or run twice.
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

// ---- CFlashActiveX

CFlashActiveX::CFlashActiveX()
    : m_hWndControl(nullptr),
      m_nTotalFrames(0),
      m_nLastFrame(-2),
      m_nSameFrameCount(0),
      m_pIOleObject(nullptr),
      m_pIViewObject(nullptr),
      m_pIViewObjectEx(nullptr),
      m_pShockwaveFlash(nullptr),
      m_pIFlashControlSink(nullptr),
      m_lRefCount(0)
{
}

// The player goes before the window, because closing it may call back into this site, whose
// GetWindow and GetWindowContext report m_hWndControl.
CFlashActiveX::~CFlashActiveX()
{
    ReleaseControl();
    if (m_hWndControl)
    {
        ::DestroyWindow(m_hWndControl);
        m_hWndControl = nullptr;
    }
}

// Drops the player but keeps the window. CreateControl also uses it to back out when a needed
// interface is absent.
void CFlashActiveX::ReleaseControl()
{
    SafeRelease(m_pIViewObjectEx);
    SafeRelease(m_pIViewObject);
    SafeRelease(m_pShockwaveFlash);
    if (m_pIOleObject)
    {
        // Close ends the running object before the last reference held here is dropped; nothing is
        // saved, as the storage below stores nothing.
        m_pIOleObject->Close(OLECLOSE_NOSAVE);
        SafeRelease(m_pIOleObject);
    }
}

// Makes one window per object: once the window exists, even if its player could not be created,
// further calls return FALSE.
BOOL CFlashActiveX::CreateControl(DWORD dwStyle, CWnd* pParentWnd, CRect rcCreate, HINSTANCE hInstance,
                                  IUnknownEx* pIUnknownEx)
{
    if (m_hWndControl)
        return FALSE;

    WNDCLASSW wc{};
    // The class is registered on first use for this module. DefWindowProcW is enough, since the
    // picture comes from UpdateLayeredWindow and not from WM_PAINT.
    if (!::GetClassInfoW(hInstance, kFlashClass, &wc))
    {
        wc = WNDCLASSW{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInstance;
        wc.lpszClassName = kFlashClass;
        ::RegisterClassW(&wc);
    }

    // DrawControl reports the end of the movie through this pointer, so the object behind it must
    // live as long as the movie can play. It may be null, and then nobody is told.
    if (pIUnknownEx)
        m_pIFlashControlSink =
            static_cast<IFlashControlSink*>(pIUnknownEx->QueryInterface(IID_IFlashControlSink, KIV_INTERFACE_VERSION));

    // WS_EX_LAYERED is required by UpdateLayeredWindow. The window must exist before the player
    // does, because the site calls during activation hand out its handle and client area.
    m_hWndControl = ::CreateWindowExW(WS_EX_LAYERED, kFlashClass, L"", dwStyle, rcCreate.left, rcCreate.top,
                                      rcCreate.Width(), rcCreate.Height(), CWnd::HandleOf(pParentWnd), nullptr,
                                      hInstance, nullptr);
    if (!m_hWndControl)
        return FALSE;

    // This object is passed as both client site and storage, so the player holds pointers into it
    // until ReleaseControl.
    HRESULT hr = ::OleCreate(CLSID_KivShockwaveFlash, IID_IOleObject, OLERENDER_DRAW, nullptr,
                             static_cast<IOleClientSite*>(this), static_cast<IStorage*>(this),
                             reinterpret_cast<void**>(&m_pIOleObject));
    if (FAILED(hr) || !m_pIOleObject)
    {
        // No player on this machine (or it is broken): no prompt, the window stays empty.
        m_pIOleObject = nullptr;
        return FALSE;
    }
    ::OleSetContainedObject(m_pIOleObject, TRUE);

    // The calls that load and play a movie go through this interface, so a player without it is
    // released again.
    if (FAILED(m_pIOleObject->QueryInterface(IID_KivIShockwaveFlash, reinterpret_cast<void**>(&m_pShockwaveFlash))) ||
        !m_pShockwaveFlash)
    {
        m_pShockwaveFlash = nullptr;
        ReleaseControl();
        return FALSE;
    }
    // The newer view interface is preferred and the older one is the fallback. OleDraw needs only
    // one of them, so creation fails only when both are refused.
    if (FAILED(m_pIOleObject->QueryInterface(IID_IViewObjectEx, reinterpret_cast<void**>(&m_pIViewObjectEx))))
        m_pIViewObjectEx = nullptr;
    if (!m_pIViewObjectEx &&
        FAILED(m_pIOleObject->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&m_pIViewObject))))
        m_pIViewObject = nullptr;
    if (!m_pIViewObjectEx && !m_pIViewObject)
    {
        ReleaseControl();
        return FALSE;
    }

    // The mode is set before activation, so that the player starts without an opaque background of
    // its own.
    VARIANT mode;
    ::VariantInit(&mode);
    mode.vt = VT_BSTR;
    mode.bstrVal = ::SysAllocString(L"transparent");
    CallFlash(DISPID_FLASH_WMODE, DISPATCH_PROPERTYPUT, nullptr, &mode, 1);
    ::VariantClear(&mode);

    hr = m_pIOleObject->DoVerb(OLEIVERB_UIACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, nullptr, nullptr);
    return SUCCEEDED(hr);
}

void CFlashActiveX::ShowControl(WORD wShowCmd)
{
    if (m_hWndControl)
        ::ShowWindow(m_hWndControl, wShowCmd);
}

void CFlashActiveX::SetPosition(int x, int y, int cx, int cy, UINT uFlags)
{
    // SWP_NOZORDER is forced because the null insert-after handle would otherwise mean HWND_TOP
    // and raise the window.
    if (m_hWndControl)
        ::SetWindowPos(m_hWndControl, nullptr, x, y, cx, cy, uFlags | SWP_NOZORDER);
}

// Takes up to two arguments in their natural order and returns false without a player or with more
// arguments. The variants are copied bitwise, so strings stay the caller's to free. For LoadMovie,
// the pair (0, file) becomes args[1] = 0 and args[0] = file.
bool CFlashActiveX::CallFlash(DISPID dispid, WORD wFlags, VARIANT* pResult, const VARIANT* pArgs, UINT nArgs)
{
    if (!m_pShockwaveFlash)
        return false;
    VARIANT args[2];
    if (nArgs > ARRAYSIZE(args))
        return false;
    // IDispatch takes the arguments last first.
    for (UINT i = 0; i < nArgs; ++i)
        args[nArgs - 1 - i] = pArgs[i];
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{};
    params.rgvarg = nArgs ? args : nullptr;
    params.cArgs = nArgs;
    // Automation expects the new value of a property put to be named DISPID_PROPERTYPUT; without
    // that name the call is refused.
    if (wFlags & DISPATCH_PROPERTYPUT)
    {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    if (pResult)
        ::VariantInit(pResult);
    // Zeroed so that the three strings can be freed whether or not the call failed: SysFreeString
    // ignores null.
    EXCEPINFO excep{};
    UINT uArgErr = 0;
    const HRESULT hr = m_pShockwaveFlash->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params, pResult,
                                                 &excep, &uArgErr);
    ::SysFreeString(excep.bstrSource);
    ::SysFreeString(excep.bstrDescription);
    ::SysFreeString(excep.bstrHelpFile);
    return SUCCEEDED(hr);
}

// Converts whatever type the player returns to a long. On failure nValue keeps its old value, so
// callers set their default beforehand.
bool CFlashActiveX::GetFlashLong(DISPID dispid, WORD wFlags, long& nValue)
{
    VARIANT result;
    if (!CallFlash(dispid, wFlags, &result))
        return false;
    const bool bOK = SUCCEEDED(::VariantChangeType(&result, &result, 0, VT_I4));
    if (bOK)
        nValue = result.lVal;
    ::VariantClear(&result);
    return bOK;
}

// Looping is switched off so that the movie comes to rest on its last frame instead of starting
// again.
void CFlashActiveX::PlayMovie()
{
    CallFlash(DISPID_FLASH_REWIND, DISPATCH_METHOD, nullptr);
    CallFlash(DISPID_FLASH_PLAY, DISPATCH_METHOD, nullptr);
    VARIANT loop;
    ::VariantInit(&loop);
    loop.vt = VT_BOOL;
    loop.boolVal = VARIANT_FALSE;
    CallFlash(DISPID_FLASH_LOOP, DISPATCH_PROPERTYPUT, nullptr, &loop, 1);
}

void CFlashActiveX::StopMovie()
{
    CallFlash(DISPID_FLASH_STOPPLAY, DISPATCH_METHOD, nullptr);
}

// Leaves the loop property as it is, so a replay after PlayMovie also runs once.
void CFlashActiveX::ReplayMovie()
{
    CallFlash(DISPID_FLASH_REWIND, DISPATCH_METHOD, nullptr);
    CallFlash(DISPID_FLASH_PLAY, DISPATCH_METHOD, nullptr);
}

bool CFlashActiveX::LoadMovieFile(LPCWSTR pszFileName)
{
    if (!m_pShockwaveFlash || !pszFileName || !*pszFileName)
        return false;
    // If the query fails, nPlaying stays 0 and the movie counts as not playing.
    long nPlaying = 0;
    if (GetFlashLong(DISPID_FLASH_ISPLAYING, DISPATCH_METHOD, nPlaying) && nPlaying)
        StopMovie();

    VARIANT args[2];
    ::VariantInit(&args[0]);
    args[0].vt = VT_I4;
    // Layer 0 is the base level, so the new file replaces the current movie instead of being
    // stacked on it.
    args[0].lVal = 0;
    ::VariantInit(&args[1]);
    args[1].vt = VT_BSTR;
    args[1].bstrVal = ::SysAllocString(pszFileName);
    const bool bLoaded = CallFlash(DISPID_FLASH_LOADMOVIE, DISPATCH_METHOD, nullptr, args, 2);
    ::VariantClear(&args[1]);
    if (!bLoaded)
        return false;

    long nTotal = 0;
    // A count that is unreadable or not positive becomes 0, which makes DrawControl return early.
    GetFlashLong(DISPID_FLASH_TOTALFRAMES, DISPATCH_PROPERTYGET, nTotal);
    m_nTotalFrames = nTotal > 0 ? static_cast<int>(nTotal) : 0;
    // -2 differs from frame 0 and also from -1, so the first draw after loading counts as a new
    // frame.
    m_nLastFrame = -2;
    m_nSameFrameCount = 0;
    return true;
}

// Copies the bitmap to the window at its present position and sets the window's size to cx by cy.
// cbAlpha scales each pixel's own alpha: at 255 a pixel of alpha 128 stays 128, at 0 the whole
// picture vanishes.
void CFlashActiveX::UpdateLayered(HDC hImageDC, int cx, int cy, BYTE cbAlpha)
{
    if (!m_hWndControl || !hImageDC || cx <= 0 || cy <= 0)
        return;
    RECT rcWindow;
    ::GetWindowRect(m_hWndControl, &rcWindow);
    POINT ptWindow = {rcWindow.left, rcWindow.top};
    POINT ptSource = {0, 0};
    SIZE size = {cx, cy};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, cbAlpha, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(m_hWndControl, nullptr, &ptWindow, &size, hImageDC, &ptSource, 0, &blend, ULW_ALPHA);
}

// The arguments are ignored: each call renders the full client area, then decides whether the
// movie is over.
void CFlashActiveX::DrawControl(HDC, const RECT*, BOOL)
{
    if (!m_hWndControl || !m_pShockwaveFlash || m_nTotalFrames == 0)
        return;
    RECT rcClient;
    ::GetClientRect(m_hWndControl, &rcClient);
    const int cx = rcClient.right - rcClient.left;
    const int cy = rcClient.bottom - rcClient.top;
    IUnknown* pView = m_pIViewObjectEx ? static_cast<IUnknown*>(m_pIViewObjectEx) : m_pIViewObject;
    if (cx <= 0 || cy <= 0 || !pView)
        return;

    // ULW_ALPHA needs a 32-bit bitmap with an alpha channel; a plain screen-compatible one would
    // lose the transparency.
    CImage image;
    if (!image.Create(cx, cy, 32, CImage::createAlphaChannel))
        return;
    HDC hDC = image.GetDC();
    ::OleDraw(pView, DVASPECT_TRANSPARENT, hDC, &rcClient);

    // If the frame cannot be read it counts as 0, so repeated failures also end the movie through
    // the same-frame counter.
    long nFrame = 0;
    GetFlashLong(DISPID_FLASH_CURRENTFRAME, DISPATCH_METHOD, nFrame);
    const int f = static_cast<int>(nFrame);
    if (f == m_nLastFrame)
    {
        ++m_nSameFrameCount;
    }
    else
    {
        m_nLastFrame = f;
        m_nSameFrameCount = 0;
    }
    // Frames count from 0: with 30 frames the movie ends at frame 29, since 29 + 1 >= 30, and a
    // one-frame movie ends at its first draw. The second test catches a movie that halts early:
    // the first sight of a frame sets the counter to 0, so FINISH_SAME_FRAMES further draws of it
    // are needed.
    const bool bFinished = f + 1 >= m_nTotalFrames || m_nSameFrameCount >= FINISH_SAME_FRAMES;
    if (bFinished)
        StopMovie();
    // A finished movie is pushed with alpha 0, which makes the window invisible without hiding it;
    // ShowControl is left to the owner.
    UpdateLayered(hDC, cx, cy, bFinished ? 0 : 255);
    image.ReleaseDC();
    // Told last: an owner that hides or drops the control from here finds nothing half done.
    if (bFinished && m_pIFlashControlSink)
        m_pIFlashControlSink->OnEventFlashFinish();
}

// IUnknown
HRESULT CFlashActiveX::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    // Several bases derive from IUnknown, so the cast through IDispatch settles which pointer is
    // the object's identity. The three site interfaces extend one another, so the windowless one
    // serves for all of them.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, DIID_KivShockwaveFlashEvents))
        *ppvObject = static_cast<IDispatch*>(this);
    else if (IsEqualIID(riid, IID_IOleInPlaceSite) || IsEqualIID(riid, IID_IOleInPlaceSiteEx) ||
             IsEqualIID(riid, IID_IOleInPlaceSiteWindowless))
        *ppvObject = static_cast<IOleInPlaceSiteWindowless*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CFlashActiveX::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_lRefCount));
}

// Reaching zero deletes nothing: the object's life belongs to its holder, as with CFlashControl's
// m_FlashActiveX.
ULONG CFlashActiveX::Release()
{
    return static_cast<ULONG>(::InterlockedDecrement(&m_lRefCount));
}

// IDispatch
HRESULT CFlashActiveX::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
HRESULT CFlashActiveX::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT CFlashActiveX::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
// Events from the player are accepted and ignored; the end of a movie is found by DrawControl's
// frame count instead.
HRESULT CFlashActiveX::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) { return S_OK; }

// IOleClientSite
HRESULT CFlashActiveX::SaveObject() { return E_NOTIMPL; }
HRESULT CFlashActiveX::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk)
        *ppmk = nullptr;
    return E_NOTIMPL;
}
HRESULT CFlashActiveX::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer)
        *ppContainer = nullptr;
    return E_NOINTERFACE;
}
HRESULT CFlashActiveX::ShowObject() { return S_OK; }
HRESULT CFlashActiveX::OnShowWindow(BOOL) { return E_NOTIMPL; }
HRESULT CFlashActiveX::RequestNewObjectLayout() { return E_NOTIMPL; }

// IOleWindow
HRESULT CFlashActiveX::GetWindow(HWND* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    *phwnd = m_hWndControl;
    return S_OK;
}
HRESULT CFlashActiveX::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// IOleInPlaceSite
HRESULT CFlashActiveX::CanInPlaceActivate() { return S_OK; }
HRESULT CFlashActiveX::OnInPlaceActivate() { return S_OK; }
HRESULT CFlashActiveX::OnUIActivate() { return S_OK; }
// Reports no frame or document interface, and the whole client area as both position and clip.
// Before the window exists the rectangles are empty.
HRESULT CFlashActiveX::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                        LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (ppFrame)
        *ppFrame = nullptr;
    if (ppDoc)
        *ppDoc = nullptr;
    RECT rcClient = {};
    if (m_hWndControl)
        ::GetClientRect(m_hWndControl, &rcClient);
    if (lprcPosRect)
        *lprcPosRect = rcClient;
    if (lprcClipRect)
        *lprcClipRect = rcClient;
    if (lpFrameInfo)
    {
        lpFrameInfo->cb = sizeof(OLEINPLACEFRAMEINFO);
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = m_hWndControl;
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}
HRESULT CFlashActiveX::Scroll(SIZE) { return E_NOTIMPL; }
HRESULT CFlashActiveX::OnUIDeactivate(BOOL) { return S_OK; }
HRESULT CFlashActiveX::OnInPlaceDeactivate() { return S_OK; }
HRESULT CFlashActiveX::DiscardUndoState() { return E_NOTIMPL; }
HRESULT CFlashActiveX::DeactivateAndUndo() { return E_NOTIMPL; }
HRESULT CFlashActiveX::OnPosRectChange(LPCRECT) { return S_OK; }

// IOleInPlaceSiteEx
HRESULT CFlashActiveX::OnInPlaceActivateEx(BOOL* pfNoRedraw, DWORD)
{
    // FALSE tells the player that it should redraw itself on activation.
    if (pfNoRedraw)
        *pfNoRedraw = FALSE;
    return S_OK;
}
HRESULT CFlashActiveX::OnInPlaceDeactivateEx(BOOL) { return S_FALSE; }
HRESULT CFlashActiveX::RequestUIActivate() { return S_FALSE; }

// IOleInPlaceSiteWindowless
HRESULT CFlashActiveX::CanWindowlessActivate() { return S_OK; }
// S_FALSE here and in SetCapture means the player neither holds nor gets the mouse capture.
HRESULT CFlashActiveX::GetCapture() { return S_FALSE; }
HRESULT CFlashActiveX::SetCapture(BOOL) { return S_FALSE; }
HRESULT CFlashActiveX::GetFocus() { return S_OK; }
HRESULT CFlashActiveX::SetFocus(BOOL) { return S_OK; }
// No device context is given out, so the player cannot paint directly and its picture reaches the
// window only through DrawControl.
HRESULT CFlashActiveX::GetDC(LPCRECT, DWORD, HDC* phDC)
{
    if (phDC)
        *phDC = nullptr;
    return S_FALSE;
}
HRESULT CFlashActiveX::ReleaseDC(HDC) { return S_FALSE; }
// Draws at once instead of queueing a paint message, so the player's own redraw requests set the
// pace of the display and of the end check.
HRESULT CFlashActiveX::InvalidateRect(LPCRECT pRect, BOOL fErase)
{
    DrawControl(nullptr, pRect, fErase);
    return S_OK;
}
// Accepted without drawing; only the rectangle form produces a frame.
HRESULT CFlashActiveX::InvalidateRgn(HRGN, BOOL) { return S_OK; }
HRESULT CFlashActiveX::ScrollRect(INT, INT, LPCRECT, LPCRECT) { return E_NOTIMPL; }
HRESULT CFlashActiveX::AdjustRect(LPRECT) { return S_FALSE; }
HRESULT CFlashActiveX::OnDefWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) { return S_FALSE; }

// IStorage
HRESULT CFlashActiveX::CreateStream(const OLECHAR*, DWORD, DWORD, DWORD, IStream**) { return E_NOTIMPL; }
HRESULT CFlashActiveX::OpenStream(const OLECHAR*, void*, DWORD, DWORD, IStream**) { return E_NOTIMPL; }
HRESULT CFlashActiveX::CreateStorage(const OLECHAR*, DWORD, DWORD, DWORD, IStorage**) { return E_NOTIMPL; }
HRESULT CFlashActiveX::OpenStorage(const OLECHAR*, IStorage*, DWORD, SNB, DWORD, IStorage**) { return E_NOTIMPL; }
HRESULT CFlashActiveX::CopyTo(DWORD, const IID*, SNB, IStorage*) { return E_NOTIMPL; }
HRESULT CFlashActiveX::MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) { return E_NOTIMPL; }
HRESULT CFlashActiveX::Commit(DWORD) { return E_NOTIMPL; }
HRESULT CFlashActiveX::Revert() { return E_NOTIMPL; }
HRESULT CFlashActiveX::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG**) { return E_NOTIMPL; }
HRESULT CFlashActiveX::DestroyElement(const OLECHAR*) { return E_NOTIMPL; }
HRESULT CFlashActiveX::RenameElement(const OLECHAR*, const OLECHAR*) { return E_NOTIMPL; }
HRESULT CFlashActiveX::SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*)
{
    return E_NOTIMPL;
}
// Accepted, unlike the other storage calls, because OLE may record the class id in the storage
// while creating the object.
HRESULT CFlashActiveX::SetClass(REFCLSID) { return S_OK; }
HRESULT CFlashActiveX::SetStateBits(DWORD, DWORD) { return E_NOTIMPL; }
HRESULT CFlashActiveX::Stat(STATSTG*, DWORD) { return E_NOTIMPL; }

// ---- CFlashControl

CFlashControl::CFlashControl() = default;
CFlashControl::~CFlashControl() = default;

// WS_POPUP makes this a top-level window, so rcCreate is in screen coordinates and the parent acts
// as owner. WS_VISIBLE is absent, so nothing shows before ShowControl.
bool CFlashControl::CreateControl(CWnd* pParentWnd, CRect rcCreate, IUnknownEx* pIUnknownEx)
{
    return m_FlashActiveX.CreateControl(WS_POPUP | WS_CLIPSIBLINGS, pParentWnd, rcCreate,
                                        CommonkitModule(), pIUnknownEx) != FALSE;
}

void CFlashControl::ShowControl(WORD wShowCmd) { m_FlashActiveX.ShowControl(wShowCmd); }
// Coordinates are screen coordinates here too, so an owner that moves has to move the movie window
// itself.
void CFlashControl::SetPosition(int x, int y, int cx, int cy, UINT uFlags)
{
    m_FlashActiveX.SetPosition(x, y, cx, cy, uFlags);
}
void CFlashControl::PlayMovie() { m_FlashActiveX.PlayMovie(); }
void CFlashControl::StopMovie() { m_FlashActiveX.StopMovie(); }
void CFlashControl::ReplayMovie() { m_FlashActiveX.ReplayMovie(); }
bool CFlashControl::LoadMovieFile(LPCWSTR pszFileName) { return m_FlashActiveX.LoadMovieFile(pszFileName); }
