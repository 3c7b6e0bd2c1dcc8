// Small commands through Wirebox.dll against raw blocking Winsock, both to the
// same byte-echo server on 127.0.0.1, in one run. Absolute times under Wine
// mean little; the ratios are what to compare between builds.
//
//   WireboxBench [--count N] [--seconds S] [--window W] [--size BYTES]
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "platform/wirebox/Wirebox.h"
#include "shared/wire/WireFrame.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr DWORD kLoopback = 0x0100007F;

struct tagSettings
{
    int nCount = 2000;      // timed round trips
    double dSeconds = 2.0;  // of the throughput run
    int nWindow = 32;       // commands in flight in the throughput run
    size_t nSize = 16;      // data bytes of each command
};

// Times are in milliseconds, converted by Summarize from samples in seconds; dPerSecond is filled
// in separately by the throughput part of each run.
struct tagResult
{
    double dMedianMs = 0;
    double dMeanMs = 0;
    double dP99Ms = 0;
    double dPerSecond = 0;
};

// Seconds as a fraction, meaningful only as differences. The counter's frequency does not change
// while the system runs, so it is read once, on the first call.
double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

// Sorts the caller's samples in place, so their order of arrival is lost. There must be at least
// one sample, as the mean divides by their number. With 2000 samples the median is element 1000,
// the upper of the two middle ones, and the 99th percentile is element 1980.
void Summarize(std::vector<double>& samples, tagResult& result)
{
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double s : samples)
        sum += s;
    result.dMeanMs = 1000.0 * sum / double(samples.size());
    result.dMedianMs = 1000.0 * samples[samples.size() / 2];
    result.dP99Ms = 1000.0 * samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

// Byte echo, one thread per link; a frame comes back as it went.
class CEchoServer
{
public:
    CEchoServer()
    {
        m_hListener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        // The port stays zero, so bind lets the system pick a free one; getsockname then reads
        // back which, for Port().
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = kLoopback;
        bind(m_hListener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_hListener, 8);
        int length = sizeof(address);
        getsockname(m_hListener, reinterpret_cast<sockaddr*>(&address), &length);
        m_wPort = ntohs(address.sin_port);
        // Started last: the thread uses the listener and appends to m_Links. A client may connect
        // before the first accept runs, because the socket already listens and the backlog holds
        // the connection.
        m_Acceptor = std::thread([this] {
            for (;;)
            {
                // Blocks until a client connects or the destructor closes the listener; the latter
                // makes it fail, which is how this thread ends.
                SOCKET s = accept(m_hListener, nullptr, nullptr);
                if (s == INVALID_SOCKET)
                    return;
                m_Links.emplace_back([s] {
                    // Without this, Nagle's algorithm could hold back a small answer until earlier
                    // data is acknowledged, and both sides would measure that delay.
                    BOOL noDelay = TRUE;
                    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof(noDelay));
                    char buffer[65536];
                    int n;
                    while ((n = recv(s, buffer, sizeof(buffer), 0)) > 0)
                    {
                        // send may take fewer bytes than offered, so the rest is offered again
                        // before the next recv overwrites the buffer.
                        for (int sent = 0; sent < n;)
                        {
                            const int m = send(s, buffer + sent, n - sent, 0);
                            if (m <= 0)
                                return;
                            sent += m;
                        }
                    }
                    closesocket(s);
                });
            }
        });
    }
    // The order matters. Closing the listener releases the acceptor from accept; only once that
    // thread is joined can m_Links no longer grow, and the loop may walk it. Each link thread ends
    // when its connection does, so the joins wait for the clients' ends to close.
    ~CEchoServer()
    {
        closesocket(m_hListener);
        m_Acceptor.join();
        for (std::thread& link : m_Links)
            link.join();
    }
    WORD Port() const { return m_wPort; }

private:
    SOCKET m_hListener;
    WORD m_wPort = 0;
    std::thread m_Acceptor;
    std::vector<std::thread> m_Links;
};

// TCP keeps no message borders, so one echoed frame may arrive in several pieces; this collects
// exactly size bytes. False when the peer closes or recv fails before that.
bool RecvExact(SOCKET s, char* data, int size)
{
    while (size > 0)
    {
        const int n = recv(s, data, size, 0);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// The raw side sends the same bytes a Wirebox command puts on the wire.
bool RunRaw(WORD port, const tagSettings& settings, tagResult& result)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    BOOL noDelay = TRUE;
    // Matches the echo server's setting, so that a single small frame leaves at once.
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof(noDelay));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = kLoopback;
    address.sin_port = htons(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return false;

    const std::vector<BYTE> data(settings.nSize, 0x5A);
    std::vector<char> frame(WireFrameSize(settings.nSize));
    WireEncodeFrame(frame.data(), frame.size(), 1, 2, data.data(), data.size());
    std::vector<char> back(frame.size());
    const int size = int(frame.size());

    std::vector<double> samples;
    // The first 200 round trips warm up the connection and are not sampled: with nCount at 2000
    // the loop makes 2200 trips and keeps 2000. CWireboxClient::Run warms up with the same number.
    for (int i = 0; i < settings.nCount + 200; ++i)
    {
        const double start = Now();
        if (send(s, frame.data(), size, 0) != size || !RecvExact(s, back.data(), size))
            return false;
        if (i >= 200)
            samples.push_back(Now() - start);
    }
    Summarize(samples, result);

    // Throughput: a window in flight; whatever one recv brings is answered
    // with as many commands in one send, the best a plain loop can do.
    std::vector<char> window;
    // Copies of the frame lie back to back, so any number of whole commands up to nWindow can go
    // out in one send from the start of this buffer.
    for (int i = 0; i < settings.nWindow; ++i)
        window.insert(window.end(), frame.begin(), frame.end());
    if (send(s, window.data(), int(window.size()), 0) != int(window.size()))
        return false;
    std::vector<char> input(65536);
    long long done = 0;
    size_t partial = 0;
    const double start = Now();
    while (Now() - start < settings.dSeconds)
    {
        const int n = recv(s, input.data(), int(input.size()), 0);
        if (n <= 0)
            return false;
        // partial carries the bytes of an unfinished frame over to the next recv. With frames of
        // 20 bytes, a recv of 50 counts 2 and leaves 10; 30 more make 40, which counts 2 and
        // leaves none. No more than nWindow frames are ever outstanding, so whole never asks for
        // more than the window buffer holds.
        partial += size_t(n);
        const size_t whole = partial / frame.size();
        partial %= frame.size();
        done += (long long)(whole);
        if (whole > 0 && send(s, window.data(), int(whole * frame.size()), 0) != int(whole * frame.size()))
            return false;
    }
    // Divides by the time that really passed, since the last recv can end somewhat after dSeconds.
    result.dPerSecond = double(done) / (Now() - start);
    closesocket(s);
    return true;
}

// Drives one Wirebox socket from its events, on this thread's message loop.
class CWireboxClient : public ITCPSocketSink
{
public:
    CTCPSocketHelper Socket;
    std::vector<double> Samples;
    // Set by the event handlers and Send, which have no other way to report to Run; it ends
    // whichever Loop is waiting.
    bool bFailed = false;

    // Nothing to free: the client is a local variable of wmain and lives as long as its block.
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_ITCPSocketSink))
            return static_cast<ITCPSocketSink*>(this);
        if (InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IUnknownEx*>(this);
        return nullptr;
    }
    bool OnEventTCPSocketLink(WORD, INT error) override
    {
        m_bLinked = error == 0;
        bFailed = error != 0;
        return true;
    }
    bool OnEventTCPSocketShut(WORD, BYTE) override
    {
        bFailed = true;
        return true;
    }
    bool OnEventTCPSocketRead(WORD, TCP_Command, VOID*, WORD) override
    {
        ++m_nReceived;
        if (m_bTiming)
        {
            // With one command in flight, the gap between two answers is one round trip, including
            // the Send that follows below. The same reading closes this sample and opens the next,
            // so no time falls between them.
            const double now = Now();
            Samples.push_back(now - m_dSent);
            m_dSent = now;
        }
        if (m_bSending)
            Send();
        return true;
    }

    bool Run(WORD port, const tagSettings& settings, tagResult& result)
    {
        m_Data.assign(settings.nSize, 0x5A);
        // The component must be loaded before Socket-> is used, and the sink set before Connect so
        // that the link event has a receiver. Connect's success is not yet a link: the Loop below
        // waits for OnEventTCPSocketLink to report error 0.
        if (!Socket.LoadComponent() || !Socket->SetSocketSink(this) ||
            Socket->Connect(kLoopback, port) != CONNECT_SUCCESS)
            return false;
        if (!Loop([&] { return m_bLinked; }))
            return false;

        // Round trips: each answer sends the next command.
        m_bSending = true;
        m_nReceived = 0;
        // This one command starts the chain; from here on OnEventTCPSocketRead sends the next at
        // each answer.
        Send();
        if (!Loop([&] { return m_nReceived >= 200; }))
            return false;
        m_bTiming = true;
        m_nReceived = 0;
        m_dSent = Now();
        const bool timed = Loop([&] { return m_nReceived >= settings.nCount; });
        m_bTiming = false;
        m_bSending = false;
        if (!timed || !Loop([&] { return m_nReceived >= settings.nCount + 1; }))
            return false;
        Summarize(Samples, result);

        // Throughput: a window of commands in flight, each answer sends one more.
        m_nReceived = 0;
        m_bSending = true;
        // Fills the window. Each answer then sends one replacement, which keeps nWindow commands
        // in flight without further work here.
        for (int i = 0; i < settings.nWindow; ++i)
            Send();
        const double start = Now();
        if (!Loop([&] { return Now() - start >= settings.dSeconds; }))
            return false;
        result.dPerSecond = double(m_nReceived) / (Now() - start);
        // Cleared before the link closes, so that a late answer does not send on it.
        m_bSending = false;
        Socket->CloseLink();
        return true;
    }

private:
    void Send()
    {
        if (!Socket->SendData(1, 2, m_Data.data(), WORD(m_Data.size())))
            bFailed = true;
    }

    // Pumps this thread's messages, through which the socket's events arrive, until done() holds.
    // It gives up on a failure or after 60 seconds, so every wait, the throughput run included,
    // has to fit within that.
    template <class DONE>
    bool Loop(DONE done)
    {
        const double limit = Now() + 60.0;
        while (!done() && !bFailed && Now() < limit)
        {
            MSG msg;
            // The 50 ms step lets done() and the limit be checked even when no message comes, as a
            // condition on time alone needs.
            if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) == WAIT_TIMEOUT)
                continue;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
        }
        return done() && !bFailed;
    }

    std::vector<BYTE> m_Data;
    bool m_bLinked = false;
    bool m_bSending = false;
    bool m_bTiming = false;
    // Answers since the current phase began; Run sets it back to zero at each new phase.
    long long m_nReceived = 0;
    double m_dSent = 0;
};

bool ParseArguments(int argc, wchar_t** argv, tagSettings& settings)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::wstring option = argv[i];
        const double value = _wtof(argv[i + 1]);
        // _wtof gives 0 for text that is no number, so this refuses such values along with zero
        // and negative ones.
        if (value <= 0)
            return false;
        if (option == L"--count")
            settings.nCount = int(value);
        else if (option == L"--seconds")
            settings.dSeconds = value;
        else if (option == L"--window")
            settings.nWindow = int(value);
        else if (option == L"--size" && value <= double(WIRE_MAX_DATA))
            settings.nSize = size_t(value);
        else
            return false;
    }
    // Options come in pairs after the program's name, so a complete line has an odd argc. For
    // "--count 500 --size" argc is 4: the loop takes the first pair, and the option left without a
    // value is refused here.
    return argc % 2 == 1;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    tagSettings settings;
    if (!ParseArguments(argc, argv, settings))
    {
        fputs("usage: WireboxBench [--count N] [--seconds S] [--window W] [--size BYTES]\n", stderr);
        return 2;
    }
    // Comes before the server, whose constructor already opens a socket.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);

    CEchoServer server;
    tagResult raw;
    tagResult wirebox;
    if (!RunRaw(server.Port(), settings, raw))
    {
        fputs("raw Winsock run failed\n", stderr);
        return 1;
    }
    {
        // A block of its own destroys the client, and with it its socket helper, before the
        // results are printed.
        CWireboxClient client;
        if (!client.Run(server.Port(), settings, wirebox))
        {
            fputs("Wirebox.dll run failed (is it beside the program?)\n", stderr);
            return 1;
        }
    }

    printf("Small commands: %u data bytes (%u on the wire), 127.0.0.1 byte echo\n", unsigned(settings.nSize),
           unsigned(WireFrameSize(settings.nSize)));
    printf("%d timed round trips; throughput with %d in flight for %.1f s\n\n", settings.nCount,
           settings.nWindow, settings.dSeconds);
    printf("%-24s %14s %14s %10s\n", "", "raw Winsock", "Wirebox.dll", "ratio");
    // Every ratio divides Wirebox by raw: medians of 0.050 ms raw and 0.060 ms through Wirebox
    // print 1.20.
    printf("%-24s %11.3f ms %11.3f ms %10.2f\n", "round trip, median", raw.dMedianMs, wirebox.dMedianMs,
           wirebox.dMedianMs / raw.dMedianMs);
    printf("%-24s %11.3f ms %11.3f ms %10.2f\n", "round trip, mean", raw.dMeanMs, wirebox.dMeanMs,
           wirebox.dMeanMs / raw.dMeanMs);
    printf("%-24s %11.3f ms %11.3f ms %10.2f\n", "round trip, 99th pct", raw.dP99Ms, wirebox.dP99Ms,
           wirebox.dP99Ms / raw.dP99Ms);
    printf("%-24s %14.0f %14.0f %10.2f\n", "commands per second", raw.dPerSecond, wirebox.dPerSecond,
           wirebox.dPerSecond / raw.dPerSecond);
    printf("\nratio: Wirebox.dll / raw Winsock (latency above 1 is slower; throughput below 1 is slower)\n");
    WSACleanup();
    return 0;
}
