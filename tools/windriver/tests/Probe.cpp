// WinDriverProbe.exe: a dialog in a process of its own for the window driver's tests.
// "--title T" sets the caption, so that tests running one after another never pick up a
// probe that is still closing.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "tools/windriver/tests/ProbeIds.h"

namespace
{
// wWinMain fills both strings before the dialog exists; ProbeProc only reads them. This caption
// stays when no "--title" with a value follows.
std::wstring g_strTitle = L"WinDriver Probe";
std::wstring g_strArguments;

std::wstring ItemText(HWND hDlg, int id)
{
    // Text longer than 511 characters arrives cut, since one place goes to the terminator.
    WCHAR text[512] = {};
    GetDlgItemTextW(hDlg, id, text, ARRAYSIZE(text));
    return text;
}

HTREEITEM AddRow(HWND hTree, HTREEITEM hParent, LPCWSTR text)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    // Siblings keep the order of the calls, and the tests compare the rows by position.
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    // The cast only satisfies the structure's type: an insert reads the text and does not write to
    // it.
    insert.item.pszText = const_cast<LPWSTR>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageW(hTree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

// The row under the mouse names itself in the label.
void OnTreeClick(HWND hDlg, HWND hTree)
{
    TVHITTESTINFO hit{};
    // NM_CLICK carries no position, so the row is worked out from the cursor. That is in screen
    // coordinates, while the hit test wants the tree's own.
    GetCursorPos(&hit.pt);
    ScreenToClient(hTree, &hit.pt);
    HTREEITEM hItem = reinterpret_cast<HTREEITEM>(SendMessageW(hTree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    WCHAR text[64] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = text;
    item.cchTextMax = ARRAYSIZE(text);
    // A click below the last row hits no item and leaves the label as it was.
    if (hItem != nullptr && SendMessageW(hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        SetDlgItemTextW(hDlg, IDC_PROBE_LABEL, (std::wstring(L"Tree: ") + text).c_str());
}

// TRUE tells the dialog manager that the message was handled; FALSE leaves it to the default
// handling.
INT_PTR CALLBACK ProbeProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NOTIFY:
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_PROBE_TREE && header->code == NM_CLICK)
            OnTreeClick(hDlg, header->hwndFrom);
        return FALSE;
    }
    case WM_INITDIALOG:
    {
        HWND hTree = GetDlgItem(hDlg, IDC_PROBE_TREE);
        HTREEITEM hGames = AddRow(hTree, TVI_ROOT, L"Games");
        AddRow(hTree, hGames, L"Room A [busy]");
        AddRow(hTree, hGames, L"Room B");
        // Done while the dialog is being initialised, so it already carries its own caption when
        // it is shown and a wait for the visible window can match it.
        SetWindowTextW(hDlg, g_strTitle.c_str());
        SetDlgItemTextW(hDlg, IDC_PROBE_ARGS, g_strArguments.c_str());
        WCHAR folder[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, folder);
        SetDlgItemTextW(hDlg, IDC_PROBE_FOLDER, folder);
        return TRUE;
    }
    case WM_COMMAND:
        // The edit control reports its changes through WM_COMMAND too, with a non-zero code in the
        // high word. BN_CLICKED is 0, so a plain command with only an id in wParam passes as well.
        if (HIWORD(wParam) != BN_CLICKED)
            break;
        switch (LOWORD(wParam))
        {
        case IDC_PROBE_APPLY:
            SetDlgItemTextW(hDlg, IDC_PROBE_LABEL, (L"Got: " + ItemText(hDlg, IDC_PROBE_EDIT)).c_str());
            return TRUE;
        case IDC_PROBE_QUIT:
            // The text is read as a decimal number: "42" ends the dialog with 42, and text that
            // does not start with a number gives 0.
            EndDialog(hDlg, static_cast<INT_PTR>(wcstol(ItemText(hDlg, IDC_PROBE_EDIT).c_str(), nullptr, 10)));
            return TRUE;
        case IDC_PROBE_LOCKED:
        case IDC_PROBE_HIDDEN:
            SetDlgItemTextW(hDlg, IDC_PROBE_LABEL, L"Clicked where no user could");
            return TRUE;
        case IDC_PROBE_STALL:
            // The caption lives where the system keeps it: a driver can see the stall begin
            // without a message the probe would not answer.
            SetWindowTextW(hDlg, (g_strTitle + PROBE_STALLED_SUFFIX).c_str());
            // Blocks the thread that runs the message loop, so messages sent to the dialog or its
            // controls wait until the sleep is over.
            Sleep(3000);
            SetWindowTextW(hDlg, g_strTitle.c_str());
            return TRUE;
        case IDC_PROBE_MODAL:
            // Runs its own message loop and keeps the dialog disabled until the box is closed;
            // only then is the label written.
            MessageBoxW(hDlg, L"A modal box", PROBE_BOX_TITLE, MB_OK);
            SetDlgItemTextW(hDlg, IDC_PROBE_LABEL, L"Box closed");
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, 0);
            return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return FALSE;
}
} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    // Starts at 1 to skip the program's name. With --title "P 1" x the joined string becomes
    // "--title|P 1|x" and the caption "P 1". A "--title" in last place has no value and changes
    // nothing.
    for (int i = 1; argv != nullptr && i < argc; ++i)
    {
        if (i > 1)
            g_strArguments += L'|';
        g_strArguments += argv[i];
        if (wcscmp(argv[i], L"--title") == 0 && i + 1 < argc)
            g_strTitle = argv[i + 1];
    }
    // The array and its strings are one block, freed only after the loop has copied what it needs.
    LocalFree(argv);

    // The template names this class, so the driver can look the probe up by class.
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    // A window class for dialogs needs the dialog procedure and its extra bytes, where the dialog
    // manager keeps its state. It has to be registered before DialogBoxParamW creates the window.
    wc.lpfnWndProc = DefDlgProcW;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = PROBE_CLASS;
    if (!RegisterClassExW(&wc))
        return 100;
    // The tree view's class must be known before the template's controls are created.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const INT_PTR result = DialogBoxParamW(hInstance, MAKEINTRESOURCEW(IDD_PROBE), nullptr, ProbeProc, 0);
    // 100 and 101 mark a failed start; other values come from EndDialog. A negative result cannot
    // be told from a failed dialog, as both become 101.
    return result < 0 ? 101 : static_cast<int>(result);
}
