// GDI wrappers: a thin object over each device context and drawing object.
//
// Ownership: a CGdiObject or CDC owns the handle it holds. Whatever was created through
// it, or given to it with Attach, is deleted by DeleteObject/DeleteDC or the destructor;
// Detach hands the handle back without deleting it.
// The objects FromHandle returns (and SelectObject's previous objects, which come from
// FromHandle) only borrow: they never delete their handle. They belong to the calling
// thread and live until FreeTemporaryObjects runs (the message loop calls it when idle),
// so keep such a pointer only within one message handler.
#pragma once

#include <windows.h>

#include "platform/framework/CString.h"
#include "platform/framework/Geometry.h"
#include "platform/framework/TrellisApi.h"

class CWnd;
class CDC;

namespace Trellis {
// Drops the calling thread's temporary wrappers (from FromHandle) of GDI objects and DCs.
TRELLIS_API void FreeTemporaryObjects();
} // namespace Trellis

// A top-down DIB section of cx x cy at nBitCount bits (BI_RGB), row 0 at the top; its
// bits in *ppBits when asked. Null when the size is empty or the system refuses.
TRELLIS_API HBITMAP CreateTopDownDib(int cx, int cy, int nBitCount = 32, void** ppBits = nullptr);

class TRELLIS_API CGdiObject
{
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    // A borrowing wrapper of the calling thread (see the top of this file); null for null.
    static CGdiObject* FromHandle(HGDIOBJ hObject);

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    // Takes ownership; false (and nothing taken) for null or when a handle is held already.
    // Every Create... likewise fails on an object that holds a handle: DeleteObject first.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Deletes an owned handle; a borrowed one is only dropped.
    BOOL DeleteObject();

    int GetObject(int nCount, LPVOID pObject) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int nIndex);   // stock objects are borrowed, never deleted
    bool IsOwned() const { return m_bOwned; }

protected:
    void SetBorrowed(HGDIOBJ hObject) { m_hObject = hObject; m_bOwned = false; }
    BOOL TakeNew(HGDIOBJ hObject);   // after a Create...: owns it, false for null

private:
    bool m_bOwned = false;
    friend struct TrellisTempAccess;
};

class TRELLIS_API CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    static CPen* FromHandle(HPEN hPen);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(const LOGPEN* pLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;
};

class TRELLIS_API CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    static CBrush* FromHandle(HBRUSH hBrush);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreatePatternBrush(class CBitmap* pBitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* pLogBrush);
    BOOL CreateSysColorBrush(int nIndex);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
};

class TRELLIS_API CFont : public CGdiObject
{
public:
    static CFont* FromHandle(HFONT hFont);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONTW* pLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                    BYTE nPitchAndFamily, LPCWSTR lpszFacename);
    // nPointSize in tenths of a point, converted with the DC's vertical resolution
    // (the screen when pDC is null).
    BOOL CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONTW* pLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONTW* pLogFont) const;
};

class TRELLIS_API CBitmap : public CGdiObject
{
public:
    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    // A BITMAP resource, looked up over the resource module chain.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCWSTR lpszResourceName);
    BOOL LoadBitmap(HINSTANCE hInstance, LPCWSTR lpszResourceName);
    BOOL LoadOEMBitmap(UINT nIDBitmap);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(const BITMAP* pBitmap);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const;
    CSize GetSize() const;   // width and height in pixels; 0, 0 without a bitmap
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
};

class TRELLIS_API CRgn : public CGdiObject
{
public:
    static CRgn* FromHandle(HRGN hRgn);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
    BOOL CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData);
    // The region of a bitmap's pixels that are not crTransparent (exact match, alpha
    // ignored); an empty region when every pixel is the key.
    BOOL CreateFromBitmap(HBITMAP hBitmap, COLORREF crTransparent);
    // Regions must exist already (as with the system call); returns the region type.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    BOOL EqualRgn(const CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point);
    int GetRgnBox(LPRECT lpRect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const;
    BOOL RectInRegion(LPCRECT lpRect) const;
    int GetRegionData(LPRGNDATA lpRgnData, int nCount) const;
};

class TRELLIS_API CDC
{
public:
    HDC m_hDC = nullptr;

    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // A borrowing wrapper of the calling thread (see the top of this file); null for null.
    static CDC* FromHandle(HDC hDC);

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // Takes ownership (DeleteDC at the end); false for null or when a DC is held already.
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL DeleteDC();
    // A memory DC like pDC (the screen when null), owned by this object.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput,
                  const DEVMODEW* lpInitData);

    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // Each returns the object that was selected before (a borrowed wrapper), or null on
    // failure. The region form returns the region type, like the system call.
    CGdiObject* SelectObject(CGdiObject* pObject);
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    int SelectObject(CRgn* pRgn);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    CGdiObject* SelectStockObject(int nIndex);
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT nFlags);
    int SetROP2(int nDrawMode);
    int SetStretchBltMode(int nStretchMode);
    int SetMapMode(int nMapMode);
    int SetGraphicsMode(int iMode);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point);
    CPoint GetWindowOrg() const;
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint SetBrushOrg(int x, int y);
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;

    // Clipping.
    int SelectClipRgn(CRgn* pRgn);   // null removes the clip region
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int GetClipBox(LPRECT lpRect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT lpRect) const;

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point);
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point);
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL RoundRect(LPCRECT lpRect, POINT point);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const;

    // Fills and frames.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillRect(LPCRECT lpRect, HBRUSH hBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    // Fills with a colour; the DC's background colour is restored afterwards.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // Top and left edges in clrTopLeft, bottom and right in clrBottomRight, one pixel wide.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL PaintRgn(CRgn* pRgn);
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                      DWORD dwMode);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon);
    BOOL DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT diFlags = DI_NORMAL);

    // Block transfers.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                        int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent);
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                    int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);

    // Text.
    int DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    BOOL TextOut(int x, int y, LPCWSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString,
                    UINT nCount, const INT* lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                    const INT* lpDxWidths);
    CSize GetTextExtent(LPCWSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
    BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const;
    int GetTextFace(int nCount, LPWSTR lpszFacename) const;
    int SetTextCharacterExtra(int nCharExtra);

private:
    bool m_bOwned = false;
    friend struct TrellisTempAccess;

protected:
    // For the window DCs below: holds hDC without owning it.
    void SetBorrowed(HDC hDC) { m_hDC = hDC; m_bOwned = false; }
};

// BeginPaint/EndPaint on the window for the life of the object.
class TRELLIS_API CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps = {};

protected:
    HWND m_hWnd = nullptr;
};

// GetDC/ReleaseDC on the window's client area (the screen when pWnd is null).
class TRELLIS_API CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// GetWindowDC/ReleaseDC on the whole window, frame included.
class TRELLIS_API CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// Selects a pen, brush, font or bitmap into a DC for the life of the object and puts back
// the object it replaced. Nothing is selected for a null DC or object, a region (a region
// select answers a type, not the previous region: use SelectClipRgn) or a failed select.
// Declare it after the DC it selects into, so that it ends first.
class TRELLIS_API CScopedSelect
{
public:
    CScopedSelect() = default;
    CScopedSelect(HDC hDC, HGDIOBJ hObject);
    CScopedSelect(CDC* pDC, HGDIOBJ hObject);
    ~CScopedSelect();
    CScopedSelect(CScopedSelect&& other) noexcept;
    // Puts this object's previous object back first, then takes the other's selection.
    CScopedSelect& operator=(CScopedSelect&& other) noexcept;
    CScopedSelect(const CScopedSelect&) = delete;
    CScopedSelect& operator=(const CScopedSelect&) = delete;

    // Another object into the same DC (a second pen for the other edges); the end still
    // puts back the object from before the first select. False without a DC.
    bool Select(HGDIOBJ hObject);
    // Puts the previous object back now; nothing when nothing is selected.
    void Restore();

    bool IsSelected() const { return m_hPrevious != nullptr; }
    HGDIOBJ GetPrevious() const { return m_hPrevious; }

private:
    HDC m_hDC = nullptr;
    HGDIOBJ m_hPrevious = nullptr;
};

// Double-buffered painting: a memory DC of the area's size, drawn into and copied to the
// target in one go when the object ends, so a repaint never shows half a picture. Drawing
// is in the area's own coordinates: (0, 0) is its top left corner. The memory is a DIB
// section of the given depth (32 unless a picture asks for fewer colours); it starts black.
// For an empty area, a null target or when the memory cannot be made, IsValid is false,
// there is no DC, and nothing is copied.
class TRELLIS_API CBufferDC : public CDC
{
public:
    // BeginPaint/EndPaint on the window; the area is the whole client area.
    explicit CBufferDC(CWnd* pWnd, int nBitCount = 32);
    // Over a DC that is given (WM_PRINTCLIENT, WM_ERASEBKGND, an owner-drawn item); rcArea
    // is in the target's coordinates.
    CBufferDC(HDC hTarget, const RECT& rcArea, int nBitCount = 32);
    CBufferDC(CDC* pTarget, const RECT& rcArea, int nBitCount = 32);
    ~CBufferDC() override;
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    bool IsValid() const { return m_hDC != nullptr; }
    // The area in drawing coordinates: (0, 0, width, height).
    CRect GetRect() const { return CRect(0, 0, m_rcArea.Width(), m_rcArea.Height()); }
    int Width() const { return m_rcArea.Width(); }
    int Height() const { return m_rcArea.Height(); }
    // The target's paint information; zeroed for the form over a given DC.
    const PAINTSTRUCT& GetPaintStruct() const { return m_ps; }

private:
    void MakeBuffer(int nBitCount);

    HWND m_hWnd = nullptr;   // the painted window (paint form only)
    HDC m_hTarget = nullptr;   // borrowed
    CRect m_rcArea;
    PAINTSTRUCT m_ps = {};
    HBITMAP m_hBitmap = nullptr;   // owned
    CScopedSelect m_BitmapSelect;
};
