// Resource ids of Veneer's core tests (pictures have theirs in VeneerCoreTests.art).
#pragma once

// Template fixtures.
#define IDD_EX_FONT      100
#define IDD_EX_MENU      101
#define IDD_EX_NOFONT    102
#define IDD_CLASSIC      103
#define IDD_UNITS        104
#define IDD_LAYOUT       105
#define IDR_FIXTURE_MENU 110

// Skinned dialogs, by style.
#define IDD_SKIN_CLOSE   200
#define IDD_SKIN_MINMAX  201
#define IDD_SKIN_MAXONLY 202
#define IDD_SKIN_MINONLY 203
#define IDD_SKIN_NOSYS   204

// Controls.
#define IDC_LABEL   1001
#define IDC_EDIT    1002
#define IDC_CUSTOM  1003
#define IDC_FIRST   1004
#define IDC_SECOND  1005
#define IDC_THIRD   1006
#define IDC_TINY    1007

// Item data of IDC_CUSTOM in IDD_EX_NOFONT: four bytes of creation data.
#define CUSTOM_HELP_ID 77
