// A scripted lobby for the channel to a game client: it plays the room's side (start,
// configuration, users, relayed server messages, close and activate) from a script and
// writes down everything the client sends, for tests that run a real client against it.
//
//   ScriptedLobby.exe <script> <log>
//
// The script's form is in LobbyScript.h. The client is started as the lobby starts it, from
// this program's folder with "<program> /Transmittal:<channel window>", and inherits the
// environment (a scripted client reads its own script from there). The lobby's channel
// takes the client's first 2/1 only from a window of the process it started and then
// nothing from any other window, as the room's launcher does.
//
// Log (UTF-8, one record a line, written anew each run):
//   lobby <handle> / foreign <handle>   the two channel windows, in signed decimal
//   start <command line>                the client was started
//   sent <main> <sub> <size>            a packet went to the client (foreign: "sent-foreign")
//   recv <main> <sub> <size>[ <hex>]    a packet of the client that the lobby's table takes
//   game <main> <sub> <size>[ <hex>]    the server message inside an accepted 1/1
//   refuse <main> <sub> <size> <why>    a packet of the client the table refuses (its verdict)
//   stranger <main> <sub> <size>        a packet from a window that is not the client's
//   exit <code>                         the client ended
//   kill                                the client still ran at the script's end: ended
//   fail line <n>: <line> (<why>)       the step that failed
//   fail script[ line <n>]: <why>       the script cannot be read (the only record)
//   pass | fail exit <code>             the last record of a run
// Exit code: 0 pass, 2 the script (or the arguments) cannot be read, 3 a step failed,
// 4 the channel or the client could not be started.
#include <winsock2.h>
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lobby/room/ClientLauncher.h"
#include "platform/keel/KivService.h"
#include "shared/ChannelMessageTable.h"
#include "shared/channel/ProcessMessage.h"
#include "tools/scripted-lobby/LobbyConfig.h"
#include "tools/support/ToolLog.h"

namespace
{
using namespace ScriptedLobby;

constexpr int kExitPass = 0;
constexpr int kExitScript = 2;
constexpr int kExitStep = 3;
constexpr int kExitSetup = 4;

std::wstring g_strLogPath;

void WriteLog(const std::string& line)
{
    ToolLog::AppendLine(g_strLogPath, line);
}

using ToolLog::Hex;
using ToolLog::Utf8;

std::string Record(const char* pszKind, WORD wMain, WORD wSub, const BYTE* pData, size_t nSize)
{
    std::string line =
        std::string(pszKind) + " " + std::to_string(wMain) + " " + std::to_string(wSub) + " " + std::to_string(nSize);
    if (pData != nullptr && nSize > 0)
        line += " " + Hex(pData, nSize);
    return line;
}

std::string Handle(HWND hWnd)
{
    return std::to_string(static_cast<INT32>(reinterpret_cast<INT_PTR>(hWnd)));
}

struct tagReceived
{
    WORD wMain;
    WORD wSub;
    std::vector<BYTE> Data;
    bool bGame;           // a relayed server message: main and sub are the server's
};

// The lobby's end: the client's packets through the lobby's table.
class CLobbyChannel : public ProcessMessage::Delegate
{
public:
    CLobbyChannel() : m_Channel(this, Options(L"ScriptedLobbyWnd")) {}

    static ChannelOptions Options(LPCWSTR pszClassName)
    {
        ChannelOptions options;
        options.pszClassName = pszClassName;
        return options;
    }

    bool OnProcessMessage(WORD wMain, WORD wSub, void* pData, WORD wSize, HWND hWndSend) override
    {
        const BYTE* pBytes = static_cast<const BYTE*>(pData);
        const bool bAnnounce = wMain == IPC_MAIN_CONTROL && wSub == IPC_SUB_START_FINISH;
        if (m_hWndClient == nullptr && bAnnounce && IsFromClientProcess(hWndSend))
            m_hWndClient = hWndSend;
        if (m_hWndClient == nullptr || hWndSend != m_hWndClient)
        {
            WriteLog(Record("stranger", wMain, wSub, nullptr, wSize));
            return true;
        }
        const tagWireMessageRule* pRule = nullptr;
        const WireVerdict verdict =
            GetChannelLobbyTable().Check(wMain, wSub, WireReceiver::Server, pData, wSize, &pRule);
        if (verdict != WireVerdict::Accepted)
        {
            WriteLog(Record("refuse", wMain, wSub, nullptr, wSize) + " " + Utf8(WireVerdictName(verdict)));
            return true;
        }
        WriteLog(Record("recv", wMain, wSub, pBytes, wSize));
        m_Received.push_back(tagReceived{wMain, wSub, std::vector<BYTE>(pBytes, pBytes + wSize), false});
        if (wMain == IPC_MAIN_SOCKET && wSub == IPC_SUB_SOCKET_SEND)
        {
            const CWireMessage message(*pRule, TCP_Command{wMain, wSub}, pData, wSize);
            const tagIPCSocketPacketHead head = message.Head<tagIPCSocketPacketHead>();
            const BYTE* pPayload = message.Data() + sizeof(head);
            const size_t nPayload = message.Size() - sizeof(head);
            WriteLog(Record("game", head.wMainCmdID, head.wSubCmdID, pPayload, nPayload));
            m_Received.push_back(
                tagReceived{head.wMainCmdID, head.wSubCmdID, std::vector<BYTE>(pPayload, pPayload + nPayload), true});
        }
        return true;
    }

    bool Open() { return m_Channel.Open(); }
    void Close() { m_Channel.Close(); }
    HWND GetWindow() const { return m_Channel.GetWindow(); }
    HWND GetClientWindow() const { return m_hWndClient; }
    void SetClientProcess(DWORD dwProcessId) { m_dwProcessId = dwProcessId; }

    bool Send(ULONG_PTR dwMode, WORD wMain, WORD wSub, const std::vector<BYTE>& data)
    {
        return m_Channel.SendPacket(m_hWndClient, dwMode, wMain, wSub, data.empty() ? nullptr : data.data(),
                                    static_cast<WORD>(data.size()));
    }

    // The first received packet not yet taken that matches; it and those before it are
    // passed over by the next search.
    bool Take(bool bGame, WORD wMain, WORD wSub, long long llSize, const std::vector<BYTE>* pData)
    {
        for (size_t i = m_nTaken; i < m_Received.size(); ++i)
        {
            const tagReceived& packet = m_Received[i];
            if (packet.bGame == bGame && packet.wMain == wMain && packet.wSub == wSub &&
                (llSize < 0 || static_cast<long long>(packet.Data.size()) == llSize) &&
                (pData == nullptr || packet.Data == *pData))
            {
                m_nTaken = i + 1;
                return true;
            }
        }
        return false;
    }

private:
    bool IsFromClientProcess(HWND hWndSend) const
    {
        DWORD dwProcessId = 0;
        if (m_dwProcessId == 0 || !::IsWindow(hWndSend))
            return false;
        ::GetWindowThreadProcessId(hWndSend, &dwProcessId);
        return dwProcessId == m_dwProcessId;
    }

    ProcessMessage m_Channel;
    HWND m_hWndClient = nullptr;
    DWORD m_dwProcessId = 0;
    std::vector<tagReceived> m_Received;
    size_t m_nTaken = 0;
};

// A second window of this program: what it sends the client must drop.
class CForeignChannel : public ProcessMessage::Delegate
{
public:
    CForeignChannel() : m_Channel(this, CLobbyChannel::Options(L"ScriptedLobbyForeignWnd")) {}

    bool OnProcessMessage(WORD wMain, WORD wSub, void*, WORD wSize, HWND) override
    {
        WriteLog(Record("foreign-recv", wMain, wSub, nullptr, wSize));
        return true;
    }

    ProcessMessage m_Channel;
};

// Runs the thread's messages for at most dwMilliseconds, back early when the process
// handle (if any) is signalled or a message came.
void PumpOnce(HANDLE hProcess, DWORD dwMilliseconds)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (dwMilliseconds == 0)
        return;
    ::MsgWaitForMultipleObjects(hProcess != nullptr ? 1 : 0, hProcess != nullptr ? &hProcess : nullptr, FALSE,
                                dwMilliseconds, QS_ALLINPUT);
}

class CRunner
{
public:
    int Run(const tagScript& script)
    {
        if (!m_Lobby.Open() || !m_Foreign.m_Channel.Open())
        {
            WriteLog("fail channel");
            return Finish(kExitSetup);
        }
        WriteLog("lobby " + Handle(m_Lobby.GetWindow()));
        WriteLog("foreign " + Handle(m_Foreign.m_Channel.GetWindow()));
        for (const tagStep& step : script.Steps)
        {
            PumpOnce(nullptr, 0);
            NoteExit();
            std::string strWhy;
            const int nResult = RunStep(step, strWhy);
            if (nResult != kExitPass)
            {
                WriteLog("fail line " + std::to_string(step.nLine) + ": " + step.strText +
                         (strWhy.empty() ? std::string() : " (" + strWhy + ")"));
                return Finish(nResult);
            }
        }
        return Finish(kExitPass);
    }

private:
    int RunStep(const tagStep& step, std::string& strWhy)
    {
        switch (step.Kind)
        {
        case StepKind::Start:
            return Start(step.Room, strWhy);
        case StepKind::Config:
            for (const tagPacket& packet : Configuration(step.Room, step.bAgain))
            {
                if (!Send(packet, strWhy))
                    return kExitStep;
            }
            return kExitPass;
        case StepKind::Activate:
            return Send(tagPacket{IPC_MAIN_CONTROL, IPC_SUB_ACTIVE_FRAME, {}}, strWhy) ? kExitPass : kExitStep;
        case StepKind::Enter:
            return Send(UserEnter(*FindUser(step.Room, step.dwUserID)), strWhy) ? kExitPass : kExitStep;
        case StepKind::Status:
            return Send(UserStatus(step.dwUserID, step.wTableID, step.wChairID, step.cbStatus), strWhy) ? kExitPass
                                                                                                        : kExitStep;
        case StepKind::Score:
            return Send(UserScore(step.Room, step.dwUserID, step.lScore), strWhy) ? kExitPass : kExitStep;
        case StepKind::Send:
        {
            tagPacket packet{IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, std::vector<BYTE>(sizeof(tagIPCSocketPacketHead))};
            const tagIPCSocketPacketHead head{step.wMain, step.wSub};
            std::memcpy(packet.Data.data(), &head, sizeof(head));
            packet.Data.resize(sizeof(head) + step.Data.size());
            if (!step.Data.empty())
                std::memcpy(packet.Data.data() + sizeof(head), step.Data.data(), step.Data.size());
            return Send(packet, strWhy) ? kExitPass : kExitStep;
        }
        case StepKind::Raw:
            return Send(tagPacket{step.wMain, step.wSub, step.Data}, strWhy) ? kExitPass : kExitStep;
        case StepKind::Foreign:
            return SendForeign(step, strWhy);
        case StepKind::Close:
            return Send(tagPacket{IPC_MAIN_CONTROL, IPC_SUB_CLOSE_REQUEST, {}}, strWhy, IPC_COPYDATA_SYNC)
                       ? kExitPass
                       : kExitStep;
        case StepKind::Expect:
        case StepKind::ExpectGame:
            return Expect(step, strWhy);
        case StepKind::Exited:
            return Exited(step, strWhy);
        case StepKind::WaitFile:
            return WaitUntil([&] { return ::GetFileAttributesW(step.strPath.c_str()) != INVALID_FILE_ATTRIBUTES; },
                             step.dwTimeout)
                       ? kExitPass
                       : (strWhy = "timed out", kExitStep);
        }
        return kExitStep;
    }

    int Start(const tagRoom& room, std::string& strWhy)
    {
        // The lobby's own command line and folder (lobby/room/ClientLauncher.h).
        WCHAR szCommandLine[MAX_PATH];
        WCHAR szFolder[MAX_PATH];
        if (!FormatClientCommandLine(szCommandLine, room.strProgram.c_str(), m_Lobby.GetWindow()) ||
            !CKivService::GetWorkDirectory(szFolder, MAX_PATH))
        {
            strWhy = "no command line";
            return kExitSetup;
        }
        const std::wstring strPath = std::wstring(szFolder) + L"\\" + room.strProgram;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(strPath.c_str(), szCommandLine, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                              nullptr, nullptr, &startup, &process))
        {
            strWhy = "cannot start " + Utf8(strPath) + ", error " + std::to_string(::GetLastError());
            return kExitSetup;
        }
        ::CloseHandle(process.hThread);
        m_hProcess = process.hProcess;
        m_Lobby.SetClientProcess(process.dwProcessId);
        WriteLog("start " + Utf8(szCommandLine));
        return kExitPass;
    }

    bool Send(const tagPacket& packet, std::string& strWhy, ULONG_PTR dwMode = IPC_COPYDATA_SEND)
    {
        if (m_Lobby.GetClientWindow() == nullptr)
        {
            strWhy = "the client has not announced itself";
            return false;
        }
        if (!m_Lobby.Send(dwMode, packet.wMain, packet.wSub, packet.Data))
        {
            strWhy = "the channel refused " + std::to_string(packet.wMain) + "/" + std::to_string(packet.wSub);
            return false;
        }
        WriteLog(Record("sent", packet.wMain, packet.wSub, nullptr, packet.Data.size()));
        return true;
    }

    int SendForeign(const tagStep& step, std::string& strWhy)
    {
        if (m_Lobby.GetClientWindow() == nullptr)
        {
            strWhy = "the client has not announced itself";
            return kExitStep;
        }
        if (!m_Foreign.m_Channel.SendData(m_Lobby.GetClientWindow(), step.wMain, step.wSub,
                                          step.Data.empty() ? nullptr : step.Data.data(),
                                          static_cast<WORD>(step.Data.size())))
        {
            strWhy = "the channel refused it";
            return kExitStep;
        }
        WriteLog(Record("sent-foreign", step.wMain, step.wSub, nullptr, step.Data.size()));
        return kExitPass;
    }

    int Expect(const tagStep& step, std::string& strWhy)
    {
        const bool bGame = step.Kind == StepKind::ExpectGame;
        const std::vector<BYTE>* pData = bGame && step.bHasData ? &step.Data : nullptr;
        auto found = [&] { return m_Lobby.Take(bGame, step.wMain, step.wSub, step.llSize, pData); };
        if (WaitUntil(found, step.dwTimeout, true))
            return kExitPass;
        // What the client sent before it ended is in the queue by now.
        PumpOnce(nullptr, 0);
        if (found())
            return kExitPass;
        strWhy = ClientEnded() ? "the client ended" : "timed out";
        return kExitStep;
    }

    int Exited(const tagStep& step, std::string& strWhy)
    {
        if (m_hProcess == nullptr)
        {
            strWhy = "no client";
            return kExitStep;
        }
        if (!WaitUntil([&] { return ClientEnded(); }, step.dwTimeout))
        {
            strWhy = "still running";
            return kExitStep;
        }
        if (step.bHasCode && m_dwExitCode != step.dwCode)
        {
            strWhy = "exit code " + std::to_string(m_dwExitCode);
            return kExitStep;
        }
        return kExitPass;
    }

    // Pumps until done holds or the time is up; with bStopAtExit also when the client ends.
    template <class Done>
    bool WaitUntil(Done done, DWORD dwTimeout, bool bStopAtExit = false)
    {
        const DWORD dwStart = ::GetTickCount();
        for (;;)
        {
            PumpOnce(nullptr, 0);
            NoteExit();
            if (done())
                return true;
            if (bStopAtExit && ClientEnded())
                return false;
            const DWORD dwGone = ::GetTickCount() - dwStart;
            if (dwGone >= dwTimeout)
                return false;
            const DWORD dwLeft = dwTimeout - dwGone;
            PumpOnce(ClientEnded() ? nullptr : m_hProcess, dwLeft < 50 ? dwLeft : 50);
        }
    }

    bool ClientEnded() const { return m_bExitNoted; }

    void NoteExit()
    {
        if (m_hProcess == nullptr || m_bExitNoted || ::WaitForSingleObject(m_hProcess, 0) != WAIT_OBJECT_0)
            return;
        if (!::GetExitCodeProcess(m_hProcess, &m_dwExitCode))
            m_dwExitCode = 0;
        m_bExitNoted = true;
        WriteLog("exit " + std::to_string(m_dwExitCode));
    }

    int Finish(int nExitCode)
    {
        // The packets already on their way still reach the log.
        PumpOnce(nullptr, 0);
        NoteExit();
        if (m_hProcess != nullptr && !m_bExitNoted)
        {
            ::TerminateProcess(m_hProcess, 1);
            ::WaitForSingleObject(m_hProcess, 5000);
            WriteLog("kill");
        }
        if (m_hProcess != nullptr)
            ::CloseHandle(m_hProcess);
        m_hProcess = nullptr;
        m_Foreign.m_Channel.Close();
        m_Lobby.Close();
        WriteLog(nExitCode == kExitPass ? "pass" : "fail exit " + std::to_string(nExitCode));
        return nExitCode;
    }

    CLobbyChannel m_Lobby;
    CForeignChannel m_Foreign;
    HANDLE m_hProcess = nullptr;
    bool m_bExitNoted = false;
    DWORD m_dwExitCode = 0;
};

bool ReadFileText(const std::wstring& strPath, std::string& text)
{
    FILE* pFile = _wfopen(strPath.c_str(), L"rb");
    if (pFile == nullptr)
        return false;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof(buffer), pFile)) > 0)
        text.append(buffer, n);
    fclose(pFile);
    return true;
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    int nArgs = 0;
    LPWSTR* ppszArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
    if (ppszArgs == nullptr)
        return kExitScript;
    const std::wstring strScriptPath = nArgs == 3 ? ppszArgs[1] : L"";
    g_strLogPath = nArgs == 3 ? ppszArgs[2] : L"";
    ::LocalFree(ppszArgs);
    if (strScriptPath.empty() || g_strLogPath.empty())
        return kExitScript;
    // Each run's log is its own.
    HANDLE hLog = ::CreateFileW(g_strLogPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hLog == INVALID_HANDLE_VALUE)
        return kExitScript;
    ::CloseHandle(hLog);

    std::string text;
    if (!ReadFileText(strScriptPath, text))
    {
        WriteLog("fail script unreadable: " + Utf8(strScriptPath));
        return kExitScript;
    }
    tagScript script;
    int nErrorLine = 0;
    std::string strError;
    if (!ParseScript(text, script, nErrorLine, strError))
    {
        WriteLog("fail script" + (nErrorLine > 0 ? " line " + std::to_string(nErrorLine) : std::string()) + ": " +
                 strError);
        return kExitScript;
    }
    CRunner runner;
    return runner.Run(script);
}
