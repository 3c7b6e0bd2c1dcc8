// ICMP echo through a raw socket, for ConnectFastestGate. The packet is built
// and a reply matched by static functions, so they can be checked where the
// system refuses raw sockets (a user without the right, some Wine set-ups);
// there every Ping gives false at once.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/CommonkitApi.h"

// Echo request: type 8, code 0, checksum, identifier, sequence, the low 32
// bits of the send time, 32 zero bytes. Fields in the host's byte order.
constexpr size_t ICMP_ECHO_PACKET_SIZE = 44;
constexpr size_t ICMP_ECHO_HEAD_SIZE = 12; // type .. send time
constexpr size_t ICMP_RECEIVE_SIZE = 256;
constexpr BYTE ICMP_ECHO_REQUEST = 8;
constexpr BYTE ICMP_ECHO_REPLY = 0;

struct tagPingResult
{
    WORD wSequence;
    DWORD dwRoundTripTime; // ms
    DWORD dwBytes;         // data bytes of the reply, after its 12-byte head
    DWORD dwTimeToLive;
};

class COMMONKIT_API CIcmpPing
{
public:
    CIcmpPing();
    ~CIcmpPing();
    CIcmpPing(const CIcmpPing&) = delete;
    CIcmpPing& operator=(const CIcmpPing&) = delete;

    // True when the raw socket opened.
    bool IsReady() const { return m_bReady; }

    // Sends one echo and, with a result record, waits for its reply for at most
    // dwTimeout ms. Without a record, true once the request went out.
    bool Ping(LPCSTR pszAddress, tagPingResult* pResult, DWORD dwTimeout);
    bool Ping(DWORD dwAddress, tagPingResult* pResult, DWORD dwTimeout);

    // RFC 1071 Internet checksum, as stored in the packet (host order).
    static WORD Checksum(const void* pData, size_t nSize);
    static void BuildEchoRequest(BYTE cbPacket[ICMP_ECHO_PACKET_SIZE], WORD wIdentifier, WORD wSequence,
                                 DWORD dwSendTime);
    // Takes a received datagram (IPv4 header and ICMP message). True, with the
    // result filled, only for an echo reply with this identifier and sequence;
    // anything short or malformed is no match and nothing past nSize is read.
    static bool MatchEchoReply(const BYTE* pcbData, size_t nSize, WORD wIdentifier, WORD wSequence,
                               DWORD dwReceiveTime, tagPingResult& result);
    // Milliseconds: starts at the tick count at the first call, then follows the
    // local wall clock.
    static DWORD GetClock();

private:
    SOCKET m_hSocket = INVALID_SOCKET;
    WSAEVENT m_hEvent = WSA_INVALID_EVENT;
    DWORD m_dwIdentifier = 0;
    bool m_bReady = false;
    bool m_bWsaStarted = false;
    BYTE m_cbSendBuffer[ICMP_ECHO_PACKET_SIZE] = {};
};
