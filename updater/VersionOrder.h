// The order of dotted version texts ("1.10.0.0" is newer than "1.9.0.0"): each part is a
// number, compared as one; a missing part counts as 0.
#pragma once

#include <windows.h>

// Negative when a is older than b, 0 when equal, positive when newer. A part that is not
// all digits counts by its leading digits, and its rest decides ties, compared without case.
int CompareVersionTexts(LPCWSTR a, LPCWSTR b);
