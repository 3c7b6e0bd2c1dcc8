/*
 * Finds the client's public address by working through the gate table one connect at a time. The
 * constructor starts the first attempt, and the socket's link and shut events call TryNextEntry
 * again when an attempt fails. m_nEntryIndex carries the position between those calls, so the
 * search moves forward only. A valid answer is stored in s_dwMyIp, and that also tells the shut
 * handler to stop.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/IpServerSocket.h"

#include "lobby-controls/mission/GateTable.h"
#include "shared/wire/Handshake.h"

#include <cstring>

DWORD CIpServerSocket::s_dwMyIp = 0;

CIpServerSocket::CIpServerSocket()
{
    if (!m_TCPSocketModule.LoadComponent())
        return;
    auto* self = static_cast<IUnknownEx*>(QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION));
    if (!m_TCPSocketModule->SetSocketSink(self))
    {
        m_TCPSocketModule.CloseComponent();
        return;
    }
    TryNextEntry();
}

CIpServerSocket::~CIpServerSocket()
{
    if (m_TCPSocketModule.GetInterface() != nullptr)
    {
        // No shut event into an object being destroyed.
        m_TCPSocketModule->SetSocketSink(nullptr);
        m_TCPSocketModule->CloseLink();
    }
    m_TCPSocketModule.CloseComponent();
}

void CIpServerSocket::Release()
{
}

void* CIpServerSocket::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_ITCPSocketSink))
        return static_cast<ITCPSocketSink*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}

void CIpServerSocket::TryNextEntry()
{
    const WORD port = CGateTable::GetProbePort();
    while (m_TCPSocketModule.GetInterface() != nullptr && m_nEntryIndex < GATE_TABLE_COUNT)
    {
        tagGateEntry entry;
        // The index moves on before the connect, so a later failure event resumes at the following
        // entry.
        CGateTable::GetEntry(GATE_TABLE_LOGON, m_nEntryIndex++, entry);
        if (m_TCPSocketModule->Connect(CGateTable::GetEntryAddress(entry), CGateTable::GetEntryPort(entry, port)) ==
            CONNECT_SUCCESS)
        {
            m_TCPSocketModule->SendData(ADDRESS_PROBE_REQUEST_MAIN, ADDRESS_PROBE_REQUEST_SUB);
            return;
        }
    }
}

bool CIpServerSocket::OnEventTCPSocketLink(WORD, INT nErrorCode)
{
    // Success (0) and other errors leave the index where it is.
    if (nErrorCode == WSAEADDRNOTAVAIL || nErrorCode == WSAETIMEDOUT || nErrorCode == WSAECONNREFUSED)
        TryNextEntry();
    return true;
}

bool CIpServerSocket::OnEventTCPSocketShut(WORD, BYTE)
{
    if (s_dwMyIp == 0)
        TryNextEntry();
    return true;
}

bool CIpServerSocket::OnEventTCPSocketRead(WORD, TCP_Command Command, VOID* pData, WORD wDataSize)
{
    if (Command.wMainCmdID != ADDRESS_PROBE_ANSWER_MAIN || Command.wSubCmdID != ADDRESS_PROBE_ANSWER_SUB)
        return true;
    if (wDataSize != ADDRESS_PROBE_ANSWER_SIZE || pData == nullptr)
        return false;
    DWORD address = 0;
    std::memcpy(&address, pData, sizeof(address));
    // Stored before CloseLink: a shut event that follows then finds a non-zero address and starts
    // no further attempt.
    s_dwMyIp = address;
    m_TCPSocketModule->CloseLink();
    return true;
}
