// What the test programs (scripted client and lobby, frame client, kernel host) share to
// write their line logs: appending a line, UTF-8 both ways and bytes as hex.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ToolLog
{
// Appends the line and a line end to the file; an empty path or a file that cannot be
// opened writes nothing. Every call opens and closes the file, so a reader sees each line
// as soon as it is written, and a crash loses nothing before it.
void AppendLine(const std::wstring& path, const std::string& line);
// The file's lines, without their line ends (a CR before the LF goes too); none when it
// cannot be opened. Opened to share writing, so a log still being written can be read.
std::vector<std::string> ReadLines(const std::wstring& path);
std::string Utf8(const std::wstring& text);
std::string Utf8(LPCWSTR pszText);
std::wstring Wide(const std::string& text);
// A window's text in UTF-8.
std::string WindowUtf8(HWND hWnd);
// The text on one line: each run of line breaks becomes " / ".
std::string OneLine(const std::string& text);
// Two lower-case hex digits a byte.
std::string Hex(const void* pData, size_t nSize);
} // namespace ToolLog
