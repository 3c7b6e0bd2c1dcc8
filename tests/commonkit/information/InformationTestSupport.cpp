/*
 * Drives a modal dialog from the very thread that is blocked in it: a thread timer ticks through
 * the dialog's own message loop, so a test queues its steps, starts the watch and then opens the
 * box. Each tick looks for the visible dialog, notes its title and runs the pending steps in
 * order, up to the first one the box does not fit yet. The timer callback carries no user data, so
 * it reaches the watch through one file-wide pointer, and one watch is served at a time. The free
 * functions judge readiness, send input and count dark pixels.
 */
#include <windows.h>

#include "InformationTestSupport.h"
#include "tests/support/SkinManagers.h"
#include "tests/support/WindowTest.h"

namespace InformationTest {

namespace {

KivTest::CSkinManagers g_Skin;

CBoxWatch* g_pWatch = nullptr;

// A box that never ends would hang the test program until CTest kills it.
constexpr DWORD kWatchdogMs = 15000;
constexpr UINT kTickMs = 40;

} // namespace

void ApplyScheme()
{
    g_Skin.ApplyNeutralScheme();
}

CBoxWatch::CBoxWatch() = default;

CBoxWatch::~CBoxWatch()
{
    Stop();
}

void CBoxWatch::WhenReady(Action action)
{
    // The empty title is the wildcard: Tick then checks readiness alone.
    m_Steps.push_back({std::wstring(), std::move(action), false});
}

void CBoxWatch::WhenTitled(std::wstring title, Action action)
{
    m_Steps.push_back({std::move(title), std::move(action), false});
}

void CBoxWatch::Start()
{
    g_pWatch = this;
    // Without a window the timer belongs to the calling thread, and the id passed in is ignored;
    // only the returned id can kill it.
    m_uTimer = ::SetTimer(nullptr, 0, kTickMs, &CBoxWatch::OnTick);
}

void CBoxWatch::Stop()
{
    if (m_uTimer)
        ::KillTimer(nullptr, m_uTimer);
    m_uTimer = 0;
    // Another watch may have taken the pointer over with its own Start, and stopping this one must
    // not silence it.
    if (g_pWatch == this)
        g_pWatch = nullptr;
}

void CALLBACK CBoxWatch::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    // A step that pumps messages itself must not run the next steps from inside.
    static bool s_bInTick = false;
    if (!g_pWatch || s_bInTick)
        return;
    s_bInTick = true;
    g_pWatch->Tick();
    s_bInTick = false;
}

void CBoxWatch::Tick()
{
    HWND hBox = FindBox();
    if (!hBox)
        return;
    if (hBox != m_hBox)
    {
        m_hBox = hBox;
        // The watchdog counts from the first sight of this window, so a second box gets a full 15
        // seconds of its own.
        m_dwSeen = ::GetTickCount();
    }
    const std::wstring title = TitleOf(hBox);
    // Only changes are kept: ticks that see A, A, B, A record A, B, A.
    if (m_Titles.empty() || m_Titles.back() != title)
        m_Titles.push_back(title);

    for (Step& step : m_Steps)
    {
        if (step.bDone)
            continue;
        // Leaving the loop, not skipping the step, keeps the order: a later step cannot overtake
        // one that still waits. Readiness is asked again for each step because the action before
        // it may have moved the focus, while the title stays the one read at the start of this
        // tick.
        if (!BoxReady(hBox) || (!step.title.empty() && title != step.title))
            break;
        step.bDone = true;
        step.action(hBox);
        // An action may close the box, and the watchdog check below must not work with a dead
        // handle.
        if (!::IsWindow(hBox))
            return;
    }
    // Reached even while steps are still waiting. The unsigned difference survives a wrap of the
    // tick count: seen at 0xFFFFFF00 and now 0x100 gives 0x200, that is 512 ms.
    const DWORD dwElapsed = ::GetTickCount() - m_dwSeen;
    if (dwElapsed > kWatchdogMs)
    {
        m_bKilled = true;
        ::DestroyWindow(hBox);
    }
}

HWND FindBox()
{
    struct Search
    {
        HWND hFound;
        static BOOL CALLBACK Each(HWND hWnd, LPARAM lParam)
        {
            // Sixteen characters hold the dialog class name with room to spare; a longer class
            // name is cut and cannot match it.
            WCHAR szClass[16] = {};
            ::GetClassNameW(hWnd, szClass, 16);
            if (::lstrcmpW(szClass, L"#32770") == 0 && ::IsWindowVisible(hWnd))
            {
                reinterpret_cast<Search*>(lParam)->hFound = hWnd;
                return FALSE;
            }
            return TRUE;
        }
    } search{nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &Search::Each, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

bool BoxReady(HWND hBox)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    // The state is asked of the thread that owns the box, not of the caller's, which is what lets
    // another thread ask.
    if (!::IsWindowVisible(hBox) || !::GetGUIThreadInfo(::GetWindowThreadProcessId(hBox, nullptr), &info))
        return false;
    if (info.hwndActive != hBox || ::GetForegroundWindow() != hBox || info.hwndFocus == nullptr ||
        ::GetParent(info.hwndFocus) != hBox)
        return false;
    // A pending update area means a paint is still owed. Asking without erasing leaves that area
    // as it is.
    if (::GetUpdateRect(hBox, nullptr, FALSE))
        return false;
    struct Search
    {
        bool bPending;
        static BOOL CALLBACK Each(HWND hWnd, LPARAM lParam)
        {
            // Hidden controls are passed over, since a paint they never get would keep the box
            // from becoming ready.
            if (::IsWindowVisible(hWnd) && ::GetUpdateRect(hWnd, nullptr, FALSE))
            {
                reinterpret_cast<Search*>(lParam)->bPending = true;
                return FALSE;
            }
            return TRUE;
        }
    } search{false};
    ::EnumChildWindows(hBox, &Search::Each, reinterpret_cast<LPARAM>(&search));
    return !search.bPending;
}

std::wstring TitleOf(HWND hWnd)
{
    WCHAR sz[256] = {};
    const int n = ::GetWindowTextW(hWnd, sz, 256);
    // A title of more than 255 characters comes back cut; an empty title or a failed call gives an
    // empty string.
    return std::wstring(sz, n > 0 ? n : 0);
}

void MouseClick(HWND hButton)
{
    RECT rc = {};
    ::GetWindowRect(hButton, &rc);
    const int x = (rc.left + rc.right) / 2;
    const int y = (rc.top + rc.bottom) / 2;
    ::SetCursorPos(x, y);
    // Press and release go in one call so that no other input can come between them. They land on
    // whatever window lies under the pointer.
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void PostKey(UINT uVirtualKey)
{
    // Both calls see only the calling thread's windows, so this has to run on the box's thread.
    HWND hTarget = ::GetFocus();
    if (!hTarget)
        hTarget = ::GetActiveWindow();
    // The low word of lParam is the repeat count and the scan code starts at bit 16; a release
    // also sets the two top bits. Scan code 0x0F gives 0x000F0001 going down and 0xC00F0001 going
    // up.
    const UINT uScan = ::MapVirtualKeyW(uVirtualKey, MAPVK_VK_TO_VSC);
    ::PostMessageW(hTarget, WM_KEYDOWN, uVirtualKey, 1 | (uScan << 16));
    ::PostMessageW(hTarget, WM_KEYUP, uVirtualKey, 1 | (uScan << 16) | 0xC0000000u);
}

int CountDark(const KivTest::CCapture& capture, const RECT& rc, int nMaxLevel)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom && y < capture.m_nHeight; ++y)
        for (int x = rc.left; x < rc.right && x < capture.m_nWidth; ++x)
        {
            if (x < 0 || y < 0)
                continue;
            const DWORD px = capture.At(x, y);
            const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            // Every channel must be within the limit: with 96, the colour (96, 96, 96) counts and
            // (97, 0, 0) does not.
            n += r <= nMaxLevel && g <= nMaxLevel && b <= nMaxLevel;
        }
    return n;
}

std::wstring Repeat(const std::wstring& piece, int nTimes)
{
    std::wstring text;
    for (int i = 0; i < nTimes; ++i)
        text += piece;
    return text;
}

} // namespace InformationTest
