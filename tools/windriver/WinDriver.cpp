/*
 * Finds windows, describes them and acts on them through Win32 calls and window messages, holding
 * no state between calls except in the process object. Searches enumerate handles into a vector
 * first and then look at each one, so a window may vanish in between; the functions therefore
 * check the handle with IsWindow before using it. Waiting is done by polling against a fixed end
 * time, with the condition tested before the deadline. Text and message results pass through
 * SendMessageTimeoutW, while clicks are posted and return before the program has acted on them.
 */
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <utility>

#include "tests/support/Capture.h"
#include "tools/windriver/WinDriver.h"

namespace WinDriver
{
namespace
{
// Milliseconds between two looks; a wait notices a change up to about this much late.
constexpr DWORD kPollInterval = 50;
// SMTO_ABORTIFHUNG gives up early on a window the system already regards as hung, instead of
// sitting out the timeout. SMTO_BLOCK keeps this thread from handling other requests while it
// waits.
constexpr UINT kSendFlags = SMTO_ABORTIFHUNG | SMTO_BLOCK;

// Keeps an absolute end time, so the time spent in the work between two pauses counts against the
// timeout too. The 64-bit tick count does not wrap after 49.7 days as the 32-bit one does.
class CDeadline
{
public:
    explicit CDeadline(DWORD timeout) : m_uEnd(GetTickCount64() + timeout) {}
    bool Passed() const { return GetTickCount64() >= m_uEnd; }
    // Sleeps one poll interval, or less when the deadline comes sooner.
    void Pause() const
    {
        // One reading serves both the test and the subtraction, so the unsigned difference cannot
        // wrap below zero. With 20 ms left it sleeps 20, not 50.
        const ULONGLONG now = GetTickCount64();
        if (now < m_uEnd)
            Sleep(static_cast<DWORD>(std::min<ULONGLONG>(kPollInterval, m_uEnd - now)));
    }

private:
    ULONGLONG m_uEnd;
};

std::wstring ClassOf(HWND hWnd)
{
    WCHAR name[256] = {};
    const int n = GetClassNameW(hWnd, name, ARRAYSIZE(name));
    return std::wstring(name, n > 0 ? n : 0);
}

// The caption the system keeps for the window; sends no message, so a hung program
// cannot stall a search over all top-level windows.
std::wstring CaptionOf(HWND hWnd)
{
    // Holds 511 characters and the terminator; a longer caption comes back cut.
    std::wstring text(512, L'\0');
    const int n = InternalGetWindowText(hWnd, text.data(), static_cast<int>(text.size()));
    text.resize(n > 0 ? n : 0);
    return text;
}

// "&Apply" reads "Apply"; "&&" is one '&'.
std::wstring WithoutMnemonics(const std::wstring& text)
{
    std::wstring plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Steps over the '&' and copies whatever follows it, so the second '&' of a pair is kept:
        // "Save && E&xit" gives "Save & Exit". An '&' at the very end has nothing to mark and is
        // dropped below.
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == L'&')
            continue;
        plain += text[i];
    }
    return plain;
}

// GA_PARENT gives the real parent, not the owner, so a dialog owned by another window still counts
// as top-level.
bool IsTopLevel(HWND hWnd)
{
    return GetAncestor(hWnd, GA_PARENT) == GetDesktopWindow();
}

// EnumWindows hands its callback a single LPARAM, so the query and the result list travel
// together. Both pointers refer to data of FindTopWindows, which outlives the enumeration.
struct TopSearch
{
    const WindowQuery* query;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectTop(HWND hWnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<TopSearch*>(lParam);
    if (Matches(hWnd, *search->query))
        search->found->push_back(hWnd);
    // TRUE keeps the enumeration going, so every match is collected and not just the first.
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND hWnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

std::vector<HWND> Descendants(HWND hParent)
{
    std::vector<HWND> children;
    // With a null parent EnumChildWindows would list the top-level windows instead; the check
    // turns null or a dead handle into an empty list. Grandchildren need no recursion here, as the
    // system walks them itself.
    if (IsWindow(hParent))
        EnumChildWindows(hParent, &CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

void SetReason(std::wstring* reason, const std::wstring& text)
{
    if (reason != nullptr)
        *reason = text;
}

// The number comes first and stands alone when the system has no text for the code, for example
// "error 2: " followed by the system's words.
std::wstring SystemErrorText(DWORD code)
{
    WCHAR* message = nullptr;
    // IGNORE_INSERTS is needed because some system messages contain placeholders such as %1 and no
    // arguments are passed for them. The system allocates the buffer, which is why it goes back
    // through LocalFree.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<LPWSTR>(&message), 0, nullptr);
    std::wstring text = L"error " + std::to_wstring(code);
    if (message != nullptr)
    {
        std::wstring body(message);
        LocalFree(message);
        // System messages end in a line break, which would split the line the caller builds around
        // this text.
        while (!body.empty() && (body.back() == L'\n' || body.back() == L'\r' || body.back() == L' '))
            body.pop_back();
        if (!body.empty())
            text += L": " + body;
    }
    return text;
}
} // namespace

// ------------------------------------------------------------------ CProcess

CProcess::CProcess(CProcess&& other) noexcept
    : m_hProcess(std::exchange(other.m_hProcess, nullptr)),
      m_dwProcessId(std::exchange(other.m_dwProcessId, 0)), m_strError(std::move(other.m_strError))
{
}

CProcess& CProcess::operator=(CProcess&& other) noexcept
{
    // Without this test, assigning an object to itself would close its own handle.
    if (this != &other)
    {
        Close();
        m_hProcess = std::exchange(other.m_hProcess, nullptr);
        m_dwProcessId = std::exchange(other.m_dwProcessId, 0);
        m_strError = std::move(other.m_strError);
    }
    return *this;
}

CProcess::~CProcess()
{
    Close();
}

// Can be called repeatedly: the handle is cleared after closing, so the destructor, Start and move
// assignment cannot close it twice. It does not end the program.
void CProcess::Close()
{
    if (m_hProcess != nullptr)
        CloseHandle(m_hProcess);
    m_hProcess = nullptr;
    m_dwProcessId = 0;
}

bool CProcess::Start(const std::wstring& path, const std::wstring& arguments, const std::wstring& folder)
{
    Close();
    m_strError.clear();
    if (path.empty())
    {
        m_strError = L"no program given";
        return false;
    }
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;

    // No standard handles for the program: Wine hands ours on even without inheritance,
    // and a caller reading our output through a pipe would then wait for the program
    // to end before it saw the end of ours.
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION info = {};
    // The path is also given as the application name, so the system does not search PATH for it or
    // add an extension. The command line must be a writable buffer, since CreateProcessW may
    // modify it.
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info))
    {
        m_strError = L"cannot start " + path + L" (" + SystemErrorText(GetLastError()) + L")";
        return false;
    }
    // The thread handle is not used again. The process handle is kept for waiting, for the exit
    // code and for ending the program.
    CloseHandle(info.hThread);
    m_hProcess = info.hProcess;
    m_dwProcessId = info.dwProcessId;
    return true;
}

bool CProcess::IsRunning() const
{
    // A zero wait is a pure test. Comparing the exit code with STILL_ACTIVE would mistake a
    // program that ended with 259 for a running one.
    return m_hProcess != nullptr && WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT;
}

// *exitCode is left untouched when the result is false.
bool CProcess::Wait(DWORD timeout, DWORD* exitCode) const
{
    if (m_hProcess == nullptr || WaitForSingleObject(m_hProcess, timeout) != WAIT_OBJECT_0)
        return false;
    if (exitCode != nullptr)
        GetExitCodeProcess(m_hProcess, exitCode);
    return true;
}

bool CProcess::Terminate(UINT exitCode, DWORD timeout)
{
    if (m_hProcess == nullptr)
        return false;
    if (IsRunning())
        TerminateProcess(m_hProcess, exitCode);
    // TerminateProcess returns before the process is gone, so the wait decides the result. A
    // program that had already ended gives true at once.
    return Wait(timeout);
}

// ------------------------------------------------------------------ windows

HWND ParseWindowHandle(const std::wstring& text)
{
    if (text.empty())
        return nullptr;
    const bool hex = text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    // Each character is checked beforehand because wcstoull would skip leading blanks, take a sign
    // and stop quietly at the first bad character. A class name such as "Button" thus gives null,
    // which main.cpp relies on to tell classes from handles.
    for (size_t i = hex ? 2 : 0; i < text.size(); ++i)
    {
        if (hex ? !iswxdigit(text[i]) : !iswdigit(text[i]))
            return nullptr;
    }
    const unsigned long long value = wcstoull(text.c_str(), nullptr, hex ? 16 : 10);
    if (value == 0 || value > UINTPTR_MAX)
        return nullptr;
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(value));
}

std::wstring FormatWindowHandle(HWND hWnd)
{
    WCHAR text[24];
    // At least eight digits; a 64-bit value needs at most "0x", 16 digits and the terminator, 19
    // of the 24 places. ParseWindowHandle reads the result back.
    swprintf(text, ARRAYSIZE(text), L"0x%08llX",
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hWnd)));
    return text;
}

bool ReadText(HWND hWnd, std::wstring& text, DWORD timeout)
{
    text.clear();
    if (!IsWindow(hWnd))
        return false;
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hWnd, WM_GETTEXTLENGTH, 0, 0, kSendFlags, timeout, &length))
        return false;
    // Room to spare, as the text may grow between the two messages; ask again if it did.
    for (size_t capacity = length + 64; capacity <= 0x400000; capacity *= 2)
    {
        std::wstring buffer(capacity, L'\0');
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(hWnd, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(buffer.data()),
                                 kSendFlags, timeout, &copied))
            return false;
        // The count leaves out the terminator, so a full buffer reports capacity - 1 and the text
        // may have been cut. With a length of 100 the first buffer is 164; an answer of 163 leads
        // to a second try with 328. Each message has the whole timeout to itself.
        if (copied + 1 < capacity)
        {
            buffer.resize(copied);
            text = std::move(buffer);
            return true;
        }
    }
    return false;
}

WindowInfo Describe(HWND hWnd, DWORD timeout)
{
    WindowInfo info;
    // A dead window yields the default values, with hWnd null.
    if (!IsWindow(hWnd))
        return info;
    info.hWnd = hWnd;
    info.hParent = IsTopLevel(hWnd) ? nullptr : GetAncestor(hWnd, GA_PARENT);
    GetWindowThreadProcessId(hWnd, &info.dwProcessId);
    info.strClass = ClassOf(hWnd);
    // The result is not needed: on failure the text is empty and the other fields are still worth
    // reporting.
    ReadText(hWnd, info.strText, timeout);
    // A top-level window has no control id; the system keeps its menu in that place.
    info.nControlId = info.hParent != nullptr ? GetDlgCtrlID(hWnd) : 0;
    info.bVisible = IsWindowVisible(hWnd) != FALSE;
    info.bEnabled = IsWindowEnabled(hWnd) != FALSE;
    GetWindowRect(hWnd, &info.rcWindow);
    return info;
}

bool Matches(HWND hWnd, const WindowQuery& query)
{
    if (!IsWindow(hWnd))
        return false;
    if (query.bVisibleOnly && !IsWindowVisible(hWnd))
        return false;
    if (query.dwProcessId != 0)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(hWnd, &pid);
        if (pid != query.dwProcessId)
            return false;
    }
    if (!query.strClass.empty() && lstrcmpiW(ClassOf(hWnd).c_str(), query.strClass.c_str()) != 0)
        return false;
    if (!query.strTitle.empty())
    {
        const std::wstring caption = CaptionOf(hWnd);
        // Titles are compared with case, unlike the class above.
        if (query.bTitlePart ? caption.find(query.strTitle) == std::wstring::npos : caption != query.strTitle)
            return false;
    }
    return true;
}

std::vector<HWND> FindTopWindows(const WindowQuery& query)
{
    std::vector<HWND> found;
    TopSearch search = {&query, &found};
    EnumWindows(&CollectTop, reinterpret_cast<LPARAM>(&search));
    return found;
}

HWND WaitForWindow(const WindowQuery& query, DWORD timeout)
{
    CDeadline deadline(timeout);
    for (;;)
    {
        // Searching comes before the deadline test, so a timeout of 0 still looks once and the
        // last pause is followed by one more look.
        const std::vector<HWND> found = FindTopWindows(query);
        if (!found.empty())
            return found.front();
        if (deadline.Passed())
            return nullptr;
        deadline.Pause();
    }
}

bool WaitForWindowGone(HWND hWnd, DWORD timeout, bool bHiddenCounts)
{
    CDeadline deadline(timeout);
    for (;;)
    {
        if (!IsWindow(hWnd) || (bHiddenCounts && !IsWindowVisible(hWnd)))
            return true;
        if (deadline.Passed())
            return false;
        deadline.Pause();
    }
}

bool WaitForText(HWND hWnd, const std::wstring& text, DWORD timeout)
{
    CDeadline deadline(timeout);
    for (;;)
    {
        std::wstring now;
        // The cap keeps one slow answer from using up a long wait: with a timeout of 10000 ms, a
        // single message gets at most 2000.
        if (ReadText(hWnd, now, std::min<DWORD>(timeout, kDefaultTimeout)) && now == text)
            return true;
        // A destroyed window cannot change its text any more, so there is no point in waiting on.
        if (!IsWindow(hWnd) || deadline.Passed())
            return false;
        deadline.Pause();
    }
}

std::vector<WindowInfo> ListTopWindows(const WindowQuery& query)
{
    std::vector<WindowInfo> list;
    for (HWND hWnd : FindTopWindows(query))
        list.push_back(Describe(hWnd));
    return list;
}

std::vector<WindowInfo> ListChildWindows(HWND hParent)
{
    std::vector<WindowInfo> list;
    for (HWND hWnd : Descendants(hParent))
        list.push_back(Describe(hWnd));
    return list;
}

HWND FindChildById(HWND hParent, int id)
{
    for (HWND hWnd : Descendants(hParent))
    {
        if (GetDlgCtrlID(hWnd) == id)
            return hWnd;
    }
    return nullptr;
}

HWND FindChildByText(HWND hParent, const std::wstring& text, const std::wstring& className)
{
    const std::wstring wanted = WithoutMnemonics(text);
    for (HWND hWnd : Descendants(hParent))
    {
        // The class is tested first because it needs no message; reading the text may cost a
        // timeout for each child that does not answer.
        if (!className.empty() && lstrcmpiW(ClassOf(hWnd).c_str(), className.c_str()) != 0)
            continue;
        std::wstring now;
        if (ReadText(hWnd, now) && WithoutMnemonics(now) == wanted)
            return hWnd;
    }
    return nullptr;
}

bool ClickButton(HWND hButton, ClickMode mode, bool bForce, std::wstring* reason)
{
    if (!IsWindow(hButton))
    {
        SetReason(reason, L"no such window");
        return false;
    }
    if (!bForce)
    {
        if (!IsWindowVisible(hButton))
        {
            SetReason(reason, L"the button is not visible");
            return false;
        }
        // IsWindowEnabled looks at one window's own state, so the parents have to be walked.
        // IsWindowVisible above already takes them into account.
        for (HWND hWnd = hButton; hWnd != nullptr && hWnd != GetDesktopWindow(); hWnd = GetAncestor(hWnd, GA_PARENT))
        {
            if (!IsWindowEnabled(hWnd))
            {
                SetReason(reason, hWnd == hButton ? L"the button is disabled"
                                                  : L"the button's window is disabled (a modal window is up?)");
                return false;
            }
        }
    }
    bool posted = false;
    if (mode == ClickMode::ButtonClick)
    {
        posted = PostMessageW(hButton, BM_CLICK, 0, 0) != FALSE;
    }
    else
    {
        HWND hParent = GetAncestor(hButton, GA_PARENT);
        if (hParent == nullptr || hParent == GetDesktopWindow())
        {
            SetReason(reason, L"a top-level window has no parent to tell of the click");
            return false;
        }
        const int id = GetDlgCtrlID(hButton);
        // BN_CLICKED is 0, so wParam is just the id in its low word; a non-null lParam is what
        // marks the message as coming from a control.
        posted = PostMessageW(hParent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hButton)) != FALSE;
    }
    if (!posted)
        SetReason(reason, L"the message could not be posted (" + SystemErrorText(GetLastError()) + L")");
    return posted;
}

bool SendCommand(HWND hWnd, int id, int notifyCode, HWND hControl, bool bSend, DWORD timeout)
{
    // The id goes into the low word and the code into the high word: id 100 with code 1 gives
    // 65636. Both are cut to 16 bits.
    const WPARAM wParam = MAKEWPARAM(id, notifyCode);
    const LPARAM lParam = reinterpret_cast<LPARAM>(hControl);
    if (bSend)
        return SendMsg(hWnd, WM_COMMAND, wParam, lParam, nullptr, timeout);
    return PostMsg(hWnd, WM_COMMAND, wParam, lParam);
}

bool PostMsg(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // PostMessageW with a null window would post to our own thread and succeed; IsWindow rules
    // that out. True means queued, not handled.
    return IsWindow(hWnd) && PostMessageW(hWnd, message, wParam, lParam) != FALSE;
}

bool SendMsg(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, DWORD timeout)
{
    DWORD_PTR answer = 0;
    if (!IsWindow(hWnd) || !SendMessageTimeoutW(hWnd, message, wParam, lParam, kSendFlags, timeout, &answer))
        return false;
    if (result != nullptr)
        *result = static_cast<LRESULT>(answer);
    return true;
}

bool SetText(HWND hWnd, const std::wstring& text, DWORD timeout)
{
    // The window answers whether it took the text, so a refusal gives false just like a timeout.
    LRESULT done = 0;
    return SendMsg(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &done, timeout) && done != 0;
}

bool TypeText(HWND hWnd, const std::wstring& text, DWORD timeout)
{
    CDeadline deadline(timeout);
    for (WCHAR ch : text)
    {
        // The deadline covers the whole text, but the message under way still has its own full
        // timeout. After a false result, part of the text may already have been typed.
        if (deadline.Passed() || !SendMsg(hWnd, WM_CHAR, ch, 1, nullptr, timeout))
            return false;
    }
    return true;
}

bool GetRect(HWND hWnd, RECT& rc)
{
    return IsWindow(hWnd) && GetWindowRect(hWnd, &rc) != FALSE;
}

bool SaveScreenshot(const std::wstring& path, HWND hWnd, std::wstring* reason)
{
    // The virtual screen spans all monitors and may start below zero: an origin of -1920 and a
    // width of 3840 give a right edge of 1920.
    const RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT area = screen;
    if (hWnd != nullptr)
    {
        RECT window;
        if (!GetRect(hWnd, window))
        {
            SetReason(reason, L"no such window");
            return false;
        }
        // A window at (-8,-8)-(1928,1048) on a single 1920x1080 screen is cut to
        // (0,0)-(1920,1048). No overlap gives zero.
        if (!IntersectRect(&area, &window, &screen))
        {
            SetReason(reason, L"the window is not on the screen");
            return false;
        }
    }
    if (IsRectEmpty(&area))
    {
        SetReason(reason, L"nothing to capture");
        return false;
    }
    const KivTest::CCapture capture = KivTest::CaptureScreen(area);
    if (!capture.SavePng(path))
    {
        SetReason(reason, L"cannot write " + path);
        return false;
    }
    return true;
}
} // namespace WinDriver
