// Resource ids of the game room and its table grid. The pictures are the set foyer_room
// (tools/assets/art/foyer_room.art, carried by Foyer.exe through RoomArt.rc); the hand
// cursor is the frame's. Named pictures the room and the grid load by name, from the same
// set: BT_USER_LIST_SHOW, BT_USER_LIST_HIDE (overlays of IDB_BT_USER_LIST), TABLE_READY,
// TABLE_LOCKER, TABLE_NUMBER_BK, TABLE_NUMBER_NB, MATCH_BACK, MATCH_NUM_GREEN,
// MATCH_NUM_ORANGE, TIMER_DOT, MATCH_LINE, MATCH_SIGNUP_FLAG.
#pragma once

// Frame painters, eight pieces each; the appointment list takes the chat area's top and
// the user list's sides and foot.
#define IDB_TABLE_AREA_BL       222
#define IDB_TABLE_AREA_BM       223
#define IDB_TABLE_AREA_BR       224
#define IDB_TABLE_AREA_ML       225
#define IDB_TABLE_AREA_MR       226
#define IDB_TABLE_AREA_TL       227
#define IDB_TABLE_AREA_TM       228
#define IDB_TABLE_AREA_TR       229
#define IDB_USER_LIST_BL        243
#define IDB_USER_LIST_BM        244
#define IDB_USER_LIST_BR        245
#define IDB_USER_LIST_ML        246
#define IDB_USER_LIST_MR        247
#define IDB_USER_LIST_TL        248
#define IDB_USER_LIST_TM        249
#define IDB_USER_LIST_TR        250
#define IDB_CHAT_AREA_BL        251
#define IDB_CHAT_AREA_BM        252
#define IDB_CHAT_AREA_BR        253
#define IDB_CHAT_AREA_ML        254
#define IDB_CHAT_AREA_MR        255
#define IDB_CHAT_AREA_TL        256
#define IDB_CHAT_AREA_TM        257
#define IDB_CHAT_AREA_TR        258

// Button strips (five cells).
#define IDB_BT_USER_LIST        242
#define IDB_BT_LEAVE_ROOM       293
#define IDB_BT_SEARCH_TABLE     294
#define IDB_BT_ROOM_SETTING     295
#define IDB_BT_ROOM_MANAGE      296
#define IDB_BT_TRUMPET          305
#define IDB_BT_PHRASE           306
#define IDB_BT_SEND_CHAT        307
#define IDB_BT_MATCH_FILTER     462

#define IDB_PRIZE_POOL          464

// The item bar: its ends, the tiled middle and one column's background.
#define IDB_WARES_BAR_L         3000
#define IDB_WARES_BAR_M         3001
#define IDB_WARES_BAR_R         3002
#define IDB_WARES_BAR_ITEM      3003

// The table grid: the ground a game folder may lack, and the match page.
#define IDB_TABLE_GROUND        260
#define IDB_MATCH_SIGNUP        441
#define IDB_MATCH_WITHDRAW      442
#define IDB_MATCH_HEAD_L        443
#define IDB_MATCH_HEAD_M        444
#define IDB_MATCH_HEAD_R        445

#define IDC_ROOM_HAND           130
