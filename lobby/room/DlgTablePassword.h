// The table password prompt: the room asks for a table's (or a match's) password before
// it sits down. Modal; the password is read after OK.
#pragma once

#include <windows.h>

#include "lobby/room/RoomDialog.h"
#include "ui/images/PngImage.h"

class CDlgTablePassword : public CRoomDialog
{
public:
    static constexpr int kPromptChars = 256;      // 255 and the terminator
    static constexpr int kPasswordChars = 33;     // 32 and the terminator

    CDlgTablePassword();

    // Shown above the edit, also when the window is open.
    void SetPromptText(LPCWSTR pszPrompt);
    // The edit starts with it.
    void SetPassword(LPCWSTR pszPassword);
    LPCWSTR GetPromptText() const { return m_szPrompt; }
    LPCWSTR GetPassword() const { return m_szPassword; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

private:
    WCHAR m_szPrompt[kPromptChars];
    WCHAR m_szPassword[kPasswordChars];
    CPngImage m_ImagePassword;
};

// Runs the prompt modally over the owner; on OK the entered text (at most 32 characters)
// is copied to szPassword and true is answered; Cancel answers false and leaves it as it is.
bool AskTablePasswordDialog(CWnd* pOwner, LPCWSTR pszPrompt, WCHAR szPassword[33]);
