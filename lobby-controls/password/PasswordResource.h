// Resource ids of the password box and its on-screen keyboard, inside Commonkit.dll.
// Plain defines: the resource script includes this file too.
#pragma once

#define IDD_PASSWORD_KEYBOARD      388

#define IDB_PASSWORD_KEYBOARD_BT   2008
#define IDB_PASSWORD_SMALL_ITEM    2009
#define IDB_PASSWORD_KEY_ITEM      2010
#define IDB_PASSWORD_KEY_SPECIAL   2011
#define IDB_PASSWORD_KEY_BACK      2012
#define IDB_PASSWORD_BACKGROUND    2013

#define IDC_PASSWORD_KEY_CURSOR    3010
