#include <windows.h>

#include "lobby/shell/DlgFriendList.h"

#include "lobby-controls/companion/UserInformation.h"

CDlgFriendList::CDlgFriendList(CWnd* pParent, IFriendFinder* pFinder, IUserInformation* pUserInformation)
    : CDialog(IDD_FRIEND_LIST, pParent), m_pFinder(pFinder), m_pUserInformation(pUserInformation)
{
    m_Brush.CreateSolidBrush(kBackColor);
}

CDlgFriendList::~CDlgFriendList() = default;

IUserInformation* CDlgFriendList::Store() const
{
    return m_pUserInformation ? m_pUserInformation : CUserInformation::GetInstance();
}

BOOL CDlgFriendList::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_btAdd.SubclassDlgItem(IDC_FRIEND_ADD, this);
    m_btSort.SubclassDlgItem(IDC_FRIEND_SORT, this);
    m_FriendTree.SubclassDlgItem(IDC_FRIEND_TREE, this);
    m_FriendTree.InitFriendTree();
    ReloadFriends();
    m_FriendTree.Expand(m_FriendTree.GetFriendRoot(), TVE_EXPAND);

    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
    return TRUE;
}

void CDlgFriendList::ReloadFriends()
{
    m_FriendTree.LoadFriends(Store());
}

BOOL CDlgFriendList::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_FRIEND_ADD:
        {
            CDlgFriendAdd dlgAdd(this, m_pFinder, Store());
            if (dlgAdd.DoModal() == IDOK)
            {
                ReloadFriends();
                m_FriendTree.ExpandWithParents(m_FriendTree.GetFriendRoot());
            }
            return TRUE;
        }
        case IDC_FRIEND_SORT:
            m_FriendTree.SortFriends();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgFriendList::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
}

void CDlgFriendList::RectifyControl(int cx, int cy)
{
    if (m_btAdd.m_hWnd == nullptr || m_FriendTree.m_hWnd == nullptr)
        return;
    CRect rcButton;
    m_btAdd.GetWindowRect(&rcButton);
    const UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    m_btAdd.SetWindowPos(nullptr, cx - 165, 10, rcButton.Width(), rcButton.Height(), uFlags);
    m_btSort.SetWindowPos(nullptr, cx - 83, 10, rcButton.Width(), rcButton.Height(), uFlags);
    m_FriendTree.SetWindowPos(nullptr, 0, kTreeTop, cx, cy - kTreeTop, uFlags);
}

BOOL CDlgFriendList::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, kBackColor);
    return TRUE;
}

HBRUSH CDlgFriendList::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kTextColor);
    return m_Brush;
}
