// The password box: a plain child window of a dialog, taken over when the dialog attaches
// it (SubclassDlgItem), becomes a masked edit of at most 32 characters with a keyboard
// button at its right. A remembered password shows as eight stars and is given back as it
// was stored until the user edits the box.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/password/PasswordKeyLayout.h"
#include "lobby-controls/password/PasswordKeyboard.h"
#include "platform/framework/Wnd.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinEdit.h"

class COMMONKIT_API CPasswordControl : public CWnd
{
public:
    enum : UINT { IDC_PASSWORD_EDIT = 200, IDC_KEYBOARD_BUTTON = 100 };
    // Characters of a password, and the size of a buffer that holds one with its end.
    enum : int { PASSWORD_MAX_CHARS = 32, LEN_PASSWORD = PASSWORD_MAX_CHARS + 1 };

    // The keyboard's layout draws from the C run time's rand.
    CPasswordControl();
    // The keyboard's layout draws from this source (an empty one stands for rand).
    explicit CPasswordControl(const CPasswordKeyLayout::RandomSource& random);
    // The stored password is wiped.
    ~CPasswordControl() override;

    // Stores up to 32 characters (null counts as empty); the edit shows "********" for a
    // non-empty password and nothing for an empty one. Not modified, placeholder shown.
    void SetUserPassword(LPCWSTR pszPassword);
    // When the box was edited, its text (at most 32 characters) becomes the password. The
    // password is copied to szPassword, which is returned; null when szPassword is null.
    LPCWSTR GetUserPassword(WCHAR szPassword[LEN_PASSWORD]);
    // The user changed the text since the last SetUserPassword or read.
    bool IsModifyPassword() const { return m_bModifyPassword; }
    // The edit shows the stars of a remembered password.
    bool IsFalsityPassword() const { return m_bFalsityPassword; }
    // With the border off, the outer ring takes the background colour.
    void SetDrawBorad(bool bDrawBorad);

    CPasswordKeyboard& GetPasswordKeyboard() { return m_PasswordKeyboard; }

protected:
    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnNcPaint() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

    void OnEnChangePassword();
    void OnBnClickedKeyboard();

private:
    void DrawFrame();

    CSkinEditEx m_edPassword;
    CSkinButton m_btKeyboard;
    CPasswordKeyboard m_PasswordKeyboard;
    bool m_bModifyPassword = false;
    bool m_bFalsityPassword = false;
    bool m_bDrawBorad = true;
    WCHAR m_szPassword[LEN_PASSWORD] = {};
};
