#include <windows.h>

#include "ui/skin/SkinControlSupport.h"
#include "ui/skin/SkinListCtrl.h"
#include "ui/skin/VeneerModule.h"

CSkinListCtrlAttribute CSkinListCtrl::m_SkinAttribute;

namespace {

constexpr int kTextLength = 256;

// What a column-click sort hands the list-view comparison.
struct tagSortParameter
{
    CSkinListCtrl* pList;
    WORD wSubItem;
    bool bAscendSort;
};

void LoadHeadImage(CBitImage& image, UINT uResource, CSkinRenderManager* pRender)
{
    image.Destroy();
    image.LoadFromResource(Veneer::GetModule(), uResource);
    if (pRender && !image.IsNull())
        pRender->RenderImage(image);
}

} // namespace

CSkinListCtrlAttribute::CSkinListCtrlAttribute() : m_crHeadText(0), m_crListText(0), m_crListBack(0) {}

CSkinListCtrlAttribute::~CSkinListCtrlAttribute() = default;

bool CSkinListCtrlAttribute::Initialization(CSkinRenderManager* pSkinRenderManager)
{
    m_crHeadText = RGB(10, 10, 10);
    m_crListText = RGB(10, 10, 10);
    m_crListBack = RGB(215, 241, 254);
    // Reloaded from the library every time, so the pictures are never recoloured twice.
    LoadHeadImage(m_ImageHeadL, 2028, pSkinRenderManager);
    LoadHeadImage(m_ImageHeadM, 2029, pSkinRenderManager);
    LoadHeadImage(m_ImageHeadR, 2027, pSkinRenderManager);
    return true;
}

CSkinListCtrl::CSkinListCtrl() : m_bAscendSort(false) {}

CSkinListCtrl::~CSkinListCtrl() = default;

void CSkinListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    TakeOver();
}

int CSkinListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    TakeOver();
    return 0;
}

void CSkinListCtrl::TakeOver()
{
    // While the window is still being made the list answers nothing: WM_CREATE comes back here.
    if (!::IsWindow(m_hWnd))
        return;
    m_SkinScrollBar.InitScroolBar(this);
    const CSkinListCtrlAttribute& attr = m_SkinAttribute;
    SetBkColor(attr.m_crListBack);
    SetTextBkColor(attr.m_crListBack);
    SetTextColor(attr.m_crListText);
    SetExtendedStyle(LVS_EX_INFOTIP | LVS_EX_ONECLICKACTIVATE | LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
    HWND hWndHeader = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (hWndHeader && !m_SkinHeaderCtrl.GetSafeHwnd())
        m_SkinHeaderCtrl.SubclassWindow(hWndHeader);
}

int CSkinListCtrl::GetColumnCount() const
{
    HWND hWndHeader = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!hWndHeader)
        return 0;
    const int nCount = static_cast<int>(::SendMessageW(hWndHeader, HDM_GETITEMCOUNT, 0, 0));
    return nCount > 0 ? nCount : 0;
}

int CSkinListCtrl::FindDataItem(void* pItemData) const
{
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(pItemData);
    return FindItem(&find, -1);
}

void CSkinListCtrl::WriteRowText(int nItem, void* pItemData, int nColumnCount)
{
    WCHAR szText[kTextLength];
    for (int i = 0; i < nColumnCount; ++i)
    {
        ::ZeroMemory(szText, sizeof(szText));
        ConstructString(pItemData, static_cast<WORD>(i), szText, kTextLength);
        szText[kTextLength - 1] = 0;
        SetItemText(nItem, i, szText);
    }
}

void CSkinListCtrl::InsertDataItem(void* pItemData)
{
    if (!pItemData || !::IsWindow(m_hWnd))
        return;
    const int nColumnCount = GetColumnCount();
    if (nColumnCount == 0)
        return;

    WCHAR szText[kTextLength];
    int nItem = -1;
    for (int i = 0; i < nColumnCount; ++i)
    {
        ::ZeroMemory(szText, sizeof(szText));
        ConstructString(pItemData, static_cast<WORD>(i), szText, kTextLength);
        szText[kTextLength - 1] = 0;
        if (i == 0)
        {
            nItem = InsertItem(LVIF_TEXT | LVIF_PARAM, GetInsertIndex(pItemData), szText, 0, 0, 0,
                               reinterpret_cast<LPARAM>(pItemData));
            if (nItem < 0)
                return;
        }
        else
        {
            SetItemText(nItem, i, szText);
        }
    }
}

void CSkinListCtrl::UpdateDataItem(void* pItemData, bool bInsert)
{
    if (!pItemData || !::IsWindow(m_hWnd))
        return;
    const int nItem = FindDataItem(pItemData);
    if (nItem < 0)
    {
        if (bInsert)
            InsertDataItem(pItemData);
        return;
    }
    WriteRowText(nItem, pItemData, GetColumnCount());
    RedrawItems(nItem, nItem);
}

void CSkinListCtrl::UpdateDataItem(void* pItemData)
{
    UpdateDataItem(pItemData, false);
}

void CSkinListCtrl::DeleteDataItem(void* pItemData)
{
    if (!pItemData || !::IsWindow(m_hWnd))
        return;
    const int nItem = FindDataItem(pItemData);
    if (nItem >= 0)
        DeleteItem(nItem);
}

int CSkinListCtrl::GetInsertIndex(void*)
{
    return GetItemCount();
}

int CSkinListCtrl::SortItemData(LPARAM lParam1, LPARAM lParam2, WORD, bool bAscendSort)
{
    if (!m_pSortTexts)
        return 0;
    auto first = m_pSortTexts->find(lParam1);
    auto second = m_pSortTexts->find(lParam2);
    LPCWSTR pszFirst = first != m_pSortTexts->end() ? first->second.GetString() : L"";
    LPCWSTR pszSecond = second != m_pSortTexts->end() ? second->second.GetString() : L"";
    const int nResult = ::lstrcmpW(pszFirst, pszSecond);
    return bAscendSort ? nResult : -nResult;
}

void CSkinListCtrl::ConstructString(void*, WORD, WCHAR* pszString, WORD wMaxCount)
{
    if (pszString && wMaxCount > 0)
        pszString[0] = 0;
}

void CSkinListCtrl::GetItemColor(LPDRAWITEMSTRUCT lpDrawItemStruct, DWORD& crColorText, DWORD& crColorBack)
{
    crColorText = RGB(10, 10, 10);
    crColorBack = (lpDrawItemStruct->itemState & ODS_SELECTED) ? RGB(212, 208, 200) : RGB(229, 249, 255);
}

void CSkinListCtrl::DrawCustomItem(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct, CRect& rcSubItem, int nColumnIndex)
{
    WCHAR szText[kTextLength] = {};
    GetItemText(static_cast<int>(lpDrawItemStruct->itemID), nColumnIndex, szText, kTextLength);
    CRect rcText(rcSubItem);
    rcText.left += 5;
    pDC->DrawText(szText, -1, &rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void CSkinListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct)
        return;
    DWORD crText = RGB(30, 25, 35);
    DWORD crBack = RGB(215, 241, 254);
    GetItemColor(lpDrawItemStruct, crText, crBack);

    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const COLORREF crOldBack = pDC->SetBkColor(crBack);
    const COLORREF crOldText = pDC->SetTextColor(crText);
    CRect rcClip;
    pDC->GetClipBox(&rcClip);

    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    const int nColumnCount = GetColumnCount();
    for (int i = 0; i < nColumnCount; ++i)
    {
        CRect rcSubItem;
        GetSubItemRect(nItem, i, LVIR_BOUNDS, rcSubItem);
        // The bounds of column 0 are the whole row; its cell is the column's own width.
        if (i == 0)
            rcSubItem.right = rcSubItem.left + GetColumnWidth(0);
        if (rcSubItem.left >= rcClip.right)
            break;
        if (rcSubItem.right <= rcClip.left)
            continue;
        pDC->FillSolidRect(&rcSubItem, crBack);
        DrawCustomItem(pDC, lpDrawItemStruct, rcSubItem, i);
    }
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(&lpDrawItemStruct->rcItem);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
}

BOOL CSkinListCtrl::OnEraseBkgnd(CDC* pDC)
{
    HWND hWndHeader = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!hWndHeader)
        return CListCtrl::OnEraseBkgnd(pDC);
    CRect rcClient, rcHeader;
    GetClientRect(&rcClient);
    ::GetWindowRect(hWndHeader, &rcHeader);
    rcClient.top = rcHeader.Height();
    pDC->FillSolidRect(&rcClient, GetBkColor());
    return TRUE;
}

BOOL CSkinListCtrl::ReflectNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR && pNMHDR->code == LVN_COLUMNCLICK)
    {
        OnColumnclick(pNMHDR, pResult);
        return TRUE;
    }
    return CListCtrl::ReflectNotify(pNMHDR, pResult);
}

void CSkinListCtrl::OnColumnclick(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pListView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    const WORD wSubItem = static_cast<WORD>(pListView->iSubItem);
    const bool bAscendSort = m_bAscendSort;
    m_bAscendSort = !m_bAscendSort;

    // The comparison gets item data only; the base one looks the texts up here.
    std::map<LPARAM, CString> texts;
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i)
        texts.emplace(static_cast<LPARAM>(GetItemData(i)), GetItemText(i, wSubItem));
    m_pSortTexts = &texts;
    tagSortParameter parameter{this, wSubItem, bAscendSort};
    SortItems(&CSkinListCtrl::SortFunction, reinterpret_cast<DWORD_PTR>(&parameter));
    m_pSortTexts = nullptr;
    *pResult = 0;
}

int CALLBACK CSkinListCtrl::SortFunction(LPARAM lParam1, LPARAM lParam2, LPARAM lParamList)
{
    auto* pParameter = reinterpret_cast<tagSortParameter*>(lParamList);
    if (!pParameter || !pParameter->pList)
        return 0;
    return pParameter->pList->SortItemData(lParam1, lParam2, pParameter->wSubItem, pParameter->bAscendSort);
}
