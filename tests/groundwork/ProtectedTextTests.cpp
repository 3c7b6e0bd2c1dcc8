#include <windows.h>

#include "platform-data/groundwork/ProtectedText.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace
{
std::wstring Protected(const std::wstring& text)
{
    std::vector<WCHAR> out(CProtectedText::MAX_STORED, L'\0');
    EXPECT_TRUE(CProtectedText::Protect(text.c_str(), out.data(), DWORD(out.size())));
    return out.data();
}

TEST(ProtectedText, RoundTripsAndNeverShowsTheText)
{
    for (const std::wstring& text : {std::wstring(L"a"), std::wstring(L"密码 with blanks"), std::wstring(64, L'k')})
    {
        std::wstring stored = Protected(text);
        ASSERT_FALSE(stored.empty());
        if (text.size() >= 8)
        {
            EXPECT_EQ(std::wstring::npos, stored.find(text.substr(0, 8)));
        }
        EXPECT_EQ(std::wstring::npos, stored.find_first_of(L"\r\n")) << "one line in the registry";
        WCHAR back[80];
        std::wmemset(back, L'#', 80);
        ASSERT_TRUE(CProtectedText::Unprotect(stored.c_str(), back, 80));
        EXPECT_EQ(text, std::wstring(back));
    }
    // Nothing to hide: the stored form is empty too.
    EXPECT_EQ(L"", Protected(L""));
}

TEST(ProtectedText, OutputIsCutOrRefusedAtItsSize)
{
    std::wstring stored = Protected(L"0123456789");
    WCHAR small[5];
    ASSERT_TRUE(CProtectedText::Unprotect(stored.c_str(), small, 5));
    EXPECT_STREQ(L"0123", small);

    WCHAR tiny[16];
    std::wmemset(tiny, L'#', 16);
    EXPECT_FALSE(CProtectedText::Protect(L"0123456789", tiny, 16));
    EXPECT_STREQ(L"", tiny);
    EXPECT_FALSE(CProtectedText::Protect(nullptr, tiny, 16));
    EXPECT_FALSE(CProtectedText::Protect(L"x", nullptr, 16));
}

TEST(ProtectedText, AnythingElseDoesNotUnprotect)
{
    std::wstring tampered = Protected(L"secret");
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == L'A' ? L'B' : L'A';
    const std::wstring cases[] = {
        L"", L"plain password", L"QUJDRA==", L"!!!!", tampered, std::wstring(CProtectedText::MAX_STORED + 10, L'A'),
    };
    for (const std::wstring& stored : cases)
    {
        WCHAR out[40];
        std::wmemset(out, L'#', 40);
        EXPECT_FALSE(CProtectedText::Unprotect(stored.c_str(), out, 40)) << stored.substr(0, 20);
        EXPECT_STREQ(L"", out);
    }
    WCHAR out[4];
    EXPECT_FALSE(CProtectedText::Unprotect(nullptr, out, 4));
}
} // namespace
