// CImage: a device-independent (DIB section) bitmap with blits, loads and a cached DC.
//
// Rows: GetBits() is always the address of the top row (y = 0) and GetPitch() the signed
// byte step from a row to the one below it. Images made here are bottom-up, so their
// pitch is negative: Create with a positive height, every Load and every
// LoadFromResource. Create with a negative height makes a top-down image (positive
// pitch). Attach keeps the orientation the bitmap has: with DIBOR_DEFAULT it finds it
// out for 16, 24 and 32 bits per pixel and takes the header's word for indexed ones
// (Wine reports every DIB section as bottom-up: pass DIBOR_TOPDOWN for a top-down
// indexed one made elsewhere). Walk rows as
//     BYTE* row = static_cast<BYTE*>(image.GetBits()) + y * image.GetPitch();
// or use GetPixelAddress, and never assume the sign.
//
// Alpha: images with an alpha channel hold premultiplied BGRA, which is what AlphaBlend
// wants. GDI+ decodes straight alpha; Load and the GDI+ LoadFromResource premultiply each
// pixel (round((c * a) / 255)) when the decoded format has alpha, and then the image has
// an alpha channel. A decoded image without alpha becomes 32-bit with alpha byte 255 and
// no alpha channel (drawn opaque). Bitmap resources keep their own bit depth (8-bit ones
// keep their colour table) and have no alpha channel.
//
// An image holds at most one bitmap: Create, Load, LoadFromResource and Attach fail on a
// non-null image and leave it unchanged; Destroy first. Copies duplicate the bitmap.
// GDI+ is started once per process, on the first decode, and left running until the
// process ends (it must not be shut down from DLL detach).
#pragma once

#include <windows.h>
#include <objidl.h>

#include "platform/framework/TrellisApi.h"

class TRELLIS_API CImage
{
public:
    enum : DWORD { createAlphaChannel = 0x01 };
    enum DIBOrientation { DIBOR_DEFAULT, DIBOR_TOPDOWN, DIBOR_BOTTOMUP };

    CImage() = default;
    CImage(const CImage& other);
    CImage& operator=(const CImage& other);
    virtual ~CImage();

    operator HBITMAP() const { return m_hBitmap; }
    bool IsNull() const { return m_hBitmap == nullptr; }
    bool IsDIBSection() const { return m_bIsDIBSection; }

    // nBPP 1, 4, 8, 16, 24 or 32; createAlphaChannel needs 32. Indexed images start with
    // a grey ramp as colour table. Pixels start at zero.
    BOOL Create(int nWidth, int nHeight, int nBPP, DWORD dwFlags = 0);
    void Destroy();
    // Takes ownership of the bitmap (a DIB section, or a device-dependent bitmap, which
    // then has no bits); see the top of this file for the orientation.
    BOOL Attach(HBITMAP hBitmap, DIBOrientation eOrientation = DIBOR_DEFAULT);
    HBITMAP Detach();

    // Any format GDI+ decodes (PNG, BMP, JPEG, GIF, ...), without colour management.
    // S_OK, E_UNEXPECTED on a non-null image, E_INVALIDARG for null input, E_FAIL when
    // it cannot be read or decoded.
    HRESULT Load(LPCWSTR pszFileName);
    HRESULT Load(IStream* pStream);
    // A BITMAP resource, as a DIB section in its own bit depth.
    BOOL LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResourceName);
    BOOL LoadFromResource(HINSTANCE hInstance, UINT nIDResource);
    // A resource of any other type (e.g. L"PNG") holding a file GDI+ decodes.
    BOOL LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResourceName, LPCWSTR pszType);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBPP() const { return m_nBPP; }
    int GetPitch() const { return m_nPitch; }
    // Null for a device-dependent bitmap. Pending GDI drawing is flushed first.
    void* GetBits();
    const void* GetBits() const;
    // Null outside the image and below 8 bits per pixel.
    void* GetPixelAddress(int x, int y);
    const void* GetPixelAddress(int x, int y) const;

    bool HasAlphaChannel() const { return m_bHasAlphaChannel; }
    // Only a 32-bit image can have one; false otherwise.
    bool SetHasAlphaChannel(bool bHasAlpha);
    static bool IsTransparencySupported() { return true; }
    // A colour key for Draw and the TransparentBlt forms given CLR_INVALID; CLR_INVALID
    // (the start value) means none. Returns the previous key.
    COLORREF SetTransparentColor(COLORREF crTransparent);
    COLORREF GetTransparentColor() const { return m_crTransparent; }

    bool IsIndexed() const { return m_bIsDIBSection && m_nBPP <= 8; }
    int GetMaxColorTableEntries() const { return IsIndexed() ? 1 << m_nBPP : 0; }
    // Entries past the table's end are left out.
    void GetColorTable(UINT iFirstColor, UINT nColors, RGBQUAD* prgbColors) const;
    void SetColorTable(UINT iFirstColor, UINT nColors, const RGBQUAD* prgbColors);

    // Through the image's DC; CLR_INVALID outside the image. Alpha images give and take
    // premultiplied colours.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);
    void SetPixelRGB(int x, int y, BYTE r, BYTE g, BYTE b) { SetPixel(x, y, RGB(r, g, b)); }

    // A memory DC with the bitmap selected, shared by nested callers: every GetDC needs
    // one ReleaseDC; the last one deletes the DC. Null for a null image.
    HDC GetDC() const;
    void ReleaseDC() const;

    // Whole-image and part forms; false for a null image.
    BOOL BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP = SRCCOPY) const;
    BOOL BitBlt(HDC hDestDC, const POINT& pointDest, DWORD dwROP = SRCCOPY) const;
    BOOL BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                int ySrc, DWORD dwROP = SRCCOPY) const;
    BOOL BitBlt(HDC hDestDC, const RECT& rectDest, const POINT& pointSrc,
                DWORD dwROP = SRCCOPY) const;

    BOOL StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                    DWORD dwROP = SRCCOPY) const;
    BOOL StretchBlt(HDC hDestDC, const RECT& rectDest, DWORD dwROP = SRCCOPY) const;
    BOOL StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                    int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwROP = SRCCOPY) const;
    BOOL StretchBlt(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc,
                    DWORD dwROP = SRCCOPY) const;

    // Uses the per-pixel alpha when the image has an alpha channel, times bSrcAlpha / 255.
    BOOL AlphaBlend(HDC hDestDC, int xDest, int yDest, BYTE bSrcAlpha = 0xFF,
                    BYTE bBlendOp = AC_SRC_OVER) const;
    BOOL AlphaBlend(HDC hDestDC, const POINT& pointDest, BYTE bSrcAlpha = 0xFF,
                    BYTE bBlendOp = AC_SRC_OVER) const;
    BOOL AlphaBlend(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                    int ySrc, int nSrcWidth, int nSrcHeight, BYTE bSrcAlpha = 0xFF,
                    BYTE bBlendOp = AC_SRC_OVER) const;
    BOOL AlphaBlend(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc,
                    BYTE bSrcAlpha = 0xFF, BYTE bBlendOp = AC_SRC_OVER) const;

    // Pixels of colour crTransparent are left out (CLR_INVALID: the image's own key;
    // false when it has none).
    BOOL TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        UINT crTransparent = CLR_INVALID) const;
    BOOL TransparentBlt(HDC hDestDC, const RECT& rectDest, UINT crTransparent = CLR_INVALID) const;
    BOOL TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                        UINT crTransparent = CLR_INVALID) const;
    BOOL TransparentBlt(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc,
                        UINT crTransparent = CLR_INVALID) const;

    // Alpha blend with an alpha channel, else colour-keyed with a key, else a copy.
    BOOL Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
              int ySrc, int nSrcWidth, int nSrcHeight) const;
    BOOL Draw(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc) const;
    BOOL Draw(HDC hDestDC, int xDest, int yDest) const;
    BOOL Draw(HDC hDestDC, const POINT& pointDest) const;
    BOOL Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight) const;
    BOOL Draw(HDC hDestDC, const RECT& rectDest) const;

private:
    HRESULT LoadDecoded(void* pGdiplusBitmap);   // Gdiplus::Bitmap*, kept out of this header
    void ReadBitmapInfo(DIBOrientation eOrientation);

    HBITMAP m_hBitmap = nullptr;
    void* m_pTopRow = nullptr;     // row y = 0
    int m_nWidth = 0;
    int m_nHeight = 0;             // always positive
    int m_nPitch = 0;              // signed
    int m_nBPP = 0;
    bool m_bIsDIBSection = false;
    bool m_bHasAlphaChannel = false;
    COLORREF m_crTransparent = CLR_INVALID;

    mutable HDC m_hDC = nullptr;
    mutable int m_nDCRefs = 0;
    mutable HGDIOBJ m_hOldBitmap = nullptr;
};
