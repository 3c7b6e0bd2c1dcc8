/*
 * Prepares one scripted lobby process, runs it and reads back the logs. The constructor makes the
 * folder that holds scripts and logs; the lobby gets its paths on the command line, while the
 * client's travel in environment variables, so those must be set before Start. Wait yields the
 * exit code, and WaitForLine polls a log while the lobby runs. The destructor ends the process,
 * clears the variables and removes the folder. The free functions build script text that can be
 * joined.
 */
#include "tests/tools/scripted-lobby/LobbyRun.h"

#include <cctype>
#include <sstream>

#include <gtest/gtest.h>

#include "lobby/room/ClientLauncher.h"
#include "tests/support/Pump.h"

namespace LobbyRun
{
namespace
{
std::string Narrow(const std::wstring& text)
{
    // WideCharToMultiByte treats a zero length as an error, so empty text returns before the call.
    if (text.empty())
        return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string ReadText(const std::wstring& strPath)
{
    // Full sharing lets a log be read while another process still has it open for writing.
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    // A log not created yet reads as empty, so callers that poll simply find no lines.
    if (hFile == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char buffer[8192];
    DWORD dwRead = 0;
    while (::ReadFile(hFile, buffer, sizeof(buffer), &dwRead, nullptr) && dwRead > 0)
        text.append(buffer, dwRead);
    ::CloseHandle(hFile);
    return text;
}

std::wstring ProgramFolder()
{
    WCHAR szPath[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath, n);
    // Drops the last separator too: C:\out\Test.exe gives C:\out, and Start adds its own
    // backslash.
    return path.substr(0, path.find_last_of(L"\\/"));
}
} // namespace

// Every line ends in a newline, the last one included, so blocks can be joined with a plain +, as
// Activated does.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string Hex(const void* pData, size_t nSize)
{
    static const char kDigits[] = "0123456789abcdef";
    const BYTE* pBytes = static_cast<const BYTE*>(pData);
    std::string out;
    for (size_t i = 0; i < nSize; ++i)
    {
        // High half first: the bytes 0A FF become "0aff".
        out += kDigits[pBytes[i] >> 4];
        out += kDigits[pBytes[i] & 15];
    }
    return out;
}

std::string Configured(DWORD dwSelfID, DWORD dwTimeout)
{
    return Lines({"self " + std::to_string(dwSelfID), "timeout " + std::to_string(dwTimeout), "start", "expect 2 1",
                  "config"});
}

std::string Activated(DWORD dwSelfID, DWORD dwTimeout)
{
    return Configured(dwSelfID, dwTimeout) + Lines({"activate"});
}

std::string ClosedWithinTheWait()
{
    // The bound is the launcher's own constant, so the script follows a change made there.
    return Lines({"timeout " + std::to_string(CClientLauncher::kCloseWait), "close", "exited 0"});
}

std::string ClosedWhenAsked()
{
    return Lines({"timeout 20000", "close", "exited 0"});
}

CLobbyRun::CLobbyRun(LPCWSTR pszTag)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    std::wstring strName;
    if (const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info())
    {
        // Anything but a letter or digit becomes an underscore, so the name stays a single path
        // component: Draws/3 gives Draws_3.
        for (const char* p = pInfo->name(); *p != 0; ++p)
            strName += isalnum(static_cast<unsigned char>(*p)) ? wchar_t(*p) : L'_';
    }
    // The process id keeps test programs that run side by side apart. Outside a running test the
    // name part is empty.
    m_strFolder = std::wstring(szTemp) + pszTag + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + strName;
    ::CreateDirectoryW(m_strFolder.c_str(), nullptr);
}

CLobbyRun::~CLobbyRun()
{
    if (m_hLobby != nullptr)
    {
        // Only a lobby still running is terminated. TerminateProcess returns before the process is
        // gone, so the next wait gives it up to five seconds to end before its files are deleted.
        if (::WaitForSingleObject(m_hLobby, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_hLobby, 1);
        ::WaitForSingleObject(m_hLobby, 5000);
        ::CloseHandle(m_hLobby);
    }
    // A null value removes the variable from this process, so later tests do not pass it on.
    for (const std::wstring& name : m_Environment)
        ::SetEnvironmentVariableW(name.c_str(), nullptr);
    WIN32_FIND_DATAW find;
    HANDLE hFind = ::FindFirstFileW((m_strFolder + L"\\*").c_str(), &find);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            // The check also passes over the . and .. entries. The files go first because
            // RemoveDirectoryW needs an empty folder.
            if ((find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ::DeleteFileW(Path(find.cFileName).c_str());
        } while (::FindNextFileW(hFind, &find));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(m_strFolder.c_str());
}

std::wstring CLobbyRun::Path(LPCWSTR pszName) const
{
    return m_strFolder + L"\\" + pszName;
}

std::string CLobbyRun::ScriptPath(LPCWSTR pszName) const
{
    return Narrow(Path(pszName));
}

void CLobbyRun::WriteText(LPCWSTR pszName, const std::string& strText) const
{
    HANDLE hFile = ::CreateFileW(Path(pszName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // On failure this leaves only WriteText: the test is marked as failed, but the caller goes on.
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, strText.data(), DWORD(strText.size()), &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

void CLobbyRun::UseClientScript(const std::string& strScript)
{
    WriteText(L"client.txt", strScript);
    SetEnvironment(L"KIV_CLIENT_SCRIPT", Path(L"client.txt"));
    SetEnvironment(L"KIV_CLIENT_LOG", Path(L"client.log"));
}

// Changes this process's own environment, which the lobby inherits because Start passes no block
// of its own. The name is kept for the destructor.
void CLobbyRun::SetEnvironment(LPCWSTR pszName, const std::wstring& strValue)
{
    ::SetEnvironmentVariableW(pszName, strValue.c_str());
    m_Environment.push_back(pszName);
}

bool CLobbyRun::Start(const std::string& strScript)
{
    WriteText(L"lobby.txt", strScript);
    const std::wstring strProgram = ProgramFolder() + L"\\ScriptedLobby.exe";
    // The quotes keep a temporary path with spaces in one argument. The string is not const
    // because CreateProcessW may write into the command line.
    std::wstring strCommandLine =
        L"ScriptedLobby.exe \"" + Path(L"lobby.txt") + L"\" \"" + Path(L"lobby.log") + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(strProgram.c_str(), strCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    // Kept open for Wait, which needs it for the exit code; the destructor closes it.
    m_hLobby = process.hProcess;
    return true;
}

int CLobbyRun::Wait(DWORD dwTimeout)
{
    // A lobby that was never started gives the same answer as one that ran out of time. After a
    // timeout the process goes on, and Wait can be called again.
    if (m_hLobby == nullptr || ::WaitForSingleObject(m_hLobby, dwTimeout) != WAIT_OBJECT_0)
        return kStillRunning;
    DWORD dwExitCode = 0;
    ::GetExitCodeProcess(m_hLobby, &dwExitCode);
    return int(dwExitCode);
}

int CLobbyRun::Run(const std::string& strScript, DWORD dwTimeout)
{
    if (!Start(strScript))
        return kStillRunning;
    return Wait(dwTimeout);
}

std::vector<std::string> CLobbyRun::Log(LPCWSTR pszName) const
{
    std::vector<std::string> lines;
    std::istringstream in(ReadText(Path(pszName)));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> CLobbyRun::LobbyLog() const
{
    return Log(L"lobby.log");
}

std::vector<std::string> CLobbyRun::ClientLog() const
{
    return Log(L"client.log");
}

std::vector<std::string> CLobbyRun::Starting(const std::vector<std::string>& lines, const std::string& strPrefix)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
    {
        // A line shorter than the prefix does not match; an empty prefix matches every line.
        if (line.compare(0, strPrefix.size(), strPrefix) == 0)
            out.push_back(line);
    }
    return out;
}

std::string CLobbyRun::WaitForLine(LPCWSTR pszLog, const std::string& strPrefix, DWORD dwTimeout) const
{
    std::string found;
    // Pumping instead of sleeping keeps this thread's windows and timers served. Each pass reads
    // the whole log again, so a line written before the call is found too, and the first match in
    // the file is returned.
    KivTest::PumpMessagesUntil(
        [&] {
            const std::vector<std::string> lines = Starting(Log(pszLog), strPrefix);
            if (!lines.empty())
                found = lines.front();
            return !found.empty();
        },
        dwTimeout);
    return found;
}

std::string CLobbyRun::Describe() const
{
    std::string text = "lobby log:\n";
    // Long lines are cut to 160 characters to keep the failure message readable.
    for (const std::string& line : LobbyLog())
        text += "  " + line.substr(0, 160) + "\n";
    text += "client log:\n";
    for (const std::string& line : ClientLog())
        text += "  " + line.substr(0, 160) + "\n";
    return text;
}
} // namespace LobbyRun
