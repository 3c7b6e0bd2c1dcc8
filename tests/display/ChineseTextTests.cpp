// Chinese text must show as glyphs under Wine: the faces the programs ask for are mapped
// to the installed CJK font, and Latin faces fall back to it through font linking.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/Capture.h"

namespace {

const wchar_t kChinese[] = L"游戏中心大厅";
// Private-use characters no font here carries: they draw as the missing-glyph box.
const wchar_t kMissing[] = L"\uE000\uE001\uE002\uE003\uE004\uE005";

HFONT MakeFont(const wchar_t* face, int height)
{
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                       DEFAULT_PITCH, face);
}

// Renders text black on white into a memory bitmap and returns its pixels.
KivTest::CCapture Render(const wchar_t* face, const wchar_t* text)
{
    const int w = 240, h = 40;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    HFONT font = MakeFont(face, 24);
    HGDIOBJ oldFont = SelectObject(mem, font);
    RECT rc = {0, 0, w, h};
    FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, RGB(0, 0, 0));
    TextOutW(mem, 4, 4, text, lstrlenW(text));
    KivTest::CCapture cap = KivTest::CaptureDC(mem, w, h);
    SelectObject(mem, oldFont);
    DeleteObject(font);
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return cap;
}

int DifferentPixels(const KivTest::CCapture& a, const KivTest::CCapture& b)
{
    int n = 0;
    for (size_t i = 0; i < a.m_Pixels.size(); ++i)
        n += (a.m_Pixels[i] & 0xFFFFFF) != (b.m_Pixels[i] & 0xFFFFFF);
    return n;
}

class FaceTest : public testing::TestWithParam<const wchar_t*> {};

TEST_P(FaceTest, ChineseFacesCarryTheGlyphs)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = MakeFont(GetParam(), 16);
    HGDIOBJ old = SelectObject(dc, font);
    WORD glyphs[16] = {};
    const int n = lstrlenW(kChinese);
    ASSERT_EQ(static_cast<DWORD>(n), GetGlyphIndicesW(dc, kChinese, n, glyphs, GGI_MARK_NONEXISTING_GLYPHS));
    for (int i = 0; i < n; ++i)
        EXPECT_NE(0xFFFF, glyphs[i]) << "character " << i;
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(MappedFaces, FaceTest,
    testing::Values(L"宋体", L"黑体", L"SIMSUN", L"SIMHEI", L"SimSun", L"NSimSun", L"微软雅黑"));

class FallbackTest : public testing::TestWithParam<const wchar_t*> {};

// Drawn through a Latin face, Chinese must not come out as boxes.
TEST_P(FallbackTest, ChineseDrawsAsGlyphsNotBoxes)
{
    const KivTest::CCapture text = Render(GetParam(), kChinese);
    const KivTest::CCapture boxes = Render(GetParam(), kMissing);
    EXPECT_GT(text.CountInk(RGB(255, 255, 255)), 200);
    EXPECT_GT(DifferentPixels(text, boxes), 200);
}

INSTANTIATE_TEST_SUITE_P(Faces, FallbackTest,
    testing::Values(L"宋体", L"黑体", L"Tahoma", L"Arial", L"MS Shell Dlg"));

LRESULT CALLBACK PaintProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT rc;
        GetClientRect(wnd, &rc);
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        const wchar_t* faces[] = {L"宋体", L"黑体", L"Tahoma"};
        for (int i = 0; i < 3; ++i) {
            HFONT font = MakeFont(faces[i], 28);
            HGDIOBJ old = SelectObject(dc, font);
            wchar_t line[64];
            wsprintfW(line, L"%s: %s", faces[i], kChinese);
            TextOutW(dc, 10, 10 + i * 44, line, lstrlenW(line));
            SelectObject(dc, old);
            DeleteObject(font);
        }
        EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

// A real window on the display, captured from the screen as a person would see it.
TEST(ChineseWindow, ScreenshotShowsGlyphs)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PaintProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KivChineseTextTest";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND wnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"中文显示", WS_POPUP | WS_VISIBLE,
                               0, 0, 520, 150, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, wnd);
    UpdateWindow(wnd);
    KivTest::PumpMessages(700);

    RECT rc;
    GetWindowRect(wnd, &rc);
    const KivTest::CCapture shot = KivTest::CaptureScreen(rc);
    EXPECT_TRUE(shot.SavePng(KivTest::ScreenshotFolder() + L"\\chinese-text.png"));

    // Each line's Chinese part (right of the face name) must carry ink.
    for (int line = 0; line < 3; ++line) {
        int ink = 0;
        for (int y = 10 + line * 44; y < 44 + line * 44; ++y)
            for (int x = 150; x < shot.m_nWidth; ++x)
                ink += (shot.At(x, y) & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_GT(ink, 300) << "line " << line;
    }
    DestroyWindow(wnd);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

}
