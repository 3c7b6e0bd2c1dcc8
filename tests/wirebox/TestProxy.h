#pragma once
// A small SOCKS 4, SOCKS 5 and HTTP CONNECT proxy for the tests, on
// 127.0.0.1, one thread per client, relaying to the target it is asked for.
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CTestProxy
{
public:
    struct tagOptions
    {
        BYTE cbType = 3;             // PROXY_HTTP, PROXY_SOCKS4 or PROXY_SOCKS5
        std::string User;            // empty: no credentials wanted (SOCKS 4: any user id)
        std::string Password;        // UTF-8
        std::string BasicToken;      // HTTP: the Base64 of "user:password" it takes
        BYTE cbSocks5Reply = 0;      // not 0: refuse every tunnel with this reply code
        bool bSilent = false;        // accept, read, never answer
        bool bCoalesce = false;      // send the target's first bytes in the same send as the reply
    };

    explicit CTestProxy(const tagOptions& options);
    ~CTestProxy();
    CTestProxy(const CTestProxy&) = delete;
    CTestProxy& operator=(const CTestProxy&) = delete;

    WORD Port() const { return m_wPort; }
    std::atomic<int> Tunnels{0};
    std::atomic<int> Refusals{0};
    std::string LastUser() const;

private:
    void Serve(SOCKET client);
    bool ServeSocks5(SOCKET client, DWORD& ip, WORD& port);
    bool ServeSocks4(SOCKET client, DWORD& ip, WORD& port);
    bool ServeHttp(SOCKET client, DWORD& ip, WORD& port);
    bool Read(SOCKET s, void* data, size_t size);
    void Relay(SOCKET client, SOCKET target);
    SOCKET ConnectTarget(DWORD ip, WORD port);

    tagOptions m_Options;
    SOCKET m_hListener = INVALID_SOCKET;
    WORD m_wPort = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_Acceptor;
    std::mutex m_Lock;
    std::vector<std::thread> m_Clients;
    std::string m_LastUser;
};
