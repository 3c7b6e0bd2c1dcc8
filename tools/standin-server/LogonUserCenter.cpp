// The logon service's user-service centre answers (LogonPlay.h): machine binding, login
// password, phone binding, point-card recharge and the personal details.
#include <windows.h>

#include "tools/standin-server/LogonPlay.h"

#include "platform/keel/KivEncrypt.h"
#include "shared/DescribeData.h"

#include <algorithm>
#include <climits>
#include <cwctype>

namespace
{
constexpr DWORD kCenterRefused = 1;
constexpr DWORD kCardUsed = 2;
constexpr DWORD kWrongCode = 3;
constexpr size_t kMobileDigits = 11;

// The scenario key of each details type; the record's capacity bounds what is kept.
struct tagDetailKey
{
    WORD wType;
    LPCWSTR pszKey;
    size_t nMaxChars;
};
constexpr tagDetailKey kDetailKeys[] = {
    {DTP_GP_UI_RESERVE_TEXT, L"detail-name", 255}, {DTP_GP_UI_QQ, L"detail-qq", 15},
    {DTP_GP_UI_EMAIL, L"detail-email", 32},        {DTP_GP_UI_SEAT_PHONE, L"detail-seat-phone", 32},
    {DTP_GP_UI_MOBILE_PHONE, L"detail-mobile", 11}, {DTP_GP_UI_DWELLING, L"detail-address", 255},
    {DTP_GP_UI_POSTAL_CODE, L"detail-postal", 9},  {DTP_GP_UI_COUNTRY, L"detail-country", 19},
    {DTP_GP_UI_PROVINCE, L"detail-province", 19},  {DTP_GP_UI_CITY, L"detail-city", 19},
    {DTP_GP_UI_EDUCATION, L"detail-degree", 13},   {DTP_GP_UI_HOME_PAGE, L"detail-home", 32},
    {DTP_GP_UI_MSN, L"detail-msn", 32},
};

std::wstring Md5(const std::wstring& text)
{
    WCHAR out[33] = {};
    return CKivEncrypt::MD5Encrypt(text.c_str(), out) ? std::wstring(out) : std::wstring();
}

bool SameMd5(const std::wstring& a, const std::wstring& b)
{
    return a.size() == 32 && a.size() == b.size() &&
        CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

bool AllDigits(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(), [](WCHAR ch) { return ch >= L'0' && ch <= L'9'; });
}
} // namespace

std::vector<LPCWSTR> CLogonPlay::ServiceKeys()
{
    std::vector<LPCWSTR> keys = SignInKeys();
    for (LPCWSTR key : {L"center-refuse", L"center-silent", L"center-drop", L"card-account", L"card-password",
                        L"card-amount"})
        keys.push_back(key);
    for (const tagDetailKey& detail : kDetailKeys)
        keys.push_back(detail.pszKey);
    return keys;
}

bool CLogonPlay::ReadCenterKeys(CEntryReader& r, tagUser& user)
{
    std::wstring cardPassword;
    if (!r.Text(L"center-refuse", user.CenterRefuse, 127) || !r.Flag(L"center-silent", user.bCenterSilent) ||
        !r.Number(L"center-drop", user.dwCenterDrop, 0, 0xFFFFFFFFLL) ||
        !r.Text(L"card-account", user.CardAccount, 31) || !r.Text(L"card-password", cardPassword, 32) ||
        !r.Number(L"card-amount", user.lCardAmount, 0, LLONG_MAX))
        return false;
    if (!cardPassword.empty())
        user.CardPasswordMd5 = Md5(cardPassword);
    for (const tagDetailKey& detail : kDetailKeys)
        if (!r.Text(detail.pszKey, user.Details[detail.wType], detail.nMaxChars))
            return false;
    return true;
}

void CLogonPlay::CenterReply(WORD replySub, DWORD code, const std::wstring& text, DWORD userID,
                             const std::wstring& what)
{
    std::vector<BYTE> bytes;
    AppendRecord(bytes, tagOperateResultHead{code});
    AppendText(bytes, text, true);
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, replySub, std::move(bytes)));
    std::wstring line = L"center user " + std::to_wstring(userID) + L" " + what +
        (code == 0 ? std::wstring(L" ok") : L" refused " + std::to_wstring(code));
    if (code == 0)
    {
        // A request carried out whose answer the client never gets.
        if (tagUser* pUser = FindLoggedOn(userID); pUser != nullptr && pUser->dwCenterDrop > 0)
        {
            --pUser->dwCenterDrop;
            m_pCall->State.bDropLink = true;
            line += L" dropped";
        }
    }
    m_pCall->Log.push_back(line);
}

CLogonPlay::tagUser* CLogonPlay::CenterUser(DWORD userID, WORD replySub, const std::wstring& what)
{
    tagUser* pUser = FindLoggedOn(userID);
    if (pUser == nullptr)
    {
        CenterReply(replySub, LOGON_PLAY_NO_USER, L"帐号信息有误，请重新登录后再试！", userID, what);
        return nullptr;
    }
    if (pUser->bCenterSilent)
    {
        m_pCall->Log.push_back(L"center user " + std::to_wstring(userID) + L" " + what + L" silent");
        return nullptr;
    }
    if (!pUser->CenterRefuse.empty())
    {
        CenterReply(replySub, kCenterRefused, pUser->CenterRefuse, userID, what);
        return nullptr;
    }
    return pUser;
}

bool CLogonPlay::OnModifyMachine(const CWireMessage& message)
{
    const tagModifyMachine request = message.Head<tagModifyMachine>();
    const std::wstring what = request.cbBind != 0 ? L"machine bind" : L"machine unbind";
    tagUser* pUser = CenterUser(request.dwUserID, SUB_GP_OPERATE_FAILURE, what);
    if (pUser == nullptr)
        return true;
    const std::wstring machine = ArrayText(request.szMachineID);
    if (!SameMd5(ArrayText(request.szPassword), pUser->PasswordMd5) || machine.empty())
    {
        CenterReply(SUB_GP_OPERATE_FAILURE, kCenterRefused, L"登录密码错误，操作失败！", request.dwUserID, what);
        return true;
    }
    pUser->cbMachineBound = request.cbBind != 0 ? 1 : 0;
    pUser->MachineID = request.cbBind != 0 ? machine : std::wstring();
    CenterReply(SUB_GP_OPERATE_SUCCESS, 0, request.cbBind != 0 ? L"绑定本机成功！" : L"解除绑定成功！",
                request.dwUserID, what);
    return true;
}

bool CLogonPlay::OnModifyLogonPass(const CWireMessage& message)
{
    const tagModifyLogonPass request = message.Head<tagModifyLogonPass>();
    tagUser* pUser = CenterUser(request.dwUserID, SUB_GP_OPERATE_FAILURE, L"password");
    if (pUser == nullptr)
        return true;
    const std::wstring newMd5 = ArrayText(request.szNewPassword);
    if (!SameMd5(ArrayText(request.szOldPassword), pUser->PasswordMd5) || newMd5.size() != 32)
    {
        CenterReply(SUB_GP_OPERATE_FAILURE, kCenterRefused, L"原密码错误，密码修改失败！", request.dwUserID,
                    L"password");
        return true;
    }
    pUser->PasswordMd5 = newMd5;
    pUser->PassToken = newMd5;
    CenterReply(SUB_GP_OPERATE_SUCCESS, 0, L"登录密码修改成功！", request.dwUserID, L"password");
    return true;
}

bool CLogonPlay::OnPhoneBindCode(const CWireMessage& message)
{
    const std::wstring mobile = FieldOf(message, WIRE_FIELD(tagPhoneBindCode, szMobilePhone));
    const bool taken = std::any_of(m_Users.begin(), m_Users.end(), [&](const tagUser& u) { return u.Mobile == mobile; });
    const bool ok = mobile.size() == kMobileDigits && AllDigits(mobile) && !taken;
    std::vector<BYTE> bytes;
    AppendRecord(bytes, tagOperateResultHead{ok ? 0 : kCenterRefused});
    AppendText(bytes, ok ? L"验证码已发送到您的手机，请注意查收！" : L"该手机号码已被绑定或无效！", true);
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND_CODE_RESULT, std::move(bytes)));
    m_pCall->Log.push_back(std::wstring(L"center phone code ") + (ok ? L"ok" : L"refused"));
    return true;
}

bool CLogonPlay::OnPhoneBind(const CWireMessage& message)
{
    const DWORD userID = message.Head<tagPhoneBind>().dwUserID;
    tagUser* pUser = CenterUser(userID, SUB_GP_PHONE_BIND_RESULT, L"phone bind");
    if (pUser == nullptr)
        return true;
    const std::wstring mobile = FieldOf(message, WIRE_FIELD(tagPhoneBind, szMobilePhone));
    const std::wstring code = FieldOf(message, WIRE_FIELD(tagPhoneBind, szVerifyCode));
    if (!pUser->Mobile.empty())
        CenterReply(SUB_GP_PHONE_BIND_RESULT, kCenterRefused, L"帐号已绑定手机！", userID, L"phone bind");
    else if (mobile.size() != kMobileDigits || !AllDigits(mobile) || code != pUser->SmsCode)
        CenterReply(SUB_GP_PHONE_BIND_RESULT, kWrongCode, L"验证码有误，手机绑定失败！", userID, L"phone bind");
    else
    {
        pUser->Mobile = mobile;
        CenterReply(SUB_GP_PHONE_BIND_RESULT, 0, L"手机绑定成功！", userID, L"phone bind");
    }
    return true;
}

bool CLogonPlay::OnCardRecharge(const CWireMessage& message)
{
    const DWORD userID = message.Head<tagCardRecharge>().dwUserID;
    tagUser* pUser = CenterUser(userID, SUB_GP_CARD_RECHARGE_RESULT, L"card");
    if (pUser == nullptr)
        return true;
    const std::wstring account = FieldOf(message, WIRE_FIELD(tagCardRecharge, szCardAccount));
    const std::wstring password = FieldOf(message, WIRE_FIELD(tagCardRecharge, szCardPassword));
    if (pUser->CardAccount.empty() || account != pUser->CardAccount || !SameMd5(password, pUser->CardPasswordMd5))
        CenterReply(SUB_GP_CARD_RECHARGE_RESULT, kCenterRefused, L"点卡账号或密码错误！", userID, L"card");
    else if (pUser->bCardUsed)
        CenterReply(SUB_GP_CARD_RECHARGE_RESULT, kCardUsed, L"该点卡已被使用！", userID, L"card");
    else
    {
        pUser->bCardUsed = true;
        pUser->lScore = pUser->lScore > LLONG_MAX - pUser->lCardAmount ? LLONG_MAX : pUser->lScore + pUser->lCardAmount;
        CenterReply(SUB_GP_CARD_RECHARGE_RESULT, 0, L"充值成功，获得 " + std::to_wstring(pUser->lCardAmount) + L"！",
                    userID, L"card amount " + std::to_wstring(pUser->lCardAmount) + L" score " +
                        std::to_wstring(pUser->lScore));
    }
    return true;
}

bool CLogonPlay::OnQueryIndividual(const CWireMessage& message)
{
    const tagQueryIndividual request = message.Head<tagQueryIndividual>();
    tagUser* pUser = CenterUser(request.dwUserID, SUB_GP_OPERATE_FAILURE, L"details query");
    if (pUser == nullptr)
        return true;
    if (ArrayText(request.szPassToken) != pUser->PassToken)
    {
        CenterReply(SUB_GP_OPERATE_FAILURE, kCenterRefused, L"帐号信息有误，用户资料获取失败！", request.dwUserID,
                    L"details query");
        return true;
    }
    std::vector<BYTE> bytes;
    AppendRecord(bytes, tagUserIndividualHead{request.dwUserID});
    size_t items = 0;
    for (WORD type = 0; type < 17; ++type)
    {
        const std::wstring& text = pUser->Details[type];
        if (text.empty())
            continue;
        AppendRecord(bytes, tagIPCDataDescribe{WORD((text.size() + 1) * sizeof(WCHAR)), type});
        AppendText(bytes, text, true);
        ++items;
    }
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_USER_INDIVIDUAL, std::move(bytes)));
    m_pCall->Log.push_back(L"center user " + std::to_wstring(request.dwUserID) + L" details query ok items " +
                           std::to_wstring(items));
    return true;
}

bool CLogonPlay::OnModifyIndividual(const CWireMessage& message)
{
    const tagModifyIndividualHead head = message.Head<tagModifyIndividualHead>();
    tagUser* pUser = CenterUser(head.dwUserID, SUB_GP_OPERATE_FAILURE, L"details");
    if (pUser == nullptr)
        return true;
    if (ArrayText(head.szPassToken) != pUser->PassToken)
    {
        CenterReply(SUB_GP_OPERATE_FAILURE, kCenterRefused, L"帐号信息有误，用户资料修改失败！", head.dwUserID,
                    L"details");
        return true;
    }
    std::wstring details[17];
    std::wstring shown;
    CDescribeReader reader(message.Data() + sizeof(head), WORD(message.Size() - sizeof(head)));
    tagIPCDataDescribe describe{};
    while (const void* data = reader.GetNextData(describe))
    {
        if (describe.wDataDescribe < DTP_GP_UI_QQ || describe.wDataDescribe > DTP_GP_UI_MSN ||
            describe.wDataDescribe == DTP_GP_UI_RESERVE_SHORT)
            continue;
        const WCHAR* text = static_cast<const WCHAR*>(data);
        size_t n = 0;
        while (n < describe.wDataSize / sizeof(WCHAR) && text[n] != 0)
            ++n;
        details[describe.wDataDescribe].assign(text, n);
        shown += L" " + std::to_wstring(describe.wDataDescribe) + L"=\"" + Shown(details[describe.wDataDescribe]) + L"\"";
    }
    // What the player cannot edit stays.
    details[DTP_GP_UI_RESERVE_TEXT] = pUser->Details[DTP_GP_UI_RESERVE_TEXT];
    details[DTP_GP_UI_RESERVE_SHORT] = pUser->Details[DTP_GP_UI_RESERVE_SHORT];
    std::copy(std::begin(details), std::end(details), std::begin(pUser->Details));
    CenterReply(SUB_GP_OPERATE_SUCCESS, 0, L"用户资料修改成功！", head.dwUserID, L"details" + shown);
    return true;
}
