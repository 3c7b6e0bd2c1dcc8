// A look at a compound file's structure before ole32 opens it: ole32 follows the file's own
// sector and directory links without bounds, and a file whose directory entries point at
// each other, or one cut short, keeps it walking for good. The check reads the header, the
// sector tables, the directory and the chains of every stream it lists, each sector and
// each entry at most once, so its work is bounded by the file's size.
#pragma once
#include <windows.h>

#include "lobby-controls/CommonkitApi.h"

enum class CompoundFileState
{
    Missing,  // no such file
    Unopened, // there, but not to be read now (held by another process, refused)
    Empty,    // there, with no bytes at all
    Damaged,  // not a compound file, or one whose structure does not hold together
    Sound,
};

// Files larger than this are taken as damaged: far more than the lobby ever writes.
inline constexpr ULONGLONG COMPOUND_FILE_MAX_BYTES = 64ull * 1024 * 1024;

COMMONKIT_API CompoundFileState CheckCompoundFile(LPCWSTR pszPath);
