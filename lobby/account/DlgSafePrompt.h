// The safety tip shown once after logon while the account is not bound to this machine:
// "设置" (IDOK) asks for the user-service centre's machine-binding page, "关闭" (IDCANCEL)
// leaves it. Modal, no parent.
#pragma once

#include <windows.h>

#include "lobby/account/res/BankSignInResource.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

class CDlgSafePrompt : public CSkinDialog
{
public:
    static constexpr int kClientWidth = 440;
    static constexpr int kClientHeight = 278;
    static constexpr POINT kSetPos = {70, 251};
    static constexpr POINT kClosePos = {257, 251};
    static constexpr SIZE kButtonSize = {75, 21};

    CDlgSafePrompt();
    ~CDlgSafePrompt() override;

protected:
    BOOL OnInitDialog() override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

private:
    CPngImage m_ImageBack;
    CSkinButton m_btSet;
    CSkinButton m_btClose;
};

// The tip after logon for a user whose machine is not bound, and the binding page when the
// user chooses "设置".
void RunSafePromptAfterLogon();
