#pragma once
// A channel of the game clients' form in the test process, its recorder, and the peer
// process started against it; the peer's commands wait for its report.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shared/channel/ProcessMessage.h"
#include "tests/channel/ChannelTestSupport.h"
#include "tests/support/Pump.h"

namespace KivTest {

constexpr DWORD kChannelWaitMs = 10000;

inline DWORD HandleValue(HWND hWnd)
{
    return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(hWnd));
}

class ChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Channel.Open());
        ASSERT_TRUE(m_Peer.Start(m_Channel.GetWindow(), m_Recorder));
    }

    // Asks the peer (through the commander channel) and waits for its report with the sent
    // messages only, so that whatever the command made us queue stays queued.
    tagPeerDone Command(WORD wSub, const std::vector<BYTE>& record, ProcessMessage* pCommander = nullptr,
                        CPacketRecorder* pReports = nullptr)
    {
        ProcessMessage& commander = pCommander != nullptr ? *pCommander : m_Channel;
        CPacketRecorder& reports = pReports != nullptr ? *pReports : m_Recorder;
        const size_t before = reports.CountPeer(PEER_SUB_DONE);
        tagPeerDone done{};
        EXPECT_TRUE(commander.SendData(m_Peer.Window(), PEER_MAIN, wSub, record.data(), WORD(record.size())));
        EXPECT_TRUE(PumpSentUntil([&] { return reports.CountPeer(PEER_SUB_DONE) > before; }, kChannelWaitMs));
        for (auto it = reports.packets.rbegin(); it != reports.packets.rend(); ++it)
        {
            if (it->IsPeer(PEER_SUB_DONE) && it->data.size() == sizeof(done))
            {
                std::memcpy(&done, it->data.data(), sizeof(done));
                break;
            }
        }
        return done;
    }
    tagPeerDone Raw(tagPeerRaw raw, ProcessMessage* pCommander = nullptr, CPacketRecorder* pReports = nullptr)
    {
        std::vector<BYTE> record(sizeof(raw));
        std::memcpy(record.data(), &raw, sizeof(raw));
        return Command(PEER_SUB_RAW, record, pCommander, pReports);
    }
    tagPeerDone Send(ULONG_PTR dwMode, WORD wMain, WORD wSub, DWORD dwCount, const std::vector<BYTE>& data,
                     DWORD dwDataSize = 0xFFFFFFFF, HWND hWndTarget = nullptr)
    {
        return Command(PEER_SUB_SEND, SendCommandRecord(dwMode, wMain, wSub, dwCount, data, dwDataSize, hWndTarget));
    }
    bool PumpUntilData(size_t count)
    {
        return PumpMessagesUntil([&] { return m_Recorder.Data().size() >= count; }, kChannelWaitMs);
    }

    CPacketRecorder m_Recorder;
    CRecordingDelegate m_Delegate{m_Recorder};
    ProcessMessage m_Channel{&m_Delegate};
    CChannelPeer m_Peer;
};

} // namespace KivTest
