// The round trip of a game message from the stand-in server through the lobby's room to
// the game client and back: server -> lobby -> client -> lobby -> server, against a floor
// measured in the same run.
// (a) the road: the lobby's frame, logon and room in this process, seated at a table of the
//     stand-in (a real process on 127.0.0.1) whose game server echoes every 100/x, and the
//     scripted game client started by the room's launcher relaying every game message back.
//     One message bounces between the server and the client; each arrival at the room's
//     socket is stamped, one round trip apart;
// (b) the floor: a raw TCP echo over 127.0.0.1 plus two raw WM_COPYDATA sends (there and
//     back) between this process and a peer process of this program, one after the other;
// the medians for a small message (16 bytes) and a 1 KB one, their ratio, and messages per
// second with one message in flight.
//   cd build/bin && ../../tools/wine/emulator.sh ChannelRoundTripBench.exe [--messages N]
#include "tests/foyer/e2e/InProcessLobby.h"

#include "bench/BenchClock.h"
#include "lobby/room/RoomView.h"
#include "lobby/shell/FoyerFrame.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr WORD kBenchServerID = 91;
constexpr WORD kGameMain = 100;
constexpr WORD kSmallSub = 1;
constexpr WORD kLargeSub = 2;
constexpr size_t kSmallBytes = 16;
constexpr size_t kLargeBytes = 1024;
constexpr size_t kWarmUp = 20; // round trips left out of the figures
size_t g_nMessages = 1000;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Mean(const std::vector<double>& values)
{
    double dSum = 0;
    for (double d : values)
        dSum += d;
    return values.empty() ? 0.0 : dSum / double(values.size());
}

// The arrivals of one bouncing message at the room's socket; the one after the last
// wanted is not passed on, which ends the bounce.
struct tagBounce
{
    std::vector<double> Stamps;
    size_t nWanted = 0;
    bool Done() const { return Stamps.size() > nWanted; }
    std::vector<double> RoundTrips() const
    {
        std::vector<double> trips;
        for (size_t i = kWarmUp + 1; i < Stamps.size(); ++i)
            trips.push_back(Stamps[i] - Stamps[i - 1]);
        return trips;
    }
};

class CStampedRoomView : public CRoomView
{
public:
    explicit CStampedRoomView(CRoomViewKit* pKit) : CRoomView(pKit) {}

    bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, VOID* pData, WORD wDataSize) override
    {
        tagBounce* pBounce = Command.wMainCmdID != kGameMain ? nullptr
                             : Command.wSubCmdID == kSmallSub ? &m_Small
                             : Command.wSubCmdID == kLargeSub ? &m_Large
                                                              : nullptr;
        if (pBounce != nullptr)
        {
            if (pBounce->Done())
                return true;
            pBounce->Stamps.push_back(NowMs());
            if (pBounce->Done())
                return true;
        }
        return CRoomView::OnEventTCPSocketRead(wSocketID, Command, pData, wDataSize);
    }

    tagBounce m_Small;
    tagBounce m_Large;
};

class CSilentKit : public CRoomViewKit
{
public:
    CRoomView* CreateRoomView() override { return m_pLastRoom = new CStampedRoomView(this); }
    int ShowMessage(CWnd*, LPCWSTR, LPCWSTR pszText, UINT uType, UINT) override
    {
        std::fwprintf(stderr, L"room box: %ls\n", pszText != nullptr ? pszText : L"");
        return (uType & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }

    CStampedRoomView* m_pLastRoom = nullptr;
};

void WriteText(const std::wstring& strPath, const std::string& strText)
{
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, strText.data(), DWORD(strText.size()), &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

std::string Utf8(const std::wstring& text)
{
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(size_t(n > 0 ? n - 1 : 0));
    return out;
}

// ---------------------------------------------------------------------------------------
// The floor: this process and a peer process of this program.

constexpr ULONG_PTR kFloorHello = 1;
constexpr ULONG_PTR kFloorData = 2;
constexpr UINT WM_FLOOR_ANSWER = WM_APP + 1;
constexpr WCHAR kFloorClass[] = L"KivChannelFloor";

struct tagFloorWindow
{
    HWND hWndPeer = nullptr;
    std::vector<BYTE> Received;
    bool bAnswered = false;
    bool bPeer = false; // the peer answers; the bench only takes the answer
};
tagFloorWindow g_Floor;

// The peer takes a copy and answers from its loop, as a channel end serves its queue.
LRESULT CALLBACK FloorWndProc(HWND hWnd, UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    if (uMessage == WM_COPYDATA)
    {
        const COPYDATASTRUCT* pCopy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const BYTE* pBytes = static_cast<const BYTE*>(pCopy->lpData);
        g_Floor.Received.assign(pBytes, pBytes + pCopy->cbData);
        if (pCopy->dwData == kFloorHello)
            g_Floor.hWndPeer = reinterpret_cast<HWND>(wParam);
        else if (!g_Floor.bPeer)
        {
            // A sent message may be served inside the wait, which then goes on waiting:
            // a posted one ends it, as the channel's own queue does.
            g_Floor.bAnswered = true;
            ::PostMessageW(hWnd, WM_NULL, 0, 0);
        }
        if (g_Floor.bPeer && pCopy->dwData == kFloorData && reinterpret_cast<HWND>(wParam) == g_Floor.hWndPeer)
            ::PostMessageW(hWnd, WM_FLOOR_ANSWER, 0, 0);
        return TRUE;
    }
    if (uMessage == WM_FLOOR_ANSWER)
    {
        COPYDATASTRUCT copy{kFloorData, DWORD(g_Floor.Received.size()), g_Floor.Received.data()};
        ::SendMessageW(g_Floor.hWndPeer, WM_COPYDATA, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(&copy));
        return 0;
    }
    return ::DefWindowProcW(hWnd, uMessage, wParam, lParam);
}

HWND CreateFloorWindow()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = FloorWndProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kFloorClass;
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, kFloorClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

struct tagEcho
{
    SOCKET hSocket;
    DWORD dwMainThread;
};

// Echoes the link until it closes, then ends the peer's loop.
DWORD WINAPI EchoThread(LPVOID pParameter)
{
    const tagEcho echo = *static_cast<const tagEcho*>(pParameter);
    char buffer[8192];
    for (bool bOpen = true; bOpen;)
    {
        const int n = ::recv(echo.hSocket, buffer, sizeof(buffer), 0);
        bOpen = n > 0;
        for (int sent = 0; bOpen && sent < n;)
        {
            const int m = ::send(echo.hSocket, buffer + sent, n - sent, 0);
            bOpen = m > 0;
            sent += m;
        }
    }
    ::PostThreadMessageW(echo.dwMainThread, WM_QUIT, 0, 0);
    return 0;
}

// The peer: "--peer <window> <port>". Echoes the TCP link on a thread and the window's
// messages on its own loop, until the link closes.
int RunPeer(HWND hWndBench, u_short uPort)
{
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return 1;
    BOOL bNoDelay = TRUE;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&bNoDelay), sizeof(bNoDelay));
    const HWND hWnd = CreateFloorWindow();
    g_Floor.hWndPeer = hWndBench;
    g_Floor.bPeer = true;
    COPYDATASTRUCT hello{kFloorHello, 0, nullptr};
    ::SendMessageW(hWndBench, WM_COPYDATA, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(&hello));
    tagEcho echo{s, ::GetCurrentThreadId()};
    const HANDLE hThread = ::CreateThread(nullptr, 0, EchoThread, &echo, 0, nullptr);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    ::closesocket(s);
    ::DestroyWindow(hWnd);
    return 0;
}

bool SendAll(SOCKET s, const BYTE* pData, size_t nSize)
{
    for (size_t sent = 0; sent < nSize;)
    {
        const int n = ::send(s, reinterpret_cast<const char*>(pData) + sent, int(nSize - sent), 0);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

bool ReceiveAll(SOCKET s, BYTE* pData, size_t nSize)
{
    for (size_t got = 0; got < nSize;)
    {
        const int n = ::recv(s, reinterpret_cast<char*>(pData) + got, int(nSize - got), 0);
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}

// The peer process and its link, for the floor's round trips.
class CFloor
{
public:
    ~CFloor()
    {
        if (m_hLink != INVALID_SOCKET)
            ::closesocket(m_hLink);
        if (m_hProcess != nullptr)
        {
            if (::WaitForSingleObject(m_hProcess, 5000) == WAIT_TIMEOUT)
                ::TerminateProcess(m_hProcess, 0);
            ::CloseHandle(m_hProcess);
        }
        if (m_hWnd != nullptr)
            ::DestroyWindow(m_hWnd);
    }

    bool Start()
    {
        WSADATA wsa;
        ::WSAStartup(MAKEWORD(2, 2), &wsa);
        m_hWnd = CreateFloorWindow();
        const SOCKET hListen = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int nLength = sizeof(address);
        if (::bind(hListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(hListen, 1) != 0 ||
            ::getsockname(hListen, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
            return false;
        WCHAR szProgram[MAX_PATH];
        ::GetModuleFileNameW(nullptr, szProgram, MAX_PATH);
        std::wstring strCommandLine = L"ChannelRoundTripBench.exe --peer " +
                                      std::to_wstring(static_cast<INT32>(reinterpret_cast<INT_PTR>(m_hWnd))) + L" " +
                                      std::to_wstring(ntohs(address.sin_port));
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessW(szProgram, strCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return false;
        ::CloseHandle(pi.hThread);
        m_hProcess = pi.hProcess;
        m_hLink = ::accept(hListen, nullptr, nullptr);
        ::closesocket(hListen);
        if (m_hLink == INVALID_SOCKET)
            return false;
        BOOL bNoDelay = TRUE;
        ::setsockopt(m_hLink, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&bNoDelay), sizeof(bNoDelay));
        return KivTest::PumpUntil([] { return g_Floor.hWndPeer != nullptr; }, 15000);
    }

    // One TCP echo, then the bytes to the peer's window and back.
    bool RoundTrip(const std::vector<BYTE>& data, double& dMs, double& dTcpMs)
    {
        std::vector<BYTE> echo(data.size());
        const double dStart = NowMs();
        if (!SendAll(m_hLink, data.data(), data.size()) || !ReceiveAll(m_hLink, echo.data(), echo.size()))
            return false;
        dTcpMs = NowMs() - dStart;
        g_Floor.bAnswered = false;
        COPYDATASTRUCT copy{kFloorData, DWORD(echo.size()), echo.data()};
        ::SendMessageW(g_Floor.hWndPeer, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&copy));
        const double dWaitStart = NowMs();
        while (!g_Floor.bAnswered)
        {
            MSG msg;
            if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
            else if (NowMs() - dWaitStart > 10000)
                return false;
            else
                ::MsgWaitForMultipleObjectsEx(0, nullptr, 1000, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
        dMs = NowMs() - dStart;
        return g_Floor.Received == data;
    }

private:
    HWND m_hWnd = nullptr;
    HANDLE m_hProcess = nullptr;
    SOCKET m_hLink = INVALID_SOCKET;
};

// ---------------------------------------------------------------------------------------

class ChannelRoundTrip : public InProcessLobby
{
protected:
    std::string ScenarioAddition() const override
    {
        return "[room]\nserver-id = " + std::to_string(kBenchServerID) +
               "\nkind-id = 301\nsort-id = 9\nname = 基准房\ntables = 4\nchairs = 4\ntable-script = echo 100/*\n";
    }

    CSilentKit m_Kit;
};

struct tagFigures
{
    double dMedianMs;
    double dMeanMs;
};

tagFigures Figures(const std::vector<double>& trips)
{
    return {Median(trips), Mean(trips)};
}

void Print(LPCWSTR pszWhat, size_t nBytes, const tagFigures& road, const tagFigures& floor, double dTcpMedianMs)
{
    std::wprintf(L"%ls (%u bytes of payload), %u round trips:\n", pszWhat, unsigned(nBytes), unsigned(g_nMessages - kWarmUp));
    std::wprintf(L"  server -> lobby -> client -> lobby -> server: median %7.3f ms, mean %7.3f ms, %8.0f messages/s\n",
                 road.dMedianMs, road.dMeanMs, road.dMeanMs > 0 ? 1000.0 / road.dMeanMs : 0.0);
    std::wprintf(L"  floor, TCP echo + 2 x WM_COPYDATA:           median %7.3f ms, mean %7.3f ms, %8.0f messages/s\n",
                 floor.dMedianMs, floor.dMeanMs, floor.dMeanMs > 0 ? 1000.0 / floor.dMeanMs : 0.0);
    std::wprintf(L"    of it the TCP echo:                        median %7.3f ms\n", dTcpMedianMs);
    std::wprintf(L"  ratio road / floor: %.2f (medians), %.2f (means)\n",
                 floor.dMedianMs > 0 ? road.dMedianMs / floor.dMedianMs : 0.0,
                 floor.dMeanMs > 0 ? road.dMeanMs / floor.dMeanMs : 0.0);
}

TEST_F(ChannelRoundTrip, AGameMessageThroughTheLobbyAndTheClientAgainstTCPAndTwoCopies)
{
    m_pFrame->SetRoomViewKit(&m_Kit);
    ASSERT_NE(nullptr, BeginAccountLogon(L"demo", L"demo123"));
    ASSERT_TRUE(PumpUntil([this] { return ::IsWindowVisible(m_pFrame->m_hWnd) != FALSE; }, 30000));
    CGameServerEntry* pServer = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (pServer = m_pFrame->GetGameListStore().FindServer(kBenchServerID)) != nullptr; },
                          15000));
    ASSERT_NE(nullptr, m_pFrame->EnterRoomServer(pServer));
    CStampedRoomView* pRoom = m_Kit.m_pLastRoom;
    ASSERT_NE(nullptr, pRoom);
    ASSERT_TRUE(PumpUntil([pRoom] { return pRoom->GetServiceStatus() == ROOM_STATUS_SERVING; }, 20000));
    pRoom->m_Small.nWanted = g_nMessages;
    pRoom->m_Large.nWanted = g_nMessages;

    // The client starts the small bounce at once and the large one on a cue.
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    const std::wstring strBase = std::wstring(szTemp) + L"kiv-channel-bench-" + std::to_wstring(::GetCurrentProcessId());
    const std::wstring strCueLarge = strBase + L"-large", strCueEnd = strBase + L"-end";
    const std::wstring strScript = strBase + L".txt", strLog = strBase + L".log";
    WriteText(strScript, "timeout 600000\nannounce\nexpect 3 104\nrelay on\nsend 100 1 fill " +
                             std::to_string(kSmallBytes) + "\nwaitfile " + Utf8(strCueLarge) + "\nsend 100 2 fill " +
                             std::to_string(kLargeBytes) + "\nwaitfile " + Utf8(strCueEnd) + "\nexit 0\n");
    ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", strScript.c_str());
    ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", strLog.c_str());
    ASSERT_TRUE(pRoom->PerformSitDown(0, 0, false, false));
    const DWORD dwBounce = DWORD(60000 + g_nMessages * 100);
    ASSERT_TRUE(PumpUntil([pRoom] { return pRoom->m_Small.Done(); }, dwBounce)) << pRoom->m_Small.Stamps.size();
    WriteText(strCueLarge, "cue");
    ASSERT_TRUE(PumpUntil([pRoom] { return pRoom->m_Large.Done(); }, dwBounce)) << pRoom->m_Large.Stamps.size();
    WriteText(strCueEnd, "cue");
    const tagFigures roadSmall = Figures(pRoom->m_Small.RoundTrips());
    const tagFigures roadLarge = Figures(pRoom->m_Large.RoundTrips());
    pRoom->PostMessage(WM_COMMAND, IDM_ROOM_CLOSE, 0);
    ASSERT_TRUE(PumpUntil([this] { return m_pFrame->GetRoomViewCount() == 0 && m_pFrame->GetRoomViewEnter() == nullptr; },
                          10000));
    m_pFrame->SetRoomViewKit(nullptr);
    ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", nullptr);
    ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", nullptr);
    for (const std::wstring& strFile : {strScript, strLog, strCueLarge, strCueEnd})
        ::DeleteFileW(strFile.c_str());

    CFloor floor;
    ASSERT_TRUE(floor.Start()) << "the floor's peer did not come up";
    tagFigures floorFigures[2]{};
    std::vector<double> tcp[2];
    const size_t sizes[2] = {kSmallBytes, kLargeBytes};
    for (int k = 0; k < 2; ++k)
    {
        std::vector<BYTE> data(sizes[k]);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = BYTE(i);
        std::vector<double> trips;
        for (size_t i = 0; i < g_nMessages; ++i)
        {
            double dMs = 0, dTcpMs = 0;
            ASSERT_TRUE(floor.RoundTrip(data, dMs, dTcpMs)) << "the floor's peer answered wrong";
            if (i >= kWarmUp)
            {
                trips.push_back(dMs);
                tcp[k].push_back(dTcpMs);
            }
        }
        floorFigures[k] = Figures(trips);
    }
    Print(L"small game message", kSmallBytes, roadSmall, floorFigures[0], Median(tcp[0]));
    Print(L"1 KB game message", kLargeBytes, roadLarge, floorFigures[1], Median(tcp[1]));
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc == 4 && std::wcscmp(argv[1], L"--peer") == 0)
        return RunPeer(reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstol(argv[2], nullptr, 10))),
                       static_cast<u_short>(std::wcstoul(argv[3], nullptr, 10)));
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::wcscmp(argv[i], L"--messages") == 0)
            g_nMessages = std::max<size_t>(kWarmUp + 2, size_t(std::wcstol(argv[i + 1], nullptr, 10)));
    return RUN_ALL_TESTS();
}
