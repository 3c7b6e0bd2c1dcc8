// What a game's view keeps of its control module: the module handle and the control window.
// The module is looked for only in the program's own folder (never the current directory or
// the search path). Without the module, without its factory, or once the window's handle is
// gone, every call here does nothing and the game runs unchanged.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "game-frame/skeleton/ClientControlWnd.h"

class TABLESHELL_API CClientControlModule
{
public:
    enum class ReleaseMode : BYTE
    {
        KeepUntilExit,         // release neither window nor module (Hornpool, Hornquad)
        DeleteWindowThenFree,  // delete the window object, then free the module
    };

    explicit CClientControlModule(ReleaseMode mode);
    // Releases as the mode says.
    ~CClientControlModule();
    CClientControlModule(const CClientControlModule&) = delete;
    CClientControlModule& operator=(const CClientControlModule&) = delete;

    // pszModuleFile is a bare file name ("HornpoolClientControl.dll"), loaded by its full
    // path in the program's folder; a name with a folder or drive is refused. Creates the
    // control window as a child of pViewWnd and hides it at once. False when there is no
    // window (the module stays loaded only when a window was made). Loads once.
    bool Load(LPCWSTR pszModuleFile, CWnd* pViewWnd);
    // Deletes the window and frees the module (the DeleteWindowThenFree step; a
    // KeepUntilExit holder calls it only when asked to).
    void Release();

    HMODULE GetModule() const { return m_hModule; }
    // The window while its handle exists, else null.
    CClientControlWnd* GetControlWnd() const;
    bool HasControlWnd() const { return GetControlWnd() != nullptr; }
    bool IsControlVisible() const;

    // The administrator button's click: hides a visible window, else shows it and, with
    // bRefreshOnShow, calls its refresh operation. False (nothing done) without a window.
    bool ToggleControlWnd(bool bRefreshOnShow = true);

    // The operations, in the window's order; each does nothing without a window and
    // answers whether the window got it.
    bool GameStatusChange(bool bFreeStatus);
    bool ControlResult(const tagControlRecord22* pRecord); // null passes as null
    bool StockInfo(const tagControlRecord24& record);
    bool RefreshControl();
    bool UserControlList(const tagControlRecord73& record);
    bool StockValue(const tagControlRecord4& record);
    bool UserControlUpdate(const tagControlRecord73& record);
    bool UserInfoResult(const tagControlRecord74& record);

private:
    ReleaseMode m_Mode;
    bool m_bLoadTried = false;
    HMODULE m_hModule = nullptr;
    CClientControlWnd* m_pControlWnd = nullptr;
    HWND m_hControlWnd = nullptr; // as created: the window counts only while it is still this one
};
