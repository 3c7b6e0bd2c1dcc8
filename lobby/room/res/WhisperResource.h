// Resource ids of the private-chat window. Its pictures are the set foyer_whisper
// (tools/assets/art/foyer_whisper.art, carried by Foyer.exe through Whisper.rc); the
// large icon is the frame's IDI_TRAY_BLINK (367). Named overlays: BT_WHISPER_HISTORY,
// BT_WHISPER_BUTTON_1, BT_WHISPER_BUTTON_2, BT_WHISPER_BUTTON_3.
#pragma once

// Windows keeps a separate number space for each resource type, so the bitmap 431 below does not
// clash with the user management dialog, which is also 431.
#define IDD_WHISPER                 287

// Controls.
#define IDC_WHISPER_USER_MENU       1029
#define IDC_WHISPER_INPUT           1022
// A control id only has to be unique within its parent window; the room view uses 1035 for its own
// chat message control.
#define IDC_WHISPER_MESSAGE         1035
#define IDC_WHISPER_HISTORY         1040
#define IDC_WHISPER_FRIEND          1041
#define IDC_WHISPER_DETEST          1042
#define IDC_WHISPER_BLOCK           1044
#define IDC_WHISPER_FILTER          1045
#define IDC_WHISPER_SEND            1056
#define IDC_WHISPER_EXPRESSION      1060
#define IDC_WHISPER_COLOR           1062
#define IDC_WHISPER_CLEAN           1064
#define IDC_WHISPER_HISTORY_BUTTON  1084
#define IDC_WHISPER_SEND_KEY        1089
#define IDC_WHISPER_STATIC_1        1091
#define IDC_WHISPER_STATIC_2        1093

// Frames round the input, the message view and the history view.
#define IDB_WHISPER_HISTORY_BL      308
#define IDB_WHISPER_HISTORY_BM      309
#define IDB_WHISPER_HISTORY_BR      310
#define IDB_WHISPER_HISTORY_ML      311
#define IDB_WHISPER_HISTORY_MR      312
#define IDB_WHISPER_HISTORY_TL      313
#define IDB_WHISPER_HISTORY_TM      314
#define IDB_WHISPER_HISTORY_TR      315
// This frame follows the order of the history frame, eight numbers higher: TL is 313 + 8 = 321.
#define IDB_WHISPER_MESSAGE_BL      316
#define IDB_WHISPER_MESSAGE_BM      317
#define IDB_WHISPER_MESSAGE_BR      318
#define IDB_WHISPER_MESSAGE_ML      319
#define IDB_WHISPER_MESSAGE_MR      320
#define IDB_WHISPER_MESSAGE_TL      321
#define IDB_WHISPER_MESSAGE_TM      322
#define IDB_WHISPER_MESSAGE_TR      323
// Unlike the two frames above, these eight ids are not consecutive (335, 337 to 341, 354, 355), so
// they cannot be reached by counting up from the first.
#define IDB_WHISPER_INPUT_BL        335
#define IDB_WHISPER_INPUT_BR        337
#define IDB_WHISPER_INPUT_ML        338
#define IDB_WHISPER_INPUT_MR        339
#define IDB_WHISPER_INPUT_TL        340
#define IDB_WHISPER_INPUT_TM        341
#define IDB_WHISPER_INPUT_TR        354
#define IDB_WHISPER_INPUT_BM        355

// Buttons.
#define IDB_WHISPER_BT_EXPRESSION   358
#define IDB_WHISPER_BT_COLOR        359
#define IDB_WHISPER_BT_CLEAN        360
#define IDB_WHISPER_BT_HISTORY      364
#define IDB_WHISPER_BT_SEND_KEY     366
#define IDB_WHISPER_BT_USER_MENU    415
// In these three off/on pairs the lit picture is the off id plus one.
#define IDB_WHISPER_BLOCK_OFF       431
#define IDB_WHISPER_BLOCK_ON        432
#define IDB_WHISPER_FRIEND_OFF      433
#define IDB_WHISPER_FRIEND_ON       434
#define IDB_WHISPER_DETEST_OFF      435
#define IDB_WHISPER_DETEST_ON       436
#define IDB_WHISPER_BT_FILTER       439

// The user card and the column under it.
#define IDB_WHISPER_CARD_TOP        368
#define IDB_WHISPER_CARD_BOTTOM     369
#define IDB_WHISPER_CARD_MIDDLE     370
#define IDB_WHISPER_COLUMN_TOP      371
#define IDB_WHISPER_COLUMN_BOTTOM   372
#define IDB_WHISPER_COLUMN_MIDDLE   373

#define IDI_WHISPER                 367

// Menu commands.
#define IDM_WHISPER_SEND_ENTER      32837
// Menu commands and control notifications share the low word of WM_COMMAND's wParam, so new
// command ids must stay clear of the controls' 1022 to 1093.
#define IDM_WHISPER_SEND_CTRL_ENTER 32838
#define IDM_WHISPER_MORE_COLOR      32840
#define IDM_WHISPER_SELECT_COLOR    1224    // nine presets 1224-1232; 1224-1240 routed
// The end belongs to the range: 1240 - 1224 + 1 = 17 ids.
#define IDM_WHISPER_SELECT_COLOR_END 1240
#define IDM_WHISPER_MESSAGE_MODE    2000    // 2000-2003
