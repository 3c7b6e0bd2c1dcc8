#include <windows.h>
#include <commctrl.h>

#include "lobby/shell/FriendTree.h"

#include "lobby/shell/res/FoyerResource.h"
#include "lobby/shell/res/FriendsResource.h"
#include "platform-data/rosterly/UserRecords.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinResourceManager.h"

#include <cwchar>

namespace
{
constexpr COLORREF kTransparentKey = RGB(255, 0, 255);

HCURSOR HandCursor()
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDC_FRIEND_HAND), RT_GROUP_CURSOR);
    HCURSOR hCursor = hInstance ? ::LoadCursorW(hInstance, MAKEINTRESOURCEW(IDC_FRIEND_HAND)) : nullptr;
    return hCursor ? hCursor : ::LoadCursorW(nullptr, IDC_HAND);
}

} // namespace

CFriendTree::CFriendTree() = default;

CFriendTree::~CFriendTree()
{
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
}

CString CFriendTree::FriendText(const tagCompanionInfo& info)
{
    WCHAR szNick[33] = {};
    std::wmemcpy(szNick, info.szNickName, 32);
    WCHAR szText[64];
    _snwprintf(szText, ARRAYSIZE(szText), L"%s (%lu)", szNick, static_cast<unsigned long>(info.dwGameID));
    szText[ARRAYSIZE(szText) - 1] = 0;
    return CString(szText);
}

void CFriendTree::InitFriendTree()
{
    if (m_hWnd == nullptr || m_hRoot != nullptr)
        return;
    SetItemHeight(kItemHeight);
    ModifyStyle(0, TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT | TVS_FULLROWSELECT);

    m_hImageList = ImageList_Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 12, 4);
    if (m_hImageList != nullptr)
    {
        HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDB_GAME_LIST_IMAGES), RT_BITMAP);
        HBITMAP hBitmap = hInstance ? static_cast<HBITMAP>(::LoadImageW(hInstance, MAKEINTRESOURCEW(IDB_GAME_LIST_IMAGES),
                                                                         IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
                                    : nullptr;
        if (hBitmap != nullptr)
        {
            ImageList_AddMasked(m_hImageList, hBitmap, kTransparentKey);
            ::DeleteObject(hBitmap);
        }
        SetImageList(m_hImageList, TVSIL_NORMAL);
    }
    if (HINSTANCE hInstance = AfxFindResourceHandle(L"SERVER_LIST_ARROW", L"PNG"))
        m_ImageArrow.LoadImageW(hInstance, L"SERVER_LIST_ARROW");
    m_Font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      ANTIALIASED_QUALITY, DEFAULT_PITCH, L"宋体");

    m_hRoot = InsertItem(kRootText, 0, 0, TVI_ROOT, TVI_LAST);
    m_SkinScrollBar.InitScroolBar(this);
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(CSkinResourceManager::GetSkinFont()), TRUE);
}

void CFriendTree::LoadFriends(IUserInformation* pUserInformation)
{
    if (m_hRoot == nullptr)
        return;
    for (HTREEITEM hChild = GetChildItem(m_hRoot); hChild != nullptr;)
    {
        HTREEITEM hNext = GetNextSiblingItem(hChild);
        if (hChild == m_hHoverItem)
            m_hHoverItem = nullptr;
        if (hChild == m_hRememberedItem)
            m_hRememberedItem = nullptr;
        DeleteItem(hChild);
        hChild = hNext;
    }
    if (pUserInformation == nullptr)
        return;
    for (WORD wIndex = 0;; ++wIndex)
    {
        tagCompanionInfo* pInfo = pUserInformation->EmunCompanionInfo(wIndex);
        if (pInfo == nullptr)
            break;
        if (pInfo->cbCompanion != CP_FRIEND)
            continue;
        HTREEITEM hItem = InsertItem(FriendText(*pInfo), kImageFriend, kImageFriend, m_hRoot, TVI_LAST);
        if (hItem != nullptr)
            SetItemData(hItem, pInfo->dwUserID);
    }
    Invalidate(FALSE);
}

void CFriendTree::SortFriends()
{
    if (m_hRoot == nullptr)
        return;
    SortChildren(m_hRoot);
    Invalidate(FALSE);
}

void CFriendTree::ExpandWithParents(HTREEITEM hItem)
{
    for (HTREEITEM hStep = hItem; hStep != nullptr; hStep = GetParentItem(hStep))
        Expand(hStep, TVE_EXPAND);
}

void CFriendTree::SetItemTextImage(HTREEITEM hItem, LPCWSTR pszText, int nImage)
{
    if (hItem == nullptr)
        return;
    SetItemText(hItem, pszText);
    SetItemImage(hItem, nImage, nImage);
}

HTREEITEM CFriendTree::TextHit(CPoint point) const
{
    UINT uFlags = 0;
    HTREEITEM hItem = HitTest(point, &uFlags);
    if (hItem == nullptr || (uFlags & TVHT_ONITEMLABEL) == 0)
        return nullptr;
    return hItem;
}

BOOL CFriendTree::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CFriendTree::OnPaint()
{
    CBufferDC buffer(this);
    if (buffer.IsValid())
        DrawTree(&buffer, buffer.GetRect(), CRect(buffer.GetPaintStruct().rcPaint));
}

BOOL CFriendTree::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_PRINTCLIENT)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        CBufferDC buffer(reinterpret_cast<HDC>(wParam), rcClient);
        if (buffer.IsValid())
            DrawTree(&buffer, rcClient, rcClient);
        *pResult = 0;
        return TRUE;
    }
    return CTreeCtrl::OnMessage(message, wParam, lParam, pResult);
}

void CFriendTree::DrawTree(CDC* pDC, const CRect& rcClient, const CRect& rcClip)
{
    pDC->FillSolidRect(&rcClient, RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), m_Font.GetSafeHandle() ? m_Font.GetSafeHandle()
                                                                                : CSkinResourceManager::GetSkinFont());
    for (HTREEITEM hItem = GetNextItem(nullptr, TVGN_FIRSTVISIBLE); hItem != nullptr;
         hItem = GetNextItem(hItem, TVGN_NEXTVISIBLE))
    {
        CRect rcRow;
        if (!GetItemRect(hItem, &rcRow, FALSE) || rcRow.top >= rcClip.bottom)
            break;
        if (rcRow.bottom > rcClip.top)
            DrawTreeItem(pDC, hItem, rcRow);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CFriendTree::DrawTreeItem(CDC* pDC, HTREEITEM hItem, const CRect& rcRow)
{
    const UINT uState = GetItemState(hItem, TVIS_SELECTED | TVIS_EXPANDED);
    if ((uState & TVIS_SELECTED) != 0)
        pDC->FillSolidRect(&rcRow, kSelectedColor);
    else if (hItem == m_hHoverItem)
        pDC->FillSolidRect(&rcRow, kHoverColor);

    CRect rcText;
    GetItemRect(hItem, &rcText, TRUE);
    if (ItemHasChildren(hItem) && !m_ImageArrow.IsNull())
    {
        const int cxHalf = m_ImageArrow.GetWidth() / 2;
        const int cy = m_ImageArrow.GetHeight();
        const int xSrc = (uState & TVIS_EXPANDED) != 0 ? cxHalf : 0;
        m_ImageArrow.DrawImage(pDC, rcText.left - cxHalf / 2 - 25, rcRow.top + (rcRow.Height() - cy) / 2, cxHalf, cy,
                               xSrc, 0);
    }
    TVITEMW item = {};
    item.mask = TVIF_IMAGE | TVIF_HANDLE;
    item.hItem = hItem;
    if (m_hImageList != nullptr && GetItem(&item))
        ImageList_Draw(m_hImageList, item.iImage, pDC->GetSafeHdc(), rcText.left - kImageSize - 3,
                       rcRow.top + (rcRow.Height() - kImageSize) / 2 + 1, ILD_TRANSPARENT);

    CString strText = GetItemText(hItem);
    CRect rcDraw(rcText.left + 5, rcRow.top, rcRow.right, rcRow.bottom);
    pDC->SetTextColor(kTextColor);
    ::DrawTextW(pDC->GetSafeHdc(), strText, -1, &rcDraw, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

void CFriendTree::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_hRememberedItem = nullptr;
    HTREEITEM hItem = TextHit(point);
    if (hItem != nullptr && ItemHasChildren(hItem))
    {
        SetFocus();
        SelectItem(hItem);
        if ((GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) == 0)
        {
            m_hRememberedItem = hItem;
            Expand(hItem, TVE_EXPAND);
        }
        return;
    }
    if (HTREEITEM hUnder = HitTest(point))
        SelectItem(hUnder);
    CTreeCtrl::OnLButtonDown(nFlags, point);
}

void CFriendTree::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    HTREEITEM hItem = TextHit(point);
    if (hItem != nullptr && ItemHasChildren(hItem))
    {
        SelectItem(hItem);
        if ((GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0 && hItem != m_hRememberedItem)
            Expand(hItem, TVE_COLLAPSE);
        return;
    }
    if (HTREEITEM hUnder = HitTest(point))
        SelectItem(hUnder);
    CTreeCtrl::OnLButtonDblClk(nFlags, point);
}

void CFriendTree::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (HTREEITEM hUnder = HitTest(point))
        SelectItem(hUnder);
    CTreeCtrl::OnRButtonDown(nFlags, point);
}

void CFriendTree::OnMouseMove(UINT nFlags, CPoint point)
{
    HTREEITEM hItem = HitTest(point);
    if (hItem != m_hHoverItem)
    {
        m_hHoverItem = hItem;
        Invalidate(FALSE);
    }
    CTreeCtrl::OnMouseMove(nFlags, point);
}

BOOL CFriendTree::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (HitTest(point) == nullptr)
        return CTreeCtrl::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(HandCursor());
    return TRUE;
}

void CFriendTree::OnSize(UINT nType, int cx, int cy)
{
    CTreeCtrl::OnSize(nType, cx, cy);
    m_nXScroll = -::GetScrollPos(m_hWnd, SB_HORZ);
    m_nYScroll = -::GetScrollPos(m_hWnd, SB_VERT);
}
