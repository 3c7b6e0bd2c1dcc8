// GIF frames from data built here, and PNG frame strips.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/framework/ModuleState.h"
#include "tests/pictor/PictorTestSupport.h"
#include "ui/images/Pictor.h"

using namespace PictorTest;

namespace {

// Four entries, so the header gets a table of exactly four colours: index 0 is red, 1 green, 2
// blue and 3 white. The tests give their images one index each and recognise a frame by the colour
// it paints.
const std::vector<COLORREF> kPalette = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};

// Reaches the block walker.
class CGifWalker : public CGIFImage
{
public:
    using CGIFImage::GetCurrentBlockSize;
    using CGIFImage::GetCurrentBlockType;
    using CGIFImage::GetSubBlockSize;
    using CGIFImage::SwitchNextBlock;
};

// The result borrows the vector's buffer instead of copying it, so the vector has to outlive the
// view and must not be resized while it is in use.
tagImageDataInfo Info(const std::vector<BYTE>& data, long lPos)
{
    return tagImageDataInfo{static_cast<long>(data.size()), lPos, 0, data.data()};
}

// The length comes from the builder's current byte count, so a test can shorten Bytes() beforehand
// and the loader sees the cut data.
bool Load(CGIFImage& gif, CGifBuilder& builder)
{
    return gif.LoadFromMemroy(builder.Bytes().data(), builder.Size());
}

} // namespace

TEST(Gif, SingleImageWithoutControlExtension)
{
    CGifBuilder b;
    // Background index 2 is blue, which is what GetBackColor has to answer below; the image itself
    // is all index 1, green.
    b.Header(4, 3, kPalette, 2).Image(0, 0, 4, 3, 1).Trailer();
    CGIFImage gif;
    ASSERT_TRUE(Load(gif, b));
    ASSERT_EQ(gif.GetFrameCount(), 1);
    EXPECT_EQ(gif.GetWidth(), 4);
    EXPECT_EQ(gif.GetHeight(), 3);
    EXPECT_EQ(gif.GetBackColor(), RGB(0, 0, 255));
    const tagGIFFrameInfo* pFrame = gif.GetCurrentFrame();
    ASSERT_NE(pFrame, nullptr);
    // With no control extension the delay is 0xFFFF, not 0, so a frame without a delay can be told
    // from one that asks for 0.
    EXPECT_EQ(pFrame->nDelay, 0xFFFFu);
    EXPECT_EQ(pFrame->nDisposal, 0u);
    EXPECT_EQ(pFrame->wWidth, 4);
    EXPECT_EQ(pFrame->wHeight, 3);
    ASSERT_NE(pFrame->pPicture, nullptr);

    CSurface surface(8, 8, RGB(9, 9, 9));
    // Drawn at (2, 2), the 4 by 3 frame covers columns 2 to 5 and rows 2 to 4. Pixel (3, 3)
    // therefore lies inside it, while (1, 1) must keep the fill colour.
    gif.DrawImageFrame(surface.DC(), 2, 2, 0);
    EXPECT_EQ(surface.At(3, 3), RGB(0, 255, 0));
    EXPECT_EQ(surface.At(1, 1), RGB(9, 9, 9));
}

TEST(Gif, ControlExtensionsGiveDelayAndDisposal)
{
    CGifBuilder b;
    b.Header(4, 4, kPalette).Application();
    b.ControlExt(7, 2).Image(0, 0, 4, 4, 0);
    // One comment stands between the frames and another between the control extension and its
    // image. Neither may separate delay 30 and disposal 1 from the second image.
    b.Comment("between frames").ControlExt(30, 1).Comment("inside").Image(0, 0, 4, 4, 2).Trailer();
    CGIFImage gif;
    ASSERT_TRUE(Load(gif, b));
    ASSERT_EQ(gif.GetFrameCount(), 2);
    EXPECT_EQ(gif.GetCurrentFrame()->nDelay, 7u);
    EXPECT_EQ(gif.GetCurrentFrame()->nDisposal, 2u);

    CSurface surface(4, 4);
    // Without an index the draw paints the current frame and then advances. The surface shows red
    // frame 0, while the current index is already 1.
    gif.DrawImageFrame(surface.DC(), 0, 0);
    EXPECT_EQ(surface.At(1, 1), RGB(255, 0, 0));
    ASSERT_EQ(gif.GetCurrentIndex(), 1);
    EXPECT_EQ(gif.GetCurrentFrame()->nDelay, 30u);
    EXPECT_EQ(gif.GetCurrentFrame()->nDisposal, 1u);
    gif.DrawImageFrame(surface.DC(), 0, 0);
    EXPECT_EQ(surface.At(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(gif.GetCurrentIndex(), 0) << "wraps after the last frame";
}

TEST(Gif, AdvancingDrawWrapsAndOutOfRangeIndexDrawsNothing)
{
    CGifBuilder b;
    b.Header(2, 2, kPalette);
    // Each pass uses its counter as palette index, giving a red, a green and a blue frame.
    for (BYTE i = 0; i < 3; ++i)
        b.ControlExt(5, 0).Image(0, 0, 2, 2, i);
    b.Trailer();
    CGIFImage gif;
    ASSERT_TRUE(Load(gif, b));
    ASSERT_EQ(gif.GetFrameCount(), 3);
    CSurface surface(2, 2, RGB(9, 9, 9));
    // The index expected after each draw, starting from 0 with three frames: the third draw paints
    // frame 2 and wraps to 0.
    const int expected[] = {1, 2, 0, 1};
    for (int n : expected)
    {
        gif.DrawImageFrame(surface.DC(), 0, 0);
        EXPECT_EQ(gif.GetCurrentIndex(), n);
    }
    surface.Fill(RGB(9, 9, 9));
    // With three frames, 3 is the first index past the end and -1 lies before the start. Both must
    // leave the refilled surface untouched.
    gif.DrawImageFrame(surface.DC(), 0, 0, 3);
    gif.DrawImageFrame(surface.DC(), 0, 0, -1);
    EXPECT_EQ(surface.CountNot(RGB(9, 9, 9)), 0);
    EXPECT_EQ(gif.GetCurrentIndex(), 1) << "the indexed draw does not move the current frame";
}

TEST(Gif, PlainTextEndsAControlSequenceWithoutAFrame)
{
    // Control extension, plain text, trailer: no frame, and the data is fine.
    CGifBuilder textOnly;
    textOnly.Header(4, 4, kPalette).ControlExt(40, 3).PlainText().Trailer();
    CGIFImage gif;
    EXPECT_TRUE(Load(gif, textOnly));
    EXPECT_EQ(gif.GetFrameCount(), 0);
    EXPECT_TRUE(gif.IsNull());

    // An image after the plain text is a frame of its own, without the extension's delay.
    CGifBuilder b;
    // The plain text uses up the pending control extension, so delay 40 and disposal 3 must not
    // pass on to the image. The frame shows the same defaults as one that never had an extension.
    b.Header(4, 4, kPalette).ControlExt(40, 3).PlainText().Image(0, 0, 4, 4, 1).Trailer();
    ASSERT_TRUE(Load(gif, b));
    ASSERT_EQ(gif.GetFrameCount(), 1);
    EXPECT_EQ(gif.GetCurrentFrame()->nDelay, 0xFFFFu);
    EXPECT_EQ(gif.GetCurrentFrame()->nDisposal, 0u);
}

TEST(Gif, TruncatedSubBlockChains)
{
    struct Case
    {
        const char* pszName;
        bool bResult;
        int nFrames;
    };
    // One good frame first, then a broken part.
    CGifBuilder imageCut;   // the second image's data runs past the end
    imageCut.Header(4, 4, kPalette).Image(0, 0, 4, 4, 0).ControlExt(3, 0).Image(0, 0, 4, 4, 1);
    // The 16 pixels encode to 21 bytes in one sub-block, followed by its terminator. Dropping 3
    // bytes removes the terminator and two data bytes, so the length byte promises 21 where 19
    // remain.
    imageCut.Bytes().resize(imageCut.Bytes().size() - 3);
    CGifBuilder commentCut;   // a comment inside a control sequence runs past the end
    commentCut.Header(4, 4, kPalette).Image(0, 0, 4, 4, 0).ControlExt(3, 0).Comment("cut here");
    // The text is one sub-block of 8 characters and a terminator. Dropping 4 bytes leaves a length
    // of 8 with 5 characters behind it.
    commentCut.Bytes().resize(commentCut.Bytes().size() - 4);
    CGifBuilder noTrailer;   // a complete frame, then the data simply ends
    noTrailer.Header(4, 4, kPalette).Image(0, 0, 4, 4, 0).ControlExt(3, 0).Image(0, 0, 4, 4, 1);
    CGifBuilder extensionCut;   // the data ends inside a control extension
    extensionCut.Header(4, 4, kPalette).Image(0, 0, 4, 4, 0).ControlExt(3, 0);
    // A control extension takes 8 bytes. Six are left, so the declared 4-byte body has just three
    // of its bytes and there is no terminator.
    extensionCut.Bytes().resize(extensionCut.Bytes().size() - 2);

    struct Run
    {
        Case c;
        // Points at a builder local to the test. It is not const because Load takes a mutable
        // reference.
        CGifBuilder* pData;
    };
    // The first frame survives in all four cases; what differs is the result. Cut image data or a
    // missing trailer still counts as success, while a cut comment or control extension inside a
    // control sequence makes the load fail.
    Run runs[] = {
        {{"image data cut", true, 1}, &imageCut},
        {{"comment in a control sequence cut", false, 1}, &commentCut},
        {{"no trailer", true, 2}, &noTrailer},
        {{"control extension cut", false, 1}, &extensionCut},
    };
    for (Run& r : runs)
    {
        SCOPED_TRACE(r.c.pszName);
        CGIFImage gif;
        EXPECT_EQ(Load(gif, *r.pData), r.c.bResult);
        EXPECT_EQ(gif.GetFrameCount(), r.c.nFrames);
    }
}

TEST(Gif, SignatureVersionAndHeaderAreChecked)
{
    struct Case
    {
        const char* pszName;
        std::vector<BYTE> data;
        bool bResult;
    };
    CGifBuilder good87;
    good87.Header(2, 2, kPalette, 0, "87a").Image(0, 0, 2, 2, 0).Trailer();
    CGifBuilder badVersion;
    badVersion.Header(2, 2, kPalette, 0, "88a").Image(0, 0, 2, 2, 0).Trailer();
    // Starts from the good bytes and changes one letter, so a refusal can come from nothing but
    // the signature.
    std::vector<BYTE> badSignature = good87.Bytes();
    badSignature[0] = 'J';
    // 13 bytes are the signature, version and screen descriptor. The colour table that follows
    // needs 4 * 3 = 12 bytes and gets 5.
    std::vector<BYTE> cutTable(good87.Bytes().begin(), good87.Bytes().begin() + 13 + 5);
    CGifBuilder noTable;
    noTable.HeaderNoTable(2, 2).Trailer();
    const Case cases[] = {
        {"87a", good87.Bytes(), true},
        {"version 88a", badVersion.Bytes(), false},
        {"not GIF", badSignature, false},
        {"five bytes", std::vector<BYTE>(good87.Bytes().begin(), good87.Bytes().begin() + 5), false},
        {"header without its colour table", cutTable, false},
        {"no colour table, no frames", noTable.Bytes(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CGIFImage gif;
        std::vector<BYTE> data = c.data;
        EXPECT_EQ(gif.LoadFromMemroy(data.data(), static_cast<long>(data.size())), c.bResult);
        // A refused load must leave the object empty, even when the data held a complete screen
        // descriptor with a width of 2, as in the cut table case.
        if (!c.bResult)
        {
            EXPECT_TRUE(gif.IsNull());
            EXPECT_EQ(gif.GetWidth(), 0);
        }
    }
    CGIFImage gif;
    EXPECT_FALSE(gif.LoadFromMemroy(nullptr, 100));
}

TEST(Gif, BlockWalker)
{
    CGifWalker walker;
    // A comment block and a trailer. The sub-blocks start at offset 2 and take (1 + 3) + (1 + 2) +
    // 1 = 8 bytes; with the two introducer bytes the block is 10 long, which puts the trailer at
    // offset 10.
    const std::vector<BYTE> chain = {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0, 0x3B};
    tagImageDataInfo info = Info(chain, 0);
    EXPECT_EQ(walker.GetCurrentBlockType(info), BLOCK_COMMEXT);
    EXPECT_EQ(walker.GetSubBlockSize(info, 2), 8);
    EXPECT_EQ(walker.GetCurrentBlockSize(info), 10);
    EXPECT_TRUE(walker.SwitchNextBlock(info));
    EXPECT_EQ(info.lCurrentPos, 10);
    EXPECT_EQ(walker.GetCurrentBlockType(info), BLOCK_TRAILER);
    EXPECT_EQ(walker.GetCurrentBlockSize(info), 1);

    // The second sub-block declares 5 bytes but has one. By its declared lengths the block reaches
    // offset 2 + 4 + 6 = 12, past the 8 bytes present, so the walker must refuse to step and keep
    // its position.
    const std::vector<BYTE> cut = {0x21, 0xFE, 3, 'a', 'b', 'c', 5, 'd'};
    info = Info(cut, 0);
    EXPECT_GT(walker.GetCurrentBlockSize(info), static_cast<long>(cut.size())) << "ends past the data";
    EXPECT_FALSE(walker.SwitchNextBlock(info));
    EXPECT_EQ(info.lCurrentPos, 0) << "no move";

    struct Kind
    {
        std::vector<BYTE> bytes;
        enGIFBlockTypes eKind;
    };
    // 0x21 introduces an extension, and the byte after it decides which kind. A lone 0x21
    // therefore stays unknown, as does one followed by a label outside the four listed here.
    const Kind kinds[] = {
        {{0x21, 0xFF}, BLOCK_APPEXT}, {{0x21, 0xFE}, BLOCK_COMMEXT}, {{0x21, 0xF9}, BLOCK_CONTROLEXT},
        {{0x21, 0x01}, BLOCK_PLAINTEXT}, {{0x2C}, BLOCK_IMAGE}, {{0x3B}, BLOCK_TRAILER},
        {{0x21, 0x02}, BLOCK_UNKNOWN}, {{0x21}, BLOCK_UNKNOWN}, {{0x00}, BLOCK_UNKNOWN},
    };
    for (const Kind& k : kinds)
    {
        info = Info(k.bytes, 0);
        EXPECT_EQ(walker.GetCurrentBlockType(info), k.eKind) << int(k.bytes[0]);
    }
    info = Info(kinds[0].bytes, 0);
    // Position 5 is outside the two-byte buffer, so the type has to be answered from the bounds
    // without reading a byte.
    info.lCurrentPos = 5;
    EXPECT_EQ(walker.GetCurrentBlockType(info), BLOCK_UNKNOWN) << "past the data";

    // Two introducer bytes, the length byte, a body of 4 and the terminator make 8.
    const std::vector<BYTE> control = {0x21, 0xF9, 4, 0, 0, 0, 0, 0};
    info = Info(control, 0);
    EXPECT_EQ(walker.GetCurrentBlockSize(info), 8);
    const std::vector<BYTE> unknown = {0x44};
    info = Info(unknown, 0);
    // A block of unknown type has no length to work out, so the size is -1 and the walker has
    // nothing to step by.
    EXPECT_EQ(walker.GetCurrentBlockSize(info), -1);
    EXPECT_FALSE(walker.SwitchNextBlock(info));
}

TEST(Gif, FromFileAndResources)
{
    CGifBuilder b;
    b.Header(3, 3, kPalette).ControlExt(12, 1).Image(0, 0, 3, 3, 2).Trailer();
    const std::wstring path = WriteTempFile(L"frames.gif", b.Bytes());
    CGIFImage gif;
    ASSERT_TRUE(gif.LoadFromFile(path.c_str()));
    EXPECT_EQ(gif.GetFrameCount(), 1);
    EXPECT_EQ(gif.GetCurrentFrame()->nDelay, 12u);
    ::DeleteFileW(path.c_str());
    // The file is gone by now, so this load fails, and the frame loaded before must not survive
    // it.
    EXPECT_FALSE(gif.LoadFromFile(path.c_str()));
    EXPECT_TRUE(gif.IsNull()) << "a load empties the image first";
    EXPECT_FALSE(gif.LoadFromFile(nullptr));

    ASSERT_TRUE(gif.LoadFromResource(::GetModuleHandleW(nullptr), L"PICTOR_ANIM"));
    EXPECT_EQ(gif.GetFrameCount(), 3);
    EXPECT_EQ(gif.GetWidth(), 16);
    EXPECT_EQ(gif.GetCurrentFrame()->nDelay, 20u);
    EXPECT_FALSE(gif.LoadFromResource(::GetModuleHandleW(nullptr), L"NO_SUCH_GIF"));
    EXPECT_TRUE(gif.IsNull());
    EXPECT_FALSE(gif.LoadFromResource(::GetModuleHandleW(nullptr), nullptr));

    // The overload used below takes a name and a type but no module, so the switch is made first
    // and stays in scope for the calls.
    CResourceSwitch use(::GetModuleHandleW(nullptr));
    EXPECT_TRUE(gif.LoadFromResource(L"PICTOR_ANIM", L"GIF"));
    EXPECT_EQ(gif.GetFrameCount(), 3);
    // The name exists, but under the type GIF; the type has to match as well.
    EXPECT_FALSE(gif.LoadFromResource(L"PICTOR_ANIM", L"PNG"));
    EXPECT_FALSE(gif.LoadFromResource(L"PICTOR_ANIM", nullptr));
}

TEST(Gif, CopiesKeepTheirOwnFrames)
{
    CGifBuilder b;
    b.Header(2, 2, kPalette).Image(0, 0, 2, 2, 1).Trailer();
    auto* pGif = new CGIFImage;
    ASSERT_TRUE(Load(*pGif, b));
    CGIFImage copy(*pGif);
    // The source goes away before the copy is drawn. A copy that merely shared the source's frame
    // pictures would now be drawing from released ones.
    delete pGif;
    ASSERT_EQ(copy.GetFrameCount(), 1);
    CSurface surface(2, 2);
    copy.DrawImageFrame(surface.DC(), 0, 0, 0);
    EXPECT_EQ(surface.At(0, 0), RGB(0, 255, 0));
}

// ---------------------------------------------------------------- frame strips

TEST(FrameStrip, StripOfHeightElevenGivesTwentyFiveFrames)
{
    CGIFImageEx strip;
    // The height given is that of one frame, and the strip is divided by it: 25 frames of 11 rows
    // account for 275 rows.
    ASSERT_TRUE(strip.LoadFromResource(::GetModuleHandleW(nullptr), L"PICTOR_STRIP", 11));
    EXPECT_FALSE(strip.IsNull());
    EXPECT_EQ(strip.GetFrameCount(), 25);
    EXPECT_EQ(strip.GetFrameWidth(), 340);
    EXPECT_EQ(strip.GetFrameHeight(), 11);
    EXPECT_EQ(strip.GetCurrentIndex(), 0);

    // 24 is the last of the 25 indices, so one step has to return to 0.
    strip.SetCurrentIndex(24);
    strip.SwitchNextIndex();
    EXPECT_EQ(strip.GetCurrentIndex(), 0);

    CSurface surface(340, 11, RGB(0, 0, 0));
    strip.SetCurrentIndex(24);
    strip.DrawImageFrame(surface.DC(), 0, 0);
    EXPECT_EQ(strip.GetCurrentIndex(), 0) << "the advancing draw wraps";
    CSurface direct(340, 11, RGB(0, 0, 0));
    // The indexed draw of frame 24 must match, pixel for pixel, what the advancing draw painted
    // from current index 24, and it must leave the index at 0.
    strip.DrawImageFrame(direct.DC(), 0, 0, 24);
    EXPECT_EQ(direct.Pixels(), surface.Pixels());
    EXPECT_EQ(strip.GetCurrentIndex(), 0);

    strip.DestroyImage();
    EXPECT_TRUE(strip.IsNull());
    EXPECT_EQ(strip.GetFrameCount(), 0);
}

// Each refused load has to leave the strip empty with a count of 0, which the stepping at the end
// relies on.
TEST(FrameStrip, HeightZeroNullNameOrMissingPngFailWithoutLoading)
{
    CGIFImageEx strip;
    EXPECT_FALSE(strip.LoadFromResource(::GetModuleHandleW(nullptr), L"PICTOR_STRIP", 0));
    EXPECT_TRUE(strip.IsNull());
    EXPECT_FALSE(strip.LoadFromResource(::GetModuleHandleW(nullptr), nullptr, 11));
    EXPECT_FALSE(strip.LoadFromResource(::GetModuleHandleW(nullptr), L"NO_SUCH_STRIP", 11));
    EXPECT_TRUE(strip.IsNull());
    EXPECT_EQ(strip.GetFrameCount(), 0);

    // A count of 0 never wraps.
    strip.SwitchNextIndex();
    strip.SwitchNextIndex();
    EXPECT_EQ(strip.GetCurrentIndex(), 2);
}

TEST(FrameStrip, NarrowCurrentFrameShowsItsLeftColumnsUnscaled)
{
    CGIFImageEx strip;
    ASSERT_TRUE(strip.LoadFromResource(::GetModuleHandleW(nullptr), L"PICTOR_STRIP", 11));
    strip.SetCurrentIndex(3);
    CSurface whole(340, 11, RGB(0, 0, 0));
    // This draw does not advance, so both surfaces show frame 3 and can be compared.
    strip.DrawCurrentImageFrame(whole.DC(), 0, 0);
    CSurface part(340, 11, RGB(0, 0, 0));
    // The frame is 340 wide and the target 100. Columns 0 to 99 must equal the full drawing and
    // the rest must stay black; a scaled drawing would differ inside those columns.
    strip.DrawCurrentImageFrame(part.DC(), 0, 0, 100, 11);
    EXPECT_EQ(strip.GetCurrentIndex(), 3);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 340; ++x)
            ASSERT_EQ(part.At(x, y), x < 100 ? whole.At(x, y) : RGB(0, 0, 0)) << x << "," << y;

    CSurface tall(340, 30, RGB(0, 0, 0));
    // A target of 100 by 22 at (5, 2) ends at column 105 and row 24, both exclusive. The ink fills
    // the whole 22 rows although a frame has 11.
    strip.DrawCurrentImageFrame(tall.DC(), 5, 2, 100, 22);
    const RECT rc = tall.InkBox(RGB(0, 0, 0));
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.right, 105);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.bottom, 24);
}
