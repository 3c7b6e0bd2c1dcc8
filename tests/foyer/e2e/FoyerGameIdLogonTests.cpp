// A logon by game ID, with the lobby's frame, mission and logon dialog in this process and
// the stand-in logon server as a real process on 127.0.0.1: the dialog's hidden mode tab
// is switched the way its own notification does it, so the request goes out as sub 1.
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "lobby/account/DlgMBCard.h"
#include "lobby/account/res/VerifyResource.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform-data/groundwork/GlobalServer.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "tests/support/Capture.h"
#include "tests/foyer/e2e/EndToEndSupport.h"
#include "tools/windriver/WinDriver.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

#include <string>

namespace
{
// The lobby's loops offer every queued message to its windows first (dialog keys).
void PumpAsTheLobbyDoes(DWORD dwMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    do
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (CWnd::WalkPreTranslateTree(nullptr, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
    CWnd::DeleteTempMap();
}

template <class Condition>
bool PumpUntil(Condition condition, DWORD dwTimeout)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition())
    {
        if (::GetTickCount() - dwStart > dwTimeout)
            return false;
        PumpAsTheLobbyDoes(20);
    }
    return true;
}

struct InProcessLobby : public ::testing::Test
{
    CLobbyUnits m_LobbyUnits;
    CGlobalUserInfo m_GlobalUserInfo;
    CLobbyEventHub m_LobbyEventHub;
    CParameterGlobal m_ParameterGlobal;
    CSkinRenderManager m_SkinRenderManager;
    CSkinResourceManager m_SkinResourceManager;
    EndToEnd::CStandinLogonServer m_Server;
    CFoyerFrame* m_pFrame = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(m_Server.Start(L"gameid")) << "the stand-in server did not start";
        EndToEnd::ClearRememberedUsers();

        tagSkinRenderInfo render{203, 0.0, 0.0};
        m_SkinResourceManager.SetSkinResource(render);
        m_pFrame = new CFoyerFrame;
        ASSERT_TRUE(m_pFrame->CreateEx(0, nullptr, L"Quenby游戏中心", WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                       CRect(0, 0, 0, 0), nullptr, 0));
    }

    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        PumpAsTheLobbyDoes(50);
        m_Server.Stop();
        EndToEnd::ClearRememberedUsers();
    }

    static HWND FindLogonDialog()
    {
        WinDriver::WindowQuery query;
        query.strClass = L"#32770";
        query.dwProcessId = ::GetCurrentProcessId();
        query.bVisibleOnly = true;
        for (HWND hWnd : WinDriver::FindTopWindows(query))
            if (::GetDlgItem(hWnd, 1057) != nullptr)
                return hWnd;
        return nullptr;
    }
};

// Answers the security card from inside its modal loop (a thread timer of the lobby's own
// thread): the right answer once, or wrong ones that every box after them takes back.
struct CardPlayer
{
    static inline bool s_bRight = true;
    static inline int s_nWrongAnswers = 0;
    static inline int s_nBoxesClosed = 0;

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        WinDriver::WindowQuery query;
        query.strClass = L"#32770";
        query.dwProcessId = ::GetCurrentProcessId();
        query.bVisibleOnly = true;
        for (HWND hWnd : WinDriver::FindTopWindows(query))
        {
            HWND hAnswer = ::GetDlgItem(hWnd, IDC_MB_CARD_ANSWER);
            if (hAnswer != nullptr && ::IsWindowEnabled(hWnd))
            {
                auto* pCard = dynamic_cast<CDLGMBCard*>(CWnd::FromHandlePermanent(hWnd));
                if (pCard == nullptr)
                    continue;
                WCHAR szAnswer[SecurityCard::kAnswerLength + 1] = L"";
                pCard->GetExpectedAnswer(szAnswer);
                if (!s_bRight)
                {
                    szAnswer[0] = szAnswer[0] == L'1' ? L'2' : L'1';
                    ++s_nWrongAnswers;
                }
                ::SetWindowTextW(hAnswer, szAnswer);
                ::PostMessageW(::GetDlgItem(hWnd, IDOK), BM_CLICK, 0, 0);
                return;
            }
            // A box over the card (or over the logon dialog): take it back.
            if (::GetDlgItem(hWnd, 1057) == nullptr && ::GetDlgItem(hWnd, IDOK) != nullptr)
            {
                ++s_nBoxesClosed;
                ::PostMessageW(::GetDlgItem(hWnd, IDOK), BM_CLICK, 0, 0);
                return;
            }
        }
    }
};

TEST_F(InProcessLobby, ARightSecurityCardAnswerResendsTheLogonAndReachesTheFrame)
{
    HWND hDialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (hDialog = FindLogonDialog()) != nullptr; }, 20000)) << "no logon dialog";
    ::SetWindowTextW(::GetDlgItem(hDialog, 1057), L"card");
    HWND hPassword = ::GetDlgItem(::GetDlgItem(hDialog, 1059), 200);
    ASSERT_NE(hPassword, nullptr);
    for (WCHAR ch : std::wstring(L"demo123"))
        ::SendMessageW(hPassword, WM_CHAR, ch, 0);
    CardPlayer::s_bRight = true;
    UINT_PTR uTimer = ::SetTimer(nullptr, 0, 200, &CardPlayer::OnTimer);
    ::PostMessageW(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
    bool bShown = PumpUntil([&] { return m_pFrame->IsWindowVisible() != FALSE; }, 40000);
    ::KillTimer(nullptr, uTimer);
    ASSERT_TRUE(bShown) << "not logged on after the card";
    EXPECT_STREQ(m_GlobalUserInfo.GetGlobalUserData()->szAccounts, L"card");
}

TEST_F(InProcessLobby, ThreeWrongSecurityCardAnswersEndTheLogon)
{
    HWND hDialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (hDialog = FindLogonDialog()) != nullptr; }, 20000)) << "no logon dialog";
    ::SetWindowTextW(::GetDlgItem(hDialog, 1057), L"card");
    HWND hPassword = ::GetDlgItem(::GetDlgItem(hDialog, 1059), 200);
    ASSERT_NE(hPassword, nullptr);
    for (WCHAR ch : std::wstring(L"demo123"))
        ::SendMessageW(hPassword, WM_CHAR, ch, 0);
    CardPlayer::s_bRight = false;
    CardPlayer::s_nWrongAnswers = 0;
    CardPlayer::s_nBoxesClosed = 0;
    UINT_PTR uTimer = ::SetTimer(nullptr, 0, 200, &CardPlayer::OnTimer);
    ::PostMessageW(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
    // Back at a usable logon dialog, never at the frame.
    bool bBack = PumpUntil(
        [&] {
            HWND hBack = FindLogonDialog();
            return CardPlayer::s_nWrongAnswers >= 3 && hBack != nullptr && ::IsWindowEnabled(hBack) &&
                   ::IsWindowEnabled(::GetDlgItem(hBack, IDOK));
        },
        40000);
    ::KillTimer(nullptr, uTimer);
    EXPECT_TRUE(bBack);
    EXPECT_EQ(CardPlayer::s_nWrongAnswers, 3);
    EXPECT_GE(CardPlayer::s_nBoxesClosed, 3);   // two "wrong" boxes and the "too many" box
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
}

TEST_F(InProcessLobby, AGameIdLogonReachesTheFrame)
{
    HWND hDialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (hDialog = FindLogonDialog()) != nullptr; }, 20000)) << "no logon dialog";

    // Mode 1 (game ID), as the tab's selection change does it.
    HWND hTab = ::GetDlgItem(hDialog, 1021);
    ASSERT_NE(hTab, nullptr);
    ::SendMessageW(hTab, TCM_SETCURSEL, 1, 0);
    NMHDR notify{hTab, 1021, static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(hDialog, WM_NOTIFY, 1021, reinterpret_cast<LPARAM>(&notify));
    HWND hGameID = ::GetDlgItem(hDialog, 1024);
    ASSERT_NE(hGameID, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hGameID));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDialog, 1057)));

    ::SetWindowTextW(hGameID, L"880001");
    HWND hPassword = ::GetDlgItem(::GetDlgItem(hDialog, 1059), 200);
    ASSERT_NE(hPassword, nullptr);
    for (WCHAR ch : std::wstring(L"demo123"))
        ::SendMessageW(hPassword, WM_CHAR, ch, 0);
    ::PostMessageW(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);

    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsWindowVisible() != FALSE; }, 40000)) << "not logged on";
    tagGlobalUserData* pData = m_GlobalUserInfo.GetGlobalUserData();
    EXPECT_EQ(pData->dwUserID, 10001u);
    EXPECT_EQ(pData->dwGameID, 880001u);
    EXPECT_STREQ(pData->szAccounts, L"demo");
    // The list came with the logon.
    EXPECT_TRUE(PumpUntil([&] { return m_pFrame->GetGameListStore().FindKind(101) != nullptr; }, 10000));
    EXPECT_TRUE(PumpUntil([&] { return m_pFrame->GetGameListStore().FindServer(1) != nullptr; }, 10000));
    EXPECT_GT(m_pFrame->GetGameListStore().GetOnlineTotal(), 0u);
}
} // namespace
