// The logon service's rebate and auction: a user's rebate claimed in whole units into the
// safe, its log, and the auction's parcels offered from the safe, with the server's texts.
#include <windows.h>

#include "shared/AuctionOffer.h"
#include "tools/standin-server/LogonPlay.h"

#include <climits>

namespace
{
constexpr DWORD kRefused = 1;
constexpr DWORD kMaxRebateRows = 100;
constexpr size_t kTextChars = 63;
constexpr LONGLONG kDaySeconds = 24LL * 60 * 60;
constexpr ULONGLONG kTicksPerSecond = 10000000ULL;

constexpr WCHAR kClaimed[] = L"元宝返还领取成功，已存入您的保险柜！";
constexpr WCHAR kTooLittle[] = L"您的返还元宝不足领取单位，暂时不能领取！";
constexpr WCHAR kSafeFull[] = L"您保险柜的元宝已达上限，返还领取失败！";
constexpr WCHAR kBadAction[] = L"返还操作有误，请重新操作！";
constexpr WCHAR kNoUser[] = L"用户信息不存在，请重新登录！";
constexpr WCHAR kCommitted[] = L"拍卖信息提交成功！";
constexpr WCHAR kNoAccount[] = L"请输入您的收款账户！";
constexpr WCHAR kBadOffer[] = L"拍卖的元宝数目有误，提交失败！";
constexpr WCHAR kShortSafe[] = L"您保险柜中的元宝不足，拍卖提交失败！";

std::wstring UserLine(DWORD userID)
{
    return L"bank user " + std::to_wstring(userID) + L" ";
}

// Local time now minus whole days.
SYSTEMTIME DaysAgo(LONGLONG days)
{
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    ticks.QuadPart -= static_cast<ULONGLONG>(days * kDaySeconds) * kTicksPerSecond;
    FILETIME utc{ticks.LowPart, ticks.HighPart};
    FILETIME local{};
    SYSTEMTIME time{};
    ::FileTimeToLocalFileTime(&utc, &local);
    ::FileTimeToSystemTime(&local, &time);
    return time;
}
} // namespace

std::vector<LPCWSTR> CLogonPlay::WithRebateKeys(std::vector<LPCWSTR> keys)
{
    for (LPCWSTR key : {L"rebate-amount", L"rebate-rows", L"rebate-refuse", L"rebate-drop", L"auction-account",
                        L"auction-refuse", L"auction-drop"})
        keys.push_back(key);
    return keys;
}

bool CLogonPlay::ReadRebateKeys(CEntryReader& r, tagUser& user)
{
    return r.Number(L"rebate-amount", user.lRebate, 0, LLONG_MAX) &&
        r.Number(L"rebate-rows", user.dwRebateRows, 0, kMaxRebateRows) &&
        r.Text(L"rebate-refuse", user.RebateRefuse, kTextChars) &&
        r.Number(L"rebate-drop", user.dwRebateDrop, 0, 0xFFFFFFFFLL) &&
        r.Text(L"auction-account", user.AuctionAccount, kTextChars) &&
        r.Text(L"auction-refuse", user.AuctionRefuse, kTextChars) &&
        r.Number(L"auction-drop", user.dwAuctionDrop, 0, 0xFFFFFFFFLL);
}

void CLogonPlay::FillAuction(const tagUser& user, tagInsureInfoReply& reply)
{
    ::lstrcpynW(reply.szAuctionAccount, user.AuctionAccount.c_str(), 64);
    for (int i = 0; i < 3; ++i)
        reply.Rows[i] = user.AuctionRows[i];
}

bool CLogonPlay::OnRebateQuery(const CWireMessage& message)
{
    const tagRebateQueryRequest request = message.Head<tagRebateQueryRequest>();
    tagUser* pUser = BankUser(request.dwUserID);
    const bool claim = request.cbAction == INSURE_REBATE_CLAIM;
    const std::wstring line = UserLine(request.dwUserID) +
        (claim ? std::wstring(L"rebate claim ")
               : request.cbAction == INSURE_REBATE_REFRESH
               ? std::wstring(L"rebate refresh ")
               : L"rebate action " + std::to_wstring(request.cbAction) + L" ");
    const auto fail = [&](DWORD code, LPCWSTR text, LPCWSTR why) {
        InsureFail(SUB_GP_REBATE_FAILURE, code, text);
        m_pCall->Log.push_back(line + L"fail " + why);
        return true;
    };
    if (pUser == nullptr)
        return fail(LOGON_PLAY_NO_USER, kNoUser, L"no-user");
    const auto answer = [&](LPCWSTR text) {
        std::vector<BYTE> bytes = RecordBytes(tagRebateStateReply{0, pUser->lRebate, pUser->lRebateUnit});
        AppendText(bytes, text, true);
        m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_REBATE_STATE, std::move(bytes)));
    };
    if (request.cbAction == INSURE_REBATE_REFRESH)
    {
        answer(L"");
        m_pCall->Log.push_back(line + L"rebate " + std::to_wstring(pUser->lRebate) + L" unit " +
                               std::to_wstring(pUser->lRebateUnit));
        return true;
    }
    if (!claim)
        return fail(kRefused, kBadAction, L"action");
    if (!pUser->RebateRefuse.empty())
        return fail(kRefused, pUser->RebateRefuse.c_str(), L"refused");
    if (pUser->lRebateUnit <= 0 || pUser->lRebate < pUser->lRebateUnit)
        return fail(kRefused, kTooLittle, L"below-unit");
    const LONGLONG claimed = pUser->lRebate / pUser->lRebateUnit * pUser->lRebateUnit;
    if (pUser->lInsure > LLONG_MAX - claimed)
        return fail(kRefused, kSafeFull, L"overflow");
    pUser->lRebate -= claimed;
    pUser->lInsure += claimed;
    std::wstring done = line + std::to_wstring(claimed) + L" ok rebate " + std::to_wstring(pUser->lRebate) +
        L" safe " + std::to_wstring(pUser->lInsure);
    if (pUser->dwRebateDrop > 0)
    {
        --pUser->dwRebateDrop;
        m_pCall->State.bDropLink = true;
        m_pCall->Log.push_back(done + L" dropped");
        return true;
    }
    answer(kClaimed);
    m_pCall->Log.push_back(done);
    return true;
}

bool CLogonPlay::OnRebateLog(const CWireMessage& message)
{
    const tagRebateLogRequest request = message.Head<tagRebateLogRequest>();
    tagUser* pUser = BankUser(request.dwUserID);
    std::wstring line = UserLine(request.dwUserID) + L"rebate log ";
    line += request.cbAllDays != 0 ? std::wstring(L"all")
                                   : std::to_wstring(request.Day.wMonth) + L"-" + std::to_wstring(request.Day.wDay);
    if (pUser == nullptr)
    {
        InsureFail(SUB_GP_REBATE_FAILURE, LOGON_PLAY_NO_USER, kNoUser);
        m_pCall->Log.push_back(line + L" fail no-user");
        return true;
    }
    size_t lines = 0;
    for (DWORD i = 0; i < pUser->dwRebateRows; ++i)
    {
        tagInsureRecord record{};
        record.dwRecordID = i + 1;
        record.dwSourceGameID = pUser->dwGameID;
        record.dwTargetGameID = 30001 + i;
        ::lstrcpynW(record.szSourceNickName, pUser->Nick.c_str(), 32);
        ::lstrcpynW(record.szTargetNickName, (L"玩家" + std::to_wstring(i + 1)).c_str(), 32);
        record.lAmount = 10000LL * (i + 1);
        record.lRebate = 100LL * (i + 1);
        record.Time = DaysAgo(i % 7);
        record.Time.wHour = 12;
        record.Time.wMinute = static_cast<WORD>(i % 60);
        record.Time.wSecond = 0;
        record.Time.wMilliseconds = 0;
        if (request.cbAllDays == 0 && (record.Time.wYear != request.Day.wYear ||
                                       record.Time.wMonth != request.Day.wMonth || record.Time.wDay != request.Day.wDay))
            continue;
        m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_LINE, RecordBytes(record)));
        ++lines;
    }
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_END));
    m_pCall->Log.push_back(line + L" lines " + std::to_wstring(lines));
    return true;
}

bool CLogonPlay::OnAuctionCommit(const CWireMessage& message)
{
    const tagAuctionCommitRequest request = message.Head<tagAuctionCommitRequest>();
    tagUser* pUser = BankUser(request.dwUserID);
    const std::wstring line = UserLine(request.dwUserID) + L"auction commit ";
    const auto fail = [&](DWORD code, LPCWSTR text, LPCWSTR why) {
        InsureFail(SUB_GP_OPERATE_FAILURE, code, text);
        m_pCall->Log.push_back(line + L"fail " + why);
        return true;
    };
    if (pUser == nullptr)
        return fail(LOGON_PLAY_NO_USER, kNoUser, L"no-user");
    if (!pUser->AuctionRefuse.empty())
        return fail(kRefused, pUser->AuctionRefuse.c_str(), L"refused");
    const std::wstring account = FieldOf(message, WIRE_FIELD(tagAuctionCommitRequest, szAccount));
    if (account.empty())
        return fail(kRefused, kNoAccount, L"account");
    tagPresellCommodityInfo rows[3];
    for (int i = 0; i < 3; ++i)
    {
        rows[i] = request.Rows[i];
        if (rows[i].dwParcelCount != 0 && rows[i].lParcelAmount <= 0)
            return fail(kRefused, kBadOffer, L"parcel");
    }
    INT64 total = 0;
    if (!AuctionOffer::Total(rows, total))
        return fail(kRefused, kBadOffer, L"overflow");
    if (total > pUser->lInsure)
        return fail(kRefused, kShortSafe, L"short");
    pUser->AuctionAccount = account;
    for (int i = 0; i < 3; ++i)
        pUser->AuctionRows[i] = rows[i];
    const std::wstring done = line + std::to_wstring(total) + L" ok";
    if (pUser->dwAuctionDrop > 0)
    {
        --pUser->dwAuctionDrop;
        m_pCall->State.bDropLink = true;
        m_pCall->Log.push_back(done + L" dropped");
        return true;
    }
    tagAuctionInfoReply info{};
    ::lstrcpynW(info.szAccount, account.c_str(), 64);
    for (int i = 0; i < 3; ++i)
        info.Rows[i] = rows[i];
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_AUCTION_INFO, RecordBytes(info)));
    std::vector<BYTE> bytes = RecordBytes(tagOperateResultHead{0});
    AppendText(bytes, kCommitted, true);
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_AUCTION_RESULT, std::move(bytes)));
    m_pCall->Log.push_back(done);
    return true;
}
