// The manifest's detached signature: RSA PKCS #1 v1.5 over the SHA-256 of the manifest's
// bytes, as `openssl dgst -sha256 -sign` writes it (big-endian), served at the manifest's
// address with ".sig" appended. It is checked with CryptoAPI against the publisher's
// public key: a base64 DER SubjectPublicKeyInfo (`openssl pkey -pubout -outform DER`).
#pragma once

#include <windows.h>

#include <string>

// The key of the updater's settings (UpdateSettings.h) or the built-in one.
bool VerifyManifestSignature(const std::string& manifest, const std::string& signature, LPCWSTR pszPublicKeyBase64);

// The built-in publisher key.
LPCWSTR GetBuiltInPublisherKey();
