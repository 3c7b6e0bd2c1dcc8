/*
 * Brings up a logged-on lobby and drives the user centre in it as a player would. SetUp hooks the
 * pages' message boxes into m_Boxes before the base class logs on, and TearDown destroys the
 * centre before it removes the hook, which captures the fixture. Open builds a fresh centre on one
 * page, and the other helpers reach that page's controls, so they need a successful Open first.
 * Boxes arrive while messages are pumped, so a test acts, waits with WaitForBoxes and then reads
 * LastBox.
 */
#include "tests/foyer/account/center/CenterTestSupport.h"

#include "lobby-controls/password/PasswordControl.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivRegKey.h"

namespace CenterTest
{
bool WriteReplyTimeout(DWORD dwMilliseconds)
{
    CKivRegKey key;
    if (!key.OpenRegKey(CUserCenterPage::kSettingsKey, true))
        return false;
    key.WriteValue(L"ReplyTimeout", dwMilliseconds);
    return true;
}

std::string UsersScenario()
{
    std::string s = SignInTest::UsersScenario();
    auto user = [&s](const char* pszAccount, int nId, const std::string& strKeys) {
        SignInTest::AppendUser(s, pszAccount, nId, strKeys);
    };
    // An address of 140 characters, for a test that needs a long detail value.
    const std::string strLongAddress(140, 'A');
    user("center1", 31001,
         "gender = 1\nunderwrite = 旧签名\ndetail-qq = 10001\ndetail-email = a@b.cn\ndetail-country = 中国\n"
         "detail-address = " + strLongAddress + "\ndetail-name = 张三\n");
    user("center2", 31002, "gender = 0\nmachine-bound = 0\n");
    user("centerpw", 31003, "");
    user("centerpw2", 31010, "");
    user("phoneless", 31004, "sms-code = 654321\n");
    user("phoned", 31005, "mobile = 13912345678\n");
    user("carder", 31006, "score = 1000\ncard-account = CARD000001\ncard-password = 9876\ncard-amount = 500\n");
    user("centernay", 31007, "center-refuse = 服务暂停，请稍后再试\n");
    user("centersilent", 31008, "center-silent = 1\ncard-account = CARD000002\ncard-password = 9876\n");
    user("centerdrop", 31009,
         "center-drop = 1\nscore = 10\ncard-account = CARD000003\ncard-password = 9876\ncard-amount = 70\n");
    return s;
}

void CenterLobby::SetUp()
{
    CUserCenterPage::SetBoxHook([this](HWND hOwner, LPCWSTR pszText, UINT uType, UINT nElapse) {
        m_Boxes.push_back({hOwner, pszText != nullptr ? pszText : L"", uType, nElapse});
    });
    // Held in a local so that it keeps ticking through the whole logon below and stops when SetUp
    // returns.
    EndToEnd::CLobbyTicker tips = CloseSafetyTips();
    SignInTest::LoggedOnLobby::SetUp();
}

EndToEnd::CLobbyTicker CenterLobby::CloseSafetyTips()
{
    return EndToEnd::CLobbyTicker([] {
        if (HWND hTip = SignInTest::FindCaption(L"安全提示"))
            ::PostMessageW(::GetDlgItem(hTip, IDCANCEL), BM_CLICK, 0, 0);
    });
}

void CenterLobby::TearDown()
{
    Close();
    CUserCenterPage::SetBoxHook(nullptr);
    SignInTest::LoggedOnLobby::TearDown();
}

void CenterLobby::Open(BYTE cbPage)
{
    // Opening twice replaces the dialog, so a test can look at how a page starts after its data
    // has changed.
    Close();
    m_pCenter = std::make_unique<CDlgUserCenter>();
    m_pCenter->SetDefaultPage(cbPage);
    ASSERT_TRUE(m_pCenter->Create(IDD_DLG_USER_CENTER, nullptr));
    m_pCenter->ShowWindow(SW_SHOW);
    ASSERT_TRUE(EndToEnd::PumpUntil([&] { return !Page(cbPage)->IsRequestRunning(); }, kTimeout));
}

void CenterLobby::Close()
{
    if (m_pCenter != nullptr && m_pCenter->m_hWnd != nullptr)
        m_pCenter->DestroyWindow();
    m_pCenter.reset();
}

std::wstring CenterLobby::Text(BYTE cbPage, int nID) const
{
    WCHAR szText[512] = {};
    ::GetWindowTextW(Item(cbPage, nID), szText, ARRAYSIZE(szText));
    return szText;
}

bool CenterLobby::Focused(BYTE cbPage, int nID) const
{
    HWND hFocus = ::GetFocus();
    HWND hItem = Item(cbPage, nID);
    // A password control takes the focus in its inner edit, so a child with the focus counts as
    // the control itself.
    return hFocus != nullptr && (hFocus == hItem || ::IsChild(hItem, hFocus));
}

void CenterLobby::Press(BYTE cbPage, int nID) const
{
    // Goes straight to the page and returns when its handler has run. Unlike a real click it also
    // arrives when the button is disabled, so a test can check that the page itself ignores a
    // second press.
    Page(cbPage)->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(cbPage, nID)));
}

void CenterLobby::TypePassword(BYTE cbPage, int nID, LPCWSTR pszText) const
{
    HWND hEdit = ::GetDlgItem(Item(cbPage, nID), CPasswordControl::IDC_PASSWORD_EDIT);
    ::SetWindowTextW(hEdit, L"");
    for (const WCHAR* pch = pszText; *pch != 0; ++pch)
        ::SendMessageW(hEdit, WM_CHAR, *pch, 0);
}

bool CenterLobby::WaitForBoxes(size_t nCount) const
{
    return EndToEnd::PumpUntil([&] { return m_Boxes.size() >= nCount; }, kTimeout);
}

void CenterLobby::LogOnAgain(LPCWSTR pszPassword)
{
    // The centre goes first, as it shows the data of the user who is about to be logged off.
    Close();
    m_pFrame->SendMessage(WM_COMMAND, IDM_SWITCH_ACCOUNT);
    EndToEnd::CLobbyTicker tips = CloseSafetyTips();
    ASSERT_NE(nullptr, BeginAccountLogon(Account(), pszPassword));
    ASSERT_TRUE(EndToEnd::PumpUntil([this] { return ::IsWindowVisible(m_pFrame->m_hWnd) != FALSE; }, 30000))
        << "the new logon did not complete";
}
} // namespace CenterTest
