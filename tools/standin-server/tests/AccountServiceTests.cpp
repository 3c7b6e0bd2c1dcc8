// The logon service's extra steps over TCP: a security card answer refused
// a number of times, the SMS code steps, the name checks and registration.
#include <winsock2.h>
#include <windows.h>

#include "shared/LogonRecords.h"
#include "shared/PhoneRecords.h"
#include "shared/RegisterRecords.h"
#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/tests/LogonTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
const char kScenario[] = R"(
[user]
account = alice
password = secret
nick = "爱丽丝"
game-id = 20001
mobile = 13800138000
[user]
account = stubborn
password = p
outcome = card
card-seed = 7
card-refuse = 2
[user]
account = locked
password = p
outcome = unlock
mobile = 13911112222
sms-code = 654321
[user]
account = nophone
password = p
)";

const char kSuccess[] = "1/100 2/100 2/101 2/102 2/103 2/104 2/105 2/200 1/102";

std::vector<BYTE> CodeRequest(const std::wstring& account, const std::wstring& mobile)
{
    tagPhoneCodeRequest request{};
    Put(request.szAccounts, account);
    Put(request.szMobilePhone, mobile);
    return BytesOf(request);
}

std::vector<BYTE> VerifyRequest(BYTE mode, const std::wstring& account, const std::wstring& mobile,
                                const std::wstring& code)
{
    tagPhoneVerifyRequest request{};
    request.cbMode = mode;
    Put(request.szAccounts, account);
    Put(request.szMobilePhone, mobile);
    Put(request.szVerifyCode, code);
    return BytesOf(request);
}

std::vector<BYTE> NameRequest(const std::wstring& name)
{
    WCHAR field[32];
    Put(field, name);
    return BytesOf(field);
}

std::vector<BYTE> RegisterRequest(const std::wstring& account, const std::wstring& nick,
                                  const std::wstring& password = L"pw123456")
{
    tagAccountRegister record{};
    record.dwPlazaVersion = REGISTER_PLAZA_VERSION;
    Put(record.szAccounts, account);
    Put(record.szNickName, nick);
    record.cbGender = 1;
    Put(record.szLogonPass, password.empty() ? L"" : Md5(password));
    Put(record.szMobilePhone, L"13700001111");
    Put(record.szUnderWrite, L"新人");
    record.cbLogonFlags = LOGON_FLAGS_FIRST;
    return BytesOf(record);
}

std::wstring TextAt(const tagFrame& frame, size_t offset)
{
    std::wstring text;
    for (size_t i = offset; i + 1 < frame.Data.size(); i += 2)
    {
        const WCHAR c = WCHAR(frame.Data[i] | (frame.Data[i + 1] << 8));
        if (c == 0)
            return text;
        text += c;
    }
    return L"<unterminated>";
}

class AccountService : public testing::Test
{
protected:
    CServerProcess m_Server;
    CLogonLink m_Link;

    void SetUp() override
    {
        ASSERT_TRUE(m_Server.Start(kScenario)) << "StandinServer.exe did not come up";
        ASSERT_TRUE(m_Link.Open(m_Server.Port()));
    }

    // One request and its one reply.
    tagFrame Ask(WORD sub, const std::vector<BYTE>& data)
    {
        tagFrame frame;
        EXPECT_TRUE(m_Link.Send(MDM_GP_LOGON, sub, data));
        EXPECT_TRUE(m_Link.Recv(frame));
        EXPECT_TRUE(m_Link.Quiet(100)) << "one answer only";
        return frame;
    }
};
} // namespace

TEST_F(AccountService, ACardAnswerIsRefusedTheGivenTimesThenAccepted)
{
    // Each refusal sends the lobby back to its logon dialog: a fresh logon shows the card again.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ("1/103", Commands({Ask(SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"stubborn", L"p"))}));
        ASSERT_TRUE(m_Link.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS,
                                AccountRequest(L"stubborn", L"p", LOGON_FLAGS_AFTER_CARD)));
        const std::vector<tagFrame> frames = m_Link.RecvThrough(MDM_GP_LOGON, round < 2 ? SUB_GP_LOGON_FAILURE
                                                                                       : SUB_GP_LOGON_FINISH);
        if (round < 2)
        {
            ASSERT_EQ("1/101", Commands(frames));
            EXPECT_EQ(LOGON_PLAY_BAD_CARD, RecordOf<DWORD>(frames[0]));
            EXPECT_EQ(L"密保卡验证失败，请重新登录！", TextAt(frames[0], 4));
        }
        else
        {
            EXPECT_EQ(kSuccess, Commands(frames));
        }
    }
}

TEST_F(AccountService, SmsStepsAnswerWithTheirResultAndText)
{
    struct Step
    {
        WORD sub;
        std::vector<BYTE> request;
        WORD reply;
        LONG result;
        const wchar_t* text;
    };
    const Step steps[] = {
        {SUB_GP_RESET_CODE, CodeRequest(L"ALICE", L"13800138000"), SUB_GP_RESET_CODE_RESULT, 0,
         L"验证码已发送到您的手机，请注意查收！"},
        {SUB_GP_UNLOCK_CODE, CodeRequest(L"locked", L"13900000000"), SUB_GP_UNLOCK_CODE_RESULT,
         LOGON_PLAY_SMS_BAD_MOBILE, L"手机号码与帐号绑定的号码不一致！"},
        {SUB_GP_UNLOCK_CODE, CodeRequest(L"nobody", L"13911112222"), SUB_GP_UNLOCK_CODE_RESULT,
         LOGON_PLAY_SMS_NO_USER, L"帐号不存在，请查证后再次尝试！"},
        // A user without a number takes any.
        {SUB_GP_UNLOCK_CODE, CodeRequest(L"nophone", L"13512345678"), SUB_GP_UNLOCK_CODE_RESULT, 0,
         L"验证码已发送到您的手机，请注意查收！"},
        {SUB_GP_VERIFY_SUBMIT, VerifyRequest(PHONE_MODE_RESET_PASSWORD, L"alice", L"13800138000", L"123456"),
         SUB_GP_VERIFY_RESULT, 0, L"验证成功，您的密码已重置！"},
        {SUB_GP_VERIFY_SUBMIT, VerifyRequest(PHONE_MODE_UNLOCK_MACHINE, L"locked", L"13911112222", L"123456"),
         SUB_GP_VERIFY_RESULT, LOGON_PLAY_SMS_BAD_CODE, L"验证码有误，请重新输入！"},
        {SUB_GP_VERIFY_SUBMIT, VerifyRequest(7, L"alice", L"13800138000", L"123456"), SUB_GP_VERIFY_RESULT,
         LOGON_PLAY_SMS_BAD_CODE, L"验证码有误，请重新输入！"},
        // Short requests get a reply, so the dialog is not left locked.
        {SUB_GP_UNLOCK_CODE, std::vector<BYTE>(87), SUB_GP_UNLOCK_CODE_RESULT, LONG(LOGON_PLAY_BAD_REQUEST),
         L"登录请求的数据有误，请重新登录！"},
        {SUB_GP_VERIFY_SUBMIT, std::vector<BYTE>(104), SUB_GP_VERIFY_RESULT, LONG(LOGON_PLAY_BAD_REQUEST),
         L"登录请求的数据有误，请重新登录！"},
        // So do long ones: a request is its record exactly.
        {SUB_GP_RESET_CODE, std::vector<BYTE>(89), SUB_GP_RESET_CODE_RESULT, LONG(LOGON_PLAY_BAD_REQUEST),
         L"登录请求的数据有误，请重新登录！"},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        const tagFrame reply = Ask(s.sub, s.request);
        EXPECT_EQ(MDM_GP_LOGON, reply.wMain);
        EXPECT_EQ(s.reply, reply.wSub);
        EXPECT_EQ(s.result, RecordOf<LONG>(reply));
        EXPECT_EQ(s.text, TextAt(reply, PHONE_RESULT_TEXT_OFFSET));
    }
}

TEST_F(AccountService, UnlockingByTheRightCodeLetsTheLockedUserLogOn)
{
    const tagFrame locked = Ask(SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"locked", L"p"));
    ASSERT_EQ("1/101", Commands({locked}));
    EXPECT_EQ(LOGON_RESULT_UNLOCK_MACHINE, RecordOf<DWORD>(locked));
    // A password reset with the right code unlocks nothing.
    EXPECT_EQ(0, RecordOf<LONG>(Ask(SUB_GP_VERIFY_SUBMIT, VerifyRequest(PHONE_MODE_RESET_PASSWORD, L"locked",
                                                                        L"13911112222", L"654321"))));
    EXPECT_EQ("1/101", Commands({Ask(SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"locked", L"p"))}));
    EXPECT_EQ(0, RecordOf<LONG>(Ask(SUB_GP_VERIFY_SUBMIT, VerifyRequest(PHONE_MODE_UNLOCK_MACHINE, L"locked",
                                                                        L"13911112222", L"654321"))));
    EXPECT_TRUE(m_Server.WaitForLog("sms 1/9 locked unlocked"));

    CLogonLink again; // the lobby logs on over a new link
    ASSERT_TRUE(again.Open(m_Server.Port()));
    ASSERT_TRUE(again.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"locked", L"p")));
    EXPECT_EQ(kSuccess, Commands(again.RecvThrough(MDM_GP_LOGON, SUB_GP_LOGON_FINISH)));
}

TEST_F(AccountService, NameChecksSayWhetherANameIsTaken)
{
    struct Case
    {
        WORD sub;
        std::vector<BYTE> request;
        DWORD code; // nickname replies only
        const wchar_t* text;
    };
    const Case cases[] = {
        {SUB_GP_CHECK_ACCOUNTS, NameRequest(L"Alice"), 0, L"此帐号已被注册，请换另一帐号尝试再次注册！"},
        {SUB_GP_CHECK_ACCOUNTS, NameRequest(L"newcomer"), 0, L"恭喜您，此帐号可以注册！"},
        // An account name is not a nickname: alice's nick is 爱丽丝.
        {SUB_GP_CHECK_NICKNAME, NameRequest(L"爱丽丝"), 1, L"此昵称已被注册，请换另一昵称尝试再次注册！"},
        {SUB_GP_CHECK_NICKNAME, NameRequest(L"Stubborn"), 1, L"此昵称已被注册，请换另一昵称尝试再次注册！"},
        {SUB_GP_CHECK_NICKNAME, NameRequest(L"小明"), 0, L"恭喜您，此昵称可以使用！"},
        {SUB_GP_CHECK_NICKNAME, NameRequest(L""), 1, L"名字不能为空，请重新输入！"},
        {SUB_GP_CHECK_ACCOUNTS, std::vector<BYTE>(63), 0, L"登录请求的数据有误，请重新登录！"},
        {SUB_GP_CHECK_NICKNAME, std::vector<BYTE>(10), 1, L"登录请求的数据有误，请重新登录！"},
        {SUB_GP_CHECK_ACCOUNTS, std::vector<BYTE>(65), 0, L"登录请求的数据有误，请重新登录！"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        const tagFrame reply = Ask(c.sub, c.request);
        const bool nick = c.sub == SUB_GP_CHECK_NICKNAME;
        EXPECT_EQ(nick ? SUB_GP_CHECK_NICKNAME_RESULT : SUB_GP_CHECK_ACCOUNTS_RESULT, reply.wSub);
        if (nick)
        {
            EXPECT_EQ(c.code, RecordOf<DWORD>(reply));
        }
        EXPECT_EQ(c.text, TextAt(reply, nick ? 4 : 0));
    }
}

TEST_F(AccountService, RegistrationLogsTheNewUserOnOrFailsWithAText)
{
    struct Case
    {
        std::vector<BYTE> request;
        DWORD code;
        const wchar_t* text;
    };
    // A good registration but for a byte behind it.
    std::vector<BYTE> longRegister = RegisterRequest(L"newbie", L"新人");
    longRegister.push_back(0);
    const Case refused[] = {
        {RegisterRequest(L"ALICE", L"新名字"), LOGON_PLAY_ACCOUNT_TAKEN, L"此帐号已被注册，请换另一帐号尝试再次注册！"},
        {RegisterRequest(L"newbie", L"爱丽丝"), LOGON_PLAY_NICK_TAKEN, L"此昵称已被注册，请换另一昵称尝试再次注册！"},
        {RegisterRequest(L"newbie", L""), LOGON_PLAY_BAD_REQUEST, L"登录请求的数据有误，请重新登录！"},
        {RegisterRequest(L"newbie", L"新人", L""), LOGON_PLAY_BAD_REQUEST, L"登录请求的数据有误，请重新登录！"},
        {std::vector<BYTE>(1217), LOGON_PLAY_BAD_REQUEST, L"登录请求的数据有误，请重新登录！"},
        {longRegister, LOGON_PLAY_BAD_REQUEST, L"登录请求的数据有误，请重新登录！"},
    };
    for (size_t i = 0; i < std::size(refused); ++i)
    {
        SCOPED_TRACE(testing::Message() << "refused " << i);
        const tagFrame reply = Ask(SUB_GP_REGISTER_ACCOUNTS, refused[i].request);
        ASSERT_EQ("1/101", Commands({reply}));
        EXPECT_EQ(refused[i].code, RecordOf<DWORD>(reply));
        EXPECT_EQ(refused[i].text, TextAt(reply, 4));
    }
    EXPECT_EQ(L"恭喜您，此帐号可以注册！", TextAt(Ask(SUB_GP_CHECK_ACCOUNTS, NameRequest(L"newbie")), 0))
        << "a refused registration adds no one";

    ASSERT_TRUE(m_Link.Send(MDM_GP_LOGON, SUB_GP_REGISTER_ACCOUNTS, RegisterRequest(L"newbie", L"新人")));
    const std::vector<tagFrame> frames = m_Link.RecvThrough(MDM_GP_LOGON, SUB_GP_LOGON_FINISH);
    ASSERT_EQ(kSuccess, Commands(frames));
    const auto reply = RecordOf<tagLogonReplyInfo>(frames[0]);
    EXPECT_EQ(std::wstring(L"newbie"), reply.szAccounts);
    EXPECT_EQ(std::wstring(L"新人"), reply.szNickName);
    EXPECT_EQ(Md5(L"pw123456"), reply.szPassToken);
    EXPECT_EQ(std::wstring(L"13700001111"), reply.szMobilePhone);
    EXPECT_EQ(1, reply.cbGender);
    EXPECT_EQ(1005u, reply.dwUserID) << "after the four users of the scenario";
    EXPECT_EQ(100000u, reply.dwGameID);

    // The name is taken from now on, and the new user logs on by password.
    EXPECT_EQ(1u, RecordOf<DWORD>(Ask(SUB_GP_CHECK_NICKNAME, NameRequest(L"新人"))));
    EXPECT_EQ(LOGON_PLAY_ACCOUNT_TAKEN,
              RecordOf<DWORD>(Ask(SUB_GP_REGISTER_ACCOUNTS, RegisterRequest(L"NEWBIE", L"别的"))));
    CLogonLink again;
    ASSERT_TRUE(again.Open(m_Server.Port()));
    ASSERT_TRUE(again.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"newbie", L"pw123456")));
    EXPECT_EQ(kSuccess, Commands(again.RecvThrough(MDM_GP_LOGON, SUB_GP_LOGON_FINISH)));
    EXPECT_TRUE(m_Server.LogHas("logon account newbie ok 1005"));
}
