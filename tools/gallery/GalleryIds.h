// Resource ids of the gallery.
#pragma once

#define IDD_GALLERY       100

#define IDC_BTN_OK        1001
#define IDC_BTN_DISABLED  1002
#define IDC_BTN_SHAPED    1003
#define IDC_BTN_TINT      1004
#define IDC_EDIT          1010
#define IDC_EDIT_OFF      1011
#define IDC_COMBO_LIST    1012
#define IDC_COMBO_EDIT    1013
#define IDC_LINK          1014
#define IDC_LIST          1020
#define IDC_TAB           1021
#define IDC_SPLITTER      1022
#define IDC_RICH_PLACE    1023
#define IDC_FRAME_PLACE   1024
#define IDC_RICH          1025

#define IDM_COPY          2001
#define IDM_PASTE         2002
#define IDM_CHECKED       2003
#define IDM_GREYED        2004
