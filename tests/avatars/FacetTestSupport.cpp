/*
 * Gives Facet's window tests their reference pictures, their picture comparison and their
 * simulated user. A picture loaded from Facet.dll goes with a screen capture into
 * CompareStretched, whose counts IsGoodMatch then judges. Cache tests take user ids from
 * UniqueUserID, built on a token fixed for the life of the process, and RemoveCachedFaces deletes
 * the files of those same ids. PickFaceWhenShown leaves its order in two globals and returns at
 * once; PickTimer carries it out later, from the dialog's own message loop.
 */
#include <windows.h>

#include <cmath>
#include <cstdlib>

#include "avatars/CustomFacePaths.h"
#include "platform/framework/Gdi.h"
#include "tests/avatars/FacetTestSupport.h"

namespace FacetTest {

void CPaintHost::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(dc.GetSafeHdc(), &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // Calling an empty std::function throws, so a host without a drawing just stays white.
    if (m_Draw)
        m_Draw(&dc);
}

bool LoadFacetPicture(LPCWSTR pszResource, CImage& image)
{
    // GetModuleHandleW finds only modules already in the process, so Facet.dll must have been
    // loaded before this is called.
    return image.LoadFromResource(::GetModuleHandleW(L"Facet.dll"), pszResource, L"PNG") != FALSE;
}

namespace {
// Premultiplied BGRA of the picture; alpha 0 outside it.
DWORD SourcePixel(const CImage& source, int x, int y)
{
    const auto* p = static_cast<const BYTE*>(source.GetPixelAddress(x, y));
    if (p == nullptr)
        return 0;
    DWORD px = 0;
    memcpy(&px, p, sizeof(px));
    // Without an alpha channel the top byte says nothing about opacity. It is set to 0xFF so that
    // CompareStretched treats the pixel as opaque.
    if (!source.HasAlphaChannel())
        px |= 0xFF000000u;
    return px;
}

// Compares the three colour bytes only; callers that care about alpha check it themselves. The
// tolerance is inclusive: 0x10 and 0x14 are near with 4.
bool NearPixel(DWORD a, DWORD b, int nTolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > nTolerance)
            return false;
    return true;
}
} // namespace

tagMatch CompareStretched(const KivTest::CCapture& shot, int x, int y, int cx, int cy, const CImage& source, int xSrc,
                          int ySrc, int cxSrc, int cySrc, int nTolerance)
{
    tagMatch match;
    // A shrunk picture blends all the source pixels a screen pixel covers: the patch spans them.
    const int rx = 1 + cxSrc / cx, ry = 1 + cySrc / cy;
    for (int j = 0; j < cy; ++j)
    {
        for (int i = 0; i < cx; ++i)
        {
            // Maps the middle of the screen pixel back into the source: shrinking 128 to 32, pixel
            // 0 lands on 0.5 * 4 = 2, the middle of the four it covers.
            const int sx = xSrc + static_cast<int>((i + 0.5) * cxSrc / cx);
            const int sy = ySrc + static_cast<int>((j + 0.5) * cySrc / cy);
            const DWORD centre = SourcePixel(source, sx, sy);
            // A translucent pixel blends with a ground that is not known here, so only opaque ones
            // have a predictable colour.
            if ((centre >> 24) != 0xFF)
                continue;
            bool bUniform = true;
            // The radius is 1 plus the shrink factor: 64 to 64 gives 2, a patch of 5 x 5, and 128
            // to 32 gives 5. The loops end at the first pixel that breaks the patch.
            for (int dy = -ry; dy <= ry && bUniform; ++dy)
                for (int dx = -rx; dx <= rx && bUniform; ++dx)
                {
                    const int nx = sx + dx, ny = sy + dy;
                    // Pixels beyond the source box count as a break, so a neighbouring face in the
                    // strip never enters the comparison. The cost is that the outermost pixels of
                    // the box are skipped.
                    if (nx < xSrc || ny < ySrc || nx >= xSrc + cxSrc || ny >= ySrc + cySrc)
                        bUniform = false;
                    else
                        bUniform = NearPixel(SourcePixel(source, nx, ny) | 0u, centre, 4) &&
                                   (SourcePixel(source, nx, ny) >> 24) == 0xFF;
                }
            if (!bUniform)
                continue;
            ++match.nCompared;
            if (!NearPixel(shot.At(x + i, y + j), centre, nTolerance))
                ++match.nMismatched;
        }
    }
    return match;
}

::testing::AssertionResult IsGoodMatch(const tagMatch& match, int cx, int cy)
{
    // At least a sixteenth of the box must have been compared, 256 pixels of 64 x 64; otherwise a
    // picture with hardly any even patches would pass on almost no evidence.
    if (match.nCompared * 16 < cx * cy)
        return ::testing::AssertionFailure() << "only " << match.nCompared << " of " << cx * cy << " pixels compared";
    // Up to 2 percent may differ: 20 of 1000 pass, 21 fail.
    if (match.nMismatched * 50 > match.nCompared)
        return ::testing::AssertionFailure() << match.nMismatched << " of " << match.nCompared << " pixels differ";
    return ::testing::AssertionSuccess();
}

DWORD ProcessToken()
{
    // Test programs of several display slots run side by side in prefixes of their own,
    // whose process ids repeat: the clock is mixed in.
    static const DWORD s_dwToken = [] {
        LARGE_INTEGER counter = {};
        ::QueryPerformanceCounter(&counter);
        const DWORD dwMixed = (counter.LowPart * 2654435761u) ^ (::GetCurrentProcessId() << 20) ^ ::GetTickCount();
        // The range 1 to 50000000 keeps UniqueUserID within 32 bits: 50000000 * 64 is 3.2 billion,
        // below 4.29 billion.
        return 1 + dwMixed % 50000000u;
    }();
    return s_dwToken;
}

// Each token owns a block of 64 ids, so dwIndex has to stay below 64 to keep out of the next
// token's block.
DWORD UniqueUserID(DWORD dwIndex)
{
    return ProcessToken() * 64 + dwIndex;
}

void RemoveCachedFaces(DWORD dwFirstIndex, DWORD dwCount)
{
    for (DWORD i = dwFirstIndex; i < dwFirstIndex + dwCount; ++i)
    {
        WCHAR szPath[MAX_PATH];
        // The path is tried both as a file and as a folder; the call of the wrong kind simply
        // fails, and a folder goes only when it is empty.
        if (Facet::GetFaceDataPath(UniqueUserID(i), szPath))
        {
            ::DeleteFileW(szPath);
            ::RemoveDirectoryW(szPath);
        }
        for (DWORD custom = 0; custom < 16; ++custom)
            if (Facet::GetFacePicturePath(UniqueUserID(i), custom, szPath))
                ::DeleteFileW(szPath);
    }
}

std::wstring CacheFolder()
{
    WCHAR szFolder[MAX_PATH];
    // An empty string means the folder could not be determined.
    return Facet::GetCustomFaceFolder(szFolder) ? szFolder : L"";
}

// True for folders as well as files.
bool FileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// 0xFFFFFFFF stands for failure, and only the low 32 bits of the size are returned.
DWORD FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0xFFFFFFFF;
    return data.nFileSizeLow;
}

// Replaces an existing file but creates no folders; a short write counts as failure.
bool WriteBytes(const std::wstring& path, const void* pData, DWORD dwSize)
{
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    const bool bOk = ::WriteFile(hFile, pData, dwSize, &dwWritten, nullptr) && dwWritten == dwSize;
    ::CloseHandle(hFile);
    return bOk;
}

} // namespace FacetTest

namespace FacetTest {

namespace {
// A timer without a window passes no context to its callback, so the order travels in these
// globals. Only one pick can be pending at a time.
WORD g_wPickFace = 0;
UINT_PTR g_uPickTimer = 0;

void CALLBACK PickTimer(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND hDialog = FindThreadWindow(L"头像选择");
    HWND hGrid = hDialog != nullptr ? ::GetDlgItem(hDialog, 100) : nullptr;
    // The dialog is not up yet: the timer keeps running and tries again 50 ms later.
    if (hGrid == nullptr)
        return;
    ::KillTimer(nullptr, g_uPickTimer);
    // The timer is stopped before the dialog is touched, so messages handled during the click
    // cannot start a second pick.
    g_uPickTimer = 0;
    if (g_wPickFace == 0xFFFF)
    {
        ::PostMessageW(hDialog, WM_CLOSE, 0, 0);
        return;
    }
    RECT rc;
    ::GetClientRect(hGrid, &rc);
    // Repeats the grid's layout for an unscrolled grid. With a client width of 390 there are 5
    // columns and a margin of 5, so face 6 (column 1, row 1) is pressed at its middle, (5 + 76 +
    // 38, 10 + 76 + 38) = (119, 124).
    const int nColumns = rc.right / 76;
    const int nMargin = (rc.right % 76) / 2;
    POINT pt = {nMargin + (g_wPickFace % nColumns) * 76 + 38, 10 + (g_wPickFace / nColumns) * 76 + 38};
    // SetCursorPos wants screen coordinates and the button messages client ones, so both are kept.
    POINT screen = pt;
    ::ClientToScreen(hGrid, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::SendMessageW(hGrid, WM_SETCURSOR, reinterpret_cast<WPARAM>(hGrid), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ::SendMessageW(hGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::SendMessageW(hGrid, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}
} // namespace

void PickFaceWhenShown(WORD wFace)
{
    g_wPickFace = wFace;
    // With no window, SetTimer ignores the id passed and returns a new one, which KillTimer needs
    // later.
    g_uPickTimer = ::SetTimer(nullptr, 0, 50, PickTimer);
}

} // namespace FacetTest

namespace FacetTest {

bool PutBitmapOnClipboard(int cx, int cy, COLORREF colour)
{
    // The bitmap is made to match the screen's DC; a fresh memory DC would give a monochrome one.
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    HBRUSH hBrush = ::CreateSolidBrush(colour);
    RECT rc = {0, 0, cx, cy};
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
    if (!::OpenClipboard(nullptr))
    {
        ::DeleteObject(hBitmap);
        return false;
    }
    ::EmptyClipboard();
    // On success the system owns the bitmap, so it is not deleted here. It also must no longer be
    // selected into a DC, which is why the old object was put back above.
    const bool bSet = ::SetClipboardData(CF_BITMAP, hBitmap) != nullptr;
    ::CloseClipboard();
    return bSet;
}

} // namespace FacetTest
