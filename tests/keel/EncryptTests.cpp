/*
 * Tests the two halves of CKivEncrypt: the one-way MD5 digest against known values, and the
 * reversible Xor form by scrambling and restoring texts. Restoring must give back the exact text
 * or refuse, so damaged forms are tried as well as good ones. Output buffers start out filled with
 * '#' or "stale", which shows both writes past the size and old contents left behind after a
 * refusal.
 */
#include <windows.h>

#include "platform/keel/KivEncrypt.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace
{
struct DigestCase
{
    LPCWSTR text;
    LPCWSTR digest;
};

// The RFC 1321 suite, and UTF-8 bytes for text beyond ASCII.
const DigestCase kDigests[] = {
    {L"", L"D41D8CD98F00B204E9800998ECF8427E"},
    {L"a", L"0CC175B9C0F1B6A831C399E269772661"},
    {L"abc", L"900150983CD24FB0D6963F7D28E17F72"},
    {L"message digest", L"F96B697D7CB7938D525A2F31AAF161D0"},
    {L"abcdefghijklmnopqrstuvwxyz", L"C3FCD3D76192E4007DFB496CCA67E13B"},
    {L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", L"D174AB98D277D9F5A5611C2C9F419D9F"},
    {L"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     L"57EDF4A22BE3C955AC49DA2E2107B67A"},
    {L"中文", L"A7BAC2239FCDCB3A067903D8077C4A07"},
};

TEST(Encrypt, MD5Table)
{
    for (const DigestCase& c : kDigests)
    {
        // 32 digits, the terminator and one guard element, which must still be '#' afterwards.
        WCHAR out[34];
        wmemset(out, L'#', 34);
        EXPECT_TRUE(CKivEncrypt::MD5Encrypt(c.text, out));
        EXPECT_EQ(std::wstring(c.digest), std::wstring(out)) << "text length " << wcslen(c.text);
        EXPECT_EQ(L'#', out[33]);
    }
}

TEST(Encrypt, MD5OfNullIsRefused)
{
    WCHAR out[33] = L"stale";
    EXPECT_FALSE(CKivEncrypt::MD5Encrypt(nullptr, out));
    // A refusal empties the output, so a caller who ignores the result does not go on with the old
    // text.
    EXPECT_EQ(L'\0', out[0]);
}

std::wstring TextOfLength(LPCWSTR alphabet, size_t length)
{
    std::wstring text;
    size_t count = wcslen(alphabet);
    // Steps of 7 from 3 mix the alphabet in a repeatable way: with 5 characters the indexes run 3,
    // 0, 2, 4, 1 and then repeat. The alphabet must not be empty, as its length is the divisor.
    for (size_t i = 0; i < length; ++i)
        text += alphabet[(i * 7 + 3) % count];
    return text;
}

bool IsUpperHex(const std::wstring& text)
{
    return text.find_first_not_of(L"0123456789ABCDEF") == std::wstring::npos;
}

class XorRoundTrip : public testing::TestWithParam<LPCWSTR>
{
};

TEST_P(XorRoundTrip, EveryLengthUpTo33)
{
    // Length 0 is included: an empty text also has a form, and that form restores to an empty
    // text.
    for (size_t length = 0; length <= 33; ++length)
    {
        SCOPED_TRACE(length);
        std::wstring text = TextOfLength(GetParam(), length);
        WCHAR scrambled[520];
        wmemset(scrambled, L'#', 520);
        ASSERT_TRUE(CKivEncrypt::XorEncrypt(text.c_str(), scrambled, 512));
        std::wstring form(scrambled);
        EXPECT_LT(form.size(), 512u);
        EXPECT_TRUE(IsUpperHex(form)) << "not printable";
        EXPECT_EQ(L'#', scrambled[512]);

        WCHAR restored[40];
        wmemset(restored, L'#', 40);
        // 34 is the longest text, 33 characters, and its terminator; the element behind it is the
        // guard.
        ASSERT_TRUE(CKivEncrypt::XorCrevasse(scrambled, restored, 34));
        EXPECT_EQ(text, std::wstring(restored));
        EXPECT_EQ(L'#', restored[34]);
    }
}

// The last alphabet has a character outside the basic plane, which is two units in UTF-16.
// TextOfLength picks single units, so halves of the pair get separated and must survive the round
// trip too.
INSTANTIATE_TEST_SUITE_P(Texts, XorRoundTrip,
                         testing::Values(L"Pa55word!~ _\"'\\", L"记住密码中文游戏账号昵称", L"aé中😀"),
                         [](const testing::TestParamInfo<LPCWSTR>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // texts themselves cannot serve as names.
                             return std::string(info.index == 0 ? "Ascii" : info.index == 1 ? "Chinese" : "Mixed");
                         });

TEST(Encrypt, XorNeverWritesPastSize)
{
    const std::wstring text = TextOfLength(L"中文abc", 33);
    WCHAR full[512];
    ASSERT_TRUE(CKivEncrypt::XorEncrypt(text.c_str(), full, 512));
    // The length with its terminator, the smallest size that can succeed.
    const WORD needed = WORD(wcslen(full) + 1);

    WCHAR out[600];
    wmemset(out, L'#', 600);
    EXPECT_TRUE(CKivEncrypt::XorEncrypt(text.c_str(), out, needed)) << "exact fit";
    EXPECT_EQ(L'#', out[needed]);

    // One short of enough, far too small, and room for the terminator alone all give the same
    // result: an empty string and nothing else touched, so no half-written form is left.
    for (WORD size : {WORD(needed - 1), WORD(20), WORD(1)})
    {
        SCOPED_TRACE(size);
        wmemset(out, L'#', 600);
        EXPECT_FALSE(CKivEncrypt::XorEncrypt(text.c_str(), out, size));
        EXPECT_EQ(L'\0', out[0]);
        for (size_t i = 1; i < 600; ++i)
            ASSERT_EQ(L'#', out[i]);
    }
    out[0] = L'#';
    EXPECT_FALSE(CKivEncrypt::XorEncrypt(text.c_str(), out, 0));
    // With size 0 not even the terminator may be written.
    EXPECT_EQ(L'#', out[0]);
    EXPECT_FALSE(CKivEncrypt::XorEncrypt(nullptr, out, 512));
}

TEST(Encrypt, XorCrevasseRefusesARestoredTextTooLong)
{
    WCHAR scrambled[512];
    ASSERT_TRUE(CKivEncrypt::XorEncrypt(L"abcdef", scrambled, 512));
    WCHAR out[16];
    wmemset(out, L'#', 16);
    // "abcdef" needs 7 elements with its terminator. At 6 it is refused as a whole and not cut
    // short, unlike a command line value.
    EXPECT_FALSE(CKivEncrypt::XorCrevasse(scrambled, out, 6));
    EXPECT_EQ(L'\0', out[0]);
    EXPECT_EQ(L'#', out[6]);
    EXPECT_TRUE(CKivEncrypt::XorCrevasse(scrambled, out, 7));
    EXPECT_STREQ(L"abcdef", out);
}

TEST(Encrypt, XorCrevasseRefusesGarbage)
{
    WCHAR valid[512];
    ASSERT_TRUE(CKivEncrypt::XorEncrypt(L"秘密 secret", valid, 512));
    const std::wstring form(valid);

    // Texts that are no hex, hex that was never a form, and a real form cut at either end or
    // lengthened.
    std::wstring garbage[] = {
        L"",
        L"hello",
        L"秘密 secret",
        L"ZZZZZZZZZZZZ",
        std::wstring(12, L'0'),
        std::wstring(2000, L'A'),
        form.substr(0, form.size() - 1),
        form.substr(0, form.size() - 4),
        form.substr(0, 12),
        form + L"0000",
        form.substr(4),
    };
    for (const std::wstring& input : garbage)
    {
        SCOPED_TRACE(testing::PrintToString(input.size()));
        WCHAR out[64] = L"stale";
        EXPECT_FALSE(CKivEncrypt::XorCrevasse(input.c_str(), out, 64));
        EXPECT_EQ(L'\0', out[0]);
    }

    // Any one digit changed is caught (the length, a unit or the check word).
    for (size_t i = 4; i < form.size(); ++i)
    {
        std::wstring altered = form;
        // The replacement differs from the digit it replaces and is still valid hex, so the
        // refusal must come from what the digits say and not from a bad character.
        altered[i] = altered[i] == L'7' ? L'8' : L'7';
        WCHAR out[64] = L"stale";
        EXPECT_FALSE(CKivEncrypt::XorCrevasse(altered.c_str(), out, 64)) << "digit " << i;
        EXPECT_EQ(L'\0', out[0]);
    }

    WCHAR out[8] = L"stale";
    EXPECT_FALSE(CKivEncrypt::XorCrevasse(nullptr, out, 8));
    EXPECT_EQ(L'\0', out[0]);
    // A null output is refused even though the form itself is valid.
    EXPECT_FALSE(CKivEncrypt::XorCrevasse(valid, nullptr, 8));
}
} // namespace
