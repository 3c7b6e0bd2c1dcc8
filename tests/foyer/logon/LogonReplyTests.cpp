// Replies of the wrong size, unknown subs, stray answers and the typed extras of the
// success reply, handed to the mission while its logon waits on a real connection; the
// message table's refusals as the mission meets them.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/logon/LogonTestSupport.h"

#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"
#include "shared/ServerMessageTable.h"
#include "tests/support/WireCoverage.h"

using namespace LogonWire;

namespace
{
class WaitingLogonTest : public LogonMissionTest
{
protected:
    // A logon whose request reached the server, which answers nothing by itself.
    void SetUp() override
    {
        LogonMissionTest::SetUp();
        StartServer("on 1/2 reply 9/2 echo\n");
        ASSERT_TRUE(BeginLogon(1));
        ASSERT_TRUE(PumpUntil([&] { return !Echoes(SUB_GP_LOGON_ACCOUNTS).empty(); }));
    }

    // Nothing a refused reply could have touched has changed.
    void ExpectUntouched()
    {
        EXPECT_EQ(m_UserInfo.GetGlobalUserData()->dwUserID, 0u);
        EXPECT_TRUE(m_Mission.GetActiveStatus());
        EXPECT_NE(m_Kit.m_pLogon, nullptr);
        EXPECT_TRUE(m_Kit.Messages.empty());
        EXPECT_TRUE(m_Kit.CardSeeds.empty());
        EXPECT_EQ(m_Kit.m_nDownloads, 0);
        EXPECT_TRUE(m_EventWnd.LobbyEvents.empty());
        CKivRegKey key;
        EXPECT_FALSE(key.OpenRegKey(L"UserInfo", false));
    }

    void FinishLogon()
    {
        Inject(SUB_GP_LOGON_SUCCESS, SuccessReply());
        Inject(SUB_GP_LOGON_FINISH, {3, 0, 4, 0});
    }
};

struct tagBadReply
{
    const char* pszName;
    WORD wMain;
    WORD wSub;
    size_t nSize;
};

class BadReplyTest : public WaitingLogonTest, public testing::WithParamInterface<tagBadReply>
{
};
} // namespace

TEST_P(BadReplyTest, IsDroppedAndTheLogonStillCompletes)
{
    const tagBadReply& bad = GetParam();
    std::vector<BYTE> bytes = bad.wSub == SUB_GP_LOGON_SUCCESS ? SuccessReply() : std::vector<BYTE>();
    bytes.resize(bad.nSize, 1);
    Inject(bad.wSub, bytes, bad.wMain);
    PumpFor(50);
    ExpectUntouched();

    // Nothing was lost: the right replies still log the user on.
    FinishLogon();
    EXPECT_EQ(m_UserInfo.GetGlobalUserData()->dwUserID, 4242u);
    ASSERT_EQ(m_EventWnd.LobbyEvents.size(), 1u);
    EXPECT_EQ(m_Parameter->wMissionCloseDelay, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplyTest,
    testing::Values(tagBadReply{"SuccessOneShort", 1, SUB_GP_LOGON_SUCCESS, 859},
                    tagBadReply{"SuccessEmpty", 1, SUB_GP_LOGON_SUCCESS, 0},
                    tagBadReply{"FailureShort", 1, SUB_GP_LOGON_FAILURE, 3},
                    tagBadReply{"FinishShort", 1, SUB_GP_LOGON_FINISH, 3},
                    tagBadReply{"FinishLong", 1, SUB_GP_LOGON_FINISH, 5},
                    tagBadReply{"CardShort", 1, SUB_GP_SECURITY_CARD, 3},
                    tagBadReply{"CardLong", 1, SUB_GP_SECURITY_CARD, 8},
                    tagBadReply{"UpdateShort", 1, SUB_GP_UPDATE_NOTICE, 5},
                    tagBadReply{"UpdateLong", 1, SUB_GP_UPDATE_NOTICE, 7},
                    tagBadReply{"UnknownSub", 1, 150, 16},
                    tagBadReply{"OtherMain", 2, SUB_GP_LOGON_FINISH, 4},
                    tagBadReply{"OtherMainSuccess", 3, SUB_GP_LOGON_SUCCESS, 860}),
    [](const testing::TestParamInfo<tagBadReply>& info) { return std::string(info.param.pszName); });

TEST_F(WaitingLogonTest, ASuccessReplyOfExactly860BytesFillsTheRecordWithoutExtras)
{
    lstrcpyW(m_UserInfo.GetGlobalUserData()->szUnderWrite, L"kept");
    Inject(SUB_GP_LOGON_SUCCESS, SuccessReply());
    EXPECT_EQ(m_UserInfo.GetGlobalUserData()->dwUserID, 4242u);
    EXPECT_STREQ(m_UserInfo.GetGlobalUserData()->szUnderWrite, L"kept");
    EXPECT_EQ(m_UserInfo.GetGlobalUserData()->cbMemberOrder, 0);
    // The list follows on the same connection.
    EXPECT_TRUE(m_Mission.GetActiveStatus());
    ASSERT_FALSE(m_Kit.m_pLogon->m_Wnd.Captions.empty());
    EXPECT_EQ(m_Kit.m_pLogon->m_Wnd.Captions.back(), L"正在获取游戏列表...");
}

// The extras behind the fixed part: what each leaves in the record.
struct tagExtraCase
{
    const char* pszName;
    WORD wType;
    std::vector<BYTE> Data;
    std::wstring strUnderWrite;  // expected signature ("kept": untouched)
    BYTE cbMemberOrder;          // expected (0xEE: untouched)
};

class ExtraTest : public WaitingLogonTest, public testing::WithParamInterface<tagExtraCase>
{
};

TEST_P(ExtraTest, LeavesTheRecordAsItsRuleSays)
{
    const tagExtraCase& extra = GetParam();
    tagGlobalUserData* pUser = m_UserInfo.GetGlobalUserData();
    lstrcpyW(pUser->szUnderWrite, L"kept");
    pUser->cbMemberOrder = 0xEE;
    std::vector<BYTE> reply = SuccessReply();
    AddExtra(reply, extra.wType, extra.Data);
    Inject(SUB_GP_LOGON_SUCCESS, reply);
    EXPECT_EQ(pUser->dwUserID, 4242u);
    EXPECT_EQ(std::wstring(pUser->szUnderWrite), extra.strUnderWrite);
    EXPECT_EQ(pUser->cbMemberOrder, extra.cbMemberOrder);
}

const std::wstring kThirtyTwo = L"abcdefghijklmnopqrstuvwxyz012345";

INSTANTIATE_TEST_SUITE_P(
    Extras, ExtraTest,
    testing::Values(
        tagExtraCase{"SignatureOf64WithoutEnd", DTP_GP_UNDER_WRITE, TextBytes(kThirtyTwo, false),
                     kThirtyTwo.substr(0, 31), 0xEE},
        tagExtraCase{"SignatureEmpty", DTP_GP_UNDER_WRITE, {}, L"", 0xEE},
        tagExtraCase{"SignatureWithoutEnd", DTP_GP_UNDER_WRITE, TextBytes(L"hey", false), L"hey", 0xEE},
        tagExtraCase{"SignatureOf66Skipped", DTP_GP_UNDER_WRITE, TextBytes(kThirtyTwo, true), L"kept", 0xEE},
        tagExtraCase{"MemberOf17", DTP_GP_MEMBER_INFO, std::vector<BYTE>(17, 9), L"kept", 9},
        tagExtraCase{"MemberOf16Skipped", DTP_GP_MEMBER_INFO, std::vector<BYTE>(16, 9), L"kept", 0xEE},
        tagExtraCase{"MemberOf18Skipped", DTP_GP_MEMBER_INFO, std::vector<BYTE>(18, 9), L"kept", 0xEE},
        tagExtraCase{"UnknownType", 7, std::vector<BYTE>(17, 9), L"kept", 0xEE}),
    [](const testing::TestParamInfo<tagExtraCase>& info) { return std::string(info.param.pszName); });

TEST_F(WaitingLogonTest, AnExtraRunningPastTheEndStopsTheWalkButKeepsTheFixedPart)
{
    std::vector<BYTE> reply = SuccessReply();
    AddExtra(reply, DTP_GP_MEMBER_INFO, std::vector<BYTE>(17, 4));
    // A head that claims more bytes than follow.
    reply.insert(reply.end(), {60, 0, 3, 0, 'x', 0});
    Inject(SUB_GP_LOGON_SUCCESS, reply);
    EXPECT_EQ(m_UserInfo.GetGlobalUserData()->dwUserID, 4242u);
    EXPECT_EQ(m_UserInfo.GetGlobalUserData()->cbMemberOrder, 4);
    EXPECT_STREQ(m_UserInfo.GetGlobalUserData()->szUnderWrite, L"");
}

TEST_F(WaitingLogonTest, TextFieldsWithoutTerminatorAreCutToTheirArrays)
{
    std::vector<BYTE> reply = SuccessReply();
    std::vector<BYTE> account = TextBytes(kThirtyTwo, false);
    std::copy(account.begin(), account.end(), reply.begin() + 77);
    Inject(SUB_GP_LOGON_SUCCESS, reply);
    EXPECT_EQ(std::wstring(m_UserInfo.GetGlobalUserData()->szAccounts), kThirtyTwo.substr(0, 31));
    EXPECT_STREQ(m_UserInfo.GetGlobalUserData()->szPassToken, L"0123456789ABCDEF0123456789ABCDEF");
}

TEST_F(LogonMissionTest, AnswersThatNobodyAskedForAreIgnored)
{
    // No logon under way: a finish must not write a user or announce a logon.
    m_Mission.OpenLogonDialog();
    Inject(SUB_GP_LOGON_SUCCESS, SuccessReply());
    Inject(SUB_GP_LOGON_FINISH, {1, 0, 1, 0});
    std::vector<BYTE> failure = {0xFF, 0, 0, 0};
    Inject(SUB_GP_LOGON_FAILURE, failure);
    EXPECT_EQ(m_UserInfo.GetGlobalUserData()->dwUserID, 0u);
    EXPECT_TRUE(m_EventWnd.LobbyEvents.empty());
    EXPECT_NE(m_Kit.m_pLogon, nullptr);
    EXPECT_EQ(m_Kit.m_pVerify, nullptr);
    CKivRegKey key;
    EXPECT_FALSE(key.OpenRegKey(L"UserInfo", false));
}

TEST_F(LogonMissionTest, TheLogonDialogIsMadeOnceAndShownOnlyWhileNoLogonRuns)
{
    m_Mission.OpenLogonDialog();
    ASSERT_NE(m_Kit.m_pLogon, nullptr);
    CWnd& wnd = m_Kit.m_pLogon->m_Wnd;
    EXPECT_TRUE(wnd.IsWindowVisible());
    wnd.ShowWindow(SW_HIDE);
    m_Mission.OpenLogonDialog();
    EXPECT_TRUE(wnd.IsWindowVisible());
    EXPECT_EQ(m_Kit.m_nLogonMade, 1);

    // A kit without a wizard: asking for it brings the logon dialog back.
    wnd.ShowWindow(SW_HIDE);
    m_Mission.OpenRegisterWizard();
    EXPECT_TRUE(wnd.IsWindowVisible());
    EXPECT_FALSE(m_Mission.StartRegister());

    // The updater's answer reaches the dialog.
    m_Mission.OnUpdateFinished(true);
    m_Mission.OnUpdateFinished(false);
    EXPECT_EQ(m_Kit.m_pLogon->Performs, (std::vector<bool>{true, false}));
}

// ---------------------------------------------------------------------------------------
// The message table in front of the mission's handlers.

namespace
{
std::vector<std::wstring> g_Refusals;
void KeepRefusal(LPCWSTR pszLine)
{
    g_Refusals.push_back(pszLine);
}

// Refusal lines reach the test while this lives.
class CRefusalLog
{
public:
    CRefusalLog()
    {
        g_Refusals.clear();
        SetWireRefusalSink(KeepRefusal);
    }
    ~CRefusalLog() { SetWireRefusalSink(nullptr); }
    CRefusalLog(const CRefusalLog&) = delete;
    CRefusalLog& operator=(const CRefusalLog&) = delete;

    std::vector<std::wstring> Take()
    {
        std::vector<std::wstring> lines;
        lines.swap(g_Refusals);
        return lines;
    }
};
} // namespace

// A handler for a message the table does not know would see nothing (every one refused),
// and a reply of the table without a handler would pass by unseen.
TEST(AccountMissionReplies, EveryMainOneMessageTheClientGetsHasAHandlerAndNoOther)
{
    EXPECT_EQ(std::vector<std::string>{}, KivTest::WireCoverageGaps(GetServerMessageTable(), CAccountMission::Replies(),
                                                                    WireReceiver::Client, MDM_GP_LOGON));
}

TEST_F(WaitingLogonTest, EachRefusedReplyIsLoggedOnceAndTheLogonGoesOn)
{
    const struct
    {
        const char* pszName;
        WORD wSub;
        size_t nSize;
        std::wstring strLogged; // empty: not this mission's to refuse
    } cases[] = {
        {"SuccessOneShort", SUB_GP_LOGON_SUCCESS, sizeof(tagLogonReplyInfo) - 1, L"refused 1/100 size 859 too-short"},
        {"FailureShorterThanItsHead", SUB_GP_LOGON_FAILURE, 3, L"refused 1/101 size 3 too-short"},
        {"FinishLong", SUB_GP_LOGON_FINISH, sizeof(tagLogonFinish) + 1, L"refused 1/102 size 5 too-long"},
        {"CardShort", SUB_GP_SECURITY_CARD, 2, L"refused 1/103 size 2 too-short"},
        // The identity check carries nothing: one with data does not open the check.
        {"IdentityCheckWithData", SUB_GP_IDENTITY_CHECK, 2, L"refused 1/106 size 2 too-long"},
        {"UpdateShort", SUB_GP_UPDATE_NOTICE, sizeof(tagLogonUpdateNotice) - 1, L"refused 1/200 size 5 too-short"},
        {"UnknownSub", 150, 16, L""},
    };
    CRefusalLog log;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> bytes = c.wSub == SUB_GP_LOGON_SUCCESS ? SuccessReply() : std::vector<BYTE>();
        bytes.resize(c.nSize, 1);
        Inject(c.wSub, bytes);
        EXPECT_EQ(log.Take(), c.strLogged.empty() ? std::vector<std::wstring>() : std::vector<std::wstring>{c.strLogged});
        ExpectUntouched();
        EXPECT_EQ(m_Kit.m_nIdentityRuns, 0);
    }
    FinishLogon();
    EXPECT_EQ(m_UserInfo.GetGlobalUserData()->dwUserID, 4242u);
    EXPECT_EQ(m_EventWnd.LobbyEvents.size(), 1u);
    EXPECT_TRUE(log.Take().empty());
}

// The text after the failure's head is read to its terminator, or to the last whole
// character when the server leaves the terminator out.
TEST_F(WaitingLogonTest, AFailureTextShowsUpToItsTerminatorOrItsLastWholeCharacter)
{
    const std::vector<BYTE> frozen = TextBytes(L"帐号已冻结", false);
    auto withTail = [&](std::vector<BYTE> tail) {
        std::vector<BYTE> bytes = frozen;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    const struct
    {
        const char* pszName;
        std::vector<BYTE> Text;
    } cases[] = {
        {"Terminated", TextBytes(L"帐号已冻结", true)},
        {"Unterminated", frozen},
        {"OddLength", withTail({'x'})},
        {"BytesAfterTheTerminator", withTail({0, 0, 'z', 0})},
    };
    size_t nRequests = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        if (!m_Mission.GetActiveStatus())
        {
            ASSERT_TRUE(m_Mission.StartLogon(1));
            ++nRequests;
            ASSERT_TRUE(PumpUntil([&] { return Echoes(SUB_GP_LOGON_ACCOUNTS).size() == nRequests; }));
        }
        m_Kit.Messages.clear();
        std::vector<BYTE> failure(sizeof(tagLogonFailureHead), 0);
        Put<DWORD>(failure, 0, 3);
        failure.insert(failure.end(), c.Text.begin(), c.Text.end());
        Inject(SUB_GP_LOGON_FAILURE, failure);
        ASSERT_EQ(m_Kit.Messages.size(), 1u);
        EXPECT_EQ(m_Kit.Messages[0].strText, L"帐号已冻结");
        EXPECT_FALSE(m_Mission.GetActiveStatus());
    }
}

// A phone reply ends its job whatever it holds: one shorter than its result code is refused,
// never reaches the dialog, and the dialog's step takes input again; a whole one reaches
// the dialog with its code and text.
TEST_F(LogonMissionTest, APhoneReplyShorterThanItsResultEndsTheJobAndGivesTheStepBack)
{
    StartServer("on 1/5 reply 9/5 echo\non 1/6 reply 9/6 echo\non 1/9 reply 9/9 echo\n");
    m_Mission.OpenVerifyDialog(PHONE_MODE_UNLOCK_MACHINE);
    CFakePhoneVerify* pVerify = m_Kit.m_pVerify;
    ASSERT_NE(pVerify, nullptr);
    pVerify->m_bHasRequests = true;

    const struct
    {
        const char* pszName;
        BYTE cbPurpose;
        bool bSubmit;
        WORD wRequestSub;
        WORD wReplySub;
        LPCWSTR pszKind;
    } cases[] = {
        {"ResetCode", PHONE_MODE_RESET_PASSWORD, false, SUB_GP_RESET_CODE, SUB_GP_RESET_CODE_RESULT, L"reset"},
        {"UnlockCode", PHONE_MODE_UNLOCK_MACHINE, false, SUB_GP_UNLOCK_CODE, SUB_GP_UNLOCK_CODE_RESULT, L"unlock"},
        {"Verify", PHONE_MODE_UNLOCK_MACHINE, true, SUB_GP_VERIFY_SUBMIT, SUB_GP_VERIFY_RESULT, L"verify"},
    };
    CRefusalLog log;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        pVerify->m_cbPurpose = c.cbPurpose;
        auto start = [&] {
            const size_t nBefore = Echoes(c.wRequestSub).size();
            const bool bStarted = c.bSubmit ? m_Mission.StartVerifySubmit() : m_Mission.StartVerifyCode();
            return bStarted && PumpUntil([&] { return Echoes(c.wRequestSub).size() == nBefore + 1; });
        };

        ASSERT_TRUE(start());
        pVerify->AccountLocks.clear();
        pVerify->CodeLocks.clear();
        Inject(c.wReplySub, {1, 0, 0});
        EXPECT_EQ(log.Take().size(), 1u);
        EXPECT_FALSE(m_Mission.GetActiveStatus());
        EXPECT_TRUE(pVerify->Replies.empty());
        EXPECT_EQ(c.bSubmit ? pVerify->CodeLocks : pVerify->AccountLocks, std::vector<bool>{false});

        ASSERT_TRUE(start());
        std::vector<BYTE> reply(sizeof(tagPhoneResult), 0);
        Put<LONG>(reply, 0, 5);
        const std::vector<BYTE> text = TextBytes(L"验证码错误", false);
        reply.insert(reply.end(), text.begin(), text.end());
        reply.push_back('x'); // a last odd byte is no character
        Inject(c.wReplySub, reply);
        EXPECT_TRUE(log.Take().empty());
        EXPECT_FALSE(m_Mission.GetActiveStatus());
        EXPECT_EQ(pVerify->Replies, std::vector<std::wstring>{std::wstring(c.pszKind) + L" 5 验证码错误"});
        pVerify->Replies.clear();
    }
    EXPECT_TRUE(m_Kit.Messages.empty());
}
