#include <windows.h>

#include "tools/test-client/frame/FrameClientGame.h"

#include <cstdio>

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

std::string UserLine(const char* pszWhat, IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    char szLine[128] = "";
    snprintf(szLine, sizeof(szLine), "%s %lu %u %u %u %d", pszWhat, pIClientUserItem->GetUserID(),
             pIClientUserItem->GetTableID(), pIClientUserItem->GetChairID(), pIClientUserItem->GetUserStatus(),
             bLookonUser ? 1 : 0);
    return szLine;
}
} // namespace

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
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->SetGameAttribute(kKindID, kChairCount, kClientVersion, nullptr, kGameName);
    WriteLog(IsSingleMode() ? "init single" : "init lobby");
    return true;
}

bool CFrameClientEngine::OnResetClientEngine()
{
    WriteLog("reset");
    // The test game has nothing to play without its seat.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->PostMessage(WM_CLOSE);
    return true;
}

bool CFrameClientEngine::OnEventGameMessage(WORD wSubCmdID, VOID*, WORD wDataSize)
{
    WriteLog("game " + std::to_string(wSubCmdID) + " " + std::to_string(wDataSize));
    return true;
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

BOOL CFrameClientApp::InitInstance()
{
    WriteLog("start " + Utf8(::GetCommandLineW()));
    return CTableshellApp::InitInstance();
}

int CFrameClientApp::ExitInstance()
{
    const int nResult = CTableshellApp::ExitInstance();
    WriteLog("exit");
    return nResult;
}

CTableshellEngine* CFrameClientApp::CreateClientEngine(DWORD dwFrameVersion)
{
    if (!InterfaceVersionCheck(KIV_ENGINE_VERSION, dwFrameVersion))
        return nullptr;
    return NewClientEngine();
}
} // namespace FrameClient
