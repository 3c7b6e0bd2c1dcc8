#pragma once
// The protocol the two banker-calling bull games share (Hornduel: two chairs, Hornquad:
// four): the same subs and the same record shapes over the chair count N. Packed,
// little-endian. Cards are bytes, suit in the high nibble (0x00-0x30), face 1-13 in the
// low nibble, 0 for no card or one not shown. Each game's own header names its records.
#include <windows.h>

#include "shared/games/GameMessageTable.h"

constexpr BYTE BANKER_BULL_HAND_CARDS = 5;

// Game status of the scenes and the frame's 100/100.
constexpr BYTE BANKER_BULL_STATUS_FREE = 0;
constexpr BYTE BANKER_BULL_STATUS_CALL = 100;  // calling the banker
constexpr BYTE BANKER_BULL_STATUS_STAKE = 101; // adding stakes
constexpr BYTE BANKER_BULL_STATUS_OPEN = 102;  // cards dealt, opening

constexpr WORD BANKER_BULL_NO_BANKER = 0xFFFF;
constexpr BYTE BANKER_BULL_NOT_OPENED = 0xFF; // open flag before a chair opened

// Server -> client.
constexpr WORD SUB_S_BANKER_BULL_STAKE_OPEN = 100;
constexpr WORD SUB_S_BANKER_BULL_ADD_STAKE = 101;
constexpr WORD SUB_S_BANKER_BULL_PLAYER_LEFT = 102;
constexpr WORD SUB_S_BANKER_BULL_DEAL = 103;
constexpr WORD SUB_S_BANKER_BULL_GAME_END = 104;
constexpr WORD SUB_S_BANKER_BULL_OPEN_CARD = 105;
constexpr WORD SUB_S_BANKER_BULL_CALL_TURN = 106;
constexpr WORD SUB_S_BANKER_BULL_IGNORED = 107; // any size, accepted and dropped

// Client -> server.
constexpr WORD SUB_C_BANKER_BULL_CALL = 1;  // BYTE 1 call, 0 pass
constexpr WORD SUB_C_BANKER_BULL_STAKE = 2; // INT64 stake
constexpr WORD SUB_C_BANKER_BULL_OPEN = 3;  // BYTE 1 with bull
constexpr WORD SUB_C_BANKER_BULL_CONTROL_12 = 12; // the control window's 4-byte value
constexpr WORD SUB_C_BANKER_BULL_CONTROL_13 = 13; // empty

#pragma pack(push, 1)

struct tagBankerBullStakeOpen // 100
{
    LONGLONG lMaxStake; // the largest stake the receiving player may add, 0 for none
    WORD wBankerUser;
};

struct tagBankerBullAddStake // 101
{
    WORD wChairID;
    LONGLONG lStake;
};

struct tagBankerBullPlayerLeft // 102
{
    WORD wChairID;
};

template <WORD N>
struct tagBankerBullGameEnd // 104
{
    BYTE cbUnread[8 * N];
    LONGLONG lGameScore[N];
    BYTE cbUnreadTail[N];
};

struct tagBankerBullOpenCard // 105
{
    WORD wChairID;
    BYTE cbBullFlag;
};

struct tagBankerBullCallTurn // 106
{
    WORD wCallUser;   // whose turn it is
    BYTE cbFirstCall; // set on the round's first turn
};

struct tagBankerBullCallRequest // 1
{
    BYTE cbCall;
};

struct tagBankerBullStakeRequest // 2
{
    LONGLONG lStake;
};

struct tagBankerBullOpenRequest // 3
{
    BYTE cbBullFlag;
};

template <WORD N>
struct tagBankerBullSceneFree // status 0
{
    BYTE cbUnread[8];
    LONGLONG lLastScore[N];
    LONGLONG lTotalScore[N];
    BYTE cbUnreadTail[64];
};

template <WORD N>
struct tagBankerBullSceneCall // status 100
{
    WORD wCallUser;
    BYTE cbLateJoin;
    BYTE cbPlayStatus[N];
    LONGLONG lLastScore[N];
    LONGLONG lTotalScore[N];
    BYTE cbUnreadTail[64];
};

template <WORD N>
struct tagBankerBullSceneStake // status 101
{
    BYTE cbPlayStatus[N];
    BYTE cbLateJoin;
    LONGLONG lMaxStake;
    LONGLONG lTableStake[N];
    WORD wBankerUser;
    BYTE cbUnread[64];
    LONGLONG lLastScore[N];
    LONGLONG lTotalScore[N];
};

template <WORD N>
struct tagBankerBullSceneOpen // status 102
{
    BYTE cbPlayStatus[N];
    BYTE cbLateJoin;
    LONGLONG lMaxStake;
    LONGLONG lTableStake[N];
    WORD wBankerUser;
    BYTE cbHandCard[N][BANKER_BULL_HAND_CARDS];
    BYTE cbOpenFlag[N];
    LONGLONG lLastScore[N];
    LONGLONG lTotalScore[N];
    BYTE cbUnreadTail[64];
};

#pragma pack(pop)

static_assert(sizeof(tagBankerBullStakeOpen) == 10);
static_assert(sizeof(tagBankerBullAddStake) == 10);
static_assert(sizeof(tagBankerBullPlayerLeft) == 2);
static_assert(sizeof(tagBankerBullOpenCard) == 3);
static_assert(sizeof(tagBankerBullCallTurn) == 3);
static_assert(sizeof(tagBankerBullCallRequest) == 1);
static_assert(sizeof(tagBankerBullStakeRequest) == 8);
static_assert(sizeof(tagBankerBullOpenRequest) == 1);
