/*
 * Keeps one GDI bitmap together with its size, depth, pitch and top-row pointer, and creates,
 * loads, copies and draws it. Create, the bitmap-resource loader and the GDI+ loaders (through
 * LoadDecoded and Create) end in Attach, where ReadBitmapInfo fills the cached fields. Pixel
 * access through GDI and the drawing calls share one memory DC, which GetDC makes on demand and
 * ReleaseDC drops when its count reaches zero. An object must be empty before it is filled again:
 * Detach gives the handle away, Destroy deletes it. Short drawing overloads forward to the one
 * with full coordinates, and Draw picks alpha, colour key or plain copy.
 */
#include <windows.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <cstring>
#include <vector>

#include "platform/framework/Image.h"

#include "platform/framework/Gdi.h"

namespace {

// GDI+ for the whole process, started on first use. Never shut down: GdiplusShutdown is
// not allowed under the loader lock, and the process exit takes it down.
bool EnsureGdiplus()
{
    // The static initializer runs once, even when several threads arrive together. A failed start
    // is remembered as well, so later calls return false without another attempt.
    static const bool s_bStarted = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return s_bStarted;
}

// Bytes per row, rounded up to a multiple of four as DIB rows require. Width 5 at 24 bits is 120
// bits; (120 + 31) / 32 is 4, which gives 16 bytes for 15 bytes of pixels.
int StrideOf(int nWidth, int nBPP)
{
    return ((nWidth * nBPP + 31) / 32) * 4;
}

// Scales a colour by its alpha; adding 127 rounds to the nearest value instead of down. Colour 200
// at alpha 128 gives (25600 + 127) / 255 = 100. The product needs more than a byte, hence the
// UINT.
BYTE Premultiply(BYTE c, BYTE a)
{
    return static_cast<BYTE>((static_cast<UINT>(c) * a + 127) / 255);
}

} // namespace

// The assignment starts with Destroy, which reads the DC and bitmap handles, so both must start
// out null in a new object.
CImage::CImage(const CImage& other)
{
    *this = other;
}

CImage& CImage::operator=(const CImage& other)
{
    // Without this test, Destroy would delete the very bitmap that is to be copied.
    if (&other == this)
        return *this;
    // Create and Attach refuse an object that holds a bitmap, so the old one has to go first.
    Destroy();
    if (other.IsNull())
        return *this;
    // A device-dependent bitmap has no bits in memory to copy, so GDI duplicates it; zero for
    // width and height keeps the original size.
    if (!other.m_bIsDIBSection)
    {
        Attach(static_cast<HBITMAP>(::CopyImage(other.m_hBitmap, IMAGE_BITMAP, 0, 0, 0)));
    }
    else if (Create(other.m_nWidth, other.m_nPitch > 0 ? -other.m_nHeight : other.m_nHeight,
                    other.m_nBPP, 0))
    {
        // Same size, depth and orientation: the bit blocks have the same layout.
        ::GdiFlush();
        const BYTE* pSrc = static_cast<const BYTE*>(other.m_pTopRow);
        BYTE* pDst = static_cast<BYTE*>(m_pTopRow);
        int nStride = m_nPitch > 0 ? m_nPitch : -m_nPitch;
        size_t nBytes = static_cast<size_t>(nStride) * static_cast<size_t>(m_nHeight);
        // With a negative pitch the top row has the highest address, while memcpy must start at
        // the lowest. For 3 rows of 8 bytes, both pointers step back 16 bytes to the bottom row,
        // and 24 bytes are copied.
        if (m_nPitch < 0)
        {
            pSrc += static_cast<ptrdiff_t>(m_nHeight - 1) * other.m_nPitch;
            pDst += static_cast<ptrdiff_t>(m_nHeight - 1) * m_nPitch;
        }
        std::memcpy(pDst, pSrc, nBytes);
        // Pixels of an indexed bitmap are table indices. Create gave the copy a grey ramp, so
        // without the source's table it would show the wrong colours.
        if (IsIndexed())
        {
            std::vector<RGBQUAD> table(static_cast<size_t>(GetMaxColorTableEntries()));
            other.GetColorTable(0, static_cast<UINT>(table.size()), table.data());
            SetColorTable(0, static_cast<UINT>(table.size()), table.data());
        }
        // Create was called without the alpha flag, so it is carried over here.
        m_bHasAlphaChannel = other.m_bHasAlphaChannel;
    }
    m_crTransparent = other.m_crTransparent;
    return *this;
}

CImage::~CImage()
{
    Destroy();
}

// A positive nHeight makes a bottom-up bitmap, a negative one top-down. Fails on an object that is
// in use, on an empty size, on other depths than those listed, and on an alpha channel at less
// than 32 bits, where a pixel has no byte for it.
BOOL CImage::Create(int nWidth, int nHeight, int nBPP, DWORD dwFlags)
{
    if (!IsNull() || nWidth <= 0 || nHeight == 0)
        return FALSE;
    if (nBPP != 1 && nBPP != 4 && nBPP != 8 && nBPP != 16 && nBPP != 24 && nBPP != 32)
        return FALSE;
    if ((dwFlags & createAlphaChannel) && nBPP != 32)
        return FALSE;

    const int nColors = nBPP <= 8 ? 1 << nBPP : 0;
    // The colour table follows the header directly, so the buffer is sized for both: at 8 bits 256
    // entries, above that none. The vector starts zeroed, which leaves biClrUsed at 0, meaning the
    // full table for the depth.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(nColors) * sizeof(RGBQUAD));
    auto* pInfo = reinterpret_cast<BITMAPINFO*>(info.data());
    pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pInfo->bmiHeader.biWidth = nWidth;
    pInfo->bmiHeader.biHeight = nHeight;
    pInfo->bmiHeader.biPlanes = 1;
    pInfo->bmiHeader.biBitCount = static_cast<WORD>(nBPP);
    pInfo->bmiHeader.biCompression = BI_RGB;
    for (int i = 0; i < nColors; ++i)
    {
        // Spreads the entries evenly from black to white: at 4 bits, step 17 gives 0, 17, up to
        // 255; at 1 bit just 0 and 255.
        BYTE v = static_cast<BYTE>(nColors > 1 ? i * 255 / (nColors - 1) : 0);
        pInfo->bmiColors[i] = RGBQUAD{v, v, v, 0};
    }
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hBitmap)
        return FALSE;
    // The orientation is known here and passed on, so ReadBitmapInfo doesn't have to find it out.
    Attach(hBitmap, nHeight < 0 ? DIBOR_TOPDOWN : DIBOR_BOTTOMUP);
    // Must come after Attach, because ReadBitmapInfo resets the flag to false.
    m_bHasAlphaChannel = (dwFlags & createAlphaChannel) != 0;
    return TRUE;
}

// Leaves the object empty and ready for a new Create, Load or Attach. On an empty object it does
// nothing.
void CImage::Destroy()
{
    if (m_hDC)
    {
        // A caller forgot a ReleaseDC; the bitmap cannot be deleted while selected.
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
        m_hDC = nullptr;
        m_nDCRefs = 0;
        m_hOldBitmap = nullptr;
    }
    // Detach clears the cached fields before the bitmap is deleted, so m_pTopRow doesn't keep
    // pointing at freed bits.
    HBITMAP hBitmap = Detach();
    if (hBitmap)
        ::DeleteObject(hBitmap);
}

// Takes ownership only when it returns TRUE; after FALSE the caller still has the handle to
// delete. The GetObjectW call rejects a handle that is not a bitmap before any field changes.
BOOL CImage::Attach(HBITMAP hBitmap, DIBOrientation eOrientation)
{
    if (!IsNull() || !hBitmap)
        return FALSE;
    BITMAP bm = {};
    if (!::GetObjectW(hBitmap, sizeof(bm), &bm))
        return FALSE;
    m_hBitmap = hBitmap;
    ReadBitmapInfo(eOrientation);
    return TRUE;
}

namespace {

// Wine reports every DIB section with a positive height, top-down ones too, so the sign
// in the header cannot be trusted. With direct colours the first row in memory is
// found by changing a bit of its first pixel and asking GDI which pixel changed.
bool FirstMemoryRowIsTop(HBITMAP hBitmap, BYTE* pBits, int nBPP, int nHeight,
                         bool bHeaderSaysTopDown)
{
    // A single row is both top and bottom, so there is nothing to find out. Below 16 bits the byte
    // holds table indices, and two entries may have the same colour, so a changed index might not
    // show.
    if (nHeight == 1 || nBPP < 16)
        return bHeaderSaysTopDown;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    if (!hDC)
        return bHeaderSaysTopDown;
    COLORREF crBefore = 0, crAfter = 0;
    {
        // The inner block ends the selection before DeleteDC, so the bitmap is free again when the
        // DC goes.
        CScopedSelect select(hDC, hBitmap);
        ::GdiFlush();
        crBefore = ::GetPixel(hDC, 0, 0);
        // The flipped bit belongs to the first pixel in memory. If the colour at (0, 0) changes
        // with it, that pixel is at the top left and the rows run downwards. The second XOR
        // restores the original byte.
        pBits[0] ^= 0x10;   // the top bit of blue in every direct format we make or load
        crAfter = ::GetPixel(hDC, 0, 0);
        pBits[0] ^= 0x10;
    }
    ::DeleteDC(hDC);
    return crBefore != crAfter;
}

} // namespace

// Sets m_pTopRow and m_nPitch so that row y is at m_pTopRow + y * m_nPitch for either orientation.
// The alpha flag starts as false, since a bitmap handle doesn't tell whether its fourth byte is
// alpha.
void CImage::ReadBitmapInfo(DIBOrientation eOrientation)
{
    DIBSECTION ds = {};
    m_bHasAlphaChannel = false;
    // GDI fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller size of BITMAP, which leads to the other branch.
    if (::GetObjectW(m_hBitmap, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits)
    {
        m_bIsDIBSection = true;
        m_nWidth = ds.dsBm.bmWidth;
        m_nHeight = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
        m_nBPP = ds.dsBm.bmBitsPixel;
        const int nStride = StrideOf(m_nWidth, m_nBPP);
        BYTE* pBits = static_cast<BYTE*>(ds.dsBm.bmBits);
        bool bTopDown = eOrientation == DIBOR_TOPDOWN;
        if (eOrientation == DIBOR_DEFAULT)
            bTopDown = FirstMemoryRowIsTop(m_hBitmap, pBits, m_nBPP, m_nHeight,
                                           ds.dsBmih.biHeight < 0);
        if (bTopDown)
        {
            m_nPitch = nStride;
            m_pTopRow = pBits;
        }
        else
        {
            m_nPitch = -nStride;
            // Bottom-up bits start with the lowest row. With 4 rows of 16 bytes the top row is at
            // pBits + 48, and a pitch of -16 leads back to pBits for row 3.
            m_pTopRow = pBits + static_cast<ptrdiff_t>(m_nHeight - 1) * nStride;
        }
    }
    else
    {
        BITMAP bm = {};
        ::GetObjectW(m_hBitmap, sizeof(bm), &bm);
        m_bIsDIBSection = false;
        m_nWidth = bm.bmWidth;
        m_nHeight = bm.bmHeight;
        m_nBPP = bm.bmBitsPixel;
        m_nPitch = bm.bmWidthBytes;
        // Null marks a bitmap without directly readable bits; GetBits and GetPixelAddress then
        // return null.
        m_pTopRow = nullptr;
    }
}

// The caller gets the bitmap and must delete it. A DC still open is closed first, whatever its
// count, because a selected bitmap can't be deleted or selected into another DC. The transparent
// colour stays set.
HBITMAP CImage::Detach()
{
    if (m_hDC)
    {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
        m_hDC = nullptr;
        m_nDCRefs = 0;
        m_hOldBitmap = nullptr;
    }
    HBITMAP hBitmap = m_hBitmap;
    m_hBitmap = nullptr;
    m_pTopRow = nullptr;
    m_nWidth = m_nHeight = m_nPitch = m_nBPP = 0;
    m_bIsDIBSection = false;
    m_bHasAlphaChannel = false;
    return hBitmap;
}

// Expects a pointer to a Gdiplus::Bitmap and an empty object. A file or stream that could not be
// decoded is noticed here through GetLastStatus, since a GDI+ constructor has no return value.
HRESULT CImage::LoadDecoded(void* pGdiplusBitmap)
{
    auto* pBitmap = static_cast<Gdiplus::Bitmap*>(pGdiplusBitmap);
    if (!pBitmap || pBitmap->GetLastStatus() != Gdiplus::Ok)
        return E_FAIL;
    const int nWidth = static_cast<int>(pBitmap->GetWidth());
    const int nHeight = static_cast<int>(pBitmap->GetHeight());
    if (nWidth <= 0 || nHeight <= 0)
        return E_FAIL;
    const bool bAlpha = Gdiplus::IsAlphaPixelFormat(pBitmap->GetPixelFormat()) != FALSE;

    Gdiplus::Rect rect(0, 0, nWidth, nHeight);
    Gdiplus::BitmapData data = {};
    // GDI+ converts other pixel formats to 32-bit here, so the loop below handles one layout:
    // blue, green, red, alpha, not premultiplied.
    if (pBitmap->LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
        Gdiplus::Ok)
        return E_FAIL;
    if (!Create(nWidth, nHeight, 32, bAlpha ? DWORD(createAlphaChannel) : DWORD(0)))
    {
        // The lock has to be released on this path too, before the caller's bitmap goes away.
        pBitmap->UnlockBits(&data);
        return E_OUTOFMEMORY;
    }
    for (int y = 0; y < nHeight; ++y)
    {
        // Each side steps by its own stride. Create was given a positive height, so m_nPitch is
        // negative while y counts down from the top in both pictures.
        const BYTE* pSrc = static_cast<const BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
        BYTE* pDst = static_cast<BYTE*>(m_pTopRow) + static_cast<ptrdiff_t>(y) * m_nPitch;
        for (int x = 0; x < nWidth; ++x, pSrc += 4, pDst += 4)
        {
            // The system AlphaBlend expects colours already multiplied by alpha, so they are
            // converted once at loading. A picture without alpha keeps its colours and gets 255 in
            // the fourth byte.
            const BYTE a = bAlpha ? pSrc[3] : 255;
            pDst[0] = bAlpha ? Premultiply(pSrc[0], a) : pSrc[0];
            pDst[1] = bAlpha ? Premultiply(pSrc[1], a) : pSrc[1];
            pDst[2] = bAlpha ? Premultiply(pSrc[2], a) : pSrc[2];
            pDst[3] = a;
        }
    }
    pBitmap->UnlockBits(&data);
    return S_OK;
}

HRESULT CImage::Load(LPCWSTR pszFileName)
{
    // Loading never replaces a picture: call Destroy first.
    if (!IsNull())
        return E_UNEXPECTED;
    if (!pszFileName || !*pszFileName)
        return E_INVALIDARG;
    if (!EnsureGdiplus())
        return E_FAIL;
    // The GDI+ bitmap keeps the file open while it exists. It is local and the pixels are copied,
    // so the file is free again on return.
    Gdiplus::Bitmap bitmap(pszFileName, FALSE);
    return LoadDecoded(&bitmap);
}

HRESULT CImage::Load(IStream* pStream)
{
    if (!IsNull())
        return E_UNEXPECTED;
    if (!pStream)
        return E_INVALIDARG;
    if (!EnsureGdiplus())
        return E_FAIL;
    Gdiplus::Bitmap bitmap(pStream, FALSE);
    return LoadDecoded(&bitmap);
}

BOOL CImage::LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResourceName)
{
    if (!IsNull() || !pszResourceName)
        return FALSE;
    // LR_CREATEDIBSECTION keeps the resource's own depth and gives bits that GetBits can reach;
    // without it the result would be a bitmap matched to the screen.
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(hInstance, pszResourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hBitmap)
        return FALSE;
    // A refused handle still belongs to this function, so it is deleted here. After success the
    // alpha flag is false even for a 32-bit resource; use SetHasAlphaChannel if it has one.
    if (!Attach(hBitmap))
    {
        ::DeleteObject(hBitmap);
        return FALSE;
    }
    return TRUE;
}

BOOL CImage::LoadFromResource(HINSTANCE hInstance, UINT nIDResource)
{
    return LoadFromResource(hInstance, MAKEINTRESOURCEW(nIDResource));
}

// For pictures kept as raw file data under a resource type of their own, which GDI+ decodes from a
// memory stream.
BOOL CImage::LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResourceName, LPCWSTR pszType)
{
    if (!IsNull() || !pszResourceName || !pszType)
        return FALSE;
    HRSRC hRes = ::FindResourceW(hInstance, pszResourceName, pszType);
    if (!hRes)
        return FALSE;
    HGLOBAL hData = ::LoadResource(hInstance, hRes);
    const void* pData = hData ? ::LockResource(hData) : nullptr;
    const DWORD nSize = ::SizeofResource(hInstance, hRes);
    if (!pData || nSize == 0)
        return FALSE;
    // The stream holds its own copy of the bytes.
    IStream* pStream = ::SHCreateMemStream(static_cast<const BYTE*>(pData), nSize);
    if (!pStream)
        return FALSE;
    HRESULT hr = Load(pStream);
    // Load has already destroyed its GDI+ bitmap, so nothing reads from the stream any more.
    pStream->Release();
    return SUCCEEDED(hr);
}

// Points to the top row, which for a bottom-up bitmap is not the lowest address, so step by the
// pitch and its sign. GDI may hold drawing back in a batch; the flush makes it arrive in memory
// first.
void* CImage::GetBits()
{
    if (m_pTopRow)
        ::GdiFlush();
    return m_pTopRow;
}

const void* CImage::GetBits() const
{
    if (m_pTopRow)
        ::GdiFlush();
    return m_pTopRow;
}

void* CImage::GetPixelAddress(int x, int y)
{
    return const_cast<void*>(static_cast<const CImage*>(this)->GetPixelAddress(x, y));
}

const void* CImage::GetPixelAddress(int x, int y) const
{
    // Below 8 bits several pixels share a byte, so a single one has no address of its own.
    if (!m_pTopRow || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || m_nBPP < 8)
        return nullptr;
    ::GdiFlush();
    // For pixel (2, 1) at 24 bits with a pitch of -16, this is the top row - 16 + 6.
    return static_cast<const BYTE*>(m_pTopRow) + static_cast<ptrdiff_t>(y) * m_nPitch +
           static_cast<ptrdiff_t>(x) * (m_nBPP / 8);
}

// Changes only the flag, not the pixels. Before setting it, the colours must already be
// premultiplied, because AlphaBlend takes them as such.
bool CImage::SetHasAlphaChannel(bool bHasAlpha)
{
    if (bHasAlpha && m_nBPP != 32)
        return false;
    m_bHasAlphaChannel = bHasAlpha;
    return true;
}

COLORREF CImage::SetTransparentColor(COLORREF crTransparent)
{
    COLORREF crOld = m_crTransparent;
    m_crTransparent = crTransparent;
    return crOld;
}

void CImage::GetColorTable(UINT iFirstColor, UINT nColors, RGBQUAD* prgbColors) const
{
    if (!IsIndexed() || !prgbColors || nColors == 0)
        return;
    // GDI reads the table of the DIB section selected in a DC, so the bitmap has to be selected
    // for the call.
    HDC hDC = GetDC();
    ::GetDIBColorTable(hDC, iFirstColor, nColors, prgbColors);
    ReleaseDC();
}

void CImage::SetColorTable(UINT iFirstColor, UINT nColors, const RGBQUAD* prgbColors)
{
    if (!IsIndexed() || !prgbColors || nColors == 0)
        return;
    HDC hDC = GetDC();
    ::SetDIBColorTable(hDC, iFirstColor, nColors, prgbColors);
    ReleaseDC();
}

COLORREF CImage::GetPixel(int x, int y) const
{
    // CLR_INVALID marks a point outside the picture; no real pixel has this value.
    if (IsNull() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    HDC hDC = GetDC();
    COLORREF cr = ::GetPixel(hDC, x, y);
    ReleaseDC();
    return cr;
}

void CImage::SetPixel(int x, int y, COLORREF color)
{
    if (IsNull() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    HDC hDC = GetDC();
    ::SetPixel(hDC, x, y, color);
    ReleaseDC();
}

// Calls may nest and get the same DC, because a bitmap can be selected into only one DC at a time.
// Each successful call needs its ReleaseDC; until the last one the bitmap can't be selected
// elsewhere.
HDC CImage::GetDC() const
{
    if (IsNull())
        return nullptr;
    if (!m_hDC)
    {
        m_hDC = ::CreateCompatibleDC(nullptr);
        if (!m_hDC)
            return nullptr;
        // The DC's original bitmap is kept, as it must be back in place before the DC is deleted.
        m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
    }
    ++m_nDCRefs;
    return m_hDC;
}

void CImage::ReleaseDC() const
{
    // Testing m_hDC first keeps the count from going below zero on a surplus call or after a GetDC
    // that failed. With a count of 2 the first call only lowers it to 1; the second closes the DC.
    if (!m_hDC || --m_nDCRefs > 0)
        return;
    ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_hOldBitmap = nullptr;
    m_nDCRefs = 0;
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP) const
{
    // On an empty object the size is 0 x 0, and the full form returns FALSE.
    return BitBlt(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, dwROP);
}

BOOL CImage::BitBlt(HDC hDestDC, const POINT& pointDest, DWORD dwROP) const
{
    return BitBlt(hDestDC, pointDest.x, pointDest.y, dwROP);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                    int ySrc, DWORD dwROP) const
{
    if (IsNull() || !hDestDC)
        return FALSE;
    HDC hSrc = GetDC();
    BOOL bOk = ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrc, xSrc, ySrc, dwROP);
    ReleaseDC();
    return bOk;
}

BOOL CImage::BitBlt(HDC hDestDC, const RECT& rectDest, const POINT& pointSrc, DWORD dwROP) const
{
    return BitBlt(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                  rectDest.bottom - rectDest.top, pointSrc.x, pointSrc.y, dwROP);
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        DWORD dwROP) const
{
    return StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth, m_nHeight,
                      dwROP);
}

BOOL CImage::StretchBlt(HDC hDestDC, const RECT& rectDest, DWORD dwROP) const
{
    return StretchBlt(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                      rectDest.bottom - rectDest.top, dwROP);
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwROP) const
{
    if (IsNull() || !hDestDC)
        return FALSE;
    HDC hSrc = GetDC();
    // Scaling follows the stretch mode of the destination DC, which is not set here; choose it
    // beforehand with SetStretchBltMode.
    BOOL bOk = ::StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrc, xSrc, ySrc,
                            nSrcWidth, nSrcHeight, dwROP);
    ReleaseDC();
    return bOk;
}

BOOL CImage::StretchBlt(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc, DWORD dwROP) const
{
    return StretchBlt(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                      rectDest.bottom - rectDest.top, rectSrc.left, rectSrc.top,
                      rectSrc.right - rectSrc.left, rectSrc.bottom - rectSrc.top, dwROP);
}

BOOL CImage::AlphaBlend(HDC hDestDC, int xDest, int yDest, BYTE bSrcAlpha, BYTE bBlendOp) const
{
    return AlphaBlend(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight,
                      bSrcAlpha, bBlendOp);
}

BOOL CImage::AlphaBlend(HDC hDestDC, const POINT& pointDest, BYTE bSrcAlpha, BYTE bBlendOp) const
{
    return AlphaBlend(hDestDC, pointDest.x, pointDest.y, bSrcAlpha, bBlendOp);
}

BOOL CImage::AlphaBlend(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, BYTE bSrcAlpha,
                        BYTE bBlendOp) const
{
    if (IsNull() || !hDestDC)
        return FALSE;
    // bSrcAlpha fades the whole picture, with 255 for no fading. AC_SRC_ALPHA adds the alpha of
    // the single pixels; without it the fourth byte is ignored.
    BLENDFUNCTION blend = {bBlendOp, 0, bSrcAlpha,
                           static_cast<BYTE>(m_bHasAlphaChannel ? AC_SRC_ALPHA : 0)};
    HDC hSrc = GetDC();
    BOOL bOk = ::AlphaBlend(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrc, xSrc, ySrc,
                            nSrcWidth, nSrcHeight, blend);
    ReleaseDC();
    return bOk;
}

BOOL CImage::AlphaBlend(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc, BYTE bSrcAlpha,
                        BYTE bBlendOp) const
{
    return AlphaBlend(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                      rectDest.bottom - rectDest.top, rectSrc.left, rectSrc.top,
                      rectSrc.right - rectSrc.left, rectSrc.bottom - rectSrc.top, bSrcAlpha,
                      bBlendOp);
}

BOOL CImage::TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                            UINT crTransparent) const
{
    return TransparentBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth,
                          m_nHeight, crTransparent);
}

BOOL CImage::TransparentBlt(HDC hDestDC, const RECT& rectDest, UINT crTransparent) const
{
    return TransparentBlt(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                          rectDest.bottom - rectDest.top, crTransparent);
}

BOOL CImage::TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                            int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                            UINT crTransparent) const
{
    if (IsNull() || !hDestDC)
        return FALSE;
    // CLR_INVALID asks for the colour stored by SetTransparentColor. If that is unset too, the
    // call fails instead of drawing an opaque picture.
    if (crTransparent == CLR_INVALID)
        crTransparent = m_crTransparent;
    if (crTransparent == CLR_INVALID)
        return FALSE;
    HDC hSrc = GetDC();
    BOOL bOk = ::TransparentBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrc, xSrc, ySrc,
                                nSrcWidth, nSrcHeight, crTransparent);
    ReleaseDC();
    return bOk;
}

BOOL CImage::TransparentBlt(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc,
                            UINT crTransparent) const
{
    return TransparentBlt(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                          rectDest.bottom - rectDest.top, rectSrc.left, rectSrc.top,
                          rectSrc.right - rectSrc.left, rectSrc.bottom - rectSrc.top,
                          crTransparent);
}

// Alpha comes before the colour key, so a key set on a picture with alpha has no effect here. An
// empty object needs no test: the call chosen returns FALSE for it.
BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                  int ySrc, int nSrcWidth, int nSrcHeight) const
{
    if (m_bHasAlphaChannel)
        return AlphaBlend(hDestDC, xDest, yDest, nDestWidth, nDestHeight, xSrc, ySrc, nSrcWidth,
                          nSrcHeight);
    if (m_crTransparent != CLR_INVALID)
        return TransparentBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, xSrc, ySrc,
                              nSrcWidth, nSrcHeight);
    return StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, xSrc, ySrc, nSrcWidth,
                      nSrcHeight);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc) const
{
    return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                rectDest.bottom - rectDest.top, rectSrc.left, rectSrc.top,
                rectSrc.right - rectSrc.left, rectSrc.bottom - rectSrc.top);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest) const
{
    return Draw(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, const POINT& pointDest) const
{
    return Draw(hDestDC, pointDest.x, pointDest.y);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight) const
{
    // Takes the whole picture as the source, so a destination of another size scales it: 16 x 16
    // into 32 x 32 doubles each side.
    return Draw(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest) const
{
    return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                rectDest.bottom - rectDest.top);
}
