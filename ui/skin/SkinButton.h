// The skinned push button: owner-drawn from a strip of five cells (normal, pressed, unused,
// hover, disabled), optionally recoloured by the scheme, shaped by the magenta key (the
// skin's default strip always) and overlaid with a PNG; the hover look fades in over eight
// 30 ms steps.
#pragma once

#include <windows.h>

#include "platform/framework/Controls.h"
#include "platform/framework/Gdi.h"
#include "ui/skin/VeneerApi.h"

class VENEER_API CSkinButton : public CButton
{
public:
    // Strip cells.
    enum : int { CELL_NORMAL = 0, CELL_PRESSED = 1, CELL_HOVER = 3, CELL_DISABLED = 4, CELL_COUNT = 5 };
    enum : UINT { FADE_TIMER = 10, FADE_ELAPSE = 30 };
    enum : WORD { FADE_STEPS = 8 };

    CSkinButton();
    ~CSkinButton() override;

    // The strip (and PNG) of a module. Before the window exists only the settings are
    // kept; the size and shape follow when the button is taken over. Names are kept as
    // pointers and must outlive the button. Always true.
    bool SetButtonImage(UINT uBitmapID, HINSTANCE hInstance, bool bRenderImage, bool bTransparent);
    bool SetButtonImage(LPCWSTR pszResource, HINSTANCE hInstance, bool bRenderImage, bool bTransparent);
    bool SetButtonImage(UINT uBitmapID, LPCWSTR pszPngResource, HINSTANCE hInstance,
                        bool bRenderImage, bool bTransparent);
    bool SetButtonImage(LPCWSTR pszResource, LPCWSTR pszPngResource, HINSTANCE hInstance,
                        bool bRenderImage, bool bTransparent);

    void SetButtonColor(DWORD crTextColor);
    void SetRenderImage(bool bRenderImage);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    bool IsHovering() const { return m_bHovering; }
    WORD GetFadeStep() const { return m_wFadeStep; }

protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnNcDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    void TakeOver();
    void RectifyControl();
    bool IsKeyed() const;
    void DrawButtonText(CDC* pDC, UINT uItemState);
    void RedrawNow();

    bool m_bHovering;
    bool m_bTransparent;
    bool m_bRenderImage;
    WORD m_wFadeStep;
    DWORD m_crTextColor;
    LPCWSTR m_pszPngResource;
    LPCWSTR m_pszResource;
    HINSTANCE m_hResInstance;
};
