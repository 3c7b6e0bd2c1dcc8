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
    const std::wstring base = ProgramFolder() + L"\\e2e-" + pszTag + L"-" + std::to_wstring(::GetCurrentProcessId());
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
    std::wstring arguments = L"--scenario " + scenario + L" --logon-port 0 --probe-port 0 --ready \"" +
                             m_strReady + L"\" --log \"" + m_strLog + L"\"";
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

size_t CStandinLogonServer::CountLogonLinks() const
{
    std::ifstream in(m_strLog.c_str());
    std::string line;
    size_t nLinks = 0;
    while (std::getline(in, line))
        if (line.rfind("accept ", 0) == 0 && line.find(" logon ") != std::string::npos)
            ++nLinks;
    return nLinks;
}

void ClearRememberedUsers()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VxGamePlatform\\UserInfo");
}
} // namespace EndToEnd
