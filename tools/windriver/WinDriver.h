// Window driver for end-to-end tests: starts a program, finds its windows (they may
// belong to any process on the desktop), reads and types text, clicks, sends messages
// and takes screenshots. Not shipped.
//
// Every call that talks to another window uses a timeout, so a hung or dead program
// gives a false result instead of a hung test.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace WinDriver
{
constexpr DWORD kDefaultTimeout = 2000;  // ms, for one message to another process

// What a window shows of itself, read at one moment.
struct WindowInfo
{
    HWND hWnd = nullptr;
    HWND hParent = nullptr;  // null for a top-level window
    DWORD dwProcessId = 0;
    std::wstring strClass;
    std::wstring strText;    // empty when the window did not answer in time
    int nControlId = 0;      // 0 for top-level windows
    bool bVisible = false;
    bool bEnabled = false;
    RECT rcWindow = {};      // screen coordinates
};

// Which top-level window to look for; empty fields match anything.
struct WindowQuery
{
    std::wstring strClass;        // exact, case-insensitive (as the system compares classes)
    std::wstring strTitle;        // exact, unless bTitlePart
    bool bTitlePart = false;      // the title contains strTitle
    DWORD dwProcessId = 0;        // 0: any process
    bool bVisibleOnly = false;
};

// A started program. The handles are closed on destruction; the program keeps running.
class CProcess
{
public:
    CProcess() = default;
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;
    CProcess(CProcess&& other) noexcept;
    CProcess& operator=(CProcess&& other) noexcept;
    ~CProcess();

    // path: the program; arguments: the rest of the command line as it is (the program's
    // quoted path goes before it); folder: the work folder, empty for ours.
    bool Start(const std::wstring& path, const std::wstring& arguments = L"",
               const std::wstring& folder = L"");

    bool IsRunning() const;
    // True when the program ended within the time; its exit code goes to *exitCode.
    bool Wait(DWORD timeout, DWORD* exitCode = nullptr) const;
    // Ends it by force (for clean-up after a failed test); true when it has ended.
    bool Terminate(UINT exitCode = 1, DWORD timeout = 5000);

    DWORD GetProcessId() const { return m_dwProcessId; }
    HANDLE GetHandle() const { return m_hProcess; }
    const std::wstring& GetError() const { return m_strError; }

private:
    void Close();

    HANDLE m_hProcess = nullptr;
    DWORD m_dwProcessId = 0;
    std::wstring m_strError;
};

// "0x1A2B" or a decimal number; null for anything else.
HWND ParseWindowHandle(const std::wstring& text);
// "0x0001002A"
std::wstring FormatWindowHandle(HWND hWnd);

// Window text by WM_GETTEXT through SendMessageTimeout; false when the window is gone
// or did not answer within the time (text is then empty).
bool ReadText(HWND hWnd, std::wstring& text, DWORD timeout = kDefaultTimeout);
WindowInfo Describe(HWND hWnd, DWORD timeout = kDefaultTimeout);

bool Matches(HWND hWnd, const WindowQuery& query);
std::vector<HWND> FindTopWindows(const WindowQuery& query);
// The first matching window, polling until it shows up; null on timeout.
HWND WaitForWindow(const WindowQuery& query, DWORD timeout);
// True when the window is gone (or hidden, with bHiddenCounts) within the time.
bool WaitForWindowGone(HWND hWnd, DWORD timeout, bool bHiddenCounts = false);
// True when the window's text becomes exactly the given one within the time.
bool WaitForText(HWND hWnd, const std::wstring& text, DWORD timeout);

std::vector<WindowInfo> ListTopWindows(const WindowQuery& query = {});
// Every descendant, depth first, parents before their children.
std::vector<WindowInfo> ListChildWindows(HWND hParent);

// Searches all descendants. Text is compared exactly, with '&' mnemonics ignored;
// className, when given, must match too.
HWND FindChildById(HWND hParent, int id);
HWND FindChildByText(HWND hParent, const std::wstring& text, const std::wstring& className = L"");

// How a click reaches the program.
enum class ClickMode
{
    ButtonClick,  // BM_CLICK posted to the button: the button presses itself and notifies
    Command,      // WM_COMMAND (id, BN_CLICKED, button) posted to the button's parent
};

// A real click does not reach a hidden or disabled button, nor one inside a disabled
// window (a modal box is up): then false, and nothing is sent, unless bForce.
// Posted, so a click that opens a modal dialog does not block the caller.
bool ClickButton(HWND hButton, ClickMode mode = ClickMode::ButtonClick, bool bForce = false,
                 std::wstring* reason = nullptr);

// WM_COMMAND to a window; with bSend it waits for the answer (up to timeout).
bool SendCommand(HWND hWnd, int id, int notifyCode = 0, HWND hControl = nullptr, bool bSend = false,
                 DWORD timeout = kDefaultTimeout);
bool PostMsg(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// False when the window is gone or did not answer in time.
bool SendMsg(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr,
             DWORD timeout = kDefaultTimeout);

// WM_SETTEXT: replaces the whole text.
bool SetText(HWND hWnd, const std::wstring& text, DWORD timeout = kDefaultTimeout);
// WM_CHAR for each UTF-16 unit, in order, each waited for: what typing would insert at
// the caret (the edit's own limits and filters apply).
bool TypeText(HWND hWnd, const std::wstring& text, DWORD timeout = kDefaultTimeout);

bool GetRect(HWND hWnd, RECT& rc);

// PNG of what the screen shows of the window (null: the whole screen), cut to the screen.
bool SaveScreenshot(const std::wstring& path, HWND hWnd = nullptr, std::wstring* reason = nullptr);
} // namespace WinDriver
