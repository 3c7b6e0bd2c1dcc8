#pragma once
// Reads the keys of one scenario entry ([user], [room], ...) into fields,
// naming the line of what is wrong. Every service that reads entries uses it,
// so each key is checked the same way wherever it is read.
#include <windows.h>

#include "tools/standin-server/Scenario.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

class CEntryReader
{
public:
    CEntryReader(const tagScenarioEntry& entry, LPCWSTR section, std::wstring& error);

    // Every key is one of keys or of more, and none but those of repeatable
    // is given twice.
    bool Check(std::initializer_list<LPCWSTR> keys, const std::vector<LPCWSTR>& more = {},
               const std::vector<LPCWSTR>& repeatable = {});

    bool Has(LPCWSTR key) const { return Find(key) >= 0; }

    template <typename T>
    bool Number(LPCWSTR key, T& field, LONGLONG minimum, LONGLONG maximum, bool required = false)
    {
        LONGLONG value = 0;
        if (!Integer(key, value, minimum, maximum, required))
            return false;
        if (Has(key))
            field = static_cast<T>(value);
        return true;
    }

    bool Flag(LPCWSTR key, bool& field);
    bool Text(LPCWSTR key, std::wstring& field, size_t maxChars);

    template <size_t N>
    bool Text(LPCWSTR key, WCHAR (&field)[N])
    {
        std::wstring value;
        if (!Text(key, value, N - 1))
            return false;
        std::memset(field, 0, sizeof(field));
        std::copy(value.begin(), value.end(), field);
        return true;
    }

    // Every value of a repeatable key with its line, in file order.
    std::vector<std::pair<std::wstring, int>> All(LPCWSTR key) const;

    bool Fail(int line, const std::wstring& what);
    int Line() const { return m_Entry.nLine; }
    // The line of key, or of the entry when it has none.
    int LineOf(LPCWSTR key) const;

private:
    bool Integer(LPCWSTR key, LONGLONG& value, LONGLONG minimum, LONGLONG maximum, bool required);
    int Find(LPCWSTR key) const;
    int LineAt(size_t i) const { return i < m_Entry.Lines.size() ? m_Entry.Lines[i] : m_Entry.nLine; }

    const tagScenarioEntry& m_Entry;
    std::wstring m_Section;
    std::wstring& m_Error;
};
