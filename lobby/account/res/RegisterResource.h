// Resource ids of the registration wizard and its pages.
#pragma once

#define IDD_REGISTER_WIZARD        424
#define IDD_REGISTER_WELCOME       3004
#define IDD_REGISTER_ACCOUNTS      3005
#define IDD_REGISTER_PERSONAL      3007
#define IDD_REGISTER_PASSWORD      3008
#define IDD_REGISTER_PROGRESS      3009
#define IDD_REGISTER_FINISH        3010

#define IDB_REGISTER_CLOSE         400

// Wizard buttons (Cancel is IDCANCEL, the caption close button 3).
#define IDC_WIZARD_BACK            1061
#define IDC_WIZARD_NEXT            1062
#define IDC_WIZARD_CLOSE           3

// Account page.
#define IDC_REG_GENDER             1063
#define IDC_REG_ACCOUNTS           1064
#define IDC_REG_COMPELLATION       1066
#define IDC_REG_PASSWORD           1067
#define IDC_REG_PASSWORD_CONFIRM   1068
#define IDC_REG_PASSPORT_ID        1069
#define IDC_REG_MOBILE_PHONE       1070
#define IDC_REG_QQ                 1071
#define IDC_REG_CHECK_ACCOUNTS     1072
#define IDC_REG_UNDER_WRITE        1073
#define IDC_REG_NICKNAME           1111
#define IDC_REG_CHECK_NICKNAME     1123

// Personal page.
#define IDC_REG_COUNTRY            1086
#define IDC_REG_PROVINCE           1087
#define IDC_REG_CITY               1088
#define IDC_REG_ADDRESS            1090
#define IDC_REG_EMAIL              1091
#define IDC_REG_DEGREE             1092
#define IDC_REG_HOME_PAGE          1093
#define IDC_REG_FIXED_PHONE        1094
#define IDC_REG_MSN                1095
#define IDC_REG_POSTAL_CODE        1105

// Bank password page.
#define IDC_REG_INSURE_PASS        1106
#define IDC_REG_INSURE_CONFIRM     1107
#define IDC_REG_SPREADER           1260
#define IDC_REG_SPREADER_LABEL     1262

// Welcome and finish texts.
#define IDC_REG_WELCOME_TEXT       1085
#define IDC_REG_FINISH_TEXT        1111
