#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/IcmpPing.h"

#include <cstring>

namespace
{
// Shared by every pinger of the process, so replies to an earlier pinger's
// echo never match a later one's.
WORD g_wSequence = 0;

constexpr size_t kIpv4HeadMin = 20;

ULONGLONG WallClockMs()
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    FILETIME file;
    SystemTimeToFileTime(&local, &file);
    ULARGE_INTEGER value;
    value.LowPart = file.dwLowDateTime;
    value.HighPart = file.dwHighDateTime;
    return value.QuadPart / 10000;
}

struct tagClockBase
{
    ULONGLONG ullWall;
    DWORD dwTick;
};
} // namespace

DWORD CIcmpPing::GetClock()
{
    static const tagClockBase base{WallClockMs(), GetTickCount()};
    return DWORD(WallClockMs() - base.ullWall) + base.dwTick;
}

WORD CIcmpPing::Checksum(const void* pData, size_t nSize)
{
    const BYTE* p = static_cast<const BYTE*>(pData);
    DWORD sum = 0;
    for (; nSize >= 2; p += 2, nSize -= 2)
    {
        WORD word;
        std::memcpy(&word, p, 2);
        sum += word;
    }
    if (nSize == 1)
    {
        const BYTE last[2] = {*p, 0};
        WORD word;
        std::memcpy(&word, last, 2);
        sum += word;
    }
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return WORD(~sum);
}

void CIcmpPing::BuildEchoRequest(BYTE cbPacket[ICMP_ECHO_PACKET_SIZE], WORD wIdentifier, WORD wSequence,
                                 DWORD dwSendTime)
{
    std::memset(cbPacket, 0, ICMP_ECHO_PACKET_SIZE);
    cbPacket[0] = ICMP_ECHO_REQUEST;
    cbPacket[1] = 0;
    std::memcpy(cbPacket + 4, &wIdentifier, 2);
    std::memcpy(cbPacket + 6, &wSequence, 2);
    std::memcpy(cbPacket + 8, &dwSendTime, 4);
    const WORD checksum = Checksum(cbPacket, ICMP_ECHO_PACKET_SIZE);
    std::memcpy(cbPacket + 2, &checksum, 2);
}

bool CIcmpPing::MatchEchoReply(const BYTE* pcbData, size_t nSize, WORD wIdentifier, WORD wSequence,
                               DWORD dwReceiveTime, tagPingResult& result)
{
    if (pcbData == nullptr || nSize < kIpv4HeadMin)
        return false;
    const size_t head = size_t(pcbData[0] & 0x0F) * 4;
    if (head < kIpv4HeadMin || nSize < head + ICMP_ECHO_HEAD_SIZE)
        return false;
    const BYTE* icmp = pcbData + head;
    if (icmp[0] != ICMP_ECHO_REPLY)
        return false;
    WORD identifier;
    WORD sequence;
    DWORD sent;
    std::memcpy(&identifier, icmp + 4, 2);
    std::memcpy(&sequence, icmp + 6, 2);
    std::memcpy(&sent, icmp + 8, 4);
    if (identifier != wIdentifier || sequence != wSequence)
        return false;
    result.wSequence = sequence;
    result.dwRoundTripTime = dwReceiveTime - sent;
    result.dwBytes = DWORD(nSize - head - ICMP_ECHO_HEAD_SIZE);
    result.dwTimeToLive = pcbData[8];
    return true;
}

CIcmpPing::CIcmpPing()
{
    WSADATA data;
    m_bWsaStarted = WSAStartup(MAKEWORD(1, 1), &data) == 0;
    m_dwIdentifier = GetCurrentProcessId();
    if (!m_bWsaStarted)
        return;
    m_hEvent = WSACreateEvent();
    if (m_hEvent == WSA_INVALID_EVENT)
        return;
    // Refused without the right to raw sockets: the pinger then stays not ready.
    m_hSocket = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (m_hSocket == INVALID_SOCKET)
        return;
    if (WSAEventSelect(m_hSocket, m_hEvent, FD_READ) != 0)
    {
        closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
        return;
    }
    m_bReady = true;
}

CIcmpPing::~CIcmpPing()
{
    if (m_hSocket != INVALID_SOCKET)
        closesocket(m_hSocket);
    if (m_hEvent != WSA_INVALID_EVENT)
        WSACloseEvent(m_hEvent);
    if (m_bWsaStarted)
        WSACleanup();
}

bool CIcmpPing::Ping(LPCSTR pszAddress, tagPingResult* pResult, DWORD dwTimeout)
{
    if (pszAddress == nullptr)
        return false;
    return Ping(inet_addr(pszAddress), pResult, dwTimeout);
}

bool CIcmpPing::Ping(DWORD dwAddress, tagPingResult* pResult, DWORD dwTimeout)
{
    if (!m_bReady)
        return false;
    const DWORD sendTime = GetClock();
    const WORD sequence = ++g_wSequence;
    const WORD identifier = LOWORD(m_dwIdentifier);
    BuildEchoRequest(m_cbSendBuffer, identifier, sequence, sendTime);

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = dwAddress;
    if (sendto(m_hSocket, reinterpret_cast<const char*>(m_cbSendBuffer), int(ICMP_ECHO_PACKET_SIZE), 0,
               reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == SOCKET_ERROR)
        return false;
    if (pResult == nullptr)
        return true;

    for (;;)
    {
        if (WSAWaitForMultipleEvents(1, &m_hEvent, FALSE, 100, FALSE) == WSA_WAIT_EVENT_0)
        {
            WSANETWORKEVENTS events;
            WSAEnumNetworkEvents(m_hSocket, m_hEvent, &events);
            const DWORD now = GetClock();
            // Our own request comes back on a loopback target, and other
            // processes' echoes arrive here too: read until one matches.
            BYTE received[ICMP_RECEIVE_SIZE];
            for (;;)
            {
                const int n = recv(m_hSocket, reinterpret_cast<char*>(received), sizeof(received), 0);
                if (n == SOCKET_ERROR || n == 0)
                    break;
                if (MatchEchoReply(received, size_t(n), identifier, sequence, now, *pResult))
                    return true;
            }
        }
        if (GetClock() - sendTime >= dwTimeout)
            return false;
    }
}
