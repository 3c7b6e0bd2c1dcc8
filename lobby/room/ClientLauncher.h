// CClientLauncher: the room's game-client process manager. It starts the kind's client
// program from the work folder with the lobby's channel window on its command line, owns
// the lobby's end of the channel (Conduit.dll), turns the client's control packets into
// the room's events and hands every other packet to the room. A hidden window of its own
// carries the watch timer that notices a client that never announced itself or is gone.
//
// States: idle (no process), started (process held, client window unknown), connected
// (process held, the client announced its channel window). Peers are checked: the first
// announcement is taken only from a window of the process the launcher started, and once
// the client window is known nothing from another window is taken.
#pragma once

#include <windows.h>

#include "platform/conduit/Conduit.h"
#include "platform/framework/Wnd.h"
#include "shared/IUnknownEx.h"

struct IClientLauncherSink;

// {F5A2E8A6-DB72-4A54-A0B9-F16F82B9A853}
inline constexpr GUID IID_IClientLauncher = {
    0xF5A2E8A6, 0xDB72, 0x4A54, {0xA0, 0xB9, 0xF1, 0x6F, 0x82, 0xB9, 0xA8, 0x53}};

// The launcher's identity part; Release destroys a launcher made with new.
struct IClientLauncher : public IUnknownEx
{
protected:
    ~IClientLauncher() = default;
};

// The control packets (main 2) the launcher sends and handles itself.
namespace LauncherControl
{
constexpr WORD kMain = 2;
constexpr WORD kSubAnnounce = 1;  // client: here is my channel window
constexpr WORD kSubClosing = 2;   // client: I am going
constexpr WORD kSubClose = 100;   // lobby: please end
constexpr WORD kSubActivate = 101;
} // namespace LauncherControl

// The client's command line: "<program> /Transmittal:<handle>", the handle taken as a
// signed 32-bit value in decimal. False (and an empty line) when it does not fit.
bool FormatClientCommandLine(WCHAR szCommandLine[MAX_PATH], LPCWSTR pszProgram, HWND hWndChannel);

class CClientLauncher : public CWnd, public IClientLauncher, public IConduitSink
{
public:
    // The watch timer's periods and the wait for a client asked to close (milliseconds).
    static constexpr UINT kStartedWatch = 20000;
    static constexpr UINT kConnectedWatch = 10000;
    static constexpr DWORD kCloseWait = 1000;

    CClientLauncher() = default;
    ~CClientLauncher() override;
    CClientLauncher(const CClientLauncher&) = delete;
    CClientLauncher& operator=(const CClientLauncher&) = delete;

    // IUnknownEx
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;
    // IConduitSink
    bool OnConduitData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize, HWND hWndSend) override;

    // Null clears the sink (true); false when the object gives no IClientLauncherSink.
    bool SetLauncherSink(IUnknownEx* pIUnknownEx);
    // A bare ".exe" name of the work folder. True when the client was started, or is
    // already running (a connected client is told to make itself ready again).
    bool StartGameClient(LPCWSTR pszProcessName);
    // Asks a connected client to close, ends it when it does not; always true.
    bool StopGameClient(bool bNotify);
    bool IsGameClientRunning() const;

    // False without the channel; true without sending when no client window is known.
    bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize);
    bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID);
    bool SendProcessCommand(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize);

    // What the room asked for and what the launcher holds, for tests and diagnostics.
    int GetStartCount() const { return m_nStartCount; }
    LPCWSTR GetLastProcessName() const { return m_szProcessName; }
    HWND GetChannelWnd() const;
    HWND GetClientWnd() const { return m_hWndClient; }
    DWORD GetClientProcessId() const { return m_ProcessInfo.dwProcessId; }
    UINT GetWatchPeriod() const { return m_uWatchPeriod; }

    // Tests only: shorter watch periods and close wait. The lobby never calls this.
    void SetTimingForTest(UINT uStartedWatch, UINT uConnectedWatch, DWORD dwCloseWait);

protected:
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    bool CreateLauncherWindow();
    bool LoadConduit();
    void StartWatch(UINT uPeriod);
    void StopWatch();
    // Lets go of the process without ending it; with notify the room hears a close.
    void ReleaseProcess(bool bNotify);
    void ClearProcess();
    bool IsHeldProcessRunning() const;
    bool IsClientWindow() const;
    bool IsFromStartedProcess(HWND hWndSend) const;

    PROCESS_INFORMATION m_ProcessInfo = {};
    IClientLauncherSink* m_pIClientLauncherSink = nullptr;
    HWND m_hWndClient = nullptr;
    CConduitHelper m_ConduitHelper;

    UINT m_uStartedWatch = kStartedWatch;
    UINT m_uConnectedWatch = kConnectedWatch;
    DWORD m_dwCloseWait = kCloseWait;
    UINT m_uWatchPeriod = 0;

    int m_nStartCount = 0;
    WCHAR m_szProcessName[32] = {};
};
