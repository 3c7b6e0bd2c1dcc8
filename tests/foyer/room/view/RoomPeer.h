// A room server of the test's own on 127.0.0.1: it takes one room connection at a time,
// sends the challenge, checks every request it gets against the room server's message
// table, and sends what the test hands it, in order. The test thread queues and reads;
// the peer's own thread talks to the socket.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "shared/Command.h"
#include "shared/wire/WireMessage.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace RoomTest
{
struct tagPeerRequest
{
    TCP_Command Command{};
    std::vector<BYTE> Data;
    WireVerdict Verdict = WireVerdict::Accepted; // against the room server's table
};

class CRoomPeer
{
public:
    static constexpr LONG kChallenge = 0x1234ABCD;

    CRoomPeer();
    ~CRoomPeer();
    CRoomPeer(const CRoomPeer&) = delete;
    CRoomPeer& operator=(const CRoomPeer&) = delete;

    WORD Port() const { return m_wPort; }
    bool IsListening() const { return m_hListener != INVALID_SOCKET; }

    void Send(WORD wMainCmdID, WORD wSubCmdID, std::vector<BYTE> data = {});
    template <class T>
    void SendRecord(WORD wMainCmdID, WORD wSubCmdID, const T& record)
    {
        std::vector<BYTE> bytes(sizeof(T));
        std::memcpy(bytes.data(), &record, sizeof(T));
        Send(wMainCmdID, wSubCmdID, std::move(bytes));
    }
    // Ends the current connection in order once what was queued before has gone out.
    void Disconnect();

    int Connections() const { return m_nConnections.load(); }
    bool IsConnected() const { return m_bConnected.load(); }
    // The room's answer to the challenge matched what a room must answer.
    bool ChallengeAnswered() const { return m_bChallengeAnswered.load(); }
    int ChallengeAnswers() const { return m_nChallengeAnswers.load(); }
    // Every request but the challenge answer, in arrival order.
    std::vector<tagPeerRequest> Requests() const;
    size_t CountRequests(WORD wMainCmdID, WORD wSubCmdID) const;
    // The last one of that command; false when none came.
    bool LastRequest(WORD wMainCmdID, WORD wSubCmdID, tagPeerRequest& request) const;

private:
    struct tagOutgoing
    {
        WORD wMainCmdID;
        WORD wSubCmdID;
        std::vector<BYTE> Data;
        bool bDisconnect;
    };

    void Run();
    void Serve(SOCKET hClient);
    void TakeRequest(TCP_Command command, std::vector<BYTE> data);
    bool Flush(SOCKET hClient);

    SOCKET m_hListener = INVALID_SOCKET;
    WORD m_wPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bConnected{false};
    std::atomic<int> m_nConnections{0};
    std::atomic<bool> m_bChallengeAnswered{false};
    std::atomic<int> m_nChallengeAnswers{0};
    mutable std::mutex m_Lock;
    std::vector<tagOutgoing> m_Outbox;
    std::vector<tagPeerRequest> m_Requests;
    std::thread m_Thread;
};
} // namespace RoomTest
