#include <map>

#include "ui/skin/AnimatedPicture.h"

const CLSID CLSID_KivAnimatedPicture = {0x16A3D730, 0x8A86, 0x4CBC, {0x9F, 0xF8, 0x31, 0x27, 0x04, 0x43, 0x0F, 0x3F}};

namespace {

// Frames without a delay of their own (or with the "none" mark) move at this pace, and no
// frame moves faster than the floor, as browsers treat such pictures.
constexpr UINT kDefaultDelayMs = 100;
constexpr UINT kShortestDelayMs = 20;
constexpr LONG kHimetricPerInch = 2540;

// Thread timers carry no object, so each running timer finds its picture here (UI thread only).
std::map<UINT_PTR, CAnimatedPicture*>& RunningPictures()
{
    static std::map<UINT_PTR, CAnimatedPicture*> pictures;
    return pictures;
}

int g_nLiveCount = 0;

LONG PixelsToHimetric(LONG nPixels, int nPixelsPerInch)
{
    return ::MulDiv(nPixels, kHimetricPerInch, nPixelsPerInch > 0 ? nPixelsPerInch : 96);
}

} // namespace

CAnimatedPicture::CAnimatedPicture()
    : m_ulRefCount(1), m_nFrame(0), m_uTimer(0), m_hHost(nullptr), m_pClientSite(nullptr), m_rcDrawn{},
      m_bDrawn(false)
{
    ++g_nLiveCount;
}

CAnimatedPicture::~CAnimatedPicture()
{
    StopMoving();
    if (m_pClientSite)
        m_pClientSite->Release();
    --g_nLiveCount;
}

CAnimatedPicture* CAnimatedPicture::Create(LPCWSTR pszImagePath)
{
    if (!pszImagePath || pszImagePath[0] == L'\0')
        return nullptr;
    CAnimatedPicture* pPicture = new CAnimatedPicture();
    if (!pPicture->m_Image.LoadFromFile(pszImagePath) || pPicture->m_Image.GetFrameCount() == 0 ||
        pPicture->m_Image.GetWidth() == 0 || pPicture->m_Image.GetHeight() == 0)
    {
        pPicture->Release();
        return nullptr;
    }
    return pPicture;
}

int CAnimatedPicture::GetLiveCount()
{
    return g_nLiveCount;
}

void CAnimatedPicture::SetHostWindow(HWND hHost)
{
    m_hHost = hHost;
    m_bDrawn = false;
    if (m_hHost && m_Image.GetFrameCount() > 1)
        Schedule();
    else
        StopMoving();
}

SIZEL CAnimatedPicture::GetHimetricExtent() const
{
    HDC hScreen = ::GetDC(nullptr);
    const int nDpiX = hScreen ? ::GetDeviceCaps(hScreen, LOGPIXELSX) : 96;
    const int nDpiY = hScreen ? ::GetDeviceCaps(hScreen, LOGPIXELSY) : 96;
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    return SIZEL{PixelsToHimetric(m_Image.GetWidth(), nDpiX), PixelsToHimetric(m_Image.GetHeight(), nDpiY)};
}

void CAnimatedPicture::Schedule()
{
    const tagGIFFrameInfo& frame = m_Image.GetFrameArray().GetAt(m_nFrame);
    UINT uDelay = (frame.nDelay == 0 || frame.nDelay == 0xFFFF) ? kDefaultDelayMs : frame.nDelay * 10;
    if (uDelay < kShortestDelayMs)
        uDelay = kShortestDelayMs;
    const UINT_PTR uTimer = ::SetTimer(nullptr, m_uTimer, uDelay, &CAnimatedPicture::OnTimer);
    if (uTimer == 0)
        return;
    if (uTimer != m_uTimer)
    {
        if (m_uTimer)
            RunningPictures().erase(m_uTimer);
        m_uTimer = uTimer;
        RunningPictures()[m_uTimer] = this;
    }
}

void CAnimatedPicture::StopMoving()
{
    if (m_uTimer == 0)
        return;
    ::KillTimer(nullptr, m_uTimer);
    RunningPictures().erase(m_uTimer);
    m_uTimer = 0;
}

void CALLBACK CAnimatedPicture::OnTimer(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    auto it = RunningPictures().find(uTimer);
    if (it == RunningPictures().end())
    {
        ::KillTimer(nullptr, uTimer);
        return;
    }
    it->second->Step();
}

void CAnimatedPicture::Step()
{
    if (!m_hHost || !::IsWindow(m_hHost))
    {
        StopMoving();
        return;
    }
    m_nFrame = (m_nFrame + 1) % m_Image.GetFrameCount();
    // Before the first paint the place is unknown; the whole window then draws it.
    ::InvalidateRect(m_hHost, m_bDrawn ? &m_rcDrawn : nullptr, FALSE);
    Schedule();
}

// ---- IUnknown

HRESULT CAnimatedPicture::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IOleObject)
        *ppvObject = static_cast<IOleObject*>(this);
    else if (riid == IID_IViewObject || riid == IID_IViewObject2)
        *ppvObject = static_cast<IViewObject2*>(this);
    else
    {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CAnimatedPicture::AddRef()
{
    return ++m_ulRefCount;
}

ULONG CAnimatedPicture::Release()
{
    const ULONG ulCount = --m_ulRefCount;
    if (ulCount == 0)
        delete this;
    return ulCount;
}

// ---- IOleObject

HRESULT CAnimatedPicture::SetClientSite(IOleClientSite* pClientSite)
{
    if (pClientSite)
        pClientSite->AddRef();
    if (m_pClientSite)
        m_pClientSite->Release();
    m_pClientSite = pClientSite;
    return S_OK;
}

HRESULT CAnimatedPicture::GetClientSite(IOleClientSite** ppClientSite)
{
    if (!ppClientSite)
        return E_POINTER;
    *ppClientSite = m_pClientSite;
    if (m_pClientSite)
        m_pClientSite->AddRef();
    return S_OK;
}

HRESULT CAnimatedPicture::SetHostNames(LPCOLESTR, LPCOLESTR)
{
    return S_OK;
}

HRESULT CAnimatedPicture::Close(DWORD)
{
    // The container is done with the picture (its text was cleared): no more steps.
    SetHostWindow(nullptr);
    return SetClientSite(nullptr);
}

HRESULT CAnimatedPicture::SetMoniker(DWORD, IMoniker*)
{
    return E_NOTIMPL;
}

HRESULT CAnimatedPicture::GetMoniker(DWORD, DWORD, IMoniker** ppMoniker)
{
    if (ppMoniker)
        *ppMoniker = nullptr;
    return E_NOTIMPL;
}

HRESULT CAnimatedPicture::InitFromData(IDataObject*, BOOL, DWORD)
{
    return E_NOTIMPL;
}

HRESULT CAnimatedPicture::GetClipboardData(DWORD, IDataObject** ppDataObject)
{
    if (ppDataObject)
        *ppDataObject = nullptr;
    return E_NOTIMPL;
}

HRESULT CAnimatedPicture::DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT)
{
    return S_OK;
}

HRESULT CAnimatedPicture::EnumVerbs(IEnumOLEVERB** ppEnumOleVerb)
{
    if (ppEnumOleVerb)
        *ppEnumOleVerb = nullptr;
    return OLE_S_USEREG;
}

HRESULT CAnimatedPicture::Update()
{
    return S_OK;
}

HRESULT CAnimatedPicture::IsUpToDate()
{
    return S_OK;
}

HRESULT CAnimatedPicture::GetUserClassID(CLSID* pClsid)
{
    if (!pClsid)
        return E_POINTER;
    *pClsid = CLSID_KivAnimatedPicture;
    return S_OK;
}

HRESULT CAnimatedPicture::GetUserType(DWORD, LPOLESTR* pszUserType)
{
    if (pszUserType)
        *pszUserType = nullptr;
    return OLE_S_USEREG;
}

HRESULT CAnimatedPicture::SetExtent(DWORD, SIZEL*)
{
    return E_NOTIMPL;
}

HRESULT CAnimatedPicture::GetExtent(DWORD dwDrawAspect, SIZEL* pSizel)
{
    if (!pSizel)
        return E_POINTER;
    if (dwDrawAspect != DVASPECT_CONTENT)
        return E_FAIL;
    *pSizel = GetHimetricExtent();
    return S_OK;
}

HRESULT CAnimatedPicture::Advise(IAdviseSink*, DWORD* pdwConnection)
{
    if (pdwConnection)
        *pdwConnection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CAnimatedPicture::Unadvise(DWORD)
{
    return OLE_E_NOCONNECTION;
}

HRESULT CAnimatedPicture::EnumAdvise(IEnumSTATDATA** ppEnumAdvise)
{
    if (ppEnumAdvise)
        *ppEnumAdvise = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CAnimatedPicture::GetMiscStatus(DWORD, DWORD* pdwStatus)
{
    if (!pdwStatus)
        return E_POINTER;
    *pdwStatus = OLEMISC_STATIC | OLEMISC_CANTLINKINSIDE;
    return S_OK;
}

HRESULT CAnimatedPicture::SetColorScheme(LOGPALETTE*)
{
    return E_NOTIMPL;
}

// ---- IViewObject2

HRESULT CAnimatedPicture::Draw(DWORD dwDrawAspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw,
                               LPCRECTL lprcBounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    if (dwDrawAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!hdcDraw || !lprcBounds)
        return E_INVALIDARG;
    const LONG cxBounds = lprcBounds->right - lprcBounds->left;
    const LONG cyBounds = lprcBounds->bottom - lprcBounds->top;
    const LONG cxImage = m_Image.GetWidth();
    const LONG cyImage = m_Image.GetHeight();
    if (cxBounds <= 0 || cyBounds <= 0)
        return S_OK;

    auto render = [&](int nIndex) {
        const tagGIFFrameInfo& frame = m_Image.GetFrameArray().GetAt(nIndex);
        if (!frame.pPicture)
            return;
        OLE_XSIZE_HIMETRIC hmWidth = 0;
        OLE_YSIZE_HIMETRIC hmHeight = 0;
        frame.pPicture->get_Width(&hmWidth);
        frame.pPicture->get_Height(&hmHeight);
        const LONG x = lprcBounds->left + ::MulDiv(frame.wLeft, cxBounds, cxImage);
        const LONG y = lprcBounds->top + ::MulDiv(frame.wTop, cyBounds, cyImage);
        const LONG cx = ::MulDiv(frame.wWidth, cxBounds, cxImage);
        const LONG cy = ::MulDiv(frame.wHeight, cyBounds, cyImage);
        frame.pPicture->Render(hdcDraw, x, y, cx, cy, 0, hmHeight, hmWidth, -hmHeight, nullptr);
    };
    // A frame that covers only part of the picture is drawn over the first one.
    const tagGIFFrameInfo& current = m_Image.GetFrameArray().GetAt(m_nFrame);
    if (m_nFrame != 0 && (current.wLeft != 0 || current.wTop != 0 || current.wWidth < cxImage ||
                          current.wHeight < cyImage))
        render(0);
    render(m_nFrame);

    if (m_hHost && ::WindowFromDC(hdcDraw) == m_hHost)
    {
        m_rcDrawn = RECT{lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
        m_bDrawn = true;
    }
    return S_OK;
}

HRESULT CAnimatedPicture::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** ppColorSet)
{
    if (ppColorSet)
        *ppColorSet = nullptr;
    return S_FALSE;
}

HRESULT CAnimatedPicture::Freeze(DWORD, LONG, void*, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT CAnimatedPicture::Unfreeze(DWORD)
{
    return E_NOTIMPL;
}

HRESULT CAnimatedPicture::SetAdvise(DWORD, DWORD, IAdviseSink*)
{
    return S_OK;
}

HRESULT CAnimatedPicture::GetAdvise(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink)
{
    if (pAspects)
        *pAspects = 0;
    if (pAdvf)
        *pAdvf = 0;
    if (ppAdvSink)
        *ppAdvSink = nullptr;
    return S_OK;
}

HRESULT CAnimatedPicture::GetExtent(DWORD dwDrawAspect, LONG, DVTARGETDEVICE*, LPSIZEL lpsizel)
{
    return GetExtent(dwDrawAspect, lpsizel);
}
