// PNG (and any other GDI+ format) images with their own transparency.
//
// CPngImage follows the plain-class rule: registered with the engine at load time whenever
// it is loaded, drawn through it only during a drawing pass, else through GDI+. With the
// engine present it holds the image twice and answers size and IsNull from the engine.
// CPngImageEx is bound to a window: with the engine present it lives only in the engine
// and every draw goes there.
//
// An image is loaded once: a second load on a loaded image returns false and keeps the
// first (DestroyImage first). GDI+ draws return false without an image, else true.
// A copy holds images of its own: with the engine loaded it has the engine load the
// original's picture again under a key of its own, so each frees only its own.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "ui/images/Glint.h"
#include "ui/images/PictorApi.h"

namespace Gdiplus {
class Image;
}

class CWnd;

class PICTOR_API CPngImage
{
public:
    CPngImage();
    CPngImage(const CPngImage& other);
    CPngImage& operator=(const CPngImage& other);
    virtual ~CPngImage();

    // A resource of type "PNG" (name or numeric id).
    bool LoadImageW(HINSTANCE hInstance, LPCWSTR pszResource);
    bool LoadImageW(LPCWSTR pszFileName);

    bool IsNull();
    int GetWidth();
    int GetHeight();
    Gdiplus::Image* GetGDIImage() { return m_pImage; }
    bool DestroyImage();

    bool DrawImage(CDC* pDC, int x, int y);
    bool DrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc);
    bool DrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc);

    // The image's own alpha times alpha / 255.
    bool AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, BYTE cbAlpha);
    bool AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                        int cySrc, BYTE cbAlpha);
    bool AlphaDrawImage(CDC* pDC, int x, int y, BYTE cbAlpha);

    const WCHAR* GetImageKey() const { return m_szImageKey; }

protected:
    Gdiplus::Image* m_pImage;
    WCHAR m_szImageKey[GLINT_KEY_LENGTH];
};

class PICTOR_API CPngImageEx
{
public:
    CPngImageEx();
    CPngImageEx(const CPngImageEx& other);
    CPngImageEx& operator=(const CPngImageEx& other);
    virtual ~CPngImageEx();

    // With the engine loaded: bound to the window, handed to the engine, true.
    bool LoadImageW(CWnd* pWnd, HINSTANCE hInstance, LPCWSTR pszResource);
    bool LoadImageW(CWnd* pWnd, LPCWSTR pszFileName);

    bool IsNull();
    int GetWidth();
    int GetHeight();
    bool DestroyImage();

    bool DrawImage(CDC* pDC, int x, int y);
    bool DrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc);
    bool DrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc);

    bool AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, BYTE cbAlpha);
    bool AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                        int cySrc, BYTE cbAlpha);
    bool AlphaDrawImage(CDC* pDC, int x, int y, BYTE cbAlpha);

    CWnd* GetBindWnd() const { return m_pBindWnd; }
    const WCHAR* GetImageKey() const { return m_szImageKey; }

protected:
    Gdiplus::Image* m_pImage;
    CWnd* m_pBindWnd;
    WCHAR m_szImageKey[GLINT_KEY_LENGTH];

private:
    // Into an empty object: the GDI+ image cloned, and with the engine an engine image of
    // its own for the same window.
    void CopyFrom(const CPngImageEx& other);
};
