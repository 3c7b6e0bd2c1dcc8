// The security pages against the stand-in: the machine binding behind the password prompt,
// the login password change with its checks and the remembered password kept protected,
// the phone binding with its code, the card recharge that adds its amount once, and the
// pages' texts when the server is silent or drops the link.
#include "tests/foyer/account/center/CenterTestSupport.h"

#include "lobby/account/DlgBindMachine.h"
#include "lobby/account/DlgBindPhone.h"
#include "lobby/account/DlgCardRecharge.h"
#include "lobby/account/DlgLogonPassword.h"
#include "lobby-controls/password/PasswordControl.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/res/LogonResource.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ProtectedText.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivRegKey.h"

namespace
{
using CenterTest::kTimeout;
using EndToEnd::PumpUntil;

// Page numbers as SetDefaultPage and GetPage take them.
constexpr BYTE kMachine = 3;
constexpr BYTE kPassword = 4;
constexpr BYTE kPhone = 5;
constexpr BYTE kCard = 6;
// The logon dialog's account box.
constexpr int kLogonAccount = 1057;
constexpr int kLogonPassword = IDC_LOGON_PASSWORD;

std::wstring Md5(LPCWSTR pszText)
{
    // 32 hexadecimal digits and the terminator.
    WCHAR szOut[33] = {};
    CKivEncrypt::MD5Encrypt(pszText, szOut);
    return szOut;
}

using MachinePage = CenterTest::LobbyOf<CenterTest::kCenter2>;

// OK asks for the password; a short one is refused in the prompt, a cancelled prompt sends
// nothing, the right one binds and the button turns to unbinding.
TEST_F(MachinePage, AsksForThePasswordAndBinds)
{
    Open(kMachine);
    EXPECT_EQ(L"绑定", Text(kMachine, IDOK));
    EXPECT_EQ(1, static_cast<CDlgBindMachine*>(Page(kMachine))->GetAction());
    Shot(L"center_machine_unbound.png");

    // One answer for each time the ticker finds the prompt: the first OK uses up the short
    // password and the cancel, the second OK meets the right password.
    std::vector<LPCWSTR> answers = {L"12345", nullptr, L"test123"}; // nullptr: cancel
    size_t nNext = 0;
    int nPrompts = 0;
    // The ticker answers the prompt while the test is pumping messages. Its clicks are posted, not
    // sent, so the callback returns before the prompt acts on them.
    EndToEnd::CLobbyTicker ticker([&] {
        HWND hPrompt = SignInTest::FindCaption(L"Quenby游戏");
        if (hPrompt == nullptr || nNext >= answers.size())
            return;
        ++nPrompts;
        if (answers[nNext] == nullptr)
            ::PostMessageW(::GetDlgItem(hPrompt, IDCANCEL), BM_CLICK, 0, 0);
        else
        {
            ::SetDlgItemTextW(hPrompt, IDC_CHECK_PASSWORD, answers[nNext]);
            ::PostMessageW(::GetDlgItem(hPrompt, IDOK), BM_CLICK, 0, 0);
        }
        ++nNext;
    });
    // The short password: refused by the prompt, which stays; then cancelled.
    Page(kMachine)->PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return nNext >= 2 && SignInTest::FindCaption(L"Quenby游戏") == nullptr; }, kTimeout));
    // One box for two answers: the short password was told, the cancel closed the prompt without a
    // word.
    ASSERT_EQ(1u, m_Boxes.size());
    EXPECT_EQ(L"密码必须大于 6 位以上，请重新输入！", m_Boxes[0].strText);
    // Gives a request sent by mistake the time to reach the server's log before the log is found
    // empty.
    EndToEnd::PumpAsTheLobbyDoes(200);
    EXPECT_TRUE(ServerLines("center user 31002 machine").empty());

    Page(kMachine)->PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(WaitForServerLines("center user 31002 machine", 1));
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_EQ(L"绑定本机成功！", LastBox().strText);
    // The whole list is compared, so a second bind request would fail here as well as a wrong
    // result.
    EXPECT_EQ(std::vector<std::string>{"center user 31002 machine bind ok"}, ServerLines("center user 31002 machine"));
    EXPECT_EQ(1, CGlobalUserInfo::GetInstance()->GetGlobalUserData()->cbMachineBound);
    EXPECT_EQ(L"解绑", Text(kMachine, IDOK));
    EXPECT_TRUE(Enabled(kMachine, IDOK));
    Shot(L"center_machine_bound.png");
}

// Replaces the logon of CenterLobby with its own, because the tick for remembering the password
// has to be set in the logon dialog before OK. TearDown is still the inherited one, which closes
// the centre and removes the hook set here.
class PasswordPage : public CenterTest::CenterLobby
{
protected:
    LPCWSTR Account() const override { return L"centerpw"; }
    virtual bool Remember() const { return true; }
    // Logs on with "remember the password" ticked or not.
    void SetUp() override
    {
        CUserCenterPage::SetBoxHook([this](HWND hOwner, LPCWSTR pszText, UINT uType, UINT nElapse) {
            m_Boxes.push_back({hOwner, pszText, uType, nElapse});
        });
        EndToEnd::InProcessLobby::SetUp();
        // A failed ASSERT in the base SetUp leaves that function alone, so without this check the
        // logon would go on with no lobby behind it.
        if (HasFatalFailure())
            return;
        // Must live until the wait for the frame at the end, since the safety tip may come up
        // during the logon.
        EndToEnd::CLobbyTicker tips = CloseSafetyTips();
        HWND hDialog = WaitForLogonDialog();
        ASSERT_NE(nullptr, hDialog);
        ::SetWindowTextW(::GetDlgItem(hDialog, kLogonAccount), Account());
        // A password an earlier logon remembered must not stay in front of the typed one.
        ::SetWindowTextW(::GetDlgItem(::GetDlgItem(hDialog, kLogonPassword), CPasswordControl::IDC_PASSWORD_EDIT), L"");
        TypeLogonPassword(hDialog, L"test123");
        ::SendMessageW(::GetDlgItem(hDialog, IDC_LOGON_REMEMBER), BM_SETCHECK, Remember() ? BST_CHECKED : BST_UNCHECKED,
                       0);
        ::PostMessageW(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
        ASSERT_TRUE(PumpUntil([this] { return ::IsWindowVisible(m_pFrame->m_hWnd) != FALSE; }, 30000));
    }
    // Reads the inner edit, the same window TypePassword types into.
    std::wstring BoxText(int nID) const
    {
        WCHAR szText[64] = {};
        ::GetWindowTextW(::GetDlgItem(Item(kPassword, nID), CPasswordControl::IDC_PASSWORD_EDIT), szText, 64);
        return szText;
    }
    void Fill(LPCWSTR pszOld, LPCWSTR pszNew, LPCWSTR pszConfirm)
    {
        TypePassword(kPassword, IDC_PASS_OLD, pszOld);
        TypePassword(kPassword, IDC_PASS_NEW, pszNew);
        TypePassword(kPassword, IDC_PASS_CONFIRM, pszConfirm);
    }
    // Reads a value from the key named by the user's ID. "(none)" means that the key did not open
    // or the value could not be read, while an empty string means a value that is there but holds
    // nothing. The tests for an empty value therefore fail when it is missing.
    std::wstring Stored(LPCWSTR pszValue) const
    {
        CKivRegKey key;
        WCHAR szStored[CProtectedText::MAX_STORED] = {};
        const std::wstring strUser = std::to_wstring(CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwUserID);
        if (!key.OpenRegKey(L"UserInfo", strUser.c_str(), false) || !key.GetString(pszValue, szStored, ARRAYSIZE(szStored)))
            return L"(none)";
        return szStored;
    }
    // Gives a marker text when the stored value cannot be unprotected, so a password written in
    // the clear fails the comparison instead of passing as itself.
    static std::wstring Unprotected(const std::wstring& strStored)
    {
        WCHAR szPlain[64] = {};
        return CProtectedText::Unprotect(strStored.c_str(), szPlain, ARRAYSIZE(szPlain)) ? szPlain : L"(not protected)";
    }
};

// The checks in order, each with its text and focus and nothing sent; then the change, the
// in-memory password text and the remembered password, protected; the next logon takes it.
TEST_F(PasswordPage, ChecksInOrderThenChangesAndKeepsTheRememberedPasswordProtected)
{
    Open(kPassword);
    struct
    {
        LPCWSTR pszOld, pszNew, pszConfirm, pszText;
        int nFocus;
        // Whether the refusal clears the new password and its confirmation. Of these cases just
        // the last one does; the others leave what was typed.
        bool bNewEmptied;
    } const refusals[] = {
        {L"", L"newpass1", L"newpass1", CDlgLogonPassword::kWrongOld, IDC_PASS_OLD, false},
        {L"wrong12", L"newpass1", L"newpass1", CDlgLogonPassword::kWrongOld, IDC_PASS_OLD, false},
        {L"test123", L"newpass1", L"newpass2", CDlgLogonPassword::kMismatch, IDC_PASS_NEW, false},
        {L"test123", L"abc", L"abc", L"密码必须大于 6 位以上，请重新输入！", IDC_PASS_NEW, false},
        {L"test123", L"test123", L"test123", CDlgLogonPassword::kSameAsOld, IDC_PASS_NEW, true},
    };
    // Each later row passes the checks before its own: "abc" twice follows a right old password
    // and a matching confirmation, so its length is what stops it, and "test123" three times is
    // long enough and matches, so being the old password is what remains.
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.pszText);
        m_Boxes.clear();
        Fill(r.pszOld, r.pszNew, r.pszConfirm);
        Press(kPassword, IDC_PASS_MODIFY);
        // No wait is needed, as the page refuses within Press. The count of one also shows that
        // the checks stop at the first fault.
        ASSERT_EQ(1u, m_Boxes.size());
        EXPECT_EQ(r.pszText, LastBox().strText);
        EXPECT_EQ(0u, LastBox().nElapse);
        EXPECT_TRUE(Focused(kPassword, r.nFocus));
        EXPECT_EQ(r.bNewEmptied, BoxText(IDC_PASS_NEW).empty());
        EXPECT_EQ(r.bNewEmptied, BoxText(IDC_PASS_CONFIRM).empty());
    }
    EndToEnd::PumpAsTheLobbyDoes(200);
    EXPECT_TRUE(ServerLines("center user 31003 password").empty());
    // Shows that the logon did remember the old password in protected form. Without this the
    // comparison after the change would prove less, as nothing would be known of the value it
    // replaces.
    const std::wstring strStoredBefore = Stored(L"UserPassword");
    EXPECT_EQ(L"test123", Unprotected(strStoredBefore));

    m_Boxes.clear();
    Fill(L"test123", L"brandnew9", L"brandnew9");
    Press(kPassword, IDC_PASS_MODIFY);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(L"登录密码修改成功！", LastBox().strText);
    EXPECT_EQ(std::vector<std::string>{"center user 31003 password ok"}, ServerLines("center user 31003 password"));
    // The in-memory text is the MD5 of the password, not the password, so the expected value goes
    // through the same digest.
    EXPECT_EQ(Md5(L"brandnew9"), CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szPassToken);
    const std::wstring strStored = Stored(L"UserPassword");
    EXPECT_EQ(std::wstring::npos, strStored.find(L"brandnew9")) << "never in the clear";
    EXPECT_EQ(L"brandnew9", Unprotected(strStored));
    EXPECT_EQ(Md5(L"brandnew9"), Unprotected(Stored(L"UserPassToken")));
    EXPECT_TRUE(BoxText(IDC_PASS_OLD).empty() && BoxText(IDC_PASS_NEW).empty() && BoxText(IDC_PASS_CONFIRM).empty());
    EXPECT_TRUE(Focused(kPassword, IDC_PASS_OLD));
    // The new password must not turn up in any line of the server's log, whichever request wrote
    // it.
    for (const std::string& line : m_Server.LogLines())
        EXPECT_EQ(std::string::npos, line.find("brandnew9")) << "nothing secret is logged";

    LogOnAgain(L"brandnew9");
    EXPECT_EQ(31003u, CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwUserID);
}

// Uses an account of its own. Stored reads a key named by the user ID, so what the other test
// remembers for 31003 cannot show up here for 31010.
class PasswordNotRemembered : public PasswordPage
{
protected:
    LPCWSTR Account() const override { return L"centerpw2"; }
    bool Remember() const override { return false; }
};

// A logon that did not remember its password: the change reaches the in-memory password
// text only, and the registry keeps nothing.
TEST_F(PasswordNotRemembered, ChangesOnlyTheInMemoryPasswordText)
{
    Open(kPassword);
    // The value has to exist and be empty; a missing one would read as "(none)" and fail.
    EXPECT_TRUE(Stored(L"UserPassword").empty());
    Fill(L"test123", L"another7", L"another7");
    Press(kPassword, IDC_PASS_MODIFY);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(L"登录密码修改成功！", LastBox().strText);
    EXPECT_EQ(Md5(L"another7"), CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szPassToken);
    EXPECT_TRUE(Stored(L"UserPassword").empty());
    EXPECT_TRUE(Stored(L"UserPassToken").empty());
}

using PhonePage = CenterTest::LobbyOf<CenterTest::kPhoneless>;

// Lengths checked first; the code request, then the binding with the code; the bound page.
TEST_F(PhonePage, GetsItsCodeAndBinds)
{
    Open(kPhone);
    EXPECT_TRUE(Enabled(kPhone, IDC_BINDPHONE_MOBILE));
    EXPECT_EQ(11, ::SendMessageW(Item(kPhone, IDC_BINDPHONE_MOBILE), EM_GETLIMITTEXT, 0, 0));
    EXPECT_EQ(6, ::SendMessageW(Item(kPhone, IDC_BINDPHONE_CODE), EM_GETLIMITTEXT, 0, 0));
    // Ten digits, one short of a mobile number, so the page refuses by itself and the box is there
    // as soon as Press returns.
    SetText(kPhone, IDC_BINDPHONE_MOBILE, L"1390000000");
    Press(kPhone, IDOK);
    ASSERT_EQ(1u, m_Boxes.size());
    EXPECT_EQ(CDlgBindPhone::kBadMobile, LastBox().strText);
    EXPECT_EQ(30u, LastBox().nElapse);

    SetText(kPhone, IDC_BINDPHONE_MOBILE, L"13900000044");
    Press(kPhone, IDOK);
    // The button stays off while the code request is on its way, which keeps a player from asking
    // twice.
    EXPECT_FALSE(Enabled(kPhone, IDOK));
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_EQ(L"验证码已发送到您的手机，请注意查收！", LastBox().strText);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), LastBox().uType);

    // Five digits fail the page's own length check: the third box is there without a wait, and no
    // line for this try appears in the server's log at the end.
    SetText(kPhone, IDC_BINDPHONE_CODE, L"65432");
    Press(kPhone, IDC_BINDPHONE_BIND);
    ASSERT_EQ(3u, m_Boxes.size());
    EXPECT_EQ(CDlgBindPhone::kBadCode, LastBox().strText);

    // Six digits pass the length check, so this one goes to the server, which expects the 654321
    // set for this user in the scenario.
    SetText(kPhone, IDC_BINDPHONE_CODE, L"111111");
    Press(kPhone, IDC_BINDPHONE_BIND);
    ASSERT_TRUE(WaitForBoxes(4));
    EXPECT_EQ(L"验证码有误，手机绑定失败！", LastBox().strText);
    EXPECT_EQ(UINT(MB_ICONERROR), LastBox().uType);
    EXPECT_EQ(L"111111", Text(kPhone, IDC_BINDPHONE_CODE)) << "kept for another try";

    SetText(kPhone, IDC_BINDPHONE_CODE, L"654321");
    Press(kPhone, IDC_BINDPHONE_BIND);
    ASSERT_TRUE(WaitForBoxes(5));
    EXPECT_EQ(L"手机绑定成功！", LastBox().strText);
    const tagGlobalUserData* pUser = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    EXPECT_EQ(1, pUser->cbPhoneMember);
    EXPECT_EQ(std::wstring(L"13900000044"), pUser->szMobilePhone);
    EXPECT_TRUE(static_cast<CDlgBindPhone*>(Page(kPhone))->IsBound());
    EXPECT_FALSE(Enabled(kPhone, IDOK));
    Shot(L"center_phone_bound.png");

    // Opened again: the number masked, every input off.
    Open(kPhone);
    // 13900000044 keeps 139 in front and 044 at the end, with five stars for the digits between.
    EXPECT_EQ(L"139*****044", Text(kPhone, IDC_BINDPHONE_MOBILE));
    for (int nID : {IDC_BINDPHONE_MOBILE, IDC_BINDPHONE_CODE, IDOK, IDC_BINDPHONE_BIND})
        EXPECT_FALSE(Enabled(kPhone, nID)) << nID;
    // Two entries for three tries with a code: the five-digit one never left the page.
    EXPECT_EQ((std::vector<std::string>{"center user 31004 phone bind refused 3", "center user 31004 phone bind ok"}),
              ServerLines("center user 31004 phone"));
}

// An eleven-digit number has 11 - 3 - 3 = 5 digits hidden. The seven-digit one still gets five
// stars and shows no tail, so a short number gives away nothing after its first three digits.
TEST(PhoneMask, KeepsTheFirstThreeAndTheLastThreeDigits)
{
    EXPECT_EQ(std::wstring(L"139*****678"), CDlgBindPhone::MaskMobile(L"13912345678").GetString());
    EXPECT_EQ(std::wstring(L"139*****"), CDlgBindPhone::MaskMobile(L"1391234").GetString());
}

class CardPage : public CenterTest::CenterLobby
{
protected:
    LPCWSTR Account() const override { return L"carder"; }
    void Fill(LPCWSTR pszAccount, LPCWSTR pszPassword, LPCWSTR pszCode)
    {
        SetText(kCard, IDC_CARD_ACCOUNT, pszAccount);
        SetText(kCard, IDC_CARD_PASSWORD, pszPassword);
        SetText(kCard, IDC_CARD_CODE, pszCode);
    }
    // The code now shown on the page, read from its captcha object. It changes after an answer, so
    // fetch it again for each new submit.
    std::wstring Code() { return static_cast<CDlgCardRecharge*>(Page(kCard))->GetCaptcha().GetCode(); }
};

// The checks in order with their texts and focus; then the amount is added once, the code
// changes after every answer, and the used card is refused.
TEST_F(CardPage, ChecksThenAddsTheAmountOnce)
{
    Open(kCard);
    EXPECT_EQ(31, ::SendMessageW(Item(kCard, IDC_CARD_ACCOUNT), EM_GETLIMITTEXT, 0, 0));
    EXPECT_EQ(32, ::SendMessageW(Item(kCard, IDC_CARD_PASSWORD), EM_GETLIMITTEXT, 0, 0));
    EXPECT_EQ(4, ::SendMessageW(Item(kCard, IDC_CARD_CODE), EM_GETLIMITTEXT, 0, 0));
    // This page submits with its own button, so the common OK is hidden.
    EXPECT_FALSE(::IsWindowVisible(Item(kCard, IDOK)));
    const struct
    {
        LPCWSTR pszAccount, pszPassword;
        // True types the code the page shows, false types "!!!!", which has the right length but
        // is the wrong code.
        bool bRightCode;
        LPCWSTR pszText;
        UINT nElapse;
        int nFocus;
    } refusals[] = {
        {L"CARD00000", L"9876", true, CDlgCardRecharge::kBadAccount, 30, IDC_CARD_ACCOUNT},
        {L"CARD000001", L"987", true, CDlgCardRecharge::kBadPassword, 30, IDC_CARD_PASSWORD},
        {L"CARD000001", L"9876", false, CDlgCardRecharge::kBadCode, 0, IDC_CARD_CODE},
    };
    // Each row breaks one check and keeps the other fields right: an account of nine characters
    // instead of ten, a password of three instead of four, then the wrong code.
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.pszText);
        m_Boxes.clear();
        Fill(r.pszAccount, r.pszPassword, r.bRightCode ? Code().c_str() : L"!!!!");
        Press(kCard, IDC_CARD_SUBMIT);
        ASSERT_EQ(1u, m_Boxes.size());
        EXPECT_EQ(r.pszText, LastBox().strText);
        EXPECT_EQ(r.nElapse, LastBox().nElapse);
        EXPECT_TRUE(Focused(kCard, r.nFocus));
    }
    EndToEnd::PumpAsTheLobbyDoes(200);
    EXPECT_TRUE(ServerLines("center user 31006 card").empty());

    m_Boxes.clear();
    const std::wstring strFirstCode = Code();
    Fill(L"CARD000001", L"9876", strFirstCode.c_str());
    Press(kCard, IDC_CARD_SUBMIT);
    EXPECT_FALSE(Enabled(kCard, IDC_CARD_SUBMIT));
    // Press reaches the page although the button is disabled, so the page has to drop this second
    // submit itself. The server's list below, with one recharge of 500, shows that it did.
    Press(kCard, IDC_CARD_SUBMIT);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(L"充值成功，获得 500！", LastBox().strText);
    EXPECT_NE(strFirstCode, Code());
    EXPECT_TRUE(Enabled(kCard, IDC_CARD_SUBMIT));
    Shot(L"center_card_done.png");

    // The code has to be read again here, because the old one would be refused on the page and the
    // used card would never be asked about.
    Fill(L"CARD000001", L"9876", Code().c_str());
    Press(kCard, IDC_CARD_SUBMIT);
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_EQ(L"该点卡已被使用！", LastBox().strText);
    EXPECT_EQ(UINT(MB_ICONERROR), LastBox().uType);
    // The score goes from 1000 to 1500 once, and the second try is a refusal that adds nothing.
    EXPECT_EQ((std::vector<std::string>{"center user 31006 card amount 500 score 1500 ok",
                                        "center user 31006 card refused 2"}),
              ServerLines("center user 31006 card"));
    for (const std::string& line : m_Server.LogLines())
        EXPECT_EQ(std::string::npos, line.find("9876")) << "nothing secret is logged";
}

// A silent server times out; a link dropped after the recharge was carried out is told and
// the recharge is never sent again by itself.
struct tagCardTrouble
{
    // The account decides how the server misbehaves. The card is the one the scenario gives that
    // account, the text is what the page must show, and the server line is the part its log must
    // contain.
    LPCWSTR pszAccount;
    LPCWSTR pszCard;
    LPCWSTR pszText;
    const char* pszServerLine;
};

void PrintTo(const tagCardTrouble& c, std::ostream* os)
{
    *os << (c.pszAccount[6] == L's' ? "silent" : "dropping");
}

using CardTrouble = CenterTest::TroubledLobby<CardPage, tagCardTrouble>;

// The dropped case does carry out the recharge, 10 + 70 = 80, before the link goes, so sending it
// again would be a second request for a card already used.
INSTANTIATE_TEST_SUITE_P(
    Server, CardTrouble,
    ::testing::Values(
        tagCardTrouble{L"centersilent", L"CARD000002", CDlgCardRecharge::kTimeoutText, "card silent"},
        tagCardTrouble{L"centerdrop", L"CARD000003", CDlgCardRecharge::kBrokenText, "card amount 70 score 80 ok dropped"}));

TEST_P(CardTrouble, ShowsThePagesTextAndNeverSendsTwice)
{
    Open(kCard);
    Fill(GetParam().pszCard, L"9876", Code().c_str());
    Press(kCard, IDC_CARD_SUBMIT);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(GetParam().pszText, LastBox().strText);
    EXPECT_EQ(30u, LastBox().nElapse);
    EXPECT_TRUE(Enabled(kCard, IDC_CARD_SUBMIT));
    EXPECT_EQ(GetParam().pszCard, Text(kCard, IDC_CARD_ACCOUNT)) << "kept for another try";
    // A whole second of pumping after the box, so that a repeat sent by a timer or a new
    // connection would reach the log before the lines are counted.
    EndToEnd::PumpAsTheLobbyDoes(1000);
    const std::vector<std::string> lines = ServerLines("card");
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(GetParam().pszServerLine)) << lines[0];
}
} // namespace
