// Ids of the side panel's template, controls, pictures and commands in Tableshell.dll.
#pragma once

#define IDD_TABLESHELL_CONTROL 8011

#define IDC_PANEL_CHAT_MESSAGE 1004
#define IDC_PANEL_USER_LIST 1030
#define IDC_PANEL_SEND_CHAT 1046
#define IDC_PANEL_TRUMPET 1047
#define IDC_PANEL_CHAT_INPUT 1055
#define IDC_PANEL_CHAT_SHORT 1082
#define IDC_PANEL_CHAT_CONTROL 303
#define IDC_PANEL_PUBLICIZE 400

#define IDB_PANEL_CHAT_SHORT 2031
#define IDB_PANEL_SEND_CHAT 2032
#define IDB_PANEL_TRUMPET 8114
