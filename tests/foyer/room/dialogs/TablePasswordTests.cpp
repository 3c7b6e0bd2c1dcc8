/*
 * Tests the modal password dialog and the helper function that wraps it. DoModal returns only when
 * the dialog closes, so the steps inside the open window run from m_Script, which has to end with
 * a press that closes it; the values it reads go into locals and are checked afterwards. The
 * helper makes a dialog the test can't reach, so there a thread timer looks for the window and
 * answers it as g_pHelperScript says.
 */
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "lobby/room/DlgTablePassword.h"
#include "lobby/room/res/RoomDialogsResource.h"

#include "tests/foyer/room/dialogs/RoomDialogTestSupport.h"

using namespace RoomDialogTest;

namespace {

// Passes itself to the base as a template argument, so that a script receives the dialog as a
// CTestPassword.
class CTestPassword : public CRecordingDialog<CDlgTablePassword, CTestPassword>
{
};



TEST_F(RoomDialog, PasswordOpensWithPromptLimitAndPresetPassword)
{
    CTestPassword dialog;
    // Prompt and password are set while there is no window yet; the script checks that they show
    // up in the controls once it opens.
    dialog.SetPromptText(L"该桌已设置密码，请输入密码。");
    dialog.SetPassword(L"preset");
    std::wstring caption, prompt, edit, promptLater;
    UINT uLimit = 0;
    LONG lStyle = 0;
    bool bEditFocused = false;
    dialog.m_Script = [&](CTestPassword& d) {
        caption = ItemText(d.m_hWnd);
        prompt = ItemText(d.m_hWnd, IDC_TABLE_PASSWORD_PROMPT);
        edit = ItemText(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT);
        // The limit is asked of the edit control itself, so this checks what the user can type and
        // not only what the dialog stores.
        uLimit = static_cast<UINT>(::SendDlgItemMessageW(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT, EM_GETLIMITTEXT, 0, 0));
        lStyle = ::GetWindowLongW(::GetDlgItem(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT), GWL_STYLE);
        bEditFocused = ::GetFocus() == ::GetDlgItem(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT);
        SaveShot(d.m_hWnd, L"room_table_password.png");
        // A new prompt reaches the open window.
        d.SetPromptText(L"比赛密码");
        promptLater = ItemText(d.m_hWnd, IDC_TABLE_PASSWORD_PROMPT);
        Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(L"密  码", caption);
    EXPECT_EQ(L"该桌已设置密码，请输入密码。", prompt);
    EXPECT_EQ(L"preset", edit);
    EXPECT_EQ(32u, uLimit);
    EXPECT_TRUE(lStyle & ES_PASSWORD);
    EXPECT_TRUE(bEditFocused);
    EXPECT_EQ(L"比赛密码", promptLater);
    // Cancel keeps the password it was opened with.
    EXPECT_STREQ(L"preset", dialog.GetPassword());
    EXPECT_TRUE(dialog.m_Boxes.empty());
}

TEST_F(RoomDialog, PasswordRefusesEmptyEntryEvenWhenAPresetWasDeleted)
{
    // The second round starts with "old" stored and then empties the box. It shows that OK judges
    // the text in the box and does not fall back on the stored password.
    for (LPCWSTR pszPreset : {L"", L"old"})
    {
        CTestPassword dialog;
        dialog.SetPassword(pszPreset);
        bool bOpenAfterRefusal = false, bFocusOnEdit = false;
        dialog.m_Script = [&](CTestPassword& d) {
            TypeInto(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT, L"");
            ::SetFocus(::GetDlgItem(d.m_hWnd, IDOK));
            Press(d.m_hWnd, IDOK);
            bOpenAfterRefusal = ::IsWindowVisible(d.m_hWnd) != FALSE;
            // The focus was moved to the OK button before the press, so finding it in the edit box
            // means the refusal put it back there.
            bFocusOnEdit = ::GetFocus() == ::GetDlgItem(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT);
            // The refusal leaves the dialog running, so a valid entry is needed to end DoModal
            // with IDOK.
            TypeInto(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT, L"s3cret 密");
            Press(d.m_hWnd, IDOK);
        };
        EXPECT_EQ(IDOK, dialog.DoModal()) << KivTest::Utf8(pszPreset);
        EXPECT_TRUE(bOpenAfterRefusal);
        EXPECT_TRUE(bFocusOnEdit);
        ASSERT_EQ(1u, dialog.m_Boxes.size());
        EXPECT_EQ(L"密码不能为空，请重新输入！", dialog.m_Boxes[0].strText);
        EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), dialog.m_Boxes[0].uType);
        EXPECT_STREQ(L"s3cret 密", dialog.GetPassword());
    }
}

TEST_F(RoomDialog, PasswordKeepsAtMost32TypedCharacters)
{
    // 40 characters, 8 more than fit: what stays is a to z followed by 012345.
    const std::wstring typed = L"abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    CTestPassword dialog;
    std::wstring shown;
    dialog.m_Script = [&](CTestPassword& d) {
        TypeInto(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT, typed.c_str());
        shown = ItemText(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT);
        Press(d.m_hWnd, IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(typed.substr(0, 32), shown);
    EXPECT_EQ(typed.substr(0, 32), std::wstring(dialog.GetPassword()));
}

TEST_F(RoomDialog, PasswordPromptIsCutAt255Characters)
{
    const std::wstring longPrompt(300, L'字');
    // The plain dialog class is enough here, since the prompt is stored and read back without
    // opening a window.
    CDlgTablePassword dialog;
    dialog.SetPromptText(longPrompt.c_str());
    EXPECT_EQ(longPrompt.substr(0, 255), std::wstring(dialog.GetPromptText()));
    // Null clears the prompt; the long text set before must not remain.
    dialog.SetPromptText(nullptr);
    EXPECT_STREQ(L"", dialog.GetPromptText());
}

// The helper the room calls makes its own dialog: a thread timer finds it and answers.
struct tagHelperScript
{
    LPCWSTR pszType;      // null: Cancel
    std::wstring strPrompt;
    bool bFound = false;
};
// A timer callback has no parameter for the caller's data, so the current case reaches it through
// this pointer. It is null outside a case.
tagHelperScript* g_pHelperScript = nullptr;

BOOL CALLBACK FindPasswordWindow(HWND hWnd, LPARAM lParam)
{
    if (ItemText(hWnd) == L"密  码" && ::IsWindowVisible(hWnd))
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        // FALSE ends the enumeration at the first match, TRUE below goes on to the next window.
        return FALSE;
    }
    return TRUE;
}

void CALLBACK AnswerPasswordWindow(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    HWND hDialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindPasswordWindow, reinterpret_cast<LPARAM>(&hDialog));
    // The dialog may not be up at the first tick. The timer is left running then, and the next
    // tick tries again.
    if (hDialog == nullptr || g_pHelperScript == nullptr)
        return;
    ::KillTimer(nullptr, uTimer);
    // The timer is already stopped at this point, so messages handled during the typing and the
    // press can't start a second answer.
    g_pHelperScript->bFound = true;
    g_pHelperScript->strPrompt = ItemText(hDialog, IDC_TABLE_PASSWORD_PROMPT);
    if (g_pHelperScript->pszType == nullptr)
        return Press(hDialog, IDCANCEL);
    TypeInto(hDialog, IDC_TABLE_PASSWORD_EDIT, g_pHelperScript->pszType);
    Press(hDialog, IDOK);
}

TEST_F(RoomDialog, AskTablePasswordCopiesTheEntryOnOkOnly)
{
    KivTest::CHostWnd host;
    ASSERT_TRUE(host.CreateHost());
    // The second entry has 40 digits and comes back as its first 32. The null entry presses
    // Cancel, after which the buffer must still hold its old text.
    struct { LPCWSTR pszType; bool bResult; LPCWSTR pszAfter; } const cases[] = {
        {L"table42", true, L"table42"},
        {L"0123456789012345678901234567890123456789", true, L"01234567890123456789012345678901"},
        {nullptr, false, L"untouched"},
    };
    for (const auto& c : cases)
    {
        tagHelperScript script{c.pszType, L"", false};
        g_pHelperScript = &script;
        // Room for 32 characters and the terminator. The initial text reveals any write made on
        // Cancel.
        WCHAR szPassword[33] = L"untouched";
        // Without a window the timer belongs to the thread, so its callback is run by the message
        // loop of the modal dialog while the helper call below is still blocked.
        const UINT_PTR uTimer = ::SetTimer(nullptr, 0, 20, AnswerPasswordWindow);
        const bool bResult = AskTablePasswordDialog(&host, L"该比赛已设置密码，请输入密码。", szPassword);
        ::KillTimer(nullptr, uTimer);
        // The script is a local of this round, so the pointer must not outlive it.
        g_pHelperScript = nullptr;
        EXPECT_TRUE(script.bFound);
        EXPECT_EQ(L"该比赛已设置密码，请输入密码。", script.strPrompt);
        EXPECT_EQ(c.bResult, bResult);
        EXPECT_STREQ(c.pszAfter, szPassword);
    }
    host.DestroyWindow();
}

} // namespace
