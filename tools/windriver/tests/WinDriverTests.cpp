/*
 * Tests the window driver against a real second process, first through its functions and then
 * through its console program. The fixture starts a fresh probe for each of its tests, waits for
 * the visible window under a caption of its own and keeps the handle, from which the controls are
 * looked up. A typical test changes the probe through the driver and then waits for the probe's
 * label, which shows that the program itself reacted. The console tests run WinDriver.exe with its
 * output sent into a pipe and compare exit code and text. Screenshots are checked by decoding the
 * PNG and counting its colours.
 */
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Capture.h"
#include "tools/windriver/TreeRows.h"
#include "tools/windriver/WinDriver.h"
#include "tools/windriver/tests/ProbeIds.h"

using namespace WinDriver;

namespace
{
// Milliseconds. An upper limit for slow machines: the waits that use it end as soon as their
// condition holds.
constexpr DWORD kStartTimeout = 15000;

std::wstring ProgramFolder()
{
    WCHAR path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    // Cuts at the last backslash and drops it, so callers add their own: "C:\t\Tests.exe" gives
    // "C:\t".
    return folder.substr(0, folder.find_last_of(L'\\'));
}

std::wstring ProbePath()
{
    return ProgramFolder() + L"\\WinDriverProbe.exe";
}

// A caption no earlier probe carries, so a probe still closing is never picked up.
std::wstring UniqueTitle()
{
    // The process id separates runs of the test program, the counter the probes within one run:
    // "Probe 812-1", then "Probe 812-2".
    static int counter = 0;
    return L"Probe " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
}

class WinDriverProbe : public testing::Test
{
protected:
    // Called by SetUp, and again by a test that needs other arguments; title and handle then
    // belong to the new probe. A failed ASSERT leaves only this function, and after SetUp gtest
    // skips the test's body.
    void StartProbe(const std::wstring& extraArguments = L"", const std::wstring& folder = L"")
    {
        m_strTitle = UniqueTitle();
        // The title contains a space, so without the quotes the probe would take only its first
        // word as the caption.
        std::wstring arguments = L"--title \"" + m_strTitle + L"\"";
        if (!extraArguments.empty())
            arguments += L" " + extraArguments;
        ASSERT_TRUE(m_Probe.Start(ProbePath(), arguments, folder)) << std::string(m_Probe.GetError().begin(), m_Probe.GetError().end());
        WindowQuery query;
        query.strClass = PROBE_CLASS;
        query.strTitle = m_strTitle;
        // The window exists before it is shown; a click before that would be refused.
        query.bVisibleOnly = true;
        m_hProbe = WaitForWindow(query, kStartTimeout);
        ASSERT_NE(m_hProbe, nullptr) << "the probe's window did not appear";
    }
    void SetUp() override { StartProbe(); }
    // Tests that let the probe quit arrive here with nothing left to stop; after the others,
    // failed ones included, the process is ended by force.
    void TearDown() override
    {
        if (m_Probe.IsRunning())
            m_Probe.Terminate();
    }

    // Looks the control up on each call, so it follows m_hProbe when a test starts a second probe.
    // An unknown id gives nullptr.
    HWND Child(int id) const { return FindChildById(m_hProbe, id); }
    // A failed read marks the test as failed but does not stop it, since a function that returns a
    // value cannot use ASSERT.
    std::wstring TextOf(int id) const
    {
        std::wstring text;
        EXPECT_TRUE(ReadText(Child(id), text));
        return text;
    }

    CProcess m_Probe;
    std::wstring m_strTitle;
    // Keeps its value after the probe has ended, which the tests of vanished windows rely on.
    HWND m_hProbe = nullptr;
};

TEST_F(WinDriverProbe, FindsTheWindowOfTheOtherProcessAndReadsItsControls)
{
    const WindowInfo top = Describe(m_hProbe);
    // The handle must belong to the process that was started, and that must not be the test's own,
    // or the test would prove nothing about reading across processes.
    EXPECT_EQ(top.dwProcessId, m_Probe.GetProcessId());
    EXPECT_NE(top.dwProcessId, GetCurrentProcessId());
    EXPECT_EQ(top.strText, m_strTitle);
    EXPECT_EQ(lstrcmpiW(top.strClass.c_str(), PROBE_CLASS), 0);
    EXPECT_EQ(top.hParent, nullptr);
    EXPECT_TRUE(top.bVisible);
    EXPECT_TRUE(top.bEnabled);
    EXPECT_GT(top.rcWindow.right - top.rcWindow.left, 100);

    // The lists agree with the lookups.
    WindowQuery byProcess;
    // Only the process id is set, so the list may hold further windows of the probe; the dialog
    // just has to be among them.
    byProcess.dwProcessId = m_Probe.GetProcessId();
    bool listed = false;
    for (const WindowInfo& info : ListTopWindows(byProcess))
        listed = listed || info.hWnd == m_hProbe;
    EXPECT_TRUE(listed);
    WindowQuery partTitle;
    // Drops the first two characters, so "Probe 812-1" is searched as "obe 812-1" and matches only
    // as a part of the caption. Comparing whole vectors also demands that there is exactly one
    // hit.
    partTitle.strTitle = m_strTitle.substr(2);
    partTitle.bTitlePart = true;
    EXPECT_EQ(FindTopWindows(partTitle), std::vector<HWND>{m_hProbe});

    struct Expected
    {
        int id;
        const wchar_t* cls;
        const wchar_t* text;
        bool visible, enabled;
    };
    // Has to agree with the probe's dialog template. The texts are the raw ones, with the "&" of
    // the mnemonic, and "Waiting" is what the label shows until the first action.
    const Expected expected[] = {
        {IDC_PROBE_EDIT, L"Edit", L"", true, true},
        {IDC_PROBE_APPLY, L"Button", L"&Apply", true, true},
        {IDC_PROBE_QUIT, L"Button", L"Quit", true, true},
        {IDC_PROBE_LABEL, L"Static", L"Waiting", true, true},
        {IDC_PROBE_LOCKED, L"Button", L"Locked", true, false},
        {IDC_PROBE_HIDDEN, L"Button", L"Hidden", false, true},
    };
    const std::vector<WindowInfo> children = ListChildWindows(m_hProbe);
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.id);
        const WindowInfo* found = nullptr;
        for (const WindowInfo& info : children)
            found = info.nControlId == e.id ? &info : found;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(lstrcmpiW(found->strClass.c_str(), e.cls), 0) << std::string(found->strClass.begin(), found->strClass.end());
        EXPECT_EQ(found->strText, e.text);
        EXPECT_EQ(found->bVisible, e.visible);
        EXPECT_EQ(found->bEnabled, e.enabled);
        EXPECT_EQ(found->hParent, m_hProbe);
        RECT inside;
        // The intersection equals the child's rectangle only if no part of the child sticks out of
        // the window.
        EXPECT_TRUE(IntersectRect(&inside, &found->rcWindow, &top.rcWindow));
        EXPECT_TRUE(EqualRect(&inside, &found->rcWindow)) << "a child lies inside its window";
        EXPECT_EQ(FindChildById(m_hProbe, e.id), found->hWnd);
    }

    // The lookup by text ignores the "&" that the list above reports. The optional class narrows
    // it: the same text with "Static" finds nothing, because the control is a button.
    EXPECT_EQ(FindChildByText(m_hProbe, L"Apply"), Child(IDC_PROBE_APPLY)) << "mnemonics are ignored";
    EXPECT_EQ(FindChildByText(m_hProbe, L"Apply", L"Button"), Child(IDC_PROBE_APPLY));
    EXPECT_EQ(FindChildByText(m_hProbe, L"Apply", L"Static"), nullptr);
    EXPECT_EQ(FindChildById(m_hProbe, 4242), nullptr);
    EXPECT_EQ(FindChildByText(m_hProbe, L"Nothing like it"), nullptr);
}

TEST_F(WinDriverProbe, ArgumentsAndWorkFolderReachTheProgram)
{
    // The space and the non-ASCII characters are there to show that the path reaches the new
    // process unharmed.
    const std::wstring folder = ProgramFolder() + L"\\windriver-work 目录";
    CreateDirectoryW(folder.c_str(), nullptr);
    // SetUp has already started a probe without these arguments; it goes first, because the
    // members can hold only one.
    m_Probe.Terminate();
    StartProbe(L"你好 \"two words\"", folder);
    // The probe joins its arguments with "|", so "two words" standing between bars without quotes
    // shows that it arrived as one argument.
    EXPECT_EQ(TextOf(IDC_PROBE_ARGS), L"--title|" + m_strTitle + L"|你好|two words");
    EXPECT_EQ(lstrcmpiW(TextOf(IDC_PROBE_FOLDER).c_str(), folder.c_str()), 0);
    // Windows does not remove a folder while a running process has it as its current directory.
    m_Probe.Terminate();
    RemoveDirectoryW(folder.c_str());
}

TEST_F(WinDriverProbe, TextGoesInAndEachKindOfClickMakesTheProgramReact)
{
    struct ClickCase
    {
        const char* name;
        ClickMode mode;
        bool typed;
    };
    // Two ways to enter text times two ways to click; each pair is one round against the same
    // probe.
    const ClickCase cases[] = {
        {"BM_CLICK after WM_SETTEXT", ClickMode::ButtonClick, false},
        {"BM_CLICK after WM_CHAR", ClickMode::ButtonClick, true},
        {"WM_COMMAND after WM_SETTEXT", ClickMode::Command, false},
        {"WM_COMMAND after WM_CHAR", ClickMode::Command, true},
    };
    HWND edit = Child(IDC_PROBE_EDIT);
    int round = 0;
    for (const ClickCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The round number makes each text new, so the label left by the round before cannot
        // satisfy the wait at the end.
        const std::wstring text = L"abc 你好 &x " + std::to_wstring(++round);
        ASSERT_TRUE(SetText(edit, c.typed ? L"pre-" : text));
        if (c.typed)
        {
            // Puts the caret behind the four characters of "pre-". After WM_SETTEXT it stands at
            // the start, and the typed text would land in front.
            ASSERT_TRUE(SendMsg(edit, EM_SETSEL, 4, 4));
            ASSERT_TRUE(TypeText(edit, text));  // goes in at the caret
        }
        const std::wstring expected = c.typed ? L"pre-" + text : text;
        EXPECT_EQ(TextOf(IDC_PROBE_EDIT), expected);

        std::wstring reason;
        ASSERT_TRUE(ClickButton(Child(IDC_PROBE_APPLY), c.mode, false, &reason))
            << std::string(reason.begin(), reason.end());
        // The label is written by the probe's own handler, so this covers the whole way: text in,
        // click delivered, text read back by the program.
        EXPECT_TRUE(WaitForText(Child(IDC_PROBE_LABEL), L"Got: " + expected, 5000));
    }
}

// The rows of a tree in another process, found by the start of their text (a
// collapsed parent is opened), and a real click on one reaches the program.
TEST_F(WinDriverProbe, TreeRowsAreReadAcrossProcessesAndClickedWithTheMouse)
{
    HWND tree = Child(IDC_PROBE_TREE);
    const std::vector<TreeRow> rows = ListTreeRows(tree);
    // The probe never expands "Games", so a count of three shows that rows under a collapsed
    // parent are listed too.
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(L"Games", rows[0].strText);
    EXPECT_EQ(0, rows[0].nDepth);
    EXPECT_EQ(L"Room A [busy]", rows[1].strText);
    EXPECT_EQ(1, rows[1].nDepth);
    EXPECT_EQ(L"Room B", rows[2].strText);

    TreeRow row;
    EXPECT_FALSE(FindTreeRow(tree, L"Room C", row));
    // The start of the text is enough: "Room A" finds "Room A [busy]", while "Room C" above finds
    // no row.
    ASSERT_TRUE(FindTreeRow(tree, L"Room A", row));
    EXPECT_EQ(L"Room A [busy]", row.strText);
    RECT rc{};
    // Needs the item to be on view, which the search has seen to by opening its parent. Both
    // rectangles are compared in the same coordinates.
    ASSERT_TRUE(GetTreeRowRect(tree, row.hItem, rc));
    RECT rcTree{};
    ASSERT_TRUE(GetRect(tree, rcTree));
    EXPECT_TRUE(rc.top >= rcTree.top && rc.bottom <= rcTree.bottom) << "the row was scrolled into view";
    // A real mouse click goes to whatever window lies under the pointer, so the probe has to be in
    // front first.
    SetForegroundWindow(m_hProbe);
    ASSERT_TRUE(ClickAt(rc, false));
    // The probe finds the row from the cursor position, so this text proves that the pointer was
    // on the right row and not merely somewhere in the tree.
    EXPECT_TRUE(WaitForText(Child(IDC_PROBE_LABEL), L"Tree: Room A [busy]", 5000));
}

TEST_F(WinDriverProbe, NoClickWhereAUserCouldNotClick)
{
    std::wstring reason;
    // The third argument is the force flag. Without it the driver refuses and names the cause, and
    // the test looks for a key word in that text.
    EXPECT_FALSE(ClickButton(Child(IDC_PROBE_LOCKED), ClickMode::ButtonClick, false, &reason));
    EXPECT_NE(reason.find(L"disabled"), std::wstring::npos);
    EXPECT_FALSE(ClickButton(Child(IDC_PROBE_HIDDEN), ClickMode::Command, false, &reason));
    EXPECT_NE(reason.find(L"visible"), std::wstring::npos);
    EXPECT_FALSE(ClickButton(nullptr, ClickMode::ButtonClick, false, &reason));
    // Forcing does not help here: a WM_COMMAND click goes to the button's parent, and there is
    // none.
    EXPECT_FALSE(ClickButton(m_hProbe, ClickMode::Command, true, &reason)) << "a top-level window has no parent";

    // A modal box disables the dialog: its buttons are out of reach until the box is closed.
    ASSERT_TRUE(ClickButton(Child(IDC_PROBE_MODAL)));
    WindowQuery boxQuery;
    boxQuery.strTitle = PROBE_BOX_TITLE;
    // Probes share this box title, so the process id picks the right one.
    boxQuery.dwProcessId = m_Probe.GetProcessId();
    boxQuery.bVisibleOnly = true;   // its button takes clicks only once it is shown
    HWND box = WaitForWindow(boxQuery, 5000);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(ClickButton(Child(IDC_PROBE_APPLY), ClickMode::ButtonClick, false, &reason));
    EXPECT_NE(reason.find(L"modal"), std::wstring::npos);

    HWND ok = FindChildById(box, IDOK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ClickButton(ok));
    EXPECT_TRUE(WaitForWindowGone(box, 5000));
    // The label changes only after MessageBoxW has returned, which may be a moment after the box
    // is gone; hence a wait and not a single read.
    EXPECT_TRUE(WaitForText(Child(IDC_PROBE_LABEL), L"Box closed", 5000));
    EXPECT_TRUE(ClickButton(Child(IDC_PROBE_APPLY)));
    EXPECT_TRUE(WaitForText(Child(IDC_PROBE_LABEL), L"Got: ", 5000));

    // Forced clicks skip the checks (the probe's handler shows they arrived).
    EXPECT_TRUE(ClickButton(Child(IDC_PROBE_HIDDEN), ClickMode::Command, true));
    EXPECT_TRUE(WaitForText(Child(IDC_PROBE_LABEL), L"Clicked where no user could", 5000));
}

TEST_F(WinDriverProbe, QuitEndsTheProgramWithItsExitCode)
{
    ASSERT_TRUE(SetText(Child(IDC_PROBE_EDIT), L"42"));
    ASSERT_TRUE(ClickButton(Child(IDC_PROBE_QUIT)));
    // Waits for the window first and the process second, since the dialog is destroyed before the
    // program returns its exit code.
    EXPECT_TRUE(WaitForWindowGone(m_hProbe, 5000));
    DWORD code = 0;
    ASSERT_TRUE(m_Probe.Wait(5000, &code));
    // The number typed into the edit comes back through EndDialog and wWinMain as the exit code.
    EXPECT_EQ(code, 42u);

    // Everything on a window that is gone answers false, at once.
    std::wstring text = L"stale";
    EXPECT_FALSE(ReadText(m_hProbe, text));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(Describe(m_hProbe).hWnd, nullptr);
    EXPECT_FALSE(SetText(m_hProbe, L"x"));
    EXPECT_FALSE(PostMsg(m_hProbe, WM_NULL, 0, 0));
    EXPECT_FALSE(SendCommand(m_hProbe, 1));
    RECT rc;
    EXPECT_FALSE(GetRect(m_hProbe, rc));
    EXPECT_TRUE(ListChildWindows(m_hProbe).empty());
    EXPECT_FALSE(SaveScreenshot(ProgramFolder() + L"\\gone.png", m_hProbe));
}

TEST_F(WinDriverProbe, TimeoutsReturnCleanly)
{
    // Gives the milliseconds a call took. Results come back through captured variables, because
    // the return value is the time.
    auto elapsedOf = [](auto&& call) {
        const ULONGLONG start = GetTickCount64();
        call();
        return GetTickCount64() - start;
    };
    WindowQuery nothing;
    nothing.strClass = L"NoSuchClass_4711";
    // A made-up non-null value: only a real answer from the wait can turn it into nullptr. The
    // flags below start with the wrong value for the same reason.
    HWND found = reinterpret_cast<HWND>(1);
    ULONGLONG took = elapsedOf([&] { found = WaitForWindow(nothing, 300); });
    EXPECT_EQ(found, nullptr);
    // Slightly under the 300 asked for, because GetTickCount64 advances in steps of some 10 to 16
    // ms and may show a full wait as a little short.
    EXPECT_GE(took, 290u);
    EXPECT_LT(took, 2000u);

    bool gone = true;
    took = elapsedOf([&] { gone = WaitForWindowGone(m_hProbe, 300); });
    EXPECT_FALSE(gone);
    EXPECT_LT(took, 2000u);
    EXPECT_FALSE(WaitForText(Child(IDC_PROBE_LABEL), L"never", 300));

    // A program that stops answering: reads give up after their time.
    HWND label = Child(IDC_PROBE_LABEL);
    ASSERT_TRUE(ClickButton(Child(IDC_PROBE_STALL)));
    WindowQuery stalled;
    stalled.strTitle = m_strTitle + PROBE_STALLED_SUFFIX;
    // The probe sets this caption just before it sleeps, so finding it means that the stall has
    // begun. The timed calls, 400 and 200 ms, then fit into its 3 seconds.
    ASSERT_EQ(WaitForWindow(stalled, kStartTimeout), m_hProbe) << "the probe did not take the click";
    std::wstring text;
    bool read = true;
    took = elapsedOf([&] { read = ReadText(label, text, 400); });
    EXPECT_FALSE(read);
    EXPECT_LT(took, 2000u);
    LRESULT result = 0;
    EXPECT_FALSE(SendMsg(m_hProbe, WM_NULL, 0, 0, &result, 200));
    // ... and work again once it answers.
    EXPECT_TRUE(WaitForText(label, L"Waiting", 8000));
}

TEST(WinDriverProcess, StartFailsCleanlyForAMissingProgram)
{
    CProcess process;
    // After a failed start the object holds no process, and the calls below must answer false at
    // once and not wait or crash.
    EXPECT_FALSE(process.Start(ProgramFolder() + L"\\NoSuchProgram.exe"));
    EXPECT_FALSE(process.GetError().empty());
    EXPECT_FALSE(process.IsRunning());
    EXPECT_FALSE(process.Wait(0));
    EXPECT_FALSE(process.Terminate());
    EXPECT_FALSE(process.Start(L""));
}

TEST(WinDriverHandles, ParseAndFormat)
{
    // 0x1002A is 65536 + 42 = 65578, so the hexadecimal and the decimal form must give the same
    // handle.
    const HWND h = reinterpret_cast<HWND>(0x1002A);
    EXPECT_EQ(FormatWindowHandle(h), L"0x0001002A");
    EXPECT_EQ(ParseWindowHandle(L"0x0001002A"), h);
    EXPECT_EQ(ParseWindowHandle(L"65578"), h);
    // Refused are zero, because a null handle means failure, a prefix without digits, trailing
    // characters, a sign and a number too large for 32 bits.
    for (const wchar_t* bad : {L"", L"0", L"0x", L"0x0", L"12ab", L"VxFoyer", L"-5", L"0x1G", L"99999999999"})
        EXPECT_EQ(ParseWindowHandle(bad), nullptr) << std::wstring(bad).size();
}

// ------------------------------------------------------------------ screenshots

struct CPngFile
{
    int width = 0, height = 0;
    // Distinct colours among the sampled pixels, without alpha; a window that has not painted yet
    // yields very few.
    std::set<DWORD> colours;
};

// Adds to the set in the file argument and does not clear it, so a caller that loads twice has to
// pass a fresh object.
bool LoadPng(const std::wstring& path, CPngFile& file)
{
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return false;
    bool loaded = false;
    {
        // Lives in a block of its own because GDI+ objects must be gone before GdiplusShutdown.
        // Its destructor also releases the file, which the screenshot test deletes before the next
        // attempt.
        Gdiplus::Bitmap bitmap(path.c_str());
        if (bitmap.GetLastStatus() == Gdiplus::Ok)
        {
            file.width = static_cast<int>(bitmap.GetWidth());
            file.height = static_cast<int>(bitmap.GetHeight());
            // Every third pixel in both directions is enough to tell a painted dialog from a flat
            // one and needs about a ninth of the GetPixel calls.
            for (int y = 0; y < file.height; y += 3)
            {
                for (int x = 0; x < file.width; x += 3)
                {
                    Gdiplus::Color colour;
                    bitmap.GetPixel(x, y, &colour);
                    file.colours.insert(colour.GetValue() & 0x00FFFFFF);
                }
            }
            loaded = true;
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return loaded;
}

TEST_F(WinDriverProbe, ScreenshotsOfTheWindowAndTheScreen)
{
    const std::wstring windowShot = KivTest::ScreenshotFolder() + L"\\windriver-probe.png";
    std::wstring reason;
    CPngFile png;
    // The probe may still be painting itself: shots are taken until one is more than a
    // flat colour, or the time is up.
    const ULONGLONG end = GetTickCount64() + kStartTimeout;
    for (;;)
    {
        // Without the old file, a picture that loads afterwards can only come from this attempt.
        DeleteFileW(windowShot.c_str());
        ASSERT_TRUE(SaveScreenshot(windowShot, m_hProbe, &reason)) << std::string(reason.begin(), reason.end());
        png = CPngFile();
        ASSERT_TRUE(LoadPng(windowShot, png));
        // Leaves the loop on timeout too; the colour check below then reports the failure.
        if (png.colours.size() > 2 || GetTickCount64() >= end)
            break;
        Sleep(50);
    }
    RECT rc;
    ASSERT_TRUE(GetRect(m_hProbe, rc));
    EXPECT_EQ(png.width, rc.right - rc.left);
    EXPECT_EQ(png.height, rc.bottom - rc.top);
    EXPECT_GT(png.colours.size(), 2u) << "a painted dialog has more than a flat colour";

    const std::wstring screenShot = KivTest::ScreenshotFolder() + L"\\windriver-screen.png";
    ASSERT_TRUE(SaveScreenshot(screenShot));
    CPngFile screen;
    ASSERT_TRUE(LoadPng(screenShot, screen));
    // Without a window the shot covers the whole virtual screen, that is, all monitors together
    // and not just the primary one.
    EXPECT_EQ(screen.width, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(screen.height, GetSystemMetrics(SM_CYVIRTUALSCREEN));

    // The folder does not exist, so the file cannot be written; the driver must report that with a
    // reason.
    EXPECT_FALSE(SaveScreenshot(ProgramFolder() + L"\\no-folder\\x.png", m_hProbe, &reason));
    EXPECT_FALSE(reason.empty());
}

// ------------------------------------------------------------------ WinDriver.exe

struct CRun
{
    // Stays at this value if the program could not be started, which no test takes for one of the
    // expected codes 0, 1 and 2.
    DWORD code = 0xFFFF;
    std::string out;
};

// Runs WinDriver.exe with the arguments and collects its stdout (UTF-8).
CRun RunDriver(const std::wstring& arguments)
{
    CRun run;
    // Makes the handles inheritable, so that the new process can use them as its standard handles.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return run;
    // The reading end stays with the test; the new process has no use for a copy.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    // STARTF_USESTDHANDLES replaces all three standard handles, so input and error output need a
    // valid target as well. Only stdout is collected.
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul;
    startup.hStdOutput = writeEnd;
    startup.hStdError = nul;
    std::wstring commandLine = L"\"" + ProgramFolder() + L"\\WinDriver.exe\" " + arguments;
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant. The TRUE passes the inheritable handles on.
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                        nullptr, nullptr, &startup, &info);
    // The new process has copies of its own by now, and the test writes to neither.
    CloseHandle(writeEnd);
    CloseHandle(nul);
    if (started)
    {
        // Reads what is there without waiting for the pipe's end: a program the driver
        // started may hold a copy of the write end for as long as it runs.
        auto drain = [&] {
            DWORD available = 0;
            while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0)
            {
                char buffer[4096];
                DWORD got = 0;
                // Asks for no more than is already there, so the read returns at once. Longer
                // output takes several turns of the loop.
                if (!ReadFile(readEnd, buffer, std::min<DWORD>(available, sizeof(buffer)), &got, nullptr) || got == 0)
                    break;
                run.out.append(buffer, got);
            }
        };
        const ULONGLONG end = GetTickCount64() + 30000;
        // Empties the pipe about every 20 ms while waiting. If nobody read, a long output would
        // fill it, and the driver would block in its write and never exit.
        while (WaitForSingleObject(info.hProcess, 20) == WAIT_TIMEOUT && GetTickCount64() < end)
            drain();
        // Picks up what was written between the last turn and the exit.
        drain();
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(info.hProcess, 0xFFFF);
        GetExitCodeProcess(info.hProcess, &run.code);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    CloseHandle(readEnd);
    return run;
}

std::string Utf8(const std::wstring& text)
{
    // The first call only measures, the second converts. Passing the length keeps the terminator
    // out of the result.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

TEST_F(WinDriverProbe, ConsoleProgramDrivesTheProbe)
{
    const std::wstring hwnd = FormatWindowHandle(m_hProbe);
    const std::wstring byClass = L"--window KivDriverProbe --title \"" + m_strTitle + L"\"";
    const std::wstring shot = KivTest::ScreenshotFolder() + L"\\windriver-cli.png";
    // Removes the picture of an earlier run, so the check at the end proves that this run wrote
    // one.
    DeleteFileW(shot.c_str());
    struct Step
    {
        std::wstring arguments;
        DWORD code;
        std::string output;  // a part of stdout that must be there
    };
    // The order matters, as the steps share one probe. Exit code 2 means wrong usage, 1 not found,
    // refused or timed out, 0 success. The edit gets "Ünï 你", 5 characters; the caret goes to 5,
    // "!" is typed behind it, and the length is then 6. The last steps need the probe to have
    // quit.
    const Step steps[] = {
        {L"", 2, ""},
        {L"bogus", 2, ""},
        {L"wait --timeout", 2, ""},
        {L"wait --class KivDriverProbe --timeout soon", 2, ""},
        {L"wait --class KivDriverProbe --colour red", 2, ""},
        {L"text stray " + byClass, 2, ""},
        {L"click --window " + hwnd, 2, ""},
        {L"wait --class NoSuchClass_4711 --timeout 200", 1, ""},
        {L"wait --class KivDriverProbe --title \"" + m_strTitle + L"\" --timeout 5000", 0, "hwnd=" + Utf8(hwnd)},
        {L"find " + byClass + L" --id 1001", 0, "class=\"Button\" id=1001 visible=1 enabled=1"},
        {L"find --window " + hwnd + L" --text Apply", 0, "text=\"&Apply\""},
        {L"find --window " + hwnd + L" --id 4242", 1, ""},
        {L"list --window " + hwnd, 0, "id=1002"},
        {L"list --pid " + std::to_wstring(m_Probe.GetProcessId()), 0, "hwnd=" + Utf8(hwnd)},
        {L"text " + byClass, 0, Utf8(m_strTitle) + "\n"},
        {L"settext --window " + hwnd + L" --id 1002 --value \"Ünï 你\"", 0, ""},
        {L"send --window " + hwnd + L" --id 1002 --msg 0xB1 --wparam 5 --lparam 5", 0, ""},  // EM_SETSEL: caret to the end
        {L"type --window " + hwnd + L" --id 1002 --value \"!\"", 0, ""},
        {L"text --window " + hwnd + L" --id 1002", 0, Utf8(L"Ünï 你!\n")},
        {L"click --window " + hwnd + L" --id 1004", 1, ""},
        {L"click --window " + hwnd + L" --text Apply", 0, ""},
        {L"gone --window " + hwnd + L" --timeout 200", 1, ""},
        {L"send --window " + hwnd + L" --id 1002 --msg 14", 0, "6\n"},  // WM_GETTEXTLENGTH
        {L"rect --window " + hwnd + L" --id 1001", 0, ","},
        {L"shot \"" + shot + L"\" --window " + hwnd, 0, ".png"},
        {L"command --window " + hwnd + L" --id 1003", 0, ""},  // Quit with "Ünï 你!": exit code 0
        {L"gone --window " + hwnd + L" --timeout 5000", 0, ""},
        {L"text --window " + hwnd, 1, ""},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(Utf8(step.arguments));
        const CRun run = RunDriver(step.arguments);
        EXPECT_EQ(run.code, step.code) << run.out;
        EXPECT_NE(run.out.find(step.output), std::string::npos) << run.out;
        // Only after the Apply step does the label hold the edit's text; it is checked here
        // through the driver's functions, independently of the console program.
        if (step.arguments.rfind(L"click --window " + hwnd + L" --text Apply", 0) == 0)
        {
            EXPECT_TRUE(WaitForText(Child(IDC_PROBE_LABEL), L"Got: Ünï 你!", 5000));
        }
    }
    EXPECT_NE(GetFileAttributesW(shot.c_str()), INVALID_FILE_ATTRIBUTES);
    // Starts at 1, so the 0 checked below has to come from the probe.
    DWORD code = 1;
    EXPECT_TRUE(m_Probe.Wait(5000, &code));
    EXPECT_EQ(code, 0u);
}

TEST(WinDriverConsole, StartLeavesTheProgramRunningAndFindsItsWindow)
{
    const std::wstring title = UniqueTitle();
    // Two levels of quotes: the outer pair makes one argument for --args, the escaped inner pair
    // reaches the probe around its title. RunDriver returns although the probe keeps running,
    // since it waits for the driver's exit and not for the end of the pipe.
    const CRun started = RunDriver(L"start \"" + ProbePath() + L"\" --args \"--title \\\"" + title +
                                   L"\\\"\" --class KivDriverProbe --title \"" + title + L"\" --own --timeout 15000");
    EXPECT_EQ(started.code, 0u) << started.out;
    const size_t pidAt = started.out.find("pid=");
    ASSERT_NE(pidAt, std::string::npos) << started.out;
    // Skips the four characters of "pid="; the conversion stops at the first character that is not
    // a digit.
    const DWORD pid = strtoul(started.out.c_str() + pidAt + 4, nullptr, 10);
    // Opened while the probe runs: the handle keeps the process object alive, so its end can still
    // be waited for afterwards. The right to terminate is for the clean-up.
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    ASSERT_NE(process, nullptr);
    EXPECT_NE(started.out.find("class=\"KivDriverProbe\""), std::string::npos) << started.out;
    EXPECT_NE(started.out.find(Utf8(title)), std::string::npos) << started.out;

    // IDCANCEL ends the probe with exit code 0.
    const std::wstring window = L"--window KivDriverProbe --title \"" + title + L"\"";
    // Id 2 is IDCANCEL, which the probe answers by ending its dialog.
    EXPECT_EQ(RunDriver(L"command " + window + L" --id 2").code, 0u);
    EXPECT_EQ(WaitForSingleObject(process, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(RunDriver(L"gone " + window + L" --timeout 2000").code, 0u);
    EXPECT_EQ(RunDriver(L"start \"" + ProgramFolder() + L"\\NoSuchProgram.exe\"").code, 1u);
    // Keeps a probe that did not quit from outliving the test; if it has already ended, the call
    // just fails.
    TerminateProcess(process, 1);
    CloseHandle(process);
}
} // namespace
