// Where the lobby opens the user-service centre (the frame's safety tip, the user panel).
#pragma once

#include <windows.h>

constexpr BYTE USER_CENTER_PAGE_ACCOUNT = 1;
constexpr BYTE USER_CENTER_PAGE_MACHINE_BIND = 3;
constexpr BYTE USER_CENTER_PAGE_PHONE_BIND = 5;

// Runs the centre modally on the given page; true when it ran. The centre is not part of
// the lobby yet: until it is, this is the one place to fill in, and it answers false.
bool RunUserCenter(BYTE cbDefaultPage);
