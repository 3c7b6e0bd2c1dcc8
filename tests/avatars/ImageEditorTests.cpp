// The crop editor as a real child window: fitting a picture, the hit test under the
// pointer, moving and resizing the frame by the mouse (tables of drags), turning, the
// framed output and what the window shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "avatars/ImageEditorControl.h"
#include "platform/framework/Gdi.h"
#include "tests/avatars/FacetTestSupport.h"

using namespace FacetTest;
using KivTest::CCapture;
using KivTest::PixelOf;

namespace {

// Records every notification in order, as (has image, tracking), so a test can check both what was
// reported and how often.
class CEditSink : public IImageEditorEvent
{
public:
    std::vector<std::pair<bool, bool>> m_Events;
    void OnEventImageEdit(bool bHasImage, bool bTracking) override { m_Events.emplace_back(bHasImage, bTracking); }
};

// Left half red, right half blue, a green 10 x 10 block in the top-left corner.
void MakePicture(CImage& image, int cx, int cy)
{
    // ASSERT macros work only in functions returning void, which is why the picture comes back
    // through a parameter.
    ASSERT_TRUE(image.Create(cx, cy, 32));
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
        {
            DWORD px = x < cx / 2 ? 0x00FF0000u : 0x000000FFu;
            // The block overrides the left half's red, so it is tested second. It marks one
            // corner, without which a turned picture could not be told from a mirrored one.
            if (x < 10 && y < 10)
                px = 0x0000FF00u;
            *static_cast<DWORD*>(image.GetPixelAddress(x, y)) = px;
        }
}

DWORD PixelOfImage(const CImage& image, int x, int y)
{
    // The top byte is masked off, so results compare as 0x00RRGGBB whatever a drawing call left in
    // the alpha.
    return *static_cast<const DWORD*>(image.GetPixelAddress(x, y)) & 0x00FFFFFFu;
}

class ImageEditor : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(40, 40, 360, 360));
        MakeEditor(200, 200);
    }
    void TearDown() override
    {
        // The editor's window goes while the sink it reports to and its host window still exist.
        if (m_Editor.GetSafeHwnd() != nullptr)
            m_Editor.DestroyWindow();
        m_Host.DestroyWindow();
        WindowTest::TearDown();
    }
    // The control object stays the same and only its window is made again, so the sink is
    // registered anew each time.
    void MakeEditor(int cx, int cy)
    {
        if (m_Editor.GetSafeHwnd() != nullptr)
            m_Editor.DestroyWindow();
        ASSERT_TRUE(m_Editor.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_Host, 200));
        m_Editor.SetImageEditorEvent(&m_Sink);
    }
    void Load(int cx, int cy)
    {
        CImage picture;
        MakePicture(picture, cx, cy);
        ASSERT_TRUE(m_Editor.LoadEditImage(picture));
        EXPECT_TRUE(picture.IsNull()) << "the editor took the bitmap over";
        // Loading itself sends a notification. Clearing the list here leaves tests with only the
        // events of what they do next.
        m_Sink.m_Events.clear();
    }
    // The pointer over a client point, as the system tells the window.
    void Hover(CPoint point)
    {
        CPoint screen = point;
        m_Editor.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // The message has no coordinates, so the pointer has to be in place before it is sent. It
        // is sent, not posted: the hit code and the cursor are up to date when Hover returns.
        m_Editor.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_Editor.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    void Drag(CPoint from, CPoint to)
    {
        // The pointer is put over the start first, as with a real mouse, so the press meets the
        // hit code of that point.
        Hover(from);
        m_Editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        // The drag goes through a halfway point, so a frame that added up its moves wrongly would
        // end in the wrong place, and one drag can report more than one change.
        const CPoint half((from.x + to.x) / 2, (from.y + to.y) / 2);
        m_Editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(half.x, half.y));
        // MAKELPARAM keeps 16 bits of each coordinate, so targets such as -100 arrive as signed
        // words.
        m_Editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        m_Editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }

    KivTest::CHostWnd m_Host;
    CImageEditorControl m_Editor;
    CEditSink m_Sink;
};

TEST_F(ImageEditor, APictureIsFittedCentredWithASquareFrameOfFourFifths)
{
    struct FitCase
    {
        int cw, ch, iw, ih;
        double scale;
        CRect area, crop;
    };
    // The scale is the smaller of the two ratios: 300 x 100 in 200 x 300 gives min(0.667, 3). The
    // picture is then 200 x 66, centred from (300 - 66) / 2 = 117. The frame side is four fifths
    // of the shorter shown side, rounded down: 66 * 0.8 gives 52, centred from 74 to 126 and 124
    // to 176.
    const FitCase cases[] = {
        {200, 200, 400, 200, 0.5, CRect(0, 50, 200, 150), CRect(60, 60, 140, 140)},
        {300, 300, 100, 300, 1.0, CRect(100, 0, 200, 300), CRect(110, 110, 190, 190)},
        {200, 300, 300, 100, 200.0 / 300, CRect(0, 117, 200, 183), CRect(74, 124, 126, 176)},
    };
    for (const FitCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iw << "x" << c.ih << " in " << c.cw << "x" << c.ch);
        MakeEditor(c.cw, c.ch);
        Load(c.iw, c.ih);
        EXPECT_DOUBLE_EQ(m_Editor.GetScale(), c.scale);
        EXPECT_EQ(m_Editor.GetDisplayArea(), c.area);
        EXPECT_EQ(m_Editor.GetCropFrame(), c.crop);
    }
}

TEST_F(ImageEditor, TheHitTestFindsTheBandsCornersAndInsideOfTheFrame)
{
    Load(400, 200);   // frame (60, 60)-(140, 140)
    struct HitCase
    {
        int x, y;
        BYTE code;
        LPCWSTR cursor;
    };
    // The codes are bits: 1 left, 2 right, 4 top, 8 bottom, so a corner is the sum of its two
    // edges (5 is top left, 10 bottom right); 16 is the inside. The left band covers 60 to 63 and
    // the right one 137 to 139, because the frame's right and bottom borders at 140 already lie
    // outside.
    const HitCase cases[] = {
        {59, 100, 0, nullptr},        {60, 100, 1, IDC_SIZEWE},    {63, 100, 1, IDC_SIZEWE},
        {64, 100, 16, IDC_SIZEALL},   {136, 100, 16, IDC_SIZEALL}, {137, 100, 2, IDC_SIZEWE},
        {139, 100, 2, IDC_SIZEWE},    {140, 100, 0, nullptr},      {100, 60, 4, IDC_SIZENS},
        {100, 63, 4, IDC_SIZENS},     {100, 137, 8, IDC_SIZENS},   {100, 140, 0, nullptr},
        {60, 60, 5, IDC_SIZENWSE},    {139, 60, 6, IDC_SIZENESW},  {60, 139, 9, IDC_SIZENESW},
        {139, 139, 10, IDC_SIZENWSE}, {100, 100, 16, IDC_SIZEALL},
    };
    for (const HitCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Hover(CPoint(c.x, c.y));
        EXPECT_EQ(m_Editor.GetHitCode(), c.code);
        // Outside the frame only the code is checked, not the cursor.
        if (c.cursor != nullptr)
        {
            EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.cursor));
        }
    }
}

TEST_F(ImageEditor, DragsMoveAndResizeTheFrameAsASquareInsideThePicture)
{
    // A 400 x 200 picture in 200 x 200: shown from (0, 50) to (200, 150), frame (60, 60)-(140, 140).
    struct DragCase
    {
        const char* name;
        CPoint from, to;
        CRect frame;
        bool changes;
    };
    // A dragged edge follows the pointer and the opposite edge stays as the anchor; the other
    // direction grows evenly around its middle. Right edge to 159: width 99, half of it 49, so 51
    // to 149 around 100. Past the anchor the frame flips over: 20 to 60. Corners follow the
    // horizontal move alone, so a pull straight up changes nothing. The side is limited by the
    // room left: the bottom-right corner at 180 asks for 120 but gets 150 - 60 = 90.
    const DragCase cases[] = {
        {"move inside", {100, 100}, {110, 105}, CRect(70, 65, 150, 145), true},
        {"move past the right", {100, 100}, {300, 100}, CRect(120, 60, 200, 140), true},
        {"move past the top", {100, 100}, {100, -100}, CRect(60, 50, 140, 130), true},
        {"right edge out to an odd width", {139, 100}, {159, 100}, CRect(60, 51, 159, 149), true},
        {"right edge past the left anchor", {139, 100}, {20, 100}, CRect(20, 80, 60, 120), true},
        {"right edge past the picture", {139, 100}, {300, 100}, CRect(60, 50, 160, 150), true},
        {"left edge in", {61, 100}, {80, 100}, CRect(80, 70, 140, 130), true},
        {"bottom edge down", {100, 139}, {100, 149}, CRect(56, 60, 144, 149), true},
        {"top edge up past the picture", {100, 61}, {100, 0}, CRect(55, 50, 145, 140), true},
        {"bottom-right corner out", {139, 139}, {150, 139}, CRect(60, 60, 150, 150), true},
        {"bottom-right corner past the bottom", {139, 139}, {180, 139}, CRect(60, 60, 150, 150), true},
        {"top-right corner out", {139, 60}, {150, 60}, CRect(60, 50, 150, 140), true},
        {"top-left corner straight up", {60, 60}, {60, 20}, CRect(60, 60, 140, 140), false},
        {"press outside the frame", {20, 100}, {50, 100}, CRect(60, 60, 140, 140), false},
    };
    for (const DragCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from a new load, which restores the frame and empties the event list.
        Load(400, 200);
        const bool bGrabbed = CRect(60, 60, 140, 140).PtInRect(c.from) != FALSE;
        Drag(c.from, c.to);
        EXPECT_EQ(m_Editor.GetCropFrame(), c.frame);
        EXPECT_EQ(m_Editor.GetDragMode(), CImageEditorControl::DRAG_NONE);
        EXPECT_EQ(::GetCapture(), nullptr);
        const CRect& frame = m_Editor.GetCropFrame();
        // The half width is rounded down, so an odd width of 99 goes with a height of 98.
        EXPECT_LE(std::abs(frame.Width() - frame.Height()), 1) << "square, up to a halving";
        // Tracking news for every change, then the end of the drag.
        std::vector<std::pair<bool, bool>> expected;
        if (c.changes)
            expected.emplace_back(true, true);
        // A press inside the frame reports the end of its drag even when nothing changed, as with
        // the corner pulled straight up; a press outside reports nothing.
        if (bGrabbed)
            expected.emplace_back(true, false);
        // Each of the two moves may report a change, so the count is only a lower bound and just
        // the first and last events are compared. It must be an ASSERT: front() and back() on an
        // empty list are undefined.
        ASSERT_GE(m_Sink.m_Events.size(), expected.size());
        if (!expected.empty())
        {
            EXPECT_EQ(m_Sink.m_Events.back(), expected.back());
            EXPECT_EQ(m_Sink.m_Events.front(), expected.front());
        }
        else
        {
            EXPECT_TRUE(m_Sink.m_Events.empty());
        }
    }
}

TEST_F(ImageEditor, AFrameShrunkToNothingCannotBeGrabbedUntilTheNextLoad)
{
    Load(400, 200);
    // The right edge is dragged exactly onto the left anchor at 60, which leaves a width of 0.
    Drag({139, 100}, {60, 100});
    EXPECT_EQ(m_Editor.GetCropFrame().Width(), 0);
    for (CPoint pt : {CPoint(60, 100), CPoint(59, 100), CPoint(100, 100)})
    {
        Hover(pt);
        EXPECT_EQ(m_Editor.GetHitCode(), CImageEditorControl::HIT_NONE);
    }
    m_Editor.SetRoundImage(1);
    // The turned picture is 200 x 400, shown as 100 x 200, and four fifths of 100 is 80.
    EXPECT_EQ(m_Editor.GetCropFrame().Width(), 80) << "turning gives a new frame";
}

// The framed output at 32 x 32, row by row.
std::vector<DWORD> FramedOutput(CImageEditorControl& editor)
{
    CImage out;
    std::vector<DWORD> pixels;
    // Failure gives an empty list, which the caller notices by checking for 32 * 32 = 1024 pixels.
    if (!out.Create(32, 32, 32))
        return pixels;
    HDC hOut = out.GetDC();
    editor.DrawEditImage(CDC::FromHandle(hOut), 0, 0, 32, 32);
    // The DC is given back before the pixels are read directly from the bitmap.
    out.ReleaseDC();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels.push_back(PixelOfImage(out, x, y));
    return pixels;
}

TEST_F(ImageEditor, FourTurnsOrATurnAndItsOppositeGiveThePictureBack)
{
    Load(40, 20);
    const std::vector<DWORD> first = FramedOutput(m_Editor);
    ASSERT_EQ(first.size(), 1024u);
    m_Editor.SetRoundImage(1);
    EXPECT_EQ(m_Editor.GetImageSize(), CSize(20, 40));
    // Exactly one event: a turn reports once, with an image and without tracking.
    ASSERT_EQ(m_Sink.m_Events.size(), 1u);
    EXPECT_EQ(m_Sink.m_Events[0], std::make_pair(true, false));
    EXPECT_NE(FramedOutput(m_Editor), first);
    // Three more turns complete the circle. Comparing all the pixels with the first output also
    // shows that turning loses nothing and that the new frame is the same each time.
    for (int i = 0; i < 3; ++i)
        m_Editor.SetRoundImage(1);
    EXPECT_EQ(m_Editor.GetImageSize(), CSize(40, 20));
    EXPECT_EQ(FramedOutput(m_Editor), first);
    m_Editor.SetRoundImage(0);
    m_Editor.SetRoundImage(1);
    EXPECT_EQ(FramedOutput(m_Editor), first);
    m_Editor.DestoryImage();
    // Whatever destroying the image reported is dropped, so the empty list below speaks only for
    // the turn.
    m_Sink.m_Events.clear();
    m_Editor.SetRoundImage(1);   // nothing to turn
    EXPECT_TRUE(m_Sink.m_Events.empty());
    EXPECT_TRUE(m_Editor.IsNull());
}

TEST_F(ImageEditor, ClockwiseAndCounterClockwiseTurnsPlaceTheCornerBlock)
{
    struct CornerCase
    {
        BYTE direction;
        CPoint corner;   // where the green block's corner pixel lands, relative to (width, height)
    };
    // The block starts at the top left. Clockwise (1) takes it to the top right, written (1, 0),
    // and counter-clockwise (0) to the bottom left, (0, 1).
    for (const CornerCase& c : {CornerCase{1, CPoint(1, 0)}, CornerCase{0, CPoint(0, 1)}})
    {
        SCOPED_TRACE(int(c.direction));
        MakeEditor(200, 200);
        Load(40, 20);
        m_Editor.SetRoundImage(c.direction);
        // Frame the top-left or the right-top part the mouse can reach and check the colour there.
        const CRect area = m_Editor.GetDisplayArea();   // 20 x 40 shown at scale 5: 100 x 200
        CImage out;
        ASSERT_TRUE(out.Create(1, 1, 32));
        // Move the frame against the corner where the block went.
        const CPoint centre = m_Editor.GetCropFrame().CenterPoint();
        // The target lies far outside the window on purpose: the frame stops at the picture's
        // edges, so it ends exactly in the wanted corner whatever its size.
        Drag(centre, CPoint(c.corner.x ? 1000 : -1000, c.corner.y ? 1000 : -1000));
        const CRect frame = m_Editor.GetCropFrame();
        EXPECT_EQ(c.corner.x ? frame.right : frame.left, c.corner.x ? area.right : area.left);
        EXPECT_EQ(c.corner.y ? frame.bottom : frame.top, c.corner.y ? area.bottom : area.top);
        // The frame's corner pixel on the block's side is green.
        CImage shot;
        ASSERT_TRUE(shot.Create(frame.Width(), frame.Height(), 32));
        HDC hShot = shot.GetDC();
        m_Editor.DrawEditImage(CDC::FromHandle(hShot), 0, 0, frame.Width(), frame.Height());
        shot.ReleaseDC();
        // At scale 5 the 10-pixel block covers 50 pixels, so a point 2 or 3 pixels in from the
        // corner is well within it and clear of blended edges.
        const int x = c.corner.x ? frame.Width() - 3 : 2;
        const int y = 2;
        const int yBlock = c.corner.y ? frame.Height() - 3 : 2;
        EXPECT_EQ(PixelOfImage(shot, x, c.direction ? y : yBlock), 0x0000FF00u);
    }
}

TEST_F(ImageEditor, TheWindowShowsThePictureVeiledTheFrameClearAndItsLines)
{
    Load(400, 200);
    CCapture shot = KivTest::CaptureClient(m_Editor.GetSafeHwnd());
    // Outside the picture: white. Inside it but outside the frame: veiled red and blue.
    EXPECT_EQ(PixelOf(shot, 100, 20), RGB(255, 255, 255));
    const COLORREF veiledRed = PixelOf(shot, 20, 100);
    // The veil is checked as a range, so its exact strength may change as long as red stays
    // clearly darkened and still recognisable.
    EXPECT_LT(GetRValue(veiledRed), 180);
    EXPECT_GT(GetRValue(veiledRed), 60);
    EXPECT_LT(GetBValue(veiledRed), 40);
    // Inside the frame the picture as it is.
    EXPECT_TRUE(KivTest::Near(PixelOf(shot, 80, 80), RGB(255, 0, 0), 6));
    EXPECT_TRUE(KivTest::Near(PixelOf(shot, 120, 80), RGB(0, 0, 255), 6));
    // The frame line and a grip in the frame colour; a guide line at a third.
    EXPECT_EQ(PixelOf(shot, 60, 80), RGB(10, 124, 202));
    // The grip reaches one pixel beyond the frame's corner at (60, 60).
    EXPECT_EQ(PixelOf(shot, 59, 59), RGB(10, 124, 202));
    int guide = 0;
    // The first guide line is at a third of the frame: 80 / 3 = 26 from its left edge. More than
    // 10 matching pixels of the 76 are enough, so the line need not be unbroken.
    for (int y = 62; y < 138; ++y)
        guide += PixelOf(shot, 60 + 26, y) == RGB(117, 130, 161);
    EXPECT_GT(guide, 10);
    KivTest::SaveWindowShot(m_Editor.GetSafeHwnd(), L"facet_image_editor.png");

    // The same column is counted again. The zero means something only because the first count
    // showed that the line is found there.
    m_Editor.SetVLineStatus(false);
    EXPECT_FALSE(m_Editor.GetVLineStatus());
    shot = KivTest::CaptureClient(m_Editor.GetSafeHwnd());
    guide = 0;
    for (int y = 62; y < 138; ++y)
        guide += PixelOf(shot, 60 + 26, y) == RGB(117, 130, 161);
    EXPECT_EQ(guide, 0);

    m_Editor.DestoryImage();
    EXPECT_TRUE(m_Editor.IsNull());
    EXPECT_FALSE(m_Editor.GetVLineStatus()) << "the guide-line flag survives";
    shot = KivTest::CaptureClient(m_Editor.GetSafeHwnd());
    EXPECT_EQ(shot.CountInk(RGB(255, 255, 255), 4), 0);
}

TEST_F(ImageEditor, TheFramedPartIsDrawnAtAnySize)
{
    Load(400, 200);
    struct OutCase
    {
        CPoint to;   // the frame moved from the centre to here first
        COLORREF left, right;
    };
    // The colours meet at x 100 of the window. The frame in the middle, 60 to 140, holds both;
    // pushed left it covers 0 to 80, all red, and pushed right 120 to 200, all blue.
    for (const OutCase& c : {OutCase{CPoint(100, 100), RGB(255, 0, 0), RGB(0, 0, 255)},
                             OutCase{CPoint(-300, 100), RGB(255, 0, 0), RGB(255, 0, 0)},
                             OutCase{CPoint(500, 100), RGB(0, 0, 255), RGB(0, 0, 255)}})
    {
        Load(400, 200);
        Drag(CPoint(100, 100), c.to);
        for (int size : {32, 64, 150})
        {
            SCOPED_TRACE(testing::Message() << c.to.x << " at " << size);
            CImage out;
            ASSERT_TRUE(out.Create(size, size, 32));
            HDC hOut = out.GetDC();
            m_Editor.DrawEditImage(CDC::FromHandle(hOut), 0, 0, size, size);
            out.ReleaseDC();
            // Samples are taken an eighth in from either side, away from the seam in the middle,
            // where scaling may blend. A COLORREF is turned into the bitmap's 0x00RRGGBB order;
            // green is left out, as neither colour has any.
            EXPECT_EQ(PixelOfImage(out, size / 8, size / 2), static_cast<DWORD>((GetRValue(c.left) << 16) | GetBValue(c.left)));
            EXPECT_EQ(PixelOfImage(out, size - 1 - size / 8, size / 2),
                      static_cast<DWORD>((GetRValue(c.right) << 16) | GetBValue(c.right)));
        }
    }
}

TEST_F(ImageEditor, FilesLoadThroughGdiplusAndABadOneKeepsThePicture)
{
    // The files go beside the cache folder, not into it, and carry the process token, so test
    // programs running side by side do not overwrite each other's.
    const std::wstring good = CacheFolder() + L"\\..\\facet-editor-" + std::to_wstring(ProcessToken()) + L".bmp";
    const std::wstring bad = CacheFolder() + L"\\..\\facet-editor-" + std::to_wstring(ProcessToken()) + L".png";
    CImage picture;
    MakePicture(picture, 60, 30);
    // A BMP file of the picture, written by hand.
    {
        BITMAPFILEHEADER fh = {0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
        // The negative height means rows are stored from the top down, so row y can be written at
        // y * 60 without turning the picture over. Rows of 32-bit pixels need no padding.
        BITMAPINFOHEADER ih = {sizeof(ih), 60, -30, 1, 32, BI_RGB};
        std::vector<BYTE> file(fh.bfOffBits + 60 * 30 * 4);
        // The size, 54 + 7200 = 7254 bytes, is known only now and has to be filled in before the
        // header is copied.
        fh.bfSize = static_cast<DWORD>(file.size());
        memcpy(file.data(), &fh, sizeof(fh));
        memcpy(file.data() + sizeof(fh), &ih, sizeof(ih));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
            {
                const DWORD px = PixelOfImage(picture, x, y);
                memcpy(file.data() + fh.bfOffBits + (y * 60 + x) * 4, &px, 4);
            }
        ASSERT_TRUE(WriteBytes(good, file.data(), static_cast<DWORD>(file.size())));
        // Plain text under a picture's extension: the load has to fail on the content, not on a
        // missing file.
        const char text[] = "no picture here";
        ASSERT_TRUE(WriteBytes(bad, text, sizeof(text)));
    }
    EXPECT_TRUE(m_Editor.LoadEditImage(good.c_str()));
    EXPECT_EQ(m_Editor.GetImageSize(), CSize(60, 30));
    // LoadEditImage is called directly here, not through Load, so the notification of the load
    // itself is still in the list.
    ASSERT_EQ(m_Sink.m_Events.size(), 1u);
    EXPECT_EQ(m_Sink.m_Events[0], std::make_pair(true, false));
    EXPECT_FALSE(m_Editor.LoadEditImage(bad.c_str()));
    // The first flag is false although the old picture is still held: after a failed load it
    // reports the outcome, not whether the editor is empty.
    EXPECT_EQ(m_Sink.m_Events.back(), std::make_pair(false, false));
    EXPECT_EQ(m_Editor.GetImageSize(), CSize(60, 30)) << "the picture stays";
    CImage empty;
    EXPECT_FALSE(m_Editor.LoadEditImage(empty));
    EXPECT_FALSE(m_Editor.IsNull());
    DeleteFileW(good.c_str());
    DeleteFileW(bad.c_str());
}

} // namespace
