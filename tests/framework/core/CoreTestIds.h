// Resource ids shared by the core test program, its resource library and their .rc files.
#pragma once

// In both modules, with different captions: the current resource module decides.
#define IDD_SHARED 1000
#define IDC_NAME 1001
#define IDC_NUMBER 1002
#define IDC_MISSING 1099

// Only in the program.
#define IDD_CONTROLS 1100
#define IDC_OWNERDRAW 1101
#define IDC_COLOURED 1102
#define IDC_LIST 1103
#define IDC_EDIT 1104

// Only in the library.
#define IDD_DLL_ONLY 2000
#define IDS_DLL_ONLY 2001
