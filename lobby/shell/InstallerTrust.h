// The check a downloaded installer passes before it runs: an Authenticode signature over
// the file as it is, under a root certificate this machine trusts.
#pragma once

#include <windows.h>

enum class InstallerTrust : BYTE
{
    Trusted,
    Unsigned,       // no signature at all
    BadSignature,   // signed, but the file or the signature was changed since
    UntrustedRoot,  // a sound signature whose chain ends at a root nobody here trusts
    Refused,        // any other refusal (revoked, expired, wrong use, unreadable file)
};

InstallerTrust CheckInstallerTrust(LPCWSTR pszPath);
