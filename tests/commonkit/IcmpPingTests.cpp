// The echo packet, its checksum and reply matching, and the pinger itself,
// which either answers on the loopback or fails at once where raw sockets are
// refused.
#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/IcmpPing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
std::vector<BYTE> Bytes(WORD value)
{
    BYTE b[2];
    std::memcpy(b, &value, 2);
    return {b[0], b[1]};
}

// An IPv4 datagram: a header of headWords 32-bit words (TTL 64) and an ICMP
// message of the given type with identifier, sequence and send time, then
// dataBytes of data.
std::vector<BYTE> Datagram(int headWords, BYTE type, WORD identifier, WORD sequence, DWORD sent,
                           size_t dataBytes = 32)
{
    std::vector<BYTE> datagram(size_t(headWords) * 4, 0);
    datagram[0] = BYTE(0x40 | headWords);
    datagram[8] = 64;
    datagram[9] = 1; // ICMP
    std::vector<BYTE> icmp(ICMP_ECHO_HEAD_SIZE + dataBytes, 0);
    icmp[0] = type;
    std::memcpy(&icmp[4], &identifier, 2);
    std::memcpy(&icmp[6], &sequence, 2);
    std::memcpy(&icmp[8], &sent, 4);
    datagram.insert(datagram.end(), icmp.begin(), icmp.end());
    return datagram;
}
} // namespace

TEST(IcmpPacket, ChecksumFollowsRfc1071)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> data;
        std::vector<BYTE> stored; // the checksum field as it lies in the packet
    };
    const Case cases[] = {
        {"the RFC's example", {0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7}, {0x22, 0x0D}},
        {"nothing", {}, {0xFF, 0xFF}},
        {"one byte, padded with zero", {0x01}, {0xFE, 0xFF}},
        {"odd length", {0x12, 0x34, 0x56}, {0x97, 0xCB}},
        {"all ones", {0xFF, 0xFF}, {0x00, 0x00}},
        {"end-around carry", {0xFF, 0xFF, 0x00, 0x01}, {0xFF, 0xFE}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.stored, Bytes(CIcmpPing::Checksum(c.data.data(), c.data.size())));
    }
}

TEST(IcmpPacket, EchoRequestLayoutAndChecksum)
{
    struct Case
    {
        WORD identifier;
        WORD sequence;
        DWORD sendTime;
    };
    const Case cases[] = {{0x1234, 1, 0x01020304}, {0xFFFF, 0xFFFF, 0xFFFFFFFF}, {0, 0, 0}, {0x0104, 0x8000, 12345}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.identifier << "/" << c.sequence << "/" << c.sendTime);
        BYTE packet[ICMP_ECHO_PACKET_SIZE];
        std::memset(packet, 0xAA, sizeof(packet));
        CIcmpPing::BuildEchoRequest(packet, c.identifier, c.sequence, c.sendTime);
        EXPECT_EQ(ICMP_ECHO_REQUEST, packet[0]);
        EXPECT_EQ(0, packet[1]);
        WORD identifier;
        WORD sequence;
        DWORD sendTime;
        std::memcpy(&identifier, packet + 4, 2);
        std::memcpy(&sequence, packet + 6, 2);
        std::memcpy(&sendTime, packet + 8, 4);
        EXPECT_EQ(c.identifier, identifier);
        EXPECT_EQ(c.sequence, sequence);
        EXPECT_EQ(c.sendTime, sendTime);
        for (size_t i = 12; i < ICMP_ECHO_PACKET_SIZE; ++i)
            EXPECT_EQ(0, packet[i]) << "byte " << i;
        // A receiver sums the whole packet, checksum included, to zero.
        EXPECT_EQ(0, CIcmpPing::Checksum(packet, sizeof(packet)));
    }
}

TEST(IcmpPacket, OnlyTheReplyToThisPingMatches)
{
    const WORD id = 0x0ABC;
    const WORD seq = 7;
    const DWORD sent = 1000;
    std::vector<BYTE> withOptions = Datagram(6, ICMP_ECHO_REPLY, id, seq, sent);
    std::vector<BYTE> longHeadClaim = Datagram(5, ICMP_ECHO_REPLY, id, seq, sent, 10);
    longHeadClaim[0] = 0x4F; // says 60 bytes of header; the datagram holds 42
    std::vector<BYTE> shortHeadClaim = Datagram(5, ICMP_ECHO_REPLY, id, seq, sent);
    shortHeadClaim[0] = 0x44; // says 16 bytes: below any IPv4 header
    std::vector<BYTE> cut = Datagram(5, ICMP_ECHO_REPLY, id, seq, sent);
    cut.resize(20 + ICMP_ECHO_HEAD_SIZE - 1);
    struct Case
    {
        const char* name;
        std::vector<BYTE> datagram;
        DWORD received;
        bool matches;
        DWORD roundTrip;
        DWORD bytes;
    };
    const Case cases[] = {
        {"our reply", Datagram(5, ICMP_ECHO_REPLY, id, seq, sent), 1042, true, 42, 32},
        {"our reply behind header options", withOptions, 1003, true, 3, 32},
        {"our reply without data", Datagram(5, ICMP_ECHO_REPLY, id, seq, sent, 0), 1000, true, 0, 0},
        {"the clock wrapped meanwhile", Datagram(5, ICMP_ECHO_REPLY, id, seq, 0xFFFFFFF0), 5, true, 21, 32},
        {"our own request looped back", Datagram(5, ICMP_ECHO_REQUEST, id, seq, sent), 1001, false, 0, 0},
        {"another process's echo", Datagram(5, ICMP_ECHO_REPLY, id + 1, seq, sent), 1001, false, 0, 0},
        {"an older ping's reply", Datagram(5, ICMP_ECHO_REPLY, id, seq - 1, sent), 1001, false, 0, 0},
        {"destination unreachable", Datagram(5, 3, id, seq, sent), 1001, false, 0, 0},
        {"cut inside the echo head", cut, 1001, false, 0, 0},
        {"header longer than the datagram", longHeadClaim, 1001, false, 0, 0},
        {"header length below the minimum", shortHeadClaim, 1001, false, 0, 0},
        {"shorter than an IPv4 header", std::vector<BYTE>(19, 0x45), 1001, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tagPingResult result{0xEEEE, 0xEEEEEEEE, 0xEEEEEEEE, 0xEEEEEEEE};
        ASSERT_EQ(c.matches, CIcmpPing::MatchEchoReply(c.datagram.data(), c.datagram.size(), id, seq, c.received,
                                                       result));
        if (c.matches)
        {
            EXPECT_EQ(seq, result.wSequence);
            EXPECT_EQ(c.roundTrip, result.dwRoundTripTime);
            EXPECT_EQ(c.bytes, result.dwBytes);
            EXPECT_EQ(64u, result.dwTimeToLive);
        }
        else
        {
            EXPECT_EQ(0xEEEE, result.wSequence) << "a refused datagram filled the result";
        }
    }
}

TEST(IcmpPacket, ClockStartsAtTheTickCountAndMovesOn)
{
    const DWORD before = GetTickCount();
    const DWORD first = CIcmpPing::GetClock();
    // The wall clock it follows drifts from the tick count by a little.
    EXPECT_LE(std::abs(LONG(first - before)), 1000);
    Sleep(50);
    const DWORD later = CIcmpPing::GetClock();
    EXPECT_GE(later - first, 30u);
    EXPECT_LE(later - first, 1000u);
}

// Where the system refuses raw sockets every ping fails at once; where it
// gives one, the loopback answers.
TEST(IcmpPinger, AnswersOnTheLoopbackOrFailsCleanly)
{
    CIcmpPing ping;
    tagPingResult result{};
    EXPECT_FALSE(ping.Ping(static_cast<LPCSTR>(nullptr), &result, 100));
    if (!ping.IsReady())
    {
        const ULONGLONG start = GetTickCount64();
        EXPECT_FALSE(ping.Ping("127.0.0.1", &result, 1000));
        EXPECT_FALSE(ping.Ping("127.0.0.1", nullptr, 1000));
        EXPECT_LT(GetTickCount64() - start, 500u) << "a pinger that cannot send waited";
        GTEST_SKIP() << "raw sockets are refused here";
    }
    ASSERT_TRUE(ping.Ping("127.0.0.1", &result, 2000));
    EXPECT_EQ(32u, result.dwBytes);
    EXPECT_LT(result.dwRoundTripTime, 2000u);
    const WORD first = result.wSequence;
    // A second pinger goes on with the process's sequence.
    CIcmpPing other;
    ASSERT_TRUE(other.Ping("127.0.0.1", &result, 2000));
    EXPECT_EQ(WORD(first + 1), result.wSequence);
}
