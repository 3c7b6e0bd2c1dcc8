#include <windows.h>

#include "lobby/shell/FrameEncircle.h"

#include "lobby/shell/res/FoyerResource.h"
#include "ui/images/PngImage.h"
#include "ui/images/SkinRenderManager.h"

namespace
{
// Draws a recoloured bitmap of the program into a piece at (x, 0).
void OverlayBitmap(CBitImage& piece, HINSTANCE hInstance, UINT uBitmapID, int x)
{
    if (piece.IsNull())
        return;
    CBitImage overlay;
    if (!overlay.LoadFromResource(hInstance, uBitmapID))
        return;
    if (CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
        pRender->RenderImage(overlay);
    HDC hDC = piece.GetDC();
    overlay.BitBlt(hDC, x, 0);
    piece.ReleaseDC();
}
} // namespace

bool CEncircleFrameItem::PreDrawEncircleImage(tagEncircleBMP& images)
{
    OverlayBitmap(images.ImageTL, m_hResInstance, IDB_LIST_TITLE_L, 2);
    OverlayBitmap(images.ImageTM, m_hResInstance, IDB_LIST_TITLE_M, 0);
    OverlayBitmap(images.ImageTR, m_hResInstance, IDB_LIST_TITLE_R, -9);
    return true;
}

bool CEncircleFrameMain::PreDrawEncircleImage(tagEncircleBMP& images)
{
    if (images.ImageTL.IsNull())
        return true;
    CPngImage logo;
    if (!logo.LoadImageW(m_hResInstance, L"PLATFORM_LOGO"))
        return true;
    HDC hDC = images.ImageTL.GetDC();
    logo.DrawImage(CDC::FromHandle(hDC), 10, 5);
    images.ImageTL.ReleaseDC();
    return true;
}
