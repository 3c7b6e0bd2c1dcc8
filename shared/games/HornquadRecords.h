#pragma once
// Hornquad's game protocol: the banker-calling bull game of four chairs.
#include "shared/games/BankerBullRecords.h"

#include <cstddef>

constexpr WORD HORNQUAD_CHAIRS = 4;

// 107 and 108 are accepted and dropped.
constexpr WORD SUB_S_HORNQUAD_IGNORED_108 = 108;
// Administrator replies, handed to the control window (its operation in brackets).
constexpr WORD SUB_S_HORNQUAD_ADMIN_109 = 109; // 24 bytes (3)
constexpr WORD SUB_S_HORNQUAD_ADMIN_111 = 111; // 73 bytes (7)
constexpr WORD SUB_S_HORNQUAD_ADMIN_112 = 112; // 73 bytes (5)
constexpr WORD SUB_S_HORNQUAD_ADMIN_113 = 113; // 4 bytes (6)
constexpr WORD SUB_S_HORNQUAD_ADMIN_114 = 114; // 74 bytes (8)

// Administrator requests relayed from the control window (window message in brackets).
constexpr WORD SUB_C_HORNQUAD_CONTROL_5 = 5; // 7 bytes (WM_USER+1000)
constexpr WORD SUB_C_HORNQUAD_CONTROL_6 = 6; // 17 bytes (WM_USER+1001)
constexpr WORD SUB_C_HORNQUAD_CONTROL_7 = 7; // 73 bytes (WM_USER+1002)
// 12 (WM_USER+1004, the 4-byte value) and 13 (WM_USER+1003, empty) as BankerBullRecords.h.

#pragma pack(push, 1)
struct tagHornquadDeal // 103
{
    BYTE cbHandCard[HORNQUAD_CHAIRS][BANKER_BULL_HAND_CARDS];
};
#pragma pack(pop)

using tagHornquadGameEnd = tagBankerBullGameEnd<HORNQUAD_CHAIRS>;
using tagHornquadSceneFree = tagBankerBullSceneFree<HORNQUAD_CHAIRS>;
using tagHornquadSceneCall = tagBankerBullSceneCall<HORNQUAD_CHAIRS>;
using tagHornquadSceneStake = tagBankerBullSceneStake<HORNQUAD_CHAIRS>;
using tagHornquadSceneOpen = tagBankerBullSceneOpen<HORNQUAD_CHAIRS>;

using tagHornquadAdmin109 = tagGameControlRecord<24>;
using tagHornquadAdmin111 = tagGameControlRecord<73>;
using tagHornquadAdmin112 = tagGameControlRecord<73>;
using tagHornquadAdmin113 = tagGameControlRecord<4>;
using tagHornquadAdmin114 = tagGameControlRecord<74>;
using tagHornquadControl5 = tagGameControlRecord<7>;
using tagHornquadControl6 = tagGameControlRecord<17>;
using tagHornquadControl7 = tagGameControlRecord<73>;
using tagHornquadControl12 = tagGameControlRecord<4>;

static_assert(sizeof(tagHornquadDeal) == 20);
static_assert(sizeof(tagHornquadGameEnd) == 68);
static_assert(offsetof(tagHornquadGameEnd, lGameScore) == 32);
static_assert(sizeof(tagHornquadSceneFree) == 136);
static_assert(offsetof(tagHornquadSceneFree, lTotalScore) == 40);
static_assert(sizeof(tagHornquadSceneCall) == 135);
static_assert(offsetof(tagHornquadSceneCall, lLastScore) == 7);
static_assert(offsetof(tagHornquadSceneCall, lTotalScore) == 39);
static_assert(sizeof(tagHornquadSceneStake) == 175);
static_assert(offsetof(tagHornquadSceneStake, lMaxStake) == 5);
static_assert(offsetof(tagHornquadSceneStake, wBankerUser) == 45);
static_assert(offsetof(tagHornquadSceneStake, lLastScore) == 111);
static_assert(offsetof(tagHornquadSceneStake, lTotalScore) == 143);
static_assert(sizeof(tagHornquadSceneOpen) == 199);
static_assert(offsetof(tagHornquadSceneOpen, cbHandCard) == 47);
static_assert(offsetof(tagHornquadSceneOpen, cbOpenFlag) == 67);
static_assert(offsetof(tagHornquadSceneOpen, lLastScore) == 71);
static_assert(offsetof(tagHornquadSceneOpen, lTotalScore) == 103);
