// What the bank password, safety tip and check-in tests share: the in-process lobby logged
// on as one of the users the fixture adds to the stand-in's scenario, the server's log
// lines of these services, and the lobby's skinned boxes found and answered.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/e2e/InProcessLobby.h"

#include <string>
#include <vector>

namespace SignInTest
{
constexpr DWORD kTimeout = 15000;

// A box a dialog showed, as its hook saw it.
struct tagBox
{
    HWND hOwner;
    std::wstring strText;
    UINT uType;
    UINT nElapse;
};

// The users of the tests, after the sample scenario's.
// A [user] with password "test123", game id 700000 above its user id, and the given keys.
void AppendUser(std::string& scenario, const char* pszAccount, int nId, const std::string& strKeys);
std::string UsersScenario();

// The visible top-level window of this thread with that caption, else null.
HWND FindCaption(LPCWSTR pszCaption);
// The lobby's skinned box ("系统提示", with its count-down when it closes itself).
HWND FindLobbyBox();

class LoggedOnLobby : public EndToEnd::InProcessLobby
{
protected:
    // The account logged on in SetUp; all the test users have the password "test123".
    virtual LPCWSTR Account() const = 0;
    void SetUp() override;
    std::string ScenarioAddition() const override { return UsersScenario(); }

    // The server's log lines that hold the text, from where the text starts.
    std::vector<std::string> ServerLines(const std::string& strText) const;
    bool WaitForServerLines(const std::string& strText, size_t nCount) const;
    void Click(HWND hDialog, int nID) const { ::SendMessageW(::GetDlgItem(hDialog, nID), BM_CLICK, 0, 0); }
    void SaveShot(HWND hWnd, LPCWSTR pszName) const;
};
} // namespace SignInTest
