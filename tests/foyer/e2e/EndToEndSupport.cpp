#include <windows.h>

#include "tests/foyer/e2e/EndToEndSupport.h"

#include <fstream>

namespace EndToEnd
{
std::wstring ProgramFolder()
{
    WCHAR szPath[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath, n);
    return path.substr(0, path.find_last_of(L"\\/"));
}

CStandinLogonServer::~CStandinLogonServer()
{
    Stop();
}

bool CStandinLogonServer::Start(LPCWSTR pszTag, const std::string& addition)
{
    // The prefix's temporary folder: test programs in other display slots have prefixes
    // (and process ids) of their own, but share the program folder.
    WCHAR szTemp[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, szTemp);
    const std::wstring base = std::wstring(szTemp) + L"e2e-" + pszTag + L"-" + std::to_wstring(::GetCurrentProcessId());
    m_strReady = base + L".ready";
    m_strLog = base + L".log";
    ::DeleteFileW(m_strReady.c_str());
    ::DeleteFileW(m_strLog.c_str());
    std::wstring scenario = L"scenarios\\sample.ini";
    if (!addition.empty())
    {
        m_strScenario = base + L".ini";
        std::ifstream sample((ProgramFolder() + L"\\scenarios\\sample.ini").c_str(), std::ios::binary);
        std::ofstream out(m_strScenario.c_str(), std::ios::binary | std::ios::trunc);
        if (!sample || !out)
            return false;
        out << sample.rdbuf() << "\n" << addition << "\n";
        if (!out.flush())
            return false;
        scenario = L"\"" + m_strScenario + L"\"";
    }
    std::wstring arguments = L"--scenario " + scenario +
                             L" --logon-port 0 --probe-port 0 --room-port 0 --ready \"" + m_strReady +
                             L"\" --log \"" + m_strLog + L"\"";
    if (!m_Process.Start(ProgramFolder() + L"\\StandinServer.exe", arguments, ProgramFolder()))
        return false;
    DWORD dwProbePort = 0;
    for (int i = 0; i < 300 && m_dwLogonPort == 0; ++i)
    {
        ::Sleep(50);
        std::ifstream in(m_strReady.c_str());
        std::string line;
        while (std::getline(in, line))
        {
            if (line.rfind("logon=", 0) == 0)
                m_dwLogonPort = std::stoul(line.substr(6));
            else if (line.rfind("probe=", 0) == 0)
                dwProbePort = std::stoul(line.substr(6));
        }
    }
    if (m_dwLogonPort == 0)
        return false;
    const LPCWSTR gate = L"Software\\VxGamePlatform\\Option\\Gate";
    const WCHAR szLocal[] = L"127.0.0.1";
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, gate, L"LogonGate0", REG_SZ, szLocal, sizeof(szLocal)) ==
               ERROR_SUCCESS &&
           ::RegSetKeyValueW(HKEY_CURRENT_USER, gate, L"LogonGate1", REG_SZ, szLocal, sizeof(szLocal)) ==
               ERROR_SUCCESS &&
           ::RegSetKeyValueW(HKEY_CURRENT_USER, gate, L"LogonPort", REG_DWORD, &m_dwLogonPort, sizeof(DWORD)) ==
               ERROR_SUCCESS &&
           ::RegSetKeyValueW(HKEY_CURRENT_USER, gate, L"ProbePort", REG_DWORD, &dwProbePort, sizeof(DWORD)) ==
               ERROR_SUCCESS;
}

void CStandinLogonServer::Stop()
{
    if (m_Process.IsRunning())
        m_Process.Terminate();
    if (!m_strReady.empty())
        ::DeleteFileW(m_strReady.c_str());
    if (!m_strScenario.empty())
        ::DeleteFileW(m_strScenario.c_str());
    if (!m_strLog.empty())
        ::DeleteFileW(m_strLog.c_str());
}

std::vector<std::string> CStandinLogonServer::LogLines() const
{
    std::vector<std::string> lines;
    std::ifstream in(m_strLog.c_str());
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool CStandinLogonServer::WaitForHangUp(const std::vector<std::string>& played, DWORD dwTimeout) const
{
    // "play <link> <what the scenario did>", later "close <link> remote" (or "reset") when
    // the lobby closed it; the server's own closes say "server".
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        std::string link;
        for (const std::string& line : LogLines())
        {
            if (link.empty() && line.rfind("play ", 0) == 0)
            {
                bool all = true;
                for (const std::string& word : played)
                    all = all && line.find(word) != std::string::npos;
                if (all)
                    link = line.substr(5, line.find(' ', 5) - 5);
            }
            else if (!link.empty() && (line == "close " + link + " remote" || line == "close " + link + " reset"))
                return true;
        }
        if (::GetTickCount() - dwStart > dwTimeout)
            return false;
        ::Sleep(50);
    }
}

size_t CStandinLogonServer::CountLogonLinks() const
{
    size_t nLinks = 0;
    for (const std::string& line : LogLines())
        if (line.rfind("accept ", 0) == 0 && line.find(" logon ") != std::string::npos)
            ++nLinks;
    return nLinks;
}

void ClearRememberedUsers()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VxGamePlatform\\UserInfo");
}
} // namespace EndToEnd
