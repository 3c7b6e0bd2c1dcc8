// What a channel takes from another process: the checks on each WM_COPYDATA, which
// packets are handed over at once and which from the queue, and in which order.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/channel/ChannelFixture.h"

using namespace KivTest;

namespace {

TEST_F(ChannelTest, PacketWithoutDataArrivesWithSizeZero)
{
    for (ULONG_PTR dwMode : {IPC_COPYDATA_SYNC, IPC_COPYDATA_SEND})
    {
        const size_t before = m_Recorder.Data().size();
        EXPECT_EQ(Send(dwMode, 3, 100, 1, {}).dwResults, 1u);
        ASSERT_TRUE(PumpUntilData(before + 1));
        const ReceivedPacket packet = m_Recorder.Data().back();
        EXPECT_EQ(packet.wMainCmdID, 3);
        EXPECT_EQ(packet.wSubCmdID, 100);
        EXPECT_TRUE(packet.data.empty());
        EXPECT_TRUE(packet.bDataNull) << "no data, no pointer to read";
        EXPECT_EQ(packet.hWndSend, m_Peer.Window());
    }
}

TEST_F(ChannelTest, LargestPacketArrivesWholeAndALargerOneIsNotSent)
{
    EXPECT_EQ(Send(IPC_COPYDATA_SEND, 1, 2, 1, {}, IPC_DATA_MAX_SIZE).dwResults, 1u);
    ASSERT_TRUE(PumpUntilData(1));
    std::vector<BYTE> expected(IPC_DATA_MAX_SIZE);
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = BYTE(i % 251);
    EXPECT_EQ(m_Recorder.Data()[0].data, expected);

    EXPECT_EQ(Send(IPC_COPYDATA_SEND, 1, 3, 1, {}, IPC_DATA_MAX_SIZE + 1).dwResults, 0u) << "10233 bytes refused";
    EXPECT_EQ(Send(IPC_COPYDATA_SYNC, 1, 4, 1, {}, 0xFFFF).dwResults, 0u);
    DrainThreadQueue();
    EXPECT_EQ(m_Recorder.Data().size(), 1u);
}

TEST_F(ChannelTest, OnlySyncPacketsAreHandledBeforeTheSenderReturns)
{
    struct Case
    {
        ULONG_PTR dwData;
        bool bAtOnce;
    } const cases[] = {
        {IPC_COPYDATA_SYNC, true}, {IPC_COPYDATA_SEND, false}, {0, false},
        {0x102, false},            {0x100, false},             {0xFFFFFFFF, false},
    };
    WORD wSub = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "dwData " << std::hex << c.dwData);
        ++wSub;
        EXPECT_EQ(Raw(GoodRawPacket(c.dwData, 9, wSub, 5)).dwResults, 1u);
        // The peer's SendMessage has returned (its report came after it), and nothing
        // posted has been taken here.
        EXPECT_EQ(m_Recorder.Data().size(), c.bAtOnce ? wSub : wSub - 1u);
        EXPECT_EQ(m_Channel.GetQueuedCount(), c.bAtOnce ? 0u : 1u);
        ASSERT_TRUE(PumpUntilData(wSub));
        const ReceivedPacket packet = m_Recorder.Data().back();
        EXPECT_EQ(packet.wSubCmdID, wSub);
        EXPECT_EQ(packet.bInsideSend, c.bAtOnce) << "a sync packet is handled while its sender waits";
        EXPECT_EQ(packet.data, std::vector<BYTE>(5, 0x5A));
        EXPECT_EQ(m_Channel.GetQueuedCount(), 0u);
    }
}

TEST_F(ChannelTest, QueuedPacketsAreHandedOverInArrivalOrderOnePerPostedMessage)
{
    EXPECT_EQ(Send(IPC_COPYDATA_SEND, 4, 10, 3, {1, 2, 3}).dwResults, 7u);
    ASSERT_TRUE(m_Recorder.Data().empty());
    ASSERT_EQ(m_Channel.GetQueuedCount(), 3u);

    int dispatchMessages = 0;
    MSG msg;
    while (m_Recorder.Data().size() < 3 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        const size_t before = m_Recorder.Data().size();
        const bool bDispatch = msg.hwnd == m_Channel.GetWindow() && msg.message == 0x464;
        ::DispatchMessageW(&msg);
        if (!bDispatch)
            continue;
        ++dispatchMessages;
        EXPECT_EQ(m_Recorder.Data().size(), before + 1) << "one packet per dispatch message";
        EXPECT_EQ(m_Channel.GetQueuedCount(), 3u - dispatchMessages);
    }
    EXPECT_EQ(dispatchMessages, 3);
    const std::vector<ReceivedPacket> data = m_Recorder.Data();
    ASSERT_EQ(data.size(), 3u);
    for (WORD i = 0; i < 3; ++i)
    {
        EXPECT_EQ(data[i].wSubCmdID, 10 + i);
        EXPECT_EQ(data[i].data, std::vector<BYTE>({1, 2, 3}));
        EXPECT_EQ(data[i].hWndSend, m_Peer.Window());
    }
}

TEST_F(ChannelTest, MalformedPacketsAreDroppedWithoutTrace)
{
    struct Case
    {
        LPCSTR what;
        tagPeerRaw raw;
    };
    std::vector<Case> cases = {
        {"size field 12, cbData 16", RawPacket(0, 16, IPC_VERSION, 12, 5, 1)},
        {"size field 16, cbData 12", RawPacket(0, 12, IPC_VERSION, 16, 5, 1)},
        {"no bytes", RawPacket(0, 0, IPC_VERSION, 8, 5, 1)},
        {"one byte", RawPacket(0, 1, IPC_VERSION, 1, 5, 1)},
        {"seven bytes", RawPacket(0, 7, IPC_VERSION, 7, 5, 1)},
        {"version 0", RawPacket(0, 8, 0, 8, 5, 1)},
        {"version 2", RawPacket(0, 12, 2, 12, 5, 1)},
        {"version 0xFFFF", RawPacket(0, 8, 0xFFFF, 8, 5, 1)},
        {"10241 bytes", RawPacket(0, 10241, IPC_VERSION, 10241, 5, 1)},
        {"40000 bytes", RawPacket(0, 40000, IPC_VERSION, 40000, 5, 1)},
        {"size field 8 of 10241 bytes", RawPacket(0, 10241, IPC_VERSION, 8, 5, 1)},
    };
    tagPeerRaw nullData = RawPacket(0, 8, IPC_VERSION, 8, 5, 1);
    nullData.bNullData = 1;
    cases.push_back({"8 bytes said, no pointer", nullData});

    for (ULONG_PTR dwMode : {IPC_COPYDATA_SYNC, IPC_COPYDATA_SEND})
    {
        for (Case c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", dwData " << std::hex << dwMode);
            c.raw.dwData = static_cast<DWORD>(dwMode);
            EXPECT_EQ(Raw(c.raw).dwResults, 1u) << "the window procedure answers every packet";
            EXPECT_EQ(m_Channel.GetQueuedCount(), 0u) << "nothing queued";
            EXPECT_TRUE(m_Recorder.Data().empty()) << "nothing handed over";
        }
    }
    DrainThreadQueue();
    EXPECT_TRUE(m_Recorder.Data().empty());

    // The channel goes on working after all that.
    EXPECT_EQ(Raw(GoodRawPacket(IPC_COPYDATA_SEND, 5, 2, 0)).dwResults, 1u);
    ASSERT_TRUE(PumpUntilData(1));
    EXPECT_EQ(m_Recorder.Data()[0].wSubCmdID, 2);
}

TEST_F(ChannelTest, TheSenderHandedOverIsTheWParamOfThePacket)
{
    const BYTE senders[] = {PEER_SENDER_OTHER, PEER_SENDER_NULL, PEER_SENDER_OWN};
    WORD wSub = 0;
    for (ULONG_PTR dwMode : {IPC_COPYDATA_SYNC, IPC_COPYDATA_SEND})
    {
        for (BYTE bySender : senders)
        {
            tagPeerRaw raw = GoodRawPacket(dwMode, 8, ++wSub, 2);
            raw.bySender = bySender;
            const tagPeerDone done = Raw(raw);
            ASSERT_TRUE(PumpUntilData(wSub));
            const HWND hWndOther = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(done.dwOtherWindow));
            const HWND expected = bySender == PEER_SENDER_OTHER ? hWndOther
                                  : bySender == PEER_SENDER_NULL ? nullptr
                                                                 : m_Peer.Window();
            EXPECT_EQ(m_Recorder.Data().back().hWndSend, expected)
                << "sender kind " << int(bySender) << ", dwData " << std::hex << dwMode;
        }
    }
}

TEST_F(ChannelTest, PacketsSentWhileOurSendWaitsAreTakenThereAndQueuedOnesAfter)
{
    // A sync command: the peer sends us a sync and a queued packet from inside our send.
    std::vector<BYTE> first = SendCommandRecord(IPC_COPYDATA_SYNC, 11, 1, 1, {0xA1});
    std::vector<BYTE> second = SendCommandRecord(IPC_COPYDATA_SEND, 11, 2, 1, {0xA2});
    ASSERT_TRUE(m_Channel.SendPacket(m_Peer.Window(), IPC_COPYDATA_SYNC, PEER_MAIN, PEER_SUB_SEND, first.data(),
                                     WORD(first.size())));
    ASSERT_TRUE(m_Channel.SendPacket(m_Peer.Window(), IPC_COPYDATA_SYNC, PEER_MAIN, PEER_SUB_SEND, second.data(),
                                     WORD(second.size())));
    std::vector<ReceivedPacket> data = m_Recorder.Data();
    ASSERT_EQ(data.size(), 1u) << "the sync packet came inside our send";
    EXPECT_EQ(data[0].wSubCmdID, 1);
    EXPECT_TRUE(data[0].bInsideSend);
    EXPECT_EQ(m_Recorder.CountPeer(PEER_SUB_DONE), 2u);
    EXPECT_EQ(m_Channel.GetQueuedCount(), 1u);

    ASSERT_TRUE(PumpUntilData(2));
    data = m_Recorder.Data();
    EXPECT_EQ(data[1].wSubCmdID, 2);
    EXPECT_EQ(data[1].data, std::vector<BYTE>({0xA2}));
}

TEST_F(ChannelTest, UserOptionsNameTheClassTheDispatchMessageAndTheQueueing)
{
    WCHAR name[64];
    ASSERT_GT(::GetClassNameW(m_Channel.GetWindow(), name, 64), 0);
    EXPECT_STREQ(name, L"ProcMsgWnd");
    ASSERT_GT(::GetWindowTextW(m_Channel.GetWindow(), name, 64), 0);
    EXPECT_STREQ(name, L"ProcMsgWnd");

    // The slot client's form: its own class and message, every packet queued.
    CPacketRecorder slotRecorder;
    CRecordingDelegate slotDelegate(slotRecorder);
    ChannelOptions options;
    options.pszClassName = L"ChannelWND";
    options.uDispatchMessage = 2535;
    options.queueing = ChannelQueueing::All;
    ProcessMessage slot(&slotDelegate, options);
    ASSERT_TRUE(slot.Open());
    ASSERT_GT(::GetClassNameW(slot.GetWindow(), name, 64), 0);
    EXPECT_STREQ(name, L"ChannelWND");

    for (ULONG_PTR dwMode : {IPC_COPYDATA_SYNC, IPC_COPYDATA_SEND, ULONG_PTR(7)})
    {
        tagPeerRaw raw = GoodRawPacket(dwMode, 12, 1, 3);
        raw.dwTarget = HandleValue(slot.GetWindow());
        EXPECT_EQ(Raw(raw).dwResults, 1u);
        EXPECT_TRUE(slotRecorder.packets.empty()) << "queued whatever its dwData: " << std::hex << dwMode;
        ASSERT_EQ(slot.GetQueuedCount(), 1u);

        MSG msg;
        ASSERT_TRUE(::PeekMessageW(&msg, slot.GetWindow(), 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, 2535u);
        ::DispatchMessageW(&msg);
        ASSERT_EQ(slotRecorder.packets.size(), 1u);
        EXPECT_EQ(slotRecorder.packets[0].hWndSend, m_Peer.Window());
        EXPECT_EQ(slotRecorder.packets[0].data, std::vector<BYTE>(3, 0x5A));
        slotRecorder.packets.clear();
    }
    // A message of the default number is nothing to this window.
    ::PostMessageW(slot.GetWindow(), 0x464, 0, 0);
    DrainThreadQueue();
    EXPECT_TRUE(slotRecorder.packets.empty());
}

TEST_F(ChannelTest, DispatchMessageFromElsewhereWithAnEmptyQueueDoesNothing)
{
    ASSERT_TRUE(::PostMessageW(m_Channel.GetWindow(), 0x464, 0, 0));
    ASSERT_TRUE(::SendMessageW(m_Channel.GetWindow(), 0x464, 0, 0) == 0);
    DrainThreadQueue();
    EXPECT_TRUE(m_Recorder.Data().empty());

    EXPECT_EQ(Raw(GoodRawPacket(IPC_COPYDATA_SEND, 5, 1, 1)).dwResults, 1u);
    ASSERT_TRUE(PumpUntilData(1));
    DrainThreadQueue();
    EXPECT_EQ(m_Recorder.Data().size(), 1u);
    EXPECT_EQ(m_Channel.GetQueuedCount(), 0u);
}

} // namespace
