// The round's result popup (dialog 200): a layered, caption-less window shaped by its
// bitmap, with one row per chair that has a name: the name, the round score and the last
// column's amount. A button press drags it.
#pragma once

#include <windows.h>

#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "ui/images/BitImage.h"

class CHornpoolResultWnd : public CDialog
{
public:
    static constexpr int kRows = 6;
    static constexpr BYTE kAlpha = 220;
    static constexpr COLORREF kKey = RGB(255, 0, 255);
    static constexpr COLORREF kTextColour = RGB(250, 250, 250);

    CHornpoolResultWnd();

    // Hidden child-less popup owned by the view.
    BOOL CreateResult(CWnd* pOwner);

    // A chair's row; an empty name leaves it out. Redraws.
    void SetChairResult(WORD wChair, LPCWSTR pszName, LONGLONG lScore, LONGLONG lLastColumn);
    // Every row empty.
    void ClearResults();
    // Rows as drawn: k counts only rows with a name.
    int GetFilledRows() const;
    LPCWSTR GetRowName(WORD wChair) const;
    LONGLONG GetRowScore(WORD wChair) const;
    LONGLONG GetRowLastColumn(WORD wChair) const;
    // The three boxes of drawn row k (name, score, last column), client coordinates.
    static CRect NameBox(int k);
    static CRect ScoreBox(int k);
    static CRect LastColumnBox(int k);

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    struct Row
    {
        WCHAR szName[32] = {};
        LONGLONG lScore = 0;
        LONGLONG lLastColumn = 0;
    };
    Row m_Rows[kRows];
    CBitImage m_ImageBack;
};
