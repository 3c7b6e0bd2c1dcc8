// The minimal frame client's game: the four-chair game that plays nothing and logs what
// reaches its engine (FrameClient.cpp says what). FrameClient.exe runs it as it is; the
// Direct3D frame client gives its engine a Direct3D view.
#pragma once

#include <windows.h>

#include <string>

#include "game-frame/app/TableshellApp.h"
#include "game-frame/app/TableshellEngine.h"

namespace FrameClient
{
// A line of the log named by KIV_FRAME_LOG; nothing without the variable.
void WriteLog(const std::string& line);

class CFrameClientEngine : public CTableshellEngine
{
public:
    bool OnInitClientEngine() override;
    bool OnResetClientEngine() override;
    bool OnEventGameClockKill(WORD) override { return true; }
    bool OnEventGameClockInfo(WORD, UINT, WORD) override { return true; }
    bool OnEventLookonMode(VOID*, WORD) override { return true; }
    bool OnEventGameMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize) override;
    void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
};

class CFrameClientApp : public CTableshellApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
    CTableshellEngine* CreateClientEngine(DWORD dwFrameVersion) override;

protected:
    // The game's engine, after the version check.
    virtual CTableshellEngine* NewClientEngine() { return new CFrameClientEngine; }
};
} // namespace FrameClient
