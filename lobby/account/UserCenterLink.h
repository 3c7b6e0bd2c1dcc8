// Where the lobby opens the user-service centre (the frame's command, the safety tip, the
// user panel), and what the centre asks of the lobby's shell in return.
#pragma once

#include <windows.h>

constexpr BYTE USER_CENTER_PAGE_ACCOUNT = 1;
constexpr BYTE USER_CENTER_PAGE_DETAILS = 2;
constexpr BYTE USER_CENTER_PAGE_MACHINE_BIND = 3;
constexpr BYTE USER_CENTER_PAGE_LOGON_PASSWORD = 4;
constexpr BYTE USER_CENTER_PAGE_PHONE_BIND = 5;
constexpr BYTE USER_CENTER_PAGE_CARD_RECHARGE = 6;

// Runs the centre modally, without a parent, on the given page (1 to 6; others give 1);
// true when it ran.
bool RunUserCenter(BYTE cbDefaultPage);

// Defined by the shell (lobby/shell/UserCenterShell.cpp).
// The own user's data changed: lobby event 3 to every window that hears lobby events.
void NotifyUserDataChanged();
// After a login password change: when this logon remembered its password, the logged-on
// user's remembered password and pass token become these, stored as the logon stores them
// (protected, never in the clear). False when nothing was written.
bool RememberChangedPassword(LPCWSTR pszPassword, LPCWSTR pszPassToken);
