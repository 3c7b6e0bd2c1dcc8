// WinDriver.exe: the window driver from a shell script. One subcommand a run; results on
// stdout (UTF-8), messages on stderr. Exit code 0 done, 1 not found / timed out /
// refused, 2 bad command line.
#include <windows.h>

#include <cerrno>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/windriver/TreeRows.h"
#include "tools/windriver/WinDriver.h"

namespace
{
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const wchar_t kUsageText[] =
    L"usage: WinDriver.exe <command> [options]\n"
    L"  start <program> [--args A] [--dir D] [--class C] [--title T] [--own] [--timeout ms]\n"
    L"  list [--window W] [--class C] [--title T] [--part] [--pid N] [--visible]\n"
    L"  wait [--class C] [--title T] [--part] [--pid N] [--visible] [--timeout ms]\n"
    L"  gone --window W [--hidden] [--timeout ms]\n"
    L"  find --window W (--id N | --text T [--child-class C])\n"
    L"  text --window W [--id N | --text T]\n"
    L"  rect --window W [--id N | --text T]\n"
    L"  click --window W (--id N | --text T) [--command] [--force]\n"
    L"  command --window W --id N [--notify N] [--send]\n"
    L"  post|send --window W [--id N] --msg N [--wparam N] [--lparam N]\n"
    L"  settext|type --window W [--id N | --text T] --value V\n"
    L"  shot <file.png> [--window W]\n"
    L"  tree --window W [--id N] [--text T [--click | --dblclick]]  (rows of a tree view; T: a row's start)\n"
    L"W is a window handle (0x... or decimal) or a window class (with --title T to pick one).\n"
    L"--timeout (default 2000 ms) also bounds the wait for W.\n";

// Options followed by a value. Parse checks names against these two tables without regard to the
// command, so an option that a command has no use for is accepted and ignored. A new option has to
// be entered here or below, or Parse refuses it.
const std::set<std::wstring> kValueOptions = {
    L"--args", L"--dir", L"--class", L"--title", L"--pid", L"--timeout", L"--window", L"--id",
    L"--text", L"--child-class", L"--notify", L"--msg", L"--wparam", L"--lparam", L"--value"};
// Options that stand alone. A name put into the wrong table would either swallow the next argument
// or leave its value behind as a positional one.
const std::set<std::wstring> kFlagOptions = {L"--own", L"--part", L"--visible", L"--hidden",
                                             L"--command", L"--force", L"--send", L"--click", L"--dblclick"};

void WriteOut(HANDLE handle, const std::wstring& text)
{
    DWORD written = 0;
    DWORD mode = 0;
    // Succeeds for a console handle and fails for a file or pipe, which is how the two cases are
    // told apart. A console takes the UTF-16 text directly.
    if (GetConsoleMode(handle, &mode))
    {
        WriteConsoleW(handle, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    // Redirected: UTF-8 bytes, whatever the console code page says.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    // Zero for an empty text, which then writes nothing.
    if (bytes <= 0)
        return;
    // The length was passed explicitly, so the byte count includes no terminator and the string
    // has exactly the size written to the handle.
    std::string utf8(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

void Print(const std::wstring& line)
{
    WriteOut(GetStdHandle(STD_OUTPUT_HANDLE), line + L"\n");
}

// Prints the message and hands the exit code back, so that a caller can report and leave in one
// return statement.
int Fail(const std::wstring& message, int code = kFailed)
{
    WriteOut(GetStdHandle(STD_ERROR_HANDLE), L"WinDriver: " + message + L"\n");
    return code;
}

// Keeps a value on one line and its end recognisable for a script that splits the output: a line
// break becomes \n, and quotes and backslashes get a backslash in front.
std::wstring Quoted(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (WCHAR ch : text)
    {
        switch (ch)
        {
        case L'"': out += L"\\\""; break;
        case L'\\': out += L"\\\\"; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        case L'\t': out += L"\\t"; break;
        default: out += ch; break;
        }
    }
    return out + L"\"";
}

std::wstring RectText(const RECT& rc)
{
    return std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L"," + std::to_wstring(rc.right) + L"," +
           std::to_wstring(rc.bottom);
}

// One window as key=value pairs on one line. The parent is left out for a top-level window, so a
// script should look for the names and not count positions.
std::wstring InfoLine(const WinDriver::WindowInfo& info)
{
    std::wstring line = L"hwnd=" + WinDriver::FormatWindowHandle(info.hWnd);
    if (info.hParent != nullptr)
        line += L" parent=" + WinDriver::FormatWindowHandle(info.hParent);
    line += L" pid=" + std::to_wstring(info.dwProcessId) + L" class=" + Quoted(info.strClass) +
            L" id=" + std::to_wstring(info.nControlId) + L" visible=" + (info.bVisible ? L"1" : L"0") +
            L" enabled=" + (info.bEnabled ? L"1" : L"0") + L" rect=" + RectText(info.rcWindow) +
            L" text=" + Quoted(info.strText);
    return line;
}

// The arguments sorted by kind, with their text still unchecked. A value option given twice keeps
// its last value.
struct CommandLine
{
    std::wstring command;
    std::vector<std::wstring> positional;
    std::map<std::wstring, std::wstring> values;
    std::set<std::wstring> flags;

    bool Has(const std::wstring& name) const { return values.count(name) != 0; }
    std::wstring Value(const std::wstring& name) const
    {
        // A missing option and one given as an empty string both read as empty; Has tells them
        // apart where it matters, as for --value.
        auto it = values.find(name);
        return it != values.end() ? it->second : std::wstring();
    }
    bool Flag(const std::wstring& name) const { return flags.count(name) != 0; }
};

// Whole-number options; false (and a message) for anything that is not one.
bool ReadNumber(const CommandLine& line, const std::wstring& name, long long& value, std::wstring& error)
{
    // A missing option is no error and leaves the caller's default in place.
    if (!line.Has(name))
        return true;
    const std::wstring text = line.Value(name);
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an older ERANGE would be
    // taken for this number's.
    errno = 0;
    // Base 0 reads the prefix: "16" is 16, "0x10" is 16 too, and "010" is 8. A minus sign is
    // accepted, so callers check the range where it matters.
    value = wcstoll(text.c_str(), &end, 0);
    // The whole text has to be used up: "12ms" stops at the 'm' and is refused. An empty text
    // would otherwise pass as 0.
    if (text.empty() || end == nullptr || *end != 0 || errno == ERANGE)
    {
        error = name + L" needs a number, not " + Quoted(text);
        return false;
    }
    return true;
}

bool Parse(int argc, wchar_t** argv, CommandLine& line, std::wstring& error)
{
    if (argc < 2)
    {
        error = L"no command";
        return false;
    }
    // The first argument is the command, even when it looks like an option; Run relies on this to
    // answer "--help".
    line.command = argv[1];
    for (int i = 2; i < argc; ++i)
    {
        const std::wstring arg = argv[i];
        if (kValueOptions.count(arg))
        {
            if (i + 1 >= argc)
            {
                error = arg + L" needs a value";
                return false;
            }
            // The next argument is taken as it is, even if it starts with "--", so negative
            // numbers and texts with dashes need no escaping.
            line.values[arg] = argv[++i];
        }
        else if (kFlagOptions.count(arg))
        {
            line.flags.insert(arg);
        }
        else if (arg.size() > 2 && arg.compare(0, 2, L"--") == 0)
        {
            error = L"unknown option " + arg;
            return false;
        }
        else
        {
            // A bare "--" and words with a single dash, such as "-x", end up here as well.
            line.positional.push_back(arg);
        }
    }
    return true;
}

// Runs one command from a parsed command line. Run reads the numbers shared by the commands, then
// picks a handler; each handler resolves its window, does its work and returns the exit code, with
// any message already printed by Fail.
class CRunner
{
public:
    explicit CRunner(const CommandLine& line) : m_Line(line) {}

    int Run()
    {
        long long timeout = WinDriver::kDefaultTimeout;
        if (!ReadNumber(m_Line, L"--timeout", timeout, m_strError) || !ReadNumber(m_Line, L"--pid", m_nPid, m_strError))
            return Fail(m_strError, kUsage);
        // The upper limit, 2147483647 ms, fits the DWORD below and stays clear of INFINITE.
        if (timeout < 0 || timeout > 0x7FFFFFFF)
            return Fail(L"--timeout out of range", kUsage);
        m_dwTimeout = static_cast<DWORD>(timeout);
        // Checked before Query narrows the number to a DWORD; otherwise a larger value would be
        // cut to some other process id. 0 stands for any process.
        if (m_nPid < 0 || m_nPid > 0xFFFFFFFFll)
            return Fail(L"--pid out of range", kUsage);

        const std::wstring& c = m_Line.command;
        // Start and Shot count their positional arguments themselves. For the other commands a
        // stray word is an error, which catches a text with blanks that was not quoted.
        if (!m_Line.positional.empty() && c != L"start" && c != L"shot")
            return Fail(L"unexpected argument " + Quoted(m_Line.positional[0]), kUsage);
        if (c == L"start") return Start();
        if (c == L"list") return List();
        if (c == L"wait") return Wait();
        if (c == L"gone") return Gone();
        if (c == L"find") return FindChild();
        if (c == L"text") return Text();
        if (c == L"rect") return Rect();
        if (c == L"click") return Click();
        if (c == L"command") return Command();
        if (c == L"post" || c == L"send") return Message(c == L"send");
        if (c == L"settext" || c == L"type") return Type(c == L"type");
        if (c == L"shot") return Shot();
        if (c == L"tree") return Tree();
        if (c == L"help" || c == L"--help")
        {
            Print(kUsageText);
            return kDone;
        }
        return Fail(L"unknown command " + Quoted(c), kUsage);
    }

private:
    // Options that were not given leave their fields empty, which matches anything. Run must have
    // read --pid before this is called.
    WinDriver::WindowQuery Query() const
    {
        WinDriver::WindowQuery query;
        query.strClass = m_Line.Value(L"--class");
        query.strTitle = m_Line.Value(L"--title");
        query.bTitlePart = m_Line.Flag(L"--part");
        query.dwProcessId = static_cast<DWORD>(m_nPid);
        query.bVisibleOnly = m_Line.Flag(L"--visible");
        return query;
    }

    // --window as a handle, or as a class (with --title) waited for up to the timeout.
    // 0 when found; otherwise the exit code.
    int ResolveWindow(HWND& hWnd, bool required = true)
    {
        hWnd = nullptr;
        // When the window is optional, a missing --window is a success with hWnd null; List takes
        // that as the whole desktop and Shot as the whole screen.
        if (!m_Line.Has(L"--window"))
            return required ? Fail(L"--window is needed", kUsage) : kDone;
        const std::wstring target = m_Line.Value(L"--window");
        // A text that reads as a number is taken for a handle, so a class whose name is all digits
        // cannot be named here. A handle is checked once and not waited for.
        if (HWND handle = WinDriver::ParseWindowHandle(target))
        {
            if (!IsWindow(handle))
                return Fail(L"no window " + target);
            hWnd = handle;
            return kDone;
        }
        WinDriver::WindowQuery query = Query();
        // Replaces whatever --class said. --title, --part, --pid and --visible still narrow the
        // choice.
        query.strClass = target;
        hWnd = WinDriver::WaitForWindow(query, m_dwTimeout);
        return hWnd != nullptr ? kDone : Fail(L"no window of class " + Quoted(target) + L" appeared");
    }

    // The child named by --id or --text; the window itself when neither is given
    // (unless one is required). 0 when found; otherwise the exit code.
    int ResolveTarget(HWND& hTarget, bool childRequired)
    {
        HWND hWnd = nullptr;
        // A non-zero code means the message is already out, so it is passed on without another
        // one.
        if (int code = ResolveWindow(hWnd))
            return code;
        long long id = 0;
        if (!ReadNumber(m_Line, L"--id", id, m_strError))
            return Fail(m_strError, kUsage);
        // --id wins when --text is given too. The search for the child runs once; the wait in
        // ResolveWindow covers just the window around it.
        if (m_Line.Has(L"--id"))
        {
            hTarget = WinDriver::FindChildById(hWnd, static_cast<int>(id));
            return hTarget != nullptr ? kDone : Fail(L"no child with id " + std::to_wstring(id));
        }
        if (m_Line.Has(L"--text"))
        {
            hTarget = WinDriver::FindChildByText(hWnd, m_Line.Value(L"--text"), m_Line.Value(L"--child-class"));
            return hTarget != nullptr ? kDone : Fail(L"no child with text " + Quoted(m_Line.Value(L"--text")));
        }
        if (childRequired)
            return Fail(L"--id or --text is needed", kUsage);
        hTarget = hWnd;
        return kDone;
    }

    int Start()
    {
        if (m_Line.positional.size() != 1)
            return Fail(L"start needs one program", kUsage);
        WinDriver::CProcess process;
        if (!process.Start(m_Line.positional[0], m_Line.Value(L"--args"), m_Line.Value(L"--dir")))
            return Fail(process.GetError());
        // Printed before the wait, so a script has the id for cleaning up even when the window
        // does not appear.
        Print(L"pid=" + std::to_wstring(process.GetProcessId()));
        // Without a class or title there is nothing to wait for, and the command is done as soon
        // as the program has been started.
        if (!m_Line.Has(L"--class") && !m_Line.Has(L"--title"))
            return kDone;
        WinDriver::WindowQuery query = Query();
        // Without --own a window of another process is accepted too, for programs that hand over
        // to a second one. With it, the new id replaces --pid.
        if (m_Line.Flag(L"--own"))
            query.dwProcessId = process.GetProcessId();
        HWND hWnd = WinDriver::WaitForWindow(query, m_dwTimeout);
        // Asked after the wait, to tell a slow program from one that has already ended.
        if (hWnd == nullptr)
            return Fail(process.IsRunning() ? L"the window did not appear" : L"the program ended before its window appeared");
        Print(InfoLine(WinDriver::Describe(hWnd)));
        return kDone;
    }

    int List()
    {
        HWND hWnd = nullptr;
        if (int code = ResolveWindow(hWnd, false))
            return code;
        // With --window the query options help to pick that window, and its descendants are then
        // listed unfiltered. Without it they filter the top-level windows. An empty list is still
        // a success.
        const auto list = hWnd != nullptr ? WinDriver::ListChildWindows(hWnd) : WinDriver::ListTopWindows(Query());
        for (const auto& info : list)
            Print(InfoLine(info));
        return kDone;
    }

    int Wait()
    {
        const WinDriver::WindowQuery query = Query();
        // --visible or --part alone would be met by practically any window on the desktop, so one
        // of the narrowing options is required.
        if (query.strClass.empty() && query.strTitle.empty() && query.dwProcessId == 0)
            return Fail(L"wait needs --class, --title or --pid", kUsage);
        HWND hWnd = WinDriver::WaitForWindow(query, m_dwTimeout);
        if (hWnd == nullptr)
            return Fail(L"no such window within " + std::to_wstring(m_dwTimeout) + L" ms");
        Print(InfoLine(WinDriver::Describe(hWnd)));
        return kDone;
    }

    int Gone()
    {
        const std::wstring target = m_Line.Value(L"--window");
        // ResolveWindow is not used here: it waits for the window to appear and fails when there
        // is none, while here its absence is the success.
        HWND hWnd = WinDriver::ParseWindowHandle(target);
        if (hWnd == nullptr)
        {
            // A class: gone when no window of it is left.
            if (target.empty())
                return Fail(L"--window is needed", kUsage);
            WinDriver::WindowQuery query = Query();
            query.strClass = target;
            ULONGLONG end = GetTickCount64() + m_dwTimeout;
            for (;;)
            {
                // --hidden plays no part for a class. With --visible hidden windows do not match,
                // so they count as gone.
                const auto found = WinDriver::FindTopWindows(query);
                if (found.empty())
                    return kDone;
                // Tested after the search, so a timeout of 0 still looks once.
                if (GetTickCount64() >= end)
                    return Fail(L"the window is still there");
                Sleep(50);
            }
        }
        return WinDriver::WaitForWindowGone(hWnd, m_dwTimeout, m_Line.Flag(L"--hidden")) ? kDone
                                                                                         : Fail(L"the window is still there");
    }

    int FindChild()
    {
        HWND hChild = nullptr;
        if (int code = ResolveTarget(hChild, true))
            return code;
        Print(InfoLine(WinDriver::Describe(hChild)));
        return kDone;
    }

    int Text()
    {
        HWND hTarget = nullptr;
        if (int code = ResolveTarget(hTarget, false))
            return code;
        std::wstring text;
        if (!WinDriver::ReadText(hTarget, text, m_dwTimeout))
            return Fail(L"the window did not answer");
        // Printed as it is, without quotes or escapes, so a text of several lines gives several
        // lines of output.
        Print(text);
        return kDone;
    }

    int Rect()
    {
        HWND hTarget = nullptr;
        if (int code = ResolveTarget(hTarget, false))
            return code;
        RECT rc;
        if (!WinDriver::GetRect(hTarget, rc))
            return Fail(L"no rectangle");
        Print(RectText(rc));
        return kDone;
    }

    int Click()
    {
        HWND hButton = nullptr;
        // A child must be named; the window itself is not taken as the button by default.
        if (int code = ResolveTarget(hButton, true))
            return code;
        std::wstring reason;
        const auto mode = m_Line.Flag(L"--command") ? WinDriver::ClickMode::Command : WinDriver::ClickMode::ButtonClick;
        if (!WinDriver::ClickButton(hButton, mode, m_Line.Flag(L"--force"), &reason))
            return Fail(L"not clicked: " + reason);
        // Done means that the click was posted. The program may not have handled it yet, so a
        // script has to wait for the effect, for example with wait or gone.
        return kDone;
    }

    int Command()
    {
        HWND hWnd = nullptr;
        // --id is the command's id here and not a child's, so the message goes to the window
        // itself.
        if (int code = ResolveWindow(hWnd))
            return code;
        long long id = 0, notify = 0;
        if (!m_Line.Has(L"--id"))
            return Fail(L"--id is needed", kUsage);
        // Without --notify the code stays 0, and no control is passed along, so the message looks
        // like a menu choice.
        if (!ReadNumber(m_Line, L"--id", id, m_strError) || !ReadNumber(m_Line, L"--notify", notify, m_strError))
            return Fail(m_strError, kUsage);
        if (!WinDriver::SendCommand(hWnd, static_cast<int>(id), static_cast<int>(notify), nullptr,
                                    m_Line.Flag(L"--send"), m_dwTimeout))
            return Fail(L"the command did not get through");
        return kDone;
    }

    int Message(bool send)
    {
        HWND hTarget = nullptr;
        // Here --id and --text pick the child that gets the message; without them it goes to the
        // window.
        if (int code = ResolveTarget(hTarget, false))
            return code;
        long long message = 0, wParam = 0, lParam = 0;
        if (!m_Line.Has(L"--msg"))
            return Fail(L"--msg is needed", kUsage);
        if (!ReadNumber(m_Line, L"--msg", message, m_strError) || !ReadNumber(m_Line, L"--wparam", wParam, m_strError) ||
            !ReadNumber(m_Line, L"--lparam", lParam, m_strError))
            return Fail(m_strError, kUsage);
        const UINT msg = static_cast<UINT>(message);
        // The number was read as signed, so --wparam -1 arrives with all bits set.
        const auto wp = static_cast<WPARAM>(wParam);
        const auto lp = static_cast<LPARAM>(lParam);
        if (!send)
            return WinDriver::PostMsg(hTarget, msg, wp, lp) ? kDone : Fail(L"not posted");
        LRESULT result = 0;
        if (!WinDriver::SendMsg(hTarget, msg, wp, lp, &result, m_dwTimeout))
            return Fail(L"no answer within " + std::to_wstring(m_dwTimeout) + L" ms");
        // Printed as signed, so an answer with all bits set shows as -1, which is how list and
        // combo boxes report an error.
        Print(std::to_wstring(static_cast<long long>(result)));
        return kDone;
    }

    int Type(bool typeChars)
    {
        HWND hTarget = nullptr;
        // Tests for presence and not for content: settext with an empty value clears the text. It
        // comes before the window is resolved, so a bad command line fails without waiting.
        if (!m_Line.Has(L"--value"))
            return Fail(L"--value is needed", kUsage);
        if (int code = ResolveTarget(hTarget, false))
            return code;
        const std::wstring value = m_Line.Value(L"--value");
        const bool done = typeChars ? WinDriver::TypeText(hTarget, value, m_dwTimeout)
                                    : WinDriver::SetText(hTarget, value, m_dwTimeout);
        return done ? kDone : Fail(L"the window did not take the text");
    }

    int Shot()
    {
        if (m_Line.positional.size() != 1)
            return Fail(L"shot needs one file name", kUsage);
        HWND hWnd = nullptr;
        // Null without --window, which SaveScreenshot takes as the whole screen.
        if (int code = ResolveWindow(hWnd, false))
            return code;
        std::wstring reason;
        if (!WinDriver::SaveScreenshot(m_Line.positional[0], hWnd, &reason))
            return Fail(reason);
        Print(m_Line.positional[0]);
        return kDone;
    }

    // Lists the rows (depth and text), or finds the first row that starts with --text,
    // prints its rectangle and clicks it with the real mouse when asked.
    int Tree()
    {
        // --text names the row here, not a child window.
        HWND hTree = nullptr;
        if (int code = ResolveWindow(hTree))
            return code;
        long long id = 0;
        if (!ReadNumber(m_Line, L"--id", id, m_strError))
            return Fail(m_strError, kUsage);
        // The search runs only when --id is given; otherwise the window from --window must be the
        // tree itself.
        if (m_Line.Has(L"--id") && (hTree = WinDriver::FindChildById(hTree, static_cast<int>(id))) == nullptr)
            return Fail(L"no child with id " + std::to_wstring(id));
        if (!m_Line.Has(L"--text"))
        {
            // A tree without rows prints nothing and still counts as done.
            for (const WinDriver::TreeRow& row : WinDriver::ListTreeRows(hTree, m_dwTimeout))
                Print(std::to_wstring(row.nDepth) + L" " + Quoted(row.strText));
            return kDone;
        }
        WinDriver::TreeRow row;
        // One end time serves both loops below, so time spent finding the row is taken from the
        // wait for its rectangle. Each loop tries at least once, and a single call may itself take
        // up to the timeout.
        ULONGLONG end = GetTickCount64() + m_dwTimeout;
        while (!WinDriver::FindTreeRow(hTree, m_Line.Value(L"--text"), row, m_dwTimeout))
        {
            if (GetTickCount64() >= end)
                return Fail(L"no row starts with " + Quoted(m_Line.Value(L"--text")));
            Sleep(100);
        }
        // A parent just opened lays its rows out when the tree gets to it.
        RECT rc{};
        while (!WinDriver::GetTreeRowRect(hTree, row.hItem, rc, m_dwTimeout))
        {
            if (GetTickCount64() >= end)
                return Fail(L"the row has no rectangle on screen");
            Sleep(100);
        }
        // Printed before the click, so the position is known even when the click fails.
        Print(Quoted(row.strText) + L" " + RectText(rc));
        // With both flags given, --dblclick decides and the row gets two clicks.
        if ((m_Line.Flag(L"--click") || m_Line.Flag(L"--dblclick")) && !WinDriver::ClickAt(rc, m_Line.Flag(L"--dblclick")))
            return Fail(L"the mouse did not move there");
        return kDone;
    }

    // A reference, so the command line must outlive the runner; in wmain it does.
    const CommandLine& m_Line;
    DWORD m_dwTimeout = WinDriver::kDefaultTimeout;
    // 0 until Run has read --pid, and 0 means any process.
    long long m_nPid = 0;
    std::wstring m_strError;
};
} // namespace

int wmain(int argc, wchar_t** argv)
{
    CommandLine line;
    std::wstring error;
    if (!Parse(argc, argv, line, error))
    {
        // The usage text follows just for errors found by Parse. A mistake that the runner finds
        // gives the same exit code with a single line of explanation.
        Fail(error, kUsage);
        WriteOut(GetStdHandle(STD_ERROR_HANDLE), kUsageText);
        return kUsage;
    }
    return CRunner(line).Run();
}
