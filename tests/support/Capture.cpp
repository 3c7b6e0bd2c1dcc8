#include <windows.h>
#include <gdiplus.h>

#include "tests/support/Capture.h"

namespace KivTest {

int CCapture::CountInk(COLORREF background, int tolerance) const
{
    const int br = GetRValue(background), bg = GetGValue(background), bb = GetBValue(background);
    int ink = 0;
    for (DWORD px : m_Pixels) {
        const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        if (abs(r - br) > tolerance || abs(g - bg) > tolerance || abs(b - bb) > tolerance)
            ++ink;
    }
    return ink;
}

COLORREF PixelOf(const CCapture& capture, int x, int y)
{
    if (x < 0 || y < 0 || x >= capture.m_nWidth || y >= capture.m_nHeight)
        return CLR_INVALID;
    const DWORD px = capture.At(x, y);
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

CCapture CaptureDC(HDC hdc, int width, int height)
{
    CCapture cap;
    cap.m_nWidth = width;
    cap.m_nHeight = height;
    cap.m_Pixels.assign(static_cast<size_t>(width) * height, 0);

    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP dib = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, hdc, 0, 0, SRCCOPY);
    GdiFlush();
    memcpy(cap.m_Pixels.data(), bits, cap.m_Pixels.size() * sizeof(DWORD));
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return cap;
}

CCapture CaptureScreen(const RECT& rc)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
    CCapture cap = CaptureDC(mem, w, h);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return cap;
}

static bool FindPngEncoder(CLSID& clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (size == 0)
        return false;
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

bool CCapture::SavePng(const std::wstring& path) const
{
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return false;
    bool saved = false;
    {
        Gdiplus::Bitmap bitmap(m_nWidth, m_nHeight, m_nWidth * 4, PixelFormat32bppRGB,
                               reinterpret_cast<BYTE*>(const_cast<DWORD*>(m_Pixels.data())));
        CLSID png;
        if (FindPngEncoder(png))
            saved = bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
    }
    Gdiplus::GdiplusShutdown(token);
    return saved;
}

std::wstring WorkDirectory()
{
    WCHAR path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    dir.resize(dir.find_last_of(L'\\'));
    return dir;
}

std::wstring ScreenshotFolder()
{
    std::wstring dir = WorkDirectory() + L"\\screenshots";
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

}
