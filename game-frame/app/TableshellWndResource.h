// The frame window's pictures in Tableshell.dll (tableshell_frame art set).
#pragma once

// The border's eight pieces.
#define IDB_FRAME_TL 1084
#define IDB_FRAME_TM 1085
#define IDB_FRAME_TR 2011
#define IDB_FRAME_ML 2007
#define IDB_FRAME_MR 1083
#define IDB_FRAME_BL 2004
#define IDB_FRAME_BM 2005
#define IDB_FRAME_BR 2006

// Caption buttons.
#define IDB_BT_CLOSE 2012
#define IDB_BT_MAX 2013
#define IDB_BT_MIN 2014
#define IDB_BT_RESTORE 2015
#define IDB_BT_OPTION 2097
#define IDB_BT_SOUND 2098
#define IDB_BT_MUTE 2103
#define IDB_BT_POOL_SHOWN 2110
#define IDB_BT_POOL_HIDDEN 2111

// The splitter's button and its two overlays.
#define IDB_BT_CONTROL 8113
#define PNG_BT_CONTROL_SHOW L"BT_CONTROL_SHOW"
#define PNG_BT_CONTROL_HIDE L"BT_CONTROL_HIDE"
