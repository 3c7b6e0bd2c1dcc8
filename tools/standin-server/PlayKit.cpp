#include <windows.h>

#include "tools/standin-server/PlayKit.h"

#include <cwchar>

namespace
{
std::vector<std::wstring>* g_pRefusalLog = nullptr;
std::wstring g_RefusalPrefix;

void LogRefusal(LPCWSTR line)
{
    if (g_pRefusalLog == nullptr)
        return;
    std::wstring text = line;
    constexpr WCHAR kHead[] = L"refused ";
    constexpr size_t kHeadChars = sizeof(kHead) / sizeof(WCHAR) - 1;
    if (!g_RefusalPrefix.empty() && text.compare(0, kHeadChars, kHead) == 0)
        text.insert(kHeadChars, g_RefusalPrefix + L" ");
    g_pRefusalLog->push_back(text);
}
} // namespace

void AppendText(std::vector<BYTE>& bytes, const std::wstring& text, bool terminated)
{
    for (WCHAR c : text)
        AppendRecord(bytes, c);
    if (terminated)
        AppendRecord(bytes, WCHAR(0));
}

std::wstring FieldOf(const CWireMessage& message, tagWireField field)
{
    std::wstring text(field.nChars + 1, L'\0');
    message.CopyFieldText(text.data(), text.size(), field);
    text.resize(std::wcslen(text.c_str()));
    return text;
}

std::wstring Shown(std::wstring text)
{
    for (WCHAR& c : text)
        c = c < L' ' ? L'?' : c;
    return text;
}

CRefusalCapture::CRefusalCapture(std::vector<std::wstring>& log, const std::wstring& prefix)
{
    g_pRefusalLog = &log;
    g_RefusalPrefix = prefix;
    SetWireRefusalSink(LogRefusal);
}

CRefusalCapture::~CRefusalCapture()
{
    SetWireRefusalSink(nullptr);
    g_pRefusalLog = nullptr;
    g_RefusalPrefix.clear();
}
