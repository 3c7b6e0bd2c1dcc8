// Ids of the phone verification dialog; the template id is the one the logon mission knows.
#pragma once

#define IDD_PHONE_VERIFY 485

#define IDC_PHONE_CODE 1115
#define IDC_PHONE_MOBILE 1117
#define IDC_PHONE_ACCOUNT 1118
#define IDC_PHONE_CLOSE 1112
#define IDC_PHONE_GET_CODE 1401
#define IDC_PHONE_SUBMIT 1402

// Labels, from this dialog's own range.
#define IDC_PHONE_LABEL_ACCOUNT 4851
#define IDC_PHONE_LABEL_MOBILE 4852
#define IDC_PHONE_LABEL_CODE 4853
