// Facts about the running program and this machine, and small desktop services.
#pragma once

#include "platform/keel/KeelApi.h"

class KEEL_API CKivService
{
public:
    // Folder of the running program, without a trailing backslash. False (and an
    // empty buffer, if size > 0) when it does not fit in size characters.
    static bool GetWorkDirectory(WCHAR* path, WORD size);

    // 32 upper-case hexadecimal digits and a terminator, the same on every call on
    // this machine. Derived from the system's machine GUID, or from the system
    // volume's serial number and the computer name where there is none.
    static bool GetMachineIDEx(WCHAR id[33]);

    // The file version of a program file named relative to the work directory (an
    // absolute path is taken as it is): its four parts one byte each, the first in
    // the high byte; a part above 255 counts as 255. version is 0 and the answer
    // false when the file is missing or has no version resource.
    static bool GetModuleVersion(LPCWSTR file, DWORD& version);

    // A system-wide hot key as a hot-key control gives it: virtual-key code in the
    // low byte, HOTKEYF_SHIFT/CONTROL/ALT in the high byte. False when refused.
    static bool RegisterHotKey(HWND window, int id, WORD hotKey);

    // Replaces the clipboard's content with the text (CF_UNICODETEXT).
    static bool SetClipboardString(LPCWSTR text);
};
