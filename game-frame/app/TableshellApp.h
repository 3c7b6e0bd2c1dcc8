// The application of every table game: a game derives from CTableshellApp, overrides the
// engine factory and defines one object of its class. InitInstance builds the frame in a
// fixed order (global units, frame window object, the game's engine, the page script and
// site manager, the frame window itself, the sound player, the frame service) and last
// announces the client to the lobby; ExitInstance takes it down again.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "platform/framework/WinApp.h"
#include "platform/rendrix/D3DSound.h"

#include "game-frame/app/TableshellService.h"
#include "game-frame/view/TableshellAvatar.h"

class CExternalDispatch;
class CBrowserOccManager;
class CTableshellWnd;
class CTableshellEngine;

class TABLESHELL_API CTableshellApp : public CWinApp
{
public:
    CTableshellApp();
    ~CTableshellApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // A new frame window (not created yet); a game may answer a derived one.
    virtual CTableshellWnd* GetTableshellWnd();
    // The game's engine for the frame version asked (KIV_ENGINE_VERSION), or null.
    virtual CTableshellEngine* CreateClientEngine(DWORD dwFrameVersion) = 0;

protected:
    // The start-up failure box: "由于 [ %s ] 游戏程序启动失败。", closing itself after 30 s.
    virtual void ShowStartupFailure(LPCWSTR pszFailure);

    CExternalDispatch* m_pExternalDispatch;
    CBrowserOccManager* m_pOccManager;
    CTableshellWnd* m_pTableshellWnd;
    CTableshellEngine* m_pTableshellEngine;
    CD3DSound m_D3DSound;
    // The faces the views draw (CTableshellAvatar::GetInstance).
    CTableshellAvatar m_TableshellAvatar;
    CTableshellService m_TableshellService;

private:
    BOOL StartupFailed(LPCWSTR pszFailure);
    void ReleaseFrameParts();

    bool m_bTableshellWndMain = false; // the frame window was made the main window
};
