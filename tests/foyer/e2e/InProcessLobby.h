// The lobby's frame, logon mission and dialogs inside the test process, with the stand-in
// logon server as a real process on 127.0.0.1. The dialogs are the lobby's own; they only
// write down the texts of the boxes they show (the boxes are shown all the same), and a
// thread timer acts from inside the modal loops the way a player would.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "lobby/shell/AccountMission.h"
#include "platform-data/groundwork/GlobalServer.h"
#include "tests/foyer/LobbySingletons.h"
#include "tests/foyer/e2e/EndToEndSupport.h"
#include "tests/support/WindowTest.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace EndToEnd
{
// The lobby's loops offer every queued message to its windows first (dialog keys).
inline void PumpAsTheLobbyDoes(DWORD dwMilliseconds)
{
    KivTest::Pump(dwMilliseconds, KivTest::PumpMode::PreTranslate);
}

template <class Condition>
bool PumpUntil(Condition condition, DWORD dwTimeout)
{
    return KivTest::PumpUntil(condition, dwTimeout, KivTest::PumpMode::PreTranslate);
}

// The visible dialogs of this process that have the given control.
HWND FindDialogWith(int nControlID);

// Takes back the first box over the lobby's dialogs; true when there was one.
bool CloseOneBox();

// Runs its action every 200 ms on this thread, inside modal loops too, until destroyed.
class CLobbyTicker
{
public:
    explicit CLobbyTicker(std::function<void()> action);
    CLobbyTicker(const CLobbyTicker&) = delete;
    CLobbyTicker& operator=(const CLobbyTicker&) = delete;
    ~CLobbyTicker();

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR uTimer, DWORD);
    static std::map<UINT_PTR, std::function<void()>> s_Actions;
    UINT_PTR m_uTimer = 0;
};

// The account dialog kit of the lobby, writing down the text of every box it or its
// registration wizard and phone verification show.
class CRecordingKit : public CAccountDialogKit
{
public:
    IRegisterWizardLink* CreateRegisterWizard() override;
    IPhoneVerifyLink* CreatePhoneVerify() override;
    int ShowMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse) override;
    INT_PTR RunIdentityCheck(WCHAR szIdCard[ACCOUNT_IDCARD_LEN]) override;

    std::vector<std::wstring> m_Boxes;
    HWND m_hLastKitBoxOwner = nullptr;   // of the mission's own boxes
    int m_nIdentityChecks = 0;           // identity checks run
    int m_nIdentityOpen = 0;             // of them open now
    int m_nMostIdentityOpen = 0;         // the most ever open at once
};

// Types the number and the picture code into the identity check on show and presses OK;
// false when none takes input.
bool AnswerIdentityCheck(LPCWSTR pszNumber);

class InProcessLobby : public ::testing::Test, public LobbyTest::CLobbySingletons
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Scenario text the stand-in server plays after its sample scenario (UTF-8).
    virtual std::string ScenarioAddition() const { return std::string(); }

    // The logon dialog, once shown.
    HWND WaitForLogonDialog();
    // Types the password into the logon dialog's password box, key by key.
    static void TypeLogonPassword(HWND hDialog, LPCWSTR pszPassword);
    // Waits for the logon dialog, fills it in and clicks OK; the dialog, or null without one.
    HWND BeginAccountLogon(LPCWSTR pszAccount, LPCWSTR pszPassword);
    bool BoxShown(LPCWSTR pszText) const;

    CStandinLogonServer m_Server;
    CRecordingKit m_Kit;
    CFoyerFrame* m_pFrame = nullptr;
};
} // namespace EndToEnd
