/*
 * Gives the tests pixels they can read back and GIF data they can shape byte by byte. A surface
 * pairs a memory DC with a bitmap whose bits are directly addressable: code under test draws
 * through the DC, and the tests then read the same memory after flushing GDI. The GIF builder
 * appends to one byte vector and returns itself, so calls chain in the order of the blocks; a
 * header call comes first because it replaces what was there. OLE is started for the whole test
 * run by an environment registered before main.
 */
#include <windows.h>
#include <objbase.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include "tests/pictor/PictorTestSupport.h"
#include "tests/support/Leaks.h"

namespace PictorTest {

namespace {

// GIF decoding goes through OLE pictures; the programs that use Pictor start OLE.
class COleEnvironment : public testing::Environment
{
public:
    // Google Test calls this before the first test and TearDown after the last, which keeps the
    // initialize and uninitialize calls paired.
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};

// The initializer is what matters: it registers the environment during static initialization.
// Google Test takes ownership, so the pointer must not be deleted.
[[maybe_unused]] testing::Environment* const g_pOle = testing::AddGlobalTestEnvironment(new COleEnvironment);

} // namespace

CSurface::CSurface(int nWidth, int nHeight, COLORREF crFill) : m_nWidth(nWidth), m_nHeight(nHeight)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = nWidth;
    // A negative height makes the rows run from the top down, so row 0 of the memory is the top
    // row of the picture.
    bmi.bmiHeader.biHeight = -nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_DC.CreateCompatibleDC(nullptr);
    m_hBitmap = ::CreateDIBSection(m_DC.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // At 32 bits a row needs no padding, so pixel (x, y) is at index y * width + x. The memory
    // belongs to the bitmap and goes away with it.
    m_pBits = static_cast<DWORD*>(pBits);
    m_hOldBitmap = ::SelectObject(m_DC.GetSafeHdc(), m_hBitmap);
    Fill(crFill);
}

// The old bitmap is selected back first, because GDI does not delete a bitmap that is still
// selected into a DC.
CSurface::~CSurface()
{
    ::SelectObject(m_DC.GetSafeHdc(), m_hOldBitmap);
    ::DeleteObject(m_hBitmap);
    m_DC.DeleteDC();
}

// GDI may batch drawing calls, so it is flushed before the memory is written directly. The memory
// holds red in the high colour byte where a COLORREF has it in the low one: RGB(255, 0, 0) is
// 0x0000FF and is stored as 0xFF0000.
void CSurface::Fill(COLORREF crFill)
{
    ::GdiFlush();
    for (int i = 0; i < m_nWidth * m_nHeight; ++i)
        m_pBits[i] = (GetRValue(crFill) << 16) | (GetGValue(crFill) << 8) | GetBValue(crFill);
}

// The coordinates are not checked and must lie inside the surface. The unused top byte of the
// pixel is dropped, so whatever GDI leaves there does not affect comparisons.
COLORREF CSurface::At(int x, int y) const
{
    ::GdiFlush();
    const DWORD p = m_pBits[y * m_nWidth + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void CSurface::Set(int x, int y, COLORREF cr)
{
    ::GdiFlush();
    m_pBits[y * m_nWidth + x] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
}

int CSurface::CountNot(COLORREF cr) const
{
    int n = 0;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            n += At(x, y) != cr ? 1 : 0;
    return n;
}

RECT CSurface::InkBox(COLORREF crBackground) const
{
    // Starts inside out so that the first differing pixel sets all four sides. Right and bottom
    // are exclusive: a lone pixel at (3, 4) gives {3, 4, 4, 5}.
    RECT rc = {m_nWidth, m_nHeight, 0, 0};
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            if (At(x, y) != crBackground)
            {
                rc.left = x < rc.left ? x : rc.left;
                rc.top = y < rc.top ? y : rc.top;
                rc.right = x + 1 > rc.right ? x + 1 : rc.right;
                rc.bottom = y + 1 > rc.bottom ? y + 1 : rc.bottom;
            }
    // A found pixel makes right at least 1, so 0 means that none was found.
    if (rc.right == 0)
        rc = RECT{0, 0, 0, 0};
    return rc;
}

std::vector<COLORREF> CSurface::Pixels() const
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            pixels.push_back(At(x, y));
    return pixels;
}

int GdiObjectCount()
{
    return static_cast<int>(KivTest::GdiObjectCount());
}

bool MakeImage(CImage& image, int nWidth, int nHeight, const std::function<COLORREF(int, int)>& colour)
{
    if (!image.Create(nWidth, nHeight, 24))
        return false;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
        {
            // The address is asked for per pixel, so the row order and padding of the image do not
            // matter here. The 24-bit bytes are stored blue, green, red.
            BYTE* p = static_cast<BYTE*>(image.GetPixelAddress(x, y));
            const COLORREF c = colour(x, y);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return true;
}

std::vector<BYTE> ResourceBytes(LPCWSTR pszName, LPCWSTR pszType)
{
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    HRSRC hFound = ::FindResourceW(hModule, pszName, pszType);
    if (hFound == nullptr)
        return {};
    // Resource memory belongs to the module and is not freed here; the caller gets a copy.
    const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(hModule, hFound)));
    return std::vector<BYTE>(p, p + ::SizeofResource(hModule, hFound));
}

std::wstring WriteTempFile(LPCWSTR pszName, const std::vector<BYTE>& bytes)
{
    WCHAR szFolder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szFolder);
    // The process id keeps test programs running at the same time from overwriting each other's
    // files. The path is returned even if the file could not be created, and deleting the file is
    // left to the caller.
    std::wstring path = std::wstring(szFolder) + L"pictor_" + std::to_wstring(::GetCurrentProcessId()) + L"_" + pszName;
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD cbWritten = 0;
    if (hFile != INVALID_HANDLE_VALUE)
    {
        ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &cbWritten, nullptr);
        ::CloseHandle(hFile);
    }
    return path;
}

// ---------------------------------------------------------------- GIF data

CGifBuilder& CGifBuilder::Header(WORD wWidth, WORD wHeight, const std::vector<COLORREF>& palette,
                                 BYTE bBackIndex, const char* pszVersion)
{
    m_nTableBits = 1;
    // Finds the smallest power of two that holds the palette: 4 colours need 2 bits, 5 need 3. The
    // size field has three bits, so a palette may have at most 256 entries.
    while ((1u << m_nTableBits) < palette.size())
        ++m_nTableBits;
    const std::string head = std::string("GIF") + pszVersion;
    m_Bytes.assign(head.begin(), head.end());
    // The flag byte announces a global table and stores its bit count minus one: 0xF1 for four
    // entries. Sizes are written low byte first.
    m_Bytes.insert(m_Bytes.end(), {LOBYTE(wWidth), HIBYTE(wWidth), LOBYTE(wHeight), HIBYTE(wHeight),
                                   static_cast<BYTE>(0xF0 | (m_nTableBits - 1)), bBackIndex, 0});
    for (int i = 0; i < (1 << m_nTableBits); ++i)
    {
        // Entries beyond the palette are filled with black, because the table must have the full
        // size announced in the flags.
        const COLORREF c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0;
        m_Bytes.insert(m_Bytes.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
    }
    return *this;
}

CGifBuilder& CGifBuilder::HeaderNoTable(WORD wWidth, WORD wHeight)
{
    m_nTableBits = 1;
    const char head[] = "GIF89a";
    // Copies six characters and leaves out the literal's terminating null.
    m_Bytes.assign(head, head + 6);
    m_Bytes.insert(m_Bytes.end(), {LOBYTE(wWidth), HIBYTE(wWidth), LOBYTE(wHeight), HIBYTE(wHeight), 0, 0, 0});
    return *this;
}

CGifBuilder& CGifBuilder::ControlExt(WORD wDelay, BYTE bDisposal)
{
    // The disposal goes into bits 2 to 4, so 2 becomes 0x08. The last two bytes are the
    // transparent index, unused as its flag is clear, and the block terminator.
    m_Bytes.insert(m_Bytes.end(), {0x21, 0xF9, 4, static_cast<BYTE>((bDisposal & 7) << 2),
                                   LOBYTE(wDelay), HIBYTE(wDelay), 0, 0});
    return *this;
}

// A length byte can say at most 255, so longer data is split: 300 bytes become sub-blocks of 255
// and 45. The closing 0 ends the chain, and empty data yields just that byte.
void CGifBuilder::SubBlocks(const std::vector<BYTE>& data)
{
    for (size_t p = 0; p < data.size(); p += 255)
    {
        const size_t n = data.size() - p < 255 ? data.size() - p : 255;
        m_Bytes.push_back(static_cast<BYTE>(n));
        m_Bytes.insert(m_Bytes.end(), data.begin() + static_cast<ptrdiff_t>(p),
                       data.begin() + static_cast<ptrdiff_t>(p + n));
    }
    m_Bytes.push_back(0);
}

CGifBuilder& CGifBuilder::Image(WORD wLeft, WORD wTop, WORD wWidth, WORD wHeight,
                                const std::vector<BYTE>& indices)
{
    m_Bytes.insert(m_Bytes.end(), {0x2C, LOBYTE(wLeft), HIBYTE(wLeft), LOBYTE(wTop), HIBYTE(wTop),
                                   LOBYTE(wWidth), HIBYTE(wWidth), LOBYTE(wHeight), HIBYTE(wHeight), 0});
    // LZW with a clear code before the table would need a wider code: every code keeps
    // (minimum code size + 1) bits.
    const int nMin = 8;
    const int nWidth = nMin + 1;
    const int nClear = 1 << nMin;
    // 512 - 256 - 3 = 253 indices between clear codes. A decoder adds one entry per code after the
    // first, so its table gets no further than code 509 and the width stays at 9 bits.
    const int nLimit = (1 << nWidth) - nClear - 3;
    std::vector<BYTE> data;
    uint32_t acc = 0;
    int bits = 0;
    auto emit = [&](int code) {
        // Codes are packed from the lowest bit up. At most 7 bits wait between calls, so 16 bits
        // is the most the accumulator holds.
        acc |= static_cast<uint32_t>(code) << bits;
        bits += nWidth;
        while (bits >= 8)
        {
            data.push_back(static_cast<BYTE>(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    emit(nClear);
    int run = 0;
    for (BYTE index : indices)
    {
        if (run == nLimit)
        {
            emit(nClear);
            run = 0;
        }
        emit(index);
        ++run;
    }
    // The end code is 257. Leftover bits are then flushed as a final byte padded with zeros.
    emit(nClear + 1);
    if (bits > 0)
        data.push_back(static_cast<BYTE>(acc & 0xFF));
    m_Bytes.push_back(static_cast<BYTE>(nMin));
    SubBlocks(data);
    return *this;
}

CGifBuilder& CGifBuilder::Image(WORD wLeft, WORD wTop, WORD wWidth, WORD wHeight, BYTE bIndex)
{
    // The cast comes before the multiplication, since two large WORD values would overflow int.
    return Image(wLeft, wTop, wWidth, wHeight, std::vector<BYTE>(static_cast<size_t>(wWidth) * wHeight, bIndex));
}

CGifBuilder& CGifBuilder::PlainText()
{
    // The length 12 covers the grid position and size, the cell size and two colour indices; the
    // text follows as ordinary sub-blocks.
    m_Bytes.insert(m_Bytes.end(), {0x21, 0x01, 12, 0, 0, 0, 0, 8, 0, 8, 0, 8, 8, 1, 0});
    SubBlocks({'h', 'i'});
    return *this;
}

CGifBuilder& CGifBuilder::Comment(const char* pszText)
{
    m_Bytes.insert(m_Bytes.end(), {0x21, 0xFE});
    SubBlocks(std::vector<BYTE>(pszText, pszText + strlen(pszText)));
    return *this;
}

CGifBuilder& CGifBuilder::Application()
{
    const char id[] = "NETSCAPE2.0";
    m_Bytes.insert(m_Bytes.end(), {0x21, 0xFF, 11});
    // Copies 11 characters, matching the length byte before them, without the terminating null.
    m_Bytes.insert(m_Bytes.end(), id, id + 11);
    SubBlocks({1, 0, 0});
    return *this;
}

CGifBuilder& CGifBuilder::Trailer()
{
    m_Bytes.push_back(0x3B);
    return *this;
}

CGifBuilder& CGifBuilder::Raw(const std::vector<BYTE>& bytes)
{
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

} // namespace PictorTest
