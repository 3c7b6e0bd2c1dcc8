// The server traffic the service reads before the kernel: game messages to the engine,
// bank replies to the view, and the frame commands of the table banner, the prize pool and
// the match. Every record is checked against the frame table first (GetChannelFrameTable).
#include <windows.h>

#include <string>

#include "game-frame/app/TableshellService.h"

#include "game-frame/app/PrizePoolUpdate.h"
#include "game-frame/app/TableshellEngine.h"
#include "game-frame/view/MatchRecords.h"
#include "game-frame/view/TableshellView.h"
#include "shared/ChannelMessageTable.h"
#include "shared/ChannelRecords.h"

static_assert(sizeof(CMD_GR_Match_Info) == GF_MATCH_INFO_SIZE);
static_assert(sizeof(CMD_GR_Match_Wait_Tip) == GF_MATCH_WAIT_TIP_SIZE);
static_assert(sizeof(CMD_GR_MatchResult) == GF_MATCH_RESULT_SIZE);
static_assert(sizeof(CMD_GR_Rank_Tip) == GF_RANK_TIP_SIZE);

const CTableshellService::Dispatcher& CTableshellService::FrameDispatcher()
{
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GR_INSURE, WIRE_ANY_SUB, &CTableshellService::OnBankReply},
        {MDM_GF_FRAME, SUB_GF_WAIT_DISTRIBUTE, &CTableshellService::OnWaitDistribute},
        {MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, &CTableshellService::OnSystemMessage},
        {MDM_GF_FRAME, SUB_GF_PRIZE_POOL, &CTableshellService::OnPrizePool},
        {MDM_GF_FRAME, SUB_GF_MATCH_INFO, &CTableshellService::OnMatchInfo},
        {MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, &CTableshellService::OnMatchWaitTip},
        {MDM_GF_FRAME, SUB_GF_MATCH_RESULT, &CTableshellService::OnMatchResult},
        {MDM_GF_FRAME, SUB_GF_RANK_TIP, &CTableshellService::OnRankTip},
    };
    static const Dispatcher dispatcher(GetChannelFrameTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

bool CTableshellService::OnEventSocket(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    if (wMainCmdID == MDM_GF_GAME)
        return m_pTableshellEngine != nullptr && m_pTableshellEngine->OnEventGameMessage(wSubCmdID, pData, wDataSize);
    if (wMainCmdID != MDM_GR_INSURE && wMainCmdID != MDM_GF_FRAME)
        return false;
    // A refused record is left to the kernel, which refuses it too and closes the client.
    bool bResult = false;
    const WireDispatchOutcome outcome =
        FrameDispatcher().Dispatch(*this, TCP_Command{wMainCmdID, wSubCmdID}, pData, wDataSize, bResult);
    return outcome == WireDispatchOutcome::Handled && bResult;
}

bool CTableshellService::OnBankReply(const CWireMessage& message)
{
    if (m_pTableshellView != nullptr)
        m_pTableshellView->OnEventInsureMessage(message.SubCmd(), message.Data(), static_cast<WORD>(message.Size()));
    return true;
}

bool CTableshellService::OnWaitDistribute(const CWireMessage&)
{
    if (m_pTableshellView != nullptr)
    {
        m_pTableshellView->m_bWaitDistribute = TRUE;
        // At once: the picture is all the player sees until a table is found.
        if (HWND hWndView = m_pTableshellView->GetSafeHwnd())
            ::RedrawWindow(hWndView, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return false;
}

bool CTableshellService::OnSystemMessage(const CWireMessage& message)
{
    const auto head = message.Head<tagSystemMessageHead>();
    if (m_pTableshellView != nullptr && head.wLength > 0 && (head.wType & SMT_TABLE_ROLL) != 0)
    {
        const std::wstring text = message.TailText();
        m_pTableshellView->AddGameTableMessage(text.c_str(), static_cast<WORD>(text.size()), head.wType);
    }
    // The kernel handles the message's other bits (chat, box, stop).
    return false;
}

bool CTableshellService::OnPrizePool(const CWireMessage& message)
{
    if (m_pIClientKernel == nullptr)
        return true;
    IClientUserItem* pMeUserItem = m_pIClientKernel->GetMeUserItem();
    UpdatePrizePool(message.Head<tagPrizePoolMessage>(), pMeUserItem != nullptr ? pMeUserItem->GetNickName() : nullptr,
                    ::GetTickCount());
    InvalidateWholeView();
    return false;
}

bool CTableshellService::OnMatchInfo(const CWireMessage& message)
{
    if (m_pTableshellView != nullptr)
    {
        const auto info = message.Head<CMD_GR_Match_Info>();
        m_pTableshellView->SetMatchInfo(&info);
        m_pTableshellView->SetMatchWaitTip(nullptr);
    }
    return true;
}

bool CTableshellService::OnMatchWaitTip(const CWireMessage& message)
{
    if (m_pTableshellView == nullptr)
        return true;
    if (message.Size() == 0)
    {
        m_pTableshellView->SetMatchWaitTip(nullptr);
        return true;
    }
    const auto tip = message.Head<CMD_GR_Match_Wait_Tip>();
    m_pTableshellView->SetMatchWaitTip(&tip);
    return true;
}

bool CTableshellService::OnMatchResult(const CWireMessage& message)
{
    if (m_pTableshellView != nullptr)
    {
        const auto result = message.Head<CMD_GR_MatchResult>();
        m_pTableshellView->SetMatchResult(&result);
        m_pTableshellView->SetMatchWaitTip(nullptr);
    }
    return true;
}

bool CTableshellService::OnRankTip(const CWireMessage& message)
{
    if (m_pTableshellView != nullptr)
    {
        const auto tip = message.Head<CMD_GR_Rank_Tip>();
        m_pTableshellView->SetRankTip(&tip);
    }
    return true;
}
