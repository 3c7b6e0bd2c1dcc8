/*
 * Loads one INI section into a map with a single system call, or a few when the section is long,
 * and answers lookups from memory. Read first discards what the object held, then splits the text
 * into lines and stores key and value. Read and Find both pass keys through KeyOf, and that shared
 * step is what makes lookups ignore case.
 */
#include <windows.h>

#include "shared/ProfileSection.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace
{
constexpr DWORD kFirstReadChars = 16 * 1024;
} // namespace

std::wstring CProfileSection::KeyOf(std::wstring key)
{
    for (WCHAR& c : key)
        c = static_cast<WCHAR>(std::towupper(c));
    return key;
}

bool CProfileSection::Read(LPCWSTR pszFileName, LPCWSTR pszSection, DWORD dwMaxChars)
{
    m_Values.clear();
    if (pszFileName == nullptr || pszSection == nullptr || dwMaxChars < 2)
        return true;
    std::vector<WCHAR> buffer(std::min(kFirstReadChars, dwMaxChars));
    DWORD dwLength = 0;
    bool bCut = false;
    for (;;)
    {
        const DWORD dwSize = static_cast<DWORD>(buffer.size());
        dwLength = ::GetPrivateProfileSectionW(pszSection, buffer.data(), dwSize, pszFileName);
        // A section that does not fit comes back as the buffer's size less two.
        bCut = dwLength + 2 >= dwSize;
        if (!bCut || dwSize >= dwMaxChars)
            break;
        // The next pass reads the section again from its start into a buffer four times as large:
        // 16384, 65536, 262144 characters, capped at dwMaxChars.
        buffer.resize(std::min<size_t>(size_t(dwSize) * 4, dwMaxChars));
    }
    dwLength = std::min<DWORD>(dwLength, static_cast<DWORD>(buffer.size()));

    // Lines are zero-terminated, the list ends with an empty one.
    std::vector<std::wstring> lines;
    for (DWORD i = 0; i < dwLength && buffer[i] != L'\0';)
    {
        const size_t nLine = ::wcsnlen(&buffer[i], dwLength - i);
        lines.emplace_back(&buffer[i], nLine);
        i += static_cast<DWORD>(nLine) + 1;
    }
    if (bCut && !lines.empty())
        lines.pop_back();

    for (const std::wstring& line : lines)
    {
        // A line without '=' becomes a key with an empty value, since substr(0, npos) takes the
        // whole line.
        const size_t nEqual = line.find(L'=');
        std::wstring value = nEqual == std::wstring::npos ? std::wstring() : line.substr(nEqual + 1);
        if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // emplace leaves an existing entry alone, so the first of equal keys stays.
        m_Values.emplace(KeyOf(line.substr(0, nEqual)), std::move(value));
    }
    return !bCut;
}

// The pointer leads into the map and dangles after the next Read.
const std::wstring* CProfileSection::Find(const std::wstring& key) const
{
    const auto found = m_Values.find(KeyOf(key));
    return found != m_Values.end() ? &found->second : nullptr;
}
