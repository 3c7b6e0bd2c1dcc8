#include <windows.h>

#include "ui/skin/SkinScrollBar.h"

#include "platform/framework/Wnd.h"
#include "platform/glide/Glide.h"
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

void CSkinScrollBar::InitScroolBar(CWnd* pWnd)
{
    HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (hWnd == nullptr || m_SkinAttribute.m_SkinImage.IsNull())
        return;
    // Again at every window: a control's library (the rich edit's) may have come in since.
    GlideRedirectScrollCalls();
    GlideSkinWindow(hWnd, static_cast<HBITMAP>(m_SkinAttribute.m_SkinImage));
}
