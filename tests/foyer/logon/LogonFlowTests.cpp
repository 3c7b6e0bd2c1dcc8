// Whole logons against StandinServer.exe over TCP: what goes out, what the replies leave in
// the user record and the registry, and how each failure hands the dialog back.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/logon/LogonTestSupport.h"

#include "platform-data/groundwork/GlobalServer.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform-data/groundwork/ProtectedText.h"
#include "platform/keel/KivRegKey.h"

using namespace LogonWire;

namespace
{
// The three texts differ by how the connection failed: this one when no gate could be reached,
// kShutFailed when the server accepted and then dropped the logon, kStartFailed when StartLogon
// had no connection to use. The first two share a long common start, so the tests compare the
// whole string.
constexpr LPCWSTR kLinkFailed = L"尝试了所有的服务器都无法成功连接服务器，请留意网站维护公告！";
constexpr LPCWSTR kShutFailed = L"尝试了所有的服务器都无法成功连接服务器，请留意网站维护公告或稍后再重试！";
constexpr LPCWSTR kStartFailed = L"服务器连接失败，请检查网络配置以及网络连接状况！";

// Echo every logon request on 9/<sub>, so the test sees the bytes the mission sent.
const std::string kEchoRules = "on 1/1 reply 9/1 echo\n"
                               "on 1/2 reply 9/2 echo\n"
                               "on 1/12 reply 9/12 echo\n";

// Builds a script that echoes the request and answers the trigger with the success record and then
// the finish 1/102. The order matters, because a finish counts as a logon only with the user's
// record before it. The rules end with a line break, so more can be appended.
std::string SuccessRules(const std::vector<BYTE>& reply, const std::string& trigger = "1/2")
{
    return kEchoRules + "on " + trigger + " " + Reply(SUB_GP_LOGON_SUCCESS, reply) + "\n" + "on " + trigger +
           " reply 1/102 word:5 word:7\n";
}

// A text that cannot be unprotected comes back as "<refused>" and not as an empty string, so a
// failed comparison tells a refused value from one that holds an empty secret.
std::wstring Unprotected(const std::wstring& stored)
{
    WCHAR szPlain[64] = {};
    return CProtectedText::Unprotect(stored.c_str(), szPlain, 64) ? std::wstring(szPlain) : std::wstring(L"<refused>");
}
} // namespace

TEST_F(LogonMissionTest, AccountLogonFillsTheRecordRemembersTheUserAndAnnouncesIt)
{
    std::vector<BYTE> reply = SuccessReply();
    // Seventeen bytes: the first, 5, must arrive in cbMemberOrder, and the other sixteen, 1 to 16,
    // in cbMemberData[0] to [15].
    AddExtra(reply, DTP_GP_MEMBER_INFO, {5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    AddExtra(reply, DTP_GP_UNDER_WRITE, TextBytes(L"签名 ok", true));
    // No field is checked for extra 99; the logon only has to complete with it at the end of the
    // reply.
    AddExtra(reply, 99, {1, 2, 3});
    StartServer(SuccessRules(reply));
    ASSERT_TRUE(BeginLogon(1));
    ASSERT_TRUE(WaitLoggedOn());

    // One request, as the dialog built it, first-logon flags.
    const auto sent = Echoes(SUB_GP_LOGON_ACCOUNTS);
    // These two size checks are ASSERTs because the next line indexes into the first echo at a
    // field offset; going on with no echo or a short one would read outside the vector.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), sizeof(tagLogonAccountRequest));
    EXPECT_EQ(sent[0][offsetof(tagLogonAccountRequest, cbLogonFlags)], LOGON_FLAGS_FIRST);

    const tagGlobalUserData& user = *m_UserInfo.GetGlobalUserData();
    EXPECT_EQ(user.wFaceID, 12);
    EXPECT_EQ(user.dwUserID, 4242u);
    EXPECT_EQ(user.dwGameID, 900001u);
    EXPECT_EQ(user.dwCustomID, 3u);
    EXPECT_EQ(user.dwScoreExtra, 11u);
    EXPECT_EQ(user.dwReserve1, 22u);
    EXPECT_EQ(user.dwReserve2, 33u);
    // The score is larger than 2^32 (4294967296), so a value cut to 32 bits on the way would show
    // here. The negative insure amount does the same for a lost sign.
    EXPECT_EQ(user.lUserScore, 123456789012LL);
    EXPECT_EQ(user.lUserInsure, -5LL);
    EXPECT_EQ(user.dwInsurePassUnset, 1u);
    EXPECT_EQ(user.cbGender, 1);
    EXPECT_EQ(user.cbMachineBound, 1);
    EXPECT_EQ(user.cbPhoneMember, 1);
    EXPECT_STREQ(user.szMobilePhone, L"13800138000");
    EXPECT_STREQ(user.szAccounts, L"alice");
    EXPECT_STREQ(user.szPassToken, L"0123456789ABCDEF0123456789ABCDEF");
    EXPECT_STREQ(user.szNickName, L"小爱");
    EXPECT_STREQ(user.szCustomFaceURL, L"http://127.0.0.1/face/4242.png");
    EXPECT_EQ(user.dwRebateSwitch, 1u);
    EXPECT_EQ(user.lRebateUnit, 5000LL);
    EXPECT_EQ(user.cbMemberOrder, 5);
    EXPECT_EQ(user.cbMemberData[0], 1);
    EXPECT_EQ(user.cbMemberData[15], 16);
    EXPECT_STREQ(user.szUnderWrite, L"签名 ok");
    EXPECT_EQ(m_Parameter->bShowLoadWords, 1);
    // The 5 and 7 are the two words of the finish reply that SuccessRules scripts, not part of the
    // success record.
    EXPECT_EQ(m_Parameter->wMissionCloseDelay, 5);
    EXPECT_EQ(m_Parameter->wReserveDelay, 7);
    EXPECT_EQ(m_Parameter->bRememberPassword, 1);
    ASSERT_EQ(m_Kit.Faces.size(), 1u);
    EXPECT_EQ(m_Kit.Faces[0].dwUserID, 4242u);
    EXPECT_EQ(m_Kit.Faces[0].dwCustomID, 3u);
    EXPECT_EQ(m_Kit.Faces[0].strURL, L"http://127.0.0.1/face/4242.png");

    // Remembered: secrets only in the protected form.
    CKivRegKey userInfo;
    ASSERT_TRUE(userInfo.OpenRegKey(L"UserInfo", false));
    EXPECT_EQ(userInfo.GetValue(L"LastUserID", 0), 4242u);
    EXPECT_EQ(UserValue(4242, L"GameID"), L"900001");
    EXPECT_EQ(UserValue(4242, L"UserAccount"), L"alice");
    const std::wstring password = UserValue(4242, L"UserPassword");
    const std::wstring token = UserValue(4242, L"UserPassToken");
    // Two checks are needed for each secret: the readable text must not occur in the stored value,
    // and the stored value must still turn back into the exact text. The first alone would also
    // pass for an empty value.
    EXPECT_EQ(password.find(L"s3cret"), std::wstring::npos);
    EXPECT_EQ(token.find(L"0123456789ABCDEF"), std::wstring::npos);
    EXPECT_EQ(Unprotected(password), L"s3cret-密码");
    EXPECT_EQ(Unprotected(token), L"0123456789ABCDEF0123456789ABCDEF");
    CKivRegKey userKey;
    ASSERT_TRUE(userKey.OpenRegKey(L"UserInfo", L"4242", false));
    EXPECT_EQ(userKey.GetValue(L"FaceID", 0), 12u);
    const DWORD dwNow = DWORD(time(nullptr));
    // The subtraction is unsigned. A stamp later than now wraps to a huge number, and a missing
    // value reads as 0 and leaves the whole current time, so both fail the limit of 60 seconds.
    EXPECT_LE(dwNow - userKey.GetValue(L"AcitveTimeToken", 0), 60u);

    // The dialog went through both captions and is gone; the home page opened; event 1 once.
    EXPECT_EQ(m_Kit.m_nLogonDeleted, 1);
    EXPECT_EQ(m_Mission.GetLogonDialog(), nullptr);
    ASSERT_EQ(m_Kit.HomePages.size(), 1u);
    EXPECT_EQ(m_Kit.HomePages[0], L"http://127.0.0.1/Index.html");
    ASSERT_EQ(m_EventWnd.LobbyEvents.size(), 1u);
    EXPECT_EQ(m_EventWnd.LobbyEvents[0], LOBBY_EVENT_LOGON);
    EXPECT_FALSE(m_Mission.GetActiveStatus());
    EXPECT_TRUE(m_Kit.Messages.empty());
    WCHAR szLast[32] = {};
    CGlobalServer().GetLastServerName(szLast);
    EXPECT_STREQ(szLast, L"本地服务器");
}

TEST_F(LogonMissionTest, TheDialogShowsBothCaptionsOnTheWay)
{
    StartServer(SuccessRules(SuccessReply()));
    ASSERT_TRUE(BeginLogon(1));
    std::vector<std::wstring> captions;
    // The dialog is deleted at the finish: keep its captions while it lives.
    ASSERT_TRUE(PumpUntil([&] {
        // The pointer is tested on every poll because the finish deletes the dialog while this
        // wait is still running. The copy taken on the last poll before that is what the checks
        // below use.
        if (m_Kit.m_pLogon != nullptr)
            captions = m_Kit.m_pLogon->m_Wnd.Captions;
        return !m_EventWnd.LobbyEvents.empty();
    }));
    ASSERT_GE(captions.size(), 1u);
    EXPECT_EQ(captions[0], L"正在验证用户登录信息...");
}

// Each logon mode's record goes out on its own sub; a WeChat logon never remembers.
struct tagModeCase
{
    BYTE cbMode;
    WORD wSub;
    // Expected size in bytes of the record on the wire.
    size_t nLength;
    // Passed to BeginLogon as the remember box, and also decides whether a stored password is
    // expected afterwards.
    BYTE cbRemember;
};

class LogonModeTest : public LogonMissionTest, public testing::WithParamInterface<tagModeCase>
{
};

TEST_P(LogonModeTest, SendsTheDialogsRecordOnItsSub)
{
    const tagModeCase& mode = GetParam();
    // The script must answer the sub this mode sends on, or the logon would get its echo and no
    // success. For the account case this gives "1/2".
    const std::string trigger = "1/" + std::to_string(mode.wSub);
    StartServer(SuccessRules(SuccessReply(), trigger));
    m_Mission.OpenLogonDialog();
    ASSERT_NE(m_Kit.m_pLogon, nullptr);
    // The mode has to be on the dialog before BeginLogon, since it selects the record that is sent
    // and its sub.
    m_Kit.m_pLogon->m_cbLogonMode = mode.cbMode;
    ASSERT_TRUE(BeginLogon(mode.cbRemember));
    ASSERT_TRUE(WaitLoggedOn());
    const auto sent = Echoes(mode.wSub);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), mode.nLength);
    // Compares two truth values: the stored password must be empty exactly when the box was 0, so
    // the WeChat case expects none and the other two expect one.
    EXPECT_EQ(UserValue(4242, L"UserPassword").empty(), mode.cbRemember == 0);
}

// The lengths are written as plain numbers, so a change to the layout of a request record fails
// here. The account length must agree with sizeof(tagLogonAccountRequest), which the full logon
// test compares with its echo.
INSTANTIATE_TEST_SUITE_P(Modes, LogonModeTest,
                         testing::Values(tagModeCase{0, SUB_GP_LOGON_ACCOUNTS, 244, 1},
                                         tagModeCase{1, SUB_GP_LOGON_GAMEID, 184, 1},
                                         tagModeCase{2, SUB_GP_LOGON_WECHAT, 330, 0}));

// Old values are planted first, so the test shows that a logon with the box clear overwrites them
// and does not merely skip the writing.
TEST_F(LogonMissionTest, AnUncheckedBoxForgetsTheRememberedPasswordAndGameIdZeroIsEmpty)
{
    {
        CKivRegKey userKey;
        ASSERT_TRUE(userKey.OpenRegKey(L"UserInfo", L"4242", true));
        ASSERT_TRUE(userKey.WriteString(L"UserPassword", L"an older remembered password"));
        ASSERT_TRUE(userKey.WriteString(L"UserPassToken", L"an older remembered token"));
        ASSERT_TRUE(userKey.WriteString(L"GameID", L"555"));
    }
    std::vector<BYTE> reply = SuccessReply();
    // Offset 6 is the game ID: the record starts with the two-byte face ID, followed by the
    // four-byte user ID at offset 2.
    Put<DWORD>(reply, 6, 0);
    StartServer(SuccessRules(reply));
    ASSERT_TRUE(BeginLogon(0));
    ASSERT_TRUE(WaitLoggedOn());
    bool bExists = false;
    // An empty result could also mean that the value is missing, so bExists is checked as well:
    // the value must stay in the key and hold an empty text. For the game ID this means "555"
    // becomes "", not "0".
    EXPECT_EQ(UserValue(4242, L"UserPassword", &bExists), L"");
    EXPECT_TRUE(bExists);
    // The pass token stands for the password: not kept either.
    EXPECT_EQ(UserValue(4242, L"UserPassToken", &bExists), L"");
    EXPECT_TRUE(bExists);
    EXPECT_EQ(UserValue(4242, L"GameID", &bExists), L"");
    EXPECT_TRUE(bExists);
    EXPECT_EQ(UserValue(4242, L"UserAccount"), L"alice");
    EXPECT_EQ(m_Parameter->bRememberPassword, 0);
}

// A user the dialog could not offer again is not remembered, whatever the box says.
TEST_F(LogonMissionTest, AUserWithoutAnAccountLogsOnButIsNotRemembered)
{
    std::vector<BYTE> reply = SuccessReply();
    // The account name is a field of 32 characters at offset 77; only this field is emptied, and
    // the user ID stays valid.
    PutText(reply, 77, 32, L"");
    StartServer(SuccessRules(reply));
    ASSERT_TRUE(BeginLogon(1));
    ASSERT_TRUE(WaitLoggedOn());
    EXPECT_EQ(m_UserInfo.GetGlobalUserData()->dwUserID, 4242u);
    CKivRegKey key;
    // Opening without the create flag fails only if the key does not exist, so this proves that
    // nothing at all was written under UserInfo, LastUserID included.
    EXPECT_FALSE(key.OpenRegKey(L"UserInfo", false)) << "a user without an account was remembered";
}

// The logon dialog lists and forgets remembered users by the signed name older lobbies wrote;
// a user past 2^31 - 1 written unsigned could never be forgotten.
TEST_F(LogonMissionTest, AUserIdPastTheSignedRangeIsRememberedUnderItsSignedName)
{
    std::vector<BYTE> reply = SuccessReply();
    // As a signed 32-bit number 0x80000001 is 2147483649 - 4294967296 = -2147483647, which is the
    // key name expected below. An ID within the signed range, such as 4242, has the same name
    // either way.
    Put<DWORD>(reply, 2, 0x80000001u);
    StartServer(SuccessRules(reply));
    ASSERT_TRUE(BeginLogon(1));
    ASSERT_TRUE(WaitLoggedOn());
    CKivRegKey userKey;
    EXPECT_TRUE(userKey.OpenRegKey(L"UserInfo", L"-2147483647", false));
    CKivRegKey unsignedKey;
    EXPECT_FALSE(unsignedKey.OpenRegKey(L"UserInfo", L"2147483649", false));
    EXPECT_EQ(CAccountMission::RememberedUserKeyName(4242), L"4242");
}

TEST_F(LogonMissionTest, ASecondStartWhileConnectingIsRefusedAndSendsNothing)
{
    StartServer(kEchoRules);
    ASSERT_TRUE(BeginLogon(1));
    // Both starts are tried before any messages are pumped for the first request, so they meet a
    // mission that is still connecting. A registration is refused just like a second logon.
    EXPECT_FALSE(m_Mission.StartLogon(1));
    EXPECT_FALSE(m_Mission.StartRegister());
    ASSERT_TRUE(PumpUntil([&] { return Echoes(SUB_GP_LOGON_ACCOUNTS).size() == 1; }));
    // Pumps on after the first echo, so that a second request or connection that was merely late
    // would still be counted.
    PumpFor(300);
    EXPECT_EQ(Echoes(SUB_GP_LOGON_ACCOUNTS).size(), 1u);
    EXPECT_EQ(CountLog(m_Server, "accept "), 1u) << m_Server.Log();
    EXPECT_TRUE(m_Mission.GetActiveStatus());
}

TEST_F(LogonMissionTest, AServerRefusalIsShownOverTheDialogWhichTakesInputAgain)
{
    // A refusal is a four-byte result code followed directly by its text.
    std::vector<BYTE> failure(4, 0);
    Put<DWORD>(failure, 0, 3);
    const std::vector<BYTE> text = TextBytes(L"帐号或密码错误", false);
    failure.insert(failure.end(), text.begin(), text.end());
    StartServer(kEchoRules + "on 1/2 " + Reply(SUB_GP_LOGON_FAILURE, failure) + "\n");
    ASSERT_TRUE(BeginLogon(1));
    ASSERT_TRUE(PumpUntil([&] { return !m_Kit.Messages.empty(); }));
    const tagShownMessage& shown = m_Kit.Messages[0];
    EXPECT_EQ(shown.strText, L"帐号或密码错误");
    EXPECT_EQ(shown.hOwner, m_Kit.m_pLogon->m_Wnd.m_hWnd);
    EXPECT_EQ(shown.uType, UINT(MB_ICONERROR));
    // A refusal by the server sets an elapse of 60 on its box, while the box for an unreachable
    // gate has 0.
    EXPECT_EQ(shown.nElapse, 60u);
    ASSERT_FALSE(m_Kit.m_pLogon->Busy.empty());
    EXPECT_FALSE(m_Kit.m_pLogon->Busy.back());
    EXPECT_FALSE(m_Mission.GetActiveStatus());
    EXPECT_EQ(m_Kit.m_pVerify, nullptr);
    EXPECT_TRUE(m_EventWnd.LobbyEvents.empty());
    // The user may try again at once.
    EXPECT_TRUE(m_Mission.StartLogon(1));
}

TEST_F(LogonMissionTest, ResultTwoFiftyFiveWithoutTextOpensTheUnlockDialogSilently)
{
    // Only the four bytes of the code are sent, with no text after them. That is why no box may
    // appear before the unlock dialog opens.
    std::vector<BYTE> failure(4, 0);
    Put<DWORD>(failure, 0, LOGON_RESULT_UNLOCK_MACHINE);
    StartServer(kEchoRules + "on 1/2 " + Reply(SUB_GP_LOGON_FAILURE, failure) + "\n");
    ASSERT_TRUE(BeginLogon(1));
    // Shown explicitly, so that the later check for a hidden dialog proves the mission hid it.
    m_Kit.m_pLogon->m_Wnd.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return m_Kit.m_pVerify != nullptr; }));
    EXPECT_TRUE(m_Kit.Messages.empty());
    ASSERT_EQ(m_Kit.m_pVerify->Purposes.size(), 1u);
    EXPECT_EQ(m_Kit.m_pVerify->Purposes[0], 1);
    EXPECT_EQ(m_Kit.m_pVerify->m_nResets, 1);
    EXPECT_TRUE(m_Kit.m_pVerify->m_Wnd.IsWindowVisible());
    EXPECT_FALSE(m_Kit.m_pLogon->m_Wnd.IsWindowVisible());

    // Cancelled back to the logon dialog, failures belong to it again.
    m_Mission.ReopenLogonFromVerify();
    EXPECT_FALSE(m_Kit.m_pVerify->m_Wnd.IsWindowVisible());
    EXPECT_TRUE(m_Kit.m_pLogon->m_Wnd.IsWindowVisible());
}

// Every connection failure releases the dialog and tells the user with its own text.
TEST_F(LogonMissionTest, AnUnreachableGateReportsTheFailedLink)
{
    // Both gates point to the same port with no listener, so there is no second gate to fall back
    // on. The wait is long because the connection attempts have to fail first.
    const WORD wPort = FreePort();
    SetLogonGate(0, Loopback(wPort));
    SetLogonGate(1, Loopback(wPort));
    ASSERT_TRUE(BeginLogon(1));
    ASSERT_TRUE(PumpUntil([&] { return !m_Kit.Messages.empty(); }, 20000));
    EXPECT_EQ(m_Kit.Messages[0].strText, kLinkFailed);
    EXPECT_EQ(m_Kit.Messages[0].nElapse, 0u);
    EXPECT_FALSE(m_Kit.m_pLogon->Busy.back());
    EXPECT_FALSE(m_Mission.GetActiveStatus());
}

TEST_F(LogonMissionTest, AStartWithoutAConnectionToUseFailsAtOnce)
{
    // A mission on no manager has no connection to start.
    CAccountMission lonely;
    lonely.SetDialogKit(&m_Kit);
    lonely.OpenLogonDialog();
    ASSERT_NE(m_Kit.m_pLogon, nullptr);
    EXPECT_FALSE(lonely.StartLogon(1));
    ASSERT_EQ(m_Kit.Messages.size(), 1u);
    EXPECT_EQ(m_Kit.Messages[0].strText, kStartFailed);
    EXPECT_EQ(m_Kit.Messages[0].hOwner, m_Kit.m_pLogon->m_Wnd.m_hWnd);
    ASSERT_FALSE(m_Kit.m_pLogon->Busy.empty());
    EXPECT_FALSE(m_Kit.m_pLogon->Busy.back());
}

TEST_F(LogonMissionTest, AServerThatDropsEveryLogonIsRetriedABoundedNumberOfTimes)
{
    // The connection itself succeeds and is closed on the logon request, which is why the text is
    // kShutFailed and not kLinkFailed.
    StartServer(kEchoRules + "on 1/2 close\n");
    ASSERT_TRUE(BeginLogon(1));
    ASSERT_TRUE(PumpUntil([&] { return !m_Kit.Messages.empty(); }, 30000));
    EXPECT_EQ(m_Kit.Messages[0].strText, kShutFailed);
    EXPECT_FALSE(m_Kit.m_pLogon->Busy.back());
    // The counts are taken only after this pause, so one retry too many or a second box would be
    // seen.
    PumpFor(500);
    // The first connection plus the allowed reconnects.
    EXPECT_EQ(CountLog(m_Server, "accept "), size_t(1 + CAccountMission::MAX_RECONNECTS)) << m_Server.Log();
    EXPECT_EQ(m_Kit.Messages.size(), 1u);
}

TEST_F(LogonMissionTest, APassedSecurityCardLogsOnAgainWithFlagsZeroAndAGivenUpOneEndsTheLogon)
{
    StartServer(kEchoRules + "on 1/2 reply 1/103 dword:778899\n");
    // The card is answered the first time, given up the second.
    m_Kit.CardAnswers = {IDOK, IDCANCEL};
    ASSERT_TRUE(BeginLogon(1));
    // Waiting for the second card alone would be too early, as the mission may still be ending the
    // logon at that moment. The third request that must not follow a cancel is ruled out by the
    // echo count below.
    ASSERT_TRUE(PumpUntil([&] { return m_Kit.CardSeeds.size() == 2 && !m_Mission.GetActiveStatus(); }));
    EXPECT_EQ(m_Kit.CardSeeds[0], 778899u);
    const auto sent = Echoes(SUB_GP_LOGON_ACCOUNTS);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][offsetof(tagLogonAccountRequest, cbLogonFlags)], LOGON_FLAGS_FIRST);
    EXPECT_EQ(sent[1][offsetof(tagLogonAccountRequest, cbLogonFlags)], LOGON_FLAGS_AFTER_CARD);
    EXPECT_FALSE(m_Kit.m_pLogon->Busy.back());
    EXPECT_TRUE(m_EventWnd.LobbyEvents.empty());
}

TEST_F(LogonMissionTest, TheIdentityCheckSendsTheCardNumberOrGivesTheDialogBack)
{
    StartServer(kEchoRules + "on 1/2 reply 1/106\n");
    m_Kit.IdentityAnswers = {IDOK, IDCANCEL};
    ASSERT_TRUE(BeginLogon(1));
    // Shown first, so that the hidden state recorded during the identity check is the mission's
    // doing.
    m_Kit.m_pLogon->m_Wnd.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return m_Kit.m_nIdentityRuns == 2 && !m_Mission.GetActiveStatus(); }));
    // Hidden while asked; the second request carries the number with its flag.
    EXPECT_FALSE(m_Kit.LogonVisibleAtIdentity[0]);
    const auto sent = Echoes(SUB_GP_LOGON_ACCOUNTS);
    ASSERT_EQ(sent.size(), 2u);
    tagLogonAccountRequest request;
    memcpy(&request, sent[1].data(), sizeof(request));
    EXPECT_EQ(request.cbIdCardFlag, 1);
    EXPECT_EQ(request.cbLogonFlags, 0);
    std::wstring number;
    // Stops at the terminator or after 19 characters, so a field that came without a terminator is
    // not read past that bound.
    for (int i = 0; i < 19 && request.szIdCard[i]; ++i)
        number.push_back(request.szIdCard[i]);
    EXPECT_EQ(number, L"110101199001011234");
    // Given up: the dialog is back and takes input.
    EXPECT_TRUE(m_Kit.m_pLogon->m_Wnd.IsWindowVisible());
    EXPECT_FALSE(m_Kit.m_pLogon->Busy.back());
}

TEST_F(LogonMissionTest, AWeChatIdentityAnswerGoesOutAsAnEmptyAccountLogon)
{
    // Only the WeChat sub 1/12 asks for the identity. The answer goes out as 1/2, which this
    // script merely echoes, so the question comes once.
    StartServer(kEchoRules + "on 1/12 reply 1/106\n");
    m_Mission.OpenLogonDialog();
    m_Kit.m_pLogon->m_cbLogonMode = 2;
    m_Kit.m_nIdentityAnswer = IDOK;
    ASSERT_TRUE(BeginLogon(0));
    ASSERT_TRUE(PumpUntil([&] { return m_Kit.m_nIdentityRuns == 1; }));
    ASSERT_TRUE(m_Server.WaitForLog("recv 1 1/2 0")) << m_Server.Log();
}

// The update notice: who asks, who downloads, who logs on again.
struct tagUpdateCase
{
    // First byte of the notice. When set, the download starts without a question, even if cbAdvise
    // is set too.
    BYTE cbMust;
    BYTE cbAdvise;
    // What the question box returns. The forced cases carry IDNO, so their download cannot come
    // from an answer.
    int nAnswer;
    size_t nQuestions;
    int nDownloads;
    bool bLogsOnAgain;
};

class UpdateNoticeTest : public LogonMissionTest, public testing::WithParamInterface<tagUpdateCase>
{
};

TEST_P(UpdateNoticeTest, AsksDownloadsOrLogsOnAgain)
{
    const tagUpdateCase& update = GetParam();
    // The @1 and @2 rules answer the first and the second logon request differently; a notice on
    // both would ask again after a refusal. to_string turns the byte into digits, so the case {0,
    // 1} scripts "byte:0 byte:1".
    const std::string notice = "on 1/2@1 reply 1/200 byte:" + std::to_string(update.cbMust) +
                               " byte:" + std::to_string(update.cbAdvise) + " dword:0\n";
    StartServer(kEchoRules + notice + "on 1/2@2 " + Reply(SUB_GP_LOGON_SUCCESS, SuccessReply()) +
                "\non 1/2@2 reply 1/102 word:0 word:0\n");
    m_Kit.m_nBoxAnswer = update.nAnswer;
    ASSERT_TRUE(BeginLogon(1));
    if (update.bLogsOnAgain)
    {
        ASSERT_TRUE(WaitLoggedOn());
        const auto sent = Echoes(SUB_GP_LOGON_ACCOUNTS);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1][offsetof(tagLogonAccountRequest, cbLogonFlags)], LOGON_FLAGS_UPDATE_DECLINED);
        EXPECT_EQ(m_Mission.GetVersionCheck(), 0);
        // The remember box of the first start still counts.
        EXPECT_FALSE(UserValue(4242, L"UserPassword").empty());
    }
    else
    {
        ASSERT_TRUE(PumpUntil([&] { return m_Kit.m_nDownloads > 0; }));
        // Gives a wrong second request time to arrive before the echoes are counted.
        PumpFor(300);
        EXPECT_EQ(Echoes(SUB_GP_LOGON_ACCOUNTS).size(), 1u);
        EXPECT_FALSE(m_Mission.GetActiveStatus());
        EXPECT_EQ(m_Mission.GetVersionCheck(), 1);
    }
    EXPECT_EQ(m_Kit.Messages.size(), update.nQuestions);
    if (update.nQuestions > 0)
    {
        EXPECT_EQ(m_Kit.Messages[0].uType, UINT(MB_YESNO | MB_ICONINFORMATION));
        EXPECT_EQ(m_Kit.Messages[0].strText, L"游戏大厅已升级，您现在的版本还能继续使用，建议您立即下载更新！");
    }
    EXPECT_EQ(m_Kit.m_nDownloads, update.nDownloads);
}

// Closing the question with Cancel counts as No: both log on again without a download.
INSTANTIATE_TEST_SUITE_P(Notices, UpdateNoticeTest,
                         testing::Values(tagUpdateCase{0, 1, IDNO, 1, 0, true},
                                         tagUpdateCase{0, 1, IDCANCEL, 1, 0, true},
                                         tagUpdateCase{0, 1, IDYES, 1, 1, false},
                                         tagUpdateCase{1, 0, IDNO, 0, 1, false},
                                         tagUpdateCase{1, 1, IDNO, 0, 1, false}));

namespace
{
// Found from a timer, which the box's own modal loop still serves.
struct tagBoxWatch
{
    // Shared by the two callbacks and the test, because a timer callback has no parameter for user
    // data. The handle is kept after the box has closed, so the test can tell "found and gone"
    // from "not found yet".
    HWND hBox = nullptr;
    HWND hOwner = nullptr;
} g_BoxWatch;

// Message boxes use the system dialog class #32770, but so do other dialogs, so the caption must
// match too. Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindBox(HWND hWnd, LPARAM)
{
    WCHAR szClass[16] = {};
    WCHAR szText[16] = {};
    GetClassNameW(hWnd, szClass, 16);
    GetWindowTextW(hWnd, szText, 16);
    if (IsWindowVisible(hWnd) && lstrcmpW(szClass, L"#32770") == 0 && lstrcmpW(szText, L"系统提示") == 0)
    {
        g_BoxWatch.hBox = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Runs on the thread that set the timer, which is also the thread of the box, so enumerating this
// thread's windows is enough. Once a box is found it does nothing more, and OK is posted a single
// time.
void CALLBACK WatchBox(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_BoxWatch.hBox != nullptr)
        return;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, 0);
    if (g_BoxWatch.hBox != nullptr)
    {
        // The owner must be read while the box still exists. The OK is posted and not sent, so the
        // box closes only after this callback has returned to its loop.
        g_BoxWatch.hOwner = ::GetWindow(g_BoxWatch.hBox, GW_OWNER);
        ::PostMessageW(g_BoxWatch.hBox, WM_COMMAND, IDOK, 0);
    }
}
} // namespace

TEST_F(LogonMissionTest, TheRealMessageBoxComesUpOverTheLogonDialog)
{
    m_Kit.m_bRealBoxes = true;
    const WORD wPort = FreePort();
    SetLogonGate(0, Loopback(wPort));
    SetLogonGate(1, Loopback(wPort));
    m_Mission.OpenLogonDialog();
    ASSERT_NE(m_Kit.m_pLogon, nullptr);
    const HWND hLogon = m_Kit.m_pLogon->m_Wnd.m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(hLogon));

    // A handle left from an earlier run would make WatchBox return at once, and the new box would
    // stay open.
    g_BoxWatch = {};
    // Without a window the passed ID is ignored; the returned one is needed to stop the timer.
    const UINT_PTR uTimer = ::SetTimer(nullptr, 0, 50, WatchBox);
    ASSERT_TRUE(BeginLogon(1));
    // The result is kept and asserted only after KillTimer, because a failed ASSERT leaves the
    // test at once and the timer would keep running into later tests.
    const bool bClosed = PumpUntil(
        [&] { return g_BoxWatch.hBox != nullptr && !::IsWindow(g_BoxWatch.hBox) && !m_Mission.GetActiveStatus(); },
        20000);
    ::KillTimer(nullptr, uTimer);
    ASSERT_TRUE(bClosed);
    EXPECT_EQ(g_BoxWatch.hOwner, hLogon);
    EXPECT_FALSE(m_Kit.m_pLogon->Busy.back());
}
