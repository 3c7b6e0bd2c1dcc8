#include <windows.h>

#include "tests/channel/ChannelTestSupport.h"

#include <cstring>

#include "tests/support/Pump.h"

namespace KivTest {

namespace {

// A message number nothing posts: a peek for it takes only the sent messages.
constexpr UINT kNoPostedMessage = 0xBFFF;

std::wstring ProgramFolder()
{
    WCHAR path[MAX_PATH];
    DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    while (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/')
        --length;
    return std::wstring(path, length);
}

} // namespace

void CPacketRecorder::Record(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize, HWND hWndSend)
{
    const DWORD dwSend = ::InSendMessageEx(nullptr);
    ReceivedPacket packet{wMainCmdID, wSubCmdID, {}, pData == nullptr, hWndSend,
                          (dwSend & ISMEX_SEND) != 0 && (dwSend & ISMEX_REPLIED) == 0};
    if (pData != nullptr)
        packet.data.assign(static_cast<const BYTE*>(pData), static_cast<const BYTE*>(pData) + wDataSize);
    packets.push_back(packet);
    if (onPacket)
        onPacket(packets.back());
}

std::vector<ReceivedPacket> CPacketRecorder::Data() const
{
    std::vector<ReceivedPacket> data;
    for (const ReceivedPacket& packet : packets)
    {
        if (packet.wMainCmdID != PEER_MAIN)
            data.push_back(packet);
    }
    return data;
}

size_t CPacketRecorder::CountPeer(WORD wSub) const
{
    size_t count = 0;
    for (const ReceivedPacket& packet : packets)
        count += packet.IsPeer(wSub) ? 1 : 0;
    return count;
}

CChannelPeer::~CChannelPeer()
{
    if (m_Process.hProcess != nullptr)
    {
        if (::WaitForSingleObject(m_Process.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_Process.hProcess, 0);
        ::WaitForSingleObject(m_Process.hProcess, 5000);
        ::CloseHandle(m_Process.hProcess);
        ::CloseHandle(m_Process.hThread);
    }
    if (m_hJob != nullptr)
        ::CloseHandle(m_hJob);
}

bool CChannelPeer::Start(HWND hWndHome, CPacketRecorder& recorder)
{
    std::wstring command = L"\"" + ProgramFolder() + L"ChannelPeer.exe\" /Transmittal:" +
        std::to_wstring(static_cast<long long>(reinterpret_cast<LONG_PTR>(hWndHome))) + L" /Parent:" +
        std::to_wstring(::GetCurrentProcessId());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                          nullptr, nullptr, &startup, &m_Process))
    {
        m_Process = PROCESS_INFORMATION{};
        return false;
    }
    // A test that dies must not leave its peer behind.
    m_hJob = ::CreateJobObjectW(nullptr, nullptr);
    if (m_hJob != nullptr)
    {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        ::SetInformationJobObject(m_hJob, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
        ::AssignProcessToJobObject(m_hJob, m_Process.hProcess);
    }
    ::ResumeThread(m_Process.hThread);

    const size_t before = recorder.packets.size();
    auto hello = [&] {
        for (size_t i = before; i < recorder.packets.size(); ++i)
        {
            if (recorder.packets[i].IsPeer(PEER_SUB_HELLO))
            {
                m_hWndPeer = recorder.packets[i].hWndSend;
                return true;
            }
        }
        return ::WaitForSingleObject(m_Process.hProcess, 0) == WAIT_OBJECT_0;
    };
    return PumpMessagesUntil(hello, 30000) && m_hWndPeer != nullptr;
}

DWORD CChannelPeer::WaitExit(DWORD dwTimeoutMs)
{
    DWORD code = STILL_ACTIVE;
    if (m_Process.hProcess != nullptr &&
        PumpMessagesUntil([&] { return ::WaitForSingleObject(m_Process.hProcess, 0) == WAIT_OBJECT_0; }, dwTimeoutMs))
        ::GetExitCodeProcess(m_Process.hProcess, &code);
    return code;
}

tagPeerRaw RawPacket(ULONG_PTR dwData, DWORD cbData, WORD wVersion, WORD wPacketSize, WORD wMain, WORD wSub)
{
    tagPeerRaw raw{};
    raw.dwData = static_cast<DWORD>(dwData);
    raw.cbData = cbData;
    raw.wVersion = wVersion;
    raw.wPacketSize = wPacketSize;
    raw.wMainCmdID = wMain;
    raw.wSubCmdID = wSub;
    raw.cbFill = 0x5A;
    raw.bySender = PEER_SENDER_OWN;
    raw.dwCount = 1;
    return raw;
}

tagPeerRaw GoodRawPacket(ULONG_PTR dwData, WORD wMain, WORD wSub, WORD wDataSize, BYTE cbFill)
{
    tagPeerRaw raw = RawPacket(dwData, sizeof(tagIPCHead) + wDataSize, IPC_VERSION,
                               WORD(sizeof(tagIPCHead) + wDataSize), wMain, wSub);
    raw.cbFill = cbFill;
    return raw;
}

std::vector<BYTE> SendCommandRecord(ULONG_PTR dwMode, WORD wMain, WORD wSub, DWORD dwCount,
                                    const std::vector<BYTE>& data, DWORD dwDataSize, HWND hWndTarget)
{
    tagPeerSend send{static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(hWndTarget)), static_cast<DWORD>(dwMode), wMain,
                     wSub, dwCount, dwDataSize == 0xFFFFFFFF ? DWORD(data.size()) : dwDataSize};
    std::vector<BYTE> record(sizeof(send) + data.size());
    std::memcpy(record.data(), &send, sizeof(send));
    if (!data.empty())
        std::memcpy(record.data() + sizeof(send), data.data(), data.size());
    return record;
}

void DispatchSentOnly()
{
    MSG msg;
    ::PeekMessageW(&msg, nullptr, kNoPostedMessage, kNoPostedMessage, PM_NOREMOVE);
}

bool PumpSentUntil(const std::function<bool()>& done, DWORD dwTimeoutMs)
{
    const ULONGLONG end = ::GetTickCount64() + dwTimeoutMs;
    while (!done())
    {
        if (::GetTickCount64() >= end)
            return false;
        DispatchSentOnly();
        if (done())
            break;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
    }
    return true;
}

void DrainThreadQueue()
{
    // Bounded: a window that keeps asking to be painted must not hold the test forever.
    MSG msg;
    for (int pass = 0; pass < 1000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); ++pass)
        DispatchPending();
}

} // namespace KivTest
