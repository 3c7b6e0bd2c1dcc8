#include <windows.h>

#include <new>

#include "platform/framework/Wnd.h"
#include "ui/images/BitImage.h"
#include "ui/skin/SkinControlSupport.h"
#include "ui/skin/SkinMenu.h"
#include "ui/skin/SkinResourceManager.h"
#include "ui/skin/VeneerModule.h"

CSkinMenuAttribute CSkinMenuKernel::m_SkinAttribute;
CKivArray<CSkinMenuImage*> CSkinMenu::m_MenuItemImage;
CKivArray<CSkinMenuString*> CSkinMenu::m_MenuItemString;
CKivArray<CSkinMenuSeparator*> CSkinMenu::m_MenuItemSeparator;

namespace {

constexpr int kBarWidth = 22;      // the white band of the check marks
constexpr int kContentLeft = 30;   // where bitmaps, texts and separator lines start
constexpr UINT kCheckImage = 2026;

template <class ITEM>
ITEM* TakeFromPool(CKivArray<ITEM*>& pool)
{
    const INT nCount = pool.GetCount();
    if (nCount == 0)
        return new (std::nothrow) ITEM();
    ITEM* pItem = pool[nCount - 1];
    pool.RemoveAt(nCount - 1);
    return pItem;
}

} // namespace

CSkinMenuAttribute::CSkinMenuAttribute()
    : m_crNormalText(0), m_crSelectText(0), m_crMenuBar(0), m_crSeparator(0), m_crNormalBack(0),
      m_crSelectBack(0), m_crSelectBorder(0)
{
}

CSkinMenuAttribute::~CSkinMenuAttribute() = default;

bool CSkinMenuAttribute::Initialization(CSkinRenderManager* pSkinRenderManager)
{
    m_crNormalText = RGB(0, 0, 0);
    m_crSelectText = RGB(255, 255, 255);
    m_crMenuBar = RGB(255, 255, 255);
    m_crSeparator = pSkinRenderManager ? pSkinRenderManager->RenderColor(0.95, 0.90)
                                       : VeneerControls::SchemeColor(0.95, 0.90);
    m_crNormalBack = RGB(232, 231, 247);
    m_crSelectBack = RGB(97, 103, 253);
    m_crSelectBorder = RGB(130, 129, 212);
    return true;
}

CSkinMenuItem::~CSkinMenuItem() = default;
CSkinMenuImage::~CSkinMenuImage() = default;
CSkinMenuString::~CSkinMenuString() = default;
CSkinMenuSeparator::~CSkinMenuSeparator() = default;

// ---- Kernel

CSkinMenuKernel::CSkinMenuKernel() = default;

CSkinMenuKernel::~CSkinMenuKernel()
{
    CMenu::DestroyMenu();
}

void CSkinMenuKernel::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!lpMeasureItemStruct || lpMeasureItemStruct->CtlType != ODT_MENU)
        return;
    auto* pItem = reinterpret_cast<CSkinMenuItem*>(lpMeasureItemStruct->itemData);
    if (!pItem)
        return;
    switch (pItem->m_MenuItemType)
    {
    case MenuItemType_String:
    {
        auto* pString = static_cast<CSkinMenuString*>(pItem);
        SIZE size{0, 0};
        if (HDC hDC = ::GetDC(nullptr))
        {
            {
                // The old font goes back before the DC is released.
                CScopedSelect font(hDC, CSkinResourceManager::GetSkinFont());
                ::GetTextExtentPoint32W(hDC, pString->m_strString, pString->m_strString.GetLength(), &size);
            }
            ::ReleaseDC(nullptr, hDC);
        }
        lpMeasureItemStruct->itemWidth = static_cast<UINT>(size.cx + 33);
        lpMeasureItemStruct->itemHeight = 22;
        break;
    }
    case MenuItemType_Separator:
        lpMeasureItemStruct->itemWidth = 0;
        lpMeasureItemStruct->itemHeight = 3;
        break;
    case MenuItemType_Image:
    {
        BITMAP bitmap{};
        auto* pImage = static_cast<CSkinMenuImage*>(pItem);
        if (pImage->m_hBitmap)
            ::GetObjectW(pImage->m_hBitmap, sizeof(bitmap), &bitmap);
        lpMeasureItemStruct->itemWidth = static_cast<UINT>(bitmap.bmWidth + 33);
        lpMeasureItemStruct->itemHeight = static_cast<UINT>(bitmap.bmHeight + 6);
        break;
    }
    }
}

void CSkinMenuKernel::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || lpDrawItemStruct->CtlType != ODT_MENU)
        return;
    const CSkinMenuAttribute& attr = m_SkinAttribute;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rcItem(lpDrawItemStruct->rcItem);
    const UINT uState = lpDrawItemStruct->itemState;
    const bool bSelected = (uState & ODS_SELECTED) != 0;
    const bool bGrey = (uState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    auto* pItem = reinterpret_cast<CSkinMenuItem*>(lpDrawItemStruct->itemData);
    const bool bSeparator = pItem && pItem->m_MenuItemType == MenuItemType_Separator;

    pDC->FillSolidRect(rcItem.left, rcItem.top, kBarWidth, rcItem.Height(), attr.m_crMenuBar);
    pDC->FillSolidRect(rcItem.left + kBarWidth, rcItem.top, rcItem.Width() - kBarWidth, rcItem.Height(),
                       attr.m_crNormalBack);

    if (bSelected && !bGrey && !bSeparator)
    {
        CRect rcFrame(rcItem);
        rcFrame.DeflateRect(1, 1);
        VeneerControls::FrameSolid(pDC->GetSafeHdc(), rcFrame, attr.m_crSelectBorder);
        rcFrame.DeflateRect(1, 1);
        pDC->FillSolidRect(&rcFrame, attr.m_crSelectBack);
    }

    if (uState & ODS_CHECKED)
    {
        CBitImage check;
        if (check.LoadFromResource(Veneer::GetModule(), kCheckImage))
        {
            if (CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
                pRender->RenderImage(check);
            const int cxCell = check.GetWidth() / 2;
            const int nCell = bSelected && !bGrey ? 1 : 0;
            check.BitBlt(pDC->GetSafeHdc(), rcItem.left + 1, rcItem.top + 1, cxCell, check.GetHeight(),
                         nCell * cxCell, 0, SRCCOPY);
        }
    }

    if (!pItem)
        return;
    switch (pItem->m_MenuItemType)
    {
    case MenuItemType_Image:
    {
        auto* pImage = static_cast<CSkinMenuImage*>(pItem);
        BITMAP bitmap{};
        if (!pImage->m_hBitmap || !::GetObjectW(pImage->m_hBitmap, sizeof(bitmap), &bitmap))
            break;
        CDC picture;
        if (picture.CreateCompatibleDC(pDC))
        {
            CScopedSelect select(&picture, pImage->m_hBitmap);
            pDC->BitBlt(rcItem.left + kContentLeft, rcItem.top + 3, bitmap.bmWidth, bitmap.bmHeight, &picture,
                        0, 0, SRCCOPY);
        }
        break;
    }
    case MenuItemType_String:
    {
        auto* pString = static_cast<CSkinMenuString*>(pItem);
        CScopedSelect font(pDC, CSkinResourceManager::GetSkinFont());
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        COLORREF crText = attr.m_crNormalText;
        if (bGrey)
            crText = ::GetSysColor(COLOR_GRAYTEXT);
        else if (bSelected)
            crText = attr.m_crSelectText;
        const COLORREF crOld = pDC->SetTextColor(crText);
        CRect rcText(rcItem.left + kContentLeft, rcItem.top, rcItem.right - 3, rcItem.bottom);
        pDC->DrawText(pString->m_strString, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nOldMode);
        break;
    }
    case MenuItemType_Separator:
        pDC->FillSolidRect(rcItem.left + kContentLeft, rcItem.top + 1, rcItem.Width() - 33,
                           rcItem.Height() - 2, attr.m_crSeparator);
        break;
    }
}

// ---- Menu

CSkinMenu::CSkinMenu() = default;

CSkinMenu::~CSkinMenu()
{
    DestroyMenu();
}

bool CSkinMenu::CreateMenu()
{
    return m_SkinMenuKernel.CreatePopupMenu() != FALSE;
}

bool CSkinMenu::DestroyMenu()
{
    m_SkinMenuKernel.DestroyMenu();
    for (INT i = 0; i < m_MenuItemActive.GetCount(); ++i)
        FreeMenuItem(m_MenuItemActive[i]);
    m_MenuItemActive.RemoveAll();
    return true;
}

CSkinMenuItem* CSkinMenu::AcitveMenuItem(enMenuItemType type)
{
    CSkinMenuItem* pItem = nullptr;
    try
    {
        switch (type)
        {
        case MenuItemType_Image: pItem = TakeFromPool(m_MenuItemImage); break;
        case MenuItemType_String: pItem = TakeFromPool(m_MenuItemString); break;
        case MenuItemType_Separator: pItem = TakeFromPool(m_MenuItemSeparator); break;
        }
        if (pItem)
            m_MenuItemActive.Add(pItem);
    }
    catch (...)
    {
        // The list could not grow: the record goes back where it came from.
        FreeMenuItem(pItem);
        return nullptr;
    }
    return pItem;
}

void CSkinMenu::FreeMenuItem(CSkinMenuItem* pItem)
{
    if (!pItem)
        return;
    switch (pItem->m_MenuItemType)
    {
    case MenuItemType_Image:
        static_cast<CSkinMenuImage*>(pItem)->m_hBitmap = nullptr;
        m_MenuItemImage.Add(static_cast<CSkinMenuImage*>(pItem));
        break;
    case MenuItemType_String:
        static_cast<CSkinMenuString*>(pItem)->m_strString.Empty();
        m_MenuItemString.Add(static_cast<CSkinMenuString*>(pItem));
        break;
    case MenuItemType_Separator:
        m_MenuItemSeparator.Add(static_cast<CSkinMenuSeparator*>(pItem));
        break;
    }
}

bool CSkinMenu::AppendMenuW(UINT nMenuID, LPCWSTR pszString, UINT nFlags)
{
    if (nFlags & MF_SEPARATOR)
        return false;
    auto* pItem = static_cast<CSkinMenuString*>(AcitveMenuItem(MenuItemType_String));
    if (!pItem)
        return false;
    pItem->m_strString = pszString;
    return ::AppendMenuW(GetSafeHMenu(), nFlags | MF_OWNERDRAW, nMenuID,
                         reinterpret_cast<LPCWSTR>(pItem)) != FALSE;
}

bool CSkinMenu::AppendMenuW(UINT nMenuID, HBITMAP hBitmap, UINT nFlags)
{
    if (nFlags & MF_SEPARATOR)
        return false;
    auto* pItem = static_cast<CSkinMenuImage*>(AcitveMenuItem(MenuItemType_Image));
    if (!pItem)
        return false;
    pItem->m_hBitmap = hBitmap;
    return ::AppendMenuW(GetSafeHMenu(), nFlags | MF_OWNERDRAW, nMenuID,
                         reinterpret_cast<LPCWSTR>(pItem)) != FALSE;
}

bool CSkinMenu::AppendSeparator()
{
    CSkinMenuItem* pItem = AcitveMenuItem(MenuItemType_Separator);
    if (!pItem)
        return false;
    ::AppendMenuW(GetSafeHMenu(), MF_OWNERDRAW, 0, reinterpret_cast<LPCWSTR>(pItem));
    return true;
}

bool CSkinMenu::InsertMenuW(UINT nMenuID, LPCWSTR pszString, UINT uPosition, UINT nFlags)
{
    if (nFlags & MF_SEPARATOR)
        return false;
    auto* pItem = static_cast<CSkinMenuString*>(AcitveMenuItem(MenuItemType_String));
    if (!pItem)
        return false;
    pItem->m_strString = pszString;
    return ::InsertMenuW(GetSafeHMenu(), uPosition, nFlags | MF_OWNERDRAW, nMenuID,
                         reinterpret_cast<LPCWSTR>(pItem)) != FALSE;
}

bool CSkinMenu::InsertMenuW(UINT nMenuID, HBITMAP hBitmap, UINT uPosition, UINT nFlags)
{
    if (nFlags & MF_SEPARATOR)
        return false;
    auto* pItem = static_cast<CSkinMenuImage*>(AcitveMenuItem(MenuItemType_Image));
    if (!pItem)
        return false;
    pItem->m_hBitmap = hBitmap;
    return ::InsertMenuW(GetSafeHMenu(), uPosition, nFlags | MF_OWNERDRAW, nMenuID,
                         reinterpret_cast<LPCWSTR>(pItem)) != FALSE;
}

bool CSkinMenu::InsertSeparator(UINT uPosition)
{
    CSkinMenuItem* pItem = AcitveMenuItem(MenuItemType_Separator);
    if (!pItem)
        return false;
    return ::InsertMenuW(GetSafeHMenu(), uPosition, MF_BYPOSITION | MF_OWNERDRAW, 0,
                         reinterpret_cast<LPCWSTR>(pItem)) != FALSE;
}

bool CSkinMenu::ModifyMenuW(UINT, LPCWSTR, UINT, UINT)
{
    return false;
}

bool CSkinMenu::ModifyMenuW(UINT, HBITMAP, UINT, UINT)
{
    return false;
}

bool CSkinMenu::RemoveMenu(UINT uPosition, UINT nFlags)
{
    return ::RemoveMenu(GetSafeHMenu(), uPosition, nFlags) != FALSE;
}

bool CSkinMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(GetSafeHMenu(), uItem, fByPos) != FALSE;
}

UINT CSkinMenu::CheckMenuItem(UINT nMenuID, UINT nCheck)
{
    return ::CheckMenuItem(GetSafeHMenu(), nMenuID, nCheck) != 0 ? 1 : 0;
}

UINT CSkinMenu::EnableMenuItem(UINT nMenuID, UINT nEnable)
{
    return ::EnableMenuItem(GetSafeHMenu(), nMenuID, nEnable) != 0 ? 1 : 0;
}

bool CSkinMenu::TrackPopupMenu(CWnd* pWnd)
{
    POINT point{0, 0};
    ::GetCursorPos(&point);
    return TrackPopupMenu(point.x, point.y, pWnd);
}

bool CSkinMenu::TrackPopupMenu(int nXPos, int nYPos, CWnd* pWnd)
{
    m_SkinMenuKernel.TrackPopupMenu(TPM_RIGHTBUTTON, nXPos, nYPos, pWnd);
    return true;
}
