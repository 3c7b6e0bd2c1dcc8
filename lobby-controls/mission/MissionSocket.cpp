/*
 * Keeps one connection to either of two gates and hides single gate failures from its sink.
 * PerformConnect resets the try counts and starts with the remembered gate. When an attempt fails
 * later, the link event calls ConnectNextGate, which draws again until a connect starts or the
 * tries run out. Challenges are answered in the read handler, and other commands go on to the
 * sink.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionSocket.h"

#include "lobby-controls/mission/GateTable.h"
#include "shared/wire/Handshake.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Errors that justify another gate. Any other code, including 0 for success, goes straight to the
// sink.
bool IsGateFailure(INT nErrorCode)
{
    return nErrorCode == WSAEADDRNOTAVAIL || nErrorCode == WSAETIMEDOUT || nErrorCode == WSAECONNREFUSED;
}
} // namespace

// INADDR_NONE makes the first PerformConnect draw a gate instead of reusing one.
CMissionSocket::CMissionSocket() : m_wServerPort(CGateTable::GetLogonPort()), m_dwServerAddr(INADDR_NONE)
{
}

CMissionSocket::~CMissionSocket()
{
    // The component must not call back into an owner being destroyed.
    if (m_TCPSocketModule.GetInterface() != nullptr)
        m_TCPSocketModule->SetSocketSink(nullptr);
    m_TCPSocketModule.CloseComponent();
}

void CMissionSocket::Release()
{
}

// Each cast yields the pointer for the requested base, as a void pointer cannot be adjusted by the
// caller afterwards. Unknown interfaces give null.
void* CMissionSocket::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_ITCPSocketSink))
        return static_cast<ITCPSocketSink*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}

void CMissionSocket::SetCustomServer(LPCWSTR)
{
}

LPCWSTR CMissionSocket::GetCurrentServer() const
{
    return L"默认线路";
}

BYTE CMissionSocket::GetSocketStatus()
{
    ITCPSocket* socket = m_TCPSocketModule.GetInterface();
    return socket != nullptr ? socket->GetSocketStatus() : SOCKET_STATUS_IDLE;
}

bool CMissionSocket::SelectServer()
{
    const bool open[2] = {m_nGateTries[0] < MISSION_GATE_TRIES, m_nGateTries[1] < MISSION_GATE_TRIES};
    if (!open[0] && !open[1])
        return false;
    int index = std::rand() % 2;
    // With tries of 2 and 0, a draw of 0 is switched to 1. The test above ensures that the other
    // gate still has a try left.
    if (!open[index])
        index = 1 - index;
    tagGateEntry entry;
    CGateTable::GetEntry(GATE_TABLE_LOGON, index, entry);
    m_dwServerAddr = CGateTable::GetEntryAddress(entry);
    m_wGatePort = entry.wPort;
    m_nGateIndex = index;
    return true;
}

bool CMissionSocket::ConnectCurrentGate()
{
    // Counted before the connect, so an attempt that fails at once uses up a try too. Without this
    // ConnectNextGate might never end.
    if (m_nGateIndex == 0 || m_nGateIndex == 1)
        ++m_nGateTries[m_nGateIndex];
    ++m_nConnectAttempts;
    const WORD port = m_wGatePort != 0 ? m_wGatePort : m_wServerPort;
    return m_TCPSocketModule->Connect(m_dwServerAddr, port) == CONNECT_SUCCESS;
}

bool CMissionSocket::ConnectNextGate()
{
    // A gate whose connect does not even start (an unused or broken entry)
    // counts as tried, so the loop ends with both gates' tries used.
    while (SelectServer())
    {
        if (ConnectCurrentGate())
            return true;
    }
    return false;
}

bool CMissionSocket::PerformConnect(bool)
{
    // A second connect during a running one would reset the counts that its failure event relies
    // on.
    if (GetSocketStatus() != SOCKET_STATUS_IDLE)
        return false;
    if (m_TCPSocketModule.GetInterface() == nullptr)
    {
        if (!m_TCPSocketModule.LoadComponent())
            return false;
        auto* self = static_cast<IUnknownEx*>(QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION));
        if (!m_TCPSocketModule->SetSocketSink(self))
        {
            // Unloading the component makes the next PerformConnect load it and register the sink
            // afresh, instead of using a socket that reports to nobody.
            m_TCPSocketModule.CloseComponent();
            return false;
        }
    }
    // The counts survive from here through later link events, so one call leads to at most four
    // attempts, two for each gate, the remembered gate included.
    m_nGateTries[0] = 0;
    m_nGateTries[1] = 0;
    m_nConnectAttempts = 0;
    // The address is kept after a link ends, so a reconnect prefers the same gate.
    if (m_dwServerAddr != INADDR_NONE && ConnectCurrentGate())
        return true;
    return ConnectNextGate();
}

bool CMissionSocket::PerformClose()
{
    if (m_TCPSocketModule.GetInterface() != nullptr)
        m_TCPSocketModule->CloseLink();
    return true;
}

bool CMissionSocket::PerformSendData(WORD wMainCmdID, WORD wSubCmdID)
{
    if (GetSocketStatus() != SOCKET_STATUS_CONNECT)
        return false;
    return m_TCPSocketModule->SendData(wMainCmdID, wSubCmdID);
}

bool CMissionSocket::PerformSendData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    if (GetSocketStatus() != SOCKET_STATUS_CONNECT)
        return false;
    return m_TCPSocketModule->SendData(wMainCmdID, wSubCmdID, pData, wDataSize);
}

bool CMissionSocket::OnEventTCPSocketLink(WORD, INT nErrorCode)
{
    // A refused or silent gate: the jobs only hear of the next gate's outcome,
    // unless every gate had its tries.
    if (IsGateFailure(nErrorCode) && ConnectNextGate())
        return true;
    if (m_pIMissionSocketSink != nullptr)
        m_pIMissionSocketSink->OnEventMissionLink(nErrorCode);
    return true;
}

bool CMissionSocket::OnEventTCPSocketShut(WORD, BYTE cbShutReason)
{
    if (m_pIMissionSocketSink != nullptr)
        m_pIMissionSocketSink->OnEventMissionShut(cbShutReason);
    return true;
}

bool CMissionSocket::OnEventTCPSocketRead(WORD, TCP_Command Command, VOID* pData, WORD wDataSize)
{
    // Handled entirely here: the sink sees neither a challenge nor a malformed one.
    if (Command.wMainCmdID == SOCKET_CHALLENGE && Command.wSubCmdID == SOCKET_CHALLENGE)
    {
        if (wDataSize != CHALLENGE_DATA_SIZE || pData == nullptr)
            return false;
        LONG challenge = 0;
        std::memcpy(&challenge, pData, sizeof(challenge));
        WCHAR answer[CHALLENGE_ANSWER_CHARS];
        if (!MakeChallengeAnswer(challenge, CGateTable::GetChallengeAddend(), answer))
            return false;
        // The size is in bytes and covers the whole array, whatever the length of the text in it.
        return m_TCPSocketModule->SendData(SOCKET_CHALLENGE, SOCKET_CHALLENGE, answer, WORD(sizeof(answer)));
    }
    if (m_pIMissionSocketSink != nullptr)
        m_pIMissionSocketSink->OnEventMissionRead(Command, pData, wDataSize);
    return true;
}
