#pragma once
// Hornduel's game protocol: the banker-calling bull game of two chairs.
#include "shared/games/BankerBullRecords.h"

#include <cstddef>

constexpr WORD HORNDUEL_CHAIRS = 2;

// Administrator replies, handed to the control window (its operation in brackets).
constexpr WORD SUB_S_HORNDUEL_ADMIN_108 = 108; // 22 bytes (2)
constexpr WORD SUB_S_HORNDUEL_ADMIN_111 = 111; // any size, passed as null (2)
constexpr WORD SUB_S_HORNDUEL_ADMIN_112 = 112; // 73 bytes (7)
constexpr WORD SUB_S_HORNDUEL_ADMIN_113 = 113; // 73 bytes (5)
constexpr WORD SUB_S_HORNDUEL_ADMIN_114 = 114; // 4 bytes (6)
constexpr WORD SUB_S_HORNDUEL_ADMIN_115 = 115; // 74 bytes (8)
constexpr WORD SUB_S_HORNDUEL_ADMIN_116 = 116; // 24 bytes (3)

// Administrator requests relayed from the control window (window message in brackets).
constexpr WORD SUB_C_HORNDUEL_CONTROL_5 = 5; // 21 bytes (WM_USER+1000)
constexpr WORD SUB_C_HORNDUEL_CONTROL_6 = 6; // 17 bytes (WM_USER+1001)
constexpr WORD SUB_C_HORNDUEL_CONTROL_8 = 8; // 73 bytes (WM_USER+1002)
// 12 (WM_USER+1004, the 4-byte value) and 13 (WM_USER+1003, empty) as BankerBullRecords.h.

#pragma pack(push, 1)
struct tagHornduelDeal // 103
{
    BYTE cbHandCard[HORNDUEL_CHAIRS][BANKER_BULL_HAND_CARDS];
    BYTE cbUnread;
};
#pragma pack(pop)

using tagHornduelGameEnd = tagBankerBullGameEnd<HORNDUEL_CHAIRS>;
using tagHornduelSceneFree = tagBankerBullSceneFree<HORNDUEL_CHAIRS>;
using tagHornduelSceneCall = tagBankerBullSceneCall<HORNDUEL_CHAIRS>;
using tagHornduelSceneStake = tagBankerBullSceneStake<HORNDUEL_CHAIRS>;
using tagHornduelSceneOpen = tagBankerBullSceneOpen<HORNDUEL_CHAIRS>;

using tagHornduelAdmin108 = tagGameControlRecord<22>;
using tagHornduelAdmin112 = tagGameControlRecord<73>;
using tagHornduelAdmin113 = tagGameControlRecord<73>;
using tagHornduelAdmin114 = tagGameControlRecord<4>;
using tagHornduelAdmin115 = tagGameControlRecord<74>;
using tagHornduelAdmin116 = tagGameControlRecord<24>;
using tagHornduelControl5 = tagGameControlRecord<21>;
using tagHornduelControl6 = tagGameControlRecord<17>;
using tagHornduelControl8 = tagGameControlRecord<73>;
using tagHornduelControl12 = tagGameControlRecord<4>;

static_assert(sizeof(tagHornduelDeal) == 11);
static_assert(sizeof(tagHornduelGameEnd) == 34);
static_assert(offsetof(tagHornduelGameEnd, lGameScore) == 16);
static_assert(sizeof(tagHornduelSceneFree) == 104);
static_assert(offsetof(tagHornduelSceneFree, lTotalScore) == 24);
static_assert(sizeof(tagHornduelSceneCall) == 101);
static_assert(offsetof(tagHornduelSceneCall, lLastScore) == 5);
static_assert(offsetof(tagHornduelSceneCall, lTotalScore) == 21);
static_assert(sizeof(tagHornduelSceneStake) == 125);
static_assert(offsetof(tagHornduelSceneStake, lMaxStake) == 3);
static_assert(offsetof(tagHornduelSceneStake, wBankerUser) == 27);
static_assert(offsetof(tagHornduelSceneStake, lLastScore) == 93);
static_assert(offsetof(tagHornduelSceneStake, lTotalScore) == 109);
static_assert(sizeof(tagHornduelSceneOpen) == 137);
static_assert(offsetof(tagHornduelSceneOpen, cbHandCard) == 29);
static_assert(offsetof(tagHornduelSceneOpen, cbOpenFlag) == 39);
static_assert(offsetof(tagHornduelSceneOpen, lLastScore) == 41);
static_assert(offsetof(tagHornduelSceneOpen, lTotalScore) == 57);
