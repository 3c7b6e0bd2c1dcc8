// Resource ids of the friend list, the add-friend dialog, the user search, the web page
// and the announcement panels.
#pragma once

#define IDD_FRIEND_LIST         443
#define IDD_FRIEND_ADD          444
#define IDC_FRIEND_HAND         130   // the frame's hand cursor

#define IDC_FRIEND_ADD          1041
#define IDC_FRIEND_SORT         1001
#define IDC_FRIEND_TREE         2007
#define IDC_FRIEND_KIND         2003
#define IDC_FRIEND_NAME         1174
