#include <windows.h>

#include "game-frame/panel/TableshellPublicize.h"

#include "game-frame/dialogs/GameOptionItem.h" // TableshellResourceModule
#include "ui/images/PngImage.h"

CTableshellPublicize::CTableshellPublicize() : m_crBoradColor(kNoBorder) {}

CTableshellPublicize::~CTableshellPublicize() = default;

void CTableshellPublicize::SetBoradColor(COLORREF crBoradColor)
{
    m_crBoradColor = crBoradColor;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CTableshellPublicize::GetWebBrowserRect(CRect& rcWebBrowser)
{
    GetClientRect(&rcWebBrowser);
    if (m_crBoradColor != kNoBorder)
        rcWebBrowser.DeflateRect(1, 1);
}

void CTableshellPublicize::DrawPublicizeView(CDC* pDC, int nWidth, int nHeight, BYTE)
{
    pDC->FillSolidRect(0, 0, nWidth, nHeight, RGB(255, 255, 255));
    CPngImage loading;
    if (loading.LoadImage(TableshellResourceModule(), L"LOAD_STATUS"))
        loading.DrawImage(pDC, (nWidth - loading.GetWidth()) / 2, (nHeight - loading.GetHeight()) / 2);
    if (m_crBoradColor != kNoBorder)
        {
        const CRect rcBorder(0, 0, nWidth, nHeight);
        pDC->Draw3dRect(&rcBorder, m_crBoradColor, m_crBoradColor);
    }
}
