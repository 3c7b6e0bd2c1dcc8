#pragma once
// The messages of a room connection, each with its size rule. A few (main, sub)
// pairs carry one record towards the server and another towards the room (chat,
// expressions, horns, match fees), so the protocol has two tables: what the room
// server receives and what the room receives. The room view, the game frame's relay
// and the stand-in room service check their messages against these.
#include <windows.h>

#include "shared/wire/WireMessage.h"

// Requests: what a room server receives.
const CWireMessageTable& GetRoomServerTable();
// Server messages: what a room receives.
const CWireMessageTable& GetRoomClientTable();
// The room's bank messages as the lobby's bank window reads them (a room passes them on
// whole, under its own catch-all rule).
const CWireMessageTable& GetRoomBankTable();
