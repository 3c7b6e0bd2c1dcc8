// What a channel sends: the packets as the peer process takes them (it echoes each one
// back), and the sends that are refused before anything leaves.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/channel/ChannelFixture.h"

using namespace KivTest;

namespace {

std::vector<BYTE> Pattern(size_t size)
{
    std::vector<BYTE> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = BYTE(i * 13 + 1);
    return data;
}

TEST_F(ChannelTest, SentPacketsArriveWithTheirCommandsAndData)
{
    const size_t sizes[] = {0, 1, 8, 1000, IPC_DATA_MAX_SIZE - 1, IPC_DATA_MAX_SIZE};
    WORD wSub = 0;
    for (size_t size : sizes)
    {
        const std::vector<BYTE> data = Pattern(size);
        ++wSub;
        ASSERT_TRUE(m_Channel.SendData(m_Peer.Window(), 0x1234, wSub, data.data(), WORD(size))) << size;
        ASSERT_TRUE(PumpUntilData(wSub));
        const ReceivedPacket echo = m_Recorder.Data().back();
        EXPECT_EQ(echo.wMainCmdID, 0x1234);
        EXPECT_EQ(echo.wSubCmdID, wSub);
        EXPECT_EQ(echo.data, data) << size;
        EXPECT_EQ(echo.bDataNull, size == 0) << size;
    }
}

TEST_F(ChannelTest, ThePeerQueuesWhatWeSendAndTakesSyncPacketsInsideOurSend)
{
    ASSERT_TRUE(m_Channel.SendData(m_Peer.Window(), 2, 1));
    EXPECT_TRUE(m_Recorder.Data().empty()) << "the peer handles data from its message loop";
    ASSERT_TRUE(PumpUntilData(1));
    EXPECT_TRUE(m_Recorder.Data()[0].data.empty());

    const BYTE close[] = {1};
    ASSERT_TRUE(m_Channel.SendPacket(m_Peer.Window(), IPC_COPYDATA_SYNC, 2, 100, close, sizeof(close)));
    ASSERT_EQ(m_Recorder.Data().size(), 2u) << "the peer answered before our send returned";
    EXPECT_EQ(m_Recorder.Data()[1].wSubCmdID, 100);
}

TEST_F(ChannelTest, RefusedSendsSendNothing)
{
    const std::vector<BYTE> tooLong = Pattern(IPC_DATA_MAX_SIZE + 1);
    EXPECT_FALSE(m_Channel.SendData(m_Peer.Window(), 7, 1, tooLong.data(), WORD(tooLong.size())));
    EXPECT_FALSE(m_Channel.SendPacket(m_Peer.Window(), IPC_COPYDATA_SYNC, 7, 2, tooLong.data(), 0xFFFF));

    HWND hWndGone = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, ::GetDesktopWindow(), nullptr,
                                      nullptr, nullptr);
    ASSERT_TRUE(::DestroyWindow(hWndGone));
    EXPECT_FALSE(m_Channel.SendData(hWndGone, 7, 3));
    EXPECT_FALSE(m_Channel.SendData(nullptr, 7, 4));

    // A null pointer sends a packet without data, whatever the size says.
    ASSERT_TRUE(m_Channel.SendData(m_Peer.Window(), 7, 5, nullptr, 300));
    ASSERT_TRUE(PumpUntilData(1));
    DrainThreadQueue();
    const std::vector<ReceivedPacket> data = m_Recorder.Data();
    ASSERT_EQ(data.size(), 1u) << "only the last send left the process";
    EXPECT_EQ(data[0].wSubCmdID, 5);
    EXPECT_TRUE(data[0].data.empty());
}

TEST_F(ChannelTest, AClosedChannelSendsNothingAndAReopenedOneSendsAgain)
{
    ASSERT_TRUE(m_Channel.Close());
    EXPECT_EQ(m_Channel.GetWindow(), nullptr);
    EXPECT_FALSE(m_Channel.SendData(m_Peer.Window(), 7, 1));
    EXPECT_TRUE(m_Channel.Close()) << "closing twice is harmless";

    // The peer answers to the sender of each packet, so the new window hears the echo.
    ASSERT_TRUE(m_Channel.Open());
    ASSERT_TRUE(m_Channel.SendData(m_Peer.Window(), 7, 2));
    ASSERT_TRUE(PumpUntilData(1));
    EXPECT_EQ(m_Recorder.Data()[0].wSubCmdID, 2);
}

TEST_F(ChannelTest, ASendGivesUpOnAPeerThatDoesNotReturnInTime)
{
    CPacketRecorder recorder;
    CRecordingDelegate delegate(recorder);
    ChannelOptions options;
    options.uSendTimeoutMs = 300;
    ProcessMessage impatient(&delegate, options);
    ASSERT_TRUE(impatient.Open());

    const DWORD dwStallMs = 2000;
    EXPECT_FALSE(impatient.SendPacket(m_Peer.Window(), IPC_COPYDATA_SYNC, PEER_MAIN, PEER_SUB_STALL, &dwStallMs,
                                      sizeof(dwStallMs)));
    EXPECT_EQ(recorder.CountPeer(PEER_SUB_DONE), 0u) << "the send returned while the peer was still busy";

    // The peer comes back, reports to the sender, and the channel goes on.
    ASSERT_TRUE(PumpMessagesUntil([&] { return recorder.CountPeer(PEER_SUB_DONE) == 1; }, kChannelWaitMs));
    EXPECT_TRUE(impatient.SendPacket(m_Peer.Window(), IPC_COPYDATA_SYNC, 3, 4, nullptr, 0));
    EXPECT_EQ(recorder.Data().size(), 1u);
}

} // namespace
