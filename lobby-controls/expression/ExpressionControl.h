// The expression picker: a popup of up to 80 expressions, ten a row, above a point of the
// caller's choice. A click reports the expression to the sink and closes the popup; so
// does losing the focus. The object outlives its window and can be shown again.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/expression/Expression.h"
#include "platform/framework/Dialog.h"

struct IExpressionSink
{
    virtual void OnExpressionSelect(CExpression* pExpression, tagExpressionInfo* pExpressionInfo) = 0;

protected:
    ~IExpressionSink() = default;
};

constexpr COLORREF EXPRESSION_BACK_COLOR = RGB(250, 250, 250);
constexpr COLORREF EXPRESSION_FRAME_COLOR = RGB(0, 75, 151);

class COMMONKIT_API CExpressionControl : public CDialog
{
public:
    enum : UINT
    {
        IDD_EXPRESSION = 3009,      // popup template of Commonkit
        IDC_EXPRESSION_HAND = 3010, // cursor over a cell
    };
    enum : int
    {
        MAX_EXPRESSION = 80,
        ROW_COUNT = 10,
        CELL_SIZE = 31,
        PICKER_WIDTH = 320,
        CELL_ORIGIN = 5,            // where cells are drawn
        HIT_ORIGIN = 8,             // where the hit test starts counting
    };
    CExpressionControl();
    ~CExpressionControl() override;

    // Opens the picker with its bottom edge at y; nothing when it is open already or
    // without a sink.
    void ShowExpression(CWnd* pParentWnd, int x, int y, IExpressionSink* pExpressionSink);

    // Where the picker of wCount cells goes for the point (x, y) on a screen that wide.
    static CRect GetPickerRect(WORD wCount, int x, int y, int nScreenWidth);
    // The cell under a client point, -1 for none.
    static SHORT HitTestCell(CPoint ptClient, WORD wCount);

    WORD GetShowCount() const { return m_wExpressionCount; }
    SHORT GetHoverIndex() const { return m_sHoverIndex; }

    // One cell at its place in the picker.
    void DrawExpression(CDC* pDC, WORD wIndex, bool bHover);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    // Moves the hover to the cell under the client point, redrawing both cells.
    void UpdateHover(CPoint ptClient);
    void ClosePicker();

    CWnd* m_pExpressionParent;
    WORD m_wExpressionCount;
    SHORT m_sHoverIndex;
    IExpressionSink* m_pIExpressionSink;
    bool m_bClosing;
};
