// What the user-service centre tests share: the in-process lobby logged on as one of the
// users added to the stand-in's scenario, the centre opened without a modal loop (its pages
// are the real ones), every box the pages show written down, and the typing and pressing a
// player does.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgUserCenter.h"
#include "tests/foyer/account/signin/SignInTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace CenterTest
{
using SignInTest::kTimeout;
using SignInTest::tagBox;

// The users of the tests, after the sample scenario's; all have the password "test123".
std::string UsersScenario();

class CenterLobby : public SignInTest::LoggedOnLobby
{
protected:
    void SetUp() override;
    void TearDown() override;
    std::string ScenarioAddition() const override { return UsersScenario(); }

    // Opens the centre modeless on the page (and waits for a details query to end).
    void Open(BYTE cbPage);
    void Close();
    CUserCenterPage* Page(BYTE cbPage) const { return m_pCenter->GetPage(cbPage); }
    HWND Item(BYTE cbPage, int nID) const { return ::GetDlgItem(Page(cbPage)->m_hWnd, nID); }
    void SetText(BYTE cbPage, int nID, LPCWSTR pszText) const { ::SetWindowTextW(Item(cbPage, nID), pszText); }
    std::wstring Text(BYTE cbPage, int nID) const;
    bool Enabled(BYTE cbPage, int nID) const { return ::IsWindowEnabled(Item(cbPage, nID)) != FALSE; }
    // The control (or one of its children) has the focus.
    bool Focused(BYTE cbPage, int nID) const;
    void Press(BYTE cbPage, int nID) const;
    // Types into a password box of the page, key by key.
    void TypePassword(BYTE cbPage, int nID, LPCWSTR pszText) const;
    bool WaitForBoxes(size_t nCount) const;
    const tagBox& LastBox() const { return m_Boxes.back(); }
    // Logs off with the switch-account command and logs on again.
    void LogOnAgain(LPCWSTR pszPassword);
    // The safety tip after the logon of an unbound account, closed while the result lives.
    static EndToEnd::CLobbyTicker CloseSafetyTips();
    void Shot(LPCWSTR pszName) const { SaveShot(m_pCenter->m_hWnd, pszName); }

    std::unique_ptr<CDlgUserCenter> m_pCenter;
    std::vector<tagBox> m_Boxes;
};

// The centre logged on as that user and nothing more of its own.
template <const wchar_t* pszAccount>
class LobbyOf : public CenterLobby
{
protected:
    LPCWSTR Account() const override { return pszAccount; }
};

// Writes the centre's reply timeout (0: the default); false when the key did not open.
bool WriteReplyTimeout(DWORD dwMilliseconds);

// The fixture logged on as the case's account (pszAccount) of a server in trouble, with a
// short wait for answers so that silence ends within the test.
template <class Fixture, class Case>
class TroubledLobby : public Fixture, public ::testing::WithParamInterface<Case>
{
protected:
    LPCWSTR Account() const override { return this->GetParam().pszAccount; }
    void SetUp() override
    {
        ASSERT_TRUE(WriteReplyTimeout(1500));
        Fixture::SetUp();
    }
    void TearDown() override
    {
        Fixture::TearDown();
        WriteReplyTimeout(0);
    }
};

inline constexpr wchar_t kCenter1[] = L"center1";
inline constexpr wchar_t kCenter2[] = L"center2";
inline constexpr wchar_t kPhoneless[] = L"phoneless";
} // namespace CenterTest
