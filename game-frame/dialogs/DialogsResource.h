// Ids of the frame dialogs' templates, controls and pictures in Tableshell.dll.
#pragma once

#define IDD_GAME_SETTING 2101
#define IDD_GENERAL_OPTION 2102
#define IDD_GAME_RULE 2104
#define IDD_MATCH_AWARDS 2106
#define IDB_MATCH_AWARDS_CLOSE 2107

// The options dialog.
#define IDC_SETTING_DEFAULT 9015
#define IDC_SETTING_TAB 9007

// The general page's boxes.
#define IDC_GENERAL_GAME_SOUND 9011
#define IDC_GENERAL_BACKGROUND_MUSIC 2001
#define IDC_GENERAL_DEBAR_DETEST 9015
#define IDC_GENERAL_NOTIFY_IN_OUT 9013

// The in-game bank dialog.
#define IDD_INSURE_GAME 2105
#define IDC_INSURE_AMOUNT 2002
#define IDC_INSURE_PASSWORD 2009
#define IDC_INSURE_ALL 2010
#define IDC_INSURE_CONFIRM 500
#define IDC_INSURE_CLOSE 501
#define IDC_INSURE_REFRESH 502
