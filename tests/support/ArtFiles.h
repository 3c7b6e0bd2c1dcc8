// Picture, text and folder files that tests write for the code under test to read (game
// art folders, INI files), and the removal of such a folder.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace KivTest
{
using PixelFn = std::function<COLORREF(int x, int y)>;
// Opaque RGBA PNG of the pixels.
bool WritePng(const std::wstring& path, int cx, int cy, const PixelFn& pixel);
// 24-bit bottom-up bitmap file of the pixels.
bool WriteBmp(const std::wstring& path, int cx, int cy, const PixelFn& pixel);
bool WriteText(const std::wstring& path, const std::string& text);
// The folder and everything below it.
void DeleteTree(const std::wstring& path);
} // namespace KivTest
