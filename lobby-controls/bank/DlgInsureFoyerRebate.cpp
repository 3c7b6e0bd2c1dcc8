// The lobby's bank: the rebate (state, claim, log) and the auction (rows, commit). A claim
// and a commit move money: a second one while the first waits does nothing, and a link
// that drops under them is never asked again on its own.
#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/bank/DlgInsureFoyer.h"

#include "lobby-controls/bank/InsureRequestKit.h"
#include "lobby-controls/mission/IpServerSocket.h"
#include "platform/keel/KivService.h"
#include "shared/ServerMessageTable.h"

namespace
{
// After a claim the safe holds more: its amounts are asked for once the reply is done.
constexpr UINT WM_INSURE_CLAIMED = WM_APP + 0x2C1;

constexpr LPCWSTR kRebateLinkFailure = L"连接服务器超时，元宝返还查询失败，请稍后再次重试！";
constexpr LPCWSTR kRebateShut = L"与服务器的连接异常断开了，记录查询失败！";
constexpr LPCWSTR kAuctionLinkFailure = L"连接服务器超时，拍卖行提交失败，请稍后再次重试！";
constexpr LPCWSTR kAuctionShut = L"与服务器的连接异常断开了，提交拍卖信息失败！";
} // namespace

bool CDlgInsureFoyer::MoneyRequestWaiting() const
{
    return GetActiveStatus() && ((m_bRebatePending && m_cbRebateAction == INSURE_REBATE_CLAIM) || m_bAuctionPending);
}

void CDlgInsureFoyer::PerformQueryAgentRecord(SYSTEMTIME day, BYTE cbAllDays)
{
    if (MoneyRequestWaiting())
        return;
    ClearPending();
    m_bRebatePending = 1;
    m_cbRebateAction = INSURE_REBATE_LOG;
    m_RecordDay = day;
    m_cbAllDays = cbAllDays;
    StartMission(&m_DlgInsureRebate);
}

void CDlgInsureFoyer::PerformQueryAgentScore(BYTE cbAction)
{
    if (MoneyRequestWaiting())
        return;
    ClearPending();
    m_bRebatePending = 1;
    m_cbRebateAction = cbAction;
    StartMission(&m_DlgInsureRebate);
}

void CDlgInsureFoyer::PerformAuctionRefresh()
{
    if (MoneyRequestWaiting())
        return;
    ClearPending();
    m_MissionManager.AvtiveMissionItem(this, false);
}

void CDlgInsureFoyer::PerformAuctionCommit(const tagPresellCommodityInfo (&rows)[3], LPCWSTR pszAccount)
{
    if (MoneyRequestWaiting())
        return;
    ClearPending();
    m_bAuctionPending = 1;
    ::CopyMemory(m_AuctionRows, rows, sizeof(m_AuctionRows));
    ::ZeroMemory(m_szAuctionAccount, sizeof(m_szAuctionAccount));
    ::lstrcpynW(m_szAuctionAccount, pszAccount != nullptr ? pszAccount : L"", 64);
    StartMission(&m_DlgInsureAuction);
}

bool CDlgInsureFoyer::SendRebateRequest(bool& bSent)
{
    const DWORD dwUserID = InsureRequest::UserID();
    if (m_bRebatePending && m_cbRebateAction == INSURE_REBATE_LOG)
    {
        tagRebateLogRequest request{};
        request.dwUserID = dwUserID;
        request.cbAllDays = m_cbAllDays;
        request.Day = m_RecordDay;
        bSent = InsureRequest::Send(m_MissionManager, SUB_GP_REBATE_LOG_QUERY, request);
    }
    else if (m_bRebatePending)
    {
        tagRebateQueryRequest request{};
        request.dwUserID = dwUserID;
        request.dwClientAddr = CIpServerSocket::s_dwMyIp;
        request.cbAction = m_cbRebateAction;
        CKivService::GetMachineIDEx(request.szMachineID);
        bSent = InsureRequest::Send(m_MissionManager, SUB_GP_REBATE_QUERY, request);
    }
    else if (m_bAuctionPending)
    {
        tagAuctionCommitRequest request{};
        request.dwUserID = dwUserID;
        request.dwClientAddr = CIpServerSocket::s_dwMyIp;
        CKivService::GetMachineIDEx(request.szMachineID);
        ::CopyMemory(request.szAccount, m_szAuctionAccount, sizeof(request.szAccount));
        ::CopyMemory(request.Rows, m_AuctionRows, sizeof(request.Rows));
        bSent = InsureRequest::Send(m_MissionManager, SUB_GP_AUCTION_COMMIT, request);
    }
    else
        return false;
    return true;
}

LPCWSTR CDlgInsureFoyer::FailRebatePending(bool bShut)
{
    if (m_bRebatePending)
    {
        m_DlgInsureRebate.EnableControls();
        return bShut ? kRebateShut : kRebateLinkFailure;
    }
    m_DlgInsureAuction.EnableControls();
    return bShut ? kAuctionShut : kAuctionLinkFailure;
}

BOOL CDlgInsureFoyer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INSURE_CLAIMED)
    {
        if (!GetActiveStatus())
            QueryUserInsureInfo();
        *pResult = 0;
        return TRUE;
    }
    return CDlgInsureMain::OnMessage(message, wParam, lParam, pResult);
}

bool CDlgInsureFoyer::OnRebateState(const CWireMessage& message)
{
    const tagRebateStateReply reply = message.Head<tagRebateStateReply>();
    const bool bClaimed = m_bRebatePending && m_cbRebateAction == INSURE_REBATE_CLAIM;
    m_DlgInsureRebate.ShowRebate(reply.lRebate, reply.lRebateUnit);
    Conclude();
    if (bClaimed && m_hWnd != nullptr)
        PostMessage(WM_INSURE_CLAIMED, 0, 0);
    ShowReplyText(message.TailText(), MB_ICONINFORMATION);
    return true;
}

bool CDlgInsureFoyer::OnRebateFailure(const CWireMessage& message)
{
    Conclude();
    m_DlgInsureRebate.EnableControls();
    ShowReplyText(message.TailText(), MB_ICONERROR);
    return true;
}

bool CDlgInsureFoyer::OnRebateLogLine(const CWireMessage& message)
{
    m_DlgInsureRebate.AddRecord(message.Head<tagInsureRecord>());
    return true;
}

bool CDlgInsureFoyer::OnRebateLogEnd(const CWireMessage&)
{
    Conclude();
    m_DlgInsureRebate.EndList();
    m_DlgInsureRebate.EnableControls();
    return true;
}

bool CDlgInsureFoyer::OnAuctionInfo(const CWireMessage& message)
{
    const tagAuctionInfoReply reply = message.Head<tagAuctionInfoReply>();
    message.FieldText(m_UserInsureInfo.szAuctionAccount, WIRE_FIELD(tagAuctionInfoReply, szAccount));
    ::CopyMemory(m_UserInsureInfo.Rows, reply.Rows, sizeof(reply.Rows));
    m_DlgInsureAuction.ShowInsureInfo();
    return true;
}

bool CDlgInsureFoyer::OnAuctionResult(const CWireMessage& message)
{
    CWireReader reader = message.Tail();
    reader.ReadDword();
    const std::wstring text = reader.IsValid() ? reader.ReadRestText() : std::wstring();
    Conclude();
    if (m_DlgInsureAuction.m_hWnd != nullptr)
    {
        m_DlgInsureAuction.EnableControls();
        ShowReplyText(text, MB_ICONINFORMATION);
    }
    return true;
}
