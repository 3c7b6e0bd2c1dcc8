// Replies of the wrong size, unknown subs, stray answers and the typed extras of the
// success reply, handed to the mission while its logon waits on a real connection.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/logon/LogonTestSupport.h"

#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"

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
