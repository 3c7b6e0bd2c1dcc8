// Ids of the bank password, safety tip and daily check-in dialogs; the template and picture
// ids are the ones the lobby's callers and skins know.
#pragma once

#define IDD_DLG_COMPLETE_BANK 545
#define IDD_DLG_SAFE_PROMPT 3013
#define IDD_DLG_SIGN_IN 487

#define IDC_BANK_PASS 1403
#define IDC_BANK_PASS_CONFIRM 1404

#define IDC_SIGNIN_CLOSE 1045
#define IDC_SIGNIN_CODE 1111
#define IDC_SIGNIN_GET_CODE 1120
#define IDC_SIGNIN_STAMP_FIRST 1122 // the day stamps, 1122 to 1128 for days 1 to 7

// The lobby's close button (foyer_panels), the day stamp and the sign-in button.
#define IDB_SIGNIN_CLOSE 392
#define IDB_SIGNIN_STAMP 489
#define IDB_SIGNIN_BUTTON 491

// Labels, from this family's own range.
#define IDC_BANK_LABEL_PASS 5451
#define IDC_BANK_LABEL_CONFIRM 5452
