// Resource ids of the lobby program's frame, browser pane and game list. The small shell
// windows keep theirs in PanelsResource.h.
#pragma once

#define IDI_FOYER               128   // program and tray icon
#define IDI_TRAY_BLINK          367   // tray icon while a private chat waits
#define IDI_TRAY_BLANK          416
#define IDC_FOYER_HAND          130   // over tabs, colour cells and bars

#define IDD_BROWSER_PANE        149

// Title and navigation buttons.
#define IDB_NAV_RELOGON         136
#define IDB_BT_CLOSE            137
#define IDB_BT_SKIN             150
#define IDB_BT_MIN              151
#define IDB_BT_MAX              152
#define IDB_BT_RESTORE          153
#define IDB_NAV_RECHARGE        451
#define IDB_NAV_BANK            452
#define IDB_NAV_CENTER          454
#define IDB_NAV_EXIT            455
#define IDB_BT_GAME_LIST        217

// Outer frame pieces.
#define IDB_MAIN_TM             142
#define IDB_MAIN_TR             143
#define IDB_MAIN_TL             144
#define IDB_MAIN_MR             145
#define IDB_MAIN_ML             146
#define IDB_MAIN_BM             147
#define IDB_MAIN_BR             148
#define IDB_MAIN_BL             149
// Game-list frame pieces and the list title drawn over its top row.
#define IDB_LIST_BL             154
#define IDB_LIST_BM             155
#define IDB_LIST_BR             156
#define IDB_LIST_ML             157
#define IDB_LIST_MR             158
#define IDB_LIST_TL             159
#define IDB_LIST_TM             160
#define IDB_LIST_TR             161
#define IDB_LIST_TITLE_L        473
#define IDB_LIST_TITLE_M        474
#define IDB_LIST_TITLE_R        475
// View-area frame pieces.
#define IDB_VIEW_BL             162
#define IDB_VIEW_BM             163
#define IDB_VIEW_BR             164
#define IDB_VIEW_ML             165
#define IDB_VIEW_MR             166
#define IDB_VIEW_TL             167
#define IDB_VIEW_TM             168
#define IDB_VIEW_TR             169
// Browser pane frame pieces and buttons.
#define IDB_PANE_BL             173
#define IDB_PANE_BM             174
#define IDB_PANE_BR             175
#define IDB_PANE_ML             176
#define IDB_PANE_MR             177
#define IDB_PANE_TL             178
#define IDB_PANE_TM             179
#define IDB_PANE_TR             180
#define IDB_PANE_HOME           181
#define IDB_PANE_BACK           456
#define IDB_PANE_FORWARD        457
#define IDB_PANE_REFRESH        458
#define IDB_PANE_STOP           459

// Game list pictures: 12 of 25 x 25, magenta transparent.
#define IDB_GAME_LIST_IMAGES    210

// Browser pane controls.
#define IDC_BROWSER_HOST        100
#define IDC_PANE_STOP           1005
#define IDC_PANE_REFRESH        1008
#define IDC_PANE_HOME           1009
#define IDC_PANE_BACK           1021
#define IDC_PANE_FORWARD        1024
