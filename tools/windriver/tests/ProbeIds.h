// Controls of WinDriverProbe.exe, the other process the driver's tests work on.
#pragma once

#define IDD_PROBE 100
#define IDC_PROBE_APPLY 1001   // label = "Got: " + edit text
#define IDC_PROBE_EDIT 1002
#define IDC_PROBE_QUIT 1003    // ends the program with the edit's number as exit code
#define IDC_PROBE_LOCKED 1004  // disabled
#define IDC_PROBE_LABEL 1005
#define IDC_PROBE_ARGS 1006    // the arguments, joined by '|'
#define IDC_PROBE_FOLDER 1007  // the current folder at start
#define IDC_PROBE_STALL 1008   // stops answering for 3 seconds, its caption ending in PROBE_STALLED_SUFFIX
#define IDC_PROBE_MODAL 1009   // opens a message box titled "Probe box"
#define IDC_PROBE_HIDDEN 1010  // invisible
#define IDC_PROBE_TREE 1011    // rows "Games" > "Room A [busy]", "Room B"; a click names its row in the label

#define PROBE_CLASS L"KivDriverProbe"
#define PROBE_BOX_TITLE L"Probe box"
#define PROBE_STALLED_SUFFIX L" (stalled)"
