// Resource ids of the message box inside Commonkit.dll (shared by the script and the code).
#pragma once

#define IDD_INFORMATION 2000
#define IDB_INFORMATION_BUTTON 20000
