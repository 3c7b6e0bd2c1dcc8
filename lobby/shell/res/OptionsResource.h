// Resource ids of the options dialog, its pages and the proxy setting dialog. The side bar's
// pointer is the frame's hand cursor (130).
#pragma once

#define IDD_OPTIONS                 181
#define IDD_OPTIONS_TABLE           182
#define IDD_OPTIONS_PROXY           183
#define IDD_OPTIONS_ACTION          361
#define IDD_OPTIONS_SYSTEM          362
#define IDD_OPTIONS_CHAT            364
#define IDD_PROXY_SETTING           328

#define IDC_OPTIONS_DEFAULT         3
#define IDC_OPTIONS_SIDEBAR         100
#define IDC_OPTIONS_HAND            130

// Proxy fields, the same on the proxy dialog and the options' proxy page.
#define IDC_OPT_PROXY_TEST          1031
#define IDC_OPT_PROXY_TYPE          1033
#define IDC_OPT_PROXY_SERVER        1034
#define IDC_OPT_PROXY_USER          1036
#define IDC_OPT_PROXY_PORT          1038
#define IDC_OPT_PROXY_PASSWORD      1040

// Chat page.
#define IDC_OPT_MESSAGE_ALL         1108
#define IDC_OPT_MESSAGE_NO_DETEST   1111
#define IDC_OPT_MESSAGE_FRIENDS     1109
#define IDC_OPT_INVITE_ALL          1113
#define IDC_OPT_INVITE_NONE         1118
#define IDC_OPT_INVITE_FRIENDS      1115
#define IDC_OPT_WHISPER_AUTO        1120
#define IDC_OPT_WHISPER_HOTKEY_MODE 1121
#define IDC_OPT_WHISPER_HOTKEY      1122

// Action page.
#define IDC_OPT_DOUBLE_TABLE        1143
#define IDC_OPT_DOUBLE_WHISPER      1137
#define IDC_OPT_DOUBLE_INFO         1140
#define IDC_OPT_AUTOJOIN_FREE       1141
#define IDC_OPT_AUTOJOIN_SEARCH     1142
#define IDC_OPT_SEND_ENTER          1126
#define IDC_OPT_SEND_CTRL_ENTER     1128

// System page.
#define IDC_OPT_ALLOW_SOUND         1124
#define IDC_OPT_ALLOW_MUSIC         1126
#define IDC_OPT_AUTO_SIT            1129
#define IDC_OPT_SALIENCE_TABLE      1131
#define IDC_OPT_SAVE_WHISPER        1127
#define IDC_OPT_NOTIFY_INOUT        1123
#define IDC_OPT_NOTIFY_FRIEND       1133
#define IDC_OPT_FULL_BROWSE         1125
#define IDC_OPT_BOSS_HOTKEY         1135

// Table page: the room's same-address rule and table password, and the game's filters
// (shown, not read).
#define IDC_OPT_TABLE_PASSWORD      1006
#define IDC_OPT_TAKE_PASSWORD       1054
#define IDC_OPT_LIMIT_SAME_IP       1079
#define IDC_OPT_LIMIT_FLEE_RATE     1081
#define IDC_OPT_LIMIT_SCORE         1083
#define IDC_OPT_LIMIT_DISLIKED      1088
#define IDC_OPT_LIMIT_WIN_RATE      1090
#define IDC_OPT_MIN_WIN_RATE        1092
#define IDC_OPT_MIN_SCORE           1095
#define IDC_OPT_MAX_SCORE           1117
#define IDC_OPT_MAX_FLEE_RATE       1158
