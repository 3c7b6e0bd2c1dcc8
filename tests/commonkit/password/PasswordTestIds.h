// Resource ids of the password tests' host dialog.
#pragma once

#define IDD_PASSWORD_HOST   20300
#define IDC_HOST_PASSWORD   20301
#define IDC_HOST_OTHER      20302
