#pragma once
// Wirebox.dll: framed TCP links for the lobby and the rooms, and the proxy
// test. Loaded by name through CComponentLoader (the two helpers below); the
// frames on the wire are those of shared/wire/WireFrame.h.
#include <windows.h>

#include "shared/Command.h"
#include "shared/ComponentLoader.h"
#include "shared/IUnknownEx.h"

// {A870D592-447A-40BD-AE4E-5E64DECE22ED}
inline constexpr GUID IID_ITCPSocket = {
    0xA870D592, 0x447A, 0x40BD, {0xAE, 0x4E, 0x5E, 0x64, 0xDE, 0xCE, 0x22, 0xED}};
// {DB0F09DD-65E4-441F-94B1-FE808C1DF265}
inline constexpr GUID IID_ITCPSocketSink = {
    0xDB0F09DD, 0x65E4, 0x441F, {0x94, 0xB1, 0xFE, 0x80, 0x8C, 0x1D, 0xF2, 0x65}};
// {E500997B-E45E-474E-8AD4-BCF34D894541}
inline constexpr GUID IID_IKivNetwork = {
    0xE500997B, 0xE45E, 0x474E, {0x8A, 0xD4, 0xBC, 0xF3, 0x4D, 0x89, 0x45, 0x41}};

// Proxy kinds (BYTE), as the lobby's options store them.
constexpr BYTE PROXY_NONE = 0;
constexpr BYTE PROXY_HTTP = 1;   // HTTP CONNECT, Basic credentials when a user is set
constexpr BYTE PROXY_SOCKS4 = 2; // the user name goes as the SOCKS 4 user id
constexpr BYTE PROXY_SOCKS5 = 3; // no authentication or user name and password

// The proxy record: the fields that follow the proxy kind in the lobby's
// options, in their order. Texts are sent as UTF-8.
#pragma pack(push, 1)
struct tagProxyServerInfo
{
    WORD wProxyPort;
    WCHAR szUserName[32];
    WCHAR szPassword[32];
    WCHAR szProxyServer[32]; // dotted address or host name
};
#pragma pack(pop)

static_assert(sizeof(tagProxyServerInfo) == 194);

// GetSocketStatus: 0 and 2 are what owners test; any other value is a connect
// under way.
constexpr BYTE SOCKET_STATUS_IDLE = 0;
constexpr BYTE SOCKET_STATUS_WAIT = 1;    // TCP connect under way
constexpr BYTE SOCKET_STATUS_CONNECT = 2; // link up: sends go out, reads come in
constexpr BYTE SOCKET_STATUS_PROXY = 3;   // connected to the proxy, tunnel being set up

// Connect results: 0 means the attempt started and a link event follows;
// anything else means nothing started and no event comes.
constexpr BYTE CONNECT_SUCCESS = 0;
constexpr BYTE CONNECT_BUSY = 1;          // a link exists or is under way
constexpr BYTE CONNECT_NO_SINK = 2;
constexpr BYTE CONNECT_BAD_ADDRESS = 3;   // 0, INADDR_NONE or port 0
constexpr BYTE CONNECT_PROXY_INVALID = 4; // a proxy is set but has no usable host or port
constexpr BYTE CONNECT_FAILURE = 5;       // the system refused the socket or the connect

// Shut reasons. A shut event comes only for a link that was up (after a link
// event with 0); a connect that fails ends with a link event instead.
constexpr BYTE SHUT_REASON_INSIDE = 0; // the owner's read handler refused a command, or we ran out of memory
constexpr BYTE SHUT_REASON_NORMAL = 1; // the owner called CloseLink
constexpr BYTE SHUT_REASON_REMOTE = 2; // the peer closed in order after its last whole command
constexpr BYTE SHUT_REASON_RESET = 3;  // the link broke: reset, abort or network failure
constexpr BYTE SHUT_REASON_FRAME = 4;  // the peer sent what the framing refuses (bad size or
                                       // check value, or it closed inside a frame)

// TestProxy results.
constexpr BYTE PROXY_TEST_SUCCESS = 0;
constexpr BYTE PROXY_TEST_INVALID = 1;        // kind 0 or unknown, no record, host or port
constexpr BYTE PROXY_TEST_UNREACHABLE = 2;    // the host does not resolve or does not accept
constexpr BYTE PROXY_TEST_PROTOCOL = 3;       // it answered, but not as such a proxy
constexpr BYTE PROXY_TEST_AUTHENTICATION = 4; // user name or password refused
constexpr BYTE PROXY_TEST_TIMEOUT = 5;        // it accepted but did not answer in time

// Link errors that a proxy gives in place of a Winsock one: a refused
// credential WSAEACCES, a tunnel the proxy could not open WSAECONNREFUSED
// (WSAEHOSTUNREACH, WSAENETUNREACH, WSAETIMEDOUT when it says so), an answer
// that is no proxy's WSAECONNABORTED. A connect (with its tunnel) that takes
// longer than WIREBOX_CONNECT_TIMEOUT ms ends with WSAETIMEDOUT.
constexpr DWORD WIREBOX_CONNECT_TIMEOUT = 20000;

// Implemented by the owner; every event arrives on the thread that created the
// socket, from its message loop. Each returns true when handled.
struct ITCPSocketSink : IUnknownEx
{
    // 0: the link is up; else the Winsock error that ended the attempt.
    virtual bool OnEventTCPSocketLink(WORD wSocketID, INT nErrorCode) = 0;
    virtual bool OnEventTCPSocketShut(WORD wSocketID, BYTE cbShutReason) = 0;
    // One whole command; pData is valid during the call only. False ends the
    // link (shut event with SHUT_REASON_INSIDE) after the call.
    virtual bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, VOID* pData,
                                      WORD wDataSize) = 0;

protected:
    ~ITCPSocketSink() = default;
};

// One framed TCP link at a time; reusable after each link ends.
struct ITCPSocket : IUnknownEx
{
    // Asks pIUnknownEx for ITCPSocketSink with KIV_INTERFACE_VERSION. False when
    // it does not give it; then the socket has no sink. Null clears the sink.
    virtual bool SetSocketSink(IUnknownEx* pIUnknownEx) = 0;
    virtual BYTE GetSocketStatus() = 0;
    // Used by the next Connect. PROXY_NONE (record ignored) connects directly;
    // an unknown kind or a null record gives false and no proxy.
    virtual bool SetProxyInfo(BYTE cbProxyType, const tagProxyServerInfo* pProxyServerInfo) = 0;
    // Ends the link or the attempt. A link that was up gets its shut event
    // (SHUT_REASON_NORMAL) before CloseLink returns; what was sent before goes
    // out first and the peer sees an orderly close. An attempt under way gets
    // its one link event, WSAECANCELLED, before CloseLink returns.
    virtual VOID CloseLink() = 0;
    // dwServerIP in the Winsock form (in_addr.s_addr), wPort in host order.
    // A result of CONNECT_SUCCESS is followed by exactly one link event.
    virtual BYTE Connect(DWORD dwServerIP, WORD wPort) = 0;
    // One command. While a connect is under way it is kept and goes out once
    // the link is up, in order. False when no link exists or is being made,
    // for null data with a size, or when the unsent backlog is full.
    virtual bool SendData(WORD wMainCmdID, WORD wSubCmdID, const VOID* pData, WORD wDataSize) = 0;
    virtual bool SendData(WORD wMainCmdID, WORD wSubCmdID) = 0;

protected:
    ~ITCPSocket() = default;
};

// The network service of the same library.
struct IKivNetwork : IUnknownEx
{
    // Connects to the proxy and checks that it speaks its protocol and takes
    // the credentials; blocks the caller for at most a few seconds per step.
    // Gives one of PROXY_TEST_*. Credentials are never written anywhere.
    virtual BYTE TestProxy(BYTE cbProxyType, const tagProxyServerInfo* pProxyServerInfo) = 0;

protected:
    ~IKivNetwork() = default;
};

// The unsent backlog a socket keeps before SendData refuses.
constexpr size_t WIREBOX_MAX_BACKLOG = 4 * 1024 * 1024;

class CTCPSocketHelper : public CComponentLoader<ITCPSocket>
{
public:
    CTCPSocketHelper()
        : CComponentLoader(IID_ITCPSocket, KIV_INTERFACE_VERSION, L"Wirebox.dll", "CreateTCPSocket")
    {
    }
};

class CKivNetworkHelper : public CComponentLoader<IKivNetwork>
{
public:
    CKivNetworkHelper()
        : CComponentLoader(IID_IKivNetwork, KIV_INTERFACE_VERSION, L"Wirebox.dll", "CreateKivNetwork")
    {
    }
};
