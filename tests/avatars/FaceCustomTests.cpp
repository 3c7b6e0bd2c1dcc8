// The camera dialog (there is no capture device here: the no-device path, and the snapshot
// taken through the clipboard) and the custom-face page with its editor, as real windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avatars/CameraControl.h"
#include "avatars/FaceItemCustomWnd.h"
#include "platform/framework/Gdi.h"
#include "tests/avatars/FacetTestSupport.h"
#include "tests/support/SkinManagers.h"

using namespace FacetTest;
using KivTest::CCapture;
using KivTest::PixelOf;

namespace {

// Drives the camera dialog and the custom-face page as live windows. Calls that block in a modal
// loop are scripted: RunSteps receives the steps first, they run while DoModal, a message box or a
// button handler waits, and a step returns true once it is done. StepsLeft being zero afterwards
// proves that the script ran to its end. A snapshot is simulated by placing a bitmap on the
// clipboard before the take button is pressed. The page tests extend the same fixture and look at
// which children are shown, where they lie and what size the editor's picture has.
constexpr WCHAR kCameraCaption[] = L"视频拍摄";
// Compared whole with the status text, so a change to the dialog's wording has to be repeated
// here.
constexpr WCHAR kNoCamera[] = L"没有安装摄像头或者摄像头初始化失败";

// IsWindowEnabled returns FALSE for a null handle, so an id without a control also reads as
// disabled.
bool IsEnabledItem(HWND hDialog, int nID)
{
    return ::IsWindowEnabled(::GetDlgItem(hDialog, nID)) != FALSE;
}

std::wstring ItemText(HWND hDialog, int nID)
{
    return KivTest::WindowText(::GetDlgItem(hDialog, nID));
}

// Writes a 24-bit BMP of one colour.
std::wstring WriteBitmapFile(const std::wstring& name, int cx, int cy, BYTE r, BYTE g, BYTE b)
{
    // Rows of a BMP are padded to a multiple of four bytes: 120 pixels need 360 bytes as they are,
    // while 121 need 363 and are stored in 364.
    const DWORD dwStride = (cx * 3 + 3) & ~3u;
    // Filled with zeros, which also sets the padding bytes at the row ends.
    std::vector<BYTE> file(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + dwStride * cy, 0);
    // 0x4D42 is stored low byte first and so reads "BM" in the file. The last field is the offset
    // of the pixels, 14 + 40 = 54.
    BITMAPFILEHEADER fh = {0x4D42, static_cast<DWORD>(file.size()), 0, 0,
                           sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    // A positive height means the rows run from the bottom up, which makes no difference for a
    // picture of one colour. The remaining fields are zero, which BI_RGB permits for the image
    // size.
    BITMAPINFOHEADER ih = {sizeof(ih), cx, cy, 1, 24, BI_RGB};
    memcpy(file.data(), &fh, sizeof(fh));
    memcpy(file.data() + sizeof(fh), &ih, sizeof(ih));
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
        {
            BYTE* p = file.data() + fh.bfOffBits + y * dwStride + x * 3;
            // 24-bit pixels are stored as blue, green, red.
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    const std::wstring path = KivTest::WorkDirectory() + L"\\" + name + std::to_wstring(ProcessToken()) + L".bmp";
    WriteBytes(path, file.data(), static_cast<DWORD>(file.size()));
    // The file stays on disk until the caller adds the path to m_Files, which TearDown empties
    // from the disk.
    return path;
}

class FaceCustom : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        Skin();
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        // Runs after a failed assertion as well, so paths should be recorded as soon as the file
        // exists.
        for (const std::wstring& path : m_Files)
            DeleteFileW(path.c_str());
        WindowTest::TearDown();
    }
    std::vector<std::wstring> m_Files;
};

TEST_F(FaceCustom, WithoutACameraTheDialogSaysSoOffersNothingAndEscapeKeepsIt)
{
    KivTest::CHostWnd host;
    ASSERT_TRUE(host.CreateHost(20, 20, 300, 200));
    CCameraControl camera(&host);
    HWND hDialog = nullptr;
    bool bStillThere = false;
    // Queued before DoModal, because that call does not return until the dialog ends.
    RunSteps({
        [&] { return (hDialog = FindThreadWindow(kCameraCaption)) != nullptr; },
        [&] {
            EXPECT_EQ(ItemText(hDialog, IDC_CAMERA_STATUS), kNoCamera);
            EXPECT_FALSE(IsEnabledItem(hDialog, IDOK));
            EXPECT_FALSE(IsEnabledItem(hDialog, IDC_CAMERA_REPEAT));
            EXPECT_FALSE(IsEnabledItem(hDialog, IDC_CAMERA_TAKE));
            EXPECT_FALSE(camera.IsConnected());
            KivTest::SaveWindowShot(hDialog, L"facet_camera_no_device.png");
            ::PostMessageW(::GetDlgItem(hDialog, IDC_CAMERA_STATUS), WM_KEYDOWN, VK_ESCAPE, 0);
            ::PostMessageW(hDialog, WM_KEYDOWN, VK_RETURN, 0);
            // The keys were posted rather than sent, so they pass through the dialog's message
            // loop, where dialog keys get their meaning. Returning gives that loop its turn.
            return true;
        },
        [&] { return true; },   // a tick for the keys to pass the loop
        [&] {
            // Must be read before the close message is posted; afterwards the dialog is on its way
            // out whatever the keys did.
            bStillThere = ::IsWindowVisible(hDialog) != FALSE;
            ::PostMessageW(hDialog, WM_CLOSE, 0, 0);   // the caption's close button
            return true;
        },
    });
    EXPECT_EQ(camera.DoModal(), IDCANCEL);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_TRUE(bStillThere) << "neither Escape nor Return ends the dialog";
    EXPECT_TRUE(camera.m_ImageResult.IsNull());
    // The host is the dialog's parent, so it goes after the modal call has returned.
    host.DestroyWindow();
}

TEST_F(FaceCustom, TakeCopiesTheClipboardsPictureLeavesItEmptyAndRetakeReplacesIt)
{
    KivTest::CHostWnd host;
    ASSERT_TRUE(host.CreateHost(20, 20, 300, 200));
    CCameraControl camera(&host);
    HWND hDialog = nullptr;
    RunSteps({
        [&] { return (hDialog = FindThreadWindow(kCameraCaption)) != nullptr; },
        [&] {
            // A take that finds no bitmap changes nothing.
            if (::OpenClipboard(nullptr))
            {
                ::EmptyClipboard();
                ::CloseClipboard();
            }
            // The checks directly below rely on the button's handler having finished when
            // PressButton returns.
            KivTest::PressButton(hDialog, IDC_CAMERA_TAKE);
            EXPECT_TRUE(camera.m_ImageResult.IsNull());
            EXPECT_FALSE(IsEnabledItem(hDialog, IDOK));
            EXPECT_TRUE(PutBitmapOnClipboard(48, 36, RGB(200, 40, 40)));
            KivTest::PressButton(hDialog, IDC_CAMERA_TAKE);
            EXPECT_EQ(camera.m_ImageResult.GetWidth(), 48);
            // An emptied clipboard also means that a later take cannot pick up the same picture
            // again.
            EXPECT_EQ(::CountClipboardFormats(), 0) << "the clipboard is left empty";
            // After a take, saving and retaking are offered and taking is not; the retake button
            // reverses all three.
            EXPECT_TRUE(IsEnabledItem(hDialog, IDOK));
            EXPECT_TRUE(IsEnabledItem(hDialog, IDC_CAMERA_REPEAT));
            EXPECT_FALSE(IsEnabledItem(hDialog, IDC_CAMERA_TAKE));
            KivTest::PressButton(hDialog, IDC_CAMERA_REPEAT);
            EXPECT_FALSE(IsEnabledItem(hDialog, IDOK));
            EXPECT_FALSE(IsEnabledItem(hDialog, IDC_CAMERA_REPEAT));
            EXPECT_TRUE(IsEnabledItem(hDialog, IDC_CAMERA_TAKE));
            // Size and colour both differ from the first snapshot, so a picture that was not
            // replaced is noticed. Red and blue are exchanged as well.
            EXPECT_TRUE(PutBitmapOnClipboard(30, 20, RGB(40, 40, 200)));
            KivTest::PressButton(hDialog, IDC_CAMERA_TAKE);
            KivTest::PressButton(hDialog, IDOK);
            return true;
        },
    });
    EXPECT_EQ(camera.DoModal(), IDOK);
    EXPECT_EQ(StepsLeft(), 0u);
    // Fatal, because the size and pixel calls below need a loaded image.
    ASSERT_FALSE(camera.m_ImageResult.IsNull());
    EXPECT_EQ(camera.m_ImageResult.GetWidth(), 30) << "the second snapshot replaced the first";
    EXPECT_EQ(camera.m_ImageResult.GetHeight(), 20);
    EXPECT_EQ(KivTest::PixelAt(camera.m_ImageResult, 5, 5), RGB(40, 40, 200));
    host.DestroyWindow();
}

class FacePage : public FaceCustom
{
protected:
    void SetUp() override
    {
        FaceCustom::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(20, 20, 420, 360));
        // The page is fixed at 400 x 340, and the layout test works its expected positions out
        // from these two numbers.
        ASSERT_TRUE(m_Page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 400, 340), &m_Host, 1));
    }
    void TearDown() override
    {
        // The child window goes before its parent, and both go before the base class deletes the
        // picture files.
        m_Page.DestroyWindow();
        m_Host.DestroyWindow();
        FaceCustom::TearDown();
    }
    // IsWindowVisible also requires visible parents, so the answer depends on the host and the
    // page being shown too.
    bool Shown(UINT nID) { return ::IsWindowVisible(::GetDlgItem(m_Page.GetSafeHwnd(), nID)) != FALSE; }
    // GetWindowRect reports screen coordinates; they are converted so that the position of the
    // host on the desktop does not matter.
    CRect ItemRect(UINT nID)
    {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(m_Page.GetSafeHwnd(), nID), &rc);
        m_Page.ScreenToClient(&rc);
        return rc;
    }

    KivTest::CHostWnd m_Host;
    CFaceItemCustomWnd m_Page;
};

TEST_F(FacePage, StartsWithTheTwoSourcesLaidOutByTheirSizesAndTheHint)
{
    EXPECT_TRUE(Shown(CFaceItemCustomWnd::IDC_LOAD_IMAGE));
    EXPECT_TRUE(Shown(CFaceItemCustomWnd::IDC_LOAD_CAMERA));
    // These children exist and are already laid out while hidden, which is why their rectangles
    // can be checked below.
    for (UINT nID : {CFaceItemCustomWnd::IDC_TURN_LEFT, CFaceItemCustomWnd::IDC_TURN_RIGHT,
                     CFaceItemCustomWnd::IDC_SHOW_VLINE, CFaceItemCustomWnd::IDC_IMAGE_EDITOR})
        EXPECT_FALSE(Shown(nID)) << nID;
    EXPECT_TRUE(m_Page.IsNull());
    const CRect load = ItemRect(CFaceItemCustomWnd::IDC_LOAD_IMAGE);
    const CRect camera = ItemRect(CFaceItemCustomWnd::IDC_LOAD_CAMERA);
    const CRect left = ItemRect(CFaceItemCustomWnd::IDC_TURN_LEFT);
    const CRect right = ItemRect(CFaceItemCustomWnd::IDC_TURN_RIGHT);
    const CRect vline = ItemRect(CFaceItemCustomWnd::IDC_SHOW_VLINE);
    const CRect editor = ItemRect(CFaceItemCustomWnd::IDC_IMAGE_EDITOR);
    EXPECT_EQ(load.TopLeft(), CPoint(15, 8));
    EXPECT_EQ(load.Size(), CSize(80, 28)) << "the strip's cell";
    // The second source button follows the width of the first: 80 + 25 = 105.
    EXPECT_EQ(camera.TopLeft(), CPoint(load.Width() + 25, 8));
    EXPECT_EQ(vline.Size(), CSize(30, 24));
    EXPECT_EQ(left.top, 340 - 27);
    // Three buttons of 30 and two gaps of 5 make 100, centred in 400: left edges at 150, 185 and
    // 220.
    EXPECT_EQ(left.left, (400 - 3 * 30 - 10) / 2);
    EXPECT_EQ(right.left, left.left + 35);
    EXPECT_EQ(vline.left, left.left + 70);
    // Works out to (8, 46, 392, 306): a margin of 8 at the sides, starting 18 below the 28-pixel
    // source buttons.
    EXPECT_EQ(editor, CRect(8, 28 + 18, 8 + 400 - 16, 28 + 18 + 340 - 24 - 28 - 28));
    const CCapture shot = KivTest::CaptureClient(m_Page.GetSafeHwnd());
    EXPECT_GT(shot.CountInk(RGB(255, 255, 255)), 0);
    // The hint's three lines lie at y 150, 180 and 205.
    int nInk = 0;
    // Counts pixels clearly darker than white in the area of the text, so the check does not
    // depend on exact glyph shapes or font smoothing.
    for (int y = 150; y < 220; ++y)
        for (int x = 60; x < 300; ++x)
            nInk += !KivTest::Near(PixelOf(shot, x, y), RGB(255, 255, 255), 40);
    EXPECT_GT(nInk, 300);
    KivTest::SaveWindowShot(m_Page.GetSafeHwnd(), L"facet_custom_page_start.png");
}

TEST_F(FacePage, ALocalPictureOpensTheEditorAndItsButtonsTurnAndToggleIt)
{
    // Twice as wide as high, so that a quarter turn shows as exchanged width and height.
    const std::wstring path = WriteBitmapFile(L"facet-page-", 120, 60, 20, 160, 60);
    // Recorded before the assertion below, so the file is removed even if loading fails.
    m_Files.push_back(path);
    ASSERT_TRUE(m_Page.LoadLocalPicture(path.c_str()));
    for (UINT nID : {CFaceItemCustomWnd::IDC_TURN_LEFT, CFaceItemCustomWnd::IDC_TURN_RIGHT,
                     CFaceItemCustomWnd::IDC_SHOW_VLINE, CFaceItemCustomWnd::IDC_IMAGE_EDITOR})
        EXPECT_TRUE(Shown(nID)) << nID;
    CImageEditorControl& editor = m_Page.GetImageEditor();
    EXPECT_EQ(editor.GetImageSize(), CSize(120, 60));
    KivTest::PressButton(m_Page.GetSafeHwnd(), CFaceItemCustomWnd::IDC_TURN_RIGHT);
    EXPECT_EQ(editor.GetImageSize(), CSize(60, 120));
    KivTest::PressButton(m_Page.GetSafeHwnd(), CFaceItemCustomWnd::IDC_TURN_LEFT);
    EXPECT_EQ(editor.GetImageSize(), CSize(120, 60));
    // The starting state is read rather than assumed; the test asks only that a press inverts it.
    const bool bLines = editor.GetVLineStatus();
    KivTest::PressButton(m_Page.GetSafeHwnd(), CFaceItemCustomWnd::IDC_SHOW_VLINE);
    EXPECT_EQ(editor.GetVLineStatus(), !bLines);

    // The owner draws the framed part at any size.
    CImage out;
    ASSERT_TRUE(out.Create(32, 32, 32));
    HDC hOut = out.GetDC();
    m_Page.DrawEditImage(CDC::FromHandle(hOut), 0, 0, 32, 32);
    // The device context is given back before the image's pixels are read.
    out.ReleaseDC();
    // The source has one colour, so scaling the framed part down to 32 x 32 must not change the
    // centre beyond a small tolerance.
    EXPECT_TRUE(KivTest::Near(KivTest::PixelAt(out, 16, 16), RGB(20, 160, 60), 4));
    KivTest::SaveWindowShot(m_Page.GetSafeHwnd(), L"facet_custom_page_editing.png");

    // Dropping the picture must bring the page back to its starting state, with the editing
    // children hidden and the source button still there.
    m_Page.DestoryImage();
    EXPECT_TRUE(m_Page.IsNull());
    EXPECT_FALSE(Shown(CFaceItemCustomWnd::IDC_IMAGE_EDITOR));
    EXPECT_FALSE(Shown(CFaceItemCustomWnd::IDC_TURN_LEFT));
    EXPECT_TRUE(Shown(CFaceItemCustomWnd::IDC_LOAD_IMAGE));
}

TEST_F(FacePage, APictureThatDoesNotLoadIsReportedAndTheEditorStaysHidden)
{
    const std::wstring path = KivTest::WorkDirectory() + L"\\facet-page-bad" + std::to_wstring(ProcessToken()) + L".png";
    // The file exists and can be read, so the failure has to come from its content and not from a
    // missing path.
    const char text[] = "not a picture";
    ASSERT_TRUE(WriteBytes(path, text, sizeof(text)));
    m_Files.push_back(path);
    std::wstring message;
    // LoadLocalPicture blocks in its message box, so the step that reads and dismisses the box has
    // to be queued beforehand.
    RunSteps({[&] {
        HWND hBox = FindThreadWindow(L"系统提示");
        if (hBox == nullptr)
            return false;
        // The box's text is one of its children's.
        for (HWND hChild = ::GetWindow(hBox, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            const std::wstring text = KivTest::WindowText(hChild);
            if (text.find(L"图片加载失败") != std::wstring::npos)
                message = text;
        }
        ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        // OK was posted, so the step returns first and the box closes afterwards from its own
        // loop.
        return true;
    }});
    EXPECT_FALSE(m_Page.LoadLocalPicture(path.c_str()));
    EXPECT_EQ(StepsLeft(), 0u) << "the message box was shown";
    EXPECT_TRUE(m_Page.IsNull());
    EXPECT_FALSE(Shown(CFaceItemCustomWnd::IDC_IMAGE_EDITOR));
    EXPECT_FALSE(Shown(CFaceItemCustomWnd::IDC_TURN_LEFT));
}

TEST_F(FacePage, ACameraSnapshotSavedWithOKGoesIntoTheEditor)
{
    // Pressing the camera button below runs the modal dialog inside the press, so the script must
    // be in place first.
    RunSteps({
        [&] {
            HWND hDialog = FindThreadWindow(kCameraCaption);
            if (hDialog == nullptr)
                return false;
            EXPECT_TRUE(PutBitmapOnClipboard(64, 48, RGB(250, 200, 0)));
            KivTest::PressButton(hDialog, IDC_CAMERA_TAKE);
            KivTest::PressButton(hDialog, IDOK);
            return true;
        },
    });
    KivTest::PressButton(m_Page.GetSafeHwnd(), CFaceItemCustomWnd::IDC_LOAD_CAMERA);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_TRUE(Shown(CFaceItemCustomWnd::IDC_IMAGE_EDITOR));
    EXPECT_EQ(m_Page.GetImageEditor().GetImageSize(), CSize(64, 48)) << "at the size the driver gave";
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_Page.GetSafeHwnd(), CFaceItemCustomWnd::IDC_TURN_LEFT)));
    // A camera dialog closed otherwise changes nothing.
    RunSteps({[&] {
        HWND hDialog = FindThreadWindow(kCameraCaption);
        if (hDialog == nullptr)
            return false;
        ::PostMessageW(hDialog, WM_CLOSE, 0, 0);
        return true;
    }});
    KivTest::PressButton(m_Page.GetSafeHwnd(), CFaceItemCustomWnd::IDC_LOAD_CAMERA);
    // The size of the earlier snapshot shows that the cancelled dialog left the editor's picture
    // in place.
    EXPECT_EQ(m_Page.GetImageEditor().GetImageSize(), CSize(64, 48));
}

} // namespace
