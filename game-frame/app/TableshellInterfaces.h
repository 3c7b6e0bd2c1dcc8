// The interfaces by which the frame's parts reach each other through the global module
// registry: the frame window (module 10), the game's engine (12) and the frame service (13).
// Slot order is binary contract: do not reorder.
#pragma once

#include <windows.h>

#include "platform-data/rosterly/UserItem.h"
#include "shared/IUnknownEx.h"

// {B6AC5EC5-26F9-47DD-B50F-4F73A13EBCC9}
inline constexpr GUID IID_ITableshellWnd = {
    0xB6AC5EC5, 0x26F9, 0x47DD, {0xB5, 0x0F, 0x4F, 0x73, 0xA1, 0x3E, 0xBC, 0xC9}};
// {AEA43C61-98E5-429C-887B-0794EC194E1A}
inline constexpr GUID IID_ITableshellEngine = {
    0xAEA43C61, 0x98E5, 0x429C, {0x88, 0x7B, 0x07, 0x94, 0xEC, 0x19, 0x4E, 0x1A}};
// {75F319B5-CFA5-49B0-9A30-926AA7235E8C}
inline constexpr GUID IID_ITableshellService = {
    0x75F319B5, 0xCFA5, 0x49B0, {0x9A, 0x30, 0x92, 0x6A, 0xA7, 0x23, 0x5E, 0x8C}};

struct ITableshellWnd : public IUnknownEx
{
    virtual bool ShowGameRule() = 0;
    virtual bool MaxSizeWindow() = 0;
    virtual bool RestoreWindow() = 0;
    // Stores the AllowSound option.
    virtual bool AllowGameSound(bool bAllowSound) = 0;
    virtual bool AllowGameLookon(DWORD dwUserID, bool bAllowLookon) = 0;
    // After the player changed options: sound, look-on, then the kernel's GameOptionChange.
    virtual bool OnGameOptionChange() = 0;

protected:
    ~ITableshellWnd() = default;
};

// What a game implements. Release deletes the engine.
struct ITableshellEngine : public IUnknownEx
{
    // Once, after the engine's window exists: the game's start-up.
    virtual bool OnInitClientEngine() = 0;
    // The own user left the table: back to the state before a game.
    virtual bool OnResetClientEngine() = 0;
    virtual bool OnEventGameClockKill(WORD wChairID) = 0;
    // Once a second while the clock runs; false stops it.
    virtual bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) = 0;
    virtual bool OnEventLookonMode(VOID* pData, WORD wDataSize) = 0;
    // A game message (server main 200) or the table's scene; false closes the client.
    virtual bool OnEventGameMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize) = 0;
    virtual bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize) = 0;
    // Never called by the frame (bank replies go to the view).
    virtual bool OnEventInsureMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize) = 0;
    virtual void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;
    virtual void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;
    virtual void OnEventUserScore(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;
    virtual void OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;

protected:
    ~ITableshellEngine() = default;
};

// The frame service; it lives as long as the application, so Release does nothing.
struct ITableshellService : public IUnknownEx
{
protected:
    ~ITableshellService() = default;
};
