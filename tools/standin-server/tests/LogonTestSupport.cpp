#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "tools/standin-server/tests/LogonTestSupport.h"

#include "platform/keel/KivEncrypt.h"
#include "shared/wire/Handshake.h"
#include "shared/wire/WireFrame.h"

#include <cstring>

namespace
{
struct CWinsockUser
{
    CWinsockUser()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~CWinsockUser() { WSACleanup(); }
} g_Winsock;

std::string ReadWholeFile(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

bool WriteWholeFile(const std::wstring& path, const std::string& text)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    return ok;
}

std::wstring ProgramFolder()
{
    WCHAR path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

bool WaitReadable(SOCKET s, DWORD timeoutMs)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval limit{long(timeoutMs / 1000), long(timeoutMs % 1000) * 1000};
    return select(0, &readable, nullptr, nullptr, &limit) == 1;
}

template <typename T>
std::vector<BYTE> BytesOf(const T& record)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof(T));
}

template <size_t N>
void Put(WCHAR (&field)[N], const std::wstring& text)
{
    for (size_t i = 0; i + 1 < N && i < text.size(); ++i)
        field[i] = text[i];
}
} // namespace

CServerProcess::~CServerProcess()
{
    if (m_Process.hProcess != nullptr)
    {
        TerminateProcess(m_Process.hProcess, 0);
        WaitForSingleObject(m_Process.hProcess, 5000);
        CloseHandle(m_Process.hProcess);
        CloseHandle(m_Process.hThread);
    }
    if (m_hJob != nullptr)
        CloseHandle(m_hJob);
    if (!m_Folder.empty())
    {
        for (LPCWSTR name : {L"scenario.ini", L"ready.txt", L"ready.txt.part", L"server.log"})
            DeleteFileW((m_Folder + name).c_str());
        RemoveDirectoryW(m_Folder.c_str());
    }
}

bool CServerProcess::Start(const std::string& scenarioUtf8)
{
    static LONG s_nRun = 0;
    WCHAR temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    m_Folder = std::wstring(temp) + L"standin-logon-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
        std::to_wstring(InterlockedIncrement(&s_nRun)) + L"\\";
    CreateDirectoryW(m_Folder.c_str(), nullptr);
    const std::wstring scenario = m_Folder + L"scenario.ini";
    const std::wstring ready = m_Folder + L"ready.txt";
    if (!WriteWholeFile(scenario, scenarioUtf8))
        return false;
    std::wstring command = L"\"" + ProgramFolder() + L"StandinServer.exe\" --scenario \"" + scenario +
        L"\" --logon-port 0 --probe-port off --ready \"" + ready + L"\" --log \"" + m_Folder + L"server.log\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &m_Process))
    {
        m_Process = PROCESS_INFORMATION{};
        return false;
    }
    // A test that dies must not leave its server listening.
    m_hJob = CreateJobObjectW(nullptr, nullptr);
    if (m_hJob != nullptr)
    {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(m_hJob, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
        AssignProcessToJobObject(m_hJob, m_Process.hProcess);
    }
    ResumeThread(m_Process.hThread);
    const ULONGLONG end = GetTickCount64() + 30000;
    while (GetTickCount64() < end)
    {
        const std::string text = ReadWholeFile(ready);
        const size_t logon = text.find("logon=");
        if (logon != std::string::npos && text.find("probe=") != std::string::npos)
        {
            m_wPort = WORD(std::stoul(text.substr(logon + 6)));
            return true;
        }
        if (WaitForSingleObject(m_Process.hProcess, 20) == WAIT_OBJECT_0)
            return false;
    }
    return false;
}

std::string CServerProcess::Log() const
{
    return ReadWholeFile(m_Folder + L"server.log");
}

bool CServerProcess::LogHas(const std::string& line) const
{
    return Log().find(line + "\r\n") != std::string::npos;
}

bool CServerProcess::WaitForLog(const std::string& line, DWORD timeoutMs) const
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!LogHas(line))
    {
        if (GetTickCount64() >= end)
            return false;
        Sleep(20);
    }
    return true;
}

DWORD CServerProcess::WaitExit(DWORD timeoutMs)
{
    DWORD code = STILL_ACTIVE;
    if (m_Process.hProcess != nullptr && WaitForSingleObject(m_Process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_Process.hProcess, &code);
    return code;
}

CLogonLink::~CLogonLink()
{
    if (m_hSocket != INVALID_SOCKET)
        closesocket(m_hSocket);
}

bool CLogonLink::Open(WORD port)
{
    m_hSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(m_hSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return false;
    BOOL noDelay = TRUE;
    setsockopt(m_hSocket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof(noDelay));
    tagFrame challenge;
    if (!Recv(challenge) || challenge.wMain != SOCKET_CHALLENGE || challenge.Data.size() != CHALLENGE_DATA_SIZE)
        return false;
    LONG value = 0;
    std::memcpy(&value, challenge.Data.data(), 4);
    WCHAR sum[CHALLENGE_SUM_CHARS];
    FormatChallengeSum(value, CHALLENGE_ADDEND_DEFAULT, sum);
    WCHAR first[33];
    WCHAR second[CHALLENGE_ANSWER_CHARS];
    if (!CKivEncrypt::MD5Encrypt(sum, first) || !CKivEncrypt::MD5Encrypt(first, second))
        return false;
    const BYTE* p = reinterpret_cast<const BYTE*>(second);
    return Send(SOCKET_CHALLENGE, SOCKET_CHALLENGE, std::vector<BYTE>(p, p + CHALLENGE_ANSWER_SIZE));
}

bool CLogonLink::Send(WORD mainCmd, WORD subCmd, const std::vector<BYTE>& data)
{
    std::vector<BYTE> frame(WireFrameSize(data.size()));
    if (WireEncodeFrame(frame.data(), frame.size(), mainCmd, subCmd, data.data(), data.size()) == 0)
        return false;
    const char* p = reinterpret_cast<const char*>(frame.data());
    size_t left = frame.size();
    while (left > 0)
    {
        const int n = send(m_hSocket, p, int(left), 0);
        if (n <= 0)
            return false;
        p += n;
        left -= size_t(n);
    }
    return true;
}

bool CLogonLink::RecvExact(void* data, size_t size, DWORD timeoutMs)
{
    char* p = static_cast<char*>(data);
    while (size > 0)
    {
        if (!WaitReadable(m_hSocket, timeoutMs))
            return false;
        const int n = recv(m_hSocket, p, int(size), 0);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool CLogonLink::Recv(tagFrame& frame, DWORD timeoutMs)
{
    BYTE head[WIRE_HEAD_SIZE];
    if (!RecvExact(head, sizeof(head), timeoutMs))
        return false;
    DWORD size = 0;
    std::memcpy(&size, head, 4);
    if (size < WIRE_HEAD_SIZE || size > WIRE_MAX_PACKET)
        return false;
    std::vector<BYTE> whole(size);
    std::memcpy(whole.data(), head, sizeof(head));
    if (!RecvExact(whole.data() + sizeof(head), size - sizeof(head), timeoutMs))
        return false;
    tagWireFrame decoded;
    size_t used = 0;
    if (WireDecodeFrame(whole.data(), whole.size(), decoded, used) != WireError::None)
        return false;
    frame.wMain = decoded.CommandInfo.wMainCmdID;
    frame.wSub = decoded.CommandInfo.wSubCmdID;
    frame.Data.assign(decoded.pcbData, decoded.pcbData + decoded.wDataSize);
    return true;
}

std::vector<tagFrame> CLogonLink::RecvThrough(WORD mainCmd, WORD subCmd, DWORD timeoutMs)
{
    std::vector<tagFrame> frames;
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;)
    {
        const ULONGLONG now = GetTickCount64();
        tagFrame frame;
        if (now >= end || !Recv(frame, DWORD(end - now)))
            return {};
        frames.push_back(std::move(frame));
        if (frames.back().wMain == mainCmd && frames.back().wSub == subCmd)
            return frames;
    }
}

bool CLogonLink::Quiet(DWORD timeoutMs)
{
    return !WaitReadable(m_hSocket, timeoutMs);
}

int CLogonLink::WaitClose(DWORD timeoutMs)
{
    if (!WaitReadable(m_hSocket, timeoutMs))
        return -2;
    char byte;
    const int n = recv(m_hSocket, &byte, 1, 0);
    if (n == 0)
        return 0;
    return n > 0 ? -1 : WSAGetLastError();
}

std::wstring Md5(const std::wstring& text)
{
    WCHAR out[33] = {};
    CKivEncrypt::MD5Encrypt(text.c_str(), out);
    return out;
}

std::vector<BYTE> AccountRequest(const std::wstring& account, const std::wstring& password, BYTE flags,
                                 const std::wstring& idCard)
{
    tagLogonAccountRequest request{};
    request.dwPlazaVersion = 0x06060003;
    Put(request.szMachineID, L"0123456789ABCDEF0123456789ABCDEF");
    Put(request.szPassword, Md5(password));
    Put(request.szAccounts, account);
    request.cbLogonFlags = flags;
    request.cbIdCardFlag = idCard.empty() ? 0 : 1;
    Put(request.szIdCard, idCard);
    return BytesOf(request);
}

std::vector<BYTE> GameIdRequest(DWORD gameId, const std::wstring& password, BYTE flags, const std::wstring& idCard)
{
    tagLogonGameIdRequest request{};
    request.dwPlazaVersion = 0x06060003;
    request.dwGameID = gameId;
    Put(request.szPassword, Md5(password));
    request.cbLogonFlags = flags;
    request.cbIdCardFlag = idCard.empty() ? 0 : 1;
    Put(request.szIdCard, idCard);
    return BytesOf(request);
}

std::vector<BYTE> WeChatRequest(const std::wstring& unionId, const std::wstring& token)
{
    tagLogonWeChatRequest request{};
    request.dwPlazaVersion = 0x06060003;
    Put(request.szUnionID, unionId);
    Put(request.szToken, token);
    return BytesOf(request);
}

std::vector<BYTE> Words(std::initializer_list<WORD> words)
{
    std::vector<BYTE> bytes;
    for (WORD w : words)
    {
        bytes.push_back(BYTE(w));
        bytes.push_back(BYTE(w >> 8));
    }
    return bytes;
}

std::string Narrow(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string Commands(const std::vector<tagFrame>& frames)
{
    std::string text;
    for (const tagFrame& frame : frames)
        text += (text.empty() ? "" : " ") + std::to_string(frame.wMain) + "/" + std::to_string(frame.wSub);
    return text;
}
