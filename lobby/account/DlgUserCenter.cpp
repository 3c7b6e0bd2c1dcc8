#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgUserCenter.h"

#include "lobby/account/DlgAccountInfo.h"
#include "lobby/account/DlgBindMachine.h"
#include "lobby/account/DlgBindPhone.h"
#include "lobby/account/DlgCardRecharge.h"
#include "lobby/account/DlgIndividualInfo.h"
#include "lobby/account/DlgLogonPassword.h"
#include "lobby/account/UserCenterLink.h"

namespace
{
struct tagTreeEntry
{
    LPCWSTR pszName;
    BYTE cbPage;
};
constexpr tagTreeEntry kTreeEntries[] = {
    {L"账号信息", 1}, {L"详细资料", 2}, {L"安全绑定", 3}, {L"登录密码", 4}, {L"点卡充值", 6},
};
constexpr int kTreeItemHeight = 20;
constexpr RECT kTreePlace = {12, 15, 93, 305}; // x, y from the borders; width, height
constexpr int kPageLeft = 114;
constexpr int kPageTop = 10;
constexpr int kPageHeight = 315;
} // namespace

CDlgUserCenter::CDlgUserCenter() : CSkinDialog(IDD_DLG_USER_CENTER, nullptr)
{
    m_pPages[0] = std::make_unique<CDlgAccountInfo>();
    m_pPages[1] = std::make_unique<CDlgIndividualInfo>();
    m_pPages[2] = std::make_unique<CDlgBindMachine>();
    m_pPages[3] = std::make_unique<CDlgLogonPassword>();
    m_pPages[4] = std::make_unique<CDlgBindPhone>();
    m_pPages[5] = std::make_unique<CDlgCardRecharge>();
}

CDlgUserCenter::~CDlgUserCenter() = default;

void CDlgUserCenter::SetDefaultPage(BYTE cbPage)
{
    if (cbPage >= 1 && cbPage <= kPageCount)
        m_cbDefaultPage = cbPage;
}

CUserCenterPage* CDlgUserCenter::GetPage(BYTE cbPage) const
{
    return cbPage >= 1 && cbPage <= kPageCount ? m_pPages[cbPage - 1].get() : nullptr;
}

BOOL CDlgUserCenter::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"Rosterly");
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    SetWindowPos(nullptr, 0, 0, kClientSize.cx + frame.nLBorder + frame.nRBorder,
                 kClientSize.cy + frame.nTBorder + frame.nBBorder, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();

    m_Tree.SubclassDlgItem(IDC_CENTER_TREE, this);
    m_Tree.SendMessage(TVM_SETITEMHEIGHT, kTreeItemHeight, 0);
    m_Tree.SendMessage(TVM_SETBKCOLOR, 0, kTreeColor);
    m_Tree.SetWindowPos(nullptr, frame.nLBorder + kTreePlace.left, frame.nTBorder + kTreePlace.top, kTreePlace.right,
                        kTreePlace.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bSelecting = true;
    for (const tagTreeEntry& entry : kTreeEntries)
    {
        HTREEITEM hItem = m_Tree.InsertItem(entry.pszName);
        m_Tree.SetItemData(hItem, entry.cbPage);
    }
    m_bSelecting = false;
    ShowPage(m_cbDefaultPage);
    return FALSE;
}

void CDlgUserCenter::ShowPage(BYTE cbPage)
{
    CUserCenterPage* pShown = GetPage(cbPage);
    if (pShown == nullptr || m_hWnd == nullptr)
        return;
    m_bSelecting = true;
    HTREEITEM hFound = nullptr;
    for (HTREEITEM hItem = m_Tree.GetRootItem(); hItem != nullptr; hItem = m_Tree.GetNextSiblingItem(hItem))
        if (m_Tree.GetItemData(hItem) == cbPage)
            hFound = hItem;
    // Focus first: a tree that gets the focus without a selection may pick its first entry.
    m_Tree.SetFocus();
    m_Tree.SelectItem(hFound);
    m_bSelecting = false;

    if (pShown->m_hWnd == nullptr)
    {
        const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
        CRect rcClient;
        GetClientRect(&rcClient);
        if (!pShown->Create(pShown->GetTemplateID(), this))
            return;
        pShown->SetWindowPos(nullptr, frame.nLBorder + kPageLeft, frame.nTBorder + kPageTop,
                             rcClient.Width() - frame.nLBorder - frame.nRBorder - 124, kPageHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pShown->ShowWindow(SW_SHOW);
    for (BYTE cbOther = 1; cbOther <= kPageCount; ++cbOther)
        if (CUserCenterPage* pPage = GetPage(cbOther); pPage != pShown && pPage->m_hWnd != nullptr)
            pPage->ShowWindow(SW_HIDE);
    m_cbShownPage = cbPage;
}

void CDlgUserCenter::OnOK()
{
}

BOOL CDlgUserCenter::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && pHeader->idFrom == IDC_CENTER_TREE &&
        (pHeader->code == TVN_SELCHANGEDW || pHeader->code == TVN_SELCHANGEDA) && !m_bSelecting)
    {
        const NMTREEVIEWW* pView = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        if (pView->itemNew.hItem != nullptr)
            ShowPage(static_cast<BYTE>(m_Tree.GetItemData(pView->itemNew.hItem)));
        *pResult = 0;
        return TRUE;
    }
    return CSkinDialog::OnNotify(wParam, lParam, pResult);
}

// Enter does nothing (a page may take it for its own boxes first); Escape is swallowed.
BOOL CDlgUserCenter::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
    {
        if (pMsg->wParam == VK_RETURN)
            if (CUserCenterPage* pPage = GetPage(m_cbShownPage); pPage != nullptr && pPage->m_hWnd != nullptr)
                pPage->OnEnterKey(pMsg->hwnd);
        return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(pMsg);
}

bool RunUserCenter(BYTE cbDefaultPage)
{
    CDlgUserCenter center;
    center.SetDefaultPage(cbDefaultPage);
    return center.DoModal() != -1;
}
