// The logon service's gifts: the receiver's check, the gift from one safe to another with
// its receipt, and the gift log of a day or of seven days, with the server's own texts.
#include <windows.h>

#include "tools/standin-server/LogonPlay.h"

#include <cwchar>
#include <sstream>

namespace
{
constexpr DWORD kGiftRefused = 1;

constexpr WCHAR kNoReceiver[] = L"您所要赠送的用户不存在，请查证后再次尝试！";
constexpr WCHAR kSelf[] = L"不能给自己赠送元宝！";
constexpr WCHAR kBadAmount[] = L"请输入正确的元宝数目！";
constexpr WCHAR kBelowLeast[] = L"赠送的元宝数目低于最低转账额度，赠送失败！";
constexpr WCHAR kShortSafe[] = L"您保险柜中的元宝不足，赠送失败！";
constexpr WCHAR kNoUser[] = L"用户信息不存在，请重新登录！";
constexpr LONGLONG kTicksPerDay = 864000000000LL;
constexpr DWORD kMadeUpRecordBase = 800000;

std::wstring UserLine(DWORD userID)
{
    return L"bank user " + std::to_wstring(userID) + L" ";
}

// The local day of a time, counted from 1601.
LONGLONG DayNumber(const SYSTEMTIME& time)
{
    SYSTEMTIME day = {};
    day.wYear = time.wYear;
    day.wMonth = time.wMonth;
    day.wDay = time.wDay;
    FILETIME ft = {};
    if (!::SystemTimeToFileTime(&day, &ft))
        return -1;
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) / kTicksPerDay;
}

SYSTEMTIME DaysAgo(WORD days, WORD hour, WORD minute)
{
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    FILETIME ft = {};
    ::SystemTimeToFileTime(&now, &ft);
    ULARGE_INTEGER value = {{ft.dwLowDateTime, ft.dwHighDateTime}};
    value.QuadPart -= static_cast<ULONGLONG>(days) * static_cast<ULONGLONG>(kTicksPerDay);
    ft = {value.LowPart, value.HighPart};
    SYSTEMTIME then = {};
    ::FileTimeToSystemTime(&ft, &then);
    then.wHour = hour;
    then.wMinute = minute;
    then.wSecond = 0;
    then.wMilliseconds = 0;
    return then;
}

void CopyNick(WCHAR (&field)[32], const std::wstring& nick)
{
    ::lstrcpynW(field, nick.c_str(), 32);
}

bool AllDigits(const std::wstring& text)
{
    return !text.empty() && text.size() <= 10 && text.find_first_not_of(L"0123456789") == std::wstring::npos;
}
} // namespace

bool CLogonPlay::ReadGiftKeys(CEntryReader& r, tagUser& user)
{
    for (const auto& [value, line] : r.All(L"bank-gift-log"))
    {
        std::wistringstream in(value);
        long days = -1, count = -1;
        in >> days >> count;
        if (in.fail() || !in.eof() || days < 0 || days > 30 || count < 0 || count > 1000)
            return r.Fail(line, L"bank-gift-log is <days ago 0-30> <count 0-1000>");
        user.GiftLogDays.emplace_back(static_cast<WORD>(days), static_cast<WORD>(count));
    }
    return true;
}

CLogonPlay::tagUser* CLogonPlay::GiftReceiver(BYTE byName, const std::wstring& target)
{
    if (target.empty())
        return nullptr;
    if (byName == 0)
    {
        if (!AllDigits(target))
            return nullptr;
        const unsigned long long gameID = std::wcstoull(target.c_str(), nullptr, 10);
        for (tagUser& user : m_Users)
            if (user.dwGameID != 0 && user.dwGameID == gameID)
                return &user;
        return nullptr;
    }
    for (tagUser& user : m_Users)
        if (user.Account == target)
            return &user;
    for (tagUser& user : m_Users)
        if (user.Nick == target)
            return &user;
    return nullptr;
}

bool CLogonPlay::OnTransferCheck(const CWireMessage& message)
{
    // The check names no sender: it is the link's, which only a logged-on lobby holds.
    const tagInsureTransferCheck request = message.Head<tagInsureTransferCheck>();
    const std::wstring target = FieldOf(message, WIRE_FIELD(tagInsureTransferCheck, szTarget));
    const std::wstring line = L"bank gift check " + target + L" ";
    tagUser* pReceiver = GiftReceiver(request.cbByName, target);
    if (pReceiver == nullptr)
    {
        InsureFail(SUB_GP_INSURE_FAILURE, kGiftRefused, kNoReceiver);
        m_pCall->Log.push_back(line + L"fail no-receiver");
        return true;
    }
    tagInsureTransferTarget reply{};
    reply.dwGameID = pReceiver->dwGameID;
    CopyNick(reply.szNickName, pReceiver->Nick);
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER_TARGET, RecordBytes(reply)));
    m_pCall->Log.push_back(line + L"found " + std::to_wstring(pReceiver->dwGameID));
    return true;
}

bool CLogonPlay::OnTransfer(const CWireMessage& message)
{
    const tagInsureTransferRequest request = message.Head<tagInsureTransferRequest>();
    const std::wstring target = FieldOf(message, WIRE_FIELD(tagInsureTransferRequest, szTarget));
    const LONGLONG amount = request.lAmount;
    std::wstring line = UserLine(request.dwUserID) + L"gift " + std::to_wstring(amount) + L" to " + target;
    const auto fail = [&](DWORD code, LPCWSTR text, LPCWSTR why) {
        InsureFail(SUB_GP_INSURE_FAILURE, code, text);
        m_pCall->Log.push_back(line + L" fail " + why);
        return true;
    };
    tagUser* pUser = BankUser(request.dwUserID);
    if (pUser == nullptr)
        return fail(LOGON_PLAY_NO_USER, kNoUser, L"no-user");
    tagUser* pReceiver = GiftReceiver(request.cbByName, target);
    if (pReceiver == nullptr)
        return fail(kGiftRefused, kNoReceiver, L"no-receiver");
    line = UserLine(request.dwUserID) + L"gift " + std::to_wstring(amount) + L" to " +
        std::to_wstring(pReceiver->dwGameID);
    if (pReceiver == pUser)
        return fail(kGiftRefused, kSelf, L"self");
    if (!pUser->BankRefuse.empty())
        return fail(kGiftRefused, pUser->BankRefuse.c_str(), L"refused");
    if (amount <= 0)
        return fail(kGiftRefused, kBadAmount, L"amount");
    if (amount < pUser->lBankMinTransfer)
        return fail(kGiftRefused, kBelowLeast, L"below-least");
    if (amount > pUser->lInsure)
        return fail(kGiftRefused, kShortSafe, L"short");
    if (pReceiver->lInsure > LLONG_MAX - amount)
        return fail(kGiftRefused, kBadAmount, L"overflow");
    pUser->lInsure -= amount;
    pReceiver->lInsure += amount;

    tagInsureRecord record{};
    record.dwRecordID = static_cast<DWORD>(m_GiftRecords.size() + 1);
    record.dwSourceGameID = pUser->dwGameID;
    record.dwTargetGameID = pReceiver->dwGameID;
    CopyNick(record.szSourceNickName, pUser->Nick);
    CopyNick(record.szTargetNickName, pReceiver->Nick);
    record.lAmount = amount;
    ::GetLocalTime(&record.Time);
    record.Time.wMilliseconds = 0;
    m_GiftRecords.push_back(record);

    const std::wstring done = line + L" ok safe " + std::to_wstring(pUser->lInsure) + L" receiver safe " +
        std::to_wstring(pReceiver->lInsure);
    if (pUser->dwBankDrop > 0)
    {
        --pUser->dwBankDrop;
        m_pCall->State.bDropLink = true;
        m_pCall->Log.push_back(done + L" dropped");
        return true;
    }
    tagInsureTransferReceipt receipt{};
    receipt.lCarried = pUser->lScore;
    receipt.lSafe = pUser->lInsure;
    std::memcpy(receipt.cbRecord, &record, sizeof(receipt.cbRecord));
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER_RECEIPT, RecordBytes(receipt)));
    m_pCall->Log.push_back(done);
    return true;
}

bool CLogonPlay::OnRecordQuery(const CWireMessage& message)
{
    const tagInsureRecordQuery request = message.Head<tagInsureRecordQuery>();
    tagUser* pUser = BankUser(request.dwUserID);
    if (pUser == nullptr)
    {
        InsureFail(SUB_GP_INSURE_FAILURE, LOGON_PLAY_NO_USER, kNoUser);
        m_pCall->Log.push_back(UserLine(request.dwUserID) + L"gift log fail no-user");
        return true;
    }
    const LONGLONG lastDay = DayNumber(request.Day);
    const LONGLONG firstDay = request.cbAllDays != 0 ? lastDay - 6 : lastDay;
    const auto inRange = [&](const SYSTEMTIME& time) {
        const LONGLONG day = DayNumber(time);
        return lastDay >= 0 && day >= firstDay && day <= lastDay;
    };

    std::vector<tagInsureRecord> rows;
    // The made-up gifts, oldest day first.
    std::vector<std::pair<WORD, WORD>> days = pUser->GiftLogDays;
    std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    DWORD madeUp = 0;
    for (const auto& [daysAgo, count] : days)
        for (WORD n = 0; n < count; ++n, ++madeUp)
        {
            tagInsureRecord record{};
            record.dwRecordID = kMadeUpRecordBase + madeUp;
            const DWORD other = 900000 + n;
            const std::wstring otherNick = L"礼友" + std::to_wstring(n + 1);
            const bool given = n % 2 == 0;
            record.dwSourceGameID = given ? pUser->dwGameID : other;
            record.dwTargetGameID = given ? other : pUser->dwGameID;
            CopyNick(record.szSourceNickName, given ? pUser->Nick : otherNick);
            CopyNick(record.szTargetNickName, given ? otherNick : pUser->Nick);
            record.lAmount = n == 0 ? 3000000000LL : 1000LL * n;
            record.Time = DaysAgo(daysAgo, static_cast<WORD>(8 + n / 60 % 12), static_cast<WORD>(n % 60));
            if (inRange(record.Time))
                rows.push_back(record);
        }
    for (const tagInsureRecord& record : m_GiftRecords)
        if ((record.dwSourceGameID == pUser->dwGameID || record.dwTargetGameID == pUser->dwGameID) &&
            inRange(record.Time))
            rows.push_back(record);
    for (const tagInsureRecord& record : rows)
        m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD, RecordBytes(record)));
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD_END));
    WCHAR szDay[16] = {};
    std::swprintf(szDay, 16, L"%04u-%02u-%02u", request.Day.wYear, request.Day.wMonth, request.Day.wDay);
    m_pCall->Log.push_back(UserLine(request.dwUserID) + L"gift log " + szDay + L" days " +
                           (request.cbAllDays != 0 ? L"7" : L"1") + L" rows " + std::to_wstring(rows.size()));
    return true;
}
