// The event sink of the download library (DownLoad.dll), as Commonkit's notice bar
// implements it: declared once, with the library.
#pragma once

#include <windows.h>

#include "platform/download/DownLoad.h"
