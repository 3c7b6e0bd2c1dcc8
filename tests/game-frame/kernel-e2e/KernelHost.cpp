// A bare host of the client kernel for end-to-end tests: a program with a main window that
// loads Tableshell.dll, makes the kernel through CreateClientKernel, initialises it with its
// own command line (the lobby's "/Transmittal:<handle>"), connects to the lobby and writes
// down everything the kernel tells it. It stands in for a game until the frame client runs.
//
// Environment: KIV_HOST_LOG, the log file, appended to (UTF-8, one record a line):
//   init <0|1> single <0|1>              InitClientKernel's answer; IsSingleMode after it
//   connect <0|1>                        ConnectLobby's answer
//   columns <n> <kind>...                SchemeColumnItem, with each column's data kind
//   properties <n>                       SchemePropertyInfo
//   finish user <id> table <t> chair <c> right <r> master <m> kind <k> server <s> type <t>
//          rule <r> name <text> ready <0|1>   OnSchemeFinish, with the kernel's attributes
//   socket <main> <sub> <size>[ <hex>]   OnEventSocket
//   scene <status> <lookon> <size>       OnEventSceneMessage
//   enter|leave|score|status|attrib|face <user id> <lookon> <table> <chair> <status> <score>
//                                        the user events
//   clock <chair> <seconds> <id> / clock-kill <chair>   the game clock
//   reset / close                        ResetGameClient, CloseGameClient
//   state user <id> table <t> chair <c> right <r> kind <k> status <game status> clock <id>
//                                        the kernel's state, at each 200/1 (below)
//   disconnect <0|1>                     DisconnectLobby's answer at the end
//
// What the host does with the server's game messages (main 200):
//   200/1 <any>                 answers 200/101 with the same data, after a "state" record
//   200/2 <chair, id, seconds>  (WORD, WORD, DWORD) starts the game clock; when the clock is
//                               killed, answers 200/102 {chair, id}
//   200/3                       refused: the kernel closes the client
//   other                       taken
// Frame messages (main 100) are left to the kernel. Exit code 0; 5 when the kernel cannot
// be made or initialised.
#include <windows.h>

#include <string>

#include "game-frame/include/ClientKernel.h"
#include "platform/framework/AppMain.h"
#include "platform/framework/Wnd.h"
#include "tools/support/ToolLog.h"

namespace
{
constexpr WORD kMainGame = 200;
constexpr WORD kSubEcho = 1;
constexpr WORD kSubClock = 2;
constexpr WORD kSubRefuse = 3;
constexpr WORD kSubEchoAnswer = 101;
constexpr WORD kSubClockAnswer = 102;
constexpr WORD kChairCount = 4;
constexpr DWORD kClientVersion = 0x01020304;

#pragma pack(push, 1)
struct tagClockRequest
{
    WORD wChairID;
    WORD wClockID;
    DWORD dwSeconds;
};
struct tagClockAnswer
{
    WORD wChairID;
    WORD wClockID;
};
#pragma pack(pop)

std::wstring g_strLogPath;

void WriteLog(const std::string& line)
{
    ToolLog::AppendLine(g_strLogPath, line);
}

using ToolLog::Hex;
using ToolLog::Utf8;

std::string N(unsigned long long value)
{
    return std::to_string(value);
}

class CHostSink : public IClientKernelSink, public IUserEventSink
{
public:
    IClientKernel* m_pKernel = nullptr;
    CWnd* m_pMainWnd = nullptr;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_IClientKernelSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IClientKernelSink*>(this);
        if (InterfaceMatches(guid, version, IID_IUserEventSink))
            return static_cast<IUserEventSink*>(this);
        return nullptr;
    }

    // IClientKernelSink
    void ResetGameClient() override { WriteLog("reset"); }
    void CloseGameClient() override
    {
        WriteLog("close");
        if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
            ::PostMessageW(m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
    }
    bool OnSchemeFinish() override
    {
        const tagUserAttribute* pUser = m_pKernel->GetUserAttribute();
        const tagServerAttribute* pServer = m_pKernel->GetServerAttribute();
        WriteLog("finish user " + N(pUser->dwUserID) + " table " + N(pUser->wTableID) + " chair " +
                 N(pUser->wChairID) + " right " + N(pUser->dwUserRight) + " master " + N(pUser->dwMasterRight) +
                 " kind " + N(pServer->wKindID) + " server " + N(pServer->wServerID) + " type " +
                 N(pServer->wServerType) + " rule " + N(pServer->dwServerRule) + " name " +
                 Utf8(pServer->szServerName) + " ready " + N(m_pKernel->IsConfigReady() ? 1 : 0));
        return true;
    }
    bool SchemeColumnItem(const tagColumnItem* pColumnItem, BYTE cbColumnCount) override
    {
        std::string line = "columns " + N(cbColumnCount);
        for (BYTE i = 0; pColumnItem != nullptr && i < cbColumnCount; ++i)
            line += " " + N(pColumnItem[i].cbDataDescribe);
        WriteLog(line);
        return true;
    }
    bool SchemePropertyInfo(const tagPropertyInfo*, BYTE cbPropertyCount) override
    {
        WriteLog("properties " + N(cbPropertyCount));
        return true;
    }
    bool OnEventSocket(WORD wMain, WORD wSub, VOID* pData, WORD wSize) override
    {
        std::string line = "socket " + N(wMain) + " " + N(wSub) + " " + N(wSize);
        if (wSize > 0)
            line += " " + Hex(pData, wSize);
        WriteLog(line);
        if (wMain != kMainGame)
            return false; // the frame's commands are the kernel's
        if (wSub == kSubEcho)
        {
            const tagUserAttribute* pUser = m_pKernel->GetUserAttribute();
            WriteLog("state user " + N(pUser->dwUserID) + " table " + N(pUser->wTableID) + " chair " +
                     N(pUser->wChairID) + " right " + N(pUser->dwUserRight) + " kind " +
                     N(m_pKernel->GetServerAttribute()->wKindID) + " status " + N(m_pKernel->GetGameStatus()) +
                     " clock " + N(m_pKernel->GetClockID()));
            return wSize == 0 ? m_pKernel->SendSocketData(kMainGame, kSubEchoAnswer)
                              : m_pKernel->SendSocketData(kMainGame, kSubEchoAnswer, pData, wSize);
        }
        if (wSub == kSubClock)
        {
            tagClockRequest request{};
            if (wSize != sizeof(request))
                return false;
            memcpy(&request, pData, sizeof(request));
            m_pKernel->SetGameClock(request.wChairID, request.wClockID, request.dwSeconds);
            return true;
        }
        return wSub != kSubRefuse;
    }
    bool OnEventProcess(WORD, WORD, VOID*, WORD) override
    {
        WriteLog("process");
        return true;
    }
    bool OnEventLookonMode(VOID*, WORD wSize) override
    {
        WriteLog("lookon-mode " + N(wSize));
        return true;
    }
    bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID*, WORD wSize) override
    {
        WriteLog("scene " + N(cbGameStatus) + " " + N(bLookonUser ? 1 : 0) + " " + N(wSize));
        return true;
    }
    bool OnEventGameClockKill(WORD wChairID) override
    {
        WriteLog("clock-kill " + N(wChairID));
        tagClockAnswer answer{wChairID, m_wLastClockID};
        m_pKernel->SendSocketData(kMainGame, kSubClockAnswer, &answer, sizeof(answer));
        return true;
    }
    bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) override
    {
        m_wLastClockID = wClockID;
        WriteLog("clock " + N(wChairID) + " " + N(nElapse) + " " + N(wClockID));
        return true;
    }
    bool OnGameOptionChange() override
    {
        WriteLog("option-change");
        return true;
    }

    // IUserEventSink
    void OnEventUserEnter(IClientUserItem* pItem, bool bLookon) override { User("enter", pItem, bLookon); }
    void OnEventUserLeave(IClientUserItem* pItem, bool bLookon) override { User("leave", pItem, bLookon); }
    void OnEventUserScore(IClientUserItem* pItem, bool bLookon) override { User("score", pItem, bLookon); }
    void OnEventUserStatus(IClientUserItem* pItem, bool bLookon) override { User("status", pItem, bLookon); }
    void OnEventUserAttrib(IClientUserItem* pItem, bool bLookon) override { User("attrib", pItem, bLookon); }
    void OnEventCustomFace(IClientUserItem* pItem, bool bLookon) override { User("face", pItem, bLookon); }

private:
    void User(const char* pszEvent, IClientUserItem* pItem, bool bLookon)
    {
        if (pItem == nullptr)
        {
            WriteLog(std::string(pszEvent) + " null");
            return;
        }
        WriteLog(std::string(pszEvent) + " " + N(pItem->GetUserID()) + " " + N(bLookon ? 1 : 0) + " " +
                 N(pItem->GetTableID()) + " " + N(pItem->GetChairID()) + " " + N(pItem->GetUserStatus()) + " " +
                 std::to_string(pItem->GetUserScore()));
    }

    WORD m_wLastClockID = 0;
};

class CKernelHostApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        WCHAR szLog[MAX_PATH * 2];
        const DWORD n = ::GetEnvironmentVariableW(L"KIV_HOST_LOG", szLog, ARRAYSIZE(szLog));
        if (n > 0 && n < ARRAYSIZE(szLog))
            g_strLogPath.assign(szLog, n);

        // The kernel takes channel packets only once the program has its main window.
        m_MainWnd.CreateEx(0, nullptr, L"KernelHost", WS_OVERLAPPEDWINDOW, 0, 0, 200, 120, nullptr, nullptr);
        m_pMainWnd = &m_MainWnd;
        m_Sink.m_pMainWnd = &m_MainWnd;

        if (!m_Kernel.LoadComponent())
        {
            WriteLog("fail kernel");
            m_nExitCode = 5;
            return FALSE;
        }
        m_Sink.m_pKernel = m_Kernel.GetInterface();
        const bool bInit = m_Kernel->InitClientKernel(::GetCommandLineW());
        WriteLog("init " + N(bInit ? 1 : 0) + " single " + N(m_Kernel->IsSingleMode() ? 1 : 0));
        if (!bInit)
        {
            m_nExitCode = 5;
            return FALSE;
        }
        m_Kernel->SetClientKernelSink(static_cast<IClientKernelSink*>(&m_Sink));
        m_Kernel->AddUserEventSink(static_cast<IClientKernelSink*>(&m_Sink));
        m_Kernel->SetGameAttribute(12, kChairCount, kClientVersion, nullptr, L"KernelHost");
        WriteLog("connect " + N(m_Kernel->ConnectLobby() ? 1 : 0));
        return TRUE;
    }

    int ExitInstance() override
    {
        if (m_Kernel.GetInterface() != nullptr)
        {
            WriteLog("disconnect " + N(m_Kernel->DisconnectLobby() ? 1 : 0));
            m_Kernel->SetClientKernelSink(nullptr);
        }
        m_Kernel.CloseComponent();
        return m_nExitCode;
    }

private:
    CWnd m_MainWnd;
    CHostSink m_Sink;
    CClientKernelHelper m_Kernel;
    int m_nExitCode = 0;
};

CKernelHostApp g_App;
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
