// The friend list's tree: a root row "好友" over one row per friend of the companion
// store, drawn by itself (double-buffered) with the server list's arrow and image list.
// A press on the text of a row with children selects it and expands it when collapsed; a
// double-click there collapses it again unless it was expanded by the press just before.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Gdi.h"
#include "platform-data/rosterly/UserInformation.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinScrollBar.h"

class CFriendTree : public CTreeCtrl
{
public:
    static constexpr int kItemHeight = 26;
    static constexpr int kImageSize = 25;
    static constexpr int kImageFriend = 1;
    static constexpr COLORREF kSelectedColor = 0x9FE4FF;
    static constexpr COLORREF kHoverColor = 0xF4E8DC;
    static constexpr COLORREF kTextColor = 0x969696;
    static constexpr LPCWSTR kRootText = L"好友";

    CFriendTree();
    ~CFriendTree() override;

    // Styles, image list, font, scroll bars and the root row; once, after the window exists.
    void InitFriendTree();
    HTREEITEM GetFriendRoot() const { return m_hRoot; }
    // The root's rows again from the store's friends (nickname and game id, the user id as
    // item data), in the store's order; a null store leaves the root empty.
    void LoadFriends(IUserInformation* pUserInformation);
    // The friends' rows ordered by their text.
    void SortFriends();

    // Expands the item and every ancestor of it.
    void ExpandWithParents(HTREEITEM hItem);
    void SetItemTextImage(HTREEITEM hItem, LPCWSTR pszText, int nImage);

    HTREEITEM GetHoverItem() const { return m_hHoverItem; }
    HTREEITEM GetRememberedItem() const { return m_hRememberedItem; }
    // The row's text as shown ("昵称 (游戏ID)").
    static CString FriendText(const tagCompanionInfo& info);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void DrawTree(CDC* pDC, const CRect& rcClient, const CRect& rcClip);
    void DrawTreeItem(CDC* pDC, HTREEITEM hItem, const CRect& rcRow);
    // The item whose text holds the point, else null.
    HTREEITEM TextHit(CPoint point) const;

    HTREEITEM m_hRoot = nullptr;
    HTREEITEM m_hRememberedItem = nullptr;
    HTREEITEM m_hHoverItem = nullptr;
    HIMAGELIST m_hImageList = nullptr;
    CFont m_Font;
    CPngImage m_ImageArrow;
    CSkinScrollBar m_SkinScrollBar;
    int m_nXScroll = 0;
    int m_nYScroll = 0;
};
