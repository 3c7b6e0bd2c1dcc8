// Where a manifest's file may go: a path below one of three base folders, built only from
// relative parts that stay inside it.
#pragma once

#include <windows.h>

#include <string>

// A relative path text that names something inside its base folder: parts split at "\" or
// "/", none empty, ".", ".." or ending in a dot or blank (the system drops those, so
// ".. " would climb), no drive or stream colon, no wildcard or control character, no
// device name (CON, NUL, COM1, ...). An empty text is allowed only with bAllowEmpty.
bool IsContainedRelativePath(const std::wstring& path, bool bAllowEmpty);

// The three base folders of the updater, without a trailing backslash.
struct tagBaseFolders
{
    std::wstring program;   // the folder of the updater's own file
    std::wstring windows;
    std::wstring system;
    bool elevated = false;  // the Windows and system folders are written only then

    // The values of this process.
    static tagBaseFolders OfProcess();
};

// True when this process runs with an elevated (administrator) token.
bool IsProcessElevated();
