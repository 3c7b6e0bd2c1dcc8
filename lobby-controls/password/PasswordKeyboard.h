// The password box's on-screen keyboard: a borderless pop-up below the box whose keys type
// into the box's edit as character messages. Its window lives from the box's keyboard
// button until it loses the focus; the layout stays for the life of the object.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/password/PasswordKeyLayout.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Geometry.h"

class COMMONKIT_API CPasswordKeyboard : public CDialog
{
public:
    // Hovered key: a row and column of character keys, or the special row with its three
    // keys; KEY_NONE for none.
    enum : WORD
    {
        KEY_NONE = 0xFFFF,
        ROW_SPECIAL = 4,
        COLUMN_BACKSPACE = 0,
        COLUMN_SHIFT = 1,
        COLUMN_CAPSLOCK = 2,
    };
    enum : WORD { VK_CODE_BACKSPACE = 8, VK_CODE_SHIFT = 16, VK_CODE_CAPSLOCK = 20 };
    enum : int { KEY_MARGIN = 8 };

    // The keys type into pEdit (borrowed; it belongs to the box). The layout is drawn here.
    CPasswordKeyboard(CWnd* pEdit, const CPasswordKeyLayout::RandomSource& random);
    ~CPasswordKeyboard() override;

    // Rows 0-3: the character of the key in the current Shift and Caps Lock states;
    // row 4: 8 (backspace), 16 (Shift), 20 (Caps Lock); 0 for anything else.
    WORD GetVirualKeyCode(WORD wRow, WORD wColumn) const;
    // Hit test of a client point; the result becomes the hovered key.
    void SetCurrentStation(CPoint point);

    WORD GetHoverRow() const { return m_wHoverRow; }
    WORD GetHoverColumn() const { return m_wHoverColumn; }
    bool GetShiftStatus() const { return m_bShiftStatus; }
    bool GetCapsLockStatus() const { return m_bCapsLockStatus; }
    const CPasswordKeyLayout& GetKeyLayout() const { return m_KeyLayout; }

    // A key's rectangle in client coordinates; empty for a key that does not exist.
    CRect GetKeyRect(WORD wRow, WORD wColumn) const;
    // The client area's size: the background picture's.
    CSize GetBackgroundSize() const { return m_sizeBackground; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Closing while the focus leaves during destruction must not destroy it twice.
    BOOL DestroyWindow() override;

protected:
    void OnNcPaint() override;
    void OnKillFocus(CWnd* pNewWnd) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    bool IsHovering() const { return m_wHoverRow != KEY_NONE && m_wHoverColumn != KEY_NONE; }
    void PressKey(WORD wRow, WORD wColumn);
    void DrawKeyboard(CDC* pDC, int nWidth, int nHeight);
    void RedrawKeyboard();

    CWnd* m_pEdit;   // borrowed
    CPasswordKeyLayout m_KeyLayout;
    bool m_bShiftStatus = false;
    bool m_bCapsLockStatus = false;
    bool m_bMouseDown = false;
    bool m_bDestroying = false;
    WORD m_wHoverRow = KEY_NONE;
    WORD m_wHoverColumn = KEY_NONE;
    // One state of each picture (the strips hold three side by side).
    CSize m_sizeKey;
    CSize m_sizeSpecial;
    CSize m_sizeBackspace;
    CSize m_sizeBackground;
    CSize m_sizeSmallItem;
};
