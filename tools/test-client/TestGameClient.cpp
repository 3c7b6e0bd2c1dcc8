// A scripted game client for the channel between the lobby and a game. The lobby reads this
// file's resources and version; started without a channel (no "/Transmittal:") or without a
// script it ends at once.
//
//   TestGameClient.exe /Transmittal:<handle>   as the lobby starts it
//   TestGameClient.exe --rogue <handle>        the same, started by someone else
//
// <handle> is the lobby's channel window in signed decimal. The client loads Conduit.dll
// from its own folder, starts its channel and takes packets only from that window.
//
// Environment:
//   KIV_CLIENT_SCRIPT  the script file (below); none: the client ends at once
//   KIV_CLIENT_LOG     the log file, appended to (UTF-8, one record a line):
//                        cmdline <the command line>
//                        lobby <handle in signed decimal>
//                        recv <main> <sub> <size>[ <data in lower-case hex>]
//                        drop <main> <sub> <size>   (from a window other than the lobby's)
//                        fail <what>                (a send the channel refused, a timeout)
//
// Script: one command a line, words split by blanks, '#' starts a comment. Numbers are
// decimal. <data> is either hex bytes ("0a0B ff", blanks anywhere between byte pairs) or
// "fill <n>": n bytes 00 01 02 ... (wrapping at 256).
//   announce                    send 2/1 (no data)
//   expect <main> <sub> [size]  wait for a packet not yet expected; those before it are
//                               passed over. Timeout: "fail expect", exit code 3
//   timeout <ms>                how long expect and waitfile wait (default 10000)
//   waitfile <path>             wait until the file exists (the rest of the line is the
//                               path): a cue from the test. Timeout: "fail waitfile", 3
//   send <main> <sub> [data]    game traffic: 1/1 carrying {main, sub, data}
//   raw <main> <sub> [data]     the packet main/sub with the data as it is
//   relay on|off                echo every 1/2 back as 1/1 with the same data
//   onclose exit [code]|ignore  what 2/100 does (default: exit 0)
//   close                       send 2/2, then exit 0
//   exit [code]                 exit without a word (default 0)
//   hang                        stop reading the script; serve the channel until ended
// The script's end is "exit 0". A line the client cannot read: "fail script", exit code 2.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/conduit/Conduit.h"
#include "tools/support/ToolLog.h"

namespace
{
constexpr WORD kMainSocket = 1;
constexpr WORD kSubClientTraffic = 1;
constexpr WORD kSubLobbyTraffic = 2;
constexpr WORD kMainControl = 2;
constexpr WORD kSubAnnounce = 1;
constexpr WORD kSubClosing = 2;
constexpr WORD kSubClose = 100;

constexpr int kExitScript = 2;
constexpr int kExitTimeout = 3;
constexpr int kExitChannel = 4;

struct Packet
{
    WORD wMain;
    WORD wSub;
    std::vector<BYTE> data;
};

std::wstring g_strLogPath;

void WriteLog(const std::string& line)
{
    ToolLog::AppendLine(g_strLogPath, line);
}

using ToolLog::Hex;
using ToolLog::Utf8;

// A script's text (UTF-8) with the line end and trailing blanks cut.
std::wstring Wide(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return ToolLog::Wide(text);
}

std::string Record(const char* pszKind, WORD wMain, WORD wSub, const BYTE* pData, WORD wSize, bool bData)
{
    std::string line = std::string(pszKind) + " " + std::to_string(wMain) + " " + std::to_string(wSub) + " " +
                       std::to_string(wSize);
    if (bData && wSize > 0)
        line += " " + Hex(pData, wSize);
    return line;
}

// The channel's end in this client: what arrives, from the lobby only.
class CClientChannel : public IConduitSink
{
public:
    bool Open(HWND hWndLobby)
    {
        m_hWndLobby = hWndLobby;
        return m_Conduit.LoadComponent() && m_Conduit->SetConduitSink(this) && m_Conduit->StartConduit();
    }
    void Close()
    {
        if (m_Conduit.GetInterface() != nullptr)
            m_Conduit->SetConduitSink(nullptr);
        m_Conduit.CloseComponent();
    }

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_IConduitSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IConduitSink*>(this);
        return nullptr;
    }

    bool OnConduitData(WORD wMain, WORD wSub, VOID* pData, WORD wSize, HWND hWndSend) override
    {
        const BYTE* pBytes = static_cast<const BYTE*>(pData);
        if (hWndSend != m_hWndLobby)
        {
            WriteLog(Record("drop", wMain, wSub, pBytes, wSize, false));
            return true;
        }
        WriteLog(Record("recv", wMain, wSub, pBytes, wSize, true));
        m_Received.push_back(Packet{wMain, wSub, std::vector<BYTE>(pBytes, pBytes + wSize)});
        if (wMain == kMainSocket && wSub == kSubLobbyTraffic && m_bRelay)
            Send(kMainSocket, kSubClientTraffic, pData, wSize);
        if (wMain == kMainControl && wSub == kSubClose && m_bExitOnClose)
        {
            m_bClosed = true;
            ::PostQuitMessage(m_nCloseExitCode);
        }
        return true;
    }

    bool Send(WORD wMain, WORD wSub, const void* pData, WORD wSize)
    {
        const bool bSent = wSize == 0 ? m_Conduit->SendData(m_hWndLobby, wMain, wSub)
                                      : m_Conduit->SendData(m_hWndLobby, wMain, wSub, const_cast<void*>(pData), wSize);
        if (!bSent)
            WriteLog(Record("fail send", wMain, wSub, nullptr, wSize, false));
        return bSent;
    }

    std::vector<Packet> m_Received;
    size_t m_nExpected = 0;
    bool m_bRelay = false;
    bool m_bExitOnClose = true;
    int m_nCloseExitCode = 0;
    bool m_bClosed = false;

private:
    HWND m_hWndLobby = nullptr;
    CConduitHelper m_Conduit;
};

// The handle after the key, in signed decimal; null when there is none.
HWND ParseHandle(LPCWSTR pszCommandLine, LPCWSTR pszKey)
{
    LPCWSTR pszAt = wcsstr(pszCommandLine, pszKey);
    if (pszAt == nullptr)
        return nullptr;
    pszAt += wcslen(pszKey);
    while (*pszAt == L' ')
        ++pszAt;
    wchar_t* pszEnd = nullptr;
    const long long llValue = wcstoll(pszAt, &pszEnd, 10);
    if (pszEnd == pszAt)
        return nullptr;
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(static_cast<INT32>(llValue)));
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::string current;
    for (char ch : line)
    {
        if (ch == '#')
            break;
        if (ch == ' ' || ch == '\t' || ch == '\r')
        {
            if (!current.empty())
                words.push_back(current);
            current.clear();
        }
        else
            current += ch;
    }
    if (!current.empty())
        words.push_back(current);
    return words;
}

bool ParseNumber(const std::string& word, long long& llValue)
{
    char* pszEnd = nullptr;
    llValue = strtoll(word.c_str(), &pszEnd, 10);
    return !word.empty() && *pszEnd == 0;
}

bool ParseWord(const std::string& word, WORD& wValue)
{
    long long llValue = 0;
    if (!ParseNumber(word, llValue) || llValue < 0 || llValue > 0xFFFF)
        return false;
    wValue = static_cast<WORD>(llValue);
    return true;
}

// The data words from index 3 on: hex bytes or "fill <n>".
bool ParseData(const std::vector<std::string>& words, std::vector<BYTE>& data)
{
    if (words.size() > 3 && words[3] == "fill")
    {
        long long llCount = 0;
        if (words.size() != 5 || !ParseNumber(words[4], llCount) || llCount < 0 || llCount > 0xFFFF)
            return false;
        for (long long i = 0; i < llCount; ++i)
            data.push_back(static_cast<BYTE>(i & 0xFF));
        return true;
    }
    std::string hex;
    for (size_t i = 3; i < words.size(); ++i)
        hex += words[i];
    if (hex.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        char* pszEnd = nullptr;
        const std::string pair = hex.substr(i, 2);
        const long lValue = strtol(pair.c_str(), &pszEnd, 16);
        if (*pszEnd != 0 || pair[0] == '-' || pair[0] == '+')
            return false;
        data.push_back(static_cast<BYTE>(lValue));
    }
    return true;
}

// Runs the thread's messages until the time is up; false when the client is to quit.
bool PumpFor(DWORD dwMilliseconds, int& nExitCode)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
            {
                nExitCode = static_cast<int>(msg.wParam);
                return false;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        const DWORD dwGone = ::GetTickCount() - dwStart;
        if (dwMilliseconds != INFINITE && dwGone >= dwMilliseconds)
            return true;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, dwMilliseconds == INFINITE ? INFINITE : dwMilliseconds - dwGone,
                                    QS_ALLINPUT);
    }
}

bool FindExpected(CClientChannel& channel, WORD wMain, WORD wSub, long long llSize)
{
    for (size_t i = channel.m_nExpected; i < channel.m_Received.size(); ++i)
    {
        const Packet& packet = channel.m_Received[i];
        if (packet.wMain == wMain && packet.wSub == wSub &&
            (llSize < 0 || static_cast<long long>(packet.data.size()) == llSize))
        {
            channel.m_nExpected = i + 1;
            return true;
        }
    }
    return false;
}

std::vector<std::string> ReadScript(const std::wstring& strPath, bool& bRead)
{
    std::vector<std::string> lines;
    bRead = false;
    FILE* pFile = _wfopen(strPath.c_str(), L"rb");
    if (pFile == nullptr)
        return lines;
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof(buffer), pFile)) > 0)
        text.append(buffer, n);
    fclose(pFile);
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    bRead = true;
    return lines;
}

enum class Wait
{
    Done,
    TimedOut,
    Quit,  // the exit code is set
};

// Pumps until done holds, the time is up or the client is to quit.
template <class Done>
Wait WaitUntil(Done done, DWORD dwTimeout, int& nExitCode)
{
    const DWORD dwStart = ::GetTickCount();
    while (!done())
    {
        const DWORD dwGone = ::GetTickCount() - dwStart;
        if (dwGone >= dwTimeout)
            return Wait::TimedOut;
        if (!PumpFor(dwTimeout - dwGone < 50 ? dwTimeout - dwGone : 50, nExitCode))
            return Wait::Quit;
    }
    return Wait::Done;
}

int Unfinished(Wait wait, const std::string& line, int nExitCode)
{
    if (wait == Wait::Quit)
        return nExitCode;
    WriteLog(line);
    return kExitTimeout;
}

int BadLine(const std::string& line)
{
    WriteLog("fail script " + line);
    return kExitScript;
}

// The script's steps in order; answers the exit code.
int RunScript(CClientChannel& channel, const std::vector<std::string>& lines)
{
    DWORD dwTimeout = 10000;
    int nExitCode = 0;
    for (const std::string& line : lines)
    {
        // Packets that came meanwhile are taken before each step.
        if (!PumpFor(0, nExitCode))
            return nExitCode;
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        const std::string& command = words[0];
        WORD wMain = 0;
        WORD wSub = 0;
        const bool bHasIds = words.size() >= 3 && ParseWord(words[1], wMain) && ParseWord(words[2], wSub);
        long long llValue = 0;

        if (command == "announce" && words.size() == 1)
            channel.Send(kMainControl, kSubAnnounce, nullptr, 0);
        else if (command == "expect" && bHasIds && words.size() <= 4)
        {
            long long llSize = -1;
            if (words.size() == 4 && (!ParseNumber(words[3], llSize) || llSize < 0))
                return BadLine(line);
            const Wait wait = WaitUntil([&] { return FindExpected(channel, wMain, wSub, llSize); }, dwTimeout, nExitCode);
            if (wait != Wait::Done)
                return Unfinished(wait, "fail expect " + std::to_string(wMain) + " " + std::to_string(wSub), nExitCode);
        }
        else if (command == "waitfile" && words.size() >= 2)
        {
            const std::wstring strPath = Wide(line.substr(line.find("waitfile") + 9));
            const Wait wait = WaitUntil(
                [&] { return ::GetFileAttributesW(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }, dwTimeout, nExitCode);
            if (wait != Wait::Done)
                return Unfinished(wait, "fail waitfile", nExitCode);
        }
        else if (command == "timeout" && words.size() == 2 && ParseNumber(words[1], llValue) && llValue >= 0)
            dwTimeout = static_cast<DWORD>(llValue);
        else if ((command == "send" || command == "raw") && bHasIds)
        {
            std::vector<BYTE> data;
            if (!ParseData(words, data))
                return BadLine(line);
            if (command == "send")
            {
                std::vector<BYTE> packet(4 + data.size());
                memcpy(packet.data(), &wMain, 2);
                memcpy(packet.data() + 2, &wSub, 2);
                if (!data.empty())
                    memcpy(packet.data() + 4, data.data(), data.size());
                if (packet.size() <= 0xFFFF)
                    channel.Send(kMainSocket, kSubClientTraffic, packet.data(), static_cast<WORD>(packet.size()));
                else
                    WriteLog("fail send too large");
            }
            else
                channel.Send(wMain, wSub, data.data(), static_cast<WORD>(data.size()));
        }
        else if (command == "relay" && words.size() == 2 && (words[1] == "on" || words[1] == "off"))
            channel.m_bRelay = words[1] == "on";
        else if (command == "onclose" && words.size() == 2 && words[1] == "ignore")
            channel.m_bExitOnClose = false;
        else if (command == "onclose" && words.size() <= 3 && words.size() >= 2 && words[1] == "exit" &&
                 (words.size() == 2 || ParseNumber(words[2], llValue)))
        {
            channel.m_bExitOnClose = true;
            channel.m_nCloseExitCode = words.size() == 3 ? static_cast<int>(llValue) : 0;
        }
        else if (command == "close" && words.size() == 1)
        {
            channel.Send(kMainControl, kSubClosing, nullptr, 0);
            return 0;
        }
        else if (command == "exit" && words.size() <= 2 && (words.size() == 1 || ParseNumber(words[1], llValue)))
            return words.size() == 2 ? static_cast<int>(llValue) : 0;
        else if (command == "hang" && words.size() == 1)
        {
            PumpFor(INFINITE, nExitCode);
            return nExitCode;
        }
        else
            return BadLine(line);
        if (channel.m_bClosed)
            return channel.m_nCloseExitCode;
    }
    return 0;
}

std::wstring Environment(LPCWSTR pszName)
{
    WCHAR szValue[MAX_PATH * 2];
    const DWORD n = ::GetEnvironmentVariableW(pszName, szValue, ARRAYSIZE(szValue));
    return n > 0 && n < ARRAYSIZE(szValue) ? std::wstring(szValue, n) : std::wstring();
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    LPCWSTR pszCommandLine = ::GetCommandLineW();
    HWND hWndLobby = ParseHandle(pszCommandLine, L"/Transmittal:");
    if (hWndLobby == nullptr)
        hWndLobby = ParseHandle(pszCommandLine, L"--rogue");
    const std::wstring strScript = Environment(L"KIV_CLIENT_SCRIPT");
    if (hWndLobby == nullptr || strScript.empty())
        return 0;

    g_strLogPath = Environment(L"KIV_CLIENT_LOG");
    WriteLog("cmdline " + Utf8(pszCommandLine));
    WriteLog("lobby " + std::to_string(static_cast<INT32>(reinterpret_cast<INT_PTR>(hWndLobby))));

    bool bRead = false;
    const std::vector<std::string> lines = ReadScript(strScript, bRead);
    if (!bRead)
    {
        WriteLog("fail script unreadable");
        return kExitScript;
    }
    CClientChannel channel;
    if (!channel.Open(hWndLobby))
    {
        WriteLog("fail channel");
        channel.Close();
        return kExitChannel;
    }
    const int nExitCode = RunScript(channel, lines);
    channel.Close();
    return nExitCode;
}
