// Items of a program's command line such as "/Transmittal:1234".
#pragma once

#include "platform/keel/KeelApi.h"

class KEEL_API CKivCommandLine
{
public:
    // True when item occurs in commandLine at the start or after a blank (so
    // "/ID:" is not found inside "/UserID:"; case counts). The text right after it
    // goes to value: up to the next blank, or, when it starts with a double
    // quote, up to the closing quote without the quotes; cut to size - 1
    // characters and terminated. Size 0 writes nothing. When the item is absent,
    // value becomes empty (if size > 0).
    static bool SearchCommandItem(LPCWSTR commandLine, LPCWSTR item, WCHAR* value, WORD size);
};
