// The friend list: the friend tree under two buttons, 添加好友 (the add dialog, then the
// tree again from the store) and 排序 (the friends by name). Modal or modeless; the tree
// fills from the companion store given (null: the process's).
#pragma once

#include <windows.h>

#include "lobby/shell/DlgFriendAdd.h"
#include "lobby/shell/FriendTree.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "ui/skin/SkinButton.h"

class CDlgFriendList : public CDialog
{
public:
    static constexpr COLORREF kBackColor = 0xFFC197;
    static constexpr COLORREF kTextColor = 0x0A0A0A;
    static constexpr int kTreeTop = 40;

    explicit CDlgFriendList(CWnd* pParent = nullptr, IFriendFinder* pFinder = nullptr,
                            IUserInformation* pUserInformation = nullptr);
    ~CDlgFriendList() override;

    CFriendTree& GetFriendTree() { return m_FriendTree; }
    // The tree again from the store.
    void ReloadFriends();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

private:
    void RectifyControl(int cx, int cy);
    IUserInformation* Store() const;

    IFriendFinder* m_pFinder;
    IUserInformation* m_pUserInformation;
    CSkinButton m_btAdd;
    CSkinButton m_btSort;
    CFriendTree m_FriendTree;
    CBrush m_Brush;
};
