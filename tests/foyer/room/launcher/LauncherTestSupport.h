// The launcher against the real channel library and the scripted game client of the build:
// a sink that writes down what the room would hear, a script and a log folder of each
// test's own, and the client's log read back.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/room/ClientLauncher.h"
#include "lobby/room/RoomView.h"
#include "tests/support/Pump.h"

namespace LauncherTest
{
constexpr LPCWSTR kClientProgram = L"TestGameClient.exe";
// The bound of a wait for the client or the launcher: a client's start alone takes seconds
// on a loaded machine. A wait ends as soon as its condition holds.
constexpr DWORD kWaitBound = 30000;

struct SinkEvent
{
    enum Kind
    {
        Error,
        Close,
        Ready,
        Data,
    } eKind;
    DWORD dwValue;  // Close: exit code; Ready: already running
    WORD wMain;
    WORD wSub;
    std::vector<BYTE> data;
};

// What the room would hear. A test may hang a reply on the ready event.
class CRecordingSink : public IClientLauncherSink
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    void OnEventProcessError() override;
    void OnEventProcessClose(DWORD dwExitCode) override;
    void OnEventProcessReady(bool bAlreadyRunning) override;
    void OnEventProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override;

    int Count(SinkEvent::Kind eKind) const;
    std::string Describe() const;

    std::vector<SinkEvent> m_Events;
    // Called from the ready event (the room sends its configuration there).
    void (*m_pfnOnReady)(CClientLauncher& launcher, bool bAlreadyRunning) = nullptr;
    CClientLauncher* m_pLauncher = nullptr;
};

// Each test: its own folder for scripts, logs and cue files, the script and log the
// launcher's client reads from the environment, and a launcher with the sink set.
class ClientLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The script the next client started by the launcher runs (lines joined by '\n').
    void UseScript(const std::string& strScript);
    std::wstring Path(LPCWSTR pszName) const;
    // The client log's lines; of the rogue's log with bRogue.
    std::vector<std::string> LogLines(bool bRogue = false) const;
    // Lines of the log that start with the prefix.
    std::vector<std::string> LogLinesStarting(const std::string& strPrefix, bool bRogue = false) const;
    bool WaitForLogLine(const std::string& strLine, DWORD dwTimeout = kWaitBound) const;
    void MakeCue(LPCWSTR pszName) const;

    // Starts the client through the launcher and waits until it has announced itself.
    void StartConnected(const std::string& strScript);
    // A handle of our own to the launcher's client, to check and end it after the
    // launcher let go of it.
    HANDLE OpenClient() const;
    // A client the launcher did not start, aimed at its channel window, with its script.
    HANDLE StartRogue(const std::string& strScript, bool bTransmittalKey = false);
    // Pumps the thread's messages until the process has ended.
    bool WaitForProcessEnd(HANDLE hProcess, DWORD dwTimeout = kWaitBound) const;

    std::unique_ptr<CClientLauncher> m_pLauncher;
    CRecordingSink m_Sink;
    std::wstring m_strFolder;
    std::vector<HANDLE> m_Processes;  // ended in TearDown if still running
};

void WriteFileText(const std::wstring& strPath, const std::string& strText);
std::string ReadFileText(const std::wstring& strPath);
std::vector<std::string> ReadLines(const std::wstring& strPath);
std::string Hex(const std::vector<BYTE>& data);
std::string Utf8Of(LPCWSTR pszText);
std::string SignedHandle(HWND hWnd);
// Runs the thread's messages (the channel's and the watch timer's) until done holds.
inline bool WaitFor(const std::function<bool()>& done, DWORD dwTimeout = kWaitBound)
{
    return KivTest::PumpMessagesUntil(done, dwTimeout);
}

} // namespace LauncherTest
