// The one test every web address from outside passes before the shell opens it or it
// becomes a base address: http:// or https://, any case, a host after it, no blanks or
// control characters (a text with a line break could smuggle a second command).
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"

COMMONKIT_API bool IsWebAddress(LPCWSTR pszAddress);
