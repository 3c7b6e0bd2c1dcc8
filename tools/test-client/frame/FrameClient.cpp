// The minimal frame client: a table game built on the frame with an empty engine. Every
// frame test and the lobby's end-to-end tests start it as the lobby starts a game:
//
//   FrameClient.exe /Transmittal:<handle>
//
// It is a four-chair game that plays nothing; its view shows the seated users' faces and
// names on a felt. Its engine writes what reaches it to the log
// named by KIV_FRAME_LOG (UTF-8, appended, one record a line; no variable, no log):
//   start <the command line>
//   init <single|lobby>               the engine's start-up, after the frame window exists
//   enter <user id> <table> <chair> <status> <look-on 0|1>
//   leave <user id> <look-on 0|1>
//   status <user id> <table> <chair> <status> <look-on 0|1>
//   scene <game status> <look-on 0|1> <size>
//   game <sub> <size>
//   reset                             the own user left the table; the client then closes
//   exit                              the application's exit
// Game messages and scenes of any size are taken (true), so nothing it receives closes it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "game-frame/app/TableshellApp.h"
#include "game-frame/app/TableshellEngine.h"
#include "game-frame/view/TableshellViewGDI.h"
#include "platform/framework/AppMain.h"
#include "tools/support/ToolLog.h"

namespace
{
constexpr WORD kKindID = 302;
constexpr WORD kChairCount = 4;
constexpr DWORD kClientVersion = 0x01000007;
constexpr LPCWSTR kGameName = L"框架测试";

using ToolLog::Utf8;

void WriteLog(const std::string& line)
{
    WCHAR szPath[MAX_PATH] = L"";
    const DWORD dwLength = ::GetEnvironmentVariableW(L"KIV_FRAME_LOG", szPath, MAX_PATH);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return;
    ToolLog::AppendLine(szPath, line);
}

std::string UserLine(const char* pszWhat, IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    char szLine[128] = "";
    snprintf(szLine, sizeof(szLine), "%s %lu %u %u %u %d", pszWhat, pIClientUserItem->GetUserID(),
             pIClientUserItem->GetTableID(), pIClientUserItem->GetChairID(), pIClientUserItem->GetUserStatus(),
             bLookonUser ? 1 : 0);
    return szLine;
}

// The table: a felt with the four chairs' faces and names around its middle.
class CFrameClientView : public CTableshellViewGDI
{
public:
    void RectifyControl(int cx, int cy) override
    {
        // View chairs as the frame turns them: the own user's is 2, at the bottom.
        const CPoint ptChair[kChairCount] = {{cx / 2, 80}, {cx - 140, cy / 2}, {cx / 2, cy - 120}, {140, cy / 2}};
        for (WORD i = 0; i < kChairCount; ++i)
        {
            m_ptAvatar[i] = CPoint(ptChair[i].x - kAvatarSize / 2, ptChair[i].y - kAvatarSize / 2);
            m_ptNickName[i] = CPoint(ptChair[i].x - 40, ptChair[i].y + kAvatarSize / 2 + 4);
        }
    }
    void DrawGameView(CDC* pDC, int cx, int cy) override
    {
        pDC->FillSolidRect(0, 0, cx, cy, RGB(20, 90, 40));
        for (WORD i = 0; i < kChairCount; ++i)
        {
            if (IClientUserItem* pItem = m_pClientUserItem[i])
            {
                DrawUserAvatar(pDC, m_ptAvatar[i].x, m_ptAvatar[i].y, pItem);
                DrawTextString(pDC, pItem->GetNickName(), RGB(255, 255, 255), RGB(0, 0, 0), m_ptNickName[i].x,
                               m_ptNickName[i].y);
            }
        }
        CTableshellViewGDI::DrawGameView(pDC, cx, cy);
    }
};

class CFrameClientEngine : public CTableshellEngine
{
    // Made with the engine, before the frame window that looks for it.
    CFrameClientView m_GameView;

public:
    bool OnInitClientEngine() override
    {
        if (m_pIClientKernel != nullptr)
            m_pIClientKernel->SetGameAttribute(kKindID, kChairCount, kClientVersion, nullptr, kGameName);
        WriteLog(IsSingleMode() ? "init single" : "init lobby");
        return true;
    }
    bool OnResetClientEngine() override
    {
        WriteLog("reset");
        // The test game has nothing to play without its seat.
        if (CWnd* pMainWnd = AfxGetMainWnd())
            pMainWnd->PostMessage(WM_CLOSE);
        return true;
    }
    bool OnEventGameClockKill(WORD) override { return true; }
    bool OnEventGameClockInfo(WORD, UINT, WORD) override { return true; }
    bool OnEventLookonMode(VOID*, WORD) override { return true; }
    bool OnEventGameMessage(WORD wSubCmdID, VOID*, WORD wDataSize) override
    {
        WriteLog("game " + std::to_string(wSubCmdID) + " " + std::to_string(wDataSize));
        return true;
    }
    bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID*, WORD wDataSize) override
    {
        WriteLog("scene " + std::to_string(cbGameStatus) + " " + (bLookonUser ? "1 " : "0 ") +
                 std::to_string(wDataSize));
        return true;
    }
    void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) override
    {
        WriteLog(UserLine("enter", pIClientUserItem, bLookonUser));
    }
    void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) override
    {
        WriteLog("leave " + std::to_string(pIClientUserItem->GetUserID()) + (bLookonUser ? " 1" : " 0"));
    }
    void OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser) override
    {
        WriteLog(UserLine("status", pIClientUserItem, bLookonUser));
    }
};

class CFrameClientApp : public CTableshellApp
{
public:
    BOOL InitInstance() override
    {
        WriteLog("start " + Utf8(::GetCommandLineW()));
        return CTableshellApp::InitInstance();
    }
    int ExitInstance() override
    {
        const int nResult = CTableshellApp::ExitInstance();
        WriteLog("exit");
        return nResult;
    }
    CTableshellEngine* CreateClientEngine(DWORD dwFrameVersion) override
    {
        if (!InterfaceVersionCheck(KIV_ENGINE_VERSION, dwFrameVersion))
            return nullptr;
        return new CFrameClientEngine;
    }
};

CFrameClientApp g_FrameClientApp;
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
