// Commonkit.dll's own module handle, for the user list's pictures.
#pragma once

#include <windows.h>

HINSTANCE UserListModule();
