#include <windows.h>

#include "platform/keel/KivCommandLine.h"

#include <cwchar>

namespace
{
bool IsBlank(WCHAR c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

LPCWSTR FindItem(LPCWSTR commandLine, LPCWSTR item)
{
    for (LPCWSTR found = wcsstr(commandLine, item); found != nullptr; found = wcsstr(found + 1, item))
    {
        if (found == commandLine || IsBlank(found[-1])) return found;
    }
    return nullptr;
}
} // namespace

bool CKivCommandLine::SearchCommandItem(LPCWSTR commandLine, LPCWSTR item, WCHAR* value, WORD size)
{
    if (value == nullptr) size = 0;
    if (size > 0) value[0] = L'\0';
    if (commandLine == nullptr || item == nullptr || item[0] == L'\0') return false;

    LPCWSTR found = FindItem(commandLine, item);
    if (found == nullptr) return false;
    if (size == 0) return true;

    LPCWSTR start = found + wcslen(item);
    LPCWSTR end = start;
    if (*start == L'"')
    {
        ++start;
        end = wcschr(start, L'"');
        if (end == nullptr) end = start + wcslen(start); // unclosed: the rest of the line
    }
    else
    {
        while (*end != L'\0' && !IsBlank(*end)) ++end;
    }
    size_t count = size_t(end - start);
    if (count > size_t(size) - 1) count = size_t(size) - 1;
    wmemcpy(value, start, count);
    value[count] = L'\0';
    return true;
}
