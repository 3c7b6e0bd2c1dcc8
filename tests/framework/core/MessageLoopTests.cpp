// The message loops: PreTranslateMessage in the modal loop and in the application's loop,
// idle clean-up of temporaries, and the program entry.
#include <windows.h>

#include <vector>

#include "CoreTestIds.h"
#include "CoreTestSupport.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"

namespace {

using MessageLoopTest = LeakCheckTest;

// Records each key press the modal loop offers and then passes it on or swallows it. The result of
// DoModal tells which happened: IDCANCEL if the dialog manager got the Esc, 42 if only the timer
// was left to end the dialog.
class CKeyDialog : public CDialog
{
public:
    CKeyDialog() : CDialog(IDD_SHARED) {}
    bool m_bEatKeys = false;
    std::vector<MSG> m_Keys;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
        {
            // Stored as a copy, because the message behind the pointer belongs to the loop and is
            // valid only during this call.
            m_Keys.push_back(*pMsg);
            // TRUE tells the loop that the message is dealt with, so it is neither translated nor
            // dispatched.
            if (m_bEatKeys)
                return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Esc in an edit: the dialog manager (reached through PreTranslateMessage) makes
        // it IDCANCEL. The timer ends the dialog otherwise.
        ::PostMessageW(::GetDlgItem(m_hWnd, IDC_NAME), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        // Without the timer a swallowed Esc would leave the dialog open for good.
        SetTimer(1, 300);
        return TRUE;
    }

protected:
    void OnTimer(UINT_PTR) override
    {
        KillTimer(1);
        EndDialog(42);
    }
};

TEST_F(MessageLoopTest, TheModalLoopOffersKeysToPreTranslateMessage)
{
    struct Case
    {
        const char* what;
        bool bEat;
        INT_PTR result;
    };
    const Case cases[] = {
        {"passed on: the dialog manager turns Esc into IDCANCEL", false, IDCANCEL},
        {"eaten: nothing else sees the key", true, 42},
    };
    for (const Case& c : cases)
    {
        CKeyDialog dlg;
        dlg.m_bEatKeys = c.bEat;
        EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
        // Exactly one: the key must not be offered a second time on its way through the loop.
        ASSERT_EQ(dlg.m_Keys.size(), 1u) << c.what;
        EXPECT_EQ(dlg.m_Keys[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
        EXPECT_NE(dlg.m_Keys[0].hwnd, nullptr) << "the key names the edit it was sent to";
    }
}

// Reports through pointers because it deletes itself with its window: the flag and the key list
// must belong to something that outlives it, here the application object.
class CTestFrame : public CFrameWnd
{
public:
    CTestFrame(bool* pDeleted, std::vector<MSG>* pKeys) : m_pDeleted(pDeleted), m_pKeys(pKeys) {}
    ~CTestFrame() override { *m_pDeleted = true; }

    CEdit m_Edit;
    bool m_bMadeTemporary = false;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_pKeys->push_back(*pMsg);
        return CFrameWnd::PreTranslateMessage(pMsg);
    }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override
    {
        // A result of -1 makes the window creation fail, so a failure in the base class or in the
        // edit is handed on.
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        if (!m_Edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 100, 25), this, 300))
            return -1;
        SetTimer(1, 20);
        return 0;
    }
    void OnTimer(UINT_PTR) override
    {
        KillTimer(1);
        CWnd::FromHandle(::GetDesktopWindow());   // a temporary for the idle clean-up
        // Tells OnIdle that a temporary has existed; a count of 0 before that would prove nothing.
        m_bMadeTemporary = true;
    }

private:
    bool* m_pDeleted;
    std::vector<MSG>* m_pKeys;
};

// Takes the application through one whole run. InitInstance opens the frame and posts a key, the
// loop offers the key to both PreTranslateMessage overrides, and the frame's timer makes a
// temporary. The next finished idle pass counts the temporaries and posts WM_CLOSE, which ends the
// loop, and ExitInstance supplies the exit code.
class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(L"TrellisTestApp") {}

    bool m_bInitSucceeds = true;
    bool m_bFrameDeleted = false;
    CTestFrame* m_pFrame = nullptr;
    CString m_strCmdLineSeen;
    std::vector<MSG> m_Keys;        // seen by the application
    std::vector<MSG> m_FrameKeys;   // seen by the frame
    // -1 means not counted yet. It cannot be mistaken for a count of 0, and it keeps OnIdle from
    // posting WM_CLOSE twice.
    int m_nTemporariesAfterIdle = -1;
    int m_nExitCalls = 0;

    BOOL InitInstance() override
    {
        m_strCmdLineSeen = m_lpCmdLine;
        // Allocated with new because the frame deletes itself when its window goes.
        m_pFrame = new CTestFrame(&m_bFrameDeleted, &m_FrameKeys);
        if (!m_pFrame->Create(nullptr, L"test frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 350, 250)))
            return FALSE;
        // Set before the result is returned, so that a refused start still finds the main window
        // to destroy.
        m_pMainWnd = m_pFrame;
        m_pFrame->m_Edit.PostMessage(WM_KEYDOWN, VK_F5, 0x003F0001);
        return m_bInitSucceeds;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_Keys.push_back(*pMsg);
        return CWinApp::PreTranslateMessage(pMsg);
    }
    BOOL OnIdle(LONG lCount) override
    {
        BOOL bMore = CWinApp::OnIdle(lCount);
        // The base class must have finished its idle work, or the count would come too early.
        // m_pMainWnd is tested before m_pFrame is used: it becomes null when the frame closes,
        // while m_pFrame keeps the address of the deleted object.
        if (!bMore && m_pMainWnd && m_pFrame->m_bMadeTemporary && m_nTemporariesAfterIdle < 0)
        {
            m_nTemporariesAfterIdle = CWnd::GetTemporaryCount();
            m_pMainWnd->PostMessage(WM_CLOSE);
        }
        return bMore;
    }
    int ExitInstance() override
    {
        ++m_nExitCalls;
        // The added 5 shows that the exit code passed through this override: a base result of 0
        // becomes 5.
        return CWinApp::ExitInstance() + 5;
    }
};

TEST_F(MessageLoopTest, TheApplicationLoopRunsUntilTheMainWindowCloses)
{
    CTestApp app;
    ASSERT_EQ(AfxGetApp(), &app);
    // An array and not a literal, because the entry takes a writable command line.
    WCHAR szCmdLine[] = L"/room 7 \"名字\"";
    EXPECT_EQ(AfxWinMain(::GetModuleHandleW(nullptr), szCmdLine, SW_SHOW), 5)
        << "the exit code is ExitInstance's";
    EXPECT_EQ(app.m_strCmdLineSeen, CString(L"/room 7 \"名字\""));
    EXPECT_EQ(app.m_nExitCalls, 1);
    EXPECT_TRUE(app.m_bFrameDeleted) << "the frame deleted itself with its window";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.m_nTemporariesAfterIdle, 0) << "idle time freed the temporaries";

    // The key went to the frame's child: the application and the frame (a parent on the
    // way up) both saw it before it was dispatched.
    ASSERT_EQ(app.m_Keys.size(), 1u);
    EXPECT_EQ(app.m_Keys[0].wParam, static_cast<WPARAM>(VK_F5));
    ASSERT_EQ(app.m_FrameKeys.size(), 1u);
    // Both must have seen the same message, addressed to the edit and not to the frame.
    EXPECT_EQ(app.m_FrameKeys[0].hwnd, app.m_Keys[0].hwnd);
    EXPECT_NE(app.m_FrameKeys[0].hwnd, nullptr);
}

TEST_F(MessageLoopTest, AFailedInitInstanceDestroysTheMainWindowAndExits)
{
    CTestApp app;
    app.m_bInitSucceeds = false;
    WCHAR szCmdLine[] = L"";
    // ExitInstance runs after a failed start too, so the exit code is again 5.
    EXPECT_EQ(AfxWinMain(::GetModuleHandleW(nullptr), szCmdLine, SW_SHOW), 5);
    EXPECT_EQ(app.m_nExitCalls, 1);
    EXPECT_TRUE(app.m_bFrameDeleted);
    EXPECT_TRUE(app.m_Keys.empty()) << "no loop ran";
    // The key posted by InitInstance is still queued for a window that is gone.
    MSG msg;
    // Empties the queue of the thread, so nothing left over reaches the loop of a later test.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
}

// Neither the construction nor the destruction of a second object may change what AfxGetApp
// returns.
TEST_F(MessageLoopTest, OnlyTheFirstApplicationObjectIsTheApplication)
{
    CTestApp first;
    {
        CTestApp second;
        EXPECT_EQ(AfxGetApp(), &first);
    }
    EXPECT_EQ(AfxGetApp(), &first);
}

} // namespace
