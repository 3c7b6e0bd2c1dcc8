// The control window of a table game's outside control module, as the game and the module
// both see it. The module exports CreateClientControl; the game's view calls it with itself
// as the parent and gets a child window it hides at once (ClientControlModule.h holds it).
//
// The operations are virtual functions after CWnd's own: the game calls them through this
// class's slots, so their order is the contract between a game and its module. Do not
// reorder, insert or remove; a new operation goes after the last one.
#pragma once

#include <windows.h>

#include "platform/framework/Wnd.h"
#include "shared/games/GameMessageTable.h"

// The records the server's administrator replies carry; only their sizes are fixed.
using tagControlRecord4 = tagGameControlRecord<4>;
using tagControlRecord22 = tagGameControlRecord<22>;
using tagControlRecord24 = tagGameControlRecord<24>;
using tagControlRecord73 = tagGameControlRecord<73>;
using tagControlRecord74 = tagGameControlRecord<74>;

// The control window's requests to the engine window: wParam points at the record to relay
// (for a 4-byte request wParam is the value itself). Which ones a game binds, and the sub
// and size each becomes, are the game's.
constexpr UINT WM_CONTROL_REQUEST_FIRST = WM_USER + 1000;
constexpr UINT WM_CONTROL_REQUEST_LAST = WM_USER + 1005;

// The bull games' control window (Hornpool, Hornduel, Hornquad).
class CClientControlWnd : public CWnd
{
public:
    // 1: the game status changed; true for the free status (0) and 100.
    virtual void OnGameStatusChange(bool bFreeStatus) = 0;
    // 2: a 22-byte reply, or null for the reply that carries no record.
    virtual void OnControlResult(const tagControlRecord22* pRecord) = 0;
    // 3: a 24-byte reply.
    virtual void OnStockInfo(const tagControlRecord24* pRecord) = 0;
    // 4: read the server's values again (called when the window is shown).
    virtual void OnRefreshControl() = 0;
    // 5: a 73-byte reply.
    virtual void OnUserControlList(const tagControlRecord73* pRecord) = 0;
    // 6: a 4-byte reply.
    virtual void OnStockValue(const tagControlRecord4* pRecord) = 0;
    // 7: a 73-byte reply.
    virtual void OnUserControlUpdate(const tagControlRecord73* pRecord) = 0;
    // 8: a 74-byte reply.
    virtual void OnUserInfoResult(const tagControlRecord74* pRecord) = 0;
};

// The module's export (cdecl, undecorated): the control window, a child of pParentWnd,
// created with its handle, or null. The window never deletes itself: the game's holder
// owns the object (ClientControlModule.h says when it is deleted).
using PCREATE_CLIENT_CONTROL = CClientControlWnd* (*)(CWnd* pParentWnd);
constexpr char CREATE_CLIENT_CONTROL_NAME[] = "CreateClientControl";
#define KIV_CLIENT_CONTROL_FACTORY extern "C" __declspec(dllexport)
