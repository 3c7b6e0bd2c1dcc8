// Secrets kept in the registry (proxy password, remembered passwords and pass
// tokens): the Base64 text of the Windows per-user data protection of their
// UTF-16 text. Nothing here ever logs a secret.
#pragma once

#include <windows.h>

#include "platform-data/groundwork/GroundworkApi.h"

class GROUNDWORK_API CProtectedText
{
public:
    // Characters a stored form of a secret of up to 64 characters fits in.
    static constexpr DWORD MAX_STORED = 2048;

    // Writes the stored form of text into out (size characters, terminator
    // included). An empty text gives an empty stored form. False, and an empty
    // out, when the system refuses or the result does not fit.
    static bool Protect(LPCWSTR text, WCHAR* out, DWORD size);

    // Restores a stored form made by Protect for this user into out, cut to
    // size - 1 characters. False, with out emptied, when stored is not such a
    // form (an older plain or scrambled value, another user's, garbage).
    static bool Unprotect(LPCWSTR stored, WCHAR* out, DWORD size);
};
