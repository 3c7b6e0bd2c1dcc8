#pragma once
// The messages of the channel between the lobby and a game client, each with its size
// rule, in two tables: what a game client receives and what the lobby receives. In both,
// the game client is WireReceiver::Client and the lobby WireReceiver::Server. No rule lets
// a message run past one channel packet (IPC_DATA_MAX_SIZE data bytes).
#include <windows.h>

#include "shared/wire/WireMessage.h"

// Lobby to client.
const CWireMessageTable& GetChannelClientTable();
// Client to lobby.
const CWireMessageTable& GetChannelLobbyTable();
// The server commands a game client takes inside 1/2: the frame group (main 100), the
// game's own group (main 200, each game's records) and the in-game bank (main 5).
const CWireMessageTable& GetChannelFrameTable();
