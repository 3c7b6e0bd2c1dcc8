// A static text that behaves as a link: hover, visited and normal colours, the hand
// cursor, and a size that follows its text. A click reaches the parent as the static's
// click notification (WM_COMMAND, STN_CLICKED); the link opens nothing itself.
#pragma once

#include <windows.h>

#include "platform/framework/Controls.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/VeneerApi.h"

class VENEER_API CSkinHyperLinkAttribute
{
public:
    COLORREF m_crBackColor;
    COLORREF m_crHoverText;
    COLORREF m_crNormalText;
    COLORREF m_crVisitedText;

    // All -1 until Initialization.
    CSkinHyperLinkAttribute();
    virtual ~CSkinHyperLinkAttribute();

    bool Initialization(CSkinRenderManager* pSkinRenderManager);
};

class VENEER_API CSkinHyperLink : public CStatic
{
public:
    static CSkinHyperLinkAttribute m_SkinAttribute;

    CSkinHyperLink();
    ~CSkinHyperLink() override;

    // Each setter redraws; -1 colours stand for the shared colour of that role.
    void SetVisited(bool bVisited);
    void SetUnderLine(bool bUnderline);
    void SetBackGroundColor(DWORD crBackColor);
    void SetHyperLinkTextColor(DWORD crHoverText, DWORD crNormalText, DWORD crVisitedText);
    // Turning it on sizes the control to its text at once.
    void SetAutoRectify(bool bAutoRectify);

    bool IsVisiteded() const { return m_bVisited; }
    bool IsUnderline() const { return m_bUnderline; }
    bool IsAutoRectify() const { return m_bAutoRectify; }

    // Auto-size on, sized to the text, notify style added.
    void Initialization();

protected:
    // Resizes the window to its text in the default font; the top-left corner stays.
    void RectifyControl();

    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT OnSetTextMesage(WPARAM wParam, LPARAM lParam);

    bool m_bVisited;
    bool m_bHovering;
    bool m_bUnderline;
    bool m_bAutoRectify;
    COLORREF m_crBackColor;
    COLORREF m_crHoverText;
    COLORREF m_crNormalText;
    COLORREF m_crVisitedText;
};
