#pragma once
// The client side of the three proxy handshakes, without any socket: it gives
// the bytes to send and takes the bytes received, so the asynchronous link and
// the blocking proxy test share it.
#include <windows.h>

#include "platform/wirebox/Wirebox.h"

#include <cstddef>
#include <string>

// The proxy's host (a dotted address or a name, resolved now and blocking) as
// a Winsock address. False for an empty host or one that does not resolve.
bool ResolveProxyHost(const tagProxyServerInfo& info, DWORD& ip);

class CProxyHandshake
{
public:
    enum class Step
    {
        More,   // send GetOutput (when not empty), then feed what comes back
        Done,   // tunnel open (or, for a test, the proxy took the credentials)
        Failed, // GetFailure / GetLinkError tell why
    };
    enum class Failure
    {
        None,
        Authentication, // the proxy refused the credentials or wants some
        Target,         // the proxy is fine but could not open the tunnel
        Protocol,       // the answer is not this proxy protocol
    };

    CProxyHandshake() = default;
    ~CProxyHandshake() { Clear(); }
    CProxyHandshake(const CProxyHandshake&) = delete;
    CProxyHandshake& operator=(const CProxyHandshake&) = delete;

    // targetIP in the Winsock form, targetPort in host order. testOnly stops a
    // SOCKS 5 handshake once the credentials are taken. False for an unknown
    // kind or a text that does not convert.
    bool Start(BYTE proxyType, const tagProxyServerInfo& info, DWORD targetIP, WORD targetPort,
               bool testOnly);
    // Bytes to send; they stay until TakeOutput.
    const std::string& GetOutput() const { return m_Output; }
    void TakeOutput();

    // Feeds received bytes; used tells how many belonged to the handshake (the
    // rest, once Done, is the first data of the tunnel).
    Step Feed(const BYTE* data, size_t size, size_t& used);

    Failure GetFailure() const { return m_Failure; }
    // The Winsock error a failed link reports (see Wirebox.h).
    int GetLinkError() const { return m_nLinkError; }
    // Wipes the credentials and every byte that carried them.
    void Clear();

private:
    enum class Stage
    {
        Idle,
        HttpReply,
        Socks4Reply,
        Socks5Method,
        Socks5Auth,
        Socks5Connect,
        Finished,
    };

    Step Fail(Failure failure, int linkError);
    Step FeedHttp();
    Step FeedSocks4();
    Step FeedSocks5Method();
    Step FeedSocks5Auth();
    Step FeedSocks5Connect();
    void QueueSocks5Connect();

    Stage m_Stage = Stage::Idle;
    bool m_bTestOnly = false;
    std::string m_User;     // UTF-8
    std::string m_Password; // UTF-8
    DWORD m_dwTargetIP = 0;
    WORD m_wTargetPort = 0;
    std::string m_Output;
    std::string m_Input; // reply bytes gathered until a whole reply is there
    Failure m_Failure = Failure::None;
    int m_nLinkError = 0;
};
