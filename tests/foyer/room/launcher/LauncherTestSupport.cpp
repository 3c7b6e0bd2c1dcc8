#include "tests/foyer/room/launcher/LauncherTestSupport.h"

#include <sstream>

#include "platform/keel/KivService.h"

namespace LauncherTest
{
void WriteFileText(const std::wstring& strPath, const std::string& strText)
{
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, strText.data(), DWORD(strText.size()), &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

std::string ReadFileText(const std::wstring& strPath)
{
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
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

std::vector<std::string> ReadLines(const std::wstring& strPath)
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFileText(strPath));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

namespace
{
const char* KindName(SinkEvent::Kind eKind)
{
    switch (eKind)
    {
    case SinkEvent::Error:
        return "error";
    case SinkEvent::Close:
        return "close";
    case SinkEvent::Ready:
        return "ready";
    case SinkEvent::Data:
        return "data";
    }
    return "?";
}
} // namespace

std::string Hex(const std::vector<BYTE>& data)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (BYTE b : data)
    {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string Utf8Of(LPCWSTR pszText)
{
    if (pszText == nullptr || *pszText == 0)
        return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, pszText, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, pszText, -1, out.data(), n, nullptr, nullptr);
    out.resize(size_t(n > 0 ? n - 1 : 0));
    return out;
}

std::string SignedHandle(HWND hWnd)
{
    return std::to_string(static_cast<INT32>(reinterpret_cast<INT_PTR>(hWnd)));
}

void* CRecordingSink::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IClientLauncherSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IClientLauncherSink*>(this);
    return nullptr;
}

void CRecordingSink::OnEventProcessError()
{
    m_Events.push_back(SinkEvent{SinkEvent::Error, 0, 0, 0, {}});
}

void CRecordingSink::OnEventProcessClose(DWORD dwExitCode)
{
    m_Events.push_back(SinkEvent{SinkEvent::Close, dwExitCode, 0, 0, {}});
}

void CRecordingSink::OnEventProcessReady(bool bAlreadyRunning)
{
    m_Events.push_back(SinkEvent{SinkEvent::Ready, bAlreadyRunning ? 1u : 0u, 0, 0, {}});
    if (m_pfnOnReady != nullptr && m_pLauncher != nullptr)
        m_pfnOnReady(*m_pLauncher, bAlreadyRunning);
}

void CRecordingSink::OnEventProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize)
{
    const BYTE* pBytes = static_cast<const BYTE*>(pData);
    m_Events.push_back(SinkEvent{SinkEvent::Data, 0, wMainCmdID, wSubCmdID,
                                 std::vector<BYTE>(pBytes, pBytes + (pBytes != nullptr ? wDataSize : 0))});
}

int CRecordingSink::Count(SinkEvent::Kind eKind) const
{
    int n = 0;
    for (const SinkEvent& event : m_Events)
        n += event.eKind == eKind ? 1 : 0;
    return n;
}

std::string CRecordingSink::Describe() const
{
    std::ostringstream out;
    for (const SinkEvent& event : m_Events)
    {
        out << KindName(event.eKind);
        if (event.eKind == SinkEvent::Data)
            out << " " << event.wMain << "/" << event.wSub << " " << event.data.size();
        else if (event.eKind != SinkEvent::Error)
            out << "(" << event.dwValue << ")";
        out << "; ";
    }
    return out.str();
}

void ClientLauncherTest::SetUp()
{
    WCHAR szTemp[MAX_PATH];
    ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, szTemp));
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    std::wstring strName;
    for (const char* p = pInfo->name(); *p != 0; ++p)
        strName += (isalnum(static_cast<unsigned char>(*p)) ? wchar_t(*p) : L'_');
    m_strFolder = std::wstring(szTemp) + L"kiv-launcher-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + strName;
    ::CreateDirectoryW(m_strFolder.c_str(), nullptr);
    ::DeleteFileW(Path(L"client.log").c_str());
    ::DeleteFileW(Path(L"rogue.log").c_str());
    ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", Path(L"client.log").c_str());
    ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", nullptr);

    m_pLauncher = std::make_unique<CClientLauncher>();
    m_Sink.m_pLauncher = m_pLauncher.get();
    ASSERT_TRUE(m_pLauncher->SetLauncherSink(&m_Sink));
}

void ClientLauncherTest::TearDown()
{
    m_pLauncher.reset();
    for (HANDLE hProcess : m_Processes)
    {
        if (::WaitForSingleObject(hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(hProcess, 0);
        ::WaitForSingleObject(hProcess, 5000);
        ::CloseHandle(hProcess);
    }
    m_Processes.clear();
    ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", nullptr);
    ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", nullptr);
    for (LPCWSTR pszName : {L"client.log", L"rogue.log", L"client.txt", L"rogue.txt", L"go", L"again", L"Decoy.exe"})
        ::DeleteFileW(Path(pszName).c_str());
    ::RemoveDirectoryW(m_strFolder.c_str());
}

std::wstring ClientLauncherTest::Path(LPCWSTR pszName) const
{
    return m_strFolder + L"\\" + pszName;
}

void ClientLauncherTest::UseScript(const std::string& strScript)
{
    WriteFileText(Path(L"client.txt"), strScript);
    ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", Path(L"client.txt").c_str());
}

std::vector<std::string> ClientLauncherTest::LogLines(bool bRogue) const
{
    return ReadLines(Path(bRogue ? L"rogue.log" : L"client.log"));
}

std::vector<std::string> ClientLauncherTest::LogLinesStarting(const std::string& strPrefix, bool bRogue) const
{
    std::vector<std::string> lines;
    for (const std::string& line : LogLines(bRogue))
    {
        if (line.compare(0, strPrefix.size(), strPrefix) == 0)
            lines.push_back(line);
    }
    return lines;
}

bool ClientLauncherTest::WaitForLogLine(const std::string& strLine, DWORD dwTimeout) const
{
    return WaitFor(
        [&] {
            for (const std::string& line : LogLines())
            {
                if (line == strLine)
                    return true;
            }
            return false;
        },
        dwTimeout);
}

void ClientLauncherTest::MakeCue(LPCWSTR pszName) const
{
    WriteFileText(Path(pszName), "cue");
}

void ClientLauncherTest::StartConnected(const std::string& strScript)
{
    UseScript(strScript);
    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    ASSERT_TRUE(WaitFor([&] { return m_pLauncher->IsGameClientRunning(); }))
        << "the client never announced itself; its log:\n"
        << ReadFileText(Path(L"client.log"));
}

HANDLE ClientLauncherTest::OpenClient() const
{
    HANDLE hProcess = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE,
                                    m_pLauncher->GetClientProcessId());
    if (hProcess != nullptr)
        const_cast<ClientLauncherTest*>(this)->m_Processes.push_back(hProcess);
    return hProcess;
}

HANDLE ClientLauncherTest::StartRogue(const std::string& strScript, bool bTransmittalKey)
{
    WriteFileText(Path(L"rogue.txt"), strScript);
    WCHAR szFolder[MAX_PATH];
    if (!CKivService::GetWorkDirectory(szFolder, MAX_PATH))
        return nullptr;
    const std::wstring strProgram = std::wstring(szFolder) + L"\\" + kClientProgram;
    std::wstring strCommandLine = std::wstring(kClientProgram) + (bTransmittalKey ? L" /Transmittal:" : L" --rogue ");
    const std::string strHandle = SignedHandle(m_pLauncher->GetChannelWnd());
    strCommandLine += std::wstring(strHandle.begin(), strHandle.end());

    // The rogue's own script and log, through the environment it inherits.
    ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", Path(L"rogue.txt").c_str());
    ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", Path(L"rogue.log").c_str());
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    const BOOL bStarted = ::CreateProcessW(strProgram.c_str(), strCommandLine.data(), nullptr, nullptr, FALSE, 0,
                                           nullptr, nullptr, &si, &pi);
    ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", Path(L"client.txt").c_str());
    ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", Path(L"client.log").c_str());
    if (!bStarted)
        return nullptr;
    ::CloseHandle(pi.hThread);
    m_Processes.push_back(pi.hProcess);
    return pi.hProcess;
}

bool ClientLauncherTest::WaitForProcessEnd(HANDLE hProcess, DWORD dwTimeout) const
{
    return WaitFor([&] { return ::WaitForSingleObject(hProcess, 0) == WAIT_OBJECT_0; }, dwTimeout);
}

} // namespace LauncherTest
