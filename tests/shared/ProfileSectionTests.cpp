// A profile section read in one call: values as a read by key gives them, and a section
// longer than the limit read only up to it, without a line the limit cut.
#include <windows.h>

#include "shared/ProfileSection.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// A file of its own for every case: the profile functions keep what they read cached.
class CProfileFile
{
public:
    explicit CProfileFile(const std::wstring& text)
    {
        WCHAR szTemp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szTemp);
        static int s_nFile = 0;
        m_strPath = std::wstring(szTemp) + L"kiv_profile_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                    std::to_wstring(++s_nFile) + L".ini";
        const std::wstring content = L"\xFEFF" + text;
        HANDLE hFile = ::CreateFileW(m_strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD dwWritten = 0;
        ::WriteFile(hFile, content.data(), static_cast<DWORD>(content.size() * sizeof(WCHAR)), &dwWritten, nullptr);
        ::CloseHandle(hFile);
    }
    ~CProfileFile()
    {
        ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, m_strPath.c_str());
        ::DeleteFileW(m_strPath.c_str());
    }
    CProfileFile(const CProfileFile&) = delete;
    CProfileFile& operator=(const CProfileFile&) = delete;
    LPCWSTR Path() const { return m_strPath.c_str(); }

private:
    std::wstring m_strPath;
};

struct SectionCase
{
    const char* pszName;
    std::wstring text;
    DWORD dwMaxChars;
    bool bWhole;                                          // what Read answers
    std::vector<std::pair<LPCWSTR, LPCWSTR>> expected;    // key -> value, null: absent
};

void PrintTo(const SectionCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ProfileSectionTest : public ::testing::TestWithParam<SectionCase>
{
};

TEST_P(ProfileSectionTest, GivesWhatAReadByKeyGives)
{
    const SectionCase& c = GetParam();
    CProfileFile file(c.text);
    CProfileSection section;
    EXPECT_EQ(section.Read(file.Path(), L"List", c.dwMaxChars), c.bWhole);
    for (const auto& [pszKey, pszValue] : c.expected)
    {
        const std::wstring* pFound = section.Find(pszKey);
        if (pszValue == nullptr)
        {
            EXPECT_EQ(pFound, nullptr) << "key " << testing::PrintToString(std::wstring(pszKey));
            continue;
        }
        ASSERT_NE(pFound, nullptr) << "key " << testing::PrintToString(std::wstring(pszKey));
        EXPECT_EQ(*pFound, pszValue);
        // The same as the system's read of that one key.
        WCHAR szByKey[256] = {};
        ::GetPrivateProfileStringW(L"List", pszKey, L"", szByKey, ARRAYSIZE(szByKey), file.Path());
        EXPECT_EQ(*pFound, std::wstring(szByKey));
    }
}

std::wstring LongSection()
{
    std::wstring text = L"[List]\r\n";
    for (int i = 0; i < 100; ++i)
        text += L"Key" + std::to_wstring(i) + L"=value" + std::to_wstring(i) + L"\r\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, ProfileSectionTest,
    ::testing::Values(
        SectionCase{"Plain", L"[List]\r\nA=1\r\nB = two words \r\n", 1000, true, {{L"A", L"1"}, {L"B", L"two words"}}},
        SectionCase{"KeysWithoutCase", L"[list]\r\nalpha=x\r\n", 1000, true, {{L"ALPHA", L"x"}, {L"Alpha", L"x"}}},
        SectionCase{"FirstOfEqualKeys", L"[List]\r\nA=first\r\na=second\r\n", 1000, true, {{L"A", L"first"}}},
        SectionCase{"Quotes", L"[List]\r\nA=\"q\"\r\nB='s'\r\nC=\"odd'\r\n", 1000, true,
                    {{L"A", L"q"}, {L"B", L"s"}, {L"C", L"\"odd'"}}},
        SectionCase{"OtherSectionsStayOut", L"[Other]\r\nA=no\r\n[List]\r\nB=yes\r\n", 1000, true,
                    {{L"A", nullptr}, {L"B", L"yes"}}},
        SectionCase{"NoSuchSection", L"[Other]\r\nA=no\r\n", 1000, true, {{L"A", nullptr}}},
        // 20 characters hold "Key0=value0", "Key1=" and the end: the cut line is left out.
        SectionCase{"CutAtTheLimit", LongSection(), 20, false,
                    {{L"Key0", L"value0"}, {L"Key1", nullptr}, {L"Key99", nullptr}}},
        SectionCase{"GrowsToTheWholeSection", LongSection(), 1024 * 1024, true,
                    {{L"Key0", L"value0"}, {L"Key99", L"value99"}}}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return info.param.pszName; });

TEST(ProfileSection, AMissingFileOrANullNameReadsEmpty)
{
    CProfileSection section;
    EXPECT_TRUE(section.Read(L"C:\\no such folder\\none.ini", L"List", 1000));
    EXPECT_EQ(section.Find(L"A"), nullptr);
    EXPECT_TRUE(section.Read(nullptr, L"List", 1000));
    EXPECT_TRUE(section.Read(L"C:\\x.ini", nullptr, 1000));
}
} // namespace
