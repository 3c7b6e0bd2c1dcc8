// Nine-part frames: four corners and four tiled edges around a rectangle, the middle left
// to the window. CEncircleBMP draws bitmaps recoloured by the colour scheme, CEncirclePNG
// PNG pieces with their own colours and transparency. Both reload the pieces on every
// draw, so a frame follows the scheme without being told.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/Geometry.h"
#include "ui/images/BitImage.h"
#include "ui/images/GifImage.h"
#include "ui/images/PngImage.h"
#include "ui/skin/VeneerApi.h"

class CWnd;

// Resource names (or ids made with MAKEINTRESOURCE) with a module, file paths without one.
// The frame keeps the pointers: the strings must outlive it.
struct tagEncircleResource
{
    LPCWSTR pszImageTL;
    LPCWSTR pszImageTM;
    LPCWSTR pszImageTR;
    LPCWSTR pszImageML;
    LPCWSTR pszImageMR;
    LPCWSTR pszImageBL;
    LPCWSTR pszImageBM;
    LPCWSTR pszImageBR;
};

// Border sizes in pixels.
struct tagEncircleInfo
{
    INT nTBorder;   // height of the top-middle piece
    INT nBBorder;   // height of the bottom-middle piece
    INT nLBorder;   // width of the middle-left piece
    INT nRBorder;   // width of the middle-right piece
};

struct tagEncircleBMP
{
    CBitImage ImageTL;
    CBitImage ImageTM;
    CBitImage ImageTR;
    CBitImage ImageML;
    CBitImage ImageMR;
    CBitImage ImageBL;
    CBitImage ImageBM;
    CBitImage ImageBR;
};

struct tagEncirclePNG
{
    CPngImage ImageTL;
    CPngImage ImageTM;
    CPngImage ImageTR;
    CPngImage ImageML;
    CPngImage ImageMR;
    CPngImage ImageBL;
    CPngImage ImageBM;
    CPngImage ImageBR;
};

class VENEER_API CEncircleBMP
{
public:
    CEncircleBMP();
    CEncircleBMP(const CEncircleBMP& other) = default;
    CEncircleBMP& operator=(const CEncircleBMP& other) = default;
    virtual ~CEncircleBMP();

    // Remembers the module and the names and measures the borders (a piece that does not
    // load counts as 0 by 0).
    bool InitEncircleResource(tagEncircleResource& resource, HINSTANCE hInstance);
    // Veneer's own frame bitmaps 2009, 2010, 2003, 2007, 2008, 2004, 2005, 2006.
    bool InitDefaultResource();

    bool GetEncircleInfo(tagEncircleInfo& info);
    // inner = frame less the four borders.
    bool GetEncircleRect(CRect& rcFrame, CRect& rcInner);
    // Moves the window onto the inner rectangle; false for a null window or handle.
    bool SetWindowPos(CWnd* pWnd, CRect& rcFrame);
    bool DeferWindowPos(CWnd* pWnd, HDWP hDwp, CRect& rcFrame);

    bool DrawEncircleFrame(CDC* pDC, CRect& rcFrame);
    // Every piece blended with a constant alpha, key pixels left out.
    bool DrawEncircleFrame(CDC* pDC, CRect& rcFrame, DWORD crKey, BYTE cbAlpha);
    // Colour-keyed pieces with an animation frame drawn into the top band at (x, y).
    bool DrawEncircleFrame(CDC* pDC, CRect& rcFrame, DWORD crKey, CGIFImageEx* pAnimation, int x,
                           int y);

protected:
    virtual bool LoadEncircleImage(tagEncircleBMP& images);
    // For subclasses that paint into the loaded pieces before they are drawn.
    virtual bool PreDrawEncircleImage(tagEncircleBMP& images);

    HINSTANCE m_hResInstance;
    tagEncircleInfo m_EncircleInfo;
    tagEncircleResource m_EncircleResource;

private:
    // Loaded and recoloured by the scheme, then handed to PreDrawEncircleImage.
    void PrepareImages(tagEncircleBMP& images);
};

class VENEER_API CEncirclePNG
{
public:
    CEncirclePNG();
    CEncirclePNG(const CEncirclePNG& other) = default;
    CEncirclePNG& operator=(const CEncirclePNG& other) = default;
    virtual ~CEncirclePNG();

    bool InitEncircleResource(tagEncircleResource& resource, HINSTANCE hInstance);
    bool InitDefaultResource();

    bool GetEncircleInfo(tagEncircleInfo& info);
    bool GetEncircleRect(CRect& rcFrame, CRect& rcInner);
    bool SetWindowPos(CWnd* pWnd, CRect& rcFrame);
    bool DeferWindowPos(CWnd* pWnd, HDWP hDwp, CRect& rcFrame);

    bool DrawEncircleFrame(CDC* pDC, CRect& rcFrame);

protected:
    virtual bool LoadEncircleImage(tagEncirclePNG& images);
    virtual bool PreDrawEncircleImage(tagEncirclePNG& images);

    HINSTANCE m_hResInstance;
    tagEncircleInfo m_EncircleInfo;
    tagEncircleResource m_EncircleResource;
};
