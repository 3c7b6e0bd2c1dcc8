// The notice bar: its download sink (interface queries, the collecting buffer and what it
// refuses) and the painted notice.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "WebTestSupport.h"
#include "lobby-controls/web/WebMessage.h"
#include "tests/support/Capture.h"

namespace {

// The literal versions are fixed while the other rows follow KIV_INTERFACE_VERSION, so raising
// that constant means working out the expected answers of the literal rows again.
TEST(WebMessageSinkTest, AnswersItsTwoInterfacesUnderTheVersionRule)
{
    CWebMessage bar;
    const GUID kOther = {0x12345678, 0x1, 0x2, {0, 1, 2, 3, 4, 5, 6, 7}};
    struct Case
    {
        const GUID* pGuid;
        DWORD dwVersion;
        bool bAnswered;
    } cases[] = {
        {&IID_IDownLoadSink, KIV_INTERFACE_VERSION, true},
        {&IID_IUnknownEx, KIV_INTERFACE_VERSION, true},
        {&IID_IDownLoadSink, 0x06010000, true},    // an older sub version is served
        {&IID_IDownLoadSink, 0x06010200, false},   // a newer one is not
        {&IID_IDownLoadSink, 0x07010100, false},   // another product
        {&IID_IDownLoadSink, 0x06010101, false},   // another build
        {&kOther, KIV_INTERFACE_VERSION, false},
    };
    for (const Case& c : cases)
    {
        void* p = bar.QueryInterface(*c.pGuid, c.dwVersion);
        EXPECT_EQ(p != nullptr, c.bAnswered) << std::hex << c.dwVersion;
    }
    // QueryInterface hands back a void pointer, so this cast is right only if the bar converted
    // itself to IDownLoadSink first. The comparison with the converted address of the bar checks
    // that, and ASSERT stops before a wrong pointer is called through.
    auto* pSink = static_cast<IDownLoadSink*>(bar.QueryInterface(IID_IDownLoadSink, KIV_INTERFACE_VERSION));
    ASSERT_EQ(pSink, static_cast<IDownLoadSink*>(&bar));
    // The bar is a local object, so a Release that deleted it would ruin the two calls below,
    // which go through the same pointer.
    pSink->Release();   // not counted: the bar lives on
    EXPECT_TRUE(pSink->OnDownLoadError(DOWNLOAD_ERROR_CONNECT));
    EXPECT_TRUE(pSink->OnDownLoadStatus(DOWNLOAD_STATUS_COMPLETE));
}

TEST(WebMessageSinkTest, CollectsTheAnnouncedSizeAndRefusesWhatWouldNotFit)
{
    CWebMessage bar;
    // Ten bytes without a terminating zero, so sizeof(data) equals the size announced below.
    const BYTE data[] = {'n', 'e', 'w', ' ', 'g', 'a', 'm', 'e', 's', '!'};
    EXPECT_FALSE(bar.OnDataStream(data, 4)) << "no buffer before the size is announced";

    ASSERT_TRUE(bar.OnDataInformation(10, L"http://127.0.0.1/notice.txt", L"notice.txt"));
    EXPECT_EQ(bar.GetBufferSize(), 10u);
    EXPECT_EQ(bar.GetReceivedSize(), 0u);
    EXPECT_TRUE(bar.OnDataStream(data, 4));
    EXPECT_TRUE(bar.OnDataStream(data + 4, 0)) << "an empty piece fits";
    // 4 bytes are held and 7 more would make 11 of 10. The piece of 6 further down makes exactly
    // 10 and is taken.
    EXPECT_FALSE(bar.OnDataStream(data + 4, 7)) << "one byte too many is refused whole";
    EXPECT_EQ(bar.GetReceivedSize(), 4u) << "nothing of a refused piece was kept";
    EXPECT_TRUE(bar.OnDataStream(data + 4, 6)) << "exactly filling the buffer";
    // The second piece must have landed at offset 4, straight after the first. A refused piece
    // that moved the write position would show up here.
    EXPECT_EQ(std::memcmp(bar.GetBuffer(), data, sizeof(data)), 0);
    EXPECT_FALSE(bar.OnDataStream(data, 1)) << "full";
    EXPECT_EQ(bar.GetReceivedSize(), 10u);

    // A new announcement starts over.
    ASSERT_TRUE(bar.OnDataInformation(3, nullptr, nullptr));
    // The previous download had filled its buffer, so the count has to return to 0 or the three
    // bytes below would be refused.
    EXPECT_EQ(bar.GetReceivedSize(), 0u);
    EXPECT_EQ(bar.GetBufferSize(), 3u);
    EXPECT_TRUE(bar.OnDataStream(data, 3));

    ASSERT_TRUE(bar.OnDataInformation(0, nullptr, nullptr));
    EXPECT_TRUE(bar.OnDataStream(data, 0));
    EXPECT_FALSE(bar.OnDataStream(data, 1)) << "a zero-size download takes nothing";
}

TEST(WebMessageSinkTest, AnAnnouncementTooLargeToHoldLeavesNoBuffer)
{
    CWebMessage bar;
    // A working buffer with three bytes in it comes first, so that the failed announcement has a
    // pointer, a size and a count to clear.
    ASSERT_TRUE(bar.OnDataInformation(16, nullptr, nullptr));
    const BYTE data[16] = {1, 2, 3};
    ASSERT_TRUE(bar.OnDataStream(data, 3));
    // The size is 16 bytes short of 4 GB, so the refusal relies on a process whose address space
    // cannot supply such a block.
    EXPECT_FALSE(bar.OnDataInformation(0xFFFFFFF0u, nullptr, nullptr)) << "4 GB cannot be had in this process";
    EXPECT_EQ(bar.GetBuffer(), nullptr);
    EXPECT_EQ(bar.GetBufferSize(), 0u);
    EXPECT_EQ(bar.GetReceivedSize(), 0u);
    EXPECT_FALSE(bar.OnDataStream(data, 1)) << "and takes no data until the next announcement";
    EXPECT_TRUE(bar.OnDataInformation(2, nullptr, nullptr));
    EXPECT_TRUE(bar.OnDataStream(data, 2));
}

class WebMessagePaintTest : public WebWindowTest
{
protected:
    KivTest::CCapture PaintBar(CWebMessage& bar, int cx, int cy, const wchar_t* pszShot)
    {
        // EXPECT is used because ASSERT needs a function returning void. The bar belongs to the
        // caller, so its window outlives the capture and can still be asked for its colour.
        EXPECT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_Parent, 9));
        bar.RedrawWindow();
        // The picture is taken from the screen, so messages run for a while to let the painting
        // arrive there.
        WebTest::Pump(150);
        CRect rc;
        bar.GetWindowRect(&rc);
        KivTest::CCapture shot = KivTest::CaptureScreen(rc);
        shot.SavePng(KivTest::ScreenshotFolder() + L"\\" + pszShot);
        return shot;
    }
};

// Takes a captured pixel with red in bits 16 to 23, unlike a COLORREF. 0xFFFF00 gives 255, 255, 0
// and passes; white fails on its blue of 255. The loose limits also admit blended edge pixels.
bool IsYellow(DWORD px)
{
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return r > 160 && g > 160 && b < 120;
}

TEST_F(WebMessagePaintTest, TheNoticeIsYellowOnTheBarColourFiveFromTheLeftAndCentred)
{
    CWebMessage bar;
    const int cx = 400, cy = 30;
    KivTest::CCapture shot = PaintBar(bar, cx, cy, L"web_notice_bar.png");
    const COLORREF crBack = bar.GetBackColor();
    // RGB puts its first argument in the low byte, so red and blue are swapped to match the
    // capture. A back colour of RGB(10, 20, 30) is compared as 0x0A141E.
    EXPECT_TRUE(WebTest::Near(shot.At(1, 1) & 0xFFFFFF, RGB(GetBValue(crBack), GetGValue(crBack), GetRValue(crBack)), 8))
        << "filled with the bar's colour";

    // The bounds start inside out, so the first yellow pixel sets all four. With no yellow at all
    // they stay that way, and the ASSERT on the count ends the test before they are used.
    int nLeft = cx, nRight = -1, nTop = cy, nBottom = -1, nYellow = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (IsYellow(shot.At(x, y)))
            {
                ++nYellow;
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
                nTop = std::min(nTop, y);
                nBottom = std::max(nBottom, y);
            }
    ASSERT_GT(nYellow, 80) << "the notice text";
    EXPECT_GE(nLeft, 5);
    EXPECT_LE(nLeft, 7) << "5 pixels from the left edge";
    EXPECT_NEAR((nTop + nBottom) / 2.0, cy / 2.0, 3.0) << "vertically centred";
    EXPECT_LT(nRight, 5 + 12 * 13) << "one line of twelve characters";
}

TEST_F(WebMessagePaintTest, ANarrowBarCutsTheNoticeWithAnEllipsis)
{
    CWebMessage wide;
    KivTest::CCapture full = PaintBar(wide, 400, 24, L"web_notice_full.png");
    // Both bars are placed at the parent's origin, so the first has to go before the second is
    // captured there.
    wide.DestroyWindow();
    CWebMessage narrow;
    const int cx = 80;
    KivTest::CCapture cut = PaintBar(narrow, cx, 24, L"web_notice_cut.png");
    // The cut text ends in dots: its last ink columns differ from the full text's there.
    int nDifferent = 0, nCutInk = 0;
    // Both captures have the same height and left edge, so equal coordinates mean the same spot of
    // the notice. The first five columns are the margin and are skipped.
    for (int y = 0; y < 24; ++y)
        for (int x = 5; x < cx; ++x)
        {
            const bool a = IsYellow(full.At(x, y)), b = IsYellow(cut.At(x, y));
            nCutInk += b;
            nDifferent += a != b;
        }
    EXPECT_GT(nCutInk, 20) << "the start of the notice is shown";
    EXPECT_GT(nDifferent, 6) << "the end is replaced by an ellipsis";
    int nTail = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = cx - 2; x < cx; ++x)
            nTail += IsYellow(cut.At(x, y));
    EXPECT_EQ(nTail, 0) << "nothing is drawn against the right edge";
}

} // namespace
