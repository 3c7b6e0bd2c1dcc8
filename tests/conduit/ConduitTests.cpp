// Conduit.dll as the lobby holds it: loaded by name, its sink set, talking to a game
// client's channel in another process (ChannelPeer.exe).
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/conduit/Conduit.h"
#include "tests/channel/ChannelTestSupport.h"
#include "tests/support/Pump.h"

using namespace KivTest;

namespace {

constexpr DWORD kWaitMs = 10000;

// Accepts and records what the conduit delivers. The fixture holds it by value, so Release has
// nothing to free.
class CRecordingSink final : public IConduitSink
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        // The pointer travels as void*, so it is cast to the interface first; both ids get the
        // same address.
        if (InterfaceMatches(guid, version, IID_IConduitSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IConduitSink*>(this);
        return nullptr;
    }
    bool OnConduitData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize, HWND hWndSend) override
    {
        recorder.Record(wMainCmdID, wSubCmdID, pData, wDataSize, hWndSend);
        return true;
    }

    // Takes the peer's own reports as well as ordinary packets: the tests count the reports with
    // CountPeer and read the rest through Data().
    CPacketRecorder recorder;
};

// Answers nothing but IUnknownEx: not a sink.
class CNotASink final : public IUnknownEx
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_IUnknownEx) ? static_cast<IUnknownEx*>(this) : nullptr;
    }
};

class ConduitTest : public ::testing::Test
{
protected:
    // The order matters. The sink is in place before the conduit can receive, and the peer is
    // started last because it needs the conduit's window, which is null until StartConduit.
    void SetUp() override
    {
        ASSERT_TRUE(m_Conduit.LoadComponent()) << m_Conduit.GetErrorDescribe();
        ASSERT_TRUE(m_Conduit->SetConduitSink(&m_Sink));
        ASSERT_TRUE(m_Conduit->StartConduit());
        ASSERT_TRUE(m_Peer.Start(m_Conduit->GetConduitWnd(), m_Sink.recorder));
    }

    // A command for the peer through the conduit, and the wait for the peer's report.
    void Command(WORD wSub, const void* pData, WORD wSize)
    {
        // Counted before the send, so that a report left over from an earlier command cannot end
        // this wait.
        const size_t done = m_Sink.recorder.CountPeer(PEER_SUB_DONE);
        ASSERT_TRUE(m_Conduit->SendData(m_Peer.Window(), PEER_MAIN, wSub, const_cast<void*>(pData), wSize));
        ASSERT_TRUE(PumpSentUntil([&] { return m_Sink.recorder.CountPeer(PEER_SUB_DONE) > done; }, kWaitMs));
    }
    // Has the peer send a packet whose fields the test chose. It returns on the peer's report, not
    // on the packet: a packet that waits in the queue may still be undelivered then.
    void Raw(const tagPeerRaw& raw) { Command(PEER_SUB_RAW, &raw, sizeof(raw)); }

    CConduitHelper m_Conduit;
    CRecordingSink m_Sink;
    CChannelPeer m_Peer;
};

// Going by the cases, the first, second and last byte of the version must match the module's,
// while the third may be lower: 0x06010000 loads and 0x06010200 does not.
TEST(ConduitLoadTest, AnswersOnlyItsInterfaceAtACompatibleVersion)
{
    struct Case
    {
        DWORD dwVersion;
        bool bLoads;
    } const cases[] = {
        {KIV_INTERFACE_VERSION, true},
        {0x06010000, true},  // an older sub version of the same interface
        {0x06010200, false}, // a newer sub version than the module has
        {0x06020100, false}, // another main version
        {0x07010100, false}, // another product
        {0x06010101, false}, // another build
    };
    for (const Case& c : cases)
    {
        CComponentLoader<IConduit> loader(IID_IConduit, c.dwVersion, L"Conduit.dll", "CreateConduit");
        EXPECT_EQ(loader.LoadComponent(), c.bLoads) << std::hex << c.dwVersion;
        if (!c.bLoads)
        {
            EXPECT_NE(loader.GetErrorDescribe()[0], L'\0');
        }
    }

    // The factory exists and the version fits, so the interface id alone makes this load fail.
    CComponentLoader<IConduit> sinkAsked(IID_IConduitSink, KIV_INTERFACE_VERSION, L"Conduit.dll", "CreateConduit");
    EXPECT_FALSE(sinkAsked.LoadComponent());

    CConduitHelper helper;
    ASSERT_TRUE(helper.LoadComponent());
    EXPECT_EQ(helper->QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION), helper.GetInterface());
    EXPECT_EQ(helper->QueryInterface(IID_IConduitSink, KIV_INTERFACE_VERSION), nullptr);
}

TEST(ConduitLoadTest, HasAWindowOnlyWhileStarted)
{
    CConduitHelper conduit;
    ASSERT_TRUE(conduit.LoadComponent());
    EXPECT_EQ(conduit->GetConduitWnd(), nullptr);
    // A real window as the target, so that the refused sends below come from the conduit being
    // stopped and not from a bad handle.
    HWND hWndOther = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, ::GetDesktopWindow(), nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(hWndOther, nullptr);
    EXPECT_FALSE(conduit->SendData(hWndOther, 1, 2)) << "no own window to send from";

    ASSERT_TRUE(conduit->StartConduit());
    HWND hWnd = conduit->GetConduitWnd();
    ASSERT_TRUE(::IsWindow(hWnd));
    EXPECT_TRUE(conduit->StartConduit());
    EXPECT_EQ(conduit->GetConduitWnd(), hWnd) << "a second start keeps the window";
    EXPECT_FALSE(::IsWindowVisible(hWnd));

    EXPECT_TRUE(conduit->StopConduit());
    EXPECT_EQ(conduit->GetConduitWnd(), nullptr);
    // Tests the handle kept from before the stop: the window must be destroyed, not just no longer
    // reported.
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_FALSE(conduit->SendCommand(hWndOther, 2, 100, nullptr, 0));

    ASSERT_TRUE(conduit->StartConduit()) << "a stopped conduit starts again";
    EXPECT_TRUE(::IsWindow(conduit->GetConduitWnd()));
    ::DestroyWindow(hWndOther);
}

TEST_F(ConduitTest, SinkIsTakenOnlyAsASinkAndClearedByNull)
{
    CNotASink notASink;
    // The object answers IUnknownEx but returns null for the sink interface, which is what the
    // conduit has to notice.
    EXPECT_FALSE(m_Conduit->SetConduitSink(&notASink));
    // The failed set kept the sink: the peer's report still arrives.
    Raw(GoodRawPacket(IPC_COPYDATA_SEND, 7, 1, 4));
    // Raw has seen only the report so far; this packet is of the queued kind and needs the message
    // loop to reach the sink.
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_Sink.recorder.Data().size() == 1; }, kWaitMs));

    // With the sink cleared, packets are taken and dropped: the peer's report too, so a
    // second channel of the test waits for it.
    CPacketRecorder side;
    // Recorder, delegate and channel each build on the one before. Declared in this order, the
    // channel is destroyed first.
    CRecordingDelegate sideDelegate(side);
    ProcessMessage sideChannel(&sideDelegate);
    ASSERT_TRUE(sideChannel.Open());
    EXPECT_TRUE(m_Conduit->SetConduitSink(nullptr));
    tagPeerRaw raw = GoodRawPacket(IPC_COPYDATA_SEND, 7, 2, 4);
    // This command leaves from the side channel's window, so the packet must name the conduit as
    // its target. Window handles carry 32 significant bits, so the cast to DWORD loses nothing on
    // 64-bit Windows.
    raw.dwTarget = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(m_Conduit->GetConduitWnd()));
    tagPeerRaw atOnce = GoodRawPacket(IPC_COPYDATA_SYNC, 7, 3, 4);
    atOnce.dwTarget = raw.dwTarget;
    // Both ways of delivery are tried, queued and at once, because a cleared sink has to be
    // respected on both paths.
    for (const tagPeerRaw& packet : {raw, atOnce})
    {
        const size_t done = side.CountPeer(PEER_SUB_DONE);
        ASSERT_TRUE(sideChannel.SendData(m_Peer.Window(), PEER_MAIN, PEER_SUB_RAW, &packet, sizeof(packet)));
        ASSERT_TRUE(PumpMessagesUntil([&] { return side.CountPeer(PEER_SUB_DONE) > done; }, kWaitMs));
        EXPECT_EQ(side.packets.back().data.size(), sizeof(tagPeerDone));
    }
    // Runs what is still queued, so that a packet held back for the sink would show up in the
    // count below.
    DrainThreadQueue();
    EXPECT_EQ(m_Sink.recorder.Data().size(), 1u) << "nothing reached a cleared sink";

    // A sink set again hears what comes from then on, and nothing held from before.
    ASSERT_TRUE(m_Conduit->SetConduitSink(&m_Sink));
    Raw(GoodRawPacket(IPC_COPYDATA_SEND, 7, 4, 4));
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_Sink.recorder.Data().size() == 2; }, kWaitMs));
    DrainThreadQueue();
    const std::vector<ReceivedPacket> data = m_Sink.recorder.Data();
    ASSERT_EQ(data.size(), 2u);
    // Sub command 1 came before the sink was cleared and 4 after it was set again; 2 and 3, sent
    // in between, must not appear.
    EXPECT_EQ(data[0].wSubCmdID, 1);
    EXPECT_EQ(data[1].wSubCmdID, 4);
}

TEST_F(ConduitTest, SendCommandIsHandledBeforeItReturnsAndSendDataAfter)
{
    // The peer answers each packet from where it handles it: from inside our send for a
    // command, from its message loop for data.
    const BYTE close[] = {9, 8, 7};
    ASSERT_TRUE(m_Conduit->SendCommand(m_Peer.Window(), 2, 100, const_cast<BYTE*>(close), sizeof(close)));
    // Nothing is pumped between the send and this read, so the answer can only have come in while
    // SendCommand was running.
    std::vector<ReceivedPacket> data = m_Sink.recorder.Data();
    ASSERT_EQ(data.size(), 1u) << "the command was handled before SendCommand returned";
    EXPECT_EQ(data[0].wMainCmdID, 2);
    EXPECT_EQ(data[0].wSubCmdID, 100);
    EXPECT_EQ(data[0].data, std::vector<BYTE>(close, close + sizeof(close)));
    EXPECT_EQ(data[0].hWndSend, m_Peer.Window());

    ASSERT_TRUE(m_Conduit->SendData(m_Peer.Window(), 4, 101, const_cast<BYTE*>(close), sizeof(close)));
    EXPECT_EQ(m_Sink.recorder.Data().size(), 1u) << "data waits in the peer's queue";
    // (The peer may answer the first while this one waits for it: the second send takes
    // packets sent to the conduit meanwhile.)
    ASSERT_TRUE(m_Conduit->SendData(m_Peer.Window(), 2, 101));
    // Three in all: the answer to the command above, then the answers to the two data packets in
    // the order they were sent.
    ASSERT_TRUE(PumpSentUntil([&] { return m_Sink.recorder.Data().size() == 3; }, kWaitMs));
    data = m_Sink.recorder.Data();
    EXPECT_EQ(data[1].wSubCmdID, 101);
    EXPECT_EQ(data[1].data.size(), sizeof(close));
    EXPECT_EQ(data[2].wMainCmdID, 2);
    // A packet sent without data reaches the sink as a null pointer with size 0, not as a pointer
    // to an empty block.
    EXPECT_TRUE(data[2].bDataNull);
    EXPECT_TRUE(data[2].data.empty());
}

TEST_F(ConduitTest, CommandsAreHandledAtOnceAndEverythingElseFromTheMessageLoop)
{
    struct Case
    {
        ULONG_PTR dwData;
        bool bAtOnce;
    } const cases[] = {
        {IPC_COPYDATA_SYNC, true},
        {IPC_COPYDATA_SEND, false},
        {0, false},
        {0x999, false},
    };
    // Serves as the sub command and as the number of packets so far. In the third round it is 3: a
    // queued packet leaves the count at 2 after Raw, and the pump brings it to 3.
    WORD wSub = 0;
    for (const Case& c : cases)
    {
        tagPeerRaw raw = GoodRawPacket(c.dwData, 6, ++wSub, 12);
        // Makes the peer name a window other than its own as the sender, so the test can tell the
        // packet's wParam from the peer's main window.
        raw.bySender = PEER_SENDER_OTHER;
        Raw(raw);
        // The newest record is the peer's report, which carries the window it used. It has to be
        // read before the pump below, which can put the queued packet behind it.
        const HWND hWndOther = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(
            reinterpret_cast<const tagPeerDone*>(m_Sink.recorder.packets.back().data.data())->dwOtherWindow));
        ASSERT_NE(hWndOther, m_Peer.Window());
        // The peer's send has returned: what was handled at once is here already.
        EXPECT_EQ(m_Sink.recorder.Data().size(), c.bAtOnce ? size_t(wSub) : size_t(wSub - 1)) << std::hex << c.dwData;
        ASSERT_TRUE(PumpMessagesUntil([&] { return m_Sink.recorder.Data().size() == wSub; }, kWaitMs));
        const ReceivedPacket packet = m_Sink.recorder.Data().back();
        EXPECT_EQ(packet.wSubCmdID, wSub);
        EXPECT_EQ(packet.bInsideSend, c.bAtOnce) << std::hex << c.dwData;
        EXPECT_EQ(packet.hWndSend, hWndOther) << "the sink sees the wParam of the packet";
        EXPECT_EQ(packet.data, std::vector<BYTE>(12, 0x5A));
    }
}

TEST_F(ConduitTest, MalformedPacketsNeverReachTheSink)
{
    // In turn: 16 bytes where 12 are stated, a packet of just 7 bytes, a 2 in place of
    // IPC_VERSION, and 10241 bytes. The sub commands 1 to 4 would tell which one got through.
    const tagPeerRaw bad[] = {
        RawPacket(IPC_COPYDATA_SYNC, 16, IPC_VERSION, 12, 5, 1),
        RawPacket(IPC_COPYDATA_SEND, 7, IPC_VERSION, 7, 5, 2),
        RawPacket(IPC_COPYDATA_SEND, 8, 2, 8, 5, 3),
        RawPacket(IPC_COPYDATA_SYNC, 10241, IPC_VERSION, 10241, 5, 4),
    };
    for (const tagPeerRaw& raw : bad)
        Raw(raw);
    // A good packet without data goes last as a marker. Once it is in, the bad ones sent before it
    // have had their turn, so a count of one shows that they were dropped.
    Raw(GoodRawPacket(IPC_COPYDATA_SEND, 5, 9, 0));
    ASSERT_TRUE(PumpMessagesUntil([&] { return !m_Sink.recorder.Data().empty(); }, kWaitMs));
    // The wait above ends at the first packet, good or bad; draining brings in whatever else is
    // queued before the count.
    DrainThreadQueue();
    const std::vector<ReceivedPacket> data = m_Sink.recorder.Data();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].wSubCmdID, 9);
}

TEST_F(ConduitTest, PacketsOfTheLargestSizeCrossBothWaysAndLargerAreRefused)
{
    std::vector<BYTE> big(CONDUIT_MAX_DATA);
    // Values run 3, 10, 17 and so on, wrapping at 256, so shifted or cut data does not compare
    // equal.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = BYTE(i * 7 + 3);
    // The peer sends the same bytes back, so one command tests the largest size in both
    // directions.
    ASSERT_TRUE(m_Conduit->SendCommand(m_Peer.Window(), 1, 2, big.data(), WORD(big.size())));
    ASSERT_EQ(m_Sink.recorder.Data().size(), 1u);
    EXPECT_EQ(m_Sink.recorder.Data()[0].data, big);

    // One byte past the limit. Both kinds of send must refuse it, and the unchanged count shows
    // that no answer came back.
    big.push_back(0);
    EXPECT_FALSE(m_Conduit->SendCommand(m_Peer.Window(), 1, 3, big.data(), WORD(big.size())));
    EXPECT_FALSE(m_Conduit->SendData(m_Peer.Window(), 1, 3, big.data(), WORD(big.size())));
    EXPECT_EQ(m_Sink.recorder.Data().size(), 1u);
}

} // namespace
