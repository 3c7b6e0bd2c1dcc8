// Ids of the security-card and identity-check dialogs. Templates and control ids are the
// ones the logon server's operators document; the pictures take names only.
#pragma once

#define IDD_DLG_MB_CARD            450
#define IDD_DLG_PASSPORT_ID        3016
#define IDD_DLG_PASSPORT_KEYBOARD  3017

#define IDC_MB_CARD_ANSWER         1054
#define IDC_MB_CARD_LABEL_ASK      1055
#define IDC_MB_CARD_LABEL_ANSWER   1056

#define IDC_PASSPORT_CAPTCHA       1028
#define IDC_PASSPORT_REFRESH       1035
#define IDC_PASSPORT_CODE          1066
#define IDC_PASSPORT_NUMBER        1092

#define IDC_VERIFY_KEY_CURSOR      130
