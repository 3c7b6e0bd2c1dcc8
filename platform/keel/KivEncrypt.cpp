#include <windows.h>
#include <wincrypt.h>

#include "platform/keel/KivEncrypt.h"

#include <atomic>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
const WCHAR kHexDigits[] = L"0123456789ABCDEF";

void Clear(WCHAR* out, WORD size)
{
    if (out != nullptr && size > 0) out[0] = L'\0';
}

// Scrambled form: seed | length | units... | check, each four hex digits.
// Every field but the seed is XORed with the keystream drawn from the seed.
constexpr size_t kFieldDigits = 4;
constexpr size_t kFixedDigits = 3 * kFieldDigits;

class CKeyStream
{
public:
    explicit CKeyStream(WORD seed) : m_State(0x9E3779B9u ^ (DWORD(seed) * 0x00010001u)) { Next(); }

    WORD Next()
    {
        // xorshift32; the state never becomes 0 because the constant has bits
        // the seed's pattern cannot cancel in both halves at once.
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return WORD(m_State >> 8);
    }

private:
    DWORD m_State;
};

// CRC-16 (CCITT) over the length and the units: any change within one unit's
// field is a burst of at most 16 bits, which it always detects.
WORD Checksum(const WCHAR* text, size_t length)
{
    WORD crc = 0xFFFF;
    auto feed = [&crc](BYTE byte) {
        crc = WORD(crc ^ (WORD(byte) << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? WORD((crc << 1) ^ 0x1021) : WORD(crc << 1);
    };
    feed(BYTE(length >> 8));
    feed(BYTE(length));
    for (size_t i = 0; i < length; ++i)
    {
        feed(BYTE(text[i] >> 8));
        feed(BYTE(text[i]));
    }
    return crc;
}

WORD NewSeed()
{
    static std::atomic<DWORD> s_Counter{0};
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    DWORD mix = now.LowPart ^ now.HighPart ^ GetCurrentThreadId() ^ (++s_Counter * 0x2545F491u);
    return WORD(mix ^ (mix >> 16));
}

void PutField(WCHAR* out, WORD value)
{
    for (size_t i = 0; i < kFieldDigits; ++i)
        out[i] = kHexDigits[(value >> (12 - 4 * i)) & 0xF];
}

bool GetField(const WCHAR* in, WORD& value)
{
    value = 0;
    for (size_t i = 0; i < kFieldDigits; ++i)
    {
        WCHAR c = in[i];
        int digit;
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        else return false;
        value = WORD((value << 4) | digit);
    }
    return true;
}
} // namespace

bool CKivEncrypt::MD5Encrypt(LPCWSTR text, WCHAR out[33])
{
    if (out == nullptr) return false;
    out[0] = L'\0';
    if (text == nullptr) return false;

    std::string bytes;
    int length = int(wcslen(text));
    if (length > 0)
    {
        int needed = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
        if (needed <= 0) return false;
        bytes.resize(size_t(needed));
        WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), needed, nullptr, nullptr);
    }

    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) return false;
    bool ok = false;
    HCRYPTHASH hash = 0;
    if (CryptCreateHash(provider, CALG_MD5, 0, 0, &hash))
    {
        BYTE digest[16];
        DWORD digestSize = sizeof(digest);
        if (CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size()), 0) &&
            CryptGetHashParam(hash, HP_HASHVAL, digest, &digestSize, 0) && digestSize == sizeof(digest))
        {
            for (size_t i = 0; i < sizeof(digest); ++i)
            {
                out[2 * i] = kHexDigits[digest[i] >> 4];
                out[2 * i + 1] = kHexDigits[digest[i] & 0xF];
            }
            out[32] = L'\0';
            ok = true;
        }
        CryptDestroyHash(hash);
    }
    CryptReleaseContext(provider, 0);
    return ok;
}

bool CKivEncrypt::XorEncrypt(LPCWSTR text, WCHAR* out, WORD size)
{
    Clear(out, size);
    if (text == nullptr || out == nullptr) return false;
    size_t length = wcslen(text);
    if (length > 0xFFFF) return false;
    size_t digits = kFixedDigits + kFieldDigits * length;
    if (digits + 1 > size) return false;

    WORD seed = NewSeed();
    CKeyStream stream(seed);
    WCHAR* p = out;
    PutField(p, seed);
    p += kFieldDigits;
    PutField(p, WORD(length ^ stream.Next()));
    p += kFieldDigits;
    for (size_t i = 0; i < length; ++i, p += kFieldDigits)
        PutField(p, WORD(text[i] ^ stream.Next()));
    PutField(p, WORD(Checksum(text, length) ^ stream.Next()));
    p += kFieldDigits;
    *p = L'\0';
    return true;
}

bool CKivEncrypt::XorCrevasse(LPCWSTR scrambled, WCHAR* out, WORD size)
{
    Clear(out, size);
    if (scrambled == nullptr || out == nullptr || size == 0) return false;
    // Never walk further than the longest text this size could hold.
    size_t maxDigits = kFixedDigits + kFieldDigits * (size_t(size) - 1);
    size_t digits = wcsnlen(scrambled, maxDigits + 1);
    if (digits > maxDigits || digits < kFixedDigits || digits % kFieldDigits != 0) return false;

    const WCHAR* p = scrambled;
    WORD seed, length;
    if (!GetField(p, seed)) return false;
    p += kFieldDigits;
    CKeyStream stream(seed);
    if (!GetField(p, length)) return false;
    p += kFieldDigits;
    length = WORD(length ^ stream.Next());
    if (kFixedDigits + kFieldDigits * size_t(length) != digits) return false;

    std::vector<WCHAR> text(size_t(length) + 1, L'\0');
    for (size_t i = 0; i < length; ++i, p += kFieldDigits)
    {
        WORD unit;
        if (!GetField(p, unit)) return false;
        unit = WORD(unit ^ stream.Next());
        if (unit == 0) return false; // a terminator inside: not ours
        text[i] = WCHAR(unit);
    }
    WORD check;
    if (!GetField(p, check)) return false;
    if (WORD(check ^ stream.Next()) != Checksum(text.data(), length)) return false;

    wmemcpy(out, text.data(), size_t(length) + 1);
    return true;
}
