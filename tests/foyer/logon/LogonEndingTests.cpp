// How a job of the mission ends when its server does not answer as it should: replies of
// another job are not taken, a finish without the user's record fails the logon, and a
// server that goes quiet fails it after the reply timeout. Either way the dialog is handed
// back and nothing is remembered.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/logon/LogonTestSupport.h"

#include "platform/keel/KivRegKey.h"
#include "shared/ServerMessageTable.h"

using namespace LogonWire;

namespace
{
constexpr LPCWSTR kShutFailed = L"尝试了所有的服务器都无法成功连接服务器，请留意网站维护公告或稍后再重试！";

// A result code and its text: the form of the phone replies and of the nickname check.
std::vector<BYTE> PhoneResult(LONG lResult, const std::wstring& text)
{
    std::vector<BYTE> bytes(sizeof(tagPhoneResult), 0);
    Put<LONG>(bytes, 0, lResult);
    const std::vector<BYTE> tail = TextBytes(text, true);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// A logon whose request reached the server, which answers nothing by itself.
class RunningLogonTest : public LogonMissionTest
{
protected:
    void SetUp() override
    {
        LogonMissionTest::SetUp();
        StartServer("on 1/2 reply 9/2 echo\n");
        ASSERT_TRUE(BeginLogon(0));
        ASSERT_TRUE(PumpUntil([&] { return !Echoes(SUB_GP_LOGON_ACCOUNTS).empty(); }));
    }

    // The logon ended as failed: the box over the dialog, which takes input again, and
    // nothing of a logged-on user.
    void ExpectFailedLogon()
    {
        ASSERT_EQ(m_Kit.Messages.size(), 1u);
        EXPECT_EQ(m_Kit.Messages[0].strText, kShutFailed);
        EXPECT_EQ(m_Kit.Messages[0].uType, UINT(MB_ICONERROR));
        ASSERT_NE(m_Kit.m_pLogon, nullptr) << "the logon dialog went as after a logon";
        EXPECT_EQ(m_Kit.Messages[0].hOwner, m_Kit.m_pLogon->m_Wnd.m_hWnd);
        ASSERT_FALSE(m_Kit.m_pLogon->Busy.empty());
        EXPECT_FALSE(m_Kit.m_pLogon->Busy.back());
        EXPECT_FALSE(m_Mission.GetActiveStatus());
        EXPECT_FALSE(m_Mission.IsReplyAwaited());
        EXPECT_TRUE(m_EventWnd.LobbyEvents.empty());
        EXPECT_TRUE(m_Kit.HomePages.empty());
        CKivRegKey key;
        EXPECT_FALSE(key.OpenRegKey(L"UserInfo", false)) << "a user was remembered";
    }
};

// Answers that belong to the phone verification or the registration wizard, whole or
// refused by their rule.
struct tagStrayCase
{
    const char* pszName;
    WORD wSub;
    std::vector<BYTE> Data;
};

class StrayReplyTest : public RunningLogonTest, public testing::WithParamInterface<tagStrayCase>
{
};

TEST_P(StrayReplyTest, IsNotTakenByTheLogonWhichStillCompletes)
{
    Inject(GetParam().wSub, GetParam().Data);
    EXPECT_TRUE(m_Mission.GetActiveStatus()) << "the stray reply ended the logon";
    EXPECT_TRUE(m_Mission.IsReplyAwaited());
    EXPECT_TRUE(m_Kit.Messages.empty());
    EXPECT_EQ(m_Kit.m_pVerify, nullptr);
    EXPECT_TRUE(m_Kit.m_pLogon->Busy.empty()) << "the dialog was released as after an end";

    Inject(SUB_GP_LOGON_SUCCESS, SuccessReply());
    Inject(SUB_GP_LOGON_FINISH, {0, 0, 0, 0});
    EXPECT_EQ(m_EventWnd.LobbyEvents.size(), 1u);
    EXPECT_STREQ(m_UserInfo.GetGlobalUserData()->szAccounts, L"alice");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, StrayReplyTest,
    testing::Values(tagStrayCase{"ResetCodeResult", SUB_GP_RESET_CODE_RESULT, PhoneResult(0, L"已发送")},
                    tagStrayCase{"UnlockCodeResult", SUB_GP_UNLOCK_CODE_RESULT, PhoneResult(0, L"已发送")},
                    tagStrayCase{"VerifyResult", SUB_GP_VERIFY_RESULT, PhoneResult(0, L"已解锁")},
                    tagStrayCase{"AccountCheckResult", SUB_GP_CHECK_ACCOUNTS_RESULT, TextBytes(L"可以注册", true)},
                    tagStrayCase{"NickNameCheckResult", SUB_GP_CHECK_NICKNAME_RESULT, PhoneResult(0, L"可以使用")},
                    tagStrayCase{"ShortResetCodeResult", SUB_GP_RESET_CODE_RESULT, {1, 0}},
                    tagStrayCase{"ShortVerifyResult", SUB_GP_VERIFY_RESULT, {}},
                    tagStrayCase{"EmptyNickNameCheckResult", SUB_GP_CHECK_NICKNAME_RESULT, {}}),
    [](const testing::TestParamInfo<tagStrayCase>& info) { return std::string(info.param.pszName); });

// A finish is only a logon with the user's whole record before it.
struct tagFinishCase
{
    const char* pszName;
    bool bSuccess;       // a success reply goes first
    size_t nSuccessSize; // of that many bytes
};

class FinishWithoutUserTest : public RunningLogonTest, public testing::WithParamInterface<tagFinishCase>
{
};

TEST_P(FinishWithoutUserTest, EndsTheLogonAsFailedAndRemembersNobody)
{
    if (GetParam().bSuccess)
    {
        std::vector<BYTE> success = SuccessReply();
        success.resize(GetParam().nSuccessSize);
        Inject(SUB_GP_LOGON_SUCCESS, success);
    }
    Inject(SUB_GP_LOGON_FINISH, {0, 0, 0, 0});
    ExpectFailedLogon();
    EXPECT_EQ(m_Kit.m_nLogonDeleted, 0);
    EXPECT_STREQ(m_UserInfo.GetGlobalUserData()->szAccounts, L"");

    // The user may try again at once, and a whole answer then logs on.
    ASSERT_TRUE(m_Mission.StartLogon(1));
    ASSERT_TRUE(PumpUntil([&] { return Echoes(SUB_GP_LOGON_ACCOUNTS).size() == 2; }));
    Inject(SUB_GP_LOGON_SUCCESS, SuccessReply());
    Inject(SUB_GP_LOGON_FINISH, {0, 0, 0, 0});
    EXPECT_EQ(m_EventWnd.LobbyEvents.size(), 1u);
    EXPECT_EQ(UserValue(4242, L"UserAccount"), L"alice");
}

INSTANTIATE_TEST_SUITE_P(Finishes, FinishWithoutUserTest,
                         testing::Values(tagFinishCase{"NoSuccess", false, 0},
                                         tagFinishCase{"SuccessOneShort", true, sizeof(tagLogonReplyInfo) - 1},
                                         tagFinishCase{"SuccessEmpty", true, 0}),
                         [](const testing::TestParamInfo<tagFinishCase>& info) {
                             return std::string(info.param.pszName);
                         });

// A quiet server: the timeout of the settings ends the logon; refused replies meanwhile
// neither end nor extend it.
TEST_F(LogonMissionTest, AQuietServerEndsTheLogonAfterTheReplyTimeout)
{
    constexpr DWORD kTimeoutMs = 400;
    {
        CKivRegKey key;
        ASSERT_TRUE(key.OpenRegKey(L"Option\\Logon", true));
        ASSERT_TRUE(key.WriteValue(L"ReplyTimeout", kTimeoutMs));
    }
    EXPECT_EQ(CAccountMission::GetReplyTimeout(), kTimeoutMs);
    StartServer("on 1/2 reply 9/2 echo\n");
    ASSERT_TRUE(BeginLogon(1));
    EXPECT_FALSE(m_Mission.IsReplyAwaited()) << "awaited before the request went out";
    ASSERT_TRUE(PumpUntil([&] { return !Echoes(SUB_GP_LOGON_ACCOUNTS).empty(); }));
    EXPECT_TRUE(m_Mission.IsReplyAwaited());
    const DWORD dwSent = GetTickCount();

    // Refused answers are no answers.
    Inject(SUB_GP_LOGON_FAILURE, {3, 0});
    Inject(SUB_GP_LOGON_FINISH, {0, 0, 0});
    EXPECT_TRUE(m_Mission.GetActiveStatus());

    ASSERT_TRUE(PumpUntil([&] { return !m_Kit.Messages.empty(); }, 10000)) << "the logon waits for ever";
    EXPECT_GE(GetTickCount() - dwSent, kTimeoutMs / 2) << "ended before its time";
    ASSERT_EQ(m_Kit.Messages.size(), 1u);
    EXPECT_EQ(m_Kit.Messages[0].strText, kShutFailed);
    EXPECT_EQ(m_Kit.Messages[0].hOwner, m_Kit.m_pLogon->m_Wnd.m_hWnd);
    EXPECT_FALSE(m_Kit.m_pLogon->Busy.back());
    EXPECT_FALSE(m_Mission.GetActiveStatus());
    EXPECT_FALSE(m_Mission.IsReplyAwaited());
    EXPECT_TRUE(m_EventWnd.LobbyEvents.empty());

    // A late answer changes nothing; the next logon waits afresh.
    Inject(SUB_GP_LOGON_SUCCESS, SuccessReply());
    Inject(SUB_GP_LOGON_FINISH, {0, 0, 0, 0});
    EXPECT_TRUE(m_EventWnd.LobbyEvents.empty());
    ASSERT_TRUE(m_Mission.StartLogon(1));
    ASSERT_TRUE(PumpUntil([&] { return m_Kit.Messages.size() == 2; }, 10000));
    EXPECT_EQ(Echoes(SUB_GP_LOGON_ACCOUNTS).size(), 2u);
}

TEST_F(LogonMissionTest, TheReplyTimeoutIsThirtySecondsUnlessSet)
{
    EXPECT_EQ(CAccountMission::GetReplyTimeout(), CAccountMission::DEFAULT_REPLY_TIMEOUT_MS);
    EXPECT_EQ(CAccountMission::DEFAULT_REPLY_TIMEOUT_MS, 30000u);
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(L"Option\\Logon", true));
    ASSERT_TRUE(key.WriteValue(L"ReplyTimeout", 0));
    EXPECT_EQ(CAccountMission::GetReplyTimeout(), CAccountMission::DEFAULT_REPLY_TIMEOUT_MS);
}

// While an SMS step waits, the logon's answers and the other steps' are not its own.
TEST_F(LogonMissionTest, LogonAnswersDuringAPhoneStepAreNotTaken)
{
    StartServer("on 1/6 reply 9/6 echo\n");
    m_Mission.OpenVerifyDialog(PHONE_MODE_UNLOCK_MACHINE);
    CFakePhoneVerify* pVerify = m_Kit.m_pVerify;
    ASSERT_NE(pVerify, nullptr);
    pVerify->m_bHasRequests = true;
    pVerify->m_cbPurpose = PHONE_MODE_UNLOCK_MACHINE;
    ASSERT_TRUE(m_Mission.StartVerifyCode());
    ASSERT_TRUE(PumpUntil([&] { return Echoes(SUB_GP_UNLOCK_CODE).size() == 1; }));

    Inject(SUB_GP_LOGON_SUCCESS, SuccessReply());
    Inject(SUB_GP_LOGON_FINISH, {0, 0, 0, 0});
    Inject(SUB_GP_SECURITY_CARD, {1, 0, 0, 0});
    Inject(SUB_GP_IDENTITY_CHECK, {});
    Inject(SUB_GP_UPDATE_NOTICE, {1, 0, 0, 0, 0, 0});
    Inject(SUB_GP_RESET_CODE_RESULT, PhoneResult(0, L"重置"));
    Inject(SUB_GP_VERIFY_RESULT, PhoneResult(0, L"核对"));
    EXPECT_TRUE(m_Mission.GetActiveStatus());
    EXPECT_EQ(m_UserInfo.GetGlobalUserData()->dwUserID, 0u);
    EXPECT_TRUE(m_EventWnd.LobbyEvents.empty());
    EXPECT_TRUE(m_Kit.CardSeeds.empty());
    EXPECT_EQ(m_Kit.m_nIdentityRuns, 0);
    EXPECT_EQ(m_Kit.m_nDownloads, 0);
    EXPECT_TRUE(pVerify->Replies.empty());

    // Its own answer ends it.
    Inject(SUB_GP_UNLOCK_CODE_RESULT, PhoneResult(0, L"已发送"));
    EXPECT_FALSE(m_Mission.GetActiveStatus());
    EXPECT_EQ(pVerify->Replies, std::vector<std::wstring>{L"unlock 0 已发送"});
    EXPECT_TRUE(m_Kit.Messages.empty());
}
} // namespace
