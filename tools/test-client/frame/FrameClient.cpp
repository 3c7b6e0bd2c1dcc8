// The minimal frame client: a table game built on the frame with an empty engine and a
// plain GDI view. Every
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
//   clock-info <chair> <seconds> <id> <the view's clock at the chair's view position>
//   clock-kill <chair> <the view's clock there, after the frame cleared it>
//   view <key=value ...>              what the frame gave the game view, on game message 900:
//        wait=<0|1> info=<games|-> tip=<rank|-> rank=<0|1> result=<ingots|-> awards=<0|1 shown>
//        banner=<text|-> pool-on=<0|1> pool=<amount> winners=<n> last=<nickname|-> own=<total>/<last payout>
//        chairs=<user id or 0 per view chair 0..3> bank=<score>/<safe>/<fee>
//   panel <key=value ...>             the frame window's side panel, on game message 904 and
//                                     (after "reset") when the engine hears the reset:
//        columns=<the user list's column titles, |-separated> rows=<nicknames, ,-separated>
//        advert=<1 once the advert area was given a page, else 0>
//        chat=<the message view's text, line breaks as " / "; the rest of the line>
// Game messages and scenes of any size are taken (true), so nothing it receives closes it.
// Game messages 900 and up are the tests' requests of the engine:
//   900                               write the view line
//   901 INT64 amount                  the bank's save (5/2)
//   902 INT64 amount, then a text     the bank's take (5/6) with that text as the digest
//   903 WORD chair, WORD id, WORD s   the game clock
//   904                               write the panel line
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game-frame/app/TableshellApp.h"
#include "game-frame/app/TableshellEngine.h"
#include "game-frame/app/TableshellWnd.h"
#include "game-frame/dialogs/DlgMatchAwards.h"
#include "game-frame/panel/PanelResource.h"
#include "game-frame/view/PrizePool.h"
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

// The table: a felt with the four chairs' faces and names around its middle. The engine
// reads the state the frame left in it for the view line.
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

    std::string Describe()
    {
        std::string line = "view wait=" + std::to_string(m_bWaitDistribute ? 1 : 0);
        line += " info=" + (m_pMatchInfo != nullptr ? std::to_string(m_pMatchInfo->wGameCount) : std::string("-"));
        line += " tip=" + (m_pMatchWaitTip != nullptr ? std::to_string(m_pMatchWaitTip->wRank) : std::string("-"));
        line += " rank=" + std::to_string(m_pRankTip != nullptr ? 1 : 0);
        line += " result=" + (m_pMatchResult != nullptr ? std::to_string(m_pMatchResult->dwIngot) : std::string("-"));
        const bool bAwards = m_pDlgMatchAwards != nullptr && m_pDlgMatchAwards->GetSafeHwnd() != nullptr &&
                             ::IsWindowVisible(m_pDlgMatchAwards->GetSafeHwnd());
        line += " awards=" + std::to_string(bAwards ? 1 : 0);
        line += " banner=" + (GetTableMessage().IsEmpty() ? std::string("-") : Utf8(GetTableMessage().GetString()));
        const tagPrizePoolState& pool = GetPrizePoolState();
        line += " pool-on=" + std::to_string(pool.dwEnabled != 0 ? 1 : 0);
        line += " pool=" + std::to_string(pool.lPoolAmount) + " winners=" + std::to_string(pool.nWinnerCount);
        line += " last=" + (pool.nWinnerCount > 0 ? Utf8(pool.Winners[pool.nWinnerCount - 1].szNickName)
                                                 : std::string("-"));
        line += " own=" + std::to_string(pool.lOwnTotal) + "/" + std::to_string(pool.lOwnLastPayout);
        line += " chairs=";
        for (WORD i = 0; i < kChairCount; ++i)
        {
            IClientUserItem* pItem = GetClientUserItem(i);
            line += (i > 0 ? "," : "") + std::to_string(pItem != nullptr ? pItem->GetUserID() : 0);
        }
        const tagInsureGameState& bank = GetInsureState();
        line += " bank=" + std::to_string(bank.lUserScore) + "/" + std::to_string(bank.lUserInsure) + "/" +
                std::to_string(bank.wRevenueTake);
        return line;
    }
};

std::string WindowText(HWND hWnd)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    std::string line;
    for (const char c : Utf8(text))
    {
        if (c != '\r' && c != '\n')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += " / ";
    }
    return line;
}

// The side panel as the frame left it, read through its windows.
std::string DescribePanel()
{
    auto* pFrame = dynamic_cast<CTableshellWnd*>(AfxGetMainWnd());
    const HWND hPanel = pFrame != nullptr ? pFrame->GetTableshellControl().GetSafeHwnd() : nullptr;
    if (hPanel == nullptr)
        return "panel none";
    const HWND hList = ::GetDlgItem(hPanel, IDC_PANEL_USER_LIST);
    const HWND hHeader = ListView_GetHeader(hList);
    std::string line = "panel columns=";
    for (int i = 0; i < Header_GetItemCount(hHeader); ++i)
    {
        WCHAR szTitle[64] = L"";
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = szTitle;
        item.cchTextMax = ARRAYSIZE(szTitle);
        Header_GetItem(hHeader, i, &item);
        line += (i > 0 ? "|" : "") + Utf8(szTitle);
    }
    line += " rows=";
    for (int i = 0; i < ListView_GetItemCount(hList); ++i)
    {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        ListView_GetItem(hList, &item);
        auto* pItem = reinterpret_cast<IClientUserItem*>(item.lParam);
        line += (i > 0 ? "," : "") + (pItem != nullptr ? Utf8(pItem->GetNickName()) : std::string("?"));
    }
    // The advert area makes its browser on its first page.
    const HWND hAdvert = ::GetDlgItem(hPanel, IDC_PANEL_PUBLICIZE);
    line += " advert=" + std::to_string(::GetDlgItem(hAdvert, CWebPublicize::IDC_WEB_BROWSER) != nullptr ? 1 : 0);
    line += " chat=" + WindowText(::GetDlgItem(hPanel, IDC_PANEL_CHAT_MESSAGE));
    return line;
}

// The tests' requests (game messages 900 and up).
constexpr WORD kProbeView = 900;
constexpr WORD kProbeSave = 901;
constexpr WORD kProbeTake = 902;
constexpr WORD kProbeClock = 903;
constexpr WORD kProbePanel = 904;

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
        // The frame resets the panel before the engine.
        WriteLog(DescribePanel());
        // The test game has nothing to play without its seat.
        if (CWnd* pMainWnd = AfxGetMainWnd())
            pMainWnd->PostMessage(WM_CLOSE);
        return true;
    }
    bool OnEventGameClockKill(WORD wChairID) override
    {
        WriteLog("clock-kill " + std::to_string(wChairID) + " " + std::to_string(ViewClock(wChairID)));
        return true;
    }
    bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) override
    {
        WriteLog("clock-info " + std::to_string(wChairID) + " " + std::to_string(nElapse) + " " +
                 std::to_string(wClockID) + " " + std::to_string(ViewClock(wChairID)));
        return true;
    }
    bool OnEventLookonMode(VOID*, WORD) override { return true; }
    bool OnEventGameMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize) override
    {
        WriteLog("game " + std::to_string(wSubCmdID) + " " + std::to_string(wDataSize));
        const BYTE* pcbData = static_cast<const BYTE*>(pData);
        if (wSubCmdID == kProbeView)
            WriteLog(m_GameView.Describe());
        else if (wSubCmdID == kProbePanel)
            WriteLog(DescribePanel());
        else if (wSubCmdID == kProbeSave && wDataSize == sizeof(LONGLONG))
        {
            LONGLONG lAmount = 0;
            memcpy(&lAmount, pcbData, sizeof(lAmount));
            PerformSaveScore(lAmount);
        }
        else if (wSubCmdID == kProbeTake && wDataSize > sizeof(LONGLONG))
        {
            LONGLONG lAmount = 0;
            memcpy(&lAmount, pcbData, sizeof(lAmount));
            std::wstring text((wDataSize - sizeof(LONGLONG)) / sizeof(WCHAR), L'\0');
            memcpy(text.data(), pcbData + sizeof(LONGLONG), text.size() * sizeof(WCHAR));
            PerformTakeScore(lAmount, text.c_str());
        }
        else if (wSubCmdID == kProbeClock && wDataSize == 3 * sizeof(WORD))
        {
            WORD wValues[3] = {};
            memcpy(wValues, pcbData, sizeof(wValues));
            SetGameClock(wValues[0], wValues[1], wValues[2]);
        }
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

private:
    WORD ViewClock(WORD wChairID) { return m_GameView.GetUserClock(SwitchViewChairID(wChairID)); }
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
