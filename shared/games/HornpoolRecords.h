#pragma once
// Hornpool's game protocol (main MDM_GF_GAME) and scenes. Packed, little-endian; cards
// are bytes with the suit in the high nibble (4 for the jokers 0x41, 0x42) and the face
// in the low nibble.
#include <windows.h>

#include "shared/games/GameMessageTable.h"

#include <cstddef>

constexpr WORD HORNPOOL_KIND_ID = 16;
constexpr WORD HORNPOOL_CHAIRS = 6;
constexpr BYTE HORNPOOL_HAND_CARDS = 5;
constexpr DWORD HORNPOOL_CLIENT_VERSION = 0x06070003;

// Game status carried by the frame's 100/100 and the scenes.
constexpr BYTE HORNPOOL_STATUS_FREE = 0;
constexpr BYTE HORNPOOL_STATUS_STARTED = 101; // base score set, before the deal
constexpr BYTE HORNPOOL_STATUS_DEALT = 102;

// Open flag of a chair that has not opened yet.
constexpr BYTE HORNPOOL_NOT_OPENED = 0xFF;

// Server -> client.
constexpr WORD SUB_S_HORNPOOL_START = 100;
constexpr WORD SUB_S_HORNPOOL_ADD_SCORE = 101;
constexpr WORD SUB_S_HORNPOOL_PLAYER_LEFT = 102;
constexpr WORD SUB_S_HORNPOOL_SEND_CARD = 103;
constexpr WORD SUB_S_HORNPOOL_GAME_END = 104;
constexpr WORD SUB_S_HORNPOOL_OPEN_CARD = 105;
// Administrator replies, handed to the control window (operation in brackets).
constexpr WORD SUB_S_HORNPOOL_ADMIN_110 = 110; // 24 bytes (3)
constexpr WORD SUB_S_HORNPOOL_ADMIN_111 = 111; // any size, passed as null (2)
constexpr WORD SUB_S_HORNPOOL_ADMIN_112 = 112; // 73 bytes (5)
constexpr WORD SUB_S_HORNPOOL_ADMIN_113 = 113; // 4 bytes (6)
constexpr WORD SUB_S_HORNPOOL_ADMIN_114 = 114; // 74 bytes (8)
constexpr WORD SUB_S_HORNPOOL_ADMIN_115 = 115; // 73 bytes (7)

// Client -> server.
constexpr WORD SUB_C_HORNPOOL_ADD_SCORE = 2;
constexpr WORD SUB_C_HORNPOOL_OPEN_CARD = 3;
// Administrator requests relayed from the control window (window message in brackets).
constexpr WORD SUB_C_HORNPOOL_ADMIN_10 = 10; // 17 bytes (WM_USER+1002)
constexpr WORD SUB_C_HORNPOOL_ADMIN_12 = 12; // 4 bytes, the message's first parameter (WM_USER+1005)
constexpr WORD SUB_C_HORNPOOL_ADMIN_13 = 13; // empty (WM_USER+1004)
constexpr WORD SUB_C_HORNPOOL_ADMIN_14 = 14; // 73 bytes (WM_USER+1003)

#pragma pack(push, 1)

struct tagHornpoolStart // 100
{
    LONGLONG lBaseScore;
};

struct tagHornpoolAddScore // 101
{
    WORD wChairID;
    LONGLONG lAddScore;
};

struct tagHornpoolPlayerLeft // 102
{
    WORD wChairID;
};

struct tagHornpoolSendCard // 103
{
    BYTE cbCardData[HORNPOOL_CHAIRS][HORNPOOL_HAND_CARDS];
    BYTE cbUnread[6];
};

struct tagHornpoolGameEnd // 104
{
    LONGLONG lLastColumn[HORNPOOL_CHAIRS]; // shown in the result popup's last column
    LONGLONG lGameScore[HORNPOOL_CHAIRS];  // the chair's score of the round
    BYTE cbUnread[6];
    WORD wStartChair; // where the next deal starts
    LONGLONG lStoredA[HORNPOOL_CHAIRS];
    LONGLONG lStoredB[HORNPOOL_CHAIRS];
};

struct tagHornpoolOpenCard // 105
{
    WORD wChairID;
    BYTE cbOpenFlag;
};

struct tagHornpoolAddScoreRequest // 2
{
    LONGLONG lScore;
};

struct tagHornpoolOpenRequest // 3
{
    BYTE cbOpenFlag;
};

struct tagHornpoolSceneFree // status 0
{
    BYTE cbUnread[8];
    DWORD dwDealInterval; // milliseconds per dealt card
    BYTE cbUnreadTail[64];
};

struct tagHornpoolSceneStarted // status 101
{
    LONGLONG lBaseScore;
    LONGLONG lAddScore[HORNPOOL_CHAIRS];
    BYTE cbPlaying[HORNPOOL_CHAIRS];
    DWORD dwDealInterval;
};

struct tagHornpoolSceneDealt // status 102
{
    BYTE cbPlaying[HORNPOOL_CHAIRS];
    LONGLONG lBaseScore;
    LONGLONG lAddScore[HORNPOOL_CHAIRS];
    DWORD dwDealInterval;
    BYTE cbCardData[HORNPOOL_CHAIRS][HORNPOOL_HAND_CARDS];
    BYTE cbOpenFlag[HORNPOOL_CHAIRS];
};

#pragma pack(pop)

using tagHornpoolAdmin110 = tagGameControlRecord<24>;
using tagHornpoolAdmin112 = tagGameControlRecord<73>;
using tagHornpoolAdmin113 = tagGameControlRecord<4>;
using tagHornpoolAdmin114 = tagGameControlRecord<74>;
using tagHornpoolAdmin115 = tagGameControlRecord<73>;
using tagHornpoolAdmin10 = tagGameControlRecord<17>;
using tagHornpoolAdmin12 = tagGameControlRecord<4>;
using tagHornpoolAdmin14 = tagGameControlRecord<73>;

static_assert(sizeof(tagHornpoolStart) == 8);
static_assert(sizeof(tagHornpoolAddScore) == 10);
static_assert(sizeof(tagHornpoolPlayerLeft) == 2);
static_assert(sizeof(tagHornpoolSendCard) == 36);
static_assert(sizeof(tagHornpoolGameEnd) == 200);
static_assert(offsetof(tagHornpoolGameEnd, lGameScore) == 48);
static_assert(offsetof(tagHornpoolGameEnd, wStartChair) == 102);
static_assert(offsetof(tagHornpoolGameEnd, lStoredA) == 104);
static_assert(offsetof(tagHornpoolGameEnd, lStoredB) == 152);
static_assert(sizeof(tagHornpoolOpenCard) == 3);
static_assert(sizeof(tagHornpoolAddScoreRequest) == 8);
static_assert(sizeof(tagHornpoolOpenRequest) == 1);
static_assert(sizeof(tagHornpoolSceneFree) == 76);
static_assert(offsetof(tagHornpoolSceneFree, dwDealInterval) == 8);
static_assert(sizeof(tagHornpoolSceneStarted) == 66);
static_assert(offsetof(tagHornpoolSceneStarted, cbPlaying) == 56);
static_assert(offsetof(tagHornpoolSceneStarted, dwDealInterval) == 62);
static_assert(sizeof(tagHornpoolSceneDealt) == 102);
static_assert(offsetof(tagHornpoolSceneDealt, lBaseScore) == 6);
static_assert(offsetof(tagHornpoolSceneDealt, dwDealInterval) == 62);
static_assert(offsetof(tagHornpoolSceneDealt, cbCardData) == 66);
static_assert(offsetof(tagHornpoolSceneDealt, cbOpenFlag) == 96);
