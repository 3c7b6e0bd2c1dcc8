/*
 * Turns the engine callbacks of the test game into log lines and carries out the tests' probe
 * messages. The application writes its start line, lets the frame start up, and hands out an
 * engine once the version check passes. From then on the frame calls the engine, whose handlers
 * format their arguments and pass the line to WriteLog. Probe messages arrive through the ordinary
 * game message handler, which either logs a description of the view or panel or drives the bank
 * and clock calls inherited from the frame engine. The handlers keep no state of their own: clock
 * and panel values are read from the live windows at the moment of logging.
 */
#include <windows.h>

#include "tools/test-client/frame/FrameClientGame.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "game-frame/app/TableshellWnd.h"
#include "game-frame/panel/PanelResource.h"
#include "game-frame/view/TableshellView.h"
#include "tools/support/ToolLog.h"

namespace FrameClient
{
namespace
{
constexpr WORD kKindID = 302;
constexpr WORD kChairCount = 4;
constexpr DWORD kClientVersion = 0x01000007;
constexpr LPCWSTR kGameName = L"框架测试";

using ToolLog::Utf8;

// Shared by the enter and status lines, so both keep the same field order: user 7 at table 0,
// chair 2, with status 3 and not looking on gives "enter 7 0 2 3 0".
std::string UserLine(const char* pszWhat, IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    char szLine[128] = "";
    snprintf(szLine, sizeof(szLine), "%s %lu %u %u %u %d", pszWhat, pIClientUserItem->GetUserID(),
             pIClientUserItem->GetTableID(), pIClientUserItem->GetChairID(), pIClientUserItem->GetUserStatus(),
             bLookonUser ? 1 : 0);
    return szLine;
}

// The side panel as the frame left it, read through its windows.
std::string DescribePanel()
{
    // The cast gives null when there is no main window or it is of another class; both cases end
    // in "panel none".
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
        // The row's lParam is used as a user item pointer, which works only because the list lives
        // in this process. A row without one is written as "?", so the number of rows still shows.
        auto* pItem = reinterpret_cast<IClientUserItem*>(item.lParam);
        line += (i > 0 ? "," : "") + (pItem != nullptr ? Utf8(pItem->GetNickName()) : std::string("?"));
    }
    // The advert area makes its browser on its first page.
    const HWND hAdvert = ::GetDlgItem(hPanel, IDC_PANEL_PUBLICIZE);
    line += " advert=" + std::to_string(::GetDlgItem(hAdvert, CWebPublicize::IDC_WEB_BROWSER) != nullptr ? 1 : 0);
    line += " chat=" + ToolLog::OneLine(ToolLog::WindowUtf8(::GetDlgItem(hPanel, IDC_PANEL_CHAT_MESSAGE)));
    return line;
}

// The tests' requests (game messages 900 and up).
constexpr WORD kProbeView = 900;
constexpr WORD kProbeSave = 901;
constexpr WORD kProbeTake = 902;
constexpr WORD kProbeClock = 903;
constexpr WORD kProbePanel = 904;
} // namespace

// The variable is looked up again on each call. A return of 0 means unset or empty, and MAX_PATH
// or more means the path did not fit the buffer; both drop the line silently.
void WriteLog(const std::string& line)
{
    WCHAR szPath[MAX_PATH] = L"";
    const DWORD dwLength = ::GetEnvironmentVariableW(L"KIV_FRAME_LOG", szPath, MAX_PATH);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return;
    ToolLog::AppendLine(szPath, line);
}

bool CFrameClientEngine::OnInitClientEngine()
{
    // Without a kernel the attributes are skipped, yet the init line is still logged and start-up
    // goes on.
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->SetGameAttribute(kKindID, kChairCount, kClientVersion, nullptr, kGameName);
    WriteLog(IsSingleMode() ? "init single" : "init lobby");
    return true;
}

// The panel is described before the close is posted, while its windows still exist. WM_CLOSE is
// posted rather than sent, so this callback returns to the frame before the window handles it.
bool CFrameClientEngine::OnResetClientEngine()
{
    WriteLog("reset");
    // The frame resets the panel before the engine.
    WriteLog(DescribePanel());
    // The test game has nothing to play without its seat.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->PostMessage(WM_CLOSE);
    return true;
}

bool CFrameClientEngine::OnEventGameClockKill(WORD wChairID)
{
    WriteLog("clock-kill " + std::to_string(wChairID) + " " + std::to_string(ViewClock(wChairID)));
    return true;
}

bool CFrameClientEngine::OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID)
{
    WriteLog("clock-info " + std::to_string(wChairID) + " " + std::to_string(nElapse) + " " +
             std::to_string(wClockID) + " " + std::to_string(ViewClock(wChairID)));
    return true;
}

// Logs the message before acting on it, so a probe's own line precedes whatever it causes. The
// payload is read only when its size fits the probe; a probe of the wrong size is logged and
// otherwise ignored. Values are copied out with memcpy because the payload need not be aligned.
bool CFrameClientEngine::OnEventGameMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    WriteLog("game " + std::to_string(wSubCmdID) + " " + std::to_string(wDataSize));
    const BYTE* pcbData = static_cast<const BYTE*>(pData);
    if (wSubCmdID == kProbeView)
        WriteLog(DescribeView());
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
        // The text is whatever follows the 8-byte amount and needs no terminator, since the string
        // supplies one. A payload of 14 bytes gives (14 - 8) / 2 = 3 characters; an odd last byte
        // is dropped.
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

// The view keeps its clocks by view position, so the game chair is converted first. Without a view
// the result is 0, the same as for a clock that stands at 0.
WORD CFrameClientEngine::ViewClock(WORD wChairID)
{
    CTableshellView* pView = CTableshellView::GetInstance();
    return pView != nullptr ? pView->GetUserClock(SwitchViewChairID(wChairID)) : 0;
}

bool CFrameClientEngine::OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID*, WORD wDataSize)
{
    WriteLog("scene " + std::to_string(cbGameStatus) + " " + (bLookonUser ? "1 " : "0 ") + std::to_string(wDataSize));
    return true;
}

void CFrameClientEngine::OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    WriteLog(UserLine("enter", pIClientUserItem, bLookonUser));
}

void CFrameClientEngine::OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    WriteLog("leave " + std::to_string(pIClientUserItem->GetUserID()) + (bLookonUser ? " 1" : " 0"));
}

void CFrameClientEngine::OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    WriteLog(UserLine("status", pIClientUserItem, bLookonUser));
}

// The start line is written before the frame's start-up, so it is in the log even when that
// start-up fails.
BOOL CFrameClientApp::InitInstance()
{
    WriteLog("start " + Utf8(::GetCommandLineW()));
    return CTableshellApp::InitInstance();
}

int CFrameClientApp::ExitInstance()
{
    // The frame shuts down first, so "exit" comes after anything logged during the shutdown.
    const int nResult = CTableshellApp::ExitInstance();
    WriteLog("exit");
    return nResult;
}

// Returns null on a version mismatch, before any engine is made. Derived applications replace
// NewClientEngine and so keep this check.
CTableshellEngine* CFrameClientApp::CreateClientEngine(DWORD dwFrameVersion)
{
    if (!InterfaceVersionCheck(KIV_ENGINE_VERSION, dwFrameVersion))
        return nullptr;
    return NewClientEngine();
}
} // namespace FrameClient
