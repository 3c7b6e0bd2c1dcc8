// CDialog: templates over the resource module chain, the modal loop, modeless dialogs,
// and data exchange with its refusals.
#include <windows.h>

#include "CoreTestIds.h"
#include "CoreTestSupport.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/ModuleState.h"

namespace {

// Runs dialogs modally or modelessly and checks what they recorded or what their controls and
// members hold. DoModal blocks the test, so a dialog that runs modally arranges its own end in
// OnInitDialog: by a posted command, a timer or EndDialog on the spot. What it saw while open
// stays in its members, which the test reads after DoModal has returned and the window is gone.
// The data exchange tests fill the controls instead, call UpdateData and compare the members.
enum class EndBy
{
    PostedCancel,      // a posted IDCANCEL goes through the modal loop
    TimerResult42,     // OnTimer calls EndDialog(42)
    AtOnce7,           // EndDialog(7) inside OnInitDialog, before the loop runs
    Nothing,
};

class CProbeDialog : public CDialog
{
public:
    explicit CProbeDialog(UINT nID, CWnd* pParent = nullptr) : CDialog(nID, pParent) {}

    EndBy m_EndBy = EndBy::PostedCancel;
    CString m_strCaption;
    HWND m_hOwnerSeen = nullptr;
    // Starts as TRUE, so a dialog that finds no owner, and skips the query below, cannot pass for
    // one that disabled its owner.
    BOOL m_bOwnerEnabledInside = TRUE;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        GetWindowText(m_strCaption);
        // Owner and enabled state have to be read while the dialog is open: by the time DoModal
        // returns, the owner is enabled again.
        m_hOwnerSeen = ::GetWindow(m_hWnd, GW_OWNER);
        if (m_hOwnerSeen)
            m_bOwnerEnabledInside = ::IsWindowEnabled(m_hOwnerSeen);
        switch (m_EndBy)
        {
        case EndBy::PostedCancel:
            // Posting only queues the command, so it is handled after OnInitDialog has returned. A
            // bare IDCANCEL leaves the high word of wParam 0, which equals BN_CLICKED, so it reads
            // as a click on Cancel.
            PostMessage(WM_COMMAND, IDCANCEL);
            break;
        case EndBy::TimerResult42:
            // WM_TIMER is delivered only by a running message loop, so a result of 42 also proves
            // that the loop ran.
            SetTimer(1, 50);
            break;
        case EndBy::AtOnce7:
            EndDialog(7);
            break;
        case EndBy::Nothing:
            break;
        }
        return TRUE;
    }

protected:
    void OnTimer(UINT_PTR nIDEvent) override
    {
        if (nIDEvent != 1)
            return CDialog::OnTimer(nIDEvent);
        // Stopped before EndDialog, so no second tick can end the dialog again.
        KillTimer(1);
        EndDialog(42);
    }
};

class DialogTest : public LeakCheckTest
{
protected:
    void SetUp() override
    {
        LeakCheckTest::SetUp();
        // Needed even where a test never names the library: a template such as IDD_DLL_ONLY is
        // found only while the library is loaded and registered.
        ASSERT_NE(CoreTest::ResourceLibrary(), nullptr);
        // Null makes the program's own module current, so a setting left by an earlier test cannot
        // decide which template is found.
        AfxSetResourceHandle(nullptr);
        ASSERT_TRUE(m_Owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPED | WS_VISIBLE,
                                     CRect(300, 300, 500, 400), nullptr, 0));
    }
    void TearDown() override
    {
        m_Owner.DestroyWindow();
        AfxSetResourceHandle(nullptr);
        LeakCheckTest::TearDown();
    }
    CWnd m_Owner;
};

// Program and library both hold IDD_SHARED but with different captions, so the caption tells which
// template was loaded. The third row repeats the first after the library has been current.
TEST_F(DialogTest, TemplateComesFromTheCurrentResourceModuleAndBack)
{
    struct Case
    {
        const char* what;
        bool bLibraryCurrent;
        LPCWSTR caption;
    };
    const Case cases[] = {
        {"the program's own template", false, L"FromExe"},
        {"switched to the library", true, L"FromDll"},
        {"switched back", false, L"FromExe"},
    };
    for (const Case& c : cases)
    {
        // Lives to the end of the iteration, so it covers the modal and the modeless creation; its
        // destructor puts the previous module back before the next row.
        CResourceSwitch use(c.bLibraryCurrent ? CoreTest::ResourceLibrary() : nullptr);

        CProbeDialog modal(IDD_SHARED, &m_Owner);
        EXPECT_EQ(modal.DoModal(), IDCANCEL) << c.what;
        EXPECT_EQ(modal.m_strCaption, CString(c.caption)) << c.what << " (modal)";
        EXPECT_EQ(modal.m_hWnd, nullptr);

        CProbeDialog modeless(IDD_SHARED);
        // The default would post IDCANCEL to a dialog that the test wants to inspect and destroy
        // itself.
        modeless.m_EndBy = EndBy::Nothing;
        ASSERT_TRUE(modeless.Create(IDD_SHARED, &m_Owner)) << c.what;
        EXPECT_EQ(modeless.GetWindowText(), CString(c.caption)) << c.what << " (modeless)";
        EXPECT_FALSE(modeless.IsModal());
        modeless.DestroyWindow();
    }
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleW(nullptr));
}

// The program is the current module and lacks this template, so the caption "DllOnly" shows that
// the search went on to the registered library.
TEST_F(DialogTest, ALibraryTemplateIsFoundThroughItsRegistration)
{
    CProbeDialog dlg(IDD_DLL_ONLY, &m_Owner);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strCaption, CString(L"DllOnly"));
}

// The owner must be enabled again on each way out, including the one where EndDialog(7) comes
// before the loop and the result has to be kept until DoModal returns it.
TEST_F(DialogTest, ModalDisablesTheOwnerAndGivesItBack)
{
    struct Case
    {
        const char* what;
        EndBy end;
        INT_PTR result;
    };
    const Case cases[] = {
        {"a posted IDCANCEL", EndBy::PostedCancel, IDCANCEL},
        {"EndDialog from a timer", EndBy::TimerResult42, 42},
        {"EndDialog before the loop starts", EndBy::AtOnce7, 7},
    };
    for (const Case& c : cases)
    {
        CProbeDialog dlg(IDD_SHARED, &m_Owner);
        dlg.m_EndBy = c.end;
        EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
        EXPECT_EQ(dlg.m_hOwnerSeen, m_Owner.m_hWnd) << c.what;
        EXPECT_FALSE(dlg.m_bOwnerEnabledInside) << c.what << ": the owner is disabled meanwhile";
        EXPECT_TRUE(m_Owner.IsWindowEnabled()) << c.what << ": and enabled again";
    }
}

// No module has template 4321. DoModal reports that as -1, distinct from IDCANCEL, and must not
// leave the owner disabled when no dialog appears.
TEST_F(DialogTest, AMissingTemplateFailsAndChangesNothing)
{
    CProbeDialog modal(4321, &m_Owner);
    EXPECT_EQ(modal.DoModal(), -1);
    EXPECT_TRUE(m_Owner.IsWindowEnabled());
    CProbeDialog modeless(4321);
    EXPECT_FALSE(modeless.Create(4321, &m_Owner));
    EXPECT_EQ(modeless.m_hWnd, nullptr);
}

// A refused field has its whole text selected and, while the dialog is the active window
// (other programs on the display may hold the activation), the focus.
bool RefusalPointsAt(HWND hDlg, int nID)
{
    HWND hEdit = ::GetDlgItem(hDlg, nID);
    // The starting values are a selection that cannot match: if the control does not exist,
    // nothing overwrites them, dwStart stays 1 and the check fails.
    DWORD dwStart = 1, dwEnd = 0;
    ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    // For "12x" the selection must run from 0 to 3. An empty field gives 0 to 0 and counts as
    // wholly selected.
    bool bSelected = dwStart == 0 && static_cast<int>(dwEnd) == ::GetWindowTextLengthW(hEdit);
    bool bFocus = ::GetActiveWindow() != hDlg || ::GetFocus() == hEdit;
    return bSelected && bFocus;
}

class CNameDialog : public CDialog
{
public:
    CNameDialog() : CDialog(IDD_SHARED) {}
    CString m_strName = L"old";
    int m_nNumber = 7;
    bool m_bPostOkWithBadNumber = false;
    bool m_bOpenAfterRefusedOk = false;
    bool m_bFocusOnNumber = false;

    void DoDataExchange(CDataExchange* pDX) override
    {
        // The order matters: the exchange stops at the first refusal. With "123456789" and "1" the
        // name is refused and the number is never stored; with "ok" and "abc" the name is already
        // stored when the number is refused.
        DDX_Text(pDX, IDC_NAME, m_strName, 8);
        DDX_Text(pDX, IDC_NUMBER, m_nNumber);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_bPostOkWithBadNumber)
        {
            // Set after the base call, so nothing written to the fields during initialisation can
            // replace the bad text.
            SetDlgItemText(IDC_NUMBER, L"12x");
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
            // Timer messages come after posted ones, so the OK has been handled by the time
            // OnTimer looks at the dialog.
            SetTimer(2, 150);
        }
        return TRUE;
    }

protected:
    void OnTimer(UINT_PTR) override
    {
        KillTimer(2);
        // Had the OK been accepted, the dialog would have closed before this tick and both flags
        // would still be false.
        m_bOpenAfterRefusedOk = IsWindowVisible() != FALSE;
        m_bFocusOnNumber = RefusalPointsAt(m_hWnd, IDC_NUMBER);
        EndDialog(IDCANCEL);
    }
};

TEST_F(DialogTest, DataExchangeWritesTheFieldsAndLimitsTheText)
{
    CNameDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_SHARED, &m_Owner));
    EXPECT_EQ(dlg.GetDlgItem(IDC_NAME)->GetWindowText(), CString(L"old"));
    EXPECT_EQ(dlg.GetDlgItem(IDC_NUMBER)->GetWindowText(), CString(L"7"));
    // The limit comes from the 8 passed to DDX_Text, which the exchange also sets on the edit
    // control.
    EXPECT_EQ(dlg.SendDlgItemMessage(IDC_NAME, EM_GETLIMITTEXT), 8);

    HWND hName = ::GetDlgItem(dlg.m_hWnd, IDC_NAME);
    ::SetWindowTextW(hName, L"");
    // WM_CHAR is what typing produces, and the edit applies its limit to it. Of the twelve
    // characters sent, the first eight stay.
    for (LPCWSTR p = L"abcdefghijkl"; *p; ++p)
        ::SendMessageW(hName, WM_CHAR, *p, 1);
    EXPECT_EQ(dlg.GetDlgItem(IDC_NAME)->GetWindowText(), CString(L"abcdefgh")) << "typing stops at the limit";
    dlg.DestroyWindow();
}

TEST_F(DialogTest, DataExchangeReadsTheFieldsOrRefusesWithoutLoss)
{
    struct Case
    {
        LPCWSTR name;
        LPCWSTR number;
        BOOL ok;
        LPCWSTR expectName;
        int expectNumber;
        // 0 marks a row that is accepted, for which no control is checked.
        int focusId;   // the control a refusal points at
    };
    // The number rows sit on both edges of a 32-bit int: 2147483647 is stored and 2147483648
    // refused. The lowest value is written as -2147483647 - 1 because 2147483648 alone does not
    // fit an int. Spaces around the digits and a leading plus are accepted.
    const Case cases[] = {
        {L"alice", L"42", TRUE, L"alice", 42, 0},
        {L"bob", L"  -17 ", TRUE, L"bob", -17, 0},
        {L"12345678", L"+2147483647", TRUE, L"12345678", 2147483647, 0},
        {L"e", L"-2147483648", TRUE, L"e", -2147483647 - 1, 0},
        // Text set by the program is not held to the limit by the edit; storing refuses it.
        {L"123456789", L"1", FALSE, L"old", 7, IDC_NAME},
        {L"ok", L"abc", FALSE, L"ok", 7, IDC_NUMBER},
        {L"ok", L"12x", FALSE, L"ok", 7, IDC_NUMBER},
        {L"ok", L"", FALSE, L"ok", 7, IDC_NUMBER},
        {L"ok", L"-", FALSE, L"ok", 7, IDC_NUMBER},
        {L"ok", L"2147483648", FALSE, L"ok", 7, IDC_NUMBER},
        {L"ok", L"99999999999999999999999", FALSE, L"ok", 7, IDC_NUMBER},
    };
    // One dialog for all cases: hiding a window is slow under Wine without a window manager.
    CNameDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_SHARED, &m_Owner));
    // SW_SHOW also activates the dialog where the system allows it; RefusalPointsAt checks the
    // focus only in the active window.
    dlg.ShowWindow(SW_SHOW);
    for (const Case& c : cases)
    {
        // An accepted row leaves its values in the members, so both are reset. "old" and 7 are
        // then what a refused field must still hold.
        dlg.m_strName = L"old";
        dlg.m_nNumber = 7;
        dlg.SetDlgItemText(IDC_NAME, c.name);
        dlg.SetDlgItemText(IDC_NUMBER, c.number);
        const CString what = CString(c.name) + L" / " + c.number;
        EXPECT_EQ(dlg.UpdateData(TRUE), c.ok) << what.ToAnsi(CP_UTF8);
        EXPECT_EQ(dlg.m_strName, CString(c.expectName)) << what.ToAnsi(CP_UTF8);
        EXPECT_EQ(dlg.m_nNumber, c.expectNumber) << what.ToAnsi(CP_UTF8);
        if (c.focusId)
        {
            EXPECT_TRUE(RefusalPointsAt(dlg.m_hWnd, c.focusId)) << what.ToAnsi(CP_UTF8);
        }
    }
    dlg.DestroyWindow();
}

TEST_F(DialogTest, ARefusedOkKeepsTheModalDialogOpen)
{
    CNameDialog dlg;
    // The constructor of CNameDialog takes no parent, so the owner is set by hand, before DoModal
    // uses it.
    dlg.m_pParentWnd = &m_Owner;
    dlg.m_bPostOkWithBadNumber = true;
    // IDCANCEL comes from the timer; IDOK would mean that the bad number had closed the dialog.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_bOpenAfterRefusedOk);
    EXPECT_TRUE(dlg.m_bFocusOnNumber) << "the refused field has the focus";
    EXPECT_EQ(dlg.m_nNumber, 7);
}

class CControlDialog : public CDialog
{
public:
    explicit CControlDialog(int nID) : CDialog(IDD_SHARED), m_nID(nID) {}
    int m_nID;
    CEdit m_Edit;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, m_nID, m_Edit); }
};

TEST_F(DialogTest, ControlExchangeTakesTheControlOverOnce)
{
    CControlDialog good(IDC_NAME);
    ASSERT_TRUE(good.Create(IDD_SHARED, &m_Owner));
    EXPECT_EQ(good.m_Edit.m_hWnd, ::GetDlgItem(good.m_hWnd, IDC_NAME));
    // The permanent map leads from the handle to m_Edit itself, not to a temporary wrapper.
    EXPECT_EQ(CWnd::FromHandlePermanent(good.m_Edit.m_hWnd), &good.m_Edit);
    EXPECT_TRUE(good.UpdateData(TRUE)) << "a second exchange leaves the control as it is";
    good.DestroyWindow();
    // The edit goes with its parent window, and the member object must have let go of the handle.
    EXPECT_EQ(good.m_Edit.m_hWnd, nullptr);

    CControlDialog bad(IDC_MISSING);
    // Creation succeeds even though the exchange names a control the template lacks; the failure
    // shows in the result of UpdateData.
    ASSERT_TRUE(bad.Create(IDD_SHARED, &m_Owner));
    EXPECT_FALSE(bad.UpdateData(FALSE));
    EXPECT_EQ(bad.m_Edit.m_hWnd, nullptr);
    bad.DestroyWindow();
}

} // namespace
