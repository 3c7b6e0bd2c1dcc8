/*
 * Tests a proxy by really talking to it, blocking the caller until there is a verdict. TestProxy
 * checks the record, resolves the host and opens a socket; RunTest then connects and passes bytes
 * between that socket and a CProxyHandshake, which holds all knowledge of the protocols. Winsock
 * has to be running for this, so Create starts it and the destructor ends it.
 */
#include <winsock2.h>
#include <windows.h>

#include "platform/wirebox/KivNetwork.h"
#include "platform/wirebox/ProxyHandshake.h"

#include <new>

namespace
{
// Each step of the test (connect, each answer) waits at most this long.
constexpr long kStepTimeoutMs = 5000;

// Waits until s is writable (or has failed) or readable; false on timeout.
bool WaitFor(SOCKET s, bool forWrite, long timeoutMs, bool& failed)
{
    fd_set ready;
    fd_set broken;
    FD_ZERO(&ready);
    FD_ZERO(&broken);
    FD_SET(s, &ready);
    FD_SET(s, &broken);
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 and 500000.
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    // Winsock ignores the first argument. It reports a failed non-blocking connect through the
    // third set, so without broken a refused connection would look like a timeout.
    const int n = select(0, forWrite ? nullptr : &ready, forWrite ? &ready : nullptr, &broken, &limit);
    failed = n == SOCKET_ERROR || FD_ISSET(s, &broken);
    // An error also returns true, so callers must look at failed as well.
    return n != 0;
}

bool SendAll(SOCKET s, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        bool failed = false;
        if (!WaitFor(s, true, kStepTimeoutMs, failed) || failed)
            return false;
        // send may take only part of the bytes, so the loop goes on from what was accepted. Empty
        // input returns true without touching the socket.
        const int n = send(s, bytes.data() + sent, int(bytes.size() - sent), 0);
        if (n == SOCKET_ERROR)
        {
            if (WSAGetLastError() != WSAEWOULDBLOCK)
                return false;
            continue;
        }
        sent += size_t(n);
    }
    return true;
}

BYTE RunTest(SOCKET s, const sockaddr_in& proxy, BYTE type, const tagProxyServerInfo& info)
{
    u_long nonBlocking = 1;
    // Connect, send and recv must not block, or the time limit in WaitFor would have no effect.
    ioctlsocket(s, FIONBIO, &nonBlocking);
    if (connect(s, reinterpret_cast<const sockaddr*>(&proxy), sizeof(proxy)) != 0 &&
        WSAGetLastError() != WSAEWOULDBLOCK)
        return PROXY_TEST_UNREACHABLE;
    bool failed = false;
    if (!WaitFor(s, true, kStepTimeoutMs, failed) || failed)
        return PROXY_TEST_UNREACHABLE;
    int error = 0;
    int length = sizeof(error);
    // Asks for the outcome of the connect itself, as waking from the wait alone does not prove
    // that it succeeded.
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 || error != 0)
        return PROXY_TEST_UNREACHABLE;

    // The tunnel asked for leads back to the proxy itself: any answer in the
    // proxy's protocol that takes the credentials shows it works.
    CProxyHandshake handshake;
    if (!handshake.Start(type, info, proxy.sin_addr.s_addr, ntohs(proxy.sin_port), true))
        return PROXY_TEST_INVALID;
    for (;;)
    {
        const bool sent = SendAll(s, handshake.GetOutput());
        // Wiped before the result is looked at, so the credentials in the output go on both paths.
        handshake.TakeOutput();
        if (!sent)
            return PROXY_TEST_PROTOCOL;
        if (!WaitFor(s, false, kStepTimeoutMs, failed))
            return PROXY_TEST_TIMEOUT;
        BYTE reply[512];
        const int n = recv(s, reinterpret_cast<char*>(reply), sizeof(reply), 0);
        // Nothing to read after all: the next round sends an empty output, which does nothing, and
        // waits again.
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
            continue;
        if (n <= 0)
            return PROXY_TEST_PROTOCOL; // closed or reset before it answered
        size_t used = 0;
        switch (handshake.Feed(reply, size_t(n), used))
        {
        // Feed has consumed the whole reply here, so the buffer can be reused. Any new output goes
        // out at the top of the loop.
        case CProxyHandshake::Step::More:
            break;
        case CProxyHandshake::Step::Done:
            return PROXY_TEST_SUCCESS;
        case CProxyHandshake::Step::Failed:
            switch (handshake.GetFailure())
            {
            case CProxyHandshake::Failure::Authentication: return PROXY_TEST_AUTHENTICATION;
            // The proxy understood the request and did not reject the credentials; it merely could
            // not or would not reach the target, which is enough for this test.
            case CProxyHandshake::Failure::Target: return PROXY_TEST_SUCCESS;
            default: return PROXY_TEST_PROTOCOL;
            }
        }
    }
}
} // namespace

CKivNetwork* CKivNetwork::Create()
{
    CKivNetwork* network = new (std::nothrow) CKivNetwork;
    if (network == nullptr)
        return nullptr;
    WSADATA data;
    network->m_bWsaStarted = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    // m_bWsaStarted is still false, so the destructor skips WSACleanup, which must match a
    // successful WSAStartup.
    if (!network->m_bWsaStarted)
    {
        delete network;
        return nullptr;
    }
    return network;
}

CKivNetwork::~CKivNetwork()
{
    if (m_bWsaStarted)
        WSACleanup();
}

void CKivNetwork::Release()
{
    // There is no reference count: one call ends the object, and pointers obtained through
    // QueryInterface end with it.
    delete this;
}

void* CKivNetwork::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IKivNetwork))
        return static_cast<IKivNetwork*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}

BYTE CKivNetwork::TestProxy(BYTE cbProxyType, const tagProxyServerInfo* pProxyServerInfo)
{
    // Rejected before any network work. The range test relies on PROXY_SOCKS5 being the highest
    // type.
    if (cbProxyType == PROXY_NONE || cbProxyType > PROXY_SOCKS5 || pProxyServerInfo == nullptr ||
        pProxyServerInfo->wProxyPort == 0 || pProxyServerInfo->szProxyServer[0] == 0)
        return PROXY_TEST_INVALID;
    DWORD ip = INADDR_NONE;
    if (!ResolveProxyHost(*pProxyServerInfo, ip))
        return PROXY_TEST_UNREACHABLE;

    sockaddr_in proxy{};
    proxy.sin_family = AF_INET;
    proxy.sin_addr.s_addr = ip;
    proxy.sin_port = htons(pProxyServerInfo->wProxyPort);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return PROXY_TEST_UNREACHABLE;
    // RunTest leaves the socket open on all its paths; it is closed here in one place.
    const BYTE result = RunTest(s, proxy, cbProxyType, *pProxyServerInfo);
    shutdown(s, SD_BOTH);
    closesocket(s);
    return result;
}
