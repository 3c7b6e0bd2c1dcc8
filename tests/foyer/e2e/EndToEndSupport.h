// What the end-to-end tests share: the stand-in logon server with the sample scenario on
// ports of the system's choice, the lobby's gate settings pointing at it, and a fresh list
// of remembered users.
#pragma once

#include <windows.h>

#include "tools/windriver/WinDriver.h"

#include <string>
#include <vector>

namespace EndToEnd
{
std::wstring ProgramFolder();

class CStandinLogonServer
{
public:
    CStandinLogonServer() = default;
    CStandinLogonServer(const CStandinLogonServer&) = delete;
    CStandinLogonServer& operator=(const CStandinLogonServer&) = delete;
    ~CStandinLogonServer();

    // Starts it, waits for its ports and writes the gate settings; false when it did not
    // come up within 15 seconds. A non-empty addition (UTF-8 scenario text, a [rules]
    // section for instance) is played after the sample scenario.
    bool Start(LPCWSTR pszTag, const std::string& addition = std::string());
    void Stop();
    DWORD GetLogonPort() const { return m_dwLogonPort; }
    // The logon connections it has accepted so far (from its log).
    size_t CountLogonLinks() const;

    // True when the lobby hangs up (not the server) a link on which the server played a
    // line holding every one of the words, within the time: the lobby has acted on the
    // server's last answer there.
    bool WaitForHangUp(const std::vector<std::string>& played, DWORD dwTimeout) const;
    // What the server wrote to its log so far, a line each.
    std::vector<std::string> LogLines() const;

private:

    WinDriver::CProcess m_Process;
    std::wstring m_strReady;
    std::wstring m_strScenario; // written for an addition; removed with the server
    std::wstring m_strLog;
    DWORD m_dwLogonPort = 0;
};

// Forgets every remembered user.
void ClearRememberedUsers();
} // namespace EndToEnd
