// The gallery program shows every skinned control in one skinned dialog; its screenshot
// (saved under screenshots\ for people to look at) must show the skin, not a blank window.
#include <windows.h>

#include <set>
#include <string>

#include "VeneerTestSupport.h"
#include "tests/support/Capture.h"

namespace {

std::wstring BesideUs(const wchar_t* pszFile)
{
    WCHAR szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + pszFile;
}

class GalleryTest : public VeneerWindowTest
{
};

TEST_F(GalleryTest, ShotShowsTheSkinnedDialogWithItsMenu)
{
    const std::wstring exe = BesideUs(L"Gallery.exe");
    if (::GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "Gallery.exe is not built";
    const std::wstring shot = KivTest::ScreenshotFolder() + L"\\veneer-gallery.png";
    ::CreateDirectoryW(KivTest::ScreenshotFolder().c_str(), nullptr);
    ::DeleteFileW(shot.c_str());

    std::wstring command = L"\"" + exe + L"\" --shot \"" + shot + L"\"";
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &si, &pi));
    const DWORD dwWait = ::WaitForSingleObject(pi.hProcess, 30000);
    DWORD dwExit = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    if (dwWait != WAIT_OBJECT_0)
        ::TerminateProcess(pi.hProcess, 3);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    ASSERT_EQ(dwWait, WAIT_OBJECT_0);
    ASSERT_EQ(dwExit, 0u);

    CImage image;
    ASSERT_EQ(image.Load(shot.c_str()), S_OK);
    ASSERT_GT(image.GetWidth(), 500);
    ASSERT_GT(image.GetHeight(), 400);
    // The skin's client colour fills much of it; frame, text, controls and the menu give
    // many more colours.
    int nBackground = 0;
    std::set<COLORREF> colours;
    for (int y = 0; y < image.GetHeight(); y += 2)
        for (int x = 0; x < image.GetWidth(); x += 2)
        {
            const COLORREF cr = VeneerTest::PixelAt(image, x, y);
            nBackground += cr == RGB(215, 241, 254);
            colours.insert(cr);
        }
    const int nSamples = (image.GetWidth() / 2) * (image.GetHeight() / 2);
    EXPECT_GT(nBackground, nSamples / 5);
    EXPECT_GT(colours.size(), 100u);
    // The caption band is the frame's blue.
    EXPECT_TRUE(VeneerTest::Near(VeneerTest::PixelAt(image, image.GetWidth() / 2, 3), RGB(0x4A, 0x9B, 0xE0), 16));
}

} // namespace
