// Skinned combo box: paints its own face, border and bitmap drop button, and takes over
// its edit part and drop list.
#pragma once

#include <windows.h>

#include "platform/framework/Controls.h"
#include "platform/framework/Geometry.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinEdit.h"
#include "ui/skin/VeneerApi.h"

class VENEER_API CSkinComboBoxAttribute
{
public:
    UINT m_uButtonWidth;
    COLORREF m_crEnableBack;
    COLORREF m_crDisableBack;
    COLORREF m_crEnableBorder;
    COLORREF m_crDisableBorder;

    // All 0 until Initialization.
    CSkinComboBoxAttribute();
    virtual ~CSkinComboBoxAttribute();

    bool Initialization(CSkinRenderManager* pSkinRenderManager);
};

// The drop list of a skinned combo box.
class VENEER_API CSkinComboBoxList : public CListBox
{
public:
    CSkinComboBoxList();
    ~CSkinComboBoxList() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnNcPaint() override;
};

class VENEER_API CSkinComboBox : public CComboBox
{
public:
    static CSkinComboBoxAttribute m_SkinAttribute;

    CSkinComboBox();
    ~CSkinComboBox() override;

    // The drop button's five-cell strip from that module; the selection field becomes
    // size.cy high (size.cx is not used).
    void SetButtonImage(HINSTANCE hResInstance, UINT uButtonImage, CSize& size);
    // Height of the selection field (low 16 bits).
    void SetHeight(int nHeight);
    void SetDrawBorad(bool bDrawBorder);
    // Recolour the drop button by the colour scheme.
    void SetRenderImage(bool bRenderImage);

    // Owner-drawn items are as tall as the selection field.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void PreSubclassWindow() override;

protected:
    // Takes over the edit part and the drop list.
    void Initialization();
    // Places the drop button and the edit part for the client size (read again).
    void RectifyControl(int nWidth, int nHeight);
    void DrawControlView(CDC* pDC);
    // Whether the point (client, or screen when bScreenPoint) acts as the drop button.
    bool VerdictOverButton(CPoint point, bool bScreenPoint);
    void RedrawDropButton();

    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL ReflectCommand(UINT nCode) override;
    void OnCbnCloseup();

    bool m_bHovering;
    bool m_bDrawBorder;
    bool m_bRenderImage;
    CRect m_rcDropButton;
    UINT m_uButtonImage;
    HINSTANCE m_hResInstance;
    CSkinEdit m_SkinComboBoxEdit;
    CSkinComboBoxList m_SkinComboBoxList;
};
