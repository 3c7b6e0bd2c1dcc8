// The lobby units: versions, the user's cookies in this process's cookie store (only for
// the site address, only with the option, gone at log-off), the address settings and the
// encoding of the recharge query.
#include <windows.h>
#include <wininet.h>

#include "PanelsTestSupport.h"

#include <string>

#include "lobby/shell/LobbyUnits.h"
#include "lobby-controls/web/WebAddress.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"

namespace {

// Every cookie the store gives the address, "a=1; b=2", or empty.
std::wstring CookiesOf(LPCWSTR pszUrl)
{
    WCHAR szCookies[2048] = {};
    DWORD dwSize = static_cast<DWORD>(std::size(szCookies));
    if (!::InternetGetCookieW(pszUrl, nullptr, szCookies, &dwSize))
        return std::wstring();
    return szCookies;
}

bool HasCookie(const std::wstring& cookies, const std::wstring& pair)
{
    const size_t nAt = cookies.find(pair);
    if (nAt == std::wstring::npos)
        return false;
    const size_t nEnd = nAt + pair.size();
    return (nAt == 0 || cookies[nAt - 1] == L' ') && (nEnd == cookies.size() || cookies[nEnd] == L';');
}

bool HasCookieNamed(const std::wstring& cookies, const std::wstring& name)
{
    const std::wstring pair = name + L"=";
    for (size_t nAt = cookies.find(pair); nAt != std::wstring::npos; nAt = cookies.find(pair, nAt + 1))
    {
        if (nAt != 0 && cookies[nAt - 1] != L' ')
            continue;
        const size_t nValue = nAt + pair.size();
        // An emptied cookie that the store keeps counts as gone.
        if (nValue < cookies.size() && cookies[nValue] != L';')
            return true;
    }
    return false;
}

void WriteWebSetting(LPCWSTR pszName, LPCWSTR pszValue)
{
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(L"Option\\Web", true));
    if (pszValue)
        ASSERT_TRUE(key.WriteString(pszName, pszValue));
    else
        ::RegDeleteValueW(key, pszName);
}

class LobbyUnitsCookies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteWebSetting(L"SiteAddress", nullptr);
        PanelsTest::LogOnFakeUser();
        m_pParameter->bWriteCookie = 1;
        m_pUnits->DeleteUserCookie();
    }
    void TearDown() override
    {
        m_pUnits->DeleteUserCookie();
        WriteWebSetting(L"SiteAddress", nullptr);
        PanelsTest::LogOff();
        m_pParameter->bWriteCookie = 1;
    }

    CLobbyUnits* m_pUnits = CLobbyUnits::GetInstance();
    CParameterGlobal* m_pParameter = CParameterGlobal::GetInstance();
};

TEST(LobbyUnits, CarriesBothVersionsThroughItsVirtualTable)
{
    CLobbyUnits* pUnits = CLobbyUnits::GetInstance();
    ASSERT_NE(pUnits, nullptr);
    EXPECT_EQ(pUnits->GetLobbyVersion(), 0x06060003u);
    EXPECT_EQ(pUnits->GetFrameVersion(), 0x06060003u);
    {
        CLobbyUnits second;
        EXPECT_EQ(CLobbyUnits::GetInstance(), pUnits);
    }
    EXPECT_EQ(CLobbyUnits::GetInstance(), pUnits);
}

TEST(LobbyUnits, QueueingADownloadAnswersTrueWithoutADialog)
{
    EXPECT_TRUE(CLobbyUnits::GetInstance()->QueueClientDownload(L"游戏大厅", L"Quenby.exe", 0, 0));
}

TEST_F(LobbyUnitsCookies, LogOnStoresTheUserForTheSiteOnly)
{
    EXPECT_TRUE(m_pUnits->WriteUserCookie());
    const std::wstring cookies = CookiesOf(CLobbyUnits::kDefaultSiteAddress);
    EXPECT_TRUE(HasCookie(cookies, L"UserID=90017")) << cookies;
    EXPECT_TRUE(HasCookie(cookies, L"Accounts=panel_user")) << cookies;
    EXPECT_TRUE(HasCookie(cookies, L"Password=0123456789ABCDEF0123456789ABCDEF")) << cookies;
    // Other hosts never see the pass token.
    EXPECT_EQ(CookiesOf(L"http://127.0.0.2/").find(L"Password"), std::wstring::npos);
    EXPECT_EQ(CookiesOf(L"http://example.invalid/").find(L"Password"), std::wstring::npos);
}

TEST_F(LobbyUnitsCookies, WithTheOptionOffNothingIsStoredButLogOffStillClears)
{
    m_pParameter->bWriteCookie = 0;
    EXPECT_TRUE(m_pUnits->WriteUserCookie());
    const std::wstring none = CookiesOf(CLobbyUnits::kDefaultSiteAddress);
    for (LPCWSTR pszName : {L"UserID", L"Accounts", L"Password"})
        EXPECT_FALSE(HasCookieNamed(none, pszName)) << none;

    m_pParameter->bWriteCookie = 1;
    m_pUnits->WriteUserCookie();
    m_pParameter->bWriteCookie = 0;
    EXPECT_TRUE(m_pUnits->DeleteUserCookie());
    const std::wstring cleared = CookiesOf(CLobbyUnits::kDefaultSiteAddress);
    for (LPCWSTR pszName : {L"UserID", L"Accounts", L"Password"})
        EXPECT_FALSE(HasCookieNamed(cleared, pszName)) << cleared;
}

TEST_F(LobbyUnitsCookies, TheSiteAddressIsASettingAndABadOneFallsBackToTheDefault)
{
    WriteWebSetting(L"SiteAddress", L"http://panels.test/");
    EXPECT_EQ(std::wstring(CLobbyUnits::GetSiteAddress()), L"http://panels.test");
    m_pUnits->WriteUserCookie();
    EXPECT_TRUE(HasCookie(CookiesOf(L"http://panels.test/"), L"UserID=90017"));
    EXPECT_FALSE(HasCookieNamed(CookiesOf(CLobbyUnits::kDefaultSiteAddress), L"UserID"));
    m_pUnits->DeleteUserCookie();
    EXPECT_FALSE(HasCookieNamed(CookiesOf(L"http://panels.test/"), L"Password"));

    for (LPCWSTR pszBad : {L"ftp://panels.test/", L"file:///C:/x", L"http://", L"panels.test"})
    {
        WriteWebSetting(L"SiteAddress", pszBad);
        EXPECT_EQ(std::wstring(CLobbyUnits::GetSiteAddress()), CLobbyUnits::kDefaultSiteAddress) << pszBad;
    }
}

TEST_F(LobbyUnitsCookies, AnAccountNameCannotAddCookieAttributes)
{
    tagGlobalUserData* pUser = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    ::lstrcpynW(pUser->szAccounts, L"x; path=/; Password=forged", 32);
    m_pUnits->WriteUserCookie();
    const std::wstring cookies = CookiesOf(CLobbyUnits::kDefaultSiteAddress);
    EXPECT_FALSE(HasCookieNamed(cookies, L"Accounts")) << cookies;
    EXPECT_TRUE(HasCookie(cookies, L"Password=0123456789ABCDEF0123456789ABCDEF")) << cookies;
    EXPECT_TRUE(HasCookie(cookies, L"UserID=90017")) << cookies;
}

TEST_F(LobbyUnitsCookies, AnUnterminatedAccountFieldIsReadWithinItsLength)
{
    tagGlobalUserData* pUser = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    for (WCHAR& ch : pUser->szAccounts)
        ch = L'a';
    m_pUnits->WriteUserCookie();
    EXPECT_TRUE(HasCookie(CookiesOf(CLobbyUnits::kDefaultSiteAddress), L"Accounts=" + std::wstring(32, L'a')));
}

TEST(LobbyUnitsAddress, RechargeAddressIsASettingWithADefault)
{
    WriteWebSetting(L"RechargeAddress", nullptr);
    EXPECT_EQ(std::wstring(CLobbyUnits::GetRechargeAddress()), CLobbyUnits::kDefaultRechargeAddress);
    WriteWebSetting(L"RechargeAddress", L"https://pay.panels.test/charge");
    EXPECT_EQ(std::wstring(CLobbyUnits::GetRechargeAddress()), L"https://pay.panels.test/charge");
    WriteWebSetting(L"RechargeAddress", L"javascript:alert(1)");
    EXPECT_EQ(std::wstring(CLobbyUnits::GetRechargeAddress()), CLobbyUnits::kDefaultRechargeAddress);
    WriteWebSetting(L"RechargeAddress", nullptr);
}

TEST(LobbyUnitsAddress, WebAddressesAreHttpOrHttpsWithAHost)
{
    struct
    {
        LPCWSTR pszAddress;
        bool bWeb;
    } const cases[] = {
        {L"http://127.0.0.1/", true},     {L"HTTPS://site.test/a?b=c", true}, {L"http://", false},
        {L"https:///path", false},         {L"ftp://site.test/", false},       {L"site.test", false},
        {L"http://site.test/a b", false}, {L"", false},                       {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(::IsWebAddress(c.pszAddress), c.bWeb) << (c.pszAddress ? c.pszAddress : L"(null)");
}

TEST(LobbyUnitsAddress, PercentEncodingKeepsOnlyUnreservedCharacters)
{
    struct
    {
        LPCWSTR pszText;
        LPCWSTR pszEncoded;
    } const cases[] = {
        {L"player_01-a.b~c", L"player_01-a.b~c"},
        {L"a b&c=d?e#f/g", L"a%20b%26c%3Dd%3Fe%23f%2Fg"},
        {L"玩家", L"%E7%8E%A9%E5%AE%B6"},
        {L"%", L"%25"},
        {L"", L""},
        {nullptr, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(CLobbyUnits::PercentEncode(c.pszText)), c.pszEncoded);
}

} // namespace
