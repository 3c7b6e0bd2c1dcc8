#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/bank/DlgInsureFoyer.h"

#include "lobby-controls/bank/InsureRequestKit.h"
#include "lobby-controls/mission/IpServerSocket.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivService.h"
#include "shared/RoomMessageTable.h"
#include "shared/RoomRecords.h"
#include "shared/ServerMessageTable.h"

#include <cwchar>

namespace
{
constexpr UINT WM_BANK_AMOUNTS = 2704;
constexpr BYTE kLobbyInsure = 0; // the first byte of the lobby's main-5 records

struct tagPendingTexts
{
    LPCWSTR pszLinkFailure;
    LPCWSTR pszShut;
};
constexpr tagPendingTexts kSaveTexts = {L"连接服务器超时，元宝存入失败，请稍后再次重试！",
                                        L"与服务器的连接异常断开了，元宝存入失败！"};
constexpr tagPendingTexts kTakeTexts = {L"连接服务器超时，元宝取出失败，请稍后再次重试！",
                                        L"与服务器的连接异常断开了，元宝取出失败！"};
constexpr tagPendingTexts kInfoTexts = {L"连接服务器超时，保险柜资料获取失败！",
                                        L"与服务器的连接异常断开了，保险柜资料获取失败！"};
constexpr tagPendingTexts kGameTexts = {L"连接服务器超时，游戏元宝查询失败，请稍后再次重试！",
                                        L"与服务器的连接异常断开了，游戏元宝获取失败！"};
constexpr tagPendingTexts kPasswordTexts = {L"连接服务器超时，修改密码失败，请稍后再次重试！",
                                            L"与服务器的连接异常断开了，修改密码失败！"};
constexpr tagPendingTexts kLogonTexts = {L"连接服务器超时，登陆保管箱失败，请稍后再次重试！",
                                         L"与服务器的连接异常断开了，登录保险箱失败！"};

constexpr tagPendingTexts kTransferTexts = {L"连接服务器超时，元宝赠送失败，请稍后再次重试！",
                                            L"与服务器的连接异常断开了，元宝赠送失败！"};
constexpr tagPendingTexts kRecordTexts = {L"连接服务器超时，赠送记录查询失败，请稍后再次重试！",
                                          L"与服务器的连接异常断开了，记录查询失败！"};

using InsureRequest::Send;
using InsureRequest::UserID;

// The MD5 text of a password cut to 33 characters; the cut copy is wiped.
void PasswordText(LPCWSTR pszPassword, WCHAR (&szMd5)[33])
{
    WCHAR szCut[34] = {};
    ::lstrcpynW(szCut, pszPassword != nullptr ? pszPassword : L"", 34);
    if (!CKivEncrypt::MD5Encrypt(szCut, szMd5))
        szMd5[0] = 0;
    SecureZeroMemory(szCut, sizeof(szCut));
}
} // namespace

CDlgInsureFoyer::CDlgInsureFoyer()
{
    m_MissionManager.InsertMissionItem(this);
}

CDlgInsureFoyer::~CDlgInsureFoyer()
{
    if (GetActiveStatus())
        m_MissionManager.ConcludeMissionItem(this, false);
    m_MissionManager.DeleteMissionItem(this);
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
    SecureZeroMemory(m_szPasswordNew, sizeof(m_szPasswordNew));
}

bool CDlgInsureFoyer::StartMission(CDlgInsureItem* pPane)
{
    m_bRetried = false;
    if (pPane != nullptr && pPane->m_hWnd != nullptr)
        pPane->DisableControls();
    if (m_bLogonPending && m_DlgInsureLogon.m_hWnd != nullptr)
        m_DlgInsureLogon.DisableControls();
    if (m_MissionManager.AvtiveMissionItem(this, false))
        return true;
    FailPending(false);
    return false;
}

void CDlgInsureFoyer::Conclude()
{
    ClearPending();
    m_bRetried = false;
    m_MissionManager.ConcludeMissionItem(this, false);
    OnMissionConclude();
}

void CDlgInsureFoyer::PerformQueryInfo()
{
    // The caller (QueryUserInsureInfo) has set the info flag alone.
    m_bQueryWithAddress = false;
    StartMission(nullptr);
}

void CDlgInsureFoyer::PerformQueryGameScore(WORD wKindID)
{
    ClearPending();
    m_bGamePending = 1;
    m_wKindID = wKindID;
    StartMission(&m_DlgInsureAccess);
}

void CDlgInsureFoyer::PerformSaveScore(WORD wKindID, INT64 lAmount)
{
    ClearPending();
    m_bSavePending = 1;
    SendAmountRequest(SUB_GR_BANK_SAVE, wKindID, lAmount);
}

void CDlgInsureFoyer::PerformTakeScore(WORD wKindID, INT64 lAmount)
{
    ClearPending();
    m_bTakePending = 1;
    SendAmountRequest(SUB_GR_BANK_TAKE, wKindID, lAmount);
}

// A save or take goes through the room that hosts the bank, else on the bank's own link.
void CDlgInsureFoyer::SendAmountRequest(WORD wSubCmdID, WORD wKindID, INT64 lAmount)
{
    m_wKindID = wKindID;
    m_lAmount = lAmount;
    tagBankAmount record{kLobbyInsure, lAmount};
    if (m_pIInsureHostLink != nullptr &&
        m_pIInsureHostLink->SendInsureRequest(wSubCmdID, &record, sizeof(record), wKindID))
    {
        m_DlgInsureAccess.DisableControls();
        return;
    }
    StartMission(&m_DlgInsureAccess);
}

void CDlgInsureFoyer::PerformModifyInsurePassword(LPCWSTR pszOld, LPCWSTR pszNew)
{
    ClearPending();
    m_bPasswordPending = 1;
    PasswordText(pszOld, m_szPassword);
    PasswordText(pszNew, m_szPasswordNew);
    StartMission(&m_DlgInsurePassword);
}

void CDlgInsureFoyer::PerformLogon(LPCWSTR pszPassword)
{
    ClearPending();
    m_bLogonPending = 1;
    PasswordText(pszPassword, m_szPassword);
    StartMission(nullptr);
}

void CDlgInsureFoyer::PerformTransferScore(BYTE cbByName, LPCWSTR pszTarget, INT64 lAmount)
{
    // One gift at a time: a second click while one runs sends nothing.
    if (m_bTransferPending)
        return;
    ClearPending();
    m_bTransferPending = 1;
    m_bTargetTaken = false;
    m_cbByName = cbByName != 0 ? 1 : 0;
    ::lstrcpynW(m_szTarget, pszTarget != nullptr ? pszTarget : L"", 32);
    m_lAmount = lAmount;
    StartMission(&m_DlgInsureTransfer);
}

void CDlgInsureFoyer::PerformQueryRecord(const SYSTEMTIME& day, BYTE cbAllDays)
{
    if (m_bRecordPending)
        return;
    ClearPending();
    m_bRecordPending = 1;
    m_RecordDay = day;
    m_cbAllDays = cbAllDays != 0 ? 1 : 0;
    StartMission(&m_DlgInsureRecord);
}

bool CDlgInsureFoyer::OnEventMissionLink(INT nErrorCode)
{
    if (nErrorCode != 0)
    {
        // The socket has tried its gates already; nothing was sent.
        FailPending(false);
        OnMissionConclude();
        return true;
    }
    const DWORD dwUserID = UserID();
    const DWORD dwAddress = CIpServerSocket::s_dwMyIp;
    bool bSent = true;
    if (m_bSavePending)
    {
        tagInsureSaveRequest request{};
        request.dwUserID = dwUserID;
        request.dwClientAddr = dwAddress;
        request.wKindID = m_wKindID;
        request.lAmount = m_lAmount;
        CKivService::GetMachineIDEx(request.szMachineID);
        bSent = Send(m_MissionManager, SUB_GP_INSURE_SAVE, request);
    }
    else if (m_bTakePending)
    {
        tagInsureTakeRequest request{};
        request.dwUserID = dwUserID;
        request.wKindID = m_wKindID;
        request.dwClientAddr = dwAddress;
        request.lAmount = m_lAmount;
        CKivService::GetMachineIDEx(request.szMachineID);
        bSent = Send(m_MissionManager, SUB_GP_INSURE_TAKE, request);
    }
    else if (m_bTransferPending)
    {
        tagInsureTransferCheck request{};
        request.cbByName = m_cbByName;
        ::lstrcpynW(request.szTarget, m_szTarget, 32);
        bSent = Send(m_MissionManager, SUB_GP_INSURE_TRANSFER_CHECK, request);
    }
    else if (m_bInfoPending)
    {
        tagInsureQueryRequest request{dwUserID, m_bQueryWithAddress ? dwAddress : 0};
        bSent = Send(m_MissionManager, SUB_GP_INSURE_QUERY, request);
    }
    else if (m_bRecordPending)
    {
        tagInsureRecordQuery request{dwUserID, m_cbAllDays, m_RecordDay};
        bSent = Send(m_MissionManager, SUB_GP_INSURE_RECORD_QUERY, request);
    }
    else if (m_bPasswordPending)
    {
        tagInsurePasswordRequest request{};
        request.dwUserID = dwUserID;
        request.dwClientAddr = dwAddress;
        ::lstrcpynW(request.szNewPassword, m_szPasswordNew, 33);
        ::lstrcpynW(request.szOldPassword, m_szPassword, 33);
        bSent = Send(m_MissionManager, SUB_GP_INSURE_PASSWORD, request);
        SecureZeroMemory(&request, sizeof(request));
    }
    else if (m_bLogonPending)
    {
        tagInsureLogonRequest request{};
        request.dwUserID = dwUserID;
        request.dwClientAddr = dwAddress;
        ::lstrcpynW(request.szPassword, m_szPassword, 33);
        CKivService::GetMachineIDEx(request.szMachineID);
        bSent = Send(m_MissionManager, SUB_GP_INSURE_LOGON, request);
        SecureZeroMemory(&request, sizeof(request));
    }
    else if (m_bGamePending)
    {
        tagInsureGameQueryRequest request{dwUserID, dwAddress, m_wKindID};
        bSent = Send(m_MissionManager, SUB_GP_INSURE_GAME_QUERY, request);
    }
    else
        SendRebateRequest(bSent);
    if (!bSent)
    {
        m_MissionManager.ConcludeMissionItem(this, false);
        FailPending(false);
        OnMissionConclude();
    }
    return true;
}

bool CDlgInsureFoyer::OnEventMissionShut(BYTE cbShutReason)
{
    if (cbShutReason == SHUT_REASON_NORMAL)
        return true;
    // A query may be asked again; a money request or a change is never sent twice.
    const bool bReadOnly = m_bInfoPending || m_bGamePending || m_bLogonPending ||
                           (m_bRebatePending && m_cbRebateAction != INSURE_REBATE_CLAIM);
    if (bReadOnly && !m_bRetried)
    {
        m_bRetried = true;
        if (m_MissionManager.AvtiveMissionItem(this, true))
            return true;
    }
    FailPending(true);
    OnMissionConclude();
    return true;
}

void CDlgInsureFoyer::FailPending(bool bShut)
{
    const auto text = [bShut](const tagPendingTexts& texts) { return bShut ? texts.pszShut : texts.pszLinkFailure; };
    LPCWSTR pszText = nullptr;
    if (m_bSavePending || m_bTakePending || m_bGamePending)
    {
        pszText = text(m_bSavePending ? kSaveTexts : m_bTakePending ? kTakeTexts : kGameTexts);
        m_DlgInsureAccess.EnableControls();
    }
    else if (m_bInfoPending)
    {
        pszText = text(kInfoTexts);
        // The auction pane waits for the rows, on a shut too.
        m_DlgInsureAuction.EnableControls();
    }
    else if (m_bTransferPending)
    {
        pszText = text(kTransferTexts);
        m_bTargetTaken = false;
        m_DlgInsureTransfer.EnableControls();
    }
    else if (m_bRecordPending)
    {
        pszText = text(kRecordTexts);
        m_DlgInsureRecord.EnableControls();
    }
    else if (m_bRebatePending || m_bAuctionPending)
        pszText = FailRebatePending(bShut);
    else if (m_bPasswordPending)
    {
        pszText = text(kPasswordTexts);
        m_DlgInsurePassword.EnableControls();
    }
    else if (m_bLogonPending)
    {
        ClearPending();
        SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
        if (m_DlgInsureLogon.m_hWnd == nullptr)
            return;
        if (!bShut)
            return m_DlgInsureLogon.OnLogonRefused(kLogonTexts.pszLinkFailure);
        m_DlgInsureLogon.Reset();
        ShowInsureMessage(&m_DlgInsureLogon, kLogonTexts.pszShut, MB_ICONERROR, 30);
        return;
    }
    ClearPending();
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
    SecureZeroMemory(m_szPasswordNew, sizeof(m_szPasswordNew));
    if (pszText != nullptr)
        ShowInsureMessage(nullptr, pszText, MB_ICONERROR, 30);
}

void CDlgInsureFoyer::NotifyAmounts(INT64 lCarried, INT64 lSafe)
{
    INT64 amounts[2] = {lCarried, lSafe};
    if (HWND hMain = GetAmountsWindow())
        ::SendMessageW(hMain, WM_BANK_AMOUNTS, reinterpret_cast<WPARAM>(amounts), 0);
}

void CDlgInsureFoyer::StoreAmounts(INT64 lCarried, INT64 lSafe, bool bNotify)
{
    m_UserInsureInfo.lUserScore = lCarried;
    m_UserInsureInfo.lUserInsure = lSafe;
    if (bNotify)
        NotifyAmounts(lCarried, lSafe);
    m_DlgInsureAccess.SetGameAmount(lCarried);
    m_DlgInsureAccess.EnableControls();
}

void CDlgInsureFoyer::ShowReplyText(const std::wstring& text, UINT uType)
{
    if (!text.empty())
        ShowInsureMessage(nullptr, text.c_str(), uType, 60);
}

const CWireDispatcher<CDlgInsureFoyer>& CDlgInsureFoyer::Replies()
{
    using Dispatcher = CWireDispatcher<CDlgInsureFoyer>;
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_INFO, &CDlgInsureFoyer::OnInsureInfo},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_DONE, &CDlgInsureFoyer::OnInsureDone},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_FAILURE, &CDlgInsureFoyer::OnInsureFailure},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_LOGON_OK, &CDlgInsureFoyer::OnLogonAccepted},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_LOGON_FAIL, &CDlgInsureFoyer::OnLogonRefused},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_GAME, &CDlgInsureFoyer::OnInsureGame},
        {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS, &CDlgInsureFoyer::OnOperateSuccess},
        {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE, &CDlgInsureFoyer::OnOperateFailure},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER_TARGET, &CDlgInsureFoyer::OnTransferTarget},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER_RECEIPT, &CDlgInsureFoyer::OnTransferReceipt},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD, &CDlgInsureFoyer::OnRecordRow},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD_END, &CDlgInsureFoyer::OnRecordEnd},
        {MDM_GP_USER_SERVICE, SUB_GP_REBATE_STATE, &CDlgInsureFoyer::OnRebateState},
        {MDM_GP_USER_SERVICE, SUB_GP_REBATE_FAILURE, &CDlgInsureFoyer::OnRebateFailure},
        {MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_END, &CDlgInsureFoyer::OnRebateLogEnd},
        {MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_LINE, &CDlgInsureFoyer::OnRebateLogLine},
        {MDM_GP_USER_SERVICE, SUB_GP_AUCTION_INFO, &CDlgInsureFoyer::OnAuctionInfo},
        {MDM_GP_USER_SERVICE, SUB_GP_AUCTION_RESULT, &CDlgInsureFoyer::OnAuctionResult},
    };
    static const Dispatcher dispatcher(GetServerMessageTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

const CWireDispatcher<CDlgInsureFoyer>& CDlgInsureFoyer::RoomReplies()
{
    using Dispatcher = CWireDispatcher<CDlgInsureFoyer>;
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GR_INSURE, SUB_GR_BANK_INFO, &CDlgInsureFoyer::OnRoomInfo},
        {MDM_GR_INSURE, SUB_GR_BANK_DONE, &CDlgInsureFoyer::OnRoomDone},
        {MDM_GR_INSURE, SUB_GR_BANK_FAILURE, &CDlgInsureFoyer::OnRoomFailure},
        {MDM_GR_INSURE, SUB_GR_BANK_TARGET, &CDlgInsureFoyer::OnRoomTarget},
    };
    static const Dispatcher dispatcher(GetRoomBankTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

bool CDlgInsureFoyer::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    if (Command.wMainCmdID != MDM_GP_USER_SERVICE)
        return true;
    bool bResult = true;
    Replies().Dispatch(*this, Command, pData, wDataSize, bResult);
    return bResult;
}

bool CDlgInsureFoyer::OnServerInsureMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    if (wMainCmdID != MDM_GR_INSURE)
        return true;
    bool bResult = true;
    const WireDispatchOutcome outcome =
        RoomReplies().Dispatch(*this, TCP_Command{wMainCmdID, wSubCmdID}, pData, wDataSize, bResult);
    return outcome == WireDispatchOutcome::Refused ? false : bResult;
}

bool CDlgInsureFoyer::OnInsureInfo(const CWireMessage& message)
{
    const tagInsureInfoReply reply = message.Head<tagInsureInfoReply>();
    ::CopyMemory(m_UserInsureInfo.wReserved, reply.wReserved, sizeof(reply.wReserved));
    m_UserInsureInfo.lTransferLeast = reply.lMinTransfer;
    message.FieldText(m_UserInsureInfo.szAuctionAccount, WIRE_FIELD(tagInsureInfoReply, szAuctionAccount));
    ::CopyMemory(m_UserInsureInfo.Rows, reply.Rows, sizeof(reply.Rows));
    m_bInfoReceived = true;
    Conclude();
    StoreAmounts(reply.lCarried, reply.lSafe, true);
    m_DlgInsureAuction.EnableControls();
    m_DlgInsureAuction.ShowInsureInfo();
    if (m_DlgInsureTransfer.m_hWnd != nullptr)
        m_DlgInsureTransfer.Invalidate(TRUE);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return true;
}

bool CDlgInsureFoyer::OnInsureDone(const CWireMessage& message)
{
    const tagInsureDoneReply reply = message.Head<tagInsureDoneReply>();
    Conclude();
    StoreAmounts(reply.lCarried, reply.lSafe, true);
    m_DlgInsureTransfer.EnableControls();
    ShowReplyText(message.TailText(), MB_ICONINFORMATION);
    return true;
}

bool CDlgInsureFoyer::OnInsureFailure(const CWireMessage& message)
{
    Conclude();
    m_DlgInsureAccess.EnableControls();
    m_DlgInsureTransfer.EnableControls();
    m_DlgInsureRecord.EnableControls();
    ShowReplyText(message.TailText(), MB_ICONERROR);
    return true;
}

bool CDlgInsureFoyer::OnLogonAccepted(const CWireMessage&)
{
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
    if (m_DlgInsureLogon.m_hWnd != nullptr)
        m_DlgInsureLogon.OnLogonAccepted();
    // The bank's amounts on the same link, with the address now.
    ClearPending();
    m_bInfoPending = 1;
    m_bQueryWithAddress = true;
    tagInsureQueryRequest request{UserID(), CIpServerSocket::s_dwMyIp};
    if (!Send(m_MissionManager, SUB_GP_INSURE_QUERY, request))
    {
        m_MissionManager.ConcludeMissionItem(this, false);
        FailPending(false);
    }
    return true;
}

bool CDlgInsureFoyer::OnLogonRefused(const CWireMessage& message)
{
    Conclude();
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
    const std::wstring text = message.TailText();
    if (m_DlgInsureLogon.m_hWnd != nullptr)
        m_DlgInsureLogon.OnLogonRefused(text.c_str());
    return true;
}

bool CDlgInsureFoyer::OnInsureGame(const CWireMessage& message)
{
    const tagInsureGameReply reply = message.Head<tagInsureGameReply>();
    Conclude();
    m_UserInsureInfo.lUserInsure = reply.lSafe;
    NotifyAmounts(reply.lInGame, reply.lSafe);
    m_DlgInsureAccess.SetGameAmount(reply.lInGame);
    m_DlgInsureAccess.EnableControls();
    return true;
}

bool CDlgInsureFoyer::OnOperateSuccess(const CWireMessage& message)
{
    Conclude();
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
    SecureZeroMemory(m_szPasswordNew, sizeof(m_szPasswordNew));
    m_DlgInsurePassword.EnableControls();
    ShowReplyText(message.TailText(), MB_ICONINFORMATION);
    return true;
}

bool CDlgInsureFoyer::OnOperateFailure(const CWireMessage& message)
{
    Conclude();
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
    SecureZeroMemory(m_szPasswordNew, sizeof(m_szPasswordNew));
    m_DlgInsurePassword.EnableControls();
    m_DlgInsureAuction.EnableControls();
    ShowReplyText(message.TailText(), MB_ICONERROR);
    return true;
}

bool CDlgInsureFoyer::OnRoomInfo(const CWireMessage& message)
{
    const tagBankInfo info = message.Head<tagBankInfo>();
    ::CopyMemory(m_UserInsureInfo.wReserved, info.wReserved, sizeof(info.wReserved));
    m_UserInsureInfo.lTransferLeast = info.lMinTransfer;
    m_bInfoReceived = true;
    StoreAmounts(info.lCarried, info.lSafe, false);
    return true;
}

bool CDlgInsureFoyer::OnRoomDone(const CWireMessage& message)
{
    const tagBankDone done = message.Head<tagBankDone>();
    ClearPending();
    // No 2704: the room applies the user's own score change to the lobby's record itself.
    StoreAmounts(done.lCarried, done.lSafe, false);
    ShowReplyText(message.TailText(), MB_ICONINFORMATION);
    return true;
}

bool CDlgInsureFoyer::OnRoomFailure(const CWireMessage& message)
{
    ClearPending();
    m_DlgInsureAccess.EnableControls();
    ShowReplyText(message.TailText(), MB_ICONERROR);
    return true;
}

bool CDlgInsureFoyer::OnRoomTarget(const CWireMessage&)
{
    // Transfers are not offered by this bank's panes: nothing is pending to confirm.
    return true;
}

bool CDlgInsureFoyer::OnTransferTarget(const CWireMessage& message)
{
    // Only the answer to this bank's own check, and only once.
    if (!m_bTransferPending || m_bTargetTaken)
        return true;
    const tagInsureTransferTarget target = message.Head<tagInsureTransferTarget>();
    WCHAR szNick[32] = {};
    message.FieldText(szNick, WIRE_FIELD(tagInsureTransferTarget, szNickName));
    WCHAR szAmount[64] = {};
    CInsureAmountFormat::FormatGroupedAmount(m_lAmount, 3, szAmount, 64);
    m_bTargetTaken = true;
    WCHAR szAsk[192] = {};
    std::swprintf(szAsk, 192, L"您确定要给[%ls], ID:%lu 赠送%ls 元宝吗?", szNick,
                  static_cast<unsigned long>(target.dwGameID), szAmount);
    if (ShowInsureMessage(nullptr, szAsk, MB_YESNO | MB_ICONQUESTION, 0) != IDYES || !m_bTransferPending)
    {
        Conclude();
        m_DlgInsureTransfer.EnableControls();
        return true;
    }
    // The gift goes to the receiver the user agreed to, by the game id the server named.
    tagInsureTransferRequest request{};
    request.dwUserID = UserID();
    request.dwClientAddr = CIpServerSocket::s_dwMyIp;
    request.cbByName = 0;
    request.lAmount = m_lAmount;
    std::swprintf(request.szTarget, 32, L"%lu", static_cast<unsigned long>(target.dwGameID));
    CKivService::GetMachineIDEx(request.szMachineID);
    if (!Send(m_MissionManager, SUB_GP_INSURE_TRANSFER, request))
    {
        m_MissionManager.ConcludeMissionItem(this, false);
        FailPending(false);
        OnMissionConclude();
    }
    return true;
}

bool CDlgInsureFoyer::OnTransferReceipt(const CWireMessage& message)
{
    // A receipt is the answer to this bank's own gift, once agreed to.
    if (!m_bTransferPending || !m_bTargetTaken)
        return true;
    const tagInsureTransferReceipt receipt = message.Head<tagInsureTransferReceipt>();
    tagInsureRecord record{};
    ::CopyMemory(&record, receipt.cbRecord, sizeof(receipt.cbRecord));
    Conclude();
    m_bTargetTaken = false;
    StoreAmounts(receipt.lCarried, receipt.lSafe, true);
    m_DlgInsureTransfer.EnableControls();
    ShowReceipt(record);
    return true;
}

bool CDlgInsureFoyer::OnRecordRow(const CWireMessage& message)
{
    // Rows nobody asked for are not this list's.
    if (m_bRecordPending)
        m_DlgInsureRecord.AddRecord(message.Head<tagInsureRecord>());
    return true;
}

bool CDlgInsureFoyer::OnRecordEnd(const CWireMessage&)
{
    if (!m_bRecordPending)
        return true;
    Conclude();
    m_DlgInsureRecord.OnListEnded();
    m_DlgInsureRecord.EnableControls();
    return true;
}
