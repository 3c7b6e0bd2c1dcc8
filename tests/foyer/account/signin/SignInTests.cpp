// The daily check-in on its own connection to the stand-in: what it shows of the series the
// server answers (stamps, the code input, OK), the sign-in with the placeholder code or the
// SMS code, the server's refusals and texts, a lost server, and, end to end, the user
// panel's check-in command for a member and for a user who is none.
#include "tests/foyer/account/signin/SignInTestSupport.h"

#include "lobby/account/DlgSingIn.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivRegKey.h"
#include "shared/ServerMessageTable.h"
#include "tests/support/WireCoverage.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using EndToEnd::PumpUntil;
using SignInTest::kTimeout;
using SignInTest::tagBox;

class CTestSingIn : public CDlgSingIn
{
public:
    std::vector<tagBox> m_Boxes;
    HWND Item(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
    bool Visible(int nID) const { return (::GetWindowLongW(Item(nID), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool Enabled(int nID) const { return ::IsWindowEnabled(Item(nID)) != FALSE; }
    // Bit d - 1 for each day d whose stamp shows.
    unsigned Stamps() const
    {
        unsigned uMask = 0;
        for (int i = 0; i < SIGNIN_DAYS; ++i)
            if (Visible(IDC_SIGNIN_STAMP_FIRST + i))
                uMask |= 1u << i;
        return uMask;
    }

protected:
    void ShowBox(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back({pOwner != nullptr ? pOwner->m_hWnd : nullptr, pszText, uType, nElapse});
    }
};

constexpr unsigned Days(int nDays)
{
    return (1u << nDays) - 1;
}

// Opens the dialog modeless once logged on, so its connection uses the gates the stand-in
// wrote, and waits for the server's series.
class SignInDialog : public SignInTest::LoggedOnLobby
{
protected:
    void SetUp() override
    {
        SignInTest::LoggedOnLobby::SetUp();
        if (HasFatalFailure())
            return;
        Open();
    }
    void TearDown() override
    {
        if (m_pDialog != nullptr && m_pDialog->m_hWnd != nullptr)
            m_pDialog->DestroyWindow();
        m_pDialog.reset();
        SignInTest::LoggedOnLobby::TearDown();
    }
    void Open()
    {
        m_pDialog = std::make_unique<CTestSingIn>();
        ASSERT_TRUE(m_pDialog->Create(IDD_DLG_SIGN_IN, nullptr));
        m_pDialog->ShowWindow(SW_SHOW);
        ASSERT_TRUE(PumpUntil([&] { return m_pDialog->IsInfoReceived() || !m_pDialog->m_Boxes.empty(); }, kTimeout));
    }
    void Press(int nID) { m_pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
    bool WaitForBoxes(size_t nCount)
    {
        return PumpUntil([&] { return m_pDialog->m_Boxes.size() >= nCount; }, kTimeout);
    }
    std::vector<std::string> SignLines() const { return ServerLines("signin user"); }

    std::unique_ptr<CTestSingIn> m_pDialog;
};

struct tagOpenCase
{
    LPCWSTR pszAccount;
    DWORD dwUserID;
    WORD wDays;
    bool bToday;
    unsigned uStamps;
    bool bCodeInput;
};

void PrintTo(const tagOpenCase& c, std::ostream* os)
{
    *os << c.wDays << " days" << (c.bToday ? ", today signed" : "");
}

class SignInOpens : public SignInDialog, public ::testing::WithParamInterface<tagOpenCase>
{
protected:
    LPCWSTR Account() const override { return GetParam().pszAccount; }
};

// The seventh stamp waits for today; the code input comes from the seventh day on while
// today is open; OK only while today is open.
INSTANTIATE_TEST_SUITE_P(Series, SignInOpens,
                         ::testing::Values(tagOpenCase{L"signer0", 30010, 0, false, 0, false},
                                           tagOpenCase{L"signed3", 30013, 3, true, Days(3), false},
                                           tagOpenCase{L"signer6", 30016, 6, false, Days(6), false},
                                           tagOpenCase{L"signer7", 30017, 7, false, Days(6), true}));

TEST_P(SignInOpens, ShowsTheServersSeries)
{
    const tagOpenCase& c = GetParam();
    ASSERT_TRUE(m_pDialog->IsInfoReceived());
    EXPECT_TRUE(m_pDialog->m_Boxes.empty());
    EXPECT_EQ(c.wDays, m_pDialog->GetSignDays());
    EXPECT_EQ(c.bToday, m_pDialog->IsTodaySigned());
    EXPECT_EQ(c.uStamps, m_pDialog->Stamps());
    EXPECT_EQ(!c.bToday, m_pDialog->Enabled(IDOK));
    EXPECT_EQ(c.bCodeInput, m_pDialog->Visible(IDC_SIGNIN_CODE));
    EXPECT_EQ(c.bCodeInput, m_pDialog->Visible(IDC_SIGNIN_GET_CODE));
    for (int nDay = 1; nDay <= SIGNIN_DAYS; ++nDay)
        EXPECT_EQ(DWORD(100 * nDay), m_pDialog->GetReward(nDay)) << nDay;
    EXPECT_EQ(std::vector<std::string>{"signin query user " + std::to_string(c.dwUserID) + " days " +
                                       std::to_string(c.wDays) + " today " + (c.bToday ? "1" : "0")},
              ServerLines("signin query"));
}

class SignInSixDays : public SignInDialog
{
protected:
    LPCWSTR Account() const override { return L"signer6"; }
};

// The window is as big as its picture and its region cuts the key colour out of the
// corners in the top band only; the stamps stand where they belong; 1045 closes it.
TEST_F(SignInSixDays, TakesThePicturesSizeAndShapeAndClosesWith1045)
{
    CRect rcWindow;
    m_pDialog->GetWindowRect(&rcWindow);
    EXPECT_EQ(480, rcWindow.Width());
    EXPECT_EQ(400, rcWindow.Height());
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(m_pDialog->m_hWnd, hRegion));
    EXPECT_FALSE(::PtInRegion(hRegion, 2, 2)) << "top left, in both bands";
    EXPECT_FALSE(::PtInRegion(hRegion, 476, 2)) << "top right, in the top band";
    EXPECT_FALSE(::PtInRegion(hRegion, 2, 396)) << "bottom left, in the left band";
    EXPECT_TRUE(::PtInRegion(hRegion, 240, 200));
    ::DeleteObject(hRegion);
    for (int i = 0; i < SIGNIN_DAYS; ++i)
    {
        CRect rcStamp;
        ::GetWindowRect(m_pDialog->Item(IDC_SIGNIN_STAMP_FIRST + i), &rcStamp);
        EXPECT_EQ(CDlgSingIn::kStampPos[i].x, rcStamp.left - rcWindow.left) << i;
        EXPECT_EQ(CDlgSingIn::kStampPos[i].y, rcStamp.top - rcWindow.top) << i;
    }
    CRect rcClose;
    ::GetWindowRect(m_pDialog->Item(IDC_SIGNIN_CLOSE), &rcClose);
    EXPECT_EQ(CPoint(480 - 34, 50), CPoint(rcClose.left - rcWindow.left, rcClose.top - rcWindow.top));

    m_pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SIGNIN_CLOSE, BN_CLICKED),
                           reinterpret_cast<LPARAM>(m_pDialog->Item(IDC_SIGNIN_CLOSE)));
    EXPECT_FALSE(m_pDialog->IsWindowVisible());
    EXPECT_TRUE(SignLines().empty());
}

// Six days signed: no code is asked for, the placeholder goes once, and the answer stamps
// the seventh day.
TEST_F(SignInSixDays, SignsInWithThePlaceholderAndStampsAllSevenDays)
{
    Press(IDOK);
    EXPECT_FALSE(m_pDialog->Enabled(IDOK)) << "one sign-in at a time";
    ASSERT_TRUE(WaitForBoxes(1));
    ASSERT_EQ(1u, m_pDialog->m_Boxes.size());
    EXPECT_EQ(L"签到成功，获得奖励 700！", m_pDialog->m_Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_pDialog->m_Boxes[0].uType);
    EXPECT_EQ(0u, m_pDialog->m_Boxes[0].nElapse);
    EXPECT_EQ(nullptr, m_pDialog->m_Boxes[0].hOwner) << "over the parent, which it has none of";
    EXPECT_EQ(Days(7), m_pDialog->Stamps());
    EXPECT_TRUE(m_pDialog->IsTodaySigned());
    EXPECT_EQ(7, m_pDialog->GetSignDays());
    EXPECT_FALSE(m_pDialog->Enabled(IDOK));
    EXPECT_EQ(std::vector<std::string>{"signin user 30016 ok"}, SignLines());
    SaveShot(m_pDialog->m_hWnd, L"signin.png");
}

// A lost server: the dialog tries again, then tells the user once; the buttons stay as
// they were.
TEST_F(SignInSixDays, ALostServerIsToldOnceItCannotBeReachedAgain)
{
    m_Server.Stop();
    ASSERT_TRUE(WaitForBoxes(1));
    EndToEnd::PumpAsTheLobbyDoes(500);
    ASSERT_EQ(1u, m_pDialog->m_Boxes.size());
    EXPECT_EQ(CDlgSingIn::kBusyText, m_pDialog->m_Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONERROR), m_pDialog->m_Boxes[0].uType);
    EXPECT_EQ(0u, m_pDialog->m_Boxes[0].nElapse);
    EXPECT_EQ(Days(6), m_pDialog->Stamps());
}

class SignInSevenDays : public SignInDialog
{
protected:
    LPCWSTR Account() const override { return L"signer7"; }
};

// From the seventh day: an empty code is refused here, the code is asked for with the
// bound number, a wrong one is refused by the server and OK comes back, the right one
// signs in and the code input goes.
TEST_F(SignInSevenDays, AsksForTheSmsCodeAndSignsInWithIt)
{
    Press(IDOK);
    ASSERT_EQ(1u, m_pDialog->m_Boxes.size());
    EXPECT_EQ(CDlgSingIn::kNoCodeText, m_pDialog->m_Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONERROR), m_pDialog->m_Boxes[0].uType);
    EXPECT_EQ(30u, m_pDialog->m_Boxes[0].nElapse);
    EXPECT_EQ(m_pDialog->Item(IDC_SIGNIN_CODE), ::GetFocus());
    EXPECT_TRUE(m_pDialog->Enabled(IDOK));
    EXPECT_TRUE(SignLines().empty());

    Press(IDC_SIGNIN_GET_CODE);
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_EQ(L"验证码已发送到您的手机，请注意查收！", m_pDialog->m_Boxes[1].strText);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_pDialog->m_Boxes[1].uType);
    EXPECT_EQ(std::vector<std::string>{"signin code ok"}, ServerLines("signin code"));

    ::SetDlgItemTextW(m_pDialog->m_hWnd, IDC_SIGNIN_CODE, L"135790");
    Press(IDOK);
    ASSERT_TRUE(WaitForBoxes(3));
    EXPECT_EQ(L"验证码有误，请重新输入！", m_pDialog->m_Boxes[2].strText);
    EXPECT_EQ(UINT(MB_ICONERROR), m_pDialog->m_Boxes[2].uType);
    EXPECT_TRUE(m_pDialog->Enabled(IDOK));
    EXPECT_EQ(Days(6), m_pDialog->Stamps());
    EXPECT_TRUE(m_pDialog->Visible(IDC_SIGNIN_CODE));

    ::SetDlgItemTextW(m_pDialog->m_hWnd, IDC_SIGNIN_CODE, L"246810");
    Press(IDOK);
    ASSERT_TRUE(WaitForBoxes(4));
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_pDialog->m_Boxes[3].uType);
    EXPECT_EQ(Days(7), m_pDialog->Stamps());
    EXPECT_FALSE(m_pDialog->Visible(IDC_SIGNIN_CODE));
    EXPECT_FALSE(m_pDialog->Visible(IDC_SIGNIN_GET_CODE));
    EXPECT_EQ(8, m_pDialog->GetSignDays());
    EXPECT_EQ((std::vector<std::string>{"signin user 30017 refused 3", "signin user 30017 ok"}), SignLines());
}

class SignInRefused : public SignInDialog
{
protected:
    LPCWSTR Account() const override { return L"signnay"; }
};

TEST_F(SignInRefused, TheServersRefusalIsShownAndOkComesBack)
{
    Press(IDOK);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(L"签到失败，请稍后再试！", m_pDialog->m_Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONERROR), m_pDialog->m_Boxes[0].uType);
    EXPECT_TRUE(m_pDialog->Enabled(IDOK));
    EXPECT_FALSE(m_pDialog->IsTodaySigned());
    EXPECT_EQ(Days(2), m_pDialog->Stamps());
    EXPECT_EQ(std::vector<std::string>{"signin user 30021 refused 4"}, SignLines());
}

class SignInBusy : public SignInDialog
{
protected:
    LPCWSTR Account() const override { return L"signbusy"; }
};

TEST_F(SignInBusy, AQueryErrorShowsTheServersTextAndNothingElse)
{
    ASSERT_EQ(1u, m_pDialog->m_Boxes.size());
    EXPECT_EQ(L"签到活动已结束", m_pDialog->m_Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONERROR), m_pDialog->m_Boxes[0].uType);
    EXPECT_EQ(0u, m_pDialog->m_Boxes[0].nElapse);
    EXPECT_EQ(m_pDialog->m_hWnd, m_pDialog->m_Boxes[0].hOwner);
    EXPECT_FALSE(m_pDialog->IsInfoReceived());
    EXPECT_EQ(0u, m_pDialog->Stamps());
    EXPECT_FALSE(m_pDialog->Enabled(IDOK));
}

// The placeholder is a setting: a stored code of six characters replaces the built-in
// one, anything else is not taken.
class SignInPlaceholder : public SignInDialog
{
protected:
    LPCWSTR Account() const override { return L"signcode"; }
    void TearDown() override
    {
        CKivRegKey key;
        if (key.OpenRegKey(CDlgSingIn::GetSettingsKey(), false))
            ::RegDeleteValueW(key, L"PlaceholderCode");
        SignInDialog::TearDown();
    }
    static void Store(LPCWSTR pszCode)
    {
        CKivRegKey key;
        ASSERT_TRUE(key.OpenRegKey(CDlgSingIn::GetSettingsKey(), true));
        ASSERT_TRUE(key.WriteString(L"PlaceholderCode", pszCode));
    }
};

TEST_F(SignInPlaceholder, TheStoredCodeIsTakenOnlyWithSixCharacters)
{
    EXPECT_EQ(CString(SIGNIN_PLACEHOLDER_DEFAULT), CDlgSingIn::GetPlaceholderCode()) << "nothing stored";
    const struct
    {
        LPCWSTR pszStored;
        LPCWSTR pszTaken;
    } cases[] = {
        {L"AB12CD", L"AB12CD"},
        {L"AB12C", SIGNIN_PLACEHOLDER_DEFAULT},
        {L"AB12CDE", SIGNIN_PLACEHOLDER_DEFAULT},
        {L"AB12CDEFGHIJ", SIGNIN_PLACEHOLDER_DEFAULT},
        {L"", SIGNIN_PLACEHOLDER_DEFAULT},
    };
    for (const auto& c : cases)
    {
        Store(c.pszStored);
        EXPECT_EQ(CString(c.pszTaken), CDlgSingIn::GetPlaceholderCode()) << c.pszStored;
    }

    // The server of this user agrees on another code: the built-in one is refused, the
    // stored one signs in.
    Store(L"");
    Press(IDOK);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(UINT(MB_ICONERROR), m_pDialog->m_Boxes[0].uType);
    Store(L"AB12CD");
    Press(IDOK);
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_pDialog->m_Boxes[1].uType);
    EXPECT_EQ((std::vector<std::string>{"signin user 30022 refused 3", "signin user 30022 ok"}), SignLines());
}

// Every check-in answer has its handler and no handler waits for what the table refuses;
// answers shorter than their fixed part never reach one.
TEST(SignInReplies, EveryAnswerHasItsHandlerAndShortOnesAreRefused)
{
    EXPECT_EQ(std::vector<std::string>{},
              KivTest::WireCoverageGaps(GetServerMessageTable(), CDlgSingIn::Replies(), WireReceiver::Client,
                                        MDM_GP_SIGN_IN));
    const BYTE cbData[40] = {};
    const struct
    {
        WORD wSub;
        size_t nSize;
        WireVerdict verdict;
    } cases[] = {
        {SUB_GP_SIGNIN_INFO, 39, WireVerdict::TooShort},
        {SUB_GP_SIGNIN_INFO, 40, WireVerdict::Accepted},
        {SUB_GP_SIGNIN_CODE_RESULT, 3, WireVerdict::TooShort},
        {SUB_GP_SIGNIN_CODE_RESULT, 4, WireVerdict::Accepted},
        {SUB_GP_SIGNIN_RESULT, 0, WireVerdict::TooShort},
        {SUB_GP_SIGNIN_RESULT, 6, WireVerdict::Accepted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.verdict, GetServerMessageTable().Check(MDM_GP_SIGN_IN, c.wSub, WireReceiver::Client, cbData,
                                                           c.nSize, nullptr))
            << c.wSub << " size " << c.nSize;
}

// End to end: the user panel's check-in command (its button is never shown) runs the real
// dialog modally for a phone member, who signs in; a user who is none is asked to become
// one and, declining, sees no check-in.
class PanelSignIn : public SignInTest::LoggedOnLobby
{
protected:
    LPCWSTR Account() const override { return m_pszAccount; }
    void RunCheckInCommand()
    {
        CUserInfoPanel& panel = m_pFrame->GetUserInfoPanel();
        ::PostMessageW(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(CUserInfoPanel::IDC_BT_SIGN_IN, BN_CLICKED),
                       reinterpret_cast<LPARAM>(panel.GetButton(CUserInfoPanel::IDC_BT_SIGN_IN)->m_hWnd));
    }
    LPCWSTR m_pszAccount = L"signer0";
};

TEST_F(PanelSignIn, AMemberSignsInThroughThePanelsCommand)
{
    enum class Step { Open, Pressed, Answered, Closed };
    Step step = Step::Open;
    bool bShot = false;
    EndToEnd::CLobbyTicker ticker([&] {
        HWND hDialog = SignInTest::FindCaption(L"签到");
        HWND hBox = SignInTest::FindLobbyBox();
        switch (step)
        {
        case Step::Open:
            if (hDialog != nullptr && ::IsWindowEnabled(::GetDlgItem(hDialog, IDOK)))
            {
                step = Step::Pressed;
                ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            break;
        case Step::Pressed:
            if (hBox != nullptr)
            {
                step = Step::Answered;
                ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            break;
        case Step::Answered:
            if (hBox == nullptr && hDialog != nullptr &&
                (::GetWindowLongW(::GetDlgItem(hDialog, IDC_SIGNIN_STAMP_FIRST), GWL_STYLE) & WS_VISIBLE) != 0)
            {
                if (!bShot)
                {
                    bShot = true;
                    SaveShot(hDialog, L"signin_panel.png");
                }
                step = Step::Closed;
                ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDC_SIGNIN_CLOSE, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDC_SIGNIN_CLOSE)));
            }
            break;
        case Step::Closed:
            break;
        }
    });
    RunCheckInCommand();
    ASSERT_TRUE(PumpUntil([&] { return step == Step::Closed && SignInTest::FindCaption(L"签到") == nullptr; },
                          30000))
        << "step " << int(step);
    EXPECT_EQ(std::vector<std::string>{"signin query user 30010 days 0 today 0"}, ServerLines("signin query"));
    EXPECT_EQ(std::vector<std::string>{"signin user 30010 ok"}, ServerLines("signin user"));
}

class PanelSignInNoMember : public PanelSignIn
{
protected:
    void SetUp() override
    {
        m_pszAccount = L"banker";
        PanelSignIn::SetUp();
    }
};

TEST_F(PanelSignInNoMember, IsAskedFirstAndDecliningOpensNothing)
{
    ASSERT_EQ(0, CGlobalUserInfo::GetInstance()->GetGlobalUserData()->cbPhoneMember);
    bool bAsked = false;
    bool bCheckInSeen = false;
    EndToEnd::CLobbyTicker ticker([&] {
        if (SignInTest::FindCaption(L"签到") != nullptr)
            bCheckInSeen = true;
        if (HWND hBox = SignInTest::FindLobbyBox(); hBox != nullptr && !bAsked)
        {
            bAsked = true;
            ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    });
    RunCheckInCommand();
    ASSERT_TRUE(PumpUntil([&] { return bAsked && SignInTest::FindLobbyBox() == nullptr; }, kTimeout));
    EndToEnd::PumpAsTheLobbyDoes(500);
    EXPECT_FALSE(bCheckInSeen);
    EXPECT_TRUE(ServerLines("signin").empty());
}

} // namespace
