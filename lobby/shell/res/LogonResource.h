// Resource ids of the logon dialog (template 385): its controls, button strips and pictures.
// The PNG pictures are named: "DLG_LOGON_BACK", "DLG_WXLOGON_BACK" and "LOGON_STATUS".
#pragma once

#define IDD_ACCOUNT_LOGON   385

// Button strips (five cells: normal, pressed, hover, hover, disabled).
#define IDB_BT_LOGON            484
#define IDB_BT_LOGON_CLOSE      389
#define IDB_BT_REGISTER         483
#define IDB_BT_WECHAT_LOGON     488

#define IDC_LOGON_EXIT          3
#define IDC_LOGON_REGISTER      1013
#define IDC_LOGON_WECHAT        1153
#define IDC_LOGON_ADVANCED      1020
#define IDC_LOGON_FORGET_USER   1010
#define IDC_LOGON_FORGOT_PASS   1400
#define IDC_LOGON_REMEMBER      1012
#define IDC_LOGON_AGREE_CHECK   1014
#define IDC_LOGON_AGREE_LINK    1060
#define IDC_LOGON_MODE_TAB      1021
#define IDC_LOGON_ACCOUNTS      1057
#define IDC_LOGON_GAME_ID       1024
#define IDC_LOGON_PASSWORD      1059
#define IDC_LOGON_SERVER        1058
#define IDC_PROXY_TYPE          1033
#define IDC_PROXY_SERVER        1034
#define IDC_PROXY_PORT          1038
#define IDC_PROXY_USER          1036
#define IDC_PROXY_PASSWORD      1040
#define IDC_LOGON_BROWSER       300
