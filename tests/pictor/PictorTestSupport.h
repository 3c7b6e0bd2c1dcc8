// Helpers of Pictor's tests: a memory surface to read pixels back, GDI object counting,
// test bitmaps, and GIF data built in code.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Gdi.h"
#include "platform/framework/Image.h"

namespace PictorTest {

// The pattern of the generated test pictures.
inline COLORREF Pattern(int x, int y)
{
    return RGB((x * 16) % 256, (y * 16) % 256, 128);
}

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A 32-bit top-down DIB section selected into a memory DC.
class CSurface
{
public:
    CSurface(int nWidth, int nHeight, COLORREF crFill = RGB(0, 0, 0));
    ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    CDC* DC() { return &m_DC; }
    HDC Hdc() const { return m_DC.GetSafeHdc(); }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    void Fill(COLORREF crFill);
    COLORREF At(int x, int y) const;
    void Set(int x, int y, COLORREF cr);
    // Pixels differing from the colour.
    int CountNot(COLORREF cr) const;
    // Bounding box of the pixels differing from the colour (empty when none).
    RECT InkBox(COLORREF crBackground) const;
    std::vector<COLORREF> Pixels() const;

private:
    CDC m_DC;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    DWORD* m_pBits = nullptr;
    int m_nWidth;
    int m_nHeight;
};

// Live GDI objects of this process (Wine keeps them in the process's handle table; the
// system call that counts them is a stub there).
int GdiObjectCount();

// Fills a new 24-bit image with colours from the function.
bool MakeImage(CImage& image, int nWidth, int nHeight, const std::function<COLORREF(int, int)>& colour);

// Bytes of a resource of this program; empty when missing.
std::vector<BYTE> ResourceBytes(LPCWSTR pszName, LPCWSTR pszType);
// Writes bytes to a new file in the temporary folder and returns its path.
std::wstring WriteTempFile(LPCWSTR pszName, const std::vector<BYTE>& bytes);

// GIF data built block by block. Palette colours are RGB; images are palette indices.
class CGifBuilder
{
public:
    // Logical screen with a global colour table (entries rounded up to a power of two,
    // at least 2); bBackIndex names the background colour.
    CGifBuilder& Header(WORD wWidth, WORD wHeight, const std::vector<COLORREF>& palette,
                        BYTE bBackIndex = 0, const char* pszVersion = "89a");
    CGifBuilder& HeaderNoTable(WORD wWidth, WORD wHeight);
    CGifBuilder& ControlExt(WORD wDelay, BYTE bDisposal);
    // Image descriptor and LZW data of the indices (row by row).
    CGifBuilder& Image(WORD wLeft, WORD wTop, WORD wWidth, WORD wHeight,
                       const std::vector<BYTE>& indices);
    CGifBuilder& Image(WORD wLeft, WORD wTop, WORD wWidth, WORD wHeight, BYTE bIndex);
    CGifBuilder& PlainText();
    CGifBuilder& Comment(const char* pszText);
    CGifBuilder& Application();
    CGifBuilder& Trailer();
    CGifBuilder& Raw(const std::vector<BYTE>& bytes);
    std::vector<BYTE>& Bytes() { return m_Bytes; }
    long Size() const { return static_cast<long>(m_Bytes.size()); }

private:
    void SubBlocks(const std::vector<BYTE>& data);
    std::vector<BYTE> m_Bytes;
    int m_nTableBits = 1;
};

} // namespace PictorTest
