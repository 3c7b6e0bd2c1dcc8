#include <windows.h>

#include "tools/standin-server/LogonPlay.h"

#include "tools/standin-server/EntryReader.h"
#include "tools/standin-server/RoomScenario.h"

#include "platform/keel/KivEncrypt.h"
#include "shared/DescribeData.h"
#include "shared/InsurePassRecords.h"
#include "shared/SignInRecords.h"
#include "shared/PhoneRecords.h"
#include "shared/RegisterRecords.h"
#include "shared/ServerMessageTable.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <set>

namespace
{
constexpr WCHAR kNoAccount[] = L"帐号不存在或者密码输入有误，请查证后再次尝试登录！";
constexpr WCHAR kNoGameId[] = L"游戏 ID 不存在或者密码输入有误，请查证后再次尝试登录！";
constexpr WCHAR kNoWeChat[] = L"微信授权已失效，请重新扫码登录！";
constexpr WCHAR kBadRequest[] = L"登录请求的数据有误，请重新登录！";
constexpr WCHAR kBadIdCard[] = L"身份证号码有误，请重新输入！";
constexpr WCHAR kDefaultFail[] = L"您的帐号暂时处于冻结状态，请联系客户服务中心了解详细情况！";
constexpr WCHAR kBadCard[] = L"密保卡验证失败，请重新登录！";
constexpr WCHAR kAccountTaken[] = L"此帐号已被注册，请换另一帐号尝试再次注册！";
constexpr WCHAR kNickTaken[] = L"此昵称已被注册，请换另一昵称尝试再次注册！";
constexpr WCHAR kAccountFree[] = L"恭喜您，此帐号可以注册！";
constexpr WCHAR kNickFree[] = L"恭喜您，此昵称可以使用！";
constexpr WCHAR kNameEmpty[] = L"名字不能为空，请重新输入！";
constexpr WCHAR kSmsNoUser[] = L"帐号不存在，请查证后再次尝试！";
constexpr WCHAR kSmsBadMobile[] = L"手机号码与帐号绑定的号码不一致！";
constexpr WCHAR kSmsBadCode[] = L"验证码有误，请重新输入！";
constexpr WCHAR kSmsSent[] = L"验证码已发送到您的手机，请注意查收！";
constexpr WCHAR kSmsReset[] = L"验证成功，您的密码已重置！";
constexpr WCHAR kSmsUnlocked[] = L"验证成功，您的机器已解锁！";
constexpr size_t kFailTextChars = 1024;

#pragma pack(push, 1)
// The member extra behind the success reply (DTP_GP_MEMBER_INFO).
struct tagMemberExtra
{
    BYTE cbMemberOrder;
    BYTE cbMemberData[16];
};
#pragma pack(pop)

bool SameNoCase(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring Md5Text(const std::wstring& text)
{
    WCHAR out[33] = {};
    if (!CKivEncrypt::MD5Encrypt(text.c_str(), out))
        return std::wstring();
    return out;
}

// One message when empty; else as many as needed, each of whole records.
template <typename T>
size_t AddRecords(std::vector<tagPlayFrame>& out, WORD subCmd, const std::vector<T>& records)
{
    constexpr size_t perMessage = LOGON_PLAY_LIST_CHUNK / sizeof(T);
    size_t messages = 0;
    size_t i = 0;
    do
    {
        std::vector<BYTE> bytes;
        for (size_t n = 0; n < perMessage && i < records.size(); ++n, ++i)
            AppendRecord(bytes, records[i]);
        out.push_back(PlayFrame(MDM_GP_SERVER_LIST, subCmd, std::move(bytes)));
        ++messages;
    } while (i < records.size());
    return messages;
}

tagPlayFrame Failure(DWORD code, const std::wstring& text)
{
    std::vector<BYTE> bytes;
    AppendRecord(bytes, tagLogonFailureHead{code});
    AppendText(bytes, text, true);
    return PlayFrame(MDM_GP_LOGON, SUB_GP_LOGON_FAILURE, std::move(bytes));
}

DWORD SaturatingAdd(DWORD a, ULONGLONG b)
{
    const ULONGLONG sum = ULONGLONG(a) + b;
    return sum > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(sum);
}

tagPlayFrame PhoneResult(WORD subCmd, LONG result, const std::wstring& text)
{
    std::vector<BYTE> bytes;
    AppendRecord(bytes, tagPhoneResult{result});
    AppendText(bytes, text, true);
    return PlayFrame(MDM_GP_LOGON, subCmd, std::move(bytes));
}

WORD PhoneReplySub(WORD subCmd)
{
    return subCmd == SUB_GP_VERIFY_SUBMIT ? SUB_GP_VERIFY_RESULT
        : subCmd == SUB_GP_RESET_CODE     ? SUB_GP_RESET_CODE_RESULT
                                          : SUB_GP_UNLOCK_CODE_RESULT;
}

tagPlayFrame NameCheckReply(WORD subCmd, DWORD code, const std::wstring& text)
{
    const bool nick = subCmd == SUB_GP_CHECK_NICKNAME;
    tagPlayFrame reply = PlayFrame(MDM_GP_LOGON, nick ? SUB_GP_CHECK_NICKNAME_RESULT : SUB_GP_CHECK_ACCOUNTS_RESULT);
    if (nick)
        AppendRecord(reply.Data, tagCheckNickNameResult{LONG(code)});
    AppendText(reply.Data, text, true);
    return reply;
}

// A refused request still gets the reply that ends the client's wait, as a bad
// request; the list requests never had one.
void AddRefusalReply(WORD mainCmd, WORD subCmd, std::vector<tagPlayFrame>& out)
{
    if (mainCmd != MDM_GP_LOGON)
        return;
    switch (subCmd)
    {
    case SUB_GP_CHECK_ACCOUNTS:
    case SUB_GP_CHECK_NICKNAME:
        out.push_back(NameCheckReply(subCmd, 1, kBadRequest));
        break;
    case SUB_GP_RESET_CODE:
    case SUB_GP_UNLOCK_CODE:
    case SUB_GP_VERIFY_SUBMIT:
        out.push_back(PhoneResult(PhoneReplySub(subCmd), LONG(LOGON_PLAY_BAD_REQUEST), kBadRequest));
        break;
    default:
        out.push_back(Failure(LOGON_PLAY_BAD_REQUEST, kBadRequest));
        break;
    }
}

bool ParseOutcome(const std::wstring& text, CLogonPlay::Outcome& outcome)
{
    static const struct
    {
        LPCWSTR name;
        CLogonPlay::Outcome outcome;
    } kOutcomes[] = {
        {L"success", CLogonPlay::Outcome::Success},        {L"fail", CLogonPlay::Outcome::Fail},
        {L"unlock", CLogonPlay::Outcome::Unlock},          {L"card", CLogonPlay::Outcome::Card},
        {L"identity", CLogonPlay::Outcome::Identity},      {L"update-must", CLogonPlay::Outcome::UpdateMust},
        {L"update-advise", CLogonPlay::Outcome::UpdateAdvise},
    };
    for (const auto& known : kOutcomes)
    {
        if (text == known.name)
        {
            outcome = known.outcome;
            return true;
        }
    }
    return false;
}

// Ids must be unique within a section: a second entry would silently win.
class CIdSet
{
public:
    bool Add(WORD id, int line, LPCWSTR key, CEntryReader& reader)
    {
        if (m_Ids.insert(id).second)
            return true;
        return reader.Fail(line, std::wstring(key) + L" " + std::to_wstring(id) + L" is used twice");
    }

private:
    std::set<WORD> m_Ids;
};
} // namespace

bool CLogonPlay::Build(const CScenario& scenario, std::wstring& error)
{
    *this = CLogonPlay();
    m_wCloseDelay = scenario.wCloseDelay;
    m_wReserveDelay = scenario.wReserveDelay;
    m_bLoadWords = scenario.bLoadWords;
    m_wEntryWord = scenario.wEntryWord;
    m_dwEntryValue = scenario.dwEntryValue;
    // A refused scenario leaves nothing behind.
    const auto fail = [&] {
        *this = CLogonPlay();
        return false;
    };

    for (size_t n = 0; n < scenario.Users.size(); ++n)
    {
        CEntryReader r(scenario.Users[n], L"user", error);
        tagUser user;
        user.dwUserID = DWORD(1001 + n);
        std::wstring outcome = L"success";
        if (!r.Check({L"account", L"password", L"game-id", L"user-id", L"nick", L"face-id", L"custom-id",
                      L"face-url", L"gender", L"score", L"insure", L"insure-unset", L"machine-bound", L"mobile",
                      L"pass-token", L"underwrite", L"member-order", L"rebate-switch", L"rebate-unit",
                      L"wechat-union", L"wechat-token", L"outcome", L"fail-code", L"fail-text", L"card-seed",
                      L"card-refuse", L"id-card", L"sms-code", L"user-right", L"master-right", L"master-order",
                      L"search-room", L"bank-password", L"bank-min-transfer", L"bank-refuse", L"bank-drop"},
                     WithRebateKeys(ServiceKeys()), {L"bank-gift-log"}) ||
            !r.Text(L"account", user.Account, 31) || !r.Text(L"password", user.Password, 32) ||
            !r.Number(L"game-id", user.dwGameID, 0, 0xFFFFFFFFLL) ||
            !r.Number(L"user-id", user.dwUserID, 1, 0xFFFFFFFFLL) || !r.Text(L"nick", user.Nick, 31) ||
            !r.Number(L"face-id", user.wFaceID, 0, 0xFFFF) ||
            !r.Number(L"custom-id", user.dwCustomID, 0, 0xFFFFFFFFLL) || !r.Text(L"face-url", user.FaceURL, 255) ||
            !r.Number(L"gender", user.cbGender, 0, 255) || !r.Number(L"score", user.lScore, LLONG_MIN, LLONG_MAX) ||
            !r.Number(L"insure", user.lInsure, LLONG_MIN, LLONG_MAX) ||
            !r.Number(L"insure-unset", user.dwInsureUnset, 0, 1) ||
            !r.Number(L"machine-bound", user.cbMachineBound, 0, 1) || !r.Text(L"mobile", user.Mobile, 11) ||
            !r.Text(L"pass-token", user.PassToken, 32) || !r.Text(L"underwrite", user.UnderWrite, 32) ||
            !r.Number(L"member-order", user.nMemberOrder, 0, 255) ||
            !r.Number(L"rebate-switch", user.dwRebateSwitch, 0, 0xFFFFFFFFLL) ||
            !r.Number(L"rebate-unit", user.lRebateUnit, LLONG_MIN, LLONG_MAX) ||
            !r.Text(L"wechat-union", user.WeChatUnion, 63) || !r.Text(L"wechat-token", user.WeChatToken, 63) ||
            !r.Text(L"outcome", outcome, 32) || !r.Text(L"fail-text", user.FailText, kFailTextChars) ||
            !r.Number(L"card-seed", user.dwCardSeed, 0, 0xFFFFFFFFLL) || !r.Number(L"card-refuse", user.dwCardRefuse, 0, 0xFFFFFFFFLL) ||
            !r.Text(L"id-card", user.IdCard, 18) || !r.Text(L"sms-code", user.SmsCode, 7) ||
            !r.Number(L"user-right", user.dwUserRight, 0, 0xFFFFFFFFLL) ||
            !r.Number(L"master-right", user.dwMasterRight, 0, 0xFFFFFFFFLL) ||
            !r.Number(L"master-order", user.cbMasterOrder, 0, 255) ||
            !r.Number(L"search-room", user.wSearchRoom, 0, 0xFFFF) ||
            !r.Number(L"bank-min-transfer", user.lBankMinTransfer, 0, LLONG_MAX) ||
            !r.Text(L"bank-refuse", user.BankRefuse, kFailTextChars) ||
            !r.Number(L"bank-drop", user.dwBankDrop, 0, 0xFFFFFFFFLL) || !ReadSignInKeys(r, user) ||
            !ReadCenterKeys(r, user) || !ReadRebateKeys(r, user) || !ReadGiftKeys(r, user))
            return fail();
        {
            std::wstring bankPassword;
            if (!r.Text(L"bank-password", bankPassword, 32))
                return fail();
            if (!bankPassword.empty())
                user.BankPasswordMd5 = Md5Text(bankPassword);
        }
        if (!ParseOutcome(outcome, user.outcome))
        {
            r.Fail(r.Line(), L"outcome is success, fail, unlock, card, identity, update-must or update-advise");
            return fail();
        }
        if (user.outcome == Outcome::Unlock)
            user.dwFailCode = LOGON_RESULT_UNLOCK_MACHINE;
        else if (user.outcome == Outcome::Fail && !r.Has(L"fail-text"))
            user.FailText = kDefaultFail;
        if (!r.Number(L"fail-code", user.dwFailCode, 0, 0xFFFFFFFFLL))
            return fail();
        if (user.Account.empty() && user.dwGameID == 0 && user.WeChatUnion.empty())
        {
            r.Fail(r.Line(), L"a [user] needs account, game-id or wechat-union");
            return fail();
        }
        if (user.Nick.empty())
            user.Nick = user.Account;
        user.PasswordMd5 = Md5Text(user.Password);
        if (!r.Has(L"pass-token"))
            user.PassToken = user.PasswordMd5;
        m_Users.push_back(std::move(user));
    }

    CIdSet typeIds;
    for (const tagScenarioEntry& entry : scenario.Types)
    {
        CEntryReader r(entry, L"type", error);
        tagGameCategory type{};
        if (!r.Check({L"type-id", L"join-id", L"sort-id", L"name"}) ||
            !r.Number(L"type-id", type.wTypeID, 0, 0xFFFF, true) || !r.Number(L"join-id", type.wJoinID, 0, 0xFFFF) ||
            !r.Number(L"sort-id", type.wSortID, 0, 0xFFFF) || !r.Text(L"name", type.szTypeName) ||
            !typeIds.Add(type.wTypeID, entry.nLine, L"type-id", r))
            return fail();
        m_Types.push_back(type);
    }

    CIdSet kindIds;
    for (const tagScenarioEntry& entry : scenario.Games)
    {
        CEntryReader r(entry, L"game", error);
        tagGameKind kind{};
        if (!r.Check({L"kind-id", L"type-id", L"join-id", L"sort-id", L"game-id", L"name", L"process", L"online",
                      L"full"}) ||
            !r.Number(L"kind-id", kind.wKindID, 0, MATCH_KIND_OFFSET - 1, true))
            return fail();
        kind.wGameID = kind.wKindID;
        if (!r.Number(L"type-id", kind.wTypeID, 0, 0xFFFF) || !r.Number(L"join-id", kind.wJoinID, 0, 0xFFFF) ||
            !r.Number(L"sort-id", kind.wSortID, 0, 0xFFFF) || !r.Number(L"game-id", kind.wGameID, 0, 0xFFFF) ||
            !r.Text(L"name", kind.szKindName) || !r.Text(L"process", kind.szProcessName) ||
            !r.Number(L"online", kind.dwOnLineCount, 0, 0xFFFFFFFFLL) ||
            !r.Number(L"full", kind.dwFullCount, 0, 0xFFFFFFFFLL) ||
            !kindIds.Add(kind.wKindID, entry.nLine, L"kind-id", r))
            return fail();
        m_Kinds.push_back(kind);
        m_KindOnlineGiven.push_back(r.Has(L"online"));
        m_KindFullGiven.push_back(r.Has(L"full"));
    }

    CIdSet nodeIds;
    for (const tagScenarioEntry& entry : scenario.Nodes)
    {
        CEntryReader r(entry, L"node", error);
        tagGameGroup node{};
        if (!r.Check({L"node-id", L"kind-id", L"join-id", L"sort-id", L"name"}) ||
            !r.Number(L"node-id", node.wNodeID, 0, 0xFFFF, true) || !r.Number(L"kind-id", node.wKindID, 0, 0xFFFF) ||
            !r.Number(L"join-id", node.wJoinID, 0, 0xFFFF) || !r.Number(L"sort-id", node.wSortID, 0, 0xFFFF) ||
            !r.Text(L"name", node.szNodeName) || !nodeIds.Add(node.wNodeID, entry.nLine, L"node-id", r))
            return fail();
        m_Nodes.push_back(node);
    }

    CIdSet pageIds;
    for (const tagScenarioEntry& entry : scenario.Pages)
    {
        CEntryReader r(entry, L"page", error);
        tagGameListPage page{};
        if (!r.Check({L"page-id", L"kind-id", L"node-id", L"sort-id", L"name"}) ||
            !r.Number(L"page-id", page.wPageID, 0, 0xFFFF, true) || !r.Number(L"kind-id", page.wKindID, 0, 0xFFFF) ||
            !r.Number(L"node-id", page.wNodeID, 0, 0xFFFF) || !r.Number(L"sort-id", page.wSortID, 0, 0xFFFF) ||
            !r.Text(L"name", page.szPageName) || !pageIds.Add(page.wPageID, entry.nLine, L"page-id", r))
            return fail();
        m_Pages.push_back(page);
    }

    CIdSet serverIds;
    for (const tagScenarioEntry& entry : scenario.Rooms)
    {
        CEntryReader r(entry, L"room", error);
        tagRoom room;
        tagGameServer& server = room.Record;
        if (!r.Check({L"server-id", L"kind-id", L"node-id", L"sort-id", L"port", L"online", L"full", L"address",
                      L"name", L"in-list", L"online-step"},
                     RoomServiceKeys(), RoomServiceRepeatedKeys()) ||
            !r.Number(L"server-id", server.wServerID, 0, 0xFFFF, true) ||
            !r.Number(L"kind-id", server.wKindID, 0, 0xFFFF) || !r.Number(L"node-id", server.wNodeID, 0, 0xFFFF) ||
            !r.Number(L"sort-id", server.wSortID, 0, 0xFFFF) || !r.Number(L"port", server.wServerPort, 0, 0xFFFF) ||
            !r.Number(L"online", server.dwOnLineCount, 0, 0xFFFFFFFFLL) ||
            !r.Number(L"full", server.dwFullCount, 0, 0xFFFFFFFFLL) || !r.Text(L"address", server.szServerAddr) ||
            !r.Text(L"name", server.szServerName) || !r.Flag(L"in-list", room.bInList) ||
            !r.Number(L"online-step", room.dwOnlineStep, 0, 0xFFFFFFFFLL) ||
            !serverIds.Add(server.wServerID, entry.nLine, L"server-id", r))
            return fail();
        m_Rooms.push_back(room);
    }

    for (size_t k = 0; k < m_Kinds.size(); ++k)
    {
        if (m_KindFullGiven[k])
            continue;
        DWORD full = 0;
        for (const tagRoom& room : m_Rooms)
        {
            if (room.Record.wKindID == m_Kinds[k].wKindID)
                full = SaturatingAdd(full, room.Record.dwFullCount);
        }
        m_Kinds[k].dwFullCount = full;
    }
    return true;
}

const CWireDispatcher<CLogonPlay>& CLogonPlay::Dispatcher()
{
    using Entry = CWireDispatcher<CLogonPlay>::tagEntry;
    static const Entry kHandlers[] = {
        {MDM_GP_LOGON, SUB_GP_LOGON_GAMEID, &CLogonPlay::OnLogon},
        {MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, &CLogonPlay::OnLogon},
        {MDM_GP_LOGON, SUB_GP_REGISTER_ACCOUNTS, &CLogonPlay::OnRegister},
        {MDM_GP_LOGON, SUB_GP_CHECK_ACCOUNTS, &CLogonPlay::OnNameCheck},
        {MDM_GP_LOGON, SUB_GP_RESET_CODE, &CLogonPlay::OnPhone},
        {MDM_GP_LOGON, SUB_GP_UNLOCK_CODE, &CLogonPlay::OnPhone},
        {MDM_GP_LOGON, SUB_GP_VERIFY_SUBMIT, &CLogonPlay::OnPhone},
        {MDM_GP_LOGON, SUB_GP_CHECK_NICKNAME, &CLogonPlay::OnNameCheck},
        {MDM_GP_LOGON, SUB_GP_LOGON_WECHAT, &CLogonPlay::OnLogon},
        {MDM_GP_SERVER_LIST, SUB_GP_GET_SERVER, &CLogonPlay::OnKindRooms},
        {MDM_GP_SERVER_LIST, SUB_GP_GET_ONLINE, &CLogonPlay::OnOnlineQuery},
        {MDM_GP_USER_SERVICE, SUB_GP_MODIFY_MACHINE, &CLogonPlay::OnModifyMachine},
        {MDM_GP_USER_SERVICE, SUB_GP_MODIFY_LOGON_PASS, &CLogonPlay::OnModifyLogonPass},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_PASSWORD, &CLogonPlay::OnInsurePassword},
        {MDM_GP_USER_SERVICE, SUB_GP_REBATE_QUERY, &CLogonPlay::OnRebateQuery},
        {MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_QUERY, &CLogonPlay::OnRebateLog},
        {MDM_GP_USER_SERVICE, SUB_GP_AUCTION_COMMIT, &CLogonPlay::OnAuctionCommit},
        {MDM_GP_USER_SERVICE, SUB_GP_MODIFY_UNDERWRITE, &CLogonPlay::OnUnderWrite},
        {MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND_CODE, &CLogonPlay::OnPhoneBindCode},
        {MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND, &CLogonPlay::OnPhoneBind},
        {MDM_GP_USER_SERVICE, SUB_GP_CARD_RECHARGE, &CLogonPlay::OnCardRecharge},
        {MDM_GP_USER_SERVICE, SUB_GP_QUERY_INDIVIDUAL, &CLogonPlay::OnQueryIndividual},
        {MDM_GP_USER_SERVICE, SUB_GP_MODIFY_INDIVIDUAL, &CLogonPlay::OnModifyIndividual},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_SAVE, &CLogonPlay::OnInsureSave},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_TAKE, &CLogonPlay::OnInsureTake},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_QUERY, &CLogonPlay::OnInsureQuery},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_LOGON, &CLogonPlay::OnInsureLogon},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_GAME_QUERY, &CLogonPlay::OnInsureGame},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER, &CLogonPlay::OnTransfer},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER_CHECK, &CLogonPlay::OnTransferCheck},
        {MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD_QUERY, &CLogonPlay::OnRecordQuery},
        {MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS, &CLogonPlay::OnSetInsurePass},
        {MDM_GP_USER_SEARCH, SUB_GP_SEARCH_USER, &CLogonPlay::OnUserSearch},
        {MDM_GP_SIGN_IN, SUB_GP_SIGNIN_QUERY, &CLogonPlay::OnSignInQuery},
        {MDM_GP_SIGN_IN, SUB_GP_SIGNIN_CODE, &CLogonPlay::OnSignInCode},
        {MDM_GP_SIGN_IN, SUB_GP_SIGNIN_SUBMIT, &CLogonPlay::OnSignInSubmit},
    };
    static const CWireDispatcher<CLogonPlay> kDispatcher(GetServerMessageTable(), WireReceiver::Server, kHandlers);
    return kDispatcher;
}

void CLogonPlay::SetRoomPort(WORD serverID, WORD port)
{
    for (tagRoom& room : m_Rooms)
    {
        if (room.Record.wServerID == serverID)
            room.Record.wServerPort = port;
    }
}

const CLogonPlay::tagUser* CLogonPlay::LoggedOnUser(DWORD userID) const
{
    if (m_LoggedOn.count(userID) == 0)
        return nullptr;
    for (const tagUser& user : m_Users)
    {
        if (user.dwUserID == userID)
            return &user;
    }
    return nullptr;
}

bool CLogonPlay::Serves(WORD mainCmd, WORD subCmd) const
{
    if (!Dispatcher().Handles(mainCmd, subCmd))
        return false;
    if (mainCmd == MDM_GP_LOGON)
        return !m_Users.empty();
    return !m_Users.empty() || !m_Types.empty() || !m_Kinds.empty() || !m_Nodes.empty() || !m_Pages.empty() ||
        !m_Rooms.empty();
}

void CLogonPlay::OnCommand(tagPlayLinkState& state, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size,
                           std::vector<tagPlayFrame>& out, std::vector<std::wstring>& log)
{
    if (!Serves(mainCmd, subCmd))
        return;
    tagPlayCall call{state, out, log};
    m_pCall = &call;
    bool answered = false;
    WireDispatchOutcome outcome;
    {
        CRefusalCapture capture(log);
        outcome = Dispatcher().Dispatch(*this, TCP_Command{mainCmd, subCmd}, data, size, answered);
    }
    m_pCall = nullptr;
    if (outcome == WireDispatchOutcome::Refused)
        AddRefusalReply(mainCmd, subCmd, out);
}

DWORD CLogonPlay::RoomOnline(const tagRoom& room) const
{
    return SaturatingAdd(room.Record.dwOnLineCount, ULONGLONG(room.dwOnlineStep) * m_dwOnlineQueries);
}

DWORD CLogonPlay::KindOnline(size_t kind) const
{
    if (m_KindOnlineGiven[kind])
        return m_Kinds[kind].dwOnLineCount;
    DWORD online = 0;
    for (const tagRoom& room : m_Rooms)
    {
        if (room.Record.wKindID == m_Kinds[kind].wKindID)
            online = SaturatingAdd(online, RoomOnline(room));
    }
    return online;
}

bool CLogonPlay::OnLogon(const CWireMessage& message)
{
    tagPlayLinkState& state = m_pCall->State;
    std::vector<tagPlayFrame>& out = m_pCall->Out;
    std::vector<std::wstring>& log = m_pCall->Log;
    const WORD subCmd = message.SubCmd();
    if (message.Size() == 0)
    {
        // The lobby's answer to a WeChat logon's identity check: it has no
        // identity form, so there is nothing to check it against.
        out.push_back(Failure(LOGON_PLAY_BAD_REQUEST, kBadRequest));
        log.push_back(L"refused 1/" + std::to_wstring(subCmd) + L" size 0 empty");
        return false;
    }

    BYTE flags = LOGON_FLAGS_FIRST;
    bool idCardGiven = false;
    std::wstring idCard;
    std::wstring who;
    LPCWSTR how = L"";
    LPCWSTR missing = kNoAccount;
    int found = -1;
    if (subCmd == SUB_GP_LOGON_ACCOUNTS)
    {
        using Request = tagLogonAccountRequest;
        const Request request = message.Head<Request>();
        flags = request.cbLogonFlags;
        idCardGiven = request.cbIdCardFlag == 1;
        idCard = FieldOf(message, WIRE_FIELD(Request, szIdCard));
        who = FieldOf(message, WIRE_FIELD(Request, szAccounts));
        const std::wstring password = FieldOf(message, WIRE_FIELD(Request, szPassword));
        how = L"account";
        for (size_t i = 0; i < m_Users.size() && found < 0; ++i)
        {
            if (!m_Users[i].Account.empty() && SameNoCase(m_Users[i].Account, who) &&
                SameNoCase(m_Users[i].PasswordMd5, password))
                found = int(i);
        }
    }
    else if (subCmd == SUB_GP_LOGON_GAMEID)
    {
        using Request = tagLogonGameIdRequest;
        const Request request = message.Head<Request>();
        flags = request.cbLogonFlags;
        idCardGiven = request.cbIdCardFlag == 1;
        idCard = FieldOf(message, WIRE_FIELD(Request, szIdCard));
        who = std::to_wstring(request.dwGameID);
        const std::wstring password = FieldOf(message, WIRE_FIELD(Request, szPassword));
        how = L"gameid";
        missing = kNoGameId;
        for (size_t i = 0; i < m_Users.size() && found < 0; ++i)
        {
            if (m_Users[i].dwGameID != 0 && m_Users[i].dwGameID == request.dwGameID &&
                SameNoCase(m_Users[i].PasswordMd5, password))
                found = int(i);
        }
    }
    else
    {
        using Request = tagLogonWeChatRequest;
        who = FieldOf(message, WIRE_FIELD(Request, szUnionID));
        const std::wstring token = FieldOf(message, WIRE_FIELD(Request, szToken));
        how = L"wechat";
        missing = kNoWeChat;
        for (size_t i = 0; i < m_Users.size() && found < 0; ++i)
        {
            if (!m_Users[i].WeChatUnion.empty() && m_Users[i].WeChatUnion == who && m_Users[i].WeChatToken == token)
                found = int(i);
        }
    }
    const std::wstring line = L"logon " + std::wstring(how) + L" " + Shown(who) + L" ";
    if (found < 0)
    {
        out.push_back(Failure(LOGON_PLAY_NO_USER, missing));
        log.push_back(line + L"refused no-user");
        return true;
    }

    const tagUser& user = m_Users[size_t(found)];
    switch (user.outcome)
    {
    case Outcome::Success:
        break;
    case Outcome::Fail:
    case Outcome::Unlock:
        out.push_back(Failure(user.dwFailCode, user.FailText));
        log.push_back(line + L"fail " + std::to_wstring(user.dwFailCode));
        return true;
    case Outcome::Card:
        // Passed once the client sends its request again with flags 0 on
        // this link; any other request shows the card again.
        if (state.nCardUser == found && flags == LOGON_FLAGS_AFTER_CARD)
        {
            state.nCardUser = -1;
            tagUser& carded = m_Users[size_t(found)];
            if (carded.dwCardRefuse == 0)
                break;
            --carded.dwCardRefuse;
            out.push_back(Failure(LOGON_PLAY_BAD_CARD, kBadCard));
            log.push_back(line + L"fail " + std::to_wstring(LOGON_PLAY_BAD_CARD));
            return true;
        }
        state.nCardUser = found;
        out.push_back(PlayFrame(MDM_GP_LOGON, SUB_GP_SECURITY_CARD, RecordBytes(user.dwCardSeed)));
        log.push_back(line + L"card " + std::to_wstring(user.dwCardSeed));
        return true;
    case Outcome::Identity:
        if (state.nIdentityUser == found && idCardGiven)
        {
            state.nIdentityUser = -1;
            if (!user.IdCard.empty() && user.IdCard != idCard)
            {
                out.push_back(Failure(LOGON_PLAY_BAD_IDCARD, kBadIdCard));
                log.push_back(line + L"fail " + std::to_wstring(LOGON_PLAY_BAD_IDCARD));
                return true;
            }
            break;
        }
        state.nIdentityUser = found;
        out.push_back(PlayFrame(MDM_GP_LOGON, SUB_GP_IDENTITY_CHECK));
        log.push_back(line + L"identity");
        return true;
    case Outcome::UpdateMust:
    case Outcome::UpdateAdvise:
    {
        const bool must = user.outcome == Outcome::UpdateMust;
        // Flags 3 ask for the version check; 1 says an advised update was declined.
        if (!must && (flags & 0x02) == 0)
            break;
        out.push_back(PlayFrame(MDM_GP_LOGON, SUB_GP_UPDATE_NOTICE,
                            RecordBytes(tagLogonUpdateNotice{BYTE(must ? 1 : 0), BYTE(must ? 0 : 1), 0})));
        log.push_back(line + (must ? L"update must" : L"update advise"));
        return true;
    }
    }
    log.push_back(line + L"ok " + std::to_wstring(user.dwUserID));
    AddSuccess(user, out, log);
    return true;
}

void CLogonPlay::AddSuccess(const tagUser& user, std::vector<tagPlayFrame>& out, std::vector<std::wstring>& log)
{
    m_LoggedOn.insert(user.dwUserID);
    tagLogonReplyInfo reply{};
    reply.wFaceID = user.wFaceID;
    reply.dwUserID = user.dwUserID;
    reply.dwGameID = user.dwGameID;
    reply.dwCustomID = user.dwCustomID;
    reply.lUserScore = user.lScore;
    reply.lUserInsure = user.lInsure;
    reply.dwInsurePassUnset = user.dwInsureUnset;
    reply.cbGender = user.cbGender;
    reply.cbMachineBound = user.cbMachineBound;
    reply.cbPhoneMember = user.Mobile.empty() ? 0 : 1;
    CopyText(reply.szMobilePhone, user.Mobile);
    CopyText(reply.szAccounts, user.Account);
    CopyText(reply.szPassToken, user.PassToken);
    CopyText(reply.szNickName, user.Nick);
    CopyText(reply.szCustomFaceURL, user.FaceURL);
    reply.cbShowLoadWords = m_bLoadWords ? 1 : 0;
    reply.dwRebateSwitch = user.dwRebateSwitch;
    reply.lRebateUnit = user.lRebateUnit;
    tagPlayFrame success = PlayFrame(MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS);
    AppendRecord(success.Data, reply);
    if (user.nMemberOrder >= 0)
    {
        tagMemberExtra member{};
        member.cbMemberOrder = BYTE(user.nMemberOrder);
        AppendRecord(success.Data, tagIPCDataDescribe{WORD(sizeof(member)), DTP_GP_MEMBER_INFO});
        AppendRecord(success.Data, member);
    }
    if (!user.UnderWrite.empty())
    {
        // The signature goes without its terminator: the client ends it itself.
        const WORD bytes = WORD(user.UnderWrite.size() * sizeof(WCHAR));
        AppendRecord(success.Data, tagIPCDataDescribe{bytes, DTP_GP_UNDER_WRITE});
        AppendText(success.Data, user.UnderWrite, false);
    }
    out.push_back(std::move(success));

    std::vector<tagGameKind> kinds = m_Kinds;
    for (size_t k = 0; k < kinds.size(); ++k)
        kinds[k].dwOnLineCount = KindOnline(k);
    std::vector<tagGameServer> servers;
    for (const tagRoom& room : m_Rooms)
    {
        if (!room.bInList)
            continue;
        servers.push_back(room.Record);
        servers.back().dwOnLineCount = RoomOnline(room);
    }
    AddRecords(out, SUB_GP_LIST_TYPE, m_Types);
    AddRecords(out, SUB_GP_LIST_KIND, kinds);
    AddRecords(out, SUB_GP_LIST_NODE, m_Nodes);
    AddRecords(out, SUB_GP_LIST_PAGE, m_Pages);
    const size_t serverMessages = AddRecords(out, SUB_GP_LIST_SERVER, servers);
    out.push_back(PlayFrame(MDM_GP_SERVER_LIST, SUB_GP_ROOM_ENTRY,
                            RecordBytes(tagRoomEntryValues{m_wEntryWord, m_dwEntryValue})));
    out.push_back(PlayFrame(MDM_GP_SERVER_LIST, SUB_GP_LIST_FINISH));
    out.push_back(PlayFrame(MDM_GP_LOGON, SUB_GP_LOGON_FINISH,
                            RecordBytes(tagLogonFinish{m_wCloseDelay, m_wReserveDelay})));
    log.push_back(L"list types " + std::to_wstring(m_Types.size()) + L" kinds " + std::to_wstring(kinds.size()) +
                  L" nodes " + std::to_wstring(m_Nodes.size()) + L" pages " + std::to_wstring(m_Pages.size()) +
                  L" servers " + std::to_wstring(servers.size()) + L" in " + std::to_wstring(serverMessages));
}

bool CLogonPlay::OnKindRooms(const CWireMessage& message)
{
    std::vector<WORD> ids;
    for (size_t i = 0; i < message.ItemCount(); ++i)
        ids.push_back(message.Item<WORD>(i));
    std::vector<tagGameServer> servers;
    for (const tagRoom& room : m_Rooms)
    {
        const tagGameServer& record = room.Record;
        const bool match = ArrayText(record.szServerName).find(L'赛') != std::wstring::npos;
        const bool asked = std::any_of(ids.begin(), ids.end(), [&](WORD id) {
            // A kind's match area is asked for by its id plus the offset.
            return id == record.wKindID ||
                (match && id >= MATCH_KIND_OFFSET && WORD(id - MATCH_KIND_OFFSET) == record.wKindID);
        });
        if (!asked)
            continue;
        servers.push_back(record);
        servers.back().dwOnLineCount = RoomOnline(room);
    }
    std::vector<tagPlayFrame>& out = m_pCall->Out;
    if (!servers.empty())
        AddRecords(out, SUB_GP_LIST_SERVER, servers);
    // The end names every kind asked for.
    std::vector<BYTE> finish;
    for (WORD id : ids)
        AppendRecord(finish, id);
    out.push_back(PlayFrame(MDM_GP_SERVER_LIST, SUB_GP_SERVER_FINISH, std::move(finish)));
    m_pCall->Log.push_back(L"rooms kinds " + std::to_wstring(ids.size()) + L" servers " +
                           std::to_wstring(servers.size()));
    return true;
}

bool CLogonPlay::OnOnlineQuery(const CWireMessage& message)
{
    std::vector<tagPlayFrame>& out = m_pCall->Out;
    std::vector<BYTE> kinds;
    AppendRecord(kinds, WORD(m_Kinds.size()));
    for (size_t k = 0; k < m_Kinds.size(); ++k)
        AppendRecord(kinds, tagOnLineCountItem{m_Kinds[k].wKindID, KindOnline(k)});
    out.push_back(PlayFrame(MDM_GP_SERVER_LIST, SUB_GP_KIND_ONLINE, std::move(kinds)));

    // The table has checked that the count the query declares is the ids it carries.
    const size_t count = message.ItemCount();
    std::vector<tagOnLineCountItem> items;
    for (size_t i = 0; i < count; ++i)
    {
        const WORD id = message.Item<WORD>(i);
        for (const tagRoom& room : m_Rooms)
        {
            if (room.Record.wServerID == id)
            {
                items.push_back(tagOnLineCountItem{id, RoomOnline(room)});
                break;
            }
        }
    }
    std::vector<BYTE> servers;
    AppendRecord(servers, WORD(items.size()));
    for (const tagOnLineCountItem& item : items)
        AppendRecord(servers, item);
    out.push_back(PlayFrame(MDM_GP_SERVER_LIST, SUB_GP_SERVER_ONLINE, std::move(servers)));
    m_pCall->Log.push_back(L"online kinds " + std::to_wstring(m_Kinds.size()) + L" servers " +
                           std::to_wstring(items.size()) + L" of " + std::to_wstring(count));
    ++m_dwOnlineQueries;
    return true;
}

int CLogonPlay::FindAccount(const std::wstring& account) const
{
    for (size_t i = 0; i < m_Users.size(); ++i)
    {
        if (!m_Users[i].Account.empty() && SameNoCase(m_Users[i].Account, account))
            return int(i);
    }
    return -1;
}

bool CLogonPlay::NameTaken(const std::wstring& name, bool nick) const
{
    return std::any_of(m_Users.begin(), m_Users.end(), [&](const tagUser& user) {
        const std::wstring& taken = nick ? user.Nick : user.Account;
        return !taken.empty() && SameNoCase(taken, name);
    });
}

bool CLogonPlay::OnPhone(const CWireMessage& message)
{
    const WORD subCmd = message.SubCmd();
    const bool submit = subCmd == SUB_GP_VERIFY_SUBMIT;
    const std::wstring command = L"1/" + std::to_wstring(subCmd);
    BYTE mode = subCmd == SUB_GP_RESET_CODE ? PHONE_MODE_RESET_PASSWORD : PHONE_MODE_UNLOCK_MACHINE;
    std::wstring account, mobile, code;
    if (submit)
    {
        using Request = tagPhoneVerifyRequest;
        mode = message.Head<Request>().cbMode;
        account = FieldOf(message, WIRE_FIELD(Request, szAccounts));
        mobile = FieldOf(message, WIRE_FIELD(Request, szMobilePhone));
        code = FieldOf(message, WIRE_FIELD(Request, szVerifyCode));
    }
    else
    {
        using Request = tagPhoneCodeRequest;
        account = FieldOf(message, WIRE_FIELD(Request, szAccounts));
        mobile = FieldOf(message, WIRE_FIELD(Request, szMobilePhone));
    }
    const std::wstring line = L"sms " + command + L" " + Shown(account) + L" ";
    const int found = FindAccount(account);
    LONG result = 0;
    LPCWSTR text = submit ? (mode == PHONE_MODE_UNLOCK_MACHINE ? kSmsUnlocked : kSmsReset) : kSmsSent;
    if (found < 0)
    {
        result = LOGON_PLAY_SMS_NO_USER;
        text = kSmsNoUser;
    }
    else if (!m_Users[size_t(found)].Mobile.empty() && m_Users[size_t(found)].Mobile != mobile)
    {
        result = LOGON_PLAY_SMS_BAD_MOBILE;
        text = kSmsBadMobile;
    }
    else if (submit && (code != m_Users[size_t(found)].SmsCode || mode > PHONE_MODE_UNLOCK_MACHINE))
    {
        result = LOGON_PLAY_SMS_BAD_CODE;
        text = kSmsBadCode;
    }
    m_pCall->Out.push_back(PhoneResult(PhoneReplySub(subCmd), result, text));
    std::vector<std::wstring>& log = m_pCall->Log;
    if (result == 0 && submit && mode == PHONE_MODE_UNLOCK_MACHINE &&
        m_Users[size_t(found)].outcome == Outcome::Unlock)
    {
        m_Users[size_t(found)].outcome = Outcome::Success;
        log.push_back(line + L"unlocked");
        return true;
    }
    log.push_back(line + (result == 0 ? L"ok" : L"fail " + std::to_wstring(result)));
    return true;
}

bool CLogonPlay::OnNameCheck(const CWireMessage& message)
{
    const WORD subCmd = message.SubCmd();
    const bool nick = subCmd == SUB_GP_CHECK_NICKNAME;
    const std::wstring name = FieldOf(message, WIRE_FIELD(tagCheckRegisterName, szName));
    const bool taken = NameTaken(name, nick);
    const DWORD code = name.empty() || taken ? 1 : 0;
    LPCWSTR text = name.empty() ? kNameEmpty
        : taken                 ? (nick ? kNickTaken : kAccountTaken)
                                : (nick ? kNickFree : kAccountFree);
    m_pCall->Out.push_back(NameCheckReply(subCmd, code, text));
    m_pCall->Log.push_back(std::wstring(nick ? L"check nick " : L"check account ") + Shown(name) +
                           (code == 0 ? L" free" : L" taken"));
    return true;
}

bool CLogonPlay::OnRegister(const CWireMessage& message)
{
    std::vector<tagPlayFrame>& out = m_pCall->Out;
    std::vector<std::wstring>& log = m_pCall->Log;
    using Record = tagAccountRegister;
    tagUser user;
    user.Account = FieldOf(message, WIRE_FIELD(Record, szAccounts));
    user.Nick = FieldOf(message, WIRE_FIELD(Record, szNickName));
    user.PasswordMd5 = FieldOf(message, WIRE_FIELD(Record, szLogonPass));
    user.PassToken = user.PasswordMd5;
    user.Mobile = FieldOf(message, WIRE_FIELD(Record, szMobilePhone));
    user.UnderWrite = FieldOf(message, WIRE_FIELD(Record, szUnderWrite));
    user.IdCard = FieldOf(message, WIRE_FIELD(Record, szPassPortID));
    user.cbGender = message.Head<Record>().cbGender;
    const std::wstring line = L"register " + Shown(user.Account) + L" ";
    const auto refuse = [&](DWORD code, LPCWSTR text) {
        out.push_back(Failure(code, text));
        log.push_back(line + L"fail " + std::to_wstring(code));
        return true;
    };
    if (user.Account.empty() || user.Nick.empty() || user.PasswordMd5.size() != 32)
        return refuse(LOGON_PLAY_BAD_REQUEST, kBadRequest);
    if (NameTaken(user.Account, false))
        return refuse(LOGON_PLAY_ACCOUNT_TAKEN, kAccountTaken);
    if (NameTaken(user.Nick, true))
        return refuse(LOGON_PLAY_NICK_TAKEN, kNickTaken);
    // Ids above every user's, so the new one is never mistaken for another.
    for (const tagUser& other : m_Users)
    {
        user.dwUserID = std::max(user.dwUserID, other.dwUserID);
        user.dwGameID = std::max(user.dwGameID, other.dwGameID);
    }
    if (user.dwUserID == 0xFFFFFFFFu || user.dwGameID == 0xFFFFFFFFu)
        return refuse(LOGON_PLAY_BAD_REQUEST, kBadRequest);
    ++user.dwUserID;
    user.dwGameID = std::max<DWORD>(user.dwGameID + 1, 100000);
    m_Users.push_back(std::move(user));
    const tagUser& added = m_Users.back();
    log.push_back(line + L"ok " + std::to_wstring(added.dwUserID) + L" game-id " + std::to_wstring(added.dwGameID));
    AddSuccess(added, out, log);
    return true;
}

bool CLogonPlay::OnUserSearch(const CWireMessage& message)
{
    const tagUserSearchRequest request = message.Head<tagUserSearchRequest>();
    const std::wstring nick = ArrayText(request.szNickName);
    auto lower = [](std::wstring text) {
        for (WCHAR& ch : text)
            ch = static_cast<WCHAR>(std::towlower(ch));
        return text;
    };
    const std::wstring wanted = lower(nick);
    std::vector<tagUserSearchRecord> found;
    for (const tagUser& user : m_Users)
    {
        if (found.size() == MAX_SEARCH_RESULT_USERS || user.wSearchRoom == 0)
            continue;
        const bool match = request.dwGameID != 0 ? user.dwGameID == request.dwGameID
                                                 : !wanted.empty() && lower(user.Nick).find(wanted) != std::wstring::npos;
        const auto room = std::find_if(m_Rooms.begin(), m_Rooms.end(),
                                       [&](const tagRoom& r) { return r.Record.wServerID == user.wSearchRoom; });
        if (!match || room == m_Rooms.end())
            continue;
        tagUserSearchRecord record{};
        record.dwUserID = user.dwUserID;
        record.dwGameID = user.dwGameID;
        CopyText(record.szNickName, user.Nick);
        record.cbGender = user.cbGender;
        record.cbMemberOrder = static_cast<BYTE>(user.nMemberOrder < 0 ? 0 : user.nMemberOrder);
        record.cbMasterOrder = user.cbMasterOrder;
        record.wKindID = room->Record.wKindID;
        record.wServerID = room->Record.wServerID;
        std::memcpy(record.szServerName, room->Record.szServerName, sizeof(record.szServerName));
        found.push_back(record);
    }
    std::vector<BYTE> bytes;
    AppendRecord(bytes, WORD(found.size()));
    for (const tagUserSearchRecord& record : found)
        AppendRecord(bytes, record);
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SEARCH, SUB_GP_SEARCH_RESULT, std::move(bytes)));
    m_pCall->Log.push_back(L"search game-id " + std::to_wstring(request.dwGameID) + L" nick \"" + nick + L"\" found " +
                           std::to_wstring(found.size()));
    return true;
}

bool CLogonPlay::OnUnderWrite(const CWireMessage& message)
{
    const tagModifyUnderWriteHead head = message.Head<tagModifyUnderWriteHead>();
    const std::wstring text = message.TailText();
    // The user-service centre's scripted refusal and silence (LogonUserCenter.cpp).
    if (const tagUser* pScripted = LoggedOnUser(head.dwUserID);
        pScripted != nullptr && (pScripted->bCenterSilent || !pScripted->CenterRefuse.empty()))
    {
        CenterUser(head.dwUserID, SUB_GP_OPERATE_FAILURE, L"underwrite");
        return true;
    }
    const tagUser* pUser = LoggedOnUser(head.dwUserID);
    const bool ok = pUser != nullptr && ArrayText(head.szPassToken) == pUser->PassToken;
    std::vector<BYTE> bytes;
    AppendRecord(bytes, DWORD(ok ? 0 : LOGON_PLAY_NO_USER));
    const std::wstring reply = ok ? L"个性签名修改成功！" : L"帐号信息有误，个性签名修改失败！";
    AppendText(bytes, reply, true);
    if (ok)
    {
        for (tagUser& user : m_Users)
            if (user.dwUserID == head.dwUserID)
                user.UnderWrite = text;
    }
    m_pCall->Out.push_back(
        PlayFrame(MDM_GP_USER_SERVICE, ok ? SUB_GP_OPERATE_SUCCESS : SUB_GP_OPERATE_FAILURE, std::move(bytes)));
    std::wstring dropped;
    if (tagUser* pDrop = FindLoggedOn(head.dwUserID); ok && pDrop != nullptr && pDrop->dwCenterDrop > 0)
    {
        --pDrop->dwCenterDrop;
        m_pCall->State.bDropLink = true;
        dropped = L" dropped";
    }
    m_pCall->Log.push_back(L"underwrite user " + std::to_wstring(head.dwUserID) + L" \"" + text + L"\" " +
                           (ok ? L"ok" : L"refused") + dropped);
    return true;
}
