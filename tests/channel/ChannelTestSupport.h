#pragma once
// The channel tests' other process (ChannelPeer.exe, tests/channel/peer/PeerProtocol.h),
// a recorder of what reaches a receiver, and waits on the thread's messages.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/channel/ProcessMessage.h"
#include "tests/channel/peer/PeerProtocol.h"

namespace KivTest {

struct ReceivedPacket
{
    WORD wMainCmdID;
    WORD wSubCmdID;
    std::vector<BYTE> data;
    bool bDataNull;
    HWND hWndSend;
    bool bInsideSend; // handed over while its sender still waited in SendMessage

    bool IsPeer(WORD wSub) const { return wMainCmdID == PEER_MAIN && wSubCmdID == wSub; }
};

// Everything a receiver hands over, in order; the peer's announcement and reports too.
class CPacketRecorder
{
public:
    void Record(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize, HWND hWndSend);

    std::vector<ReceivedPacket> packets;
    // Called after a packet is recorded (the test's reaction inside the delivery).
    std::function<void(const ReceivedPacket&)> onPacket;

    // Packets outside PEER_MAIN (what a test sent through the peer).
    std::vector<ReceivedPacket> Data() const;
    size_t CountPeer(WORD wSub) const;
};

class CRecordingDelegate final : public ProcessMessage::Delegate
{
public:
    explicit CRecordingDelegate(CPacketRecorder& recorder) : m_Recorder(recorder) {}
    bool OnProcessMessage(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize, HWND hWndSend) override
    {
        m_Recorder.Record(wMainCmdID, wSubCmdID, pData, wDataSize, hWndSend);
        return true;
    }

private:
    CPacketRecorder& m_Recorder;
};

// ChannelPeer.exe, started with the home window on its command line, ended with the test
// (a job object) if it does not end by itself.
class CChannelPeer
{
public:
    CChannelPeer() = default;
    CChannelPeer(const CChannelPeer&) = delete;
    CChannelPeer& operator=(const CChannelPeer&) = delete;
    ~CChannelPeer();

    // Starts the peer and waits (pumping) until the recorder of hWndHome has its HELLO.
    bool Start(HWND hWndHome, CPacketRecorder& recorder);
    HWND Window() const { return m_hWndPeer; }
    // Waits for the process to end; its exit code, or STILL_ACTIVE.
    DWORD WaitExit(DWORD dwTimeoutMs);

private:
    PROCESS_INFORMATION m_Process{};
    HANDLE m_hJob = nullptr;
    HWND m_hWndPeer = nullptr;
};

// Commands to the peer, sent (mode 0x201, queued there) by whatever sends them.
using SendFn = std::function<bool(HWND hWndPeer, WORD wMain, WORD wSub, const void* pData, WORD wSize)>;

tagPeerRaw RawPacket(ULONG_PTR dwData, DWORD cbData, WORD wVersion, WORD wPacketSize, WORD wMain, WORD wSub);
// A well-formed hand-made packet of wDataSize data bytes (filled with cbFill).
tagPeerRaw GoodRawPacket(ULONG_PTR dwData, WORD wMain, WORD wSub, WORD wDataSize, BYTE cbFill = 0x5A);
std::vector<BYTE> SendCommandRecord(ULONG_PTR dwMode, WORD wMain, WORD wSub, DWORD dwCount,
                                    const std::vector<BYTE>& data, DWORD dwDataSize = 0xFFFFFFFF,
                                    HWND hWndTarget = nullptr);

// The thread's sent messages only (the packets sent to its windows); nothing posted is
// taken, so queued packets stay queued.
void DispatchSentOnly();
bool PumpSentUntil(const std::function<bool()>& done, DWORD dwTimeoutMs);
// Every message of the thread until none is left.
void DrainThreadQueue();

} // namespace KivTest
