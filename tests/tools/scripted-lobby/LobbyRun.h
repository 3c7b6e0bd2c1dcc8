// A run of the scripted lobby (ScriptedLobby.exe) against a real client: a folder of the
// test's own for the scripts, logs and cues, the lobby started with its script, the
// client's environment, and the logs read back.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace LobbyRun
{
// Exit codes of ScriptedLobby.exe.
constexpr int kPass = 0;
constexpr int kBadScript = 2;
constexpr int kStepFailed = 3;
constexpr int kSetupFailed = 4;
constexpr int kStillRunning = -1;

std::string Lines(std::initializer_list<std::string> lines);
std::string Hex(const void* pData, size_t nSize);

// Script lines: the lobby starts the client as this user and waits for its announcement
// and the configuration; Activated also brings its window to the front.
std::string Configured(DWORD dwSelfID, DWORD dwTimeout);
std::string Activated(DWORD dwSelfID, DWORD dwTimeout);
// Script lines: the lobby closes the client, which must end within the launcher's wait.
std::string ClosedWithinTheWait();
// The close answered by the client's exit, with a bound for many clients at once: dozens of
// game programs ending together under Wine take longer than the lobby's own wait.
std::string ClosedWhenAsked();

class CLobbyRun
{
public:
    // pszTag names the folder (with the process id and the running test's name).
    explicit CLobbyRun(LPCWSTR pszTag);
    ~CLobbyRun();
    CLobbyRun(const CLobbyRun&) = delete;
    CLobbyRun& operator=(const CLobbyRun&) = delete;

    std::wstring Path(LPCWSTR pszName) const;
    // The folder's path as a script writes it (UTF-8).
    std::string ScriptPath(LPCWSTR pszName) const;
    void WriteText(LPCWSTR pszName, const std::string& strText) const;

    // The scripted game client's script and log (KIV_CLIENT_SCRIPT, KIV_CLIENT_LOG) for
    // the client the lobby starts.
    void UseClientScript(const std::string& strScript);
    // Another variable the started client inherits.
    void SetEnvironment(LPCWSTR pszName, const std::wstring& strValue);

    // Starts the lobby with this script (lobby.txt, log lobby.log); false when it cannot.
    bool Start(const std::string& strScript);
    // The lobby's exit code once it has ended within the time, else kStillRunning.
    int Wait(DWORD dwTimeout = 60000);
    int Run(const std::string& strScript, DWORD dwTimeout = 60000);

    std::vector<std::string> LobbyLog() const;
    std::vector<std::string> ClientLog() const;
    std::vector<std::string> Log(LPCWSTR pszName) const;
    static std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& strPrefix);
    // Waits until the log has a line that starts with the prefix; that line, or empty.
    std::string WaitForLine(LPCWSTR pszLog, const std::string& strPrefix, DWORD dwTimeout = 20000) const;
    // Both logs, for a failure message.
    std::string Describe() const;

private:
    std::wstring m_strFolder;
    HANDLE m_hLobby = nullptr;
    std::vector<std::wstring> m_Environment; // set for the run, cleared after it
};
} // namespace LobbyRun
