// One section of a profile (INI) file, read in one call instead of one call per key: the
// system's profile functions open and search the file anew for every key, which costs
// dearly once a section holds many keys.
#pragma once

#include <windows.h>

#include <map>
#include <string>

class CProfileSection
{
public:
    // Reads the section, at most dwMaxChars of it (the buffer grows up to that). Keys past
    // the limit are left out, and so is a last line the limit cut. False when the section
    // was cut so.
    bool Read(LPCWSTR pszFileName, LPCWSTR pszSection, DWORD dwMaxChars);

    // A key's value as a read by that key gives it: keys compare without case, the first
    // of equal keys wins, and a pair of quotes around the value is dropped. Null when absent.
    const std::wstring* Find(const std::wstring& key) const;

private:
    static std::wstring KeyOf(std::wstring key);

    std::map<std::wstring, std::wstring> m_Values;   // by upper-cased key
};
