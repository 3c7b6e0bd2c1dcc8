#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/framework/Gdi.h"
#include "platform/framework/Wnd.h"

// Temporary wrappers live in one store per thread. The store is reached through a plain
// thread-local pointer: a thread-local object with a destructor inside a DLL is not
// reliable with this runtime, so a thread that never idles leaves its (small) store.
struct TrellisTempAccess
{
    static void Borrow(CGdiObject& o, HGDIOBJ h) { o.m_hObject = h; o.m_bOwned = false; }
    static void Borrow(CDC& dc, HDC h) { dc.m_hDC = h; dc.m_bOwned = false; }
    static void Own(CGdiObject& o, HGDIOBJ h) { o.m_hObject = h; o.m_bOwned = true; }
    static void Own(CDC& dc, HDC h) { dc.m_hDC = h; dc.m_bOwned = true; }
};

namespace {

enum TempKind { kGdi, kPen, kBrush, kFont, kBitmap, kRgn, kKinds };

struct TempStore
{
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects[kKinds];
    std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
};

thread_local TempStore* t_pTempStore = nullptr;

TempStore& Store()
{
    if (!t_pTempStore)
        t_pTempStore = new TempStore;
    return *t_pTempStore;
}

template <class T>
T* TempObject(HGDIOBJ hObject, TempKind kind)
{
    if (!hObject)
        return nullptr;
    auto& map = Store().objects[kind];
    auto it = map.find(hObject);
    if (it != map.end())
        return static_cast<T*>(it->second.get());
    auto p = std::make_unique<T>();
    TrellisTempAccess::Borrow(*p, hObject);
    T* pRaw = p.get();
    map.emplace(hObject, std::move(p));
    return pRaw;
}

HGDIOBJ Handle(const CGdiObject* p)
{
    return p ? p->m_hObject : nullptr;
}

HDC Hdc(const CDC* p)
{
    return p ? p->m_hDC : nullptr;
}

} // namespace

namespace Trellis {

void FreeTemporaryObjects()
{
    delete t_pTempStore;
    t_pTempStore = nullptr;
}

} // namespace Trellis

// ---------------------------------------------------------------------------------------
// CGdiObject and the drawing objects

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return TempObject<CGdiObject>(hObject, kGdi);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (!hObject || m_hObject)
        return FALSE;
    TrellisTempAccess::Own(*this, hObject);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    m_bOwned = false;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    bool bOwned = m_bOwned;
    HGDIOBJ h = Detach();
    return bOwned ? ::DeleteObject(h) : TRUE;
}

int CGdiObject::GetObject(int nCount, LPVOID pObject) const
{
    return m_hObject ? ::GetObjectW(m_hObject, nCount, pObject) : 0;
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject ? static_cast<UINT>(::GetObjectType(m_hObject)) : 0;
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    if (m_hObject)
        return FALSE;
    HGDIOBJ h = ::GetStockObject(nIndex);
    if (!h)
        return FALSE;
    SetBorrowed(h);
    return TRUE;
}

BOOL CGdiObject::TakeNew(HGDIOBJ hObject)
{
    if (!hObject)
        return FALSE;
    TrellisTempAccess::Own(*this, hObject);
    return TRUE;
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen* CPen::FromHandle(HPEN hPen)
{
    return TempObject<CPen>(hPen, kPen);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return !m_hObject && TakeNew(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pLogPen)
{
    return !m_hObject && pLogPen && TakeNew(::CreatePenIndirect(pLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return GetObject(sizeof(LOGPEN), pLogPen);
}

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return TempObject<CBrush>(hBrush, kBrush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return !m_hObject && TakeNew(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return !m_hObject && TakeNew(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return !m_hObject && pBitmap && pBitmap->m_hObject &&
           TakeNew(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* pLogBrush)
{
    return !m_hObject && pLogBrush && TakeNew(::CreateBrushIndirect(pLogBrush));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // System colour brushes belong to the system and must not be deleted.
    if (m_hObject)
        return FALSE;
    HBRUSH h = ::GetSysColorBrush(nIndex);
    if (!h)
        return FALSE;
    SetBorrowed(h);
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return GetObject(sizeof(LOGBRUSH), pLogBrush);
}

CFont* CFont::FromHandle(HFONT hFont)
{
    return TempObject<CFont>(hFont, kFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* pLogFont)
{
    return !m_hObject && pLogFont && TakeNew(::CreateFontIndirectW(pLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, LPCWSTR lpszFacename)
{
    return !m_hObject &&
           TakeNew(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                 bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                 nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC)
{
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    if (lpszFaceName)
        ::lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* pLogFont, CDC* pDC)
{
    if (!pLogFont || m_hObject)
        return FALSE;
    HDC hDC = pDC && pDC->m_hDC ? pDC->m_hDC : ::GetDC(nullptr);
    if (!hDC)
        return FALSE;
    // lfHeight holds tenths of a point: to device pixels, then to the DC's logical units.
    LOGFONTW lf = *pLogFont;
    POINT pt[2] = {{0, 0}, {0, ::MulDiv(lf.lfHeight, ::GetDeviceCaps(hDC, LOGPIXELSY), 720)}};
    ::DPtoLP(hDC, pt, 2);
    lf.lfHeight = -std::abs(pt[1].y - pt[0].y);
    if (!(pDC && pDC->m_hDC))
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW* pLogFont) const
{
    return GetObject(sizeof(LOGFONTW), pLogFont);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return TempObject<CBitmap>(hBitmap, kBitmap);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEW(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName)
{
    HINSTANCE hInstance = Trellis::FindResourceModule(lpszResourceName, RT_BITMAP);
    return hInstance && LoadBitmap(hInstance, lpszResourceName);
}

BOOL CBitmap::LoadBitmap(HINSTANCE hInstance, LPCWSTR lpszResourceName)
{
    return !m_hObject && TakeNew(::LoadBitmapW(hInstance, lpszResourceName));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    return !m_hObject && TakeNew(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits)
{
    return !m_hObject && TakeNew(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* pBitmap)
{
    return !m_hObject && pBitmap && TakeNew(::CreateBitmapIndirect(pBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return !m_hObject && pDC && pDC->m_hDC &&
           TakeNew(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return CreateCompatibleBitmap(pDC, nWidth, nHeight);
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(sizeof(BITMAP), pBitMap);
}

CSize CBitmap::GetSize() const
{
    BITMAP bm = {};
    if (!GetBitmap(&bm))
        return CSize();
    return CSize(bm.bmWidth, bm.bmHeight);
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return m_hObject ? static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject),
                                                          static_cast<LONG>(dwCount), lpBits))
                     : 0;
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return m_hObject ? ::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits) : 0;
}

CRgn* CRgn::FromHandle(HRGN hRgn)
{
    return TempObject<CRgn>(hRgn, kRgn);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return !m_hObject && TakeNew(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return !m_hObject && lpRect && TakeNew(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return !m_hObject && TakeNew(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return !m_hObject && lpRect && TakeNew(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return !m_hObject && TakeNew(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return !m_hObject && lpPoints && TakeNew(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData)
{
    return !m_hObject && pRgnData &&
           TakeNew(::ExtCreateRegion(lpXForm, static_cast<DWORD>(nCount), pRgnData));
}

BOOL CRgn::CreateFromBitmap(HBITMAP hBitmap, COLORREF crTransparent)
{
    BITMAP bm = {};
    if (m_hObject || !hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0)
        return FALSE;
    const int cx = bm.bmWidth;
    const int cy = bm.bmHeight;
    // Read the pixels as top-down 32-bit BGRx whatever the bitmap's own format.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    HDC hScreen = ::GetDC(nullptr);
    int nRows = ::GetDIBits(hScreen, hBitmap, 0, static_cast<UINT>(cy), pixels.data(), &bi,
                            DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    if (nRows != cy)
        return FALSE;

    const DWORD key = (GetRValue(crTransparent) << 16) | (GetGValue(crTransparent) << 8) |
                      GetBValue(crTransparent);
    std::vector<RECT> runs;
    for (int y = 0; y < cy; ++y)
    {
        const DWORD* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(cx);
        int x = 0;
        while (x < cx)
        {
            while (x < cx && (row[x] & 0xFFFFFF) == key)
                ++x;
            int xStart = x;
            while (x < cx && (row[x] & 0xFFFFFF) != key)
                ++x;
            if (x > xStart)
                runs.push_back(RECT{xStart, y, x, y + 1});
        }
    }

    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* pHeader = reinterpret_cast<RGNDATAHEADER*>(data.data());
    pHeader->dwSize = sizeof(RGNDATAHEADER);
    pHeader->iType = RDH_RECTANGLES;
    pHeader->nCount = static_cast<DWORD>(runs.size());
    pHeader->nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
    pHeader->rcBound = RECT{0, 0, cx, cy};
    if (!runs.empty())
        std::memcpy(data.data() + sizeof(RGNDATAHEADER), runs.data(), runs.size() * sizeof(RECT));
    return TakeNew(::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                     reinterpret_cast<const RGNDATA*>(data.data())));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    if (!m_hObject || !pRgn1 || !pRgn1->m_hObject)
        return ERROR;
    if (nCombineMode != RGN_COPY && (!pRgn2 || !pRgn2->m_hObject))
        return ERROR;
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->m_hObject),
                        pRgn2 ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    if (m_hObject)
        ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    if (lpRect)
        SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    return m_hObject && pRgn && pRgn->m_hObject &&
           ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject));
}

int CRgn::OffsetRgn(int x, int y)
{
    return m_hObject ? ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y) : ERROR;
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return m_hObject && lpRect ? ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect) : ERROR;
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_hObject && ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return m_hObject && lpRect && ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect);
}

int CRgn::GetRegionData(LPRGNDATA lpRgnData, int nCount) const
{
    return m_hObject ? static_cast<int>(::GetRegionData(static_cast<HRGN>(m_hObject),
                                                        static_cast<DWORD>(nCount), lpRgnData))
                     : 0;
}

// ---------------------------------------------------------------------------------------
// CDC

CDC::~CDC()
{
    DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC)
        return nullptr;
    auto& map = Store().dcs;
    auto it = map.find(hDC);
    if (it != map.end())
        return it->second.get();
    auto p = std::make_unique<CDC>();
    TrellisTempAccess::Borrow(*p, hDC);
    CDC* pRaw = p.get();
    map.emplace(hDC, std::move(p));
    return pRaw;
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC || m_hDC)
        return FALSE;
    TrellisTempAccess::Own(*this, hDC);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_bOwned = false;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    bool bOwned = m_bOwned;
    HDC h = Detach();
    return bOwned ? ::DeleteDC(h) : TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_hDC)
        return FALSE;
    HDC h = ::CreateCompatibleDC(Hdc(pDC));
    return h && Attach(h);
}

BOOL CDC::CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput,
                   const DEVMODEW* lpInitData)
{
    if (m_hDC)
        return FALSE;
    HDC h = ::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData);
    return h && Attach(h);
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

namespace {

HGDIOBJ SelectInto(HDC hDC, HGDIOBJ hObject)
{
    if (!hDC || !hObject)
        return nullptr;
    HGDIOBJ hOld = ::SelectObject(hDC, hObject);
    return hOld == HGDI_ERROR ? nullptr : hOld;
}

} // namespace

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(SelectInto(m_hDC, Handle(pObject)));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return CPen::FromHandle(static_cast<HPEN>(SelectInto(m_hDC, Handle(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(SelectInto(m_hDC, Handle(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(SelectInto(m_hDC, Handle(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(SelectInto(m_hDC, Handle(pBitmap))));
}

int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    return SelectInto(m_hDC, hObject);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectInto(m_hDC, ::GetStockObject(nIndex)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::SetGraphicsMode(int iMode) { return ::SetGraphicsMode(m_hDC, iMode); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT pt = {};
    ::SetViewportOrgEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }

CPoint CDC::GetViewportOrg() const
{
    POINT pt = {};
    ::GetViewportOrgEx(m_hDC, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt = {};
    ::SetWindowOrgEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }

CPoint CDC::GetWindowOrg() const
{
    POINT pt = {};
    ::GetWindowOrgEx(m_hDC, &pt);
    return pt;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt = {};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &pt);
    return pt;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT pt = {};
    ::SetBrushOrgEx(m_hDC, x, y, &pt);
    return pt;
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }

int CDC::SelectClipRgn(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(Handle(pRgn)));
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(Handle(pRgn)), nMode);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt = {};
    ::MoveToEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }

CPoint CDC::GetCurrentPosition() const
{
    POINT pt = {};
    ::GetCurrentPositionEx(m_hDC, &pt);
    return pt;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
COLORREF CDC::SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    FillRect(lpRect, static_cast<HBRUSH>(Handle(pBrush)));
}

void CDC::FillRect(LPCRECT lpRect, HBRUSH hBrush)
{
    if (lpRect && hBrush)
        ::FillRect(m_hDC, lpRect, hBrush);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (lpRect && Handle(pBrush))
        ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(Handle(pBrush)));
}

void CDC::InvertRect(LPCRECT lpRect)
{
    if (lpRect)
        ::InvertRect(m_hDC, lpRect);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (!lpRect)
        return;
    // An opaque ExtTextOut fills with the background colour and needs no brush.
    COLORREF crOld = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, crOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rc = {x, y, x + cx, y + cy};
    FillSolidRect(&rc, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                   lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top-right and bottom-left corner pixels belong to the bottom-right colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    if (lpRect)
        ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    return lpRect && ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return lpRect && ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return Handle(pRgn) && Handle(pBrush) &&
           ::FillRgn(m_hDC, static_cast<HRGN>(Handle(pRgn)), static_cast<HBRUSH>(Handle(pBrush)));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return Handle(pRgn) && Handle(pBrush) &&
           ::FrameRgn(m_hDC, static_cast<HRGN>(Handle(pRgn)), static_cast<HBRUSH>(Handle(pBrush)),
                      nWidth, nHeight);
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    return Handle(pRgn) && ::PaintRgn(m_hDC, static_cast<HRGN>(Handle(pRgn)));
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                       DWORD dwMode)
{
    return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
BOOL CDC::DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

BOOL CDC::DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT diFlags)
{
    return ::DrawIconEx(m_hDC, x, y, hIcon, cx, cy, 0, nullptr, diFlags);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, Hdc(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, Hdc(pSrcDC), xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                         int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return Hdc(pSrcDC) && ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight,
                                           pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight,
                                           clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                     int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    return Hdc(pSrcDC) && ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight,
                                       pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight, blend);
}

int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    if (!lpszString || !lpRect)
        return 0;
    if (nFormat & DT_MODIFYSTRING)
    {
        // The system may write up to four characters more (the ellipsis) into the text.
        size_t nLength = nCount < 0 ? std::wcslen(lpszString) : static_cast<size_t>(nCount);
        std::vector<WCHAR> buffer(lpszString, lpszString + nLength);
        buffer.resize(nLength + 5, 0);
        return ::DrawTextW(m_hDC, buffer.data(), static_cast<int>(nLength), lpRect, nFormat);
    }
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat & ~DT_MODIFYSTRING);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount)
{
    if (!lpszString)
        return FALSE;
    if (nCount < 0)
        nCount = static_cast<int>(std::wcslen(lpszString));
    return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str.GetString(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString,
                     UINT nCount, const INT* lpDxWidths)
{
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                     const INT* lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()),
                      lpDxWidths);
}

CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const
{
    SIZE sz = {};
    if (lpszString)
    {
        if (nCount < 0)
            nCount = static_cast<int>(std::wcslen(lpszString));
        ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &sz);
    }
    return sz;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const
{
    return ::GetTextMetricsW(m_hDC, lpMetrics);
}

int CDC::GetTextFace(int nCount, LPWSTR lpszFacename) const
{
    return ::GetTextFaceW(m_hDC, nCount, lpszFacename);
}

int CDC::SetTextCharacterExtra(int nCharExtra)
{
    return ::SetTextCharacterExtra(m_hDC, nCharExtra);
}

// ---------------------------------------------------------------------------------------
// Window DCs

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(CWnd::HandleOf(pWnd))
{
    if (m_hWnd)
        SetBorrowed(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hWnd && m_hDC)
        ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(CWnd::HandleOf(pWnd))
{
    SetBorrowed(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    Detach();
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(CWnd::HandleOf(pWnd))
{
    SetBorrowed(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    Detach();
}

// ---------------------------------------------------------------------------------------
// Scoped selection

CScopedSelect::CScopedSelect(HDC hDC, HGDIOBJ hObject) : m_hDC(hDC)
{
    Select(hObject);
}

CScopedSelect::CScopedSelect(CDC* pDC, HGDIOBJ hObject)
    : CScopedSelect(pDC ? pDC->GetSafeHdc() : nullptr, hObject)
{
}

CScopedSelect::~CScopedSelect()
{
    Restore();
}

CScopedSelect::CScopedSelect(CScopedSelect&& other) noexcept
    : m_hDC(other.m_hDC), m_hPrevious(other.m_hPrevious)
{
    other.m_hDC = nullptr;
    other.m_hPrevious = nullptr;
}

CScopedSelect& CScopedSelect::operator=(CScopedSelect&& other) noexcept
{
    if (this != &other)
    {
        Restore();
        m_hDC = other.m_hDC;
        m_hPrevious = other.m_hPrevious;
        other.m_hDC = nullptr;
        other.m_hPrevious = nullptr;
    }
    return *this;
}

bool CScopedSelect::Select(HGDIOBJ hObject)
{
    if (!m_hDC || !hObject || ::GetObjectType(hObject) == OBJ_REGION)
        return false;
    HGDIOBJ hOld = ::SelectObject(m_hDC, hObject);
    if (!hOld || hOld == HGDI_ERROR)
        return false;
    if (!m_hPrevious)
        m_hPrevious = hOld;
    return true;
}

void CScopedSelect::Restore()
{
    if (m_hPrevious)
        ::SelectObject(m_hDC, m_hPrevious);
    m_hPrevious = nullptr;
}

// ---------------------------------------------------------------------------------------
// Double-buffered painting

CBufferDC::CBufferDC(CWnd* pWnd, int nBitCount) : m_hWnd(CWnd::HandleOf(pWnd))
{
    if (!m_hWnd)
        return;
    m_hTarget = ::BeginPaint(m_hWnd, &m_ps);
    ::GetClientRect(m_hWnd, &m_rcArea);
    MakeBuffer(nBitCount);
}

CBufferDC::CBufferDC(HDC hTarget, const RECT& rcArea, int nBitCount) : m_hTarget(hTarget), m_rcArea(rcArea)
{
    MakeBuffer(nBitCount);
}

HBITMAP CreateTopDownDib(int cx, int cy, int nBitCount, void** ppBits)
{
    if (ppBits != nullptr)
        *ppBits = nullptr;
    if (cx <= 0 || cy <= 0)
        return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(nBitCount);
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (ppBits != nullptr && hBitmap != nullptr)
        *ppBits = pBits;
    return hBitmap;
}

CBufferDC::CBufferDC(CDC* pTarget, const RECT& rcArea, int nBitCount)
    : CBufferDC(pTarget ? pTarget->GetSafeHdc() : nullptr, rcArea, nBitCount)
{
}

void CBufferDC::MakeBuffer(int nBitCount)
{
    const int cx = m_rcArea.Width();
    const int cy = m_rcArea.Height();
    if (!m_hTarget || cx <= 0 || cy <= 0)
        return;
    m_hBitmap = CreateTopDownDib(cx, cy, nBitCount);
    HDC hMemory = m_hBitmap ? ::CreateCompatibleDC(m_hTarget) : nullptr;
    if (hMemory)
        m_BitmapSelect = CScopedSelect(hMemory, m_hBitmap);
    if (!m_BitmapSelect.IsSelected())
    {
        if (hMemory)
            ::DeleteDC(hMemory);
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
        return;
    }
    SetBorrowed(hMemory);
}

CBufferDC::~CBufferDC()
{
    if (HDC hMemory = m_hDC)
    {
        ::BitBlt(m_hTarget, m_rcArea.left, m_rcArea.top, m_rcArea.Width(), m_rcArea.Height(), hMemory, 0,
                 0, SRCCOPY);
        m_BitmapSelect.Restore();
        Detach();
        ::DeleteDC(hMemory);
        ::DeleteObject(m_hBitmap);
    }
    if (m_hWnd && m_hTarget)
        ::EndPaint(m_hWnd, &m_ps);
}
