// File and colour dialogs: the filter form, the name parts, and a dialog that is cancelled.
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "CoreTestSupport.h"
#include "platform/framework/CommonDialogs.h"
#include "platform/framework/Wnd.h"

namespace {

TEST(FileDialogTest, TheFilterFormBecomesTheSystemsPairs)
{
    using namespace std::string_literals;
    struct Case
    {
        LPCWSTR filter;
        std::wstring expected;   // without the string's own terminator
    };
    // The s suffix keeps the embedded zeros; a wstring built from a plain literal would end at the
    // first one.
    const Case cases[] = {
        {L"信息文件(*.RTF)|*.RTF||", L"信息文件(*.RTF)\0*.RTF\0"s},
        {L"Text|*.txt|All|*.*||", L"Text\0*.txt\0All\0*.*\0"s},
        {L"Text|*.txt", L"Text\0*.txt\0"s},     // the missing end is supplied
        {L"Text|*.txt|", L"Text\0*.txt\0"s},
        {L"", L""s},
    };
    for (const Case& c : cases)
    {
        CFileDialog dlg(FALSE, L"RTF", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, c.filter);
        EXPECT_EQ(dlg.GetSystemFilter(), c.expected);
        // An empty filter must reach the system as a null pointer, not as an empty list.
        if (c.expected.empty())
        {
            EXPECT_EQ(dlg.m_ofn.lpstrFilter, nullptr);
        }
        else
        {
            // The system reads pairs until two zeros in a row.
            EXPECT_EQ(dlg.m_ofn.lpstrFilter[c.expected.size()], L'\0');
            // For the single Text pair the size is 4 + 1 + 5 + 1 = 11: index 10 ends the last
            // pattern and index 11 closes the list.
            EXPECT_EQ(dlg.m_ofn.lpstrFilter[c.expected.size() - 1], L'\0');
        }
    }
}

TEST(FileDialogTest, NamePartsOfThePath)
{
    struct Case
    {
        LPCWSTR path;
        LPCWSTR name, ext, title;
    };
    // Only the last dot of the file name counts: in C:\a.b\c.d.e the folder's dot is ignored and
    // the name splits into c.d and e.
    const Case cases[] = {
        {L"C:\\chat\\今天.rtf", L"今天.rtf", L"rtf", L"今天"},
        {L"C:\\chat\\noext", L"noext", L"", L"noext"},
        {L"C:\\a.b\\c.d.e", L"c.d.e", L"e", L"c.d"},
        {L"plain.txt", L"plain.txt", L"txt", L"plain"},
    };
    for (const Case& c : cases)
    {
        // The dialog is never shown; the parts come from the initial path alone.
        CFileDialog dlg(TRUE, nullptr, c.path);
        EXPECT_EQ(dlg.GetPathName(), CString(c.path));
        EXPECT_EQ(dlg.GetFileName(), CString(c.name));
        EXPECT_EQ(dlg.GetFileExt(), CString(c.ext));
        EXPECT_EQ(dlg.GetFileTitle(), CString(c.title));
    }
}

// Presses Cancel on the thread's common dialog once it is up.
BOOL CALLBACK CancelDialog(HWND hWnd, LPARAM)
{
    WCHAR szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    // #32770 is the system's window class for dialogs. The command is posted, so this callback
    // returns before the dialog starts to close.
    if (lstrcmpW(szClass, L"#32770") == 0 && ::IsWindowVisible(hWnd))
        ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
}

// Runs on the thread that opened the dialog, from the dialog's own message loop, so the current
// thread's windows include it.
void CALLBACK OnCancelTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &CancelDialog, 0);
}

template <class Dialog>
INT_PTR RunCancelled(Dialog& dlg)
{
    // Set before DoModal, which blocks until the dialog ends. The timer repeats every 200 ms, so a
    // dialog not yet visible at one tick is caught at a later one. Without a window the system
    // picks the id, which KillTimer needs.
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, 200, &OnCancelTimer);
    INT_PTR nResult = dlg.DoModal();
    ::KillTimer(nullptr, nTimer);
    return nResult;
}

TEST(CommonDialogTest, CancelledDialogsAnswerCancelWithoutAnError)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));

    CFileDialog save(FALSE, L"RTF", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     L"信息文件(*.RTF)|*.RTF||", &owner);
    EXPECT_EQ(RunCancelled(save), IDCANCEL);
    // The error code is zero after a cancel and non-zero after a real failure, which DoModal's
    // result alone would not tell apart.
    EXPECT_EQ(::CommDlgExtendedError(), 0u) << "cancelled by the user, not failed";
    // A modal dialog disables its owner while it is open; this checks that the owner is usable
    // again.
    EXPECT_TRUE(owner.IsWindowEnabled());

    CColorDialog colour(RGB(1, 2, 3), 0, &owner);
    EXPECT_EQ(RunCancelled(colour), IDCANCEL);
    EXPECT_EQ(::CommDlgExtendedError(), 0u);
    EXPECT_EQ(colour.GetColor(), RGB(1, 2, 3)) << "a cancelled colour dialog keeps the first colour";
    owner.DestroyWindow();
    CoreTest::Pump(20);
}

} // namespace
