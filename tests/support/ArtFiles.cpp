#include "tests/support/ArtFiles.h"

#include "tests/support/Capture.h"

namespace KivTest
{
namespace
{
void PutLE(std::string& out, DWORD value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
} // namespace

bool WritePng(const std::wstring& path, int cx, int cy, const PixelFn& pixel)
{
    CCapture image;
    image.m_nWidth = cx;
    image.m_nHeight = cy;
    image.m_Pixels.resize(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
        {
            const COLORREF c = pixel(x, y);
            image.m_Pixels[static_cast<size_t>(y) * cx + x] =
                0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    return image.SavePng(path);
}

bool WriteBmp(const std::wstring& path, int cx, int cy, const PixelFn& pixel)
{
    const int nStride = (cx * 3 + 3) & ~3;
    std::string out;
    out += "BM";
    PutLE(out, 54 + nStride * cy, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, cx, 4);
    PutLE(out, cy, 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, nStride * cy, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int y = cy - 1; y >= 0; --y)
    {
        for (int x = 0; x < cx; ++x)
        {
            const COLORREF c = pixel(x, y);
            out.push_back(static_cast<char>(GetBValue(c)));
            out.push_back(static_cast<char>(GetGValue(c)));
            out.push_back(static_cast<char>(GetRValue(c)));
        }
        out.append(static_cast<size_t>(nStride - cx * 3), '\0');
    }
    return WriteText(path, out);
}

bool WriteText(const std::wstring& path, const std::string& text)
{
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    const BOOL bOk = ::WriteFile(hFile, text.data(), static_cast<DWORD>(text.size()), &dwWritten, nullptr);
    ::CloseHandle(hFile);
    return bOk && dwWritten == text.size();
}

void DeleteTree(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    HANDLE hFind = ::FindFirstFileW((path + L"\\*").c_str(), &found);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(child);
            else
                ::DeleteFileW(child.c_str());
        } while (::FindNextFileW(hFind, &found));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(path.c_str());
}
} // namespace KivTest
