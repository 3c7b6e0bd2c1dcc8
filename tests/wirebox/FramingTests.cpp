#include <windows.h>

#include "shared/wire/Handshake.h"
#include "shared/wire/WireCodec.h"
#include "shared/wire/WireFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace
{
std::vector<BYTE> Encode(WORD mainCmd, WORD subCmd, const std::vector<BYTE>& data)
{
    std::vector<BYTE> frame(WireFrameSize(data.size()));
    const size_t n = WireEncodeFrame(frame.data(), frame.size(), mainCmd, subCmd, data.data(), data.size());
    EXPECT_EQ(frame.size(), n);
    return frame;
}

std::vector<BYTE> Bytes(size_t size, BYTE seed)
{
    std::vector<BYTE> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = BYTE(seed + i * 31 + (i >> 8));
    return data;
}

void PutDword(std::vector<BYTE>& frame, size_t offset, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        frame[offset + i] = BYTE(value >> (8 * i));
}
} // namespace

TEST(WireFrame, LayoutIsAsDocumented)
{
    // The check is the zlib CRC-32 (its published check value).
    EXPECT_EQ(0xCBF43926u, WireCrc32(0, "123456789", 9));

    const std::vector<BYTE> frame = Encode(0x0102, 0x0304, {0xAA, 0xBB});
    ASSERT_EQ(14u, frame.size());
    const BYTE head[] = {14, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(head, frame.data(), 4));
    const BYTE command[] = {0x02, 0x01, 0x04, 0x03, 0xAA, 0xBB};
    EXPECT_EQ(0, std::memcmp(command, frame.data() + 8, 6));

    BYTE covered[] = {14, 0, 0, 0, 0x02, 0x01, 0x04, 0x03, 0xAA, 0xBB};
    const DWORD check = WireCrc32(0, covered, sizeof(covered));
    DWORD stored = 0;
    std::memcpy(&stored, frame.data() + 4, 4);
    EXPECT_EQ(check, stored);
}

TEST(WireFrame, RoundTripsEverySize)
{
    struct Case
    {
        WORD main;
        WORD sub;
        size_t size;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 2, 1}, {0xFFFE, 0xFFFE, 4}, {3, 4, 11}, {5, 6, 12}, {7, 8, 4096},
        {0xFFFF, 0xFFFF, WIRE_MAX_DATA - 1}, {9, 10, WIRE_MAX_DATA},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        const std::vector<BYTE> data = Bytes(c.size, BYTE(c.main));
        std::vector<BYTE> frame = Encode(c.main, c.sub, data);
        // Bytes after the frame belong to the next one and are not taken.
        frame.push_back(0xEE);
        tagWireFrame decoded;
        size_t used = 0;
        ASSERT_EQ(WireError::None, WireDecodeFrame(frame.data(), frame.size(), decoded, used));
        EXPECT_EQ(WireFrameSize(c.size), used);
        EXPECT_EQ(c.main, decoded.CommandInfo.wMainCmdID);
        EXPECT_EQ(c.sub, decoded.CommandInfo.wSubCmdID);
        ASSERT_EQ(c.size, decoded.wDataSize);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), decoded.pcbData));
    }
}

TEST(WireFrame, EncoderRefusesWhatCannotBeAFrame)
{
    std::vector<BYTE> out(WIRE_MAX_PACKET + 16, 0x77);
    const std::vector<BYTE> data(WIRE_MAX_DATA + 1, 1);
    EXPECT_EQ(0u, WireEncodeFrame(out.data(), out.size(), 1, 1, data.data(), WIRE_MAX_DATA + 1));
    EXPECT_EQ(0u, WireEncodeFrame(out.data(), WireFrameSize(10) - 1, 1, 1, data.data(), 10));
    EXPECT_EQ(0u, WireEncodeFrame(out.data(), out.size(), 1, 1, nullptr, 10));
    EXPECT_EQ(0x77, out[0]) << "a refused frame writes nothing";
    EXPECT_EQ(WIRE_HEAD_SIZE, WireEncodeFrame(out.data(), out.size(), 1, 1, nullptr, 0));
}

TEST(WireFrame, MalformedFramesAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(std::vector<BYTE>&)> damage;
        WireError expected;
    };
    const Case cases[] = {
        {"size zero", [](auto& f) { PutDword(f, 0, 0); }, WireError::SizeTooSmall},
        {"size below the head", [](auto& f) { PutDword(f, 0, WIRE_HEAD_SIZE - 1); }, WireError::SizeTooSmall},
        {"size above the largest frame", [](auto& f) { PutDword(f, 0, WIRE_MAX_PACKET + 1); },
         WireError::SizeTooLarge},
        {"size all ones", [](auto& f) { PutDword(f, 0, 0xFFFFFFFF); }, WireError::SizeTooLarge},
        {"size one short", [](auto& f) { PutDword(f, 0, DWORD(f.size() - 1)); }, WireError::CheckMismatch},
        {"size one long", [](auto& f) { PutDword(f, 0, DWORD(f.size() + 1)); f.push_back(0); },
         WireError::CheckMismatch},
        {"check value", [](auto& f) { f[4] ^= 1; }, WireError::CheckMismatch},
        {"command", [](auto& f) { f[9] ^= 0x80; }, WireError::CheckMismatch},
        {"last data byte", [](auto& f) { f.back() ^= 0x10; }, WireError::CheckMismatch},
        {"head cut", [](auto& f) { f.resize(6); }, WireError::Truncated},
        {"size cut", [](auto& f) { f.resize(3); }, WireError::Truncated},
        {"data cut", [](auto& f) { f.resize(f.size() - 1); }, WireError::Truncated},
        {"garbage", [](auto& f) { f = Bytes(64, 0xC3); }, WireError::SizeTooLarge},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> frame = Encode(21, 22, Bytes(40, 5));
        c.damage(frame);
        tagWireFrame decoded;
        size_t used = 99;
        EXPECT_EQ(c.expected, WireDecodeFrame(frame.data(), frame.size(), decoded, used));
        EXPECT_EQ(0u, used);

        // The stream decoder refuses the same, and stays refused.
        CWireAssembler assembler;
        EXPECT_EQ(frame.size(), assembler.Append(frame.data(), frame.size()));
        const CWireAssembler::Step step = assembler.NextFrame(decoded);
        if (c.expected == WireError::Truncated)
        {
            EXPECT_EQ(CWireAssembler::Step::More, step);
            EXPECT_EQ(WireError::Truncated, assembler.Finish());
        }
        else
        {
            EXPECT_EQ(CWireAssembler::Step::Bad, step);
            EXPECT_EQ(c.expected, assembler.GetError());
        }
        const std::vector<BYTE> good = Encode(1, 1, {});
        EXPECT_EQ(0u, assembler.Append(good.data(), good.size()));
        EXPECT_EQ(CWireAssembler::Step::Bad, assembler.NextFrame(decoded));

        assembler.Reset();
        EXPECT_EQ(good.size(), assembler.Append(good.data(), good.size()));
        EXPECT_EQ(CWireAssembler::Step::Frame, assembler.NextFrame(decoded));
    }
}

TEST(WireAssembler, ReassemblesAStreamWhateverItsPieces)
{
    std::vector<BYTE> stream;
    std::vector<size_t> sizes = {0, 1, 300, WIRE_MAX_DATA, 7, 0, 20000, WIRE_MAX_DATA, 12};
    for (size_t i = 0; i < 200; ++i)
        sizes.push_back(i % 17);
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        const std::vector<BYTE> frame = Encode(WORD(i), WORD(i * 3), Bytes(sizes[i], BYTE(i)));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }

    for (size_t piece : {size_t(1), size_t(3), size_t(12), size_t(100), size_t(4096), stream.size()})
    {
        SCOPED_TRACE(piece);
        CWireAssembler assembler(1024);
        size_t fed = 0;
        size_t next = 0;
        while (next < sizes.size())
        {
            const size_t chunk = std::min(piece, stream.size() - fed);
            const size_t taken = assembler.Append(stream.data() + fed, chunk);
            fed += taken;
            tagWireFrame frame;
            CWireAssembler::Step step;
            size_t out = 0;
            while ((step = assembler.NextFrame(frame)) == CWireAssembler::Step::Frame)
            {
                ASSERT_LT(next, sizes.size());
                ASSERT_EQ(WORD(next), frame.CommandInfo.wMainCmdID);
                ASSERT_EQ(WORD(next * 3), frame.CommandInfo.wSubCmdID);
                ASSERT_EQ(sizes[next], frame.wDataSize);
                const std::vector<BYTE> expected = Bytes(sizes[next], BYTE(next));
                ASSERT_TRUE(std::equal(expected.begin(), expected.end(), frame.pcbData));
                ++next;
                ++out;
            }
            ASSERT_EQ(CWireAssembler::Step::More, step);
            ASSERT_TRUE(taken > 0 || out > 0) << "no progress at " << fed;
        }
        EXPECT_EQ(stream.size(), fed);
        EXPECT_EQ(0u, assembler.GetPendingSize());
        EXPECT_EQ(WireError::None, assembler.Finish());
    }
}

TEST(WireAssembler, RefusesAHeadBeforeItsBodyComes)
{
    // Only the size of an oversized frame has arrived: it is refused at once,
    // not waited for (a peer could otherwise make us hold 4 GB).
    CWireAssembler assembler;
    const BYTE size[] = {0x00, 0x00, 0x10, 0x00};
    ASSERT_EQ(4u, assembler.Append(size, sizeof(size)));
    tagWireFrame frame;
    EXPECT_EQ(CWireAssembler::Step::Bad, assembler.NextFrame(frame));
    EXPECT_EQ(WireError::SizeTooLarge, assembler.GetError());
    size_t room = 1;
    EXPECT_EQ(nullptr, assembler.GetReceiveSpace(room));
    EXPECT_EQ(0u, room);
}

TEST(WireAssembler, GivesTheFramesBeforeABadOne)
{
    std::vector<BYTE> stream = Encode(1, 1, Bytes(5, 1));
    const std::vector<BYTE> second = Encode(2, 2, {});
    stream.insert(stream.end(), second.begin(), second.end());
    const BYTE garbage[] = {0xDE, 0xAD, 0xBE, 0xEF, 1, 2, 3, 4, 5, 6, 7, 8};
    stream.insert(stream.end(), garbage, garbage + sizeof(garbage));

    CWireAssembler assembler;
    ASSERT_EQ(stream.size(), assembler.Append(stream.data(), stream.size()));
    tagWireFrame frame;
    ASSERT_EQ(CWireAssembler::Step::Frame, assembler.NextFrame(frame));
    EXPECT_EQ(1, frame.CommandInfo.wMainCmdID);
    ASSERT_EQ(CWireAssembler::Step::Frame, assembler.NextFrame(frame));
    EXPECT_EQ(2, frame.CommandInfo.wMainCmdID);
    EXPECT_EQ(CWireAssembler::Step::Bad, assembler.NextFrame(frame));
}

TEST(WireCodec, WriterStopsAtItsCapacityAndStaysInvalid)
{
    BYTE buffer[16];
    std::memset(buffer, 0xCC, sizeof(buffer));
    CWireWriter writer(buffer, 15);
    EXPECT_TRUE(writer.WriteByte(0x01));
    EXPECT_TRUE(writer.WriteWord(0x0302));
    EXPECT_TRUE(writer.WriteDword(0x07060504));
    EXPECT_TRUE(writer.WriteInt64(0x0F0E0D0C0B0A0908ll));
    EXPECT_EQ(15u, writer.GetSize());
    EXPECT_TRUE(writer.IsValid());
    EXPECT_FALSE(writer.WriteByte(0x10));
    EXPECT_FALSE(writer.IsValid());
    EXPECT_EQ(15u, writer.GetSize());
    EXPECT_EQ(0xCC, buffer[15]);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(i + 1, buffer[i]);

    // A text field is cut and zero-padded to its width.
    BYTE text[8];
    CWireWriter fields(text, sizeof(text));
    EXPECT_TRUE(fields.WriteText(L"abcdef", 4));
    const BYTE expected[] = {'a', 0, 'b', 0, 'c', 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(expected, text, sizeof(text)));
}

TEST(WireCodec, ReaderGivesZeroPastTheEndAndStaysInvalid)
{
    const BYTE data[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 'h', 0, 'i', 0, '!', 0};
    CWireReader reader(data, sizeof(data));
    EXPECT_EQ(0x01, reader.ReadByte());
    EXPECT_EQ(0x0302, reader.ReadWord());
    EXPECT_EQ(0x07060504u, reader.ReadDword());
    WCHAR text[3];
    EXPECT_TRUE(reader.ReadText(text, 3));
    EXPECT_STREQ(L"hi", text) << "a full field is still terminated inside it";
    EXPECT_TRUE(reader.IsComplete());

    EXPECT_EQ(0, reader.ReadByte());
    EXPECT_FALSE(reader.IsValid());

    CWireReader shortRead(data, 3);
    EXPECT_EQ(0u, shortRead.ReadDword());
    EXPECT_FALSE(shortRead.IsValid());
    EXPECT_EQ(0, shortRead.ReadByte()) << "invalid is sticky even where a byte remains";
    BYTE copy[2] = {9, 9};
    EXPECT_FALSE(shortRead.ReadBytes(copy, 2));
    EXPECT_EQ(0, copy[0]);
    EXPECT_EQ(0, copy[1]);
}

TEST(Handshake, ChallengeSumIsSignedDecimalWithWrapAround)
{
    struct Case
    {
        LONG challenge;
        DWORD addend;
        LPCWSTR text;
    };
    const Case cases[] = {
        {0, 0, L"0"},
        {-1, 0, L"-1"},
        {5, 0xFFFFFFFF, L"4"},
        {0x7FFFFFFF, 1, L"-2147483648"},
        {-2147483647 - 1, 0xFFFFFFFF, L"2147483647"},
        {0x7FFFFFFF, CHALLENGE_ADDEND_DEFAULT, L"-585364938"},
        {123456789, 0, L"123456789"},
    };
    for (const Case& c : cases)
    {
        WCHAR text[CHALLENGE_SUM_CHARS];
        FormatChallengeSum(c.challenge, c.addend, text);
        EXPECT_STREQ(c.text, text) << c.challenge << " + " << c.addend;
    }
}
