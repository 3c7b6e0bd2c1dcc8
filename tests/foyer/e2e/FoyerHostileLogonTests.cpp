// Logon servers that misbehave, played by the stand-in server over TCP, against the lobby's
// frame, mission and dialogs in this process: whatever the server does, the logon ends in a
// bounded time, the logon dialog comes back usable, and nobody is remembered.
#include "tests/foyer/e2e/InProcessLobby.h"

#include "lobby/account/res/VerifyResource.h"
#include "tests/support/WindowTest.h"

#include <algorithm>
#include <memory>
#include <string>

namespace
{
using namespace EndToEnd;

constexpr LPCWSTR kShutFailed = L"尝试了所有的服务器都无法成功连接服务器，请留意网站维护公告或稍后再重试！";
constexpr LPCWSTR kRefused = L"帐号或密码错误";
constexpr LPCWSTR kCaptionVerify = L"正在验证用户登录信息...";
constexpr LPCWSTR kCaptionList = L"正在获取游戏列表...";
constexpr LPCWSTR kLogonSettings = L"Software\\VxGamePlatform\\Option\\Logon";
constexpr LPCWSTR kUserInfo = L"Software\\VxGamePlatform\\UserInfo";
// What the fixtures set: short, so a test of a silent server ends soon.
constexpr DWORD kReplyTimeoutMs = 1500;
// Far beyond the reply timeout: a logon that does not end by then never will.
constexpr DWORD kEndWithin = 20000;

void SetReplyTimeout(DWORD dwMilliseconds)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kLogonSettings, L"ReplyTimeout", REG_DWORD, &dwMilliseconds,
                      sizeof(dwMilliseconds));
}

void ClearReplyTimeout()
{
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kLogonSettings, L"ReplyTimeout");
}

bool AnyoneRemembered()
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kUserInfo, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

std::wstring Caption(HWND hWnd)
{
    WCHAR szText[128] = {};
    ::GetWindowTextW(hWnd, szText, 128);
    return szText;
}

// The lobby with a short reply timeout; every box is answered with OK as it shows.
class HostileServerLobby : public InProcessLobby
{
protected:
    void SetUp() override
    {
        SetReplyTimeout(kReplyTimeoutMs);
        InProcessLobby::SetUp();
        if (!HasFatalFailure())
            m_pCloser = std::make_unique<CLobbyTicker>([] { CloseOneBox(); });
    }
    void TearDown() override
    {
        m_pCloser.reset();
        InProcessLobby::TearDown();
        ClearReplyTimeout();
    }

    size_t BoxCount(LPCWSTR pszText) const
    {
        return size_t(std::count(m_Kit.m_Boxes.begin(), m_Kit.m_Boxes.end(), std::wstring(pszText)));
    }

    // The dialog is shown, takes input and shows no progress any more.
    static bool Usable(HWND hLogon)
    {
        const std::wstring caption = Caption(hLogon);
        return ::IsWindowVisible(hLogon) && ::IsWindowEnabled(hLogon) &&
               ::IsWindowEnabled(::GetDlgItem(hLogon, IDOK)) && caption != kCaptionVerify && caption != kCaptionList;
    }

    ::testing::AssertionResult EndsWithBox(HWND hLogon, LPCWSTR pszText, size_t nTimes)
    {
        if (PumpUntil([&] { return BoxCount(pszText) == nTimes && Usable(hLogon); }, kEndWithin))
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure()
                       << "the logon did not end with the box; caption \"" << KivTest::Utf8(Caption(hLogon))
                       << "\", boxes:";
        for (const std::wstring& strBox : m_Kit.m_Boxes)
            failure << "\n  " << KivTest::Utf8(strBox);
        return failure;
    }

    std::unique_ptr<CLobbyTicker> m_pCloser;
};

struct tagHostileCase
{
    const char* pszName;
    const char* pszScenario; // what the server does with an account logon
    LPCWSTR pszBox;       // the box the logon ends with
};

class HostileLogonServer : public HostileServerLobby, public ::testing::WithParamInterface<tagHostileCase>
{
protected:
    std::string ScenarioAddition() const override { return GetParam().pszScenario; }
};

TEST_P(HostileLogonServer, TheLogonEndsAsFailedAndTheDialogTakesTheNextOne)
{
    const tagHostileCase& hostile = GetParam();
    HWND hLogon = BeginAccountLogon(L"demo", L"demo123");
    ASSERT_NE(hLogon, nullptr) << "no logon dialog";
    ASSERT_TRUE(EndsWithBox(hLogon, hostile.pszBox, 1));
    EXPECT_FALSE(m_pFrame->GetAccountMission().GetActiveStatus());
    EXPECT_FALSE(m_pFrame->GetAccountMission().IsReplyAwaited());
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
    EXPECT_FALSE(AnyoneRemembered());

    // The player tries again: the dialog starts a logon that ends the same way.
    ::PostMessageW(::GetDlgItem(hLogon, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(EndsWithBox(hLogon, hostile.pszBox, 2));
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
    EXPECT_FALSE(AnyoneRemembered());
    EXPECT_EQ(m_Kit.m_Boxes.size(), 2u);
}

#define RULES "[rules]\n"
// Replies of other jobs, in their own form, ahead of the server's refusal.
#define STRAY_THEN_REFUSED(reply) RULES reply "\non 1/2 reply 1/101 dword:3 text:\"帐号或密码错误\"\n"

INSTANTIATE_TEST_SUITE_P(
    Servers, HostileLogonServer,
    ::testing::Values(
        tagHostileCase{"AcceptsAndSaysNothing", RULES "on 1/2 ignore\n", kShutFailed},
        tagHostileCase{"AcceptsWithoutAChallengeAndSaysNothing", "[server]\nchallenge = off\n" RULES "on 1/2 ignore\n",
                       kShutFailed},
        tagHostileCase{"FinishOfTheWrongSize", RULES "on 1/2 reply 1/100 zero:860\non 1/2 reply 1/102 word:5\n",
                       kShutFailed},
        tagHostileCase{"FailureShorterThanItsHead", RULES "on 1/2 reply 1/101 word:3\n", kShutFailed},
        tagHostileCase{"FinishWithoutSuccess", RULES "on 1/2 reply 1/102 word:0 word:0\n", kShutFailed},
        tagHostileCase{"FinishAfterAShortSuccess",
                       RULES "on 1/2 reply 1/100 zero:859\non 1/2 reply 1/102 word:0 word:0\n", kShutFailed},
        tagHostileCase{"StrayResetCodeResult", STRAY_THEN_REFUSED("on 1/2 reply 1/7 long:0 text:\"已发送\""), kRefused},
        tagHostileCase{"StrayUnlockCodeResult", STRAY_THEN_REFUSED("on 1/2 reply 1/8 long:0 text:\"已发送\""), kRefused},
        tagHostileCase{"StrayVerifyResult", STRAY_THEN_REFUSED("on 1/2 reply 1/10 long:0 text:\"已解锁\""), kRefused},
        tagHostileCase{"StrayAccountCheckResult", STRAY_THEN_REFUSED("on 1/2 reply 1/104 text:\"可以注册\""), kRefused},
        tagHostileCase{"StrayNickNameCheckResult", STRAY_THEN_REFUSED("on 1/2 reply 1/105 long:0 text:\"可以使用\""),
                       kRefused},
        tagHostileCase{"StrayShortPhoneResult", STRAY_THEN_REFUSED("on 1/2 reply 1/7 word:0"), kRefused}),
    [](const ::testing::TestParamInfo<tagHostileCase>& info) { return std::string(info.param.pszName); });

#undef STRAY_THEN_REFUSED
#undef RULES

// A server that asks for the identity check and drops the link, each time it is called
// again: one check at a time, and once the player has answered it the logon ends as a lost
// connection does.
class IdentityThenClose : public HostileServerLobby
{
protected:
    std::string ScenarioAddition() const override { return "[rules]\non 1/2 reply 1/106\non 1/2 close\n"; }
    void TearDown() override
    {
        m_pAnswerer.reset();
        HostileServerLobby::TearDown();
    }
    std::unique_ptr<CLobbyTicker> m_pAnswerer;
    int m_nAnswered = 0;
};

TEST_F(IdentityThenClose, OneCheckAtATimeAndTheLogonEndsOnceItIsAnswered)
{
    // Answered only once the mission gave up the link: every call again happened meanwhile.
    m_pAnswerer = std::make_unique<CLobbyTicker>([this] {
        if (!m_pFrame->GetAccountMission().GetActiveStatus() && AnswerIdentityCheck(L"110101199001011237"))
            ++m_nAnswered;
    });
    HWND hLogon = BeginAccountLogon(L"demo", L"demo123");
    ASSERT_NE(hLogon, nullptr) << "no logon dialog";
    ASSERT_TRUE(EndsWithBox(hLogon, kShutFailed, 1));
    EXPECT_EQ(m_nAnswered, 1);
    // Called again as often as a lost link is, all while the one check was open.
    EXPECT_EQ(m_Server.CountLogonLinks(), size_t(1 + CAccountMission::MAX_RECONNECTS));
    EXPECT_EQ(m_Kit.m_nIdentityChecks, 1);
    EXPECT_EQ(m_Kit.m_nMostIdentityOpen, 1);
    EXPECT_EQ(FindDialogWith(IDC_PASSPORT_NUMBER), nullptr);
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
    EXPECT_EQ(m_Kit.m_Boxes.size(), 1u);
}

// The reply timeout waits for the server, never for a player still at the identity check.
class SlowIdentityAnswer : public HostileServerLobby
{
protected:
    void TearDown() override
    {
        m_pAnswerer.reset();
        HostileServerLobby::TearDown();
    }
    std::unique_ptr<CLobbyTicker> m_pAnswerer;
    DWORD m_dwShown = 0;
    bool m_bShown = false;
};

TEST_F(SlowIdentityAnswer, ALogonWaitsForThePlayerLongerThanTheReplyTimeout)
{
    m_pAnswerer = std::make_unique<CLobbyTicker>([this] {
        if (FindDialogWith(IDC_PASSPORT_NUMBER) == nullptr)
            return;
        if (!m_bShown)
        {
            m_bShown = true;
            m_dwShown = ::GetTickCount();
        }
        else if (::GetTickCount() - m_dwShown > 2 * kReplyTimeoutMs)
            AnswerIdentityCheck(L"110101199001011237");
    });
    ASSERT_NE(BeginAccountLogon(L"idcheck", L"demo123"), nullptr) << "no logon dialog";
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsWindowVisible() != FALSE; }, kEndWithin))
        << "not logged on after a slow answer";
    EXPECT_EQ(BoxCount(kShutFailed), 0u);
    EXPECT_STREQ(m_GlobalUserInfo.GetGlobalUserData()->szAccounts, L"idcheck");
}
} // namespace
