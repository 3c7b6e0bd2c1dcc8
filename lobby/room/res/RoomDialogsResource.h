// Resource ids of the room's small dialogs. Control ids repeat between dialogs where they
// stand for the same control kind; each dialog is its own id space.
#pragma once

#define IDD_TABLE_PASSWORD          397
#define IDD_SEARCH_TABLE            101
#define IDD_MATCH_SETTING           445

// Table password prompt.
#define IDC_TABLE_PASSWORD_PROMPT   1201
#define IDC_TABLE_PASSWORD_EDIT     1059
#define IDC_TABLE_PASSWORD_LABEL    1065

// Table search window.
#define IDC_SEARCH_ONE_NULL         1010
#define IDC_SEARCH_TWO_NULL         1014
#define IDC_SEARCH_NOT_FULL         1017
#define IDC_SEARCH_ALL_NULL         1019
#define IDC_SEARCH_NO_PASSWORD      1022
#define IDC_SEARCH_APPOINTMENT      1108
#define IDC_SEARCH_JOIN             1049

// Appointment filter.
#define IDC_MATCH_SWITCH            1103
#define IDC_MATCH_WIN_RATE          1100
#define IDC_MATCH_MONEY_MIN         1101
#define IDC_MATCH_MONEY_MAX         1102

// Room settings.
#define IDD_COLLOCATE_ROOM          427
#define IDC_COLLOCATE_INVITE_ALL    1113
#define IDC_COLLOCATE_INVITE_FRIEND 1115
#define IDC_COLLOCATE_INVITE_NONE   1118
#define IDC_COLLOCATE_CALL_ALL      1108
#define IDC_COLLOCATE_CALL_FRIEND   1109
#define IDC_COLLOCATE_CALL_NONE     1111
#define IDC_COLLOCATE_CHANGE_FIRST  1062
#define IDC_COLLOCATE_CHANGE_SECOND 1063
#define IDC_COLLOCATE_SAME_IP       1079
#define IDC_COLLOCATE_TAKE_PASSWORD 1054
#define IDC_COLLOCATE_PASSWORD      1006

// System message editor.
#define IDD_PUBLISH_MESSAGE         438
#define IDC_PUBLISH_TEXT            1192
#define IDC_PUBLISH_GAME            1197
#define IDC_PUBLISH_ROOM            1198
#define IDC_PUBLISH_ALL_ROOMS       1052
#define IDC_PUBLISH_REPEAT          1199
#define IDC_PUBLISH_INTERVAL        1092
#define IDC_PUBLISH_END_TIME        1093

// User management and its prompts.
#define IDD_MANAGE_USER             431
#define IDD_KICK_MESSAGE            439
#define IDD_DISMISS_GAME            440
#define IDC_MANAGE_KICK_ALL         1191
#define IDC_MANAGE_DISMISS          1050
#define IDC_MANAGE_USER_ADDRESS     1051
#define IDC_DISMISS_TABLE           1053
#define IDC_KICK_TEXT               1192
