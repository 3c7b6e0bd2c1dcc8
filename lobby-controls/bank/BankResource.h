// Resource ids of the bank's windows inside Commonkit.dll (shared by the script and the code).
#pragma once

#define IDD_INSURE_MAIN 424
#define IDD_INSURE_ACCESS 3010
#define IDD_INSURE_PASSWORD 3014
#define IDD_INSURE_OPTION 3015
#define IDD_INSURE_CLOSE 3016
#define IDD_INSURE_LOGON 3017

// The bank window.
#define IDC_INSURE_MODE_TREE 2025

// The deposit pane.
#define IDC_INSURE_TAKE 1017
#define IDC_INSURE_SAVE 1018
#define IDC_INSURE_REFRESH 1019
#define IDC_INSURE_AMOUNT 1039
#define IDC_INSURE_KIND 2025
#define IDC_INSURE_SAFE_TEXT 2026
#define IDC_INSURE_GAME_TEXT 2027
#define IDC_INSURE_QUICK_FIRST 2031
#define IDC_INSURE_QUICK_ALL 2036
// The panes' texts, placed in pixels with the controls.
#define IDC_INSURE_LABEL_FIRST 2040

// The password pane.
#define IDC_INSURE_OLD_PASSWORD 5014
#define IDC_INSURE_NEW_PASSWORD 2016
#define IDC_INSURE_NEW_AGAIN 4015
#define IDC_INSURE_MODIFY 2017

// The safe-logon dialog.
#define IDC_INSURE_LOGON_PASSWORD 2029

// The options pane and the close prompt ("修改" / "确定" is IDC_INSURE_MODIFY).
#define IDC_INSURE_CLOSE_KEEP 2018
#define IDC_INSURE_CLOSE_AT_ONCE 2019
#define IDC_INSURE_CLOSE_TIMED 4022
#define IDC_INSURE_CLOSE_WITH_LOBBY 2020
#define IDC_INSURE_CLOSE_MINUTES 2024
#define IDC_INSURE_CLOSE_MINUTES_TEXT 2001

// The rebate pane and the auction pane.
#define IDD_INSURE_REBATE 5015
#define IDD_INSURE_AUCTION 2024
#define IDC_REBATE_CLAIM 2026
#define IDC_REBATE_REFRESH 2027
#define IDC_REBATE_QUERY 5016
#define IDC_REBATE_FIRST 5017
#define IDC_REBATE_PREVIOUS 5018
#define IDC_REBATE_NEXT 5019
#define IDC_REBATE_LAST 5020
#define IDC_REBATE_DAY 5021
#define IDC_REBATE_GIVE_LINK 200   // to 205, one a row
#define IDC_REBATE_DETAIL_LINK 300 // to 305
#define IDC_AUCTION_ACCOUNT 2032
#define IDC_AUCTION_PRICE 2033  // to 2035, one a row
#define IDC_AUCTION_PARCEL 2036 // to 2038
#define IDC_AUCTION_COUNT 2039  // to 2041
#define IDC_AUCTION_REFRESH 2042
#define IDC_AUCTION_COMMIT 2017
