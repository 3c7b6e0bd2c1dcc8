// The minimal frame client's game: the four-chair game that plays nothing, logs what reaches
// its engine and answers the tests' probes (FrameClient.cpp says what). FrameClient.exe gives
// its engine a GDI felt view, the Direct3D frame client a Direct3D view.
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
    bool OnEventGameClockKill(WORD wChairID) override;
    bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) override;
    bool OnEventLookonMode(VOID*, WORD) override { return true; }
    bool OnEventGameMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize) override;
    void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser) override;

protected:
    // The "view ..." line of probe 900; a game view that can describe itself answers it.
    virtual std::string DescribeView() { return "view none"; }

private:
    WORD ViewClock(WORD wChairID);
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
