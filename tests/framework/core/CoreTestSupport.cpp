/*
 * Keeps the leak counts of the framework tests meaningful. Before the first test, a global
 * environment shows the kinds of control, dialog and menu the tests use, so that objects the
 * system keeps for the process already exist. LeakCheckTest then records the window, handle-map
 * and GDI counts in SetUp and compares them in TearDown, dropping temporary wrappers before it
 * counts. The resource library is loaded during the warm-up too, so that its loading does not fall
 * inside a test.
 */
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "CoreTestIds.h"
#include "CoreTestSupport.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Menu.h"
#include "platform/framework/Wnd.h"

namespace CoreTest {

namespace {

// Called from the menu's own message loop, the only place where code on this thread can close it
// while TrackPopupMenu is blocking.
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
}

// Ends the dialog the warm-up opens, before the modal loop even starts.
class CQuickDialog : public CDialog
{
public:
    CQuickDialog() : CDialog(IDD_SHARED) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        EndDialog(IDCANCEL);
        return TRUE;
    }
};

// The system makes some objects once per process and keeps them (the cursor, caption
// pictures, the menu window's pictures, each control class's cached pictures). One
// window of our own class with every kind of control the tests use is shown, painted
// and closed before any test counts.
class WarmUp : public ::testing::Environment
{
public:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        ResourceLibrary();

        CWnd frame;
        if (!frame.CreateEx(0, nullptr, L"warm-up", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            CRect(860, 600, 1260, 1000), nullptr, 0))
            return;
        HINSTANCE hExe = ::GetModuleHandleW(nullptr);
        // The helper sends both add-string messages to every control without checking its class;
        // the combo box and the list box each act on their own one.
        auto child = [&](LPCWSTR cls, DWORD style, int y) {
            HWND h = ::CreateWindowExW(0, cls, L"x", WS_CHILD | WS_VISIBLE | style, 0, y, 150, 40,
                                       frame.m_hWnd, nullptr, hExe, nullptr);
            ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"x"));
            ::SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"x"));
            return h;
        };
        child(WC_BUTTONW, BS_OWNERDRAW, 0);
        child(WC_STATICW, SS_LEFT, 0);
        HWND hEdit = child(WC_EDITW, WS_BORDER, 40);
        child(WC_COMBOBOXW, CBS_DROPDOWNLIST, 80);
        child(WC_LISTBOXW, WS_BORDER, 120);
        HWND hTree = child(WC_TREEVIEWW, 0, 160);
        TVINSERTSTRUCTW tvis{};
        tvis.hParent = TVI_ROOT;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT;
        // The structure's text field is writable because it also serves for reading items; an
        // insert only reads it.
        tvis.item.pszText = const_cast<LPWSTR>(L"x");
        ::SendMessageW(hTree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&tvis));
        HWND hList = child(WC_LISTVIEWW, LVS_REPORT, 200);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 50;
        column.pszText = const_cast<LPWSTR>(L"x");
        ::SendMessageW(hList, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        ::SetForegroundWindow(frame.m_hWnd);
        ::SetFocus(hEdit);
        ::SendMessageW(hEdit, WM_CHAR, L'x', 1);
        ::UpdateWindow(frame.m_hWnd);
        // Gives the controls time to paint and the focused edit time to show its caret.
        Pump(50);

        CQuickDialog quick;
        quick.DoModal();

        // The first popup menu shown makes the menu window's objects.
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 1, L"x");
        // The timer must be running before TrackPopupMenu, which does not return until the menu
        // closes.
        UINT_PTR nTimer = ::SetTimer(nullptr, 0, 100, &EndMenuSoon);
        ::TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, 10, 10, 0, frame.m_hWnd, nullptr);
        ::KillTimer(nullptr, nTimer);
        ::DestroyMenu(hMenu);

        ::SetFocus(nullptr);
        frame.DestroyWindow();
        Pump(50);
        // Drops the temporary wrappers made during the warm-up, so they do not reach the first
        // test.
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        Trellis::FreeTemporaryObjects();
    }
};

// The variable exists only so that the registration runs during static initialisation, before the
// tests start. The test framework owns the environment and deletes it.
const auto* g_pWarmUp = ::testing::AddGlobalTestEnvironment(new WarmUp);

} // namespace

HINSTANCE ResourceLibrary()
{
    // Loaded on the first call only. A failed load is remembered as null and not tried again.
    static HINSTANCE s_hLibrary = ::LoadLibraryW(L"CoreTestRes.dll");
    return s_hLibrary;
}

} // namespace CoreTest

void LeakCheckTest::SetUp()
{
    // Temporary wrappers are dropped before counting, so that leftovers of an earlier test do not
    // raise the baseline.
    CWnd::DeleteTempMap();
    Trellis::FreeTemporaryObjects();
    m_nGdi = CoreTest::GdiObjectCount();
    m_nWindows = CoreTest::ThreadWindowCount();
    m_nObjects = CWnd::GetPermanentCount();
    m_nMenus = CMenu::GetPermanentCount();
}

void LeakCheckTest::TearDown()
{
    // Lets posted messages and pending destruction finish, which would otherwise be counted as
    // leaks.
    CoreTest::Pump(20);
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    Trellis::FreeTemporaryObjects();
    // These checks do not stop at the first failure, so one run reports each kind of leak.
    EXPECT_EQ(CoreTest::ThreadWindowCount(), m_nWindows) << "windows left behind";
    EXPECT_EQ(CWnd::GetPermanentCount(), m_nObjects) << "window objects left in the handle map";
    EXPECT_EQ(CMenu::GetPermanentCount(), m_nMenus) << "menu objects left bound";
    EXPECT_EQ(CoreTest::GdiObjectCount(), m_nGdi) << "GDI objects leaked";
}
