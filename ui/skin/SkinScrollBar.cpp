#include <windows.h>

#include "ui/skin/SkinScrollBar.h"
#include "ui/skin/VeneerModule.h"

CSkinScrollBarAttribute CSkinScrollBar::m_SkinAttribute;

// Loaded while the library is loading: only the bitmap itself (the framework image), so
// nothing reaches the drawing engine from inside the loader.
CSkinScrollBarAttribute::CSkinScrollBarAttribute()
{
    m_SkinImage.CImage::LoadFromResource(Veneer::GetModule(), 2032u);
}

CSkinScrollBarAttribute::~CSkinScrollBarAttribute() = default;

bool CSkinScrollBarAttribute::Initialization(CSkinRenderManager*)
{
    return true;
}

CSkinScrollBar::CSkinScrollBar() = default;
CSkinScrollBar::~CSkinScrollBar() = default;
CSkinScrollBar::CSkinScrollBar(const CSkinScrollBar&) {}

CSkinScrollBar& CSkinScrollBar::operator=(const CSkinScrollBar&)
{
    return *this;
}

void CSkinScrollBar::InitScroolBar(CWnd*)
{
}
