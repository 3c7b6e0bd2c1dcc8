// The game list's category headers as a player reads them. The tree draws no text on a
// header, so each header picture carries its category's name, in the column the tree picks
// for that name; and a player must be able to read it in every state of the row.
#include <windows.h>

#include <gtest/gtest.h>

#include "lobby/shell/GameListTree.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Wnd.h"
#include "ui/images/PngImage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr int kColumns = 5;
constexpr int kCellWidth = 175;
constexpr int kRowHeight = CGameListTree::kRowHeight;
constexpr LPCWSTR kCategoryNames[kColumns] = {CGameListTree::kRecentCategoryName, L"牌类游戏", L"比赛专区",
                                              L"电玩游戏", L"休闲游戏"};
// The pictures' text: the outline font, 14 pixels high.
constexpr LPCWSTR kFontFace = L"WenQuanYi Micro Hei";
constexpr int kFontHeight = 14;

// A 32-bit top-down picture in memory that GDI and GDI+ draw into.
class CCanvas
{
public:
    CCanvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB};
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~CCanvas()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    HDC Dc() const { return m_hDC; }
    bool IsValid() const { return m_pBits != nullptr; }
    // The darkest channel: the light ink stands out in it from the blue faces.
    int Lightness(int x, int y) const
    {
        ::GdiFlush();
        const DWORD dwPixel = m_pBits[static_cast<size_t>(y) * m_nWidth + x];
        return std::min({static_cast<int>(dwPixel & 0xFF), static_cast<int>((dwPixel >> 8) & 0xFF),
                         static_cast<int>((dwPixel >> 16) & 0xFF)});
    }

private:
    int m_nWidth, m_nHeight;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

// Which pixels of a text are inked, cut to the ink's bounding box.
struct InkMask
{
    int nWidth = 0, nHeight = 0;
    std::vector<bool> ink;

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < nWidth && y < nHeight && ink[static_cast<size_t>(y) * nWidth + x];
    }
    int Count() const { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }
};

// Ink is at least half way from the face's own lightness (taken at each height from the
// cell's right end, where no text reaches) to white.
InkMask MaskOf(const CCanvas& canvas, int x0, int y0, int nWidth, int nHeight, int xFace)
{
    std::vector<bool> ink(static_cast<size_t>(nWidth) * nHeight);
    int left = nWidth, top = nHeight, right = -1, bottom = -1;
    for (int y = 0; y < nHeight; ++y)
    {
        const int nFace = xFace >= 0 ? canvas.Lightness(xFace, y0 + y) : 0;
        for (int x = 0; x < nWidth; ++x)
            if (2 * (canvas.Lightness(x0 + x, y0 + y) - nFace) >= 255 - nFace && nFace < 250)
            {
                ink[static_cast<size_t>(y) * nWidth + x] = true;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    InkMask mask;
    if (right < 0)
        return mask;
    mask.nWidth = right - left + 1;
    mask.nHeight = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            mask.ink.push_back(ink[static_cast<size_t>(y) * nWidth + x]);
    return mask;
}

// How much two inked texts overlap (intersection over union), at the best shift of a
// pixel or two: the pictures' renderer and GDI place strokes a little differently.
double Likeness(const InkMask& a, const InkMask& b)
{
    double best = 0.0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            int nBoth = 0, nEither = 0;
            const int w = std::max(a.nWidth, b.nWidth + dx) + 2, h = std::max(a.nHeight, b.nHeight + dy) + 2;
            for (int y = -2; y < h; ++y)
                for (int x = -2; x < w; ++x)
                {
                    const bool bA = a.At(x, y), bB = b.At(x - dx, y - dy);
                    nBoth += bA && bB;
                    nEither += bA || bB;
                }
            if (nEither > 0)
                best = std::max(best, static_cast<double>(nBoth) / nEither);
        }
    return best;
}

// The name as GDI writes it in the pictures' font: white on black.
InkMask Written(LPCWSTR pszName)
{
    CCanvas canvas(kCellWidth, kRowHeight);
    HFONT hFont = ::CreateFontW(-kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, kFontFace);
    HGDIOBJ hOld = ::SelectObject(canvas.Dc(), hFont);
    RECT rc = {0, 0, kCellWidth, kRowHeight};
    ::FillRect(canvas.Dc(), &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SetBkMode(canvas.Dc(), TRANSPARENT);
    ::SetTextColor(canvas.Dc(), RGB(255, 255, 255));
    ::TextOutW(canvas.Dc(), 4, 4, pszName, lstrlenW(pszName));
    ::SelectObject(canvas.Dc(), hOld);
    ::DeleteObject(hFont);
    return MaskOf(canvas, 0, 0, kCellWidth, kRowHeight, -1);
}

} // namespace

TEST(GameListHeaderArt, EachHeaderPictureShowsItsCategorysNameInEveryRowState)
{
    CPngImage left;
    ASSERT_TRUE(left.LoadImageW(::GetModuleHandleW(nullptr), L"SERVER_LIST_TYPEL"));
    ASSERT_EQ(left.GetWidth(), kColumns * kCellWidth) << "the tree measures its columns in the picture";
    ASSERT_EQ(left.GetHeight(), 3 * kRowHeight);
    CCanvas canvas(left.GetWidth(), left.GetHeight());
    ASSERT_TRUE(canvas.IsValid());
    ASSERT_TRUE(left.DrawImage(CDC::FromHandle(canvas.Dc()), 0, 0));
    CWnd::DeleteTempMap();

    std::vector<InkMask> written;
    for (LPCWSTR pszName : kCategoryNames)
    {
        written.push_back(Written(pszName));
        ASSERT_GT(written.back().Count(), 30) << "the font writes no Chinese here";
    }

    for (int nRow = 0; nRow < 3; ++nRow)
        for (int nName = 0; nName < kColumns; ++nName)
        {
            const int nColumn = CGameListTree::GetCategoryColumn(kCategoryNames[nName]);
            SCOPED_TRACE(testing::Message() << "column " << nColumn << ", row " << nRow);
            const int x0 = nColumn * kCellWidth, y0 = nRow * kRowHeight;
            const InkMask shown = MaskOf(canvas, x0, y0, kCellWidth, kRowHeight, x0 + kCellWidth - 8);
            ASSERT_GT(shown.Count(), 30) << "no text in the header";
            EXPECT_LE(shown.nHeight, kRowHeight - 8) << "the text stands clear of the row's edges";

            // Of the five names, the one written there is the column's own, by a clear margin
            // (four of them share their last two characters).
            std::vector<double> likeness;
            for (const InkMask& name : written)
                likeness.push_back(Likeness(shown, name));
            const int nBest = static_cast<int>(std::max_element(likeness.begin(), likeness.end()) - likeness.begin());
            EXPECT_EQ(nBest, nName) << "likeness to its own name " << likeness[nName] << ", to the best "
                                    << likeness[nBest];
            std::vector<double> others = likeness;
            others.erase(others.begin() + nName);
            EXPECT_GT(likeness[nName], 1.2 * *std::max_element(others.begin(), others.end()));
        }
}
