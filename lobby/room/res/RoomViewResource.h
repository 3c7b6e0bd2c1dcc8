// Resource ids of the room view's window and of its connection status window.
#pragma once

#define IDD_ROOM_VIEW               169
#define IDD_LINK_STATUS             168

// Connection status window.
#define IDC_LINK_CANCEL             1011

// Room view controls.
#define IDC_ROOM_USER_LIST          1030
#define IDC_ROOM_CHAT_MESSAGE       1035
#define IDC_ROOM_USER_LIST_TOGGLE   1037
#define IDC_ROOM_QUIT               1045
#define IDC_ROOM_MANAGE             1046
#define IDC_ROOM_SEARCH_TABLE       1049
#define IDC_ROOM_SETTING            1050
#define IDC_ROOM_CHAT_INPUT         1055
#define IDC_ROOM_SEND_CHAT          1056
#define IDC_ROOM_TRUMPET            1066
#define IDC_ROOM_VERTICAL_SPLITTER  1071
#define IDC_ROOM_HORIZONTAL_SPLITTER 1073
#define IDC_ROOM_PHRASE             1082
#define IDC_ROOM_APPOINTMENT_LIST   1089
#define IDC_ROOM_APPOINTMENT        1104
// Children made by the view itself.
#define IDC_ROOM_TABLE_GRID         101
#define IDC_ROOM_WARES_BAR          102
