// Digests and the reversible scrambling of remembered texts.
#pragma once

#include "platform/keel/KeelApi.h"

class KEEL_API CKivEncrypt
{
public:
    // 32 upper-case hexadecimal digits of the MD5 of the text's UTF-8 bytes, and
    // a terminator. False (and an empty output) when text is null or the
    // cryptographic provider fails.
    static bool MD5Encrypt(LPCWSTR text, WCHAR out[33]);

    // Scrambles text into upper-case hexadecimal digits: 12 + 4 per UTF-16 unit
    // (a 33-character text takes 144). Each call picks a new key, so the same text
    // scrambles differently. This hides a text from a glance, nothing more: it is
    // no protection against anyone who has this code.
    // When out cannot hold the result and its terminator, out becomes empty
    // (if size > 0) and the answer is false. Never writes past size characters.
    static bool XorEncrypt(LPCWSTR text, WCHAR* out, WORD size);

    // Restores a text made by XorEncrypt. Anything else (garbage, a cut or altered
    // text, a result longer than size - 1) gives an empty output and false.
    static bool XorCrevasse(LPCWSTR scrambled, WCHAR* out, WORD size);
};
