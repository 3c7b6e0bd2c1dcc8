// The logon service's bank password and daily check-in answers (LogonPlay.h).
#include <windows.h>

#include "tools/standin-server/LogonPlay.h"

#include "shared/InsurePassRecords.h"
#include "shared/SignInRecords.h"

#include <algorithm>
#include <cwctype>

namespace
{
constexpr WCHAR kSignInNoUser[] = L"帐号信息有误，获取签到信息失败！";
constexpr WCHAR kSignInCodeSent[] = L"验证码已发送到您的手机，请注意查收！";
constexpr WCHAR kSignInBadMobile[] = L"手机号码与帐号绑定的号码不一致！";
constexpr WCHAR kSignInDone[] = L"今日已签到，请明天再来！";
constexpr WCHAR kSignInBadCode[] = L"验证码有误，请重新输入！";
constexpr WCHAR kSignInRefused[] = L"签到失败，请稍后再试！";
constexpr LONG kSignInAlready = 1;
constexpr LONG kSignInWrongMobile = 2;
constexpr LONG kSignInWrongCode = 3;
constexpr LONG kSignInScripted = 4;

// Builds a reply of the check-in command from the result record followed by its text. The code
// request and the sign-in share it and differ only in subCmd; a result of 0 means success.
tagPlayFrame SignInResult(WORD subCmd, LONG result, const std::wstring& text)
{
    std::vector<BYTE> bytes;
    AppendRecord(bytes, tagSignInResult{result});
    AppendText(bytes, text, true);
    return PlayFrame(MDM_GP_SIGN_IN, subCmd, std::move(bytes));
}

// Checks the form only: exactly 32 hexadecimal digits, in either case. It cannot tell whether the
// digits are a real hash.
bool IsMd5Text(const std::wstring& text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](WCHAR ch) { return std::iswxdigit(ch) != 0; });
}
} // namespace

// Names the same eight keys that ReadSignInKeys reads, so a key added to one belongs in the other
// too.
std::vector<LPCWSTR> CLogonPlay::SignInKeys()
{
    return {L"insure-pass-refuse", L"signin-days",       L"signin-today",  L"signin-reward",
            L"signin-error",       L"signin-error-text", L"signin-refuse", L"signin-placeholder"};
}

bool CLogonPlay::ReadSignInKeys(CEntryReader& r, tagUser& user)
{
    // The default goes in before the keys are read, so an entry without the key still passes the
    // length check below.
    user.SignInPlaceholder = SIGNIN_PLACEHOLDER_DEFAULT;
    if (!r.Flag(L"insure-pass-refuse", user.bInsurePassRefuse) || !r.Number(L"signin-days", user.wSignInDays, 0, 0xFFFF) ||
        !r.Flag(L"signin-today", user.bSignedToday) || !r.Number(L"signin-reward", user.dwSignInReward, 0, 100000000) ||
        !r.Number(L"signin-error", user.lSignInError, LONG_MIN, LONG_MAX) ||
        !r.Text(L"signin-error-text", user.SignInErrorText, 127) || !r.Flag(L"signin-refuse", user.bSignInRefuse) ||
        !r.Text(L"signin-placeholder", user.SignInPlaceholder, SIGNIN_PLACEHOLDER_CHARS))
        return false;
    // A shorter text is an error too, not just a longer one, since the sign-in compares the whole
    // placeholder with the code sent.
    if (user.SignInPlaceholder.size() != SIGNIN_PLACEHOLDER_CHARS)
        return r.Fail(r.Line(), L"signin-placeholder has six characters");
    return true;
}

// Needs both a user id in m_LoggedOn and an entry in m_Users; otherwise null. The pointer leads
// into the vector, so changes through it last, but it must not be held once m_Users can grow.
CLogonPlay::tagUser* CLogonPlay::FindLoggedOn(DWORD userID)
{
    if (m_LoggedOn.count(userID) == 0)
        return nullptr;
    const auto found = std::find_if(m_Users.begin(), m_Users.end(), [&](const tagUser& u) { return u.dwUserID == userID; });
    return found != m_Users.end() ? &*found : nullptr;
}

bool CLogonPlay::OnSetInsurePass(const CWireMessage& message)
{
    const tagSetInsurePass request = message.Head<tagSetInsurePass>();
    tagUser* pUser = FindLoggedOn(request.dwUserID);
    // The null test has to come first, as the later terms read the user.
    const bool ok = pUser != nullptr && pUser->dwInsureUnset == 1 && !pUser->bInsurePassRefuse &&
        IsMd5Text(ArrayText(request.szInsurePass));
    // Clearing the flag makes a repeated request fail, because the check above wants it to be 1.
    if (ok)
        pUser->dwInsureUnset = 0;
    std::vector<BYTE> bytes;
    AppendRecord(bytes, tagSetInsurePassResult{BYTE(ok ? 0 : 1)});
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS_RESULT, std::move(bytes)));
    m_pCall->Log.push_back(L"insure-pass user " + std::to_wstring(request.dwUserID) + (ok ? L" ok" : L" refused"));
    // A refusal is also a complete answer, so the handler reports true either way.
    return true;
}

bool CLogonPlay::OnSignInQuery(const CWireMessage& message)
{
    const DWORD userID = message.Head<tagSignInQuery>().dwUserID;
    const tagUser* pUser = FindLoggedOn(userID);
    // Zeroed first, so both error branches send 0 days, not signed and no rewards, whatever the
    // user's real state is.
    tagSignInInfoHead head{};
    std::wstring text;
    if (pUser == nullptr)
    {
        head.lErrorCode = LONG(LOGON_PLAY_NO_USER);
        text = kSignInNoUser;
    }
    else if (pUser->lSignInError != 0)
    {
        head.lErrorCode = pUser->lSignInError;
        text = pUser->SignInErrorText;
    }
    else
    {
        head.wSignDays = pUser->wSignInDays;
        head.cbTodaySigned = pUser->bSignedToday ? 1 : 0;
        // Rewards grow linearly with the day: a base of 100 gives 100, 200, 300 and so on, with
        // day 1 at index 0.
        for (int day = 1; day <= SIGNIN_DAYS; ++day)
            head.dwReward[day - 1] = pUser->dwSignInReward * DWORD(day);
    }
    std::vector<BYTE> bytes;
    AppendRecord(bytes, head);
    AppendText(bytes, text, true);
    m_pCall->Out.push_back(PlayFrame(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_INFO, std::move(bytes)));
    m_pCall->Log.push_back(L"signin query user " + std::to_wstring(userID) + L" days " +
                           std::to_wstring(head.wSignDays) + L" today " + std::to_wstring(head.cbTodaySigned) +
                           (head.lErrorCode != 0 ? L" error " + std::to_wstring(head.lErrorCode) : L""));
    return true;
}

bool CLogonPlay::OnSignInCode(const CWireMessage& message)
{
    const std::wstring mobile = FieldOf(message, WIRE_FIELD(tagSignInCodeRequest, szMobilePhone));
    // An empty number is turned away first, since it would otherwise match a logged-on user who
    // has no mobile. No state is kept about the request, so a later sign-in does not depend on it.
    const bool ok = !mobile.empty() && std::any_of(m_Users.begin(), m_Users.end(), [&](const tagUser& user) {
        return user.Mobile == mobile && m_LoggedOn.count(user.dwUserID) != 0;
    });
    m_pCall->Out.push_back(SignInResult(SUB_GP_SIGNIN_CODE_RESULT, ok ? 0 : kSignInWrongMobile,
                                        ok ? kSignInCodeSent : kSignInBadMobile));
    m_pCall->Log.push_back(std::wstring(L"signin code ") + (ok ? L"ok" : L"refused"));
    return true;
}

bool CLogonPlay::OnSignInSubmit(const CWireMessage& message)
{
    using Record = tagSignInSubmit;
    const DWORD userID = message.Head<Record>().dwUserID;
    const std::wstring mobile = FieldOf(message, WIRE_FIELD(Record, szMobilePhone));
    const std::wstring code = FieldOf(message, WIRE_FIELD(Record, szVerifyCode));
    tagUser* pUser = FindLoggedOn(userID);
    LONG result = 0;
    std::wstring text;
    // The order of the tests decides which code is reported when several apply: a wrong mobile
    // hides an already signed day, which hides a wrong code. An unknown user gets the wrong-mobile
    // result as well. No refusal changes the user.
    if (pUser == nullptr || pUser->Mobile.empty() || mobile != pUser->Mobile)
    {
        result = kSignInWrongMobile;
        text = kSignInBadMobile;
    }
    else if (pUser->bSignedToday)
    {
        result = kSignInAlready;
        text = kSignInDone;
    }
    else if (code != (pUser->wSignInDays >= SIGNIN_CODE_FROM_DAYS ? pUser->SmsCode : pUser->SignInPlaceholder))
    {
        result = kSignInWrongCode;
        text = kSignInBadCode;
    }
    else if (pUser->bSignInRefuse)
    {
        result = kSignInScripted;
        text = pUser->SignInErrorText.empty() ? std::wstring(kSignInRefused) : pUser->SignInErrorText;
    }
    else
    {
        // Taken before the count goes up: with 2 days signed and a base of 100, this is day 3 and
        // the text names 300. Past the last reward day the amount stays at that day's.
        const DWORD day = std::min<DWORD>(DWORD(pUser->wSignInDays) + 1, SIGNIN_DAYS);
        pUser->bSignedToday = true;
        // Stops at 65535, since wrapping to 0 would bring the placeholder back as the expected
        // code.
        if (pUser->wSignInDays < 0xFFFF)
            ++pUser->wSignInDays;
        text = L"签到成功，获得奖励 " + std::to_wstring(pUser->dwSignInReward * day) + L"！";
    }
    m_pCall->Out.push_back(SignInResult(SUB_GP_SIGNIN_RESULT, result, text));
    m_pCall->Log.push_back(L"signin user " + std::to_wstring(userID) +
                           (result == 0 ? std::wstring(L" ok") : L" refused " + std::to_wstring(result)));
    return true;
}
