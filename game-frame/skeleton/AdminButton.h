// The administrator button of a table game: a small button in the view's top-left corner
// that opens the control window. The view creates it hidden; the engine's scene handler
// shows it for a user with the game-control right (its game says in which scenes).
#pragma once

#include <windows.h>

#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TableshellApi.h"
#include "platform/framework/Controls.h"

// Bit 29 of the own user's right field (tagUserAttribute::dwUserRight).
constexpr DWORD UR_GAME_CONTROL = UR_GAME_ADMINISTRATOR;

// Where the bull games put it, in the view's client area.
constexpr RECT ADMIN_BUTTON_RECT = {4, 4, 11, 11};

// True when the own user's attribute record has the right; false without a kernel or record.
TABLESHELL_API bool HasGameControlRight(IClientKernel* pIClientKernel);
TABLESHELL_API bool HasGameControlRight(const tagUserAttribute* pUserAttribute);

// Creates the button (child, visible style, at ADMIN_BUTTON_RECT unless given) and hides it
// at once. Any CButton works (a skinned one too).
TABLESHELL_API bool CreateAdminButton(CButton& button, CWnd* pParentWnd, UINT nID,
                                      const RECT& rect = ADMIN_BUTTON_RECT);

// Shows the button when the own user has the right; never hides it. True when it was shown.
TABLESHELL_API bool ShowAdminButtonForRight(CWnd& button, IClientKernel* pIClientKernel);
TABLESHELL_API bool ShowAdminButtonForRight(CWnd& button, const tagUserAttribute* pUserAttribute);
