// Logons with the lobby's frame, mission and logon dialog in this process: by game ID (the
// dialog's hidden mode tab is switched the way its own notification does it, so the
// request goes out as sub 1) and through the security card.
#include "tests/foyer/e2e/InProcessLobby.h"

#include <commctrl.h>

#include "lobby/account/DlgMBCard.h"
#include "lobby/account/res/VerifyResource.h"

#include <string>

namespace
{
using namespace EndToEnd;

// Answers the security card from inside its modal loop: the right answer, or wrong ones
// that every box after them takes back.
struct CardPlayer
{
    bool bRight = true;
    int nWrongAnswers = 0;
    int nBoxesClosed = 0;

    void Act()
    {
        if (HWND hCard = FindDialogWith(IDC_MB_CARD_ANSWER); hCard != nullptr && ::IsWindowEnabled(hCard))
        {
            auto* pCard = dynamic_cast<CDLGMBCard*>(CWnd::FromHandlePermanent(hCard));
            if (pCard != nullptr)
            {
                WCHAR szAnswer[SecurityCard::kAnswerLength + 1] = L"";
                pCard->GetExpectedAnswer(szAnswer);
                if (!bRight)
                {
                    szAnswer[0] = szAnswer[0] == L'1' ? L'2' : L'1';
                    ++nWrongAnswers;
                }
                ::SetWindowTextW(::GetDlgItem(hCard, IDC_MB_CARD_ANSWER), szAnswer);
                ::PostMessageW(::GetDlgItem(hCard, IDOK), BM_CLICK, 0, 0);
                return;
            }
        }
        if (CloseOneBox())
            ++nBoxesClosed;
    }
};

using InProcessLogon = InProcessLobby;

TEST_F(InProcessLogon, ARightSecurityCardAnswerResendsTheLogonAndReachesTheFrame)
{
    CardPlayer player;
    CLobbyTicker ticker([&] { player.Act(); });
    ASSERT_NE(BeginAccountLogon(L"card", L"demo123"), nullptr) << "no logon dialog";
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsWindowVisible() != FALSE; }, 40000))
        << "not logged on after the card";
    EXPECT_STREQ(m_GlobalUserInfo.GetGlobalUserData()->szAccounts, L"card");
}

TEST_F(InProcessLogon, ThreeWrongSecurityCardAnswersEndTheLogon)
{
    CardPlayer player;
    player.bRight = false;
    CLobbyTicker ticker([&] { player.Act(); });
    ASSERT_NE(BeginAccountLogon(L"card", L"demo123"), nullptr) << "no logon dialog";
    // Back at a usable logon dialog, never at the frame.
    bool bBack = PumpUntil(
        [&] {
            HWND hBack = FindDialogWith(1057);
            return player.nWrongAnswers >= 3 && hBack != nullptr && ::IsWindowEnabled(hBack) &&
                   ::IsWindowEnabled(::GetDlgItem(hBack, IDOK));
        },
        40000);
    EXPECT_TRUE(bBack);
    EXPECT_EQ(player.nWrongAnswers, 3);
    EXPECT_GE(player.nBoxesClosed, 3);   // two "wrong" boxes and the "too many" box
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
}

TEST_F(InProcessLogon, AGameIdLogonReachesTheFrame)
{
    HWND hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr) << "no logon dialog";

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
    TypeLogonPassword(hDialog, L"demo123");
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
