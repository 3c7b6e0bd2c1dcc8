// The skinned dialog: no system caption; its own nine-part PNG frame, title and caption
// buttons that fade in on hover, corners cut to shape by the magenta key, the template laid
// out again at a fixed font. CSkinLayered is the per-pixel-alpha companion window that
// shows a shadow or glow around another window.
#pragma once

#include <windows.h>

#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Geometry.h"
#include "ui/images/PngImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/Encircle.h"
#include "ui/skin/SkinResourceManager.h"
#include "ui/skin/VeneerApi.h"

// The look of every skinned dialog. Other libraries read the colours, the brush and the
// two border records directly.
class VENEER_API CSkinDialogAttribute
{
public:
    CSkinDialogAttribute();
    virtual ~CSkinDialogAttribute();
    CSkinDialogAttribute(const CSkinDialogAttribute&) = delete;
    CSkinDialogAttribute& operator=(const CSkinDialogAttribute&) = delete;

    // Colours and the background brush; the font only when it is missing.
    bool Initialization(CSkinRenderManager* pSkinRenderManager);

    COLORREF m_crTitleText;
    COLORREF m_crSpareColor;
    COLORREF m_crBackGround;
    COLORREF m_crControlText;
    CFont m_DefaultFont;
    // One caption-button cell of the close strip (2031): its width / 5 and its height.
    int m_nButtonWidth;
    int m_nButtonHeight;
    CBrush m_brBackGround;
    CEncirclePNG m_EncirclePNG;
    // For placing content: the frame's borders with a bottom margin of 8.
    tagEncircleInfo m_EncircleInfoView;
    // The frame pictures' own borders; the top is the caption height.
    tagEncircleInfo m_EncircleInfoFrame;
};

class VENEER_API CSkinDialog : public CDialog
{
public:
    // Caption buttons, in m_rcButton order.
    enum : BYTE { BUTTON_CLOSE = 0, BUTTON_MAX = 1, BUTTON_MIN = 2, BUTTON_NONE = 255 };
    // m_cbButtonState bits.
    enum : BYTE { STATE_SHOWN = 0x01, STATE_DISABLED = 0x04 };
    // Hover fades: timer 10, 30 ms a tick, 8 steps.
    enum : UINT { FADE_TIMER = 10, FADE_ELAPSE = 30 };
    enum : WORD { FADE_STEPS = 8 };

    explicit CSkinDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CSkinDialog() override;

    // Drops the system caption, lays the template out again, gives every direct child
    // the dialog font and decides the caption buttons from the style. FALSE.
    BOOL OnInitDialog() override;

    // Derived dialogs draw their client area here; it runs last, over the frame.
    virtual void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight);

    // The font (null: the dialog font) to the window and its direct, non-empty children.
    static void SetWndFont(CWnd* pWnd, CFont* pFont);
    static BOOL CALLBACK EnumChildProc(HWND hWnd, LPARAM lParam);

    // Own caption strips (five cells each) in place of Veneer's; 0 keeps Veneer's strip for
    // that button. Each strip is used with its own cell size.
    void SetCaptionImage(HINSTANCE hInstance, UINT uClose, UINT uMax, UINT uRestore, UINT uMin);

    // Layout and drawing.
    void CaleTitleButton(int nWidth, int nHeight);
    UINT ControlHitTest(CPoint point);
    void DrawControlView(CDC* pDC, int nWidth, int nHeight);
    void DrawSystemTitle(CDC* pDC, int nWidth, int nHeight);
    void DrawSystemButton(CDC* pDC, int nWidth, int nHeight);
    void RectifyResource(int nWidth, int nHeight);

    static CSkinDialogAttribute m_SkinAttribute;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnWindowPosChanged(WINDOWPOS* lpwndpos) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    LRESULT OnSetTextMesage(WPARAM wParam, LPARAM lParam);
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The strip of a button as it shows now (index 1: restore while maximised).
    void GetCaptionStrip(int nIndex, HINSTANCE& hInstance, UINT& uImage) const;
    bool LoadCaptionStrip(int nIndex, CBitImage& image) const;
    SIZE GetCaptionCellSize(int nIndex) const;
    void StartFadeTimer();
    void RedrawWhole();

    BYTE m_cbHoverIndex;
    BYTE m_cbButtonDown;
    BYTE m_cbButtonState[3];
    bool m_bFadeTimer;
    WORD m_wFadeStep[3];
    UINT m_uTemplateID;
    RECT m_rcButton[3];
    CSkintDPI m_SkinDPI;

    HINSTANCE m_hCaptionInstance = nullptr;   // null: Veneer's own strips
    UINT m_uCaptionImage[4] = {};             // close, maximise, restore, minimise; 0 = Veneer's
    bool m_bTrackingLeave = false;
};

class VENEER_API CSkinLayered : public CWnd
{
public:
    CSkinLayered();
    ~CSkinLayered() override;

    // Nothing unless the owner has a window.
    void CreateLayered(CWnd* pOwnerWnd, CRect& rcWindow);
    // The bitmap selected in the source DC becomes the window's content with per-pixel
    // alpha times cbAlpha; the hole (a rounded rectangle) and, when asked, the owner's
    // direct children are cut out of the window's region.
    void InitLayeredArea(CDC* pDCImage, BYTE cbAlpha, CRect& rcUnLayered, CPoint& ptRoundSize,
                         bool bUnLayeredChild);
    void InitLayeredArea(CPngImage& image, BYTE cbAlpha, CRect& rcUnLayered, CPoint& ptRoundSize,
                         bool bUnLayeredChild);

    static BOOL CALLBACK EnumChildProc(HWND hWnd, LPARAM lParam);

    CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }

protected:
    void OnClose() override;
    void OnSetFocus(CWnd* pOldWnd) override;

    CWnd* m_pOwnerWnd;
};
