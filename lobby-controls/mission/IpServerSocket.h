// The own-address probe: asks the probe service behind table A (GateTable.h)
// for this client's public IPv4 address and keeps it in s_dwMyIp, which the
// logon and bank requests carry. The lobby's main frame makes one at start-up;
// its construction starts the probe. UI thread only.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform/wirebox/Wirebox.h"

class COMMONKIT_API CIpServerSocket : public ITCPSocketSink
{
public:
    // The address in the Winsock form; 0 until a probe answered, and not
    // cleared by the probe afterwards.
    static DWORD s_dwMyIp;

    // Tries the entries of table A in order, on the ProbePort setting (7600),
    // until one answers; stops silently when the socket component cannot be had.
    CIpServerSocket();
    CIpServerSocket(const CIpServerSocket&) = delete;
    CIpServerSocket& operator=(const CIpServerSocket&) = delete;

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool OnEventTCPSocketLink(WORD wSocketID, INT nErrorCode) override;
    bool OnEventTCPSocketShut(WORD wSocketID, BYTE cbShutReason) override;
    // The answer must be exactly 4 bytes; another size is refused (false) and
    // stores nothing.
    bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, VOID* pData, WORD wDataSize) override;
    virtual ~CIpServerSocket();

    // The next table A entry to try; 10 once every entry was tried.
    INT GetNextEntry() const { return m_nEntryIndex; }

private:
    // Connects to the next entries until a connect starts; the request goes
    // out with it, before the link is up.
    void TryNextEntry();

    CTCPSocketHelper m_TCPSocketModule;
    INT m_nEntryIndex = 0;
};
