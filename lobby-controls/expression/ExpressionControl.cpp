#include <windows.h>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/expression/ExpressionControl.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"

CExpressionControl::CExpressionControl()
    : m_pExpressionParent(nullptr), m_wExpressionCount(0), m_sHoverIndex(-1), m_pIExpressionSink(nullptr),
      m_bClosing(false)
{
}

CExpressionControl::~CExpressionControl() = default;

CRect CExpressionControl::GetPickerRect(WORD wCount, int x, int y, int nScreenWidth)
{
    const int nHeight = ((wCount + ROW_COUNT - 1) / ROW_COUNT) * CELL_SIZE + 10;
    const int nLeft = x + PICKER_WIDTH >= nScreenWidth ? nScreenWidth - PICKER_WIDTH : x;
    return CRect(nLeft, y - nHeight, nLeft + PICKER_WIDTH, y);
}

SHORT CExpressionControl::HitTestCell(CPoint ptClient, WORD wCount)
{
    const int x = ptClient.x - HIT_ORIGIN;
    const int y = ptClient.y - HIT_ORIGIN;
    if (x < 0 || y < 0 || x >= ROW_COUNT * CELL_SIZE)
        return -1;
    const int nIndex = (y / CELL_SIZE) * ROW_COUNT + x / CELL_SIZE;
    return nIndex < wCount ? static_cast<SHORT>(nIndex) : -1;
}

void CExpressionControl::ShowExpression(CWnd* pParentWnd, int x, int y, IExpressionSink* pExpressionSink)
{
    if (GetSafeHwnd() || !pExpressionSink)
        return;
    m_pExpressionParent = pParentWnd;
    m_pIExpressionSink = pExpressionSink;
    m_sHoverIndex = -1;
    m_bClosing = false;
    CExpressionManager* pManager = CExpressionManager::GetInstance();
    const WORD wCount = pManager ? pManager->GetExpressionCount() : 0;
    m_wExpressionCount = wCount < MAX_EXPRESSION ? wCount : static_cast<WORD>(MAX_EXPRESSION);

    {
        CResourceSwitch useOwn(CommonkitModule());
        if (!Create(IDD_EXPRESSION, pParentWnd))
            return;
    }
    const CRect rcPicker = GetPickerRect(m_wExpressionCount, x, y, ::GetSystemMetrics(SM_CXSCREEN));
    // The template's system-modal style should keep it above the chat; Wine does not make
    // such a dialog topmost, so it is asked for here.
    SetWindowPos(&wndTopMost, rcPicker.left, rcPicker.top, rcPicker.Width(), rcPicker.Height(), SWP_SHOWWINDOW);
    SetFocus();
}

BOOL CExpressionControl::OnInitDialog()
{
    CDialog::OnInitDialog();
    // No control takes the focus: the popup keeps it, so that losing it closes the popup.
    return FALSE;
}

void CExpressionControl::OnOK() {}

void CExpressionControl::OnCancel()
{
    ClosePicker();
}

void CExpressionControl::ClosePicker()
{
    if (m_bClosing || !GetSafeHwnd())
        return;
    // Destroying a focused window takes its focus away, which would come back here.
    m_bClosing = true;
    DestroyWindow();
}

void CExpressionControl::DrawExpression(CDC* pDC, WORD wIndex, bool bHover)
{
    if (!pDC || !pDC->GetSafeHdc())
        return;
    const int x = (wIndex % ROW_COUNT) * CELL_SIZE + CELL_ORIGIN;
    const int y = (wIndex / ROW_COUNT) * CELL_SIZE + CELL_ORIGIN;
    CBufferDC cell(pDC, CRect(x, y, x + CELL_SIZE, y + CELL_SIZE));
    if (!cell.IsValid())
        return;
    cell.FillSolidRect(0, 0, CELL_SIZE, CELL_SIZE, EXPRESSION_BACK_COLOR);
    CExpressionManager* pManager = CExpressionManager::GetInstance();
    if (CExpression* pExpression = pManager ? pManager->GetExpressionItem(wIndex) : nullptr)
        pExpression->GetExpressionImage().DrawImageFrame(&cell, 3, 3, 0);
    const COLORREF crFrame = bHover ? EXPRESSION_FRAME_COLOR : EXPRESSION_BACK_COLOR;
    cell.Draw3dRect(0, 0, CELL_SIZE, CELL_SIZE, crFrame, crFrame);
}

void CExpressionControl::OnPaint()
{
    CBufferDC buffer(this);
    if (!buffer.IsValid())
        return;
    const CRect rcClient = buffer.GetRect();
    buffer.FillSolidRect(&rcClient, EXPRESSION_BACK_COLOR);
    buffer.Draw3dRect(&rcClient, EXPRESSION_FRAME_COLOR, EXPRESSION_FRAME_COLOR);
    for (WORD i = 0; i < m_wExpressionCount; ++i)
        DrawExpression(&buffer, i, i == m_sHoverIndex);
}

BOOL CExpressionControl::OnEraseBkgnd(CDC*)
{
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

void CExpressionControl::OnKillFocus(CWnd* pNewWnd)
{
    CDialog::OnKillFocus(pNewWnd);
    ClosePicker();
}

void CExpressionControl::UpdateHover(CPoint ptClient)
{
    const SHORT sHover = HitTestCell(ptClient, m_wExpressionCount);
    if (sHover == m_sHoverIndex)
        return;
    const SHORT sOld = m_sHoverIndex;
    m_sHoverIndex = sHover;
    CClientDC dc(this);
    if (sHover >= 0)
        DrawExpression(&dc, static_cast<WORD>(sHover), true);
    if (sOld >= 0)
        DrawExpression(&dc, static_cast<WORD>(sOld), false);
}

BOOL CExpressionControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    UpdateHover(ptCursor);
    if (m_sHoverIndex < 0)
        return CDialog::OnSetCursor(pWnd, nHitTest, message);
    HCURSOR hCursor = ::LoadCursorW(CommonkitModule(), MAKEINTRESOURCEW(IDC_EXPRESSION_HAND));
    // The placeholder art has no cursor pictures: the system's hand stands in.
    if (!hCursor)
        hCursor = ::LoadCursorW(nullptr, IDC_HAND);
    ::SetCursor(hCursor);
    return TRUE;
}

void CExpressionControl::OnLButtonDown(UINT, CPoint)
{
    if (m_sHoverIndex < 0)
        return;
    CExpressionManager* pManager = CExpressionManager::GetInstance();
    CExpression* pExpression = pManager ? pManager->GetExpressionItem(static_cast<WORD>(m_sHoverIndex)) : nullptr;
    if (pExpression && m_pIExpressionSink)
        m_pIExpressionSink->OnExpressionSelect(pExpression, &pExpression->GetExpressionInfo());
    ClosePicker();
}
