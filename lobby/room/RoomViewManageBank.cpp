// The bank over the room connection: the lobby's bank window sends its requests through
// the room and gets the replies back; game-bank replies belong to the game client. And the
// prize pool that frame message 100/202 carries.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

namespace
{
// Of a main-5 message: the game client's bank writes 1 as the first byte, the lobby's 0.
constexpr BYTE kGameInsure = 1;
constexpr WORD kHundredChairs = 100;
constexpr DWORD kPrizePoolRepaint = 1000; // milliseconds between repaints of the amount

// One value for the whole program, as every room paints the same pool.
DWORD g_dwPrizePoolPaint = 0;
bool g_bPrizePoolPainted = false;
} // namespace

bool CRoomView::OnInsureMessage(const CWireMessage& message)
{
    // The game's own bank answers go to its client.
    if (message.Size() > 0 && message.Data()[0] == kGameInsure)
        return OnBankRelay(message);
    m_pKit->ForwardInsureMessage(message.MainCmd(), message.SubCmd(), message.Data(),
                                 static_cast<WORD>(message.Size()));
    return true;
}

bool CRoomView::SendInsureData(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    if (wMainCmdID != MDM_GR_INSURE || m_dwServiceStatus != ROOM_STATUS_SERVING)
        return false;
    if (m_TableGridView.GetChairCount() >= kHundredChairs && m_pIMySelfUserItem != nullptr &&
        m_pIMySelfUserItem->GetTableID() != INVALID_TABLE)
    {
        ShowRoomMessage(L"您已经在游戏中，请退出游戏再进行操作！", MB_ICONERROR, 30);
        return false;
    }
    return SendRoomRequest(wMainCmdID, wSubCmdID, pData, wDataSize);
}

bool CRoomView::OnPrizePoolFrame(const CWireMessage& message)
{
    // The game client gets it as every other frame message.
    OnGameRelay(message);
    m_lPrizePool = message.Head<tagPrizePoolMessage>().lPrizePool;
    const DWORD dwNow = ::GetTickCount();
    if (g_bPrizePoolPainted && dwNow - g_dwPrizePoolPaint <= kPrizePoolRepaint)
        return true;
    g_bPrizePoolPainted = true;
    g_dwPrizePoolPaint = dwNow;
    ++m_nPrizePoolPaints;
    CRect rcClient;
    GetClientRect(&rcClient);
    int nSplitterX = rcClient.Width();
    if (!m_bHideUserList && m_VorSplitter.m_hWnd != nullptr)
    {
        CRect rcSplitter;
        m_VorSplitter.GetWindowRect(&rcSplitter);
        ScreenToClient(&rcSplitter);
        nSplitterX = rcSplitter.left;
    }
    CRect rcPrize(nSplitterX - 544, 0, nSplitterX - 264, 30);
    InvalidateRect(&rcPrize, FALSE);
    UpdateWindow();
    return true;
}
