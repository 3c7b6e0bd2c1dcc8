// The match award certificate: a picture with the result's text and one line for each
// award won, a rounded window with a layered shadow around it, dragged by any point of
// its face. The view makes it once, hidden, and shows it for each match result.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "game-frame/view/MatchRecords.h"
#include "platform/framework/CString.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

class TABLESHELL_API CDlgMatchAwards : public CDialog
{
public:
    // One line of the awards: its text and its place relative to the picture's corner.
    struct tagAwardLine
    {
        CString strText;
        CRect rcLine;
    };

    CDlgMatchAwards();
    ~CDlgMatchAwards() override;

    // The window, hidden, from Tableshell's template.
    bool CreateMatchAwards(CWnd* pParentWnd);
    // The view keeps the record; null draws the bare certificate.
    void SetMatchResult(CMD_GR_MatchResult* pMatchResult);
    // The lines of the non-zero awards (ingots, medals, experience), packed from the top.
    static int GetAwardLines(const CMD_GR_MatchResult& result, tagAwardLine lines[3]);

    HWND GetShadowHwnd() const { return m_SkinLayered.m_hWnd; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnWindowPosChanged(WINDOWPOS* lpwndpos) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;

    void DrawCertificate(CDC* pDC, int cx, int cy);
    void FollowShadow();

    CSkinButton m_btClose;
    CSkinLayered m_SkinLayered;
    CPngImage m_ImageAwards;
    CFont m_DescribeFont;
    CMD_GR_MatchResult* m_pMatchResult = nullptr;
};
