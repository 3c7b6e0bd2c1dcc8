#include "items/WaresCtrl.h"

CWaresCtrl::CWaresCtrl() = default;
CWaresCtrl::~CWaresCtrl() = default;
bool CWaresCtrl::SetWaresSink(IUnknownEx*) { return true; }
bool CWaresCtrl::SetPropertyResource(const tagPropertyResource& resource) { m_PropertyResource = resource; return true; }
bool CWaresCtrl::SetWaresInfo(const tagPropertyInfo*, BYTE, WORD) { return true; }
void CWaresCtrl::OnSelectedUserItemChange(IClientUserItem*) {}
WORD CWaresCtrl::HitTest(CPoint) { return NO_COLUMN; }
void CWaresCtrl::DrawBar(CDC*, int, int) {}
int CWaresCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct); }
void CWaresCtrl::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }
void CWaresCtrl::OnPaint() { CWnd::OnPaint(); }
BOOL CWaresCtrl::OnEraseBkgnd(CDC*) { return TRUE; }
void CWaresCtrl::OnMouseMove(UINT nFlags, CPoint point) { CWnd::OnMouseMove(nFlags, point); }
void CWaresCtrl::OnMouseLeave() { CWnd::OnMouseLeave(); }
void CWaresCtrl::OnLButtonDown(UINT nFlags, CPoint point) { CWnd::OnLButtonDown(nFlags, point); }
void CWaresCtrl::OnLButtonUp(UINT nFlags, CPoint point) { CWnd::OnLButtonUp(nFlags, point); }
BOOL CWaresCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return CWnd::OnSetCursor(pWnd, nHitTest, message); }
BOOL CWaresCtrl::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }
void CWaresCtrl::OnBnClickedLeft() {}
void CWaresCtrl::OnBnClickedRight() {}
void CWaresCtrl::RectifyControl(int, int) {}
void CWaresCtrl::RedrawNow() {}
