#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomPeer.h"

#include "lobby-controls/mission/GateTable.h"
#include "shared/RoomMessageTable.h"
#include "shared/wire/Handshake.h"
#include "tests/wirebox/WireboxTestSupport.h"

namespace RoomTest
{
CRoomPeer::CRoomPeer()
{
    m_hListener = ListenLoopback(m_wPort);
    if (m_hListener != INVALID_SOCKET)
        m_Thread = std::thread([this] { Run(); });
}

CRoomPeer::~CRoomPeer()
{
    m_bStop = true;
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_hListener != INVALID_SOCKET)
        ::closesocket(m_hListener);
}

void CRoomPeer::Send(WORD wMainCmdID, WORD wSubCmdID, std::vector<BYTE> data)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Outbox.push_back(tagOutgoing{wMainCmdID, wSubCmdID, std::move(data), false});
}

void CRoomPeer::Disconnect()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Outbox.push_back(tagOutgoing{0, 0, {}, true});
}

std::vector<tagPeerRequest> CRoomPeer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Requests;
}

size_t CRoomPeer::CountRequests(WORD wMainCmdID, WORD wSubCmdID) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    size_t nCount = 0;
    for (const tagPeerRequest& request : m_Requests)
        if (request.Command.wMainCmdID == wMainCmdID && request.Command.wSubCmdID == wSubCmdID)
            ++nCount;
    return nCount;
}

bool CRoomPeer::LastRequest(WORD wMainCmdID, WORD wSubCmdID, tagPeerRequest& request) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (auto it = m_Requests.rbegin(); it != m_Requests.rend(); ++it)
    {
        if (it->Command.wMainCmdID == wMainCmdID && it->Command.wSubCmdID == wSubCmdID)
        {
            request = *it;
            return true;
        }
    }
    return false;
}

void CRoomPeer::Run()
{
    while (!m_bStop)
    {
        if (!WaitReadable(m_hListener, 20))
            continue;
        SOCKET hClient = ::accept(m_hListener, nullptr, nullptr);
        if (hClient == INVALID_SOCKET)
            continue;
        ++m_nConnections;
        m_bConnected = true;
        Serve(hClient);
        m_bConnected = false;
        ::closesocket(hClient);
    }
}

void CRoomPeer::Serve(SOCKET hClient)
{
    const LONG lChallenge = kChallenge;
    if (!SendFrame(hClient, SOCKET_CHALLENGE, SOCKET_CHALLENGE, &lChallenge, sizeof(lChallenge)))
        return;
    while (!m_bStop)
    {
        if (!Flush(hClient))
            return;
        if (!WaitReadable(hClient, 10))
            continue;
        tagReceivedFrame frame;
        if (!RecvFrame(hClient, frame, 2000))
            return; // the room closed (or broke the framing)
        TakeRequest(frame.Command, std::move(frame.Data));
    }
}

void CRoomPeer::TakeRequest(TCP_Command command, std::vector<BYTE> data)
{
    if (command.wMainCmdID == SOCKET_CHALLENGE && command.wSubCmdID == SOCKET_CHALLENGE)
    {
        WCHAR szExpected[CHALLENGE_ANSWER_CHARS] = {};
        MakeChallengeAnswer(kChallenge, CGateTable::GetChallengeAddend(), szExpected);
        ++m_nChallengeAnswers;
        m_bChallengeAnswered = data.size() == sizeof(szExpected) &&
                               std::memcmp(data.data(), szExpected, sizeof(szExpected)) == 0;
        return;
    }
    tagPeerRequest request;
    request.Command = command;
    request.Verdict = GetRoomServerTable().Check(command.wMainCmdID, command.wSubCmdID, WireReceiver::Server,
                                                 data.data(), data.size(), nullptr);
    request.Data = std::move(data);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Requests.push_back(std::move(request));
}

bool CRoomPeer::Flush(SOCKET hClient)
{
    std::vector<tagOutgoing> outgoing;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        outgoing.swap(m_Outbox);
    }
    for (size_t i = 0; i < outgoing.size(); ++i)
    {
        const tagOutgoing& out = outgoing[i];
        if (out.bDisconnect)
        {
            ::shutdown(hClient, SD_SEND);
            // What was queued after the close waits for the next connection.
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Outbox.insert(m_Outbox.begin(), outgoing.begin() + static_cast<std::ptrdiff_t>(i) + 1, outgoing.end());
            return false;
        }
        if (!SendFrame(hClient, out.wMainCmdID, out.wSubCmdID, out.Data.data(), out.Data.size()))
            return false;
    }
    return true;
}
} // namespace RoomTest
