// Resource ids of the lobby's small shell windows: the tab bar, the user panel and its
// card, the colour popup and the close enquiry. The hand cursor 130 is the frame's.
#pragma once

#define IDD_SKIN_COLOR_POPUP    387
#define IDD_QUIT_ENQUIRE        391
#define IDD_USER_INFO_POPUP     3019

// Tab bar: a 3 x 2 grid of tab cells (normal, pressed, hover; other tabs, current tab).
#define IDB_VIEW_TAB_ITEM       187

// User panel: left end, repeated middle, right end, the phone-member badge and the
// four small buttons.
#define IDB_USER_PANEL_L        170
#define IDB_USER_PANEL_M        171
#define IDB_USER_PANEL_R        172
#define IDB_PHONE_MEMBER        486
#define IDB_PANEL_SETTING       476
#define IDB_PANEL_SIGN_IN       477
#define IDB_PANEL_MODIFY        478
#define IDB_PANEL_COPY          479

// The user card's background.
#define IDB_USER_POPUP_BACK     460

// Close enquiry buttons.
#define IDB_ENQUIRE_CLOSE       392
#define IDB_ENQUIRE_QUIT        336

#define IDC_PANELS_HAND         130

// Controls.
#define IDC_QUIT_ROOM           4
#define IDC_QUIT_LOBBY          5
#define IDC_SWITCH_ACCOUNT      1080
#define IDC_POPUP_MODIFY        1094
#define IDC_POPUP_SCORE         1295
