#pragma once
// What the stand-in's services share: frames they answer with, the bytes of
// records and texts, the texts of requests, and the message table's refusal
// lines caught while a request is served.
#include <windows.h>

#include "shared/wire/WireMessage.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct tagPlayFrame
{
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
    std::vector<BYTE> Data;
};

inline tagPlayFrame PlayFrame(WORD mainCmd, WORD subCmd, std::vector<BYTE> data = {})
{
    return tagPlayFrame{mainCmd, subCmd, std::move(data)};
}

template <typename T>
void AppendRecord(std::vector<BYTE>& bytes, const T& record)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    bytes.insert(bytes.end(), p, p + sizeof(T));
}

template <typename T>
std::vector<BYTE> RecordBytes(const T& record)
{
    std::vector<BYTE> bytes;
    AppendRecord(bytes, record);
    return bytes;
}

void AppendText(std::vector<BYTE>& bytes, const std::wstring& text, bool terminated);

// A fixed text field of our own record, cut to fit with its terminator.
template <size_t N>
void CopyText(WCHAR (&field)[N], const std::wstring& text)
{
    std::memset(field, 0, sizeof(field));
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

// A text field of our own record, which need not be terminated.
template <size_t N>
std::wstring ArrayText(const WCHAR (&field)[N])
{
    size_t n = 0;
    while (n < N && field[n] != 0)
        ++n;
    return std::wstring(field, n);
}

// A text field of a request, up to its terminator or the field's end.
std::wstring FieldOf(const CWireMessage& message, tagWireField field);

// A peer's text must not start log lines of its own.
std::wstring Shown(std::wstring text);

// While it lives, the table's refusal lines ("refused <main>/<sub> size <n>
// <why>") go to log; with a prefix, it stands after "refused " (a link id).
class CRefusalCapture
{
public:
    explicit CRefusalCapture(std::vector<std::wstring>& log, const std::wstring& prefix = L"");
    ~CRefusalCapture();
    CRefusalCapture(const CRefusalCapture&) = delete;
    CRefusalCapture& operator=(const CRefusalCapture&) = delete;
};
