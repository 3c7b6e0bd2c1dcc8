// Bitmap images on the framework's DIB-section CImage.
//
// Every operation has an engine path and a GDI path. CBitImage registers each bitmap with
// the engine at load time whenever the engine is loaded, but draws through it only during
// a drawing pass (CGlint::BeginDraw .. EndDraw), passing the pass's window; outside a pass
// it draws with GDI. CBitImageEx remembers the window it was loaded for and draws through
// the engine whenever it is loaded, reporting success without looking at the answer.
//
// GDI draws but the 8-argument BitBlt are clipped to the target DC's clip box before any
// temporary image is made: a box that misses it returns true at once, a box that only
// touches it draws nothing. An image is loaded once: Destroy before loading another. The
// engine's copy of a bitmap is never freed by these classes.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/Geometry.h"
#include "platform/framework/Image.h"
#include "ui/images/Glint.h"
#include "ui/images/PictorApi.h"

class CWnd;

// The visible part of a draw.
struct tagImageRender
{
    INT nXImage;    // source origin of the part
    INT nYImage;
    INT nXScreen;   // destination origin
    INT nYScreen;
    INT cxRender;   // size; not positive when nothing is visible
    INT cyRender;
};

class PICTOR_API CBitImage : public CImage
{
public:
    CBitImage();
    CBitImage(const CBitImage& other);
    CBitImage& operator=(const CBitImage& other);
    ~CBitImage() override;

    // Bitmap resources, loaded as DIB sections; registered with the engine first when it
    // is loaded (null window).
    bool LoadFromResource(HINSTANCE hInstance, UINT uResourceID);
    bool LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResource);

    // Only the 8-argument form passes its raster operation to GDI; the others copy.
    int BitBlt(HDC hDestDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
               DWORD dwROP = SRCCOPY);
    int BitBlt(HDC hDestDC, int x, int y, DWORD dwROP = SRCCOPY);
    int BitBlt(HDC hDestDC, const POINT& pointDest, DWORD dwROP = SRCCOPY);
    int BitBlt(HDC hDestDC, const RECT& rectDest, const POINT& pointSrc, DWORD dwROP = SRCCOPY);

    // Pixels of the key colour are left out.
    bool TransDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, COLORREF crKey);
    bool TransDrawImage(CDC* pDC, int x, int y, COLORREF crKey);
    bool TransDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                        int cySrc, COLORREF crKey);

    // out = a * image + (1 - a) * target with a = alpha / 255.
    bool AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, BYTE cbAlpha);
    bool AlphaDrawImage(CDC* pDC, int x, int y, BYTE cbAlpha);
    bool AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                        int cySrc, BYTE cbAlpha);

    // As the alpha draw, but key pixels keep the target.
    bool BlendDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, COLORREF crKey,
                        BYTE cbAlpha);
    bool BlendDrawImage(CDC* pDC, int x, int y, COLORREF crKey, BYTE cbAlpha);
    bool BlendDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                        int cySrc, COLORREF crKey, BYTE cbAlpha);

    // Tiles the top-left part of the image over the area, tile by tile with BitBlt.
    bool DrawImageTile(CDC* pDC, int x, int y, int cx, int cy);
    bool DrawImageTile(CDC* pDC, CRect& rcDest);

    // The region of the part's non-key pixels, relative to the part's origin. The region
    // object must be empty (it receives a new region).
    bool CreateImageRegion(CRgn& rgn, int x, int y, int cx, int cy, COLORREF crKey);
    bool CreateImageRegion(CRgn& rgn, COLORREF crKey);

    // False when the box lies wholly outside rc; touching counts as meeting.
    bool IsRectIntersect(const CRect& rc, int x, int y, int cx, int cy);
    // The part of the box (x, y, cx, cy) with source origin (xSrc, ySrc) inside rcClip.
    bool GetDrawImageArea(int x, int y, int cx, int cy, int xSrc, int ySrc, CRect& rcClip,
                          tagImageRender& render);

    // A block of 0x00RRGGBB pixels through the engine (no drawing pass needed); false
    // without the engine.
    static bool D2DDrawCustomImage(CWnd* pWnd, int x, int y, int cx, int cy, DWORD* pPixels,
                                   int nWidth, int nHeight, BYTE cbAlpha);

    const WCHAR* GetImageKey() const { return m_szImageKey; }

protected:
    WCHAR m_szImageKey[GLINT_KEY_LENGTH];
};

class PICTOR_API CBitImageEx : public CImage
{
public:
    CBitImageEx();
    CBitImageEx(const CBitImageEx& other);
    CBitImageEx& operator=(const CBitImageEx& other);
    ~CBitImageEx() override;

    // With the engine loaded the image is bound to the window and registered with it;
    // the DIB section is always loaded too.
    bool LoadFromResource(CWnd* pWnd, HINSTANCE hInstance, UINT uResourceID);

    int BitBlt(HDC hDestDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
               DWORD dwROP = SRCCOPY);
    int BitBlt(HDC hDestDC, int x, int y, DWORD dwROP = SRCCOPY);
    int BitBlt(HDC hDestDC, const POINT& pointDest, DWORD dwROP = SRCCOPY);
    int BitBlt(HDC hDestDC, const RECT& rectDest, const POINT& pointSrc, DWORD dwROP = SRCCOPY);

    bool TransDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, COLORREF crKey);
    bool TransDrawImage(CDC* pDC, int x, int y, COLORREF crKey);
    bool TransDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                        int cySrc, COLORREF crKey);

    bool AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, BYTE cbAlpha);
    bool AlphaDrawImage(CDC* pDC, int x, int y, BYTE cbAlpha);
    bool AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                        int cySrc, BYTE cbAlpha);

    bool BlendDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, COLORREF crKey,
                        BYTE cbAlpha);
    bool BlendDrawImage(CDC* pDC, int x, int y, COLORREF crKey, BYTE cbAlpha);
    bool BlendDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                        int cySrc, COLORREF crKey, BYTE cbAlpha);

    bool DrawImageTile(CDC* pDC, int x, int y, int cx, int cy);
    bool DrawImageTile(CDC* pDC, CRect& rcDest);

    bool CreateImageRegion(CRgn& rgn, int x, int y, int cx, int cy, COLORREF crKey);
    bool CreateImageRegion(CRgn& rgn, COLORREF crKey);

    bool IsRectIntersect(const CRect& rc, int x, int y, int cx, int cy);
    bool GetDrawImageArea(int x, int y, int cx, int cy, int xSrc, int ySrc, CRect& rcClip,
                          tagImageRender& render);

    static bool D2DDrawCustomImage(CWnd* pWnd, int x, int y, int cx, int cy, DWORD* pPixels,
                                   int nWidth, int nHeight, BYTE cbAlpha);

    // The framework's temporary wrapper of the bitmap handle (null without a bitmap).
    operator CBitmap*() const;

    CWnd* GetBindWnd() const { return m_pBindWnd; }
    const WCHAR* GetImageKey() const { return m_szImageKey; }

protected:
    CWnd* m_pBindWnd;
    WCHAR m_szImageKey[GLINT_KEY_LENGTH];
};
