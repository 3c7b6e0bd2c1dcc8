#include <windows.h>

#include <algorithm>

#include "platform/framework/Wnd.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/Encircle.h"
#include "ui/skin/SkinDraw.h"
#include "ui/skin/VeneerModule.h"

namespace {

// The eight pieces of either record, in resource order.
template <class Image>
struct Pieces
{
    Image* tl;
    Image* tm;
    Image* tr;
    Image* ml;
    Image* mr;
    Image* bl;
    Image* bm;
    Image* br;
};

Pieces<CBitImage> PiecesOf(tagEncircleBMP& r)
{
    return {&r.ImageTL, &r.ImageTM, &r.ImageTR, &r.ImageML, &r.ImageMR, &r.ImageBL, &r.ImageBM,
            &r.ImageBR};
}

Pieces<CPngImage> PiecesOf(tagEncirclePNG& r)
{
    return {&r.ImageTL, &r.ImageTM, &r.ImageTR, &r.ImageML, &r.ImageMR, &r.ImageBL, &r.ImageBM,
            &r.ImageBR};
}

template <class Image>
SIZE SizeOf(Image& image)
{
    return {image.GetWidth(), image.GetHeight()};
}

// Tiles the edges (each tile the top-left part of its piece, the last one cut) and puts
// the corners on top. tile(image, x, y, cx, cy) and whole(image, x, y) draw one piece.
template <class Image, class Tile, class Whole>
void DrawPlainFrame(const Pieces<Image>& p, const CRect& rc, bool bTopEdge, Tile tile, Whole whole)
{
    const SIZE tl = SizeOf(*p.tl), tm = SizeOf(*p.tm), tr = SizeOf(*p.tr);
    const SIZE ml = SizeOf(*p.ml), mr = SizeOf(*p.mr);
    const SIZE bl = SizeOf(*p.bl), bm = SizeOf(*p.bm), br = SizeOf(*p.br);

    // A piece that did not load measures 0: its edge is skipped, not looped over forever.
    if (bTopEdge && tm.cx > 0)
        for (int x = rc.left + tl.cx; x < rc.right - tr.cx; x += tm.cx)
            tile(*p.tm, x, rc.top, std::min<int>(tm.cx, rc.right - tr.cx - x), tm.cy);
    if (bm.cx > 0)
        for (int x = rc.left + bl.cx; x < rc.right - br.cx; x += bm.cx)
            tile(*p.bm, x, rc.bottom - bm.cy, std::min<int>(bm.cx, rc.right - br.cx - x), bm.cy);
    if (ml.cy > 0)
        for (int y = rc.top + tl.cy; y < rc.bottom - bl.cy; y += ml.cy)
            tile(*p.ml, rc.left, y, ml.cx, std::min<int>(ml.cy, rc.bottom - bl.cy - y));
    if (mr.cy > 0)
        for (int y = rc.top + tr.cy; y < rc.bottom - br.cy; y += mr.cy)
            tile(*p.mr, rc.right - mr.cx, y, mr.cx, std::min<int>(mr.cy, rc.bottom - br.cy - y));

    whole(*p.tl, rc.left, rc.top);
    whole(*p.tr, rc.right - tr.cx, rc.top);
    whole(*p.bl, rc.left, rc.bottom - bl.cy);
    whole(*p.br, rc.right - br.cx, rc.bottom - br.cy);
}

// Resources are measured from their headers where possible: the dialog record measures
// its frame while Veneer.dll is still loading, where no PNG may be decoded (GDI+ cannot
// start inside DllMain) and no engine may be loaded.
SIZE MeasureBitmap(HINSTANCE hInstance, LPCWSTR pszImage)
{
    SIZE size = {0, 0};
    if (!pszImage)
        return size;
    if (hInstance)
    {
        if (Veneer::GetBitmapResourceSize(hInstance, pszImage, size))
            return size;
        CBitImage image;
        if (image.LoadFromResource(hInstance, pszImage))
            size = {image.GetWidth(), image.GetHeight()};
        return size;
    }
    CImage image;
    if (SUCCEEDED(image.Load(pszImage)))
        size = {image.GetWidth(), image.GetHeight()};
    return size;
}

SIZE MeasurePng(HINSTANCE hInstance, LPCWSTR pszImage)
{
    SIZE size = {0, 0};
    if (!pszImage)
        return size;
    if (hInstance && Veneer::GetPngResourceSize(hInstance, pszImage, size))
        return size;
    CPngImage image;
    const bool bLoaded = hInstance ? image.LoadImageW(hInstance, pszImage) : image.LoadImageW(pszImage);
    if (bLoaded)
        size = {image.GetWidth(), image.GetHeight()};
    return size;
}

template <class Measure>
tagEncircleInfo MeasureBorders(const tagEncircleResource& r, HINSTANCE hInstance, Measure measure)
{
    tagEncircleInfo info;
    info.nTBorder = measure(hInstance, r.pszImageTM).cy;
    info.nBBorder = measure(hInstance, r.pszImageBM).cy;
    info.nLBorder = measure(hInstance, r.pszImageML).cx;
    info.nRBorder = measure(hInstance, r.pszImageMR).cx;
    return info;
}

// Veneer's default frame bitmaps, in resource order.
const tagEncircleResource kDefaultResource = {
    MAKEINTRESOURCEW(2009), MAKEINTRESOURCEW(2010), MAKEINTRESOURCEW(2003), MAKEINTRESOURCEW(2007),
    MAKEINTRESOURCEW(2008), MAKEINTRESOURCEW(2004), MAKEINTRESOURCEW(2005), MAKEINTRESOURCEW(2006)};

void InnerRect(const tagEncircleInfo& info, const CRect& rcFrame, CRect& rcInner)
{
    rcInner.SetRect(rcFrame.left + info.nLBorder, rcFrame.top + info.nTBorder,
                    rcFrame.right - info.nRBorder, rcFrame.bottom - info.nBBorder);
}

constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;

bool PlaceWindow(const tagEncircleInfo& info, CWnd* pWnd, const CRect& rcFrame)
{
    if (!pWnd || !pWnd->m_hWnd)
        return false;
    CRect rc;
    InnerRect(info, rcFrame, rc);
    ::SetWindowPos(pWnd->m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), kPlaceFlags);
    return true;
}

bool DeferPlaceWindow(const tagEncircleInfo& info, CWnd* pWnd, HDWP hDwp, const CRect& rcFrame)
{
    if (!pWnd || !pWnd->m_hWnd)
        return false;
    CRect rc;
    InnerRect(info, rcFrame, rc);
    ::DeferWindowPos(hDwp, pWnd->m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                     kPlaceFlags);
    return true;
}

} // namespace

// ---- CEncircleBMP

CEncircleBMP::CEncircleBMP() : m_hResInstance(nullptr), m_EncircleInfo{}, m_EncircleResource{} {}

CEncircleBMP::~CEncircleBMP() = default;

bool CEncircleBMP::InitEncircleResource(tagEncircleResource& resource, HINSTANCE hInstance)
{
    m_hResInstance = hInstance;
    m_EncircleResource = resource;
    m_EncircleInfo = MeasureBorders(resource, hInstance, MeasureBitmap);
    return true;
}

bool CEncircleBMP::InitDefaultResource()
{
    tagEncircleResource resource = kDefaultResource;
    return InitEncircleResource(resource, Veneer::GetModule());
}

bool CEncircleBMP::GetEncircleInfo(tagEncircleInfo& info)
{
    info = m_EncircleInfo;
    return true;
}

bool CEncircleBMP::GetEncircleRect(CRect& rcFrame, CRect& rcInner)
{
    InnerRect(m_EncircleInfo, rcFrame, rcInner);
    return true;
}

bool CEncircleBMP::SetWindowPos(CWnd* pWnd, CRect& rcFrame)
{
    return PlaceWindow(m_EncircleInfo, pWnd, rcFrame);
}

bool CEncircleBMP::DeferWindowPos(CWnd* pWnd, HDWP hDwp, CRect& rcFrame)
{
    return DeferPlaceWindow(m_EncircleInfo, pWnd, hDwp, rcFrame);
}

bool CEncircleBMP::LoadEncircleImage(tagEncircleBMP& images)
{
    const tagEncircleResource& r = m_EncircleResource;
    const LPCWSTR names[8] = {r.pszImageTL, r.pszImageTM, r.pszImageTR, r.pszImageML,
                              r.pszImageMR, r.pszImageBL, r.pszImageBM, r.pszImageBR};
    Pieces<CBitImage> p = PiecesOf(images);
    CBitImage* targets[8] = {p.tl, p.tm, p.tr, p.ml, p.mr, p.bl, p.bm, p.br};
    for (int i = 0; i < 8; ++i)
    {
        if (!names[i])
            continue;
        if (m_hResInstance)
            targets[i]->LoadFromResource(m_hResInstance, names[i]);
        else
            targets[i]->Load(names[i]);
    }
    return true;
}

bool CEncircleBMP::PreDrawEncircleImage(tagEncircleBMP&)
{
    return true;
}

void CEncircleBMP::PrepareImages(tagEncircleBMP& images)
{
    LoadEncircleImage(images);
    if (const CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
    {
        Pieces<CBitImage> p = PiecesOf(images);
        for (CBitImage* image : {p.tl, p.tm, p.tr, p.ml, p.mr, p.bl, p.bm, p.br})
            pRender->RenderImage(*image);
    }
    PreDrawEncircleImage(images);
}

bool CEncircleBMP::DrawEncircleFrame(CDC* pDC, CRect& rcFrame)
{
    if (!pDC)
        return true;
    tagEncircleBMP images;
    PrepareImages(images);
    const HDC hDC = pDC->GetSafeHdc();
    DrawPlainFrame(
        PiecesOf(images), rcFrame, true,
        [hDC](CBitImage& image, int x, int y, int cx, int cy) { image.BitBlt(hDC, x, y, cx, cy, 0, 0, SRCCOPY); },
        [hDC](CBitImage& image, int x, int y) { image.BitBlt(hDC, x, y); });
    return true;
}

bool CEncircleBMP::DrawEncircleFrame(CDC* pDC, CRect& rcFrame, DWORD crKey, BYTE cbAlpha)
{
    if (!pDC)
        return true;
    tagEncircleBMP images;
    PrepareImages(images);
    DrawPlainFrame(
        PiecesOf(images), rcFrame, true,
        [=](CBitImage& image, int x, int y, int cx, int cy) {
            image.BlendDrawImage(pDC, x, y, cx, cy, 0, 0, crKey, cbAlpha);
        },
        [=](CBitImage& image, int x, int y) { image.BlendDrawImage(pDC, x, y, crKey, cbAlpha); });
    return true;
}

bool CEncircleBMP::DrawEncircleFrame(CDC* pDC, CRect& rcFrame, DWORD crKey, CGIFImageEx* pAnimation,
                                     int x, int y)
{
    if (!pDC)
        return true;
    tagEncircleBMP images;
    PrepareImages(images);

    // The top band is composed off screen, so the animation lies under no flicker.
    const int cxBand = rcFrame.Width() - images.ImageTR.GetWidth();
    const int cyBand = images.ImageTM.GetHeight();
    if (CBufferDC band(pDC, CRect(rcFrame.left, rcFrame.top, rcFrame.left + cxBand, rcFrame.top + cyBand));
        band.IsValid())
    {
        const int cxTile = images.ImageTM.GetWidth();
        for (int xTile = 0; cxTile > 0 && xTile < cxBand; xTile += cxTile)
            images.ImageTM.TransDrawImage(&band, xTile, 0, crKey);
        if (pAnimation)
            pAnimation->DrawCurrentImageFrame(&band, x, y);
    }

    DrawPlainFrame(
        PiecesOf(images), rcFrame, false,
        [=](CBitImage& image, int xd, int yd, int cx, int cy) {
            image.TransDrawImage(pDC, xd, yd, cx, cy, 0, 0, crKey);
        },
        [=](CBitImage& image, int xd, int yd) { image.TransDrawImage(pDC, xd, yd, crKey); });
    return true;
}

// ---- CEncirclePNG

CEncirclePNG::CEncirclePNG() : m_hResInstance(nullptr), m_EncircleInfo{}, m_EncircleResource{} {}

CEncirclePNG::~CEncirclePNG() = default;

bool CEncirclePNG::InitEncircleResource(tagEncircleResource& resource, HINSTANCE hInstance)
{
    m_hResInstance = hInstance;
    m_EncircleResource = resource;
    m_EncircleInfo = MeasureBorders(resource, hInstance, MeasurePng);
    return true;
}

bool CEncirclePNG::InitDefaultResource()
{
    tagEncircleResource resource = kDefaultResource;
    return InitEncircleResource(resource, Veneer::GetModule());
}

bool CEncirclePNG::GetEncircleInfo(tagEncircleInfo& info)
{
    info = m_EncircleInfo;
    return true;
}

bool CEncirclePNG::GetEncircleRect(CRect& rcFrame, CRect& rcInner)
{
    InnerRect(m_EncircleInfo, rcFrame, rcInner);
    return true;
}

bool CEncirclePNG::SetWindowPos(CWnd* pWnd, CRect& rcFrame)
{
    return PlaceWindow(m_EncircleInfo, pWnd, rcFrame);
}

bool CEncirclePNG::DeferWindowPos(CWnd* pWnd, HDWP hDwp, CRect& rcFrame)
{
    return DeferPlaceWindow(m_EncircleInfo, pWnd, hDwp, rcFrame);
}

bool CEncirclePNG::LoadEncircleImage(tagEncirclePNG& images)
{
    const tagEncircleResource& r = m_EncircleResource;
    const LPCWSTR names[8] = {r.pszImageTL, r.pszImageTM, r.pszImageTR, r.pszImageML,
                              r.pszImageMR, r.pszImageBL, r.pszImageBM, r.pszImageBR};
    Pieces<CPngImage> p = PiecesOf(images);
    CPngImage* targets[8] = {p.tl, p.tm, p.tr, p.ml, p.mr, p.bl, p.bm, p.br};
    for (int i = 0; i < 8; ++i)
    {
        if (!names[i])
            continue;
        if (m_hResInstance)
            targets[i]->LoadImageW(m_hResInstance, names[i]);
        else
            targets[i]->LoadImageW(names[i]);
    }
    return true;
}

bool CEncirclePNG::PreDrawEncircleImage(tagEncirclePNG&)
{
    return true;
}

bool CEncirclePNG::DrawEncircleFrame(CDC* pDC, CRect& rcFrame)
{
    if (!pDC)
        return true;
    tagEncirclePNG images;
    LoadEncircleImage(images);
    PreDrawEncircleImage(images);
    DrawPlainFrame(
        PiecesOf(images), rcFrame, true,
        [pDC](CPngImage& image, int x, int y, int cx, int cy) { image.DrawImage(pDC, x, y, cx, cy, 0, 0); },
        [pDC](CPngImage& image, int x, int y) { image.DrawImage(pDC, x, y); });
    return true;
}
