// The engine's side of the control window's requests: the record goes to the server
// unchanged as the game command the game's table gives for it (main MDM_GF_GAME, a
// server-bound row of one exact size). Taken only as a SendMessage of the engine's own
// thread (PointerRequest.h).
//
//   case WM_USER + 1002: return RelayControlRequest(*this, GetHornpoolMessageTable(),
//                                                   SUB_C_HORNPOOL_ADMIN_10, ControlRequestForm::Record, wParam);
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellEngine.h"
#include "game-frame/include/TableshellApi.h"
#include "shared/wire/WireMessage.h"

enum class ControlRequestForm : BYTE
{
    Record, // wParam points at the record
    Value,  // wParam is the 4-byte record itself
    Empty,  // no record
};

// 1 when the request was taken and handed to SendSocketData; 0 (nothing read or sent) from
// another thread, for a null record, or when the sub has no exact server-bound row of the
// form's size.
TABLESHELL_API LRESULT RelayControlRequest(CTableshellEngine& engine, const CWireMessageTable& table, WORD wSubCmdID,
                                           ControlRequestForm form, WPARAM wParam);
