// The mission connection to the logon server: a Wirebox socket on a gate of
// table A (GateTable.h) that answers the server's challenge itself and hands
// every other event to its sink. UI thread only.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/Command.h"

// The events of a mission connection. The data of a read is valid during the
// call only.
struct IMissionSocketSink
{
    // 0: the link is up; else the Winsock error that ended the attempt.
    virtual bool OnEventMissionLink(INT nErrorCode) = 0;
    // The link ended; the reason as the socket gives it (SHUT_REASON_*).
    virtual bool OnEventMissionShut(BYTE cbShutReason) = 0;
    virtual bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) = 0;

protected:
    ~IMissionSocketSink() = default;
};

// Each of the two gates is tried at most this many times per connect started
// by PerformConnect; after that a refusal or timeout reaches the sink.
constexpr int MISSION_GATE_TRIES = 2;

class COMMONKIT_API CMissionSocket : public ITCPSocketSink
{
public:
    CMissionSocket();
    CMissionSocket(const CMissionSocket&) = delete;
    CMissionSocket& operator=(const CMissionSocket&) = delete;

    // The socket is always a member of its owner: nothing to release.
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool OnEventTCPSocketLink(WORD wSocketID, INT nErrorCode) override;
    bool OnEventTCPSocketShut(WORD wSocketID, BYTE cbShutReason) override;
    bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, VOID* pData, WORD wDataSize) override;
    virtual ~CMissionSocket();

    void SetMissionSocketSink(IMissionSocketSink* pIMissionSocketSink) { m_pIMissionSocketSink = pIMissionSocketSink; }
    // No effect: the gate always comes from table A.
    void SetCustomServer(LPCWSTR pszCustomServer);
    LPCWSTR GetCurrentServer() const;

    // 0 while no socket component exists, else its status (SOCKET_STATUS_*).
    BYTE GetSocketStatus();
    // Starts a connect when idle: the gate used before, else one of entries 0
    // and 1 of table A. False when a link exists or is under way, the
    // component cannot be had, or no gate's connect starts. The bool has no
    // effect.
    bool PerformConnect(bool bContinue);
    // Ends the link when a component exists. Always true.
    bool PerformClose();
    // False (nothing sent) unless the link is up or when the socket refuses
    // the command.
    bool PerformSendData(WORD wMainCmdID, WORD wSubCmdID);
    bool PerformSendData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize);

    // Connects started since the last PerformConnect, re-picks included.
    int GetConnectAttempts() const { return m_nConnectAttempts; }

private:
    // Picks entry 0 or 1 of table A by the parity of rand(), the other one when
    // the drawn one has had its tries. False when both have.
    bool SelectServer();
    // Connects to the gate chosen last; counts the try. True when it started.
    bool ConnectCurrentGate();
    // Picks and connects until a connect starts or both gates had their tries.
    bool ConnectNextGate();

    WORD m_wServerPort;          // LogonPort setting, read at construction
    DWORD m_dwServerAddr;        // the gate, INADDR_NONE until one was chosen
    WORD m_wGatePort = 0;        // the gate's own port from its entry, 0 for m_wServerPort
    int m_nGateIndex = -1;       // the entry the gate came from
    int m_nGateTries[2] = {};    // tries of entries 0 and 1 since PerformConnect
    int m_nConnectAttempts = 0;
    CTCPSocketHelper m_TCPSocketModule;
    IMissionSocketSink* m_pIMissionSocketSink = nullptr;
};
