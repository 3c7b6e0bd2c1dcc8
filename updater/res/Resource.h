// Resource ids of Refresher.exe.
#pragma once

#define IDD_UPDATE_DIALOG 102
#define IDS_SOCKETS_FAILED 103
#define IDI_REFRESHER 5
#define IDI_TRAY_FIRST 130 // 130, 131, 132: the tray animation
#define IDB_UPDATE_BACK 133
#define IDB_UPDATE_PROGRESS 141
