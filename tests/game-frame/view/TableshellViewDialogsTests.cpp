// The view's two dialogs: a match result brings up the award certificate over the view
// (made once, centred on the view, shown again for each result after the player closed
// it), and the bank replies' amounts reach the in-game bank dialog, which holds an entry
// to them.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "game-frame/dialogs/DialogsResource.h"
#include "game-frame/dialogs/DlgMatchAwards.h"
#include "shared/RoomRecords.h"
#include "tests/game-frame/view/ViewProbe.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

using namespace ViewTest;

namespace
{
class CAwardsView : public CProbeView
{
public:
    CDlgMatchAwards* Awards() const { return m_pDlgMatchAwards; }
    CDlgInsureGame& Bank() { return m_DlgInsureGame; }
};

std::wstring ItemText(HWND hDialog, int nID)
{
    WCHAR szText[64] = {};
    ::GetDlgItemTextW(hDialog, nID, szText, ARRAYSIZE(szText));
    return szText;
}

CMD_GR_MatchResult Result(DWORD dwIngot)
{
    CMD_GR_MatchResult result{};
    lstrcpyW(result.szDescribe, L"恭喜您获得第一名");
    result.dwIngot = dwIngot;
    return result;
}

class TableshellViewDialogs : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(10, 10, 1000, 700));
        ASSERT_TRUE(m_View.CreateGameViewWnd(&m_Host, 201));
        m_View.SetWindowPos(nullptr, 0, 0, 900, 640, SWP_NOZORDER);
    }
    void TearDown() override
    {
        m_View.DestroyWindow();
        m_Host.DestroyWindow();
        WindowTest::TearDown();
    }

    KivTest::CHostWnd m_Host;
    CAwardsView m_View;
};
} // namespace

TEST_F(TableshellViewDialogs, AResultShowsTheCertificateCentredAndEachLaterResultShowsItAgain)
{
    const CMD_GR_MatchResult first = Result(50);
    m_View.SetMatchResult(&first);
    CDlgMatchAwards* pAwards = m_View.Awards();
    ASSERT_NE(nullptr, pAwards);
    ASSERT_NE(nullptr, pAwards->GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(pAwards->GetSafeHwnd()));
    ASSERT_NE(nullptr, m_View.GetMatchResult());
    EXPECT_EQ(50u, m_View.GetMatchResult()->dwIngot);

    RECT rcView{}, rcAwards{};
    ::GetWindowRect(m_View.GetSafeHwnd(), &rcView);
    ::GetWindowRect(pAwards->GetSafeHwnd(), &rcAwards);
    EXPECT_NEAR((rcView.left + rcView.right) / 2, (rcAwards.left + rcAwards.right) / 2, 1);
    EXPECT_NEAR((rcView.top + rcView.bottom) / 2, (rcAwards.top + rcAwards.bottom) / 2, 1);

    // The player closes it; the next result brings the same window back with its record.
    ::SendMessageW(pAwards->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    ASSERT_FALSE(::IsWindowVisible(pAwards->GetSafeHwnd()));
    const HWND hAwards = pAwards->GetSafeHwnd();
    const CMD_GR_MatchResult second = Result(80);
    m_View.SetMatchResult(&second);
    EXPECT_EQ(pAwards, m_View.Awards());
    EXPECT_EQ(hAwards, pAwards->GetSafeHwnd()) << "made once";
    EXPECT_TRUE(::IsWindowVisible(hAwards));
    EXPECT_EQ(80u, m_View.GetMatchResult()->dwIngot);
}

TEST(TableshellViewDialogsWithoutWindow, AResultIsKeptButNothingIsShownWithoutTheViewsWindow)
{
    CAwardsView view;
    const CMD_GR_MatchResult result = Result(7);
    view.SetMatchResult(&result);
    ASSERT_NE(nullptr, view.GetMatchResult());
    EXPECT_EQ(7u, view.GetMatchResult()->dwIngot);
    EXPECT_EQ(nullptr, view.Awards());
}

TEST_F(TableshellViewDialogs, TheBankRepliesAmountsHoldTheBankDialogsEntry)
{
    CDlgInsureGame& bank = m_View.Bank();
    ASSERT_TRUE(bank.CreateInsure(&m_Host));
    const HWND hBank = bank.GetSafeHwnd();

    tagBankInfo info{};
    info.cbGame = ROOM_BANK_GAME;
    info.lCarried = 12345;
    info.lSafe = 500;
    ASSERT_TRUE(m_View.OnEventInsureMessage(SUB_GR_BANK_INFO, &info, sizeof(info)));
    // Save mode: held to the score in hand.
    ::SetDlgItemTextW(hBank, IDC_INSURE_AMOUNT, L"99999");
    EXPECT_TRUE(KivTest::PumpUntil([&] { return ItemText(hBank, IDC_INSURE_AMOUNT) == L"12,345"; }))
        << KivTest::Utf8(ItemText(hBank, IDC_INSURE_AMOUNT));

    // A success changes both amounts; take mode is held to the safe's.
    tagBankDone done{};
    done.cbGame = ROOM_BANK_GAME;
    done.lCarried = 10;
    done.lSafe = 700;
    ASSERT_TRUE(m_View.OnEventInsureMessage(SUB_GR_BANK_DONE, &done, sizeof(done)));
    bank.SetInsureMode(CDlgInsureGame::MODE_TAKE);
    ::SetDlgItemTextW(hBank, IDC_INSURE_AMOUNT, L"99999");
    EXPECT_TRUE(KivTest::PumpUntil([&] { return ItemText(hBank, IDC_INSURE_AMOUNT) == L"700"; }))
        << KivTest::Utf8(ItemText(hBank, IDC_INSURE_AMOUNT));
    bank.DestroyWindow();
}
