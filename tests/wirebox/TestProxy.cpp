#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "tests/wirebox/TestProxy.h"

#include "platform/wirebox/Wirebox.h"
#include "tests/wirebox/WireboxTestSupport.h"

#include <cstring>

namespace
{
// Every wait is cut in slices so a stopping proxy ends its threads quickly.
constexpr long kSliceMs = 50;
constexpr int kReadLimitMs = 5000;

bool Readable(SOCKET s, long ms)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    return select(0, &readable, nullptr, nullptr, &limit) == 1;
}

void SendText(SOCKET s, const std::string& text)
{
    SendAll(s, text.data(), text.size());
}
} // namespace

CTestProxy::CTestProxy(const tagOptions& options) : m_Options(options)
{
    m_hListener = ListenLoopback(m_wPort);
    m_Acceptor = std::thread([this] {
        while (!m_bStop)
        {
            if (!Readable(m_hListener, kSliceMs))
                continue;
            SOCKET client = accept(m_hListener, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                continue;
            std::lock_guard<std::mutex> hold(m_Lock);
            m_Clients.emplace_back([this, client] { Serve(client); });
        }
    });
}

CTestProxy::~CTestProxy()
{
    m_bStop = true;
    m_Acceptor.join();
    closesocket(m_hListener);
    std::lock_guard<std::mutex> hold(m_Lock);
    for (std::thread& client : m_Clients)
        client.join();
}

std::string CTestProxy::LastUser() const
{
    std::lock_guard<std::mutex> hold(const_cast<std::mutex&>(m_Lock));
    return m_LastUser;
}

bool CTestProxy::Read(SOCKET s, void* data, size_t size)
{
    char* p = static_cast<char*>(data);
    int waited = 0;
    while (size > 0)
    {
        if (m_bStop || waited > kReadLimitMs)
            return false;
        if (!Readable(s, kSliceMs))
        {
            waited += kSliceMs;
            continue;
        }
        const int n = recv(s, p, int(size), 0);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

SOCKET CTestProxy::ConnectTarget(DWORD ip, WORD port)
{
    SOCKET target = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ip;
    address.sin_port = htons(port);
    if (connect(target, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        closesocket(target);
        return INVALID_SOCKET;
    }
    return target;
}

void CTestProxy::Serve(SOCKET client)
{
    DWORD ip = 0;
    WORD port = 0;
    if (m_Options.bSilent)
    {
        char sink[256];
        while (!m_bStop && (!Readable(client, kSliceMs) || recv(client, sink, sizeof(sink), 0) > 0))
        {
        }
    }
    else if (m_Options.cbType == PROXY_SOCKS5)
        ServeSocks5(client, ip, port);
    else if (m_Options.cbType == PROXY_SOCKS4)
        ServeSocks4(client, ip, port);
    else
        ServeHttp(client, ip, port);
    closesocket(client);
}

bool CTestProxy::ServeSocks5(SOCKET client, DWORD& ip, WORD& port)
{
    BYTE head[2];
    if (!Read(client, head, 2) || head[0] != 5)
        return false;
    std::vector<BYTE> methods(head[1]);
    if (!Read(client, methods.data(), methods.size()))
        return false;
    const bool wantsAuth = !m_Options.User.empty();
    const BYTE wanted = wantsAuth ? 2 : 0;
    bool offered = false;
    for (BYTE m : methods)
        offered = offered || m == wanted;
    const BYTE choice[2] = {5, BYTE(offered ? wanted : 0xFF)};
    SendAll(client, choice, 2);
    if (!offered)
    {
        ++Refusals;
        return false;
    }
    if (wantsAuth)
    {
        BYTE version[2];
        if (!Read(client, version, 2) || version[0] != 1)
            return false;
        std::string user(version[1], '\0');
        BYTE passLength = 0;
        if (!Read(client, user.data(), user.size()) || !Read(client, &passLength, 1))
            return false;
        std::string password(passLength, '\0');
        if (!Read(client, password.data(), password.size()))
            return false;
        {
            std::lock_guard<std::mutex> hold(m_Lock);
            m_LastUser = user;
        }
        const bool right = user == m_Options.User && password == m_Options.Password;
        const BYTE status[2] = {1, BYTE(right ? 0 : 1)};
        SendAll(client, status, 2);
        if (!right)
        {
            ++Refusals;
            return false;
        }
    }
    BYTE request[10];
    if (!Read(client, request, sizeof(request)) || request[0] != 5 || request[1] != 1 || request[3] != 1)
        return false;
    std::memcpy(&ip, request + 4, 4);
    port = WORD((request[8] << 8) | request[9]);
    BYTE reply[10] = {5, m_Options.cbSocks5Reply, 0, 1, 127, 0, 0, 1, 0, 0};
    if (m_Options.cbSocks5Reply != 0)
    {
        SendAll(client, reply, sizeof(reply));
        return false;
    }
    SOCKET target = ConnectTarget(ip, port);
    if (target == INVALID_SOCKET)
    {
        reply[1] = 5;
        SendAll(client, reply, sizeof(reply));
        return false;
    }
    std::string first(reinterpret_cast<char*>(reply), sizeof(reply));
    if (m_Options.bCoalesce && Readable(target, 2000))
    {
        char buffer[4096];
        const int n = recv(target, buffer, sizeof(buffer), 0);
        if (n > 0)
            first.append(buffer, size_t(n));
    }
    SendText(client, first);
    ++Tunnels;
    Relay(client, target);
    return true;
}

bool CTestProxy::ServeSocks4(SOCKET client, DWORD& ip, WORD& port)
{
    BYTE request[8];
    if (!Read(client, request, sizeof(request)) || request[0] != 4 || request[1] != 1)
        return false;
    port = WORD((request[2] << 8) | request[3]);
    std::memcpy(&ip, request + 4, 4);
    std::string user;
    char c = 0;
    while (Read(client, &c, 1) && c != 0 && user.size() < 256)
        user += c;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_LastUser = user;
    }
    BYTE reply[8] = {0, 0x5A, request[2], request[3], request[4], request[5], request[6], request[7]};
    if (!m_Options.User.empty() && user != m_Options.User)
    {
        reply[1] = 0x5D;
        SendAll(client, reply, sizeof(reply));
        ++Refusals;
        return false;
    }
    SOCKET target = ConnectTarget(ip, port);
    if (target == INVALID_SOCKET)
    {
        reply[1] = 0x5B;
        SendAll(client, reply, sizeof(reply));
        return false;
    }
    SendAll(client, reply, sizeof(reply));
    ++Tunnels;
    Relay(client, target);
    return true;
}

bool CTestProxy::ServeHttp(SOCKET client, DWORD& ip, WORD& port)
{
    std::string request;
    char c = 0;
    while (request.size() < 8192 && (request.size() < 4 || request.compare(request.size() - 4, 4, "\r\n\r\n") != 0))
    {
        if (!Read(client, &c, 1))
            return false;
        request += c;
    }
    // CONNECT a.b.c.d:port HTTP/1.1
    if (request.compare(0, 8, "CONNECT ") != 0)
    {
        SendText(client, "HTTP/1.1 405 Method Not Allowed\r\n\r\n");
        return false;
    }
    const size_t colon = request.find(':', 8);
    const size_t space = request.find(' ', 8);
    if (colon == std::string::npos || space == std::string::npos || colon > space)
        return false;
    IN_ADDR address{};
    if (inet_pton(AF_INET, request.substr(8, colon - 8).c_str(), &address) != 1)
        return false;
    ip = address.s_addr;
    port = WORD(std::stoul(request.substr(colon + 1, space - colon - 1)));

    if (!m_Options.User.empty())
    {
        const std::string header = "Proxy-Authorization: Basic " + m_Options.BasicToken + "\r\n";
        if (request.find(header) == std::string::npos)
        {
            SendText(client, "HTTP/1.1 407 Proxy Authentication Required\r\n"
                             "Proxy-Authenticate: Basic realm=\"test\"\r\nContent-Length: 0\r\n\r\n");
            ++Refusals;
            return false;
        }
    }
    SOCKET target = ConnectTarget(ip, port);
    if (target == INVALID_SOCKET)
    {
        SendText(client, "HTTP/1.1 502 Bad Gateway\r\n\r\n");
        return false;
    }
    std::string first = "HTTP/1.1 200 Connection established\r\nProxy-Agent: test\r\n\r\n";
    if (m_Options.bCoalesce && Readable(target, 2000))
    {
        char buffer[4096];
        const int n = recv(target, buffer, sizeof(buffer), 0);
        if (n > 0)
            first.append(buffer, size_t(n));
    }
    SendText(client, first);
    ++Tunnels;
    Relay(client, target);
    return true;
}

void CTestProxy::Relay(SOCKET client, SOCKET target)
{
    char buffer[65536];
    while (!m_bStop)
    {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(client, &readable);
        FD_SET(target, &readable);
        timeval limit{0, kSliceMs * 1000};
        if (select(0, &readable, nullptr, nullptr, &limit) <= 0)
            continue;
        bool ended = false;
        for (SOCKET from : {client, target})
        {
            if (!FD_ISSET(from, &readable))
                continue;
            const int n = recv(from, buffer, sizeof(buffer), 0);
            if (n <= 0 || !SendAll(from == client ? target : client, buffer, size_t(n)))
                ended = true;
        }
        if (ended)
            break;
    }
    shutdown(target, SD_SEND);
    closesocket(target);
}
