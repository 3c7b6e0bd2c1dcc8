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

bool CStandinLogonServer::Start(LPCWSTR pszTag)
{
    m_strReady = ProgramFolder() + L"\\e2e-" + pszTag + L"-" + std::to_wstring(::GetCurrentProcessId()) + L".ready";
    ::DeleteFileW(m_strReady.c_str());
    std::wstring arguments = L"--scenario scenarios\\sample.ini --logon-port 0 --probe-port 0 --ready \"" +
                             m_strReady + L"\"";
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
}

void ClearRememberedUsers()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VxGamePlatform\\UserInfo");
}
} // namespace EndToEnd
