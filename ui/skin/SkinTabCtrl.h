// A tab control painted with seven colours and optional white 3-D highlights.
#pragma once

#include <windows.h>

#include "platform/framework/CommonCtrls.h"
#include "ui/skin/VeneerApi.h"

class VENEER_API CSkinTabCtrl : public CTabCtrl
{
public:
    CSkinTabCtrl();
    ~CSkinTabCtrl() override;

    // Stored and redrawn; painting does not depend on it.
    void SetRenderImage(bool bRenderImage);
    // Stored only (the next paint shows it).
    void SetDraw3D(bool bDraw3D);
    // The four fills take crBackGround.
    void SetTabCtrlColor(DWORD crBackGround, DWORD crControlBorder);
    // Background, page, page border, unselected tab fill, selected tab fill.
    void SetTabCtrlColor(DWORD crBackGround, DWORD crControlBack, DWORD crControlBorder,
                         DWORD crTabNormalBack, DWORD crTabSelectBack);
    // The five above, then the unselected and selected tab texts.
    void SetTabCtrlColor(DWORD crBackGround, DWORD crControlBack, DWORD crControlBorder,
                         DWORD crTabNormalBack, DWORD crTabSelectBack, DWORD crTabNormalText,
                         DWORD crTabSelectText);

protected:
    void OnPaint() override;
    void RedrawControl();

    bool m_bRenderImage;
    bool m_bDraw3D;
    COLORREF m_crBackGround;
    COLORREF m_crControlBack;
    COLORREF m_crControlBorder;
    COLORREF m_crTabNormalBack;
    COLORREF m_crTabSelectBack;
    COLORREF m_crTabNormalText;
    COLORREF m_crTabSelectText;
};
