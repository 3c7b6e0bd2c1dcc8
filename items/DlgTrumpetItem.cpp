#include "items/DlgTrumpetItem.h"

CDlgTrumpetItem::CDlgTrumpetItem() : CSkinDialog(IDD_TRUMPET) {}
CDlgTrumpetItem::~CDlgTrumpetItem() = default;
bool CDlgTrumpetItem::SetGameTrumpetSink(IUnknownEx*) { return true; }
void CDlgTrumpetItem::ShowTrumpetWindow(CWnd*, IClientUserItem*) {}
void CDlgTrumpetItem::UpdateControlSurface() {}
void CDlgTrumpetItem::GetTrumpetContent(WCHAR*) {}
void CDlgTrumpetItem::OnExpressionSelect(CExpression*, tagExpressionInfo*) {}
BOOL CDlgTrumpetItem::OnInitDialog() { return CSkinDialog::OnInitDialog(); }
void CDlgTrumpetItem::DoDataExchange(CDataExchange* pDX) { CSkinDialog::DoDataExchange(pDX); }
void CDlgTrumpetItem::OnOK() {}
void CDlgTrumpetItem::OnCancel() {}
void CDlgTrumpetItem::OnBnClickedExpression() {}
void CDlgTrumpetItem::OnBnClickedColor() {}
void CDlgTrumpetItem::OnBnClickedTrumpet() {}
void CDlgTrumpetItem::OnBnClickedTyphon() {}
BOOL CDlgTrumpetItem::OnCommand(WPARAM wParam, LPARAM lParam) { return CSkinDialog::OnCommand(wParam, lParam); }
HBRUSH CDlgTrumpetItem::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) { return CSkinDialog::OnCtlColor(pDC, pWnd, nCtlColor); }
void CDlgTrumpetItem::OnPaint() { CSkinDialog::OnPaint(); }
