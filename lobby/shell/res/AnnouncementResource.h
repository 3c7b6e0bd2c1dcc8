// Resource ids of the scrolling warning and the system-announcement panel.
#pragma once

#define IDD_GUN_DONG            442
#define IDD_SYS_MSG_PANEL       2004
#define IDC_SYS_MSG_NEXT        2005
#define IDC_SYS_MSG_PREV        2006
#define IDB_SYS_MSG_NEXT        361
#define IDB_SYS_MSG_PREV        362
