/*
 * Looks keys up in the entry's ordered list of pairs and turns their text into checked values. A
 * failed check writes one message with its line into the caller's error string and returns false,
 * so callers can stop at the first problem. Optional keys that are absent count as success and
 * leave the field's default alone.
 */
#include <windows.h>

#include "tools/standin-server/EntryReader.h"

#include <algorithm>
#include <set>

// The entry and the error string are held by reference and must outlive the reader; the section
// name is copied.
CEntryReader::CEntryReader(const tagScenarioEntry& entry, LPCWSTR section, std::wstring& error)
    : m_Entry(entry), m_Section(section), m_Error(error)
{
}

bool CEntryReader::Check(std::initializer_list<LPCWSTR> keys, const std::vector<LPCWSTR>& more,
                         const std::vector<LPCWSTR>& repeatable)
{
    const auto named = [](const std::wstring& key, auto begin, auto end) {
        return std::any_of(begin, end, [&](LPCWSTR known) { return key == known; });
    };
    std::set<std::wstring> seen;
    for (size_t i = 0; i < m_Entry.Values.size(); ++i)
    {
        const std::wstring& key = m_Entry.Values[i].first;
        const bool repeats = named(key, repeatable.begin(), repeatable.end());
        if (!named(key, keys.begin(), keys.end()) && !named(key, more.begin(), more.end()) && !repeats)
            return Fail(LineAt(i), L"[" + m_Section + L"] has no key \"" + key + L"\"");
        // The insert reports false when the key is already in the set, which makes this the second
        // occurrence.
        if (!repeats && !seen.insert(key).second)
            return Fail(LineAt(i), L"\"" + key + L"\" is given twice");
    }
    return true;
}

bool CEntryReader::Integer(LPCWSTR key, LONGLONG& value, LONGLONG minimum, LONGLONG maximum, bool required)
{
    const int i = Find(key);
    // Success here does not mean that value was written; Number asks Has before it stores
    // anything.
    if (i < 0)
        return !required || Fail(m_Entry.nLine, L"[" + m_Section + L"] needs " + key);
    if (!ParseScenarioInteger(m_Entry.Values[size_t(i)].second, minimum, maximum, value))
        return Fail(LineAt(size_t(i)), std::wstring(key) + L" is a number from " + std::to_wstring(minimum) + L" to " +
                        std::to_wstring(maximum));
    return true;
}

bool CEntryReader::Flag(LPCWSTR key, bool& field)
{
    // The byte starts from the field's present value, so an absent key writes the same setting
    // back.
    BYTE value = field ? 1 : 0;
    if (!Number(key, value, 0, 1))
        return false;
    field = value != 0;
    return true;
}

bool CEntryReader::Text(LPCWSTR key, std::wstring& field, size_t maxChars)
{
    const int i = Find(key);
    if (i < 0)
        return true;
    const std::wstring& value = m_Entry.Values[size_t(i)].second;
    // The limit excludes a terminator: the array overload passes N - 1, so a WCHAR[32] takes at
    // most 31 characters.
    if (value.size() > maxChars)
        return Fail(LineAt(size_t(i)), std::wstring(key) + L" is longer than " + std::to_wstring(maxChars) +
                        L" characters");
    field = value;
    return true;
}

std::vector<std::pair<std::wstring, int>> CEntryReader::All(LPCWSTR key) const
{
    std::vector<std::pair<std::wstring, int>> values;
    for (size_t i = 0; i < m_Entry.Values.size(); ++i)
    {
        if (m_Entry.Values[i].first == key)
            values.emplace_back(m_Entry.Values[i].second, LineAt(i));
    }
    return values;
}

bool CEntryReader::Fail(int line, const std::wstring& what)
{
    // A later failure replaces the earlier message.
    m_Error = L"line " + std::to_wstring(line) + L": " + what;
    return false;
}

int CEntryReader::LineOf(LPCWSTR key) const
{
    const int i = Find(key);
    return i < 0 ? m_Entry.nLine : LineAt(size_t(i));
}

// Returns the first match, so later values of a repeatable key are reached through All.
int CEntryReader::Find(LPCWSTR key) const
{
    for (size_t i = 0; i < m_Entry.Values.size(); ++i)
    {
        if (m_Entry.Values[i].first == key)
            return int(i);
    }
    return -1;
}
