/*
 * Draws bitmaps through the Direct2D engine or through GDI, choosing the path anew on each draw.
 * Loading gives an image two forms: a bitmap registered with the engine under a key, and the DIB
 * section of the CImage base. CBitImage finds its target window through PassEngine, while
 * CBitImageEx uses the window stored at load. Without an engine, both fall back to CImage::BitBlt
 * or the PictorDraw helpers, which work from the DIB section. The short overloads fill in the
 * whole image's size and call the long ones, so a change to path selection belongs in the long
 * forms.
 */
#include <windows.h>

#include <cstring>

#include "ui/images/BitImage.h"
#include "ui/images/ImageDraw.h"

namespace {

// The engine when a drawing pass is open, with the pass's window.
ID2DInterface* PassEngine(CWnd*& pWnd)
{
    // The window is written to the caller's variable before either test, so it may be set even
    // when the returned engine is null. Callers must decide on the returned pointer, not on pWnd.
    pWnd = CGlint::GetCurrentWnd();
    if (pWnd == nullptr)
        return nullptr;
    return CGlint::GetLoadedGlint();
}

// Lets callers pass a null CDC: the result is then a null HDC instead of a call through a null
// pointer. On the engine path most draws never reach this helper, since the DC is not used there.
HDC SafeHdc(CDC* pDC)
{
    return pDC != nullptr ? pDC->GetSafeHdc() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- CBitImage

CBitImage::CBitImage()
{
    // The key array has no initializer of its own, so without this an image copied before loading
    // would copy indeterminate characters.
    std::memset(m_szImageKey, 0, sizeof(m_szImageKey));
}

// The base must be named in the initializer list; otherwise CImage would be default-constructed
// and the copy would have a key but no bitmap from the source.
CBitImage::CBitImage(const CBitImage& other) : CImage(other)
{
    // The copy draws the same engine bitmap as the source, with no second registration.
    // m_szImageKey is an array, so sizeof covers the whole buffer in bytes, not the size of a
    // pointer.
    std::memcpy(m_szImageKey, other.m_szImageKey, sizeof(m_szImageKey));
}

CBitImage& CBitImage::operator=(const CBitImage& other)
{
    // Self-assignment must stop here, because memcpy does not allow its source and destination to
    // overlap.
    if (this != &other)
    {
        CImage::operator=(other);
        std::memcpy(m_szImageKey, other.m_szImageKey, sizeof(m_szImageKey));
    }
    return *this;
}

CBitImage::~CBitImage() = default;

bool CBitImage::LoadFromResource(HINSTANCE hInstance, UINT uResourceID)
{
    // The engine receives the key buffer that later draws pass back to it. Its answer is not
    // checked: the return value speaks for the DIB section alone.
    if (ID2DInterface* pEngine = CGlint::GetGlint())
        pEngine->LoadBitmapID(nullptr, hInstance, uResourceID, m_szImageKey);
    // The DIB section is needed even when the engine draws, since the short overloads take width
    // and height from it and region creation works on it. The CImage:: qualifier keeps the call
    // from recursing into this overload.
    return CImage::LoadFromResource(hInstance, uResourceID) != FALSE;
}

bool CBitImage::LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResource)
{
    // Same sequence as the overload taking a numeric ID, but the resource is looked up by name.
    if (ID2DInterface* pEngine = CGlint::GetGlint())
        pEngine->LoadBitmapName(nullptr, hInstance, pszResource, m_szImageKey);
    return CImage::LoadFromResource(hInstance, pszResource) != FALSE;
}

// During a pass both hDestDC and dwROP go unused: the output goes to the pass's window as a plain
// copy at alpha 255, which is full opacity. Code that draws into a memory DC while a pass is open
// therefore does not fill that DC.
int CBitImage::BitBlt(HDC hDestDC, int x, int y, int cx, int cy, int xSrc, int ySrc, DWORD dwROP)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawPartImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, 255) ? TRUE : FALSE;
    return CImage::BitBlt(hDestDC, x, y, cx, cy, xSrc, ySrc, dwROP);
}

// The unnamed last parameter is ignored and SRCCOPY is passed instead; a caller needing another
// raster operation must use the 8-argument form.
int CBitImage::BitBlt(HDC hDestDC, int x, int y, DWORD)
{
    return BitBlt(hDestDC, x, y, GetWidth(), GetHeight(), 0, 0, SRCCOPY);
}

int CBitImage::BitBlt(HDC hDestDC, const POINT& pointDest, DWORD)
{
    return BitBlt(hDestDC, pointDest.x, pointDest.y, GetWidth(), GetHeight(), 0, 0, SRCCOPY);
}

// The rectangle gives position and size, and pointSrc the source origin, with no scaling. For
// example, a rectangle of left 10, top 20, right 110, bottom 70 copies a 100 x 50 part to (10,
// 20).
int CBitImage::BitBlt(HDC hDestDC, const RECT& rectDest, const POINT& pointSrc, DWORD)
{
    return BitBlt(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                  rectDest.bottom - rectDest.top, pointSrc.x, pointSrc.y, SRCCOPY);
}

// Unscaled draw: cx and cy are passed to the engine twice, as target size and as source size. To
// scale, use the overload with cxSrc and cySrc.
bool CBitImage::TransDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                               COLORREF crKey)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawTransImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cx, cy, crKey, 255);
    return PictorDraw::TransDraw(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, crKey);
}

// The inner result is dropped and true is returned in every case. A caller that has to know
// whether the draw worked should call the long form.
bool CBitImage::TransDrawImage(CDC* pDC, int x, int y, COLORREF crKey)
{
    TransDrawImage(pDC, x, y, GetWidth(), GetHeight(), 0, 0, crKey);
    return true;
}

// The target box is cx by cy and the source part cxSrc by cySrc, so a 20 x 20 part drawn into a 40
// x 40 box is doubled in size. The GDI path needs a separate stretch helper for this; the engine
// call is the same as for the unscaled form.
bool CBitImage::TransDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                               int cxSrc, int cySrc, COLORREF crKey)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawTransImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                       crKey, 255);
    return PictorDraw::TransDrawStretch(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                        crKey);
}

// Uses the same engine call as BitBlt, with the caller's alpha in place of 255. With cbAlpha 128,
// a is about 0.502, so an image value of 200 over a target value of 100 gives about 150.
bool CBitImage::AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                               BYTE cbAlpha)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawPartImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cbAlpha);
    return PictorDraw::AlphaDraw(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, cbAlpha);
}

bool CBitImage::AlphaDrawImage(CDC* pDC, int x, int y, BYTE cbAlpha)
{
    AlphaDrawImage(pDC, x, y, GetWidth(), GetHeight(), 0, 0, cbAlpha);
    return true;
}

// Scaling without a colour key has its own engine call, DrawStretchImage, because DrawPartImage
// takes only one size.
bool CBitImage::AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                               int cxSrc, int cySrc, BYTE cbAlpha)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawStretchImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                         cbAlpha);
    return PictorDraw::AlphaDrawStretch(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                        cbAlpha);
}

// The engine has one call for keyed drawing; this differs from TransDrawImage only in passing
// cbAlpha instead of 255. GDI uses a different helper for each case.
bool CBitImage::BlendDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                               COLORREF crKey, BYTE cbAlpha)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawTransImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cx, cy, crKey,
                                       cbAlpha);
    return PictorDraw::BlendDraw(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, crKey, cbAlpha);
}

bool CBitImage::BlendDrawImage(CDC* pDC, int x, int y, COLORREF crKey, BYTE cbAlpha)
{
    BlendDrawImage(pDC, x, y, GetWidth(), GetHeight(), 0, 0, crKey, cbAlpha);
    return true;
}

// The most general draw: scaling, colour key and alpha together. Argument order matters, since
// target size, source origin and source size are all plain ints and a swap would still compile.
bool CBitImage::BlendDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                               int cxSrc, int cySrc, COLORREF crKey, BYTE cbAlpha)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawTransImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                       crKey, cbAlpha);
    return PictorDraw::BlendDrawStretch(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                        crKey, cbAlpha);
}

// Each tile goes through the 8-argument BitBlt, so the choice between engine and GDI is made again
// per tile. Tiles are copied from source origin (0, 0), so one narrower than the image shows its
// left part.
bool CBitImage::DrawImageTile(CDC* pDC, int x, int y, int cx, int cy)
{
    HDC hDC = SafeHdc(pDC);
    return PictorDraw::Tile(*this, hDC, x, y, cx, cy, [&](int xt, int yt, int cxt, int cyt) {
        BitBlt(hDC, xt, yt, cxt, cyt, 0, 0, SRCCOPY);
    });
}

bool CBitImage::DrawImageTile(CDC* pDC, CRect& rcDest)
{
    DrawImageTile(pDC, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height());
    return true;
}

// Has no engine path: the region is built from this object's DIB section, whether or not a pass is
// open.
bool CBitImage::CreateImageRegion(CRgn& rgn, int x, int y, int cx, int cy, COLORREF crKey)
{
    return PictorDraw::CreateRegion(*this, rgn, x, y, cx, cy, crKey);
}

bool CBitImage::CreateImageRegion(CRgn& rgn, COLORREF crKey)
{
    CreateImageRegion(rgn, 0, 0, GetWidth(), GetHeight(), crKey);
    return true;
}

// Uses only its arguments, so it works on an image that has not been loaded.
bool CBitImage::IsRectIntersect(const CRect& rc, int x, int y, int cx, int cy)
{
    return PictorDraw::Intersects(rc, x, y, cx, cy);
}

bool CBitImage::GetDrawImageArea(int x, int y, int cx, int cy, int xSrc, int ySrc, CRect& rcClip,
                                 tagImageRender& render)
{
    // The return value is true even when nothing is visible. Callers must test cxRender and
    // cyRender for being positive before drawing.
    PictorDraw::VisiblePart(x, y, cx, cy, xSrc, ySrc, rcClip, render);
    return true;
}

// Uses no image state and has no GDI fallback, so a caller has to handle false by drawing the
// pixels another way. The window comes from the caller, not from the current pass.
bool CBitImage::D2DDrawCustomImage(CWnd* pWnd, int x, int y, int cx, int cy, DWORD* pPixels,
                                   int nWidth, int nHeight, BYTE cbAlpha)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
        return pEngine->DrawPixels(pWnd, x, y, cx, cy, pPixels, nWidth, nHeight, cbAlpha);
    return false;
}

// ---------------------------------------------------------------- CBitImageEx

CBitImageEx::CBitImageEx() : m_pBindWnd(nullptr)
{
    std::memset(m_szImageKey, 0, sizeof(m_szImageKey));
}

// The window pointer is shared with the copy, not owned: neither object destroys the window.
CBitImageEx::CBitImageEx(const CBitImageEx& other) : CImage(other), m_pBindWnd(other.m_pBindWnd)
{
    std::memcpy(m_szImageKey, other.m_szImageKey, sizeof(m_szImageKey));
}

CBitImageEx& CBitImageEx::operator=(const CBitImageEx& other)
{
    if (this != &other)
    {
        CImage::operator=(other);
        m_pBindWnd = other.m_pBindWnd;
        std::memcpy(m_szImageKey, other.m_szImageKey, sizeof(m_szImageKey));
    }
    return *this;
}

CBitImageEx::~CBitImageEx() = default;

bool CBitImageEx::LoadFromResource(CWnd* pWnd, HINSTANCE hInstance, UINT uResourceID)
{
    // The window is stored only when there is an engine to use it; on the GDI path m_pBindWnd
    // keeps its earlier value, null in a new object.
    if (ID2DInterface* pEngine = CGlint::GetGlint())
    {
        m_pBindWnd = pWnd;
        pEngine->LoadBitmapID(pWnd, hInstance, uResourceID, m_szImageKey);
    }
    return CImage::LoadFromResource(hInstance, uResourceID) != FALSE;
}

// No open pass is required here, unlike in CBitImage: a loaded engine is enough, and the stored
// window is the target. TRUE on the engine path means the call was made, not that anything was
// drawn.
int CBitImageEx::BitBlt(HDC hDestDC, int x, int y, int cx, int cy, int xSrc, int ySrc, DWORD dwROP)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawPartImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, 255);
        return TRUE;
    }
    return CImage::BitBlt(hDestDC, x, y, cx, cy, xSrc, ySrc, dwROP);
}

int CBitImageEx::BitBlt(HDC hDestDC, int x, int y, DWORD)
{
    return BitBlt(hDestDC, x, y, GetWidth(), GetHeight(), 0, 0, SRCCOPY);
}

int CBitImageEx::BitBlt(HDC hDestDC, const POINT& pointDest, DWORD)
{
    return BitBlt(hDestDC, pointDest.x, pointDest.y, GetWidth(), GetHeight(), 0, 0, SRCCOPY);
}

int CBitImageEx::BitBlt(HDC hDestDC, const RECT& rectDest, const POINT& pointSrc, DWORD)
{
    return BitBlt(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                  rectDest.bottom - rectDest.top, pointSrc.x, pointSrc.y, SRCCOPY);
}

bool CBitImageEx::TransDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                 COLORREF crKey)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawTransImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cx, cy, crKey, 255);
        return true;
    }
    return PictorDraw::TransDraw(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, crKey);
}

bool CBitImageEx::TransDrawImage(CDC* pDC, int x, int y, COLORREF crKey)
{
    TransDrawImage(pDC, x, y, GetWidth(), GetHeight(), 0, 0, crKey);
    return true;
}

bool CBitImageEx::TransDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                 int cxSrc, int cySrc, COLORREF crKey)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawTransImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                crKey, 255);
        return true;
    }
    return PictorDraw::TransDrawStretch(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                        crKey);
}

// The engine's answer is dropped, but the GDI helper's result is returned, so false can only come
// from the GDI path.
bool CBitImageEx::AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                 BYTE cbAlpha)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawPartImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cbAlpha);
        return true;
    }
    return PictorDraw::AlphaDraw(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, cbAlpha);
}

bool CBitImageEx::AlphaDrawImage(CDC* pDC, int x, int y, BYTE cbAlpha)
{
    AlphaDrawImage(pDC, x, y, GetWidth(), GetHeight(), 0, 0, cbAlpha);
    return true;
}

bool CBitImageEx::AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                 int cxSrc, int cySrc, BYTE cbAlpha)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawStretchImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                  cbAlpha);
        return true;
    }
    return PictorDraw::AlphaDrawStretch(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                        cbAlpha);
}

bool CBitImageEx::BlendDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                 COLORREF crKey, BYTE cbAlpha)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawTransImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cx, cy, crKey,
                                cbAlpha);
        return true;
    }
    return PictorDraw::BlendDraw(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, crKey, cbAlpha);
}

bool CBitImageEx::BlendDrawImage(CDC* pDC, int x, int y, COLORREF crKey, BYTE cbAlpha)
{
    BlendDrawImage(pDC, x, y, GetWidth(), GetHeight(), 0, 0, crKey, cbAlpha);
    return true;
}

bool CBitImageEx::BlendDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                 int cxSrc, int cySrc, COLORREF crKey, BYTE cbAlpha)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawTransImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                crKey, cbAlpha);
        return true;
    }
    return PictorDraw::BlendDrawStretch(*this, SafeHdc(pDC), x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                        crKey, cbAlpha);
}

bool CBitImageEx::DrawImageTile(CDC* pDC, int x, int y, int cx, int cy)
{
    HDC hDC = SafeHdc(pDC);
    // The engine is looked up once before tiling, so all tiles of one call take the same path. The
    // lambda captures by reference, which relies on Tile calling it before this method returns.
    ID2DInterface* pEngine = CGlint::GetLoadedGlint();
    PictorDraw::Tile(*this, hDC, x, y, cx, cy, [&](int xt, int yt, int cxt, int cyt) {
        if (pEngine != nullptr)
            pEngine->DrawPartImage(m_pBindWnd, m_szImageKey, xt, yt, cxt, cyt, 0, 0, 255);
        else
            CImage::BitBlt(hDC, xt, yt, cxt, cyt, 0, 0, SRCCOPY);
    });
    // Tile's own result is not used. With the engine the answer is true; without it, true means
    // only that the image holds a bitmap.
    return pEngine != nullptr ? true : !IsNull();
}

bool CBitImageEx::DrawImageTile(CDC* pDC, CRect& rcDest)
{
    DrawImageTile(pDC, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height());
    return true;
}

bool CBitImageEx::CreateImageRegion(CRgn& rgn, int x, int y, int cx, int cy, COLORREF crKey)
{
    return PictorDraw::CreateRegion(*this, rgn, x, y, cx, cy, crKey);
}

bool CBitImageEx::CreateImageRegion(CRgn& rgn, COLORREF crKey)
{
    CreateImageRegion(rgn, 0, 0, GetWidth(), GetHeight(), crKey);
    return true;
}

bool CBitImageEx::IsRectIntersect(const CRect& rc, int x, int y, int cx, int cy)
{
    return PictorDraw::Intersects(rc, x, y, cx, cy);
}

bool CBitImageEx::GetDrawImageArea(int x, int y, int cx, int cy, int xSrc, int ySrc, CRect& rcClip,
                                   tagImageRender& render)
{
    PictorDraw::VisiblePart(x, y, cx, cy, xSrc, ySrc, rcClip, render);
    return true;
}

// Forwards to the CBitImage version. Being static, it has no bound window to use, so the window
// must be passed in.
bool CBitImageEx::D2DDrawCustomImage(CWnd* pWnd, int x, int y, int cx, int cy, DWORD* pPixels,
                                     int nWidth, int nHeight, BYTE cbAlpha)
{
    return CBitImage::D2DDrawCustomImage(pWnd, x, y, cx, cy, pPixels, nWidth, nHeight, cbAlpha);
}

// The cast selects CImage's bitmap handle conversion. The wrapper is temporary and the image keeps
// the bitmap, so use the pointer at once and do not store or delete it.
CBitImageEx::operator CBitmap*() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(*this));
}
