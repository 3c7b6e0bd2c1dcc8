// Real modal message boxes under Wine: the countdown in the caption and its result, clicks
// with the pointer and by message, Enter, Escape and closing, the default button's focus,
// the geometry on screen, the parent, the plain-name exports and what the box draws.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "InformationTestSupport.h"
#include "lobby-controls/information/Information.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/Wnd.h"
#include "tests/support/Leaks.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

using InformationTest::CBoxWatch;
using InformationTest::TitleOf;

// The same text the box puts up when it gets no caption, so the null-caption and plain-name tests
// compare against it as well.
constexpr WCHAR kCaption[] = L"系统提示";

// What one modal call gave. The time spans the whole of ShowMessageBox, from before the window
// exists until after it is gone, in GetTickCount milliseconds.
struct BoxRun
{
    int nResult;
    DWORD dwElapsed;
};

// ShowMessageBox blocks the test until the box ends, so whatever a test does to an open box has to
// be handed to m_Watch before the call. Results come back through variables the callback captures
// by reference.
class InformationBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Applied before the count, so a window that comes with the scheme belongs to the baseline
        // and is not taken for a leak in TearDown.
        InformationTest::ApplyScheme();
        m_nWindows = KivTest::ThreadWindowCount();
    }
    void TearDown() override
    {
        // What is still queued is handled first and the temporary window map emptied, and then the
        // count is compared with the one from SetUp. A test that makes its own parent window must
        // destroy it before it returns.
        KivTest::PumpMessages(20);
        CWnd::DeleteTempMap();
        EXPECT_EQ(KivTest::ThreadWindowCount(), m_nWindows) << "a window was left behind";
    }

    // Shows the box between Start and Stop of the fixture's watch. A callback must be set with
    // WhenReady or WhenTitled before this is called, because control does not come back until the
    // box has ended.
    BoxRun Run(CInformation& box, LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nSeconds)
    {
        m_Watch.Start();
        const DWORD dwStart = ::GetTickCount();
        const int nResult = box.ShowMessageBox(pszCaption, pszText, uType, nSeconds);
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        m_Watch.Stop();
        // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which
        // does not compile in a function that returns a BoxRun.
        EXPECT_TRUE(m_Watch.Seen()) << "the box never showed";
        EXPECT_FALSE(m_Watch.KilledByWatchdog()) << "the box did not end by itself";
        return {nResult, dwElapsed};
    }
    // For tests that need neither a parent nor the object afterwards: a fresh box without a
    // parent, gone when the call returns.
    BoxRun Run(LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nSeconds)
    {
        CInformation box(nullptr);
        return Run(box, pszCaption, pszText, uType, nSeconds);
    }

    // Serves the one box that Run shows. Tests that show further boxes make a CBoxWatch of their
    // own for each, so titles and callbacks of two boxes do not mix.
    CBoxWatch m_Watch;
    int m_nWindows = 0;
};

// Expected sizes are only right when measured with the font the box itself draws with. The handle
// stays with the resource manager: measure with it, but do not delete it.
HFONT BoxFont()
{
    return static_cast<HFONT>(CSkinResourceManager::GetInstance()->GetDefaultFont().GetSafeHandle());
}

// Brings a child's rectangle into the box's client coordinates, the ones the computed layout uses.
// A RECT is two POINTs in a row, hence the cast and the count of 2: with the client origin at
// (100, 100), a left edge at 170 on the screen becomes 70.
RECT ClientRectOf(HWND hChild, HWND hBox)
{
    RECT rc = {};
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hBox, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// ---- The countdown

struct CountdownCase
{
    const char* pszName;
    const wchar_t* pszCaption;
    UINT uType;
    UINT nSeconds;
    // The countdown ends as a close does: with Cancel where the set has it, else with the last
    // button, which makes OK the result of a box with OK alone.
    int nExpected;
    // The captions in the order they appear: first the plain one, then one for each second left.
    std::vector<std::wstring> titles;
};

// Googletest finds this by the type of its argument, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const CountdownCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// Takes WithParamInterface rather than TestWithParam, since InformationBoxTest already brings in
// ::testing::Test and a second copy of that base would be ambiguous. The other parameterised
// suites on this fixture are built the same way.
class InformationCountdown : public InformationBoxTest, public ::testing::WithParamInterface<CountdownCase>
{
};

TEST_P(InformationCountdown, ShowsEachSecondAndEndsWithTheLastButton)
{
    const CountdownCase& c = GetParam();
    const BoxRun run = Run(c.pszCaption, L"连接服务器超时，请稍后再试。", c.uType, c.nSeconds);
    EXPECT_EQ(run.nResult, c.nExpected);
    // The whole sequence is compared, so a number that is skipped, shown twice or out of order
    // fails as well as a wrong text.
    EXPECT_EQ(m_Watch.Titles(), c.titles);
    // Closes one second after the last number: about N + 1 seconds after it opened.
    EXPECT_GE(run.dwElapsed, c.nSeconds * 1000 + 800);
    // For one second the box has to last between 1800 and 4000 ms, for two between 2800 and 5000.
    // The lower bound catches a box that closes as soon as the last number appears; the upper one
    // leaves room for a slow machine.
    EXPECT_LE(run.dwElapsed, c.nSeconds * 1000 + 3000);
}

// The short counts keep the suite quick, as each row really waits. In the last row the 26
// characters and the 6 of the countdown make 32, so the closing bracket is lost while the caption
// before the first tick is still whole.
const CountdownCase kCountdowns[] = {
    {"ok", kCaption, MB_OK | MB_ICONINFORMATION, 1, IDOK, {L"系统提示", L"系统提示 （1 秒）"}},
    {"yes_no", kCaption, MB_YESNO | MB_ICONQUESTION, 1, IDNO, {L"系统提示", L"系统提示 （1 秒）"}},
    {"ok_cancel", kCaption, MB_OKCANCEL, 1, IDCANCEL, {L"系统提示", L"系统提示 （1 秒）"}},
    {"abort_retry_ignore", kCaption, MB_ABORTRETRYIGNORE | MB_ICONHAND, 1, IDIGNORE,
     {L"系统提示", L"系统提示 （1 秒）"}},
    {"two_seconds", L"银行", MB_YESNO, 2, IDNO, {L"银行", L"银行 （2 秒）", L"银行 （1 秒）"}},
    // 26 characters: the countdown title is cut to 31.
    {"long_caption_cut", L"房间服务器连接失败请检查您的网络设置后再试一次吧呀啊", MB_OK, 1, IDOK, {L"房间服务器连接失败请检查您的网络设置后再试一次吧呀啊", L"房间服务器连接失败请检查您的网络设置后再试一次吧呀啊 （1 秒"}},
};

INSTANTIATE_TEST_SUITE_P(Table, InformationCountdown, ::testing::ValuesIn(kCountdowns),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) {
                             // Googletest builds the test's name from this, so each pszName in the
                             // table must be unique, not empty, and made of ASCII letters, digits
                             // and underscores.
                             return std::string(info.param.pszName);
                         });

// ---- Clicks

struct ClickCase
{
    const char* pszName;
    UINT uType;
    // Both the id of the button to press and the result expected, so it has to be a button of the
    // set in uType.
    UINT uClick;
    bool bPointer;   // the pointer moves there and presses, else BM_CLICK is posted
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class InformationClick : public InformationBoxTest, public ::testing::WithParamInterface<ClickCase>
{
};

TEST_P(InformationClick, PressedButtonIsTheResult)
{
    const ClickCase& c = GetParam();
    // The callback may hold the case by reference because the parameter outlives the modal call
    // made further down in the same test.
    m_Watch.WhenReady([&c](HWND hBox) {
        HWND hButton = ::GetDlgItem(hBox, static_cast<int>(c.uClick));
        // A fatal failure here leaves only the lambda. The test body goes on, and the box has to
        // end by its countdown or the watch's watchdog.
        ASSERT_NE(hButton, nullptr);
        // The pointer way also needs the button to be where it is drawn and to react to real mouse
        // input. BM_CLICK goes straight to the button, and being posted it is handled after the
        // callback has returned.
        if (c.bPointer)
            InformationTest::MouseClick(hButton);
        else
            ::PostMessageW(hButton, BM_CLICK, 0, 0);
    });
    // The countdown runs, but the click comes first.
    const BoxRun run = Run(kCaption, L"确定要退出游戏大厅吗？", c.uType, 30);
    EXPECT_EQ(run.nResult, static_cast<int>(c.uClick));
    // The id alone would not do: for "no_posted" and "cancel_pointer" the countdown would give the
    // same result. Ending within 5 of the 30 seconds shows that the click did it.
    EXPECT_LT(run.dwElapsed, 5000u);
}

// Covers first, middle and last buttons. "ok_of_ok_cancel_posted" makes Cancel the default and
// clicks OK, so a box that answered with its default button would fail.
const ClickCase kClicks[] = {
    {"ok_pointer", MB_OK, IDOK, true},
    {"yes_pointer", MB_YESNO | MB_ICONQUESTION, IDYES, true},
    {"no_posted", MB_YESNO | MB_ICONQUESTION, IDNO, false},
    {"cancel_pointer", MB_OKCANCEL, IDCANCEL, true},
    {"ok_of_ok_cancel_posted", MB_OKCANCEL | MB_DEFBUTTON2, IDOK, false},
    {"no_of_yes_no_cancel_pointer", MB_YESNOCANCEL, IDNO, true},
    {"retry_of_abort_retry_ignore_pointer", MB_ABORTRETRYIGNORE, IDRETRY, true},
    {"cancel_of_retry_cancel_posted", MB_RETRYCANCEL, IDCANCEL, false},
};

INSTANTIATE_TEST_SUITE_P(Table, InformationClick, ::testing::ValuesIn(kClicks),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             return std::string(info.param.pszName);
                         });

// ---- Keys and closing

enum class Ending
{
    // The one ending whose result depends on the MB_DEFBUTTON bits. The others give Cancel if it
    // is shown, else the last button.
    Enter,
    Escape,
    Close,           // WM_CLOSE, as the end of the countdown posts it
    SystemClose,     // Alt+F4 and the system menu
    CaptionButton,   // the skinned caption's close button, pressed with the pointer
};

// One way to end a box of the given type, with the id it must return. The ending is carried out by
// the test's callback.
struct EndingCase
{
    const char* pszName;
    UINT uType;
    Ending ending;
    int nExpected;
};

void PrintTo(const EndingCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class InformationEnding : public InformationBoxTest, public ::testing::WithParamInterface<EndingCase>
{
};

TEST_P(InformationEnding, EndsAsTheKeyOrCloseSays)
{
    const EndingCase& c = GetParam();
    m_Watch.WhenReady([&c](HWND hBox) {
        switch (c.ending)
        {
        case Ending::Enter: InformationTest::PostKey(VK_RETURN); break;
        case Ending::Escape: InformationTest::PostKey(VK_ESCAPE); break;
        case Ending::Close: ::PostMessageW(hBox, WM_CLOSE, 0, 0); break;
        // The default window procedure answers SC_CLOSE by sending WM_CLOSE, so this row ends
        // where the plain close does, but comes in through the system command.
        case Ending::SystemClose: ::PostMessageW(hBox, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case Ending::CaptionButton:
        {
            // Aims at the middle of the cell: 14 is about half of 27, and 33 is 21 plus about half
            // of 25. With the box's top right corner at (600, 100) the pointer goes to (586, 133).
            RECT rc = {};
            ::GetWindowRect(hBox, &rc);
            // The close button is the caption's rightmost cell (27 x 25 at top 21).
            ::SetCursorPos(rc.right - 14, rc.top + 33);
            // Neither event carries a movement, so both act where SetCursorPos has put the
            // pointer. Sent in one call, no other input can come between press and release.
            INPUT input[2] = {};
            input[0].type = input[1].type = INPUT_MOUSE;
            input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            ::SendInput(2, input, sizeof(INPUT));
            break;
        }
        }
    });
    // Zero seconds means no countdown, so the box can end only by the key or close under test, or
    // be ended by the watchdog, which Run reports.
    const BoxRun run = Run(kCaption, L"是否保存当前设置？", c.uType, 0);
    EXPECT_EQ(run.nResult, c.nExpected);
}

// Escape on Yes/No gives No and on Abort/Retry/Ignore gives Ignore, since neither set has a Cancel
// button. A box with OK alone returns IDOK whether it is accepted or closed.
const EndingCase kEndings[] = {
    {"enter_yes_no", MB_YESNO, Ending::Enter, IDYES},
    {"enter_yes_no_default_no", MB_YESNO | MB_DEFBUTTON2, Ending::Enter, IDNO},
    // IDOK is a shown button here, yet Enter must give the default button, not OK.
    {"enter_ok_cancel_default_cancel", MB_OKCANCEL | MB_DEFBUTTON2, Ending::Enter, IDCANCEL},
    {"enter_ok", MB_OK, Ending::Enter, IDOK},
    {"escape_ok", MB_OK, Ending::Escape, IDOK},
    {"escape_yes_no", MB_YESNO | MB_ICONQUESTION, Ending::Escape, IDNO},
    {"escape_ok_cancel", MB_OKCANCEL, Ending::Escape, IDCANCEL},
    {"escape_abort_retry_ignore", MB_ABORTRETRYIGNORE, Ending::Escape, IDIGNORE},
    {"close_yes_no", MB_YESNO, Ending::Close, IDNO},
    {"close_yes_no_cancel", MB_YESNOCANCEL, Ending::Close, IDCANCEL},
    {"system_close_retry_cancel", MB_RETRYCANCEL, Ending::SystemClose, IDCANCEL},
    {"caption_button_yes_no", MB_YESNO, Ending::CaptionButton, IDNO},
};

INSTANTIATE_TEST_SUITE_P(Table, InformationEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.pszName);
                         });

// ---- Default button

TEST_F(InformationBoxTest, DefaultButtonHasTheFocus)
{
    // A button type and the id of the button that should have the focus when the box is ready.
    struct Case
    {
        UINT uType;
        int nFocused;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},   // no third button: the first
    };
    for (const Case& c : cases)
    {
        CBoxWatch watch;
        // No button has the id 0, so the check below also fails if the callback never ran.
        int nFocused = 0;
        watch.WhenReady([&nFocused](HWND hBox) {
            // GetFocus knows just the windows of the calling thread's queue, so this must be asked
            // from the callback while the box is open, not from another thread or after the call.
            nFocused = ::GetDlgCtrlID(::GetFocus());
            ::PostMessageW(hBox, WM_CLOSE, 0, 0);
        });
        watch.Start();
        CInformation box(nullptr);
        box.ShowMessageBox(kCaption, L"焦点", c.uType, 0);
        watch.Stop();
        EXPECT_EQ(nFocused, c.nFocused) << "type " << c.uType;
    }
}

// ---- Geometry on screen

struct GeometryCase
{
    const char* pszName;
    // The text is measured as it stands, without being fitted to the screen, so it must be one
    // that the work area has room for.
    const wchar_t* pszText;
    UINT uType;
};

void PrintTo(const GeometryCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class InformationGeometry : public InformationBoxTest, public ::testing::WithParamInterface<GeometryCase>
{
};

// Compares the real window with ComputeLayout for the same text, buttons and frame. The numbers of
// that computation are checked in InformationLayoutTests.cpp; here it matters that the window
// follows them.
TEST_P(InformationGeometry, WindowAndButtonsAsComputed)
{
    const GeometryCase& c = GetParam();
    // A visible parent of known place and size, so that the centre the box should take can be
    // written down.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"大厅", WS_POPUP | WS_VISIBLE, 40, 40, 900, 700, nullptr, nullptr));

    const Information::tagBoxButtonSet& set = Information::GetButtonSet(c.uType);
    // Needs the measurements of the live scheme, its font and its frame, which is why SetUp
    // applies the scheme first.
    const Information::tagBoxLayout expected = Information::ComputeLayout(
        Information::MeasureText(BoxFont(), c.pszText), set.nCount, CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame);
    m_Watch.WhenReady([&](HWND hBox) {
        RECT rcBox = {};
        ::GetWindowRect(hBox, &rcBox);
        EXPECT_EQ(rcBox.right - rcBox.left, expected.sizeWindow.cx);
        EXPECT_EQ(rcBox.bottom - rcBox.top, expected.sizeWindow.cy);
        // Centred on the parent (900 x 700 at 40, 40).
        EXPECT_NEAR((rcBox.left + rcBox.right) / 2, 40 + 450, 1);
        // One pixel of slack for odd sizes and integer division. The parent's centre is (490,
        // 390); a box 309 wide from 335 to 644 gives 979 / 2 = 489.
        EXPECT_NEAR((rcBox.top + rcBox.bottom) / 2, 40 + 350, 1);

        int nButtons = 0;
        // Walks the direct children in their stacking order. As the count must equal the number of
        // buttons, text, icon and caption button may not be visible child windows: they are drawn
        // by the box itself.
        for (HWND h = ::GetWindow(hBox, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            nButtons += ::IsWindowVisible(h) != FALSE;
        EXPECT_EQ(nButtons, static_cast<int>(set.nCount));
        for (UINT i = 0; i < set.nCount; ++i)
        {
            HWND hButton = ::GetDlgItem(hBox, static_cast<int>(set.Buttons[i].uID));
            ASSERT_NE(hButton, nullptr) << "button " << i;
            const RECT rc = ClientRectOf(hButton, hBox);
            EXPECT_EQ(rc.left, expected.rcButton[i].left) << "button " << i;
            EXPECT_EQ(rc.top, expected.rcButton[i].top) << "button " << i;
            EXPECT_EQ(rc.right, expected.rcButton[i].right) << "button " << i;
            EXPECT_EQ(rc.bottom, expected.rcButton[i].bottom) << "button " << i;
            // The label is compared with its & mark, which is part of the window text and makes
            // the Alt key shortcut.
            EXPECT_EQ(TitleOf(hButton), set.Buttons[i].pszText);
        }
        ::PostMessageW(hBox, WM_CLOSE, 0, 0);
    });
    CInformation box(&owner);
    Run(box, kCaption, c.pszText, c.uType, 0);
    // Destroyed after the box has ended and before TearDown counts windows, or the parent would be
    // reported as left behind.
    owner.DestroyWindow();
}

// From no text at all to a single very long line and lines with a tab. Between them the rows use
// one, two and three buttons.
const GeometryCase kGeometries[] = {
    {"empty_ok", L"", MB_OK},
    {"short_ok_cancel", L"操作成功！", MB_OKCANCEL},
    {"multi_line_yes_no_cancel", L"您的游戏币不足。\n是否前往银行取款？\n\t（取消则返回房间）", MB_YESNOCANCEL | MB_ICONQUESTION},
    {"wide_yes_no", L"这一行文字很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长",
     MB_YESNO},
    {"abort_retry_ignore", L"下载失败。", MB_ABORTRETRYIGNORE},
    {"retry_cancel", L"网络中断。", MB_RETRYCANCEL},
};

INSTANTIATE_TEST_SUITE_P(Table, InformationGeometry, ::testing::ValuesIn(kGeometries),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                             return std::string(info.param.pszName);
                         });

// ---- A text longer than the screen

RECT WorkAreaOf(HWND hWnd)
{
    MONITORINFO info = {};
    // GetMonitorInfoW fails unless the size is filled in beforehand. The rectangle would then stay
    // empty and the bounds checked by the caller would not hold.
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// Four texts far too large for a screen: two without a place to break, one with too many lines,
// and one with too much of both. The box must shrink the text to fit and still show it down to its
// last line.
TEST_F(InformationBoxTest, ATextOfAnyLengthKeepsTheBoxWithinTheWorkArea)
{
    std::wstring manyLines;
    // The line feed goes in front of each line but the first, so the text does not end in an empty
    // line, where no ink could be found.
    for (int i = 0; i < 400; ++i)
        manyLines += (i > 0 ? L"\n第" : L"第") + std::to_wstring(i) + L"行错误信息";
    struct Case
    {
        const char* pszName;
        std::wstring text;
    } const cases[] = {
        {"4000 unbroken Chinese characters", std::wstring(4000, L'错')},
        {"4000 unbroken Latin letters", std::wstring(4000, L'W')},
        {"400 lines", manyLines},
        {"4000 characters in lines of 1000", InformationTest::Repeat(std::wstring(1000, L'错') + L"\n", 3) + std::wstring(1000, L'错')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        RECT rcBox = {}, rcWork = {};
        // Stays at -1 if the capture never happened, which the last check turns into a failure.
        int nLastLineInk = -1;
        CBoxWatch watch;
        watch.WhenReady([&](HWND hBox) {
            ::GetWindowRect(hBox, &rcBox);
            rcWork = WorkAreaOf(hBox);
            // Ink in the text's last line: the text was wrapped, not cut to one line. The text
            // ends 59 pixels and the bottom border above the box's bottom edge.
            const KivTest::CCapture shot = InformationTest::CaptureWindow(hBox);
            const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
            const int nLine = Information::MeasureText(BoxFont(), L"一").cy;
            // The same sum as in the layout: a window 130 high with a bottom border of 4 has its
            // text end at 130 - 59 - 4 = 67.
            const int nTextBottom = shot.m_nHeight - 59 - frame.nBBorder;
            // One line high, from the text's left edge at 72 to the right margin of 40. Those two
            // make up the 112 pixels that the layout keeps free beside a text.
            const RECT rcLastLine = {72, nTextBottom - nLine, shot.m_nWidth - 40, nTextBottom};
            nLastLineInk = InformationTest::CountDark(shot, rcLastLine, 96);
            ::PostMessageW(hBox, WM_CLOSE, 0, 0);
        });
        watch.Start();
        // Without a parent, as a failure text is shown: centred on the work area.
        CInformation box(nullptr);
        // The callback closes the box, and with OK as the last button closing gives IDOK.
        EXPECT_EQ(box.ShowMessageBox(kCaption, c.text.c_str(), MB_OK | MB_ICONHAND, 0), IDOK);
        watch.Stop();

        ASSERT_TRUE(watch.Seen());
        // 300 is the smallest content width, so a box no wider than that would not have grown with
        // its text.
        EXPECT_GT(rcBox.right - rcBox.left, 300) << "the box took the room there is";
        EXPECT_GE(rcBox.left, rcWork.left);
        EXPECT_GE(rcBox.top, rcWork.top);
        EXPECT_LE(rcBox.right, rcWork.right);
        EXPECT_LE(rcBox.bottom, rcWork.bottom);
        EXPECT_GT(nLastLineInk, 10);
    }
}

// ---- Parent, resource module, reentry and bad input

TEST_F(InformationBoxTest, ParentIsDisabledWhileShownAndTheResourceModuleComesBack)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"大厅", WS_POPUP | WS_VISIBLE, 60, 60, 700, 500, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"房间", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200, frame.m_hWnd, nullptr));
    // The caller has its own library's resources switched in.
    const HINSTANCE hCallerModule = ::GetModuleHandleW(L"Veneer.dll");
    ASSERT_NE(hCallerModule, nullptr);
    // Set before the call, so the test can see three states: this module before, the program's own
    // while the box is open, and this one again afterwards.
    AfxSetResourceHandle(hCallerModule);

    // The starting values are the wrong answers, so a callback that never runs cannot pass for
    // success.
    bool bFrameEnabled = true;
    HWND hOwner = nullptr;
    HINSTANCE hDuring = nullptr;
    m_Watch.WhenReady([&](HWND hBox) {
        bFrameEnabled = ::IsWindowEnabled(frame.m_hWnd) != FALSE;
        // Read while the box is open, as the handle is of no use once the call has returned. The
        // owner has to be the frame, although the parent passed in is its child.
        hOwner = ::GetWindow(hBox, GW_OWNER);
        hDuring = AfxGetResourceHandle();
        ::PostMessageW(::GetDlgItem(hBox, IDYES), BM_CLICK, 0, 0);
    });
    // A child window as parent: its top-level window is the one disabled.
    CInformation box(&child);
    const BoxRun run = Run(box, kCaption, L"确定离开房间吗？", MB_YESNO | MB_ICONQUESTION, 0);
    EXPECT_EQ(run.nResult, IDYES);
    EXPECT_FALSE(bFrameEnabled);
    EXPECT_EQ(hOwner, frame.m_hWnd);
    EXPECT_EQ(hDuring, AfxGetInstanceHandle()) << "the box's initialisation switches to the program's module";
    EXPECT_TRUE(::IsWindowEnabled(frame.m_hWnd));
    EXPECT_EQ(AfxGetResourceHandle(), hCallerModule);
    // The resource handle outlives this test, so the caller's module must not stay switched in for
    // the tests that follow.
    AfxSetResourceHandle(nullptr);
    child.DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(InformationBoxTest, SecondCallWhileOpenIsRefusedAndChangesNothing)
{
    CInformation box(nullptr);
    int nSecond = 0;
    std::wstring titleAfter;
    m_Watch.WhenReady([&](HWND hBox) {
        // Called from inside the first box's modal loop. It must return -1 at once; had it been
        // accepted, the new caption or its one-second countdown would show in the titles checked
        // below.
        nSecond = box.ShowMessageBox(L"另一个", L"第二个提示", MB_OK, 1);
        titleAfter = TitleOf(hBox);
        ::PostMessageW(::GetDlgItem(hBox, IDNO), BM_CLICK, 0, 0);
    });
    const BoxRun run = Run(box, kCaption, L"第一个提示", MB_YESNO, 0);
    EXPECT_EQ(nSecond, -1);
    EXPECT_EQ(titleAfter, kCaption);
    EXPECT_EQ(run.nResult, IDNO);
    EXPECT_EQ(m_Watch.Titles(), std::vector<std::wstring>{kCaption});

    // The object serves again once its box is gone.
    CBoxWatch again;
    again.WhenReady([](HWND) { InformationTest::PostKey(VK_ESCAPE); });
    again.Start();
    EXPECT_EQ(box.ShowMessageBox(kCaption, L"再来一次", MB_OKCANCEL, 0), IDCANCEL);
    again.Stop();
}

TEST_F(InformationBoxTest, NullCaptionAndTextShowTheDefaultCaptionAndAnEmptyBox)
{
    SIZE sizeBox = {};
    m_Watch.WhenReady([&](HWND hBox) {
        RECT rc = {};
        ::GetWindowRect(hBox, &rc);
        // Kept for after the call, when the window can no longer be asked.
        sizeBox = {rc.right - rc.left, rc.bottom - rc.top};
        InformationTest::PostKey(VK_ESCAPE);
    });
    const BoxRun run = Run(nullptr, nullptr, MB_OK, 0);
    EXPECT_EQ(run.nResult, IDOK);
    EXPECT_EQ(m_Watch.Titles(), std::vector<std::wstring>{kCaption});
    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    // An empty text leaves the smallest content, 300 x 84. With borders of 30, 4, 3 and 5 that
    // would be a window of 308 x 118.
    EXPECT_EQ(sizeBox.cx, 300 + frame.nLBorder + frame.nRBorder);
    EXPECT_EQ(sizeBox.cy, 84 + frame.nTBorder + frame.nBBorder);
}

// ---- The plain-name exports

TEST_F(InformationBoxTest, PlainNameExportsShowTheBox)
{
    // GetModuleHandleW does not load anything or add a reference, so the library must already be
    // in the process, and the handle is not to be freed.
    HMODULE hCommonkit = ::GetModuleHandleW(L"Commonkit.dll");
    ASSERT_NE(hCommonkit, nullptr);
    using Show = int(__cdecl*)(LPCWSTR, UINT, UINT);
    using ShowEx = int(__cdecl*)(LPCWSTR, LPCWSTR, UINT, UINT);
    // Looked up by exact, case-sensitive name, so a renamed or decorated export gives null.
    // Argument list and calling convention in the type must match the export, as nothing checks
    // them at run time.
    auto pfnShow = reinterpret_cast<Show>(reinterpret_cast<void*>(::GetProcAddress(hCommonkit, "ShowInformation")));
    auto pfnShowEx = reinterpret_cast<ShowEx>(reinterpret_cast<void*>(::GetProcAddress(hCommonkit, "ShowInformationEx")));
    ASSERT_NE(pfnShow, nullptr);
    ASSERT_NE(pfnShowEx, nullptr);

    m_Watch.Start();
    // This form takes no caption and shows the default one. Nobody presses a button, so the
    // countdown ends it with No, the last of the two.
    EXPECT_EQ(pfnShow(L"您的帐号在别处登录。", MB_YESNO | MB_ICONQUESTION, 1), IDNO);
    m_Watch.Stop();
    EXPECT_EQ(m_Watch.Titles(), (std::vector<std::wstring>{L"系统提示", L"系统提示 （1 秒）"}));

    CBoxWatch ex;
    ex.WhenReady([](HWND hBox) { InformationTest::MouseClick(::GetDlgItem(hBox, IDRETRY)); });
    ex.Start();
    EXPECT_EQ(pfnShowEx(L"下载", L"下载失败，是否重试？", MB_RETRYCANCEL | MB_ICONEXCLAMATION, 0), IDRETRY);
    ex.Stop();
    EXPECT_EQ(ex.Titles(), std::vector<std::wstring>{L"下载"});
}

// ---- Another thread presses the button

TEST_F(InformationBoxTest, ClickFromAnotherThread)
{
    // Says whether the thread found a box to press. The title needs no such guard, since it is
    // read only after join.
    std::atomic<bool> bFound{false};
    std::wstring title;
    std::thread presser([&] {
        // The box this thread finds must be ready before it is clicked, as for a user.
        HWND hBox = nullptr;
        const DWORD dwStart = ::GetTickCount();
        // The thread gives up after ten seconds, so join cannot wait for ever. Subtracting
        // unsigned tick counts stays right when the counter wraps to zero.
        while (::GetTickCount() - dwStart < 10000)
        {
            // #32770 is the system's class name for dialogs. The title must match exactly, so the
            // box is found only before its caption changes to the first countdown number; looking
            // every 50 ms is well within that time.
            hBox = ::FindWindowW(L"#32770", L"银行");
            if (hBox != nullptr && InformationTest::BoxReady(hBox))
                break;
            // A box that was found but is not ready must not be left in the variable, or it would
            // be clicked when the time runs out.
            hBox = nullptr;
            ::Sleep(50);
        }
        if (!hBox)
            return;
        bFound = true;
        title = TitleOf(hBox);
        InformationTest::MouseClick(::GetDlgItem(hBox, IDYES));
    });
    CInformation box(nullptr);
    // Nobody watches from inside: the thread's click alone must end the box.
    const int nResult = box.ShowMessageBox(L"银行", L"确定取出 1000 游戏币吗？", MB_YESNO | MB_ICONQUESTION, 10);
    // Joined before the fatal check, since leaving the test with the thread still joinable would
    // end the whole program.
    presser.join();
    ASSERT_TRUE(bFound);
    EXPECT_EQ(title, L"银行");
    EXPECT_EQ(nResult, IDYES);
}

// ---- What reaches the screen

KivTest::CCapture IconOf(UINT uType)
{
    // Filled row by row with the 32 x 32 pixels of the icon. It stays empty if the box never
    // became ready.
    KivTest::CCapture icon;
    CBoxWatch watch;
    watch.WhenReady([&icon](HWND hBox) {
        const KivTest::CCapture whole = InformationTest::CaptureWindow(hBox);
        const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
        // The icon's square: (20, text top - 16), text top = caption height + 25.
        const int x0 = 20, y0 = frame.nTBorder + 25 - 16;
        icon.m_nWidth = icon.m_nHeight = 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                icon.m_Pixels.push_back(whole.At(x0 + x, y0 + y));
        ::PostMessageW(hBox, WM_CLOSE, 0, 0);
    });
    watch.Start();
    CInformation box(nullptr);
    box.ShowMessageBox(kCaption, L"图标", uType, 0);
    watch.Stop();
    return icon;
}

// Takes the icons as drawn on the screen and compares their pixels, so it does not depend on how
// an icon is loaded or named.
TEST_F(InformationBoxTest, IconFollowsTheIconBits)
{
    const KivTest::CCapture none = IconOf(MB_OK);
    const KivTest::CCapture information = IconOf(MB_ICONINFORMATION);
    const KivTest::CCapture error = IconOf(MB_ICONHAND);
    const KivTest::CCapture question = IconOf(MB_ICONQUESTION);
    const KivTest::CCapture warning = IconOf(MB_ICONEXCLAMATION);
    // Guards the comparisons below: two captures that both failed would be empty and therefore
    // equal.
    ASSERT_EQ(none.m_Pixels.size(), 32u * 32u);
    const COLORREF background = CSkinDialog::m_SkinAttribute.m_crBackGround;
    EXPECT_GT(none.CountInk(background), 100) << "an icon is always drawn";
    EXPECT_EQ(none.m_Pixels, information.m_Pixels);
    EXPECT_NE(information.m_Pixels, error.m_Pixels);
    EXPECT_NE(information.m_Pixels, question.m_Pixels);
    EXPECT_NE(information.m_Pixels, warning.m_Pixels);
    EXPECT_NE(error.m_Pixels, question.m_Pixels);
    EXPECT_NE(error.m_Pixels, warning.m_Pixels);
}

TEST_F(InformationBoxTest, ScreenshotShowsChineseTextIconAndButtons)
{
    const wchar_t* pszText = L"您的游戏币不足，无法进入该房间。\n是否打开银行取款？\n（取消则返回大厅）";
    const UINT uType = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
    // The 3 is the number of buttons in MB_YESNOCANCEL and has to change along with uType. The
    // rectangles are then used to find the parts in the picture.
    const Information::tagBoxLayout layout = Information::ComputeLayout(
        Information::MeasureText(BoxFont(), pszText), 3, CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame);
    KivTest::CCapture shot;
    std::wstring titleShot;
    // Waits for the first countdown number, so the picture shows the caption with it. Thirty
    // seconds leave time to capture before Escape ends the box, with Cancel even though No is the
    // default.
    m_Watch.WhenTitled(L"游戏大厅 （30 秒）", [&](HWND hBox) {
        titleShot = TitleOf(hBox);
        shot = InformationTest::CaptureWindow(hBox);
        InformationTest::PostKey(VK_ESCAPE);
    });
    const BoxRun run = Run(L"游戏大厅", pszText, uType, 30);
    EXPECT_EQ(run.nResult, IDCANCEL);
    EXPECT_EQ(titleShot, L"游戏大厅 （30 秒）");
    // Fatal, because the rectangles below are read from the picture and mean nothing if its size
    // differs from the layout's.
    ASSERT_EQ(shot.m_nWidth, layout.sizeWindow.cx);
    ASSERT_TRUE(shot.SavePng(KivTest::ScreenshotFolder() + L"\\information_box.png"));

    // Three lines of 12-pixel text in RGB(10, 10, 10): well over the ink of one line.
    const int nTextInk = InformationTest::CountDark(shot, layout.rcText, 96);
    EXPECT_GT(nTextInk, 150);
    // Nothing dark outside the text, icon, caption and buttons: the text is not drawn twice
    // or off its rectangle.
    RECT rcBelowText = {0, layout.rcText.bottom + 2, layout.sizeWindow.cx, layout.rcButton[0].top - 2};
    EXPECT_EQ(InformationTest::CountDark(shot, rcBelowText, 96), 0);
    for (UINT i = 0; i < 3; ++i)
    {
        // Each button: its cells drawn (not the dialog's background) and its label inked.
        const RECT& rc = layout.rcButton[i];
        // Four pixels in from each side leave out the button's edge: of 70 x 22 there remain 62 x
        // 14, or 868 pixels, of which more than 434 must differ from the dialog's background.
        RECT rcInner = {rc.left + 4, rc.top + 4, rc.right - 4, rc.bottom - 4};
        KivTest::CCapture inner;
        inner.m_nWidth = rcInner.right - rcInner.left;
        inner.m_nHeight = rcInner.bottom - rcInner.top;
        for (int y = rcInner.top; y < rcInner.bottom; ++y)
            for (int x = rcInner.left; x < rcInner.right; ++x)
                inner.m_Pixels.push_back(shot.At(x, y));
        EXPECT_GT(inner.CountInk(CSkinDialog::m_SkinAttribute.m_crBackGround, 8), inner.m_nWidth * inner.m_nHeight / 2)
            << "button " << i << " not drawn";
        EXPECT_GT(InformationTest::CountDark(shot, rcInner, 96), 15) << "button " << i << " has no label";
    }
}

} // namespace
