#pragma once
// The message tables of the table games, one per game, each holding the game's own
// commands (main MDM_GF_GAME, both directions) and its scenes. A game client's engine
// and the stand-in table host both take a game's traffic through its table.
#include <windows.h>

#include "shared/RoomRecords.h"
#include "shared/wire/WireMessage.h"

// The scene rows of a game's table: main MDM_GAME_SCENE, sub = the game status the
// scene is sent in. Never on the wire as a command of its own (the scene travels as
// 100/101 after the status 100/100).
constexpr WORD MDM_GAME_SCENE = 0xFE00;

// The administrator records that a game passes between its control window and the
// server unread: only their sizes are fixed.
template <WORD N>
struct tagGameControlRecord
{
    BYTE cbData[N];
};

// Hornpool (kind 16, six chairs): shared/games/HornpoolRecords.h.
const CWireMessageTable& GetHornpoolMessageTable();
// Hornduel (two chairs) and Hornquad (four): shared/games/HornduelRecords.h, HornquadRecords.h.
const CWireMessageTable& GetHornduelMessageTable();
const CWireMessageTable& GetHornquadMessageTable();
