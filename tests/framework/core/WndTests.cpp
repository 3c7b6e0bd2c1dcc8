// CWnd: binding through the handle map, subclassing, Default(), temporaries, destruction.
#include <windows.h>

#include <cstring>
#include <cwctype>
#include <stdexcept>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/framework/Controls.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

namespace {

using WndTest = LeakCheckTest;

// Makes a bare system edit with no framework object: a visible child if a parent is given,
// otherwise a hidden popup. The caller has to see that it is destroyed, directly or through an
// object that takes it over.
HWND MakeEdit(HWND hParent = nullptr)
{
    return ::CreateWindowExW(0, L"EDIT", L"", hParent ? (WS_CHILD | WS_VISIBLE) : WS_POPUP, 0, 0,
                             120, 24, hParent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

CString TextOf(HWND hWnd)
{
    // Holds up to 63 characters and the terminator, ample for the few typed here. The zeros make a
    // failed read come back as empty text.
    WCHAR sz[64] = {};
    ::GetWindowTextW(hWnd, sz, 64);
    return CString(sz);
}

// Records what the framework did to it, in order.
class CProbeWnd : public CWnd
{
public:
    int m_nPreSubclass = 0;
    bool m_bBoundAtPreSubclass = false;
    // Starts at -1, so that 0 can only mean that PreSubclassWindow ran and had seen no message by
    // then.
    int m_nMessagesBeforePreSubclass = -1;
    int m_nMessages = 0;
    int m_nCreate = 0;
    int m_nPostNcDestroy = 0;
    std::vector<UINT> m_Seen;

    void PreSubclassWindow() override
    {
        ++m_nPreSubclass;
        // Looks itself up through the map while the hook is running, which proves that handle and
        // map entry are both in place by then. The null test keeps a missing handle from being
        // looked up.
        m_bBoundAtPreSubclass = m_hWnd && FromHandlePermanent(m_hWnd) == this;
        m_nMessagesBeforePreSubclass = m_nMessages;
    }
    // Counts and does not delete, since the test holds this object on the stack.
    void PostNcDestroy() override { ++m_nPostNcDestroy; }

protected:
    // Sees each message before the regular handlers do. FALSE means not taken, so recording does
    // not change how the window behaves.
    BOOL OnMessage(UINT message, WPARAM, LPARAM, LRESULT*) override
    {
        ++m_nMessages;
        m_Seen.push_back(message);
        return FALSE;
    }
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override
    {
        ++m_nCreate;
        return CWnd::OnCreate(lpCreateStruct);
    }
};

TEST_F(WndTest, CreateBindsTheObjectBeforeTheFirstMessage)
{
    // Counts are compared with this starting value, because objects from elsewhere may already be
    // in the map.
    const int nObjects = CWnd::GetPermanentCount();
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"probe", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    // Kept apart because the member is null after DestroyWindow, while the map still has to be
    // asked about the old handle.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    EXPECT_EQ(CWnd::GetPermanentCount(), nObjects + 1);
    EXPECT_EQ(wnd.m_nPreSubclass, 1);
    EXPECT_TRUE(wnd.m_bBoundAtPreSubclass);
    EXPECT_EQ(wnd.m_nMessagesBeforePreSubclass, 0) << "PreSubclassWindow comes before any message";
    ASSERT_FALSE(wnd.m_Seen.empty());
    // Which of the two comes first depends on the window's style, so either is accepted.
    EXPECT_TRUE(wnd.m_Seen.front() == WM_GETMINMAXINFO || wnd.m_Seen.front() == WM_NCCREATE);
    EXPECT_EQ(wnd.m_nCreate, 1);

    ASSERT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr) << "the handle is cleared at WM_NCDESTROY";
    // The log has to end with WM_NCDESTROY: the object stays bound through the very last message
    // and is released only then.
    EXPECT_EQ(wnd.m_Seen.back(), static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(CWnd::GetPermanentCount(), nObjects);
}

// The same two counters on a system control, whose window class has a procedure of its own.
// OnCreate has to call the base, or the button would never handle its own WM_CREATE.
class CProbeButton : public CButton
{
public:
    int m_nPreSubclass = 0;
    int m_nCreate = 0;
    void PreSubclassWindow() override { ++m_nPreSubclass; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override
    {
        ++m_nCreate;
        return CButton::OnCreate(lpCreateStruct);
    }
};

// The skinned controls take a control over either way: PreSubclassWindow runs in both,
// OnCreate only when the object made the window.
TEST_F(WndTest, PreSubclassWindowRunsOnCreateAndOnSubclass)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));

    CProbeButton created;
    ASSERT_TRUE(created.Create(L"made", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 10));
    EXPECT_EQ(created.m_nPreSubclass, 1);
    EXPECT_EQ(created.m_nCreate, 1) << "the system control's own WM_CREATE reached the object";
    EXPECT_TRUE(created.GetWindowText() == L"made") << "the button's own creation ran (Default)";

    // The system makes this button before an object exists, so its WM_CREATE is already over when
    // SubclassWindow is called. For a child window the menu argument carries the control ID.
    HWND hRaw = ::CreateWindowExW(0, L"BUTTON", L"raw", WS_CHILD, 0, 30, 60, 20, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(11), nullptr, nullptr);
    CProbeButton taken;
    ASSERT_TRUE(taken.SubclassWindow(hRaw));
    EXPECT_EQ(taken.m_nPreSubclass, 1);
    EXPECT_EQ(taken.m_nCreate, 0);
    EXPECT_FALSE(created.SubclassWindow(hRaw)) << "an object with a window takes no other";
    CProbeButton second;
    EXPECT_FALSE(second.SubclassWindow(hRaw)) << "a window with an object takes no other";
    EXPECT_FALSE(second.SubclassWindow(nullptr));
    // The two refused calls must stop before the hook; otherwise a derived control would set
    // itself up for a window it does not have.
    EXPECT_EQ(second.m_nPreSubclass, 0);

    // Destroying the parent destroys its children as well. Both buttons get their own
    // WM_NCDESTROY, and each object clears its handle there, the created one and the subclassed
    // one alike.
    parent.DestroyWindow();
    EXPECT_EQ(created.m_hWnd, nullptr);
    EXPECT_EQ(taken.m_hWnd, nullptr);
}

// Default() hands the very message to the edit's own procedure.
enum class CharMode
{
    CallDefault,
    Swallow,
    Substitute,   // DefWindowProc with another character
};

// An edit that counts its characters and then treats them in the way m_Mode says. The count shows
// whether the handler ran, and the window's text shows what reached the edit.
class CCharEdit : public CEdit
{
public:
    CharMode m_Mode = CharMode::CallDefault;
    int m_nChars = 0;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        ++m_nChars;
        switch (m_Mode)
        {
        case CharMode::CallDefault:
            CEdit::OnChar(nChar, nRepCnt, nFlags);
            break;
        case CharMode::Swallow:
            break;
        case CharMode::Substitute:
            // Here DefWindowProc leads to the procedure the edit had before it was subclassed, not
            // to the system's default one, so the edit really inserts the letter: 'a' arrives as
            // 'A'. The last argument is a repeat count of 1.
            DefWindowProc(WM_CHAR, static_cast<WPARAM>(towupper(static_cast<wint_t>(nChar))), 1);
            break;
        }
    }
};

TEST_F(WndTest, DefaultGivesTheSubclassedEditItsOwnBehaviour)
{
    struct Case
    {
        const char* what;
        CharMode mode;
        LPCWSTR expected;
    };
    const Case cases[] = {
        {"the base handler passes the key on", CharMode::CallDefault, L"ab"},
        {"a handler that does not pass it on keeps it from the edit", CharMode::Swallow, L""},
        {"DefWindowProc passes other values to the same procedure", CharMode::Substitute, L"AB"},
    };
    for (const Case& c : cases)
    {
        HWND hEdit = MakeEdit();
        CCharEdit edit;
        edit.m_Mode = c.mode;
        // From here on the object sees the messages sent to the raw handle, and it destroys the
        // window at the end of the round.
        ASSERT_TRUE(edit.SubclassWindow(hEdit));
        ::SendMessageW(hEdit, WM_CHAR, L'a', 1);
        ::SendMessageW(hEdit, WM_CHAR, L'b', 1);
        EXPECT_EQ(edit.m_nChars, 2) << c.what;
        EXPECT_EQ(TextOf(hEdit), CString(c.expected)) << c.what;
        // CCharEdit has no handler for this message, so the length must come from the edit itself:
        // 2 for "ab" and "AB", 0 when the keys were swallowed.
        EXPECT_EQ(::SendMessageW(hEdit, WM_GETTEXTLENGTH, 0, 0), lstrlenW(c.expected))
            << c.what << ": a message without a handler reaches the edit with its result";
        edit.DestroyWindow();
    }
}

LRESULT CALLBACK OuterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure that was in place before OuterProc. It is file-wide because a window procedure
// gets no pointer to data of the test.
WNDPROC g_pfnBelowOuter = nullptr;
int g_nOuterChars = 0;

// Stands for other code that subclasses the window by hand: it counts characters and hands every
// message to the procedure below it.
LRESULT CALLBACK OuterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR)
        ++g_nOuterChars;
    return ::CallWindowProcW(g_pfnBelowOuter, hWnd, message, wParam, lParam);
}

TEST_F(WndTest, UnsubclassRestoresTheChainEvenUnderAnotherSubclass)
{
    HWND hEdit = MakeEdit();
    // Read before anything is subclassed, to compare with what UnsubclassWindow puts back.
    const auto pfnEdit = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hEdit, GWLP_WNDPROC));

    // Alone on top: the edit's procedure comes back.
    {
        CCharEdit edit;
        ASSERT_TRUE(edit.SubclassWindow(hEdit));
        // Unsubclassing separates the object from the window, so the end of the inner scope leaves
        // the edit alive for the rest of the test.
        EXPECT_EQ(edit.UnsubclassWindow(), hEdit);
        EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hEdit, GWLP_WNDPROC)), pfnEdit);
        ::SendMessageW(hEdit, WM_CHAR, L'x', 1);
        EXPECT_EQ(edit.m_nChars, 0);
    }
    EXPECT_EQ(TextOf(hEdit), CString(L"x"));

    // Someone subclassed above us: our procedure must stay and keep forwarding.
    CCharEdit first;
    ASSERT_TRUE(first.SubclassWindow(hEdit));
    g_nOuterChars = 0;
    // The chain is now OuterProc, then the framework's procedure, then the edit. Putting the
    // edit's procedure back at this point would cut OuterProc out, and taking the framework's away
    // would leave OuterProc with a dead address.
    g_pfnBelowOuter = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OuterProc)));
    EXPECT_EQ(first.UnsubclassWindow(), hEdit);
    ::SendMessageW(hEdit, WM_CHAR, L'y', 1);
    EXPECT_EQ(g_nOuterChars, 1);
    // The object is off the chain although the framework's procedure still forwards, so 'y' passes
    // without being counted here.
    EXPECT_EQ(first.m_nChars, 0);
    EXPECT_EQ(TextOf(hEdit), CString(L"xy")) << "the forwarding reached the edit";

    // A new object picks the forwarding up and chains to the edit again.
    CCharEdit second;
    ASSERT_TRUE(second.SubclassWindow(hEdit));
    ::SendMessageW(hEdit, WM_CHAR, L'z', 1);
    EXPECT_EQ(second.m_nChars, 1);
    // The count is for 'y' and 'z': OuterProc still sees each character once after the new object
    // has joined. A second pass, or a loop in the chain, would show as a higher count or a doubled
    // letter in the text.
    EXPECT_EQ(g_nOuterChars, 2);
    EXPECT_EQ(TextOf(hEdit), CString(L"xyz"));
    second.DestroyWindow();
}

TEST_F(WndTest, TemporariesNameWindowsWithoutOwningThem)
{
    HWND hEdit = MakeEdit();
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    // The starting value matters, as earlier lookups may have left temporaries behind.
    const int nTemps = CWnd::GetTemporaryCount();
    CWnd* pTemp = CWnd::FromHandle(hEdit);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hEdit);
    // Asking again must give the same pointer, or each lookup would add another object to the
    // temporary map.
    EXPECT_EQ(CWnd::FromHandle(hEdit), pTemp) << "one temporary per window";
    EXPECT_EQ(CWnd::GetTemporaryCount(), nTemps + 1);

    // Taking the window over: lookups answer the object from then on.
    CCharEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    // The temporary made above still exists, yet the permanent object has to win, so that callers
    // reach the real class and its handlers.
    EXPECT_EQ(CWnd::FromHandle(hEdit), &edit);

    // Frees every temporary, so pTemp must not be used after this line. Pointers from FromHandle
    // are for immediate use and not for keeping.
    CWnd::DeleteTempMap();
    EXPECT_EQ(CWnd::GetTemporaryCount(), 0);
    EXPECT_TRUE(::IsWindow(hEdit)) << "freeing a temporary never destroys its window";
    edit.DestroyWindow();

    // HandleOf turns a null object into a null handle, so the result of a failed lookup can be
    // passed on without a test of its own.
    EXPECT_EQ(CWnd::HandleOf(CWnd::FromHandlePermanent(nullptr)), nullptr)
        << "callers test lookups that failed this way";
}

TEST_F(WndTest, AttachNamesAWindowWithoutItsMessages)
{
    HWND hEdit = MakeEdit();
    CCharEdit edit;
    EXPECT_FALSE(edit.Attach(nullptr));
    // A value that is not null but is expected to name no window; Attach has to check for a real
    // window and not merely for null.
    EXPECT_FALSE(edit.Attach(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7FFF0))));
    ASSERT_TRUE(edit.Attach(hEdit));
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), &edit);
    ::SendMessageW(hEdit, WM_CHAR, L'q', 1);
    // Attach enters the object in the map but leaves the window procedure alone, so the character
    // goes straight to the edit.
    EXPECT_EQ(edit.m_nChars, 0) << "attached, not subclassed";

    CWnd other;
    EXPECT_FALSE(other.Attach(hEdit));
    // Detach gives up the window without destroying it. No object owns it afterwards, which is why
    // the test destroys it by handle.
    EXPECT_EQ(edit.Detach(), hEdit);
    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    EXPECT_TRUE(::IsWindow(hEdit));
    ::DestroyWindow(hEdit);
}

TEST_F(WndTest, AnObjectThatGoesAwayTakesItsWindowWithIt)
{
    // Declared outside the scope, so that the handle can still be checked after the object is
    // gone.
    HWND hWnd;
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"short-lived", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// A window made by a library's code, with the library's object, is found from the program.
TEST_F(WndTest, TheHandleMapIsSharedWithLibraries)
{
    using CreateChild = HWND(__cdecl*)(HWND);
    // GetProcAddress returns a generic function type. The address is copied byte for byte into the
    // real type below, which avoids a cast between unrelated function types.
    FARPROC pfnFound = ::GetProcAddress(CoreTest::ResourceLibrary(), "CoreTestRes_CreateChild");
    ASSERT_NE(pfnFound, nullptr);
    CreateChild pfnCreate;
    memcpy(&pfnCreate, &pfnFound, sizeof(pfnCreate));

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, CRect(0, 0, 100, 60), nullptr, 0));
    // Taken after the parent was created, so it includes the parent. The child makes it nObjects +
    // 1, and destroying the parent removes both, which leaves nObjects - 1.
    const int nObjects = CWnd::GetPermanentCount();
    HWND hChild = pfnCreate(parent.m_hWnd);
    ASSERT_NE(hChild, nullptr);
    // The object was made by the library's code; finding it here shows that program and library
    // use one map and not a copy each.
    CWnd* pChild = CWnd::FromHandlePermanent(hChild);
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->GetDlgCtrlID(), 77);
    EXPECT_EQ(parent.GetDlgItem(77), pChild);
    EXPECT_EQ(CWnd::GetPermanentCount(), nObjects + 1);
    parent.DestroyWindow();   // the library's object deletes itself with its window
    EXPECT_EQ(CWnd::GetPermanentCount(), nObjects - 1);
}

class CMessageWnd : public CWnd
{
public:
    // The system hands out the number at run time, the same one for the same text. It is asked for
    // once and then kept.
    static UINT RegisteredMessage()
    {
        static UINT s_nMsg = ::RegisterWindowMessageW(L"Trellis.CoreTests.Ping");
        return s_nMsg;
    }
    bool m_bThrowOnTimer = false;

protected:
    // Takes two messages and gives each its own result. TRUE ends the handling with *pResult as
    // the answer, and FALSE leaves the message to the regular path.
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* pResult) override
    {
        if (message == WM_APP + 5)
        {
            *pResult = static_cast<LRESULT>(wParam * 2);
            return TRUE;
        }
        // Compared with if, because a number known only at run time cannot be a case label.
        if (message == RegisteredMessage())
        {
            *pResult = 0x5151;
            return TRUE;
        }
        return FALSE;
    }
    void OnTimer(UINT_PTR) override
    {
        if (m_bThrowOnTimer)
            throw std::runtime_error("handler failure");
    }
};

TEST_F(WndTest, UserAndRegisteredMessagesReachTheHook)
{
    CMessageWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"messages", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    // 21 goes in and comes back doubled as 42, so the answer depends on the wParam that was sent
    // and cannot be a fixed default.
    EXPECT_EQ(wnd.SendMessage(WM_APP + 5, 21), 42);
    EXPECT_EQ(wnd.SendMessage(CMessageWnd::RegisteredMessage()), 0x5151);
    EXPECT_EQ(wnd.SendMessage(WM_APP + 6, 21), 0) << "not taken: DefWindowProc answers";
    wnd.DestroyWindow();
}

// An exception must not unwind through the system's frames: the message answers the
// application's fallback and the window keeps working.
TEST_F(WndTest, AThrowingHandlerIsContained)
{
    CMessageWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"thrower", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    wnd.m_bThrowOnTimer = true;
    // WM_TIMER is sent directly, so no real timer is needed and the handler throws inside this
    // very call. Getting 0 back means that the exception stopped at the framework's border.
    EXPECT_EQ(wnd.SendMessage(WM_TIMER, 1), 0);
    EXPECT_EQ(wnd.SendMessage(WM_APP + 5, 4), 8) << "the window still answers afterwards";
    wnd.DestroyWindow();
}

TEST_F(WndTest, StyleAndTextHelpers)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"启动", WS_POPUP | WS_CAPTION, CRect(10, 20, 110, 80), nullptr, 0));
    EXPECT_TRUE(wnd.GetWindowText() == L"启动");
    // Removes the caption and adds the minimise box in one call. SWP_FRAMECHANGED makes the system
    // work out the frame again; without it the client area could keep its old size.
    EXPECT_TRUE(wnd.ModifyStyle(WS_CAPTION, WS_MINIMIZEBOX, SWP_FRAMECHANGED));
    EXPECT_EQ(wnd.GetStyle() & (WS_CAPTION | WS_MINIMIZEBOX), static_cast<DWORD>(WS_MINIMIZEBOX));
    // The caption is already gone and nothing is added, so old and new style are equal and the
    // answer is FALSE.
    EXPECT_FALSE(wnd.ModifyStyle(WS_CAPTION, 0)) << "nothing changed";
    CRect rc;
    wnd.GetClientRect(&rc);
    // The window is 110 - 10 = 100 wide. The client area is as wide as that only if the frame was
    // really recalculated.
    EXPECT_EQ(rc.Width(), 100) << "no caption or border left";
    CPoint pt(5, 6);
    wnd.ClientToScreen(&pt);
    // Without a frame the client origin is the window's corner (10, 20), so (5, 6) becomes (15,
    // 26).
    EXPECT_EQ(pt, CPoint(15, 26));
    wnd.DestroyWindow();
}

} // namespace
