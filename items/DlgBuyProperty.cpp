#include "items/DlgBuyProperty.h"

CDlgBuyProperty* CDlgBuyProperty::m_pDlgBuyProperty = nullptr;

CDlgBuyProperty::CDlgBuyProperty() : CSkinDialog(IDD_BUY_PROPERTY)
{
    if (m_pDlgBuyProperty == nullptr)
        m_pDlgBuyProperty = this;
}
CDlgBuyProperty::~CDlgBuyProperty()
{
    if (m_pDlgBuyProperty == this)
        m_pDlgBuyProperty = nullptr;
}
CDlgBuyProperty* CDlgBuyProperty::GetInstance() { return m_pDlgBuyProperty; }
void CDlgBuyProperty::ShowBuyPropertyWnd(CWaresItem* pWaresItem, IWaresSink* pIWaresSink) { m_pWaresItem = pWaresItem; m_pIWaresSink = pIWaresSink; }
void CDlgBuyProperty::UpdateCtrlStatus() {}
void CDlgBuyProperty::SetTargetNickName(LPCWSTR) {}
SCORE CDlgBuyProperty::GetMaxCount(SCORE, WORD, BYTE, SCORE) { return 0; }
bool CDlgBuyProperty::CountCostFits(SCORE, WORD, BYTE, ULONGLONG) { return false; }
BOOL CDlgBuyProperty::OnInitDialog() { return CSkinDialog::OnInitDialog(); }
void CDlgBuyProperty::DoDataExchange(CDataExchange* pDX) { CSkinDialog::DoDataExchange(pDX); }
BOOL CDlgBuyProperty::PreTranslateMessage(MSG* pMsg) { return CSkinDialog::PreTranslateMessage(pMsg); }
void CDlgBuyProperty::OnOK() {}
void CDlgBuyProperty::OnCancel() {}
void CDlgBuyProperty::OnDrawClientArea(CDC*, int, int) {}
void CDlgBuyProperty::OnEnChangeCount() {}
BOOL CDlgBuyProperty::OnCommand(WPARAM wParam, LPARAM lParam) { return CSkinDialog::OnCommand(wParam, lParam); }
