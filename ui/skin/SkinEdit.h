// Skinned edit: colours and a two-ring border from the shared edit attribute
// (CSkinEdit), or from colours of its own (CSkinEditEx).
#pragma once

#include <windows.h>

#include "platform/framework/Controls.h"
#include "platform/framework/Gdi.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/VeneerApi.h"

// The shared look of every skinned edit; read directly by other libraries.
class VENEER_API CSkinEditAttribute
{
public:
    CBrush m_brEnable;              // solid m_crEnableBack
    CBrush m_brDisable;             // solid m_crDisableBack
    COLORREF m_crEnableBack;
    COLORREF m_crDisableBack;
    COLORREF m_crEnableText;
    COLORREF m_crDisableText;
    COLORREF m_crEnableBorder;
    COLORREF m_crDisableBorder;

    // All colours -1 and no brushes until Initialization.
    CSkinEditAttribute();
    virtual ~CSkinEditAttribute();
    CSkinEditAttribute(const CSkinEditAttribute&) = delete;
    CSkinEditAttribute& operator=(const CSkinEditAttribute&) = delete;

    // Sets the colours and makes both brushes again; always true.
    bool Initialization(CSkinRenderManager* pSkinRenderManager);
};

class VENEER_API CSkinEdit : public CEdit
{
public:
    static CSkinEditAttribute m_SkinAttribute;

    CSkinEdit();
    ~CSkinEdit() override;

    // Outer ring (border colour with a client edge, else the background) and the ring
    // inside it, over the whole window rectangle.
    void DrawControlView(CDC* pDC, DWORD crBorder, DWORD crBackGround);

protected:
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;
    void OnNcPaint() override;
    // Within WM_NCPAINT: the scroll bars, if any, then the two rings.
    void PaintNonClient(DWORD crBorder, DWORD crBackGround);
};

// A skinned edit with colours of its own; -1 stands for the shared colour of that role.
class VENEER_API CSkinEditEx : public CSkinEdit
{
public:
    CSkinEditEx();
    ~CSkinEditEx() override;

    // The three colours of one state; that state's brush is made again and the edit redrawn.
    void SetEnableColor(DWORD crText, DWORD crBackGround, DWORD crBorder);
    void SetDisableColor(DWORD crText, DWORD crBackGround, DWORD crBorder);

protected:
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;
    void OnNcPaint() override;

    CBrush m_brEnable;
    CBrush m_brDisable;
    COLORREF m_crEnableBack;
    COLORREF m_crDisableBack;
    COLORREF m_crEnableText;
    COLORREF m_crDisableText;
    COLORREF m_crEnableBorder;
    COLORREF m_crDisableBorder;
};
