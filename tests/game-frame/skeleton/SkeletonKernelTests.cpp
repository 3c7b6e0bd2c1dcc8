// The skeleton's calls on the real client kernel: the registration and the right that shows
// the administrator button, as the lobby gives it (3/107).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "game-frame/skeleton/AdminButton.h"
#include "game-frame/skeleton/ClientControlModule.h"
#include "game-frame/skeleton/ControlRequestRelay.h"
#include "game-frame/skeleton/TableGameSkeleton.h"
#include "platform/framework/WinApp.h"
#include "shared/games/HornpoolRecords.h"
#include "tests/game-frame/app/QuietEngine.h"
#include "tests/game-frame/kernel/KernelTestSupport.h"
#include "tools/game-control/HornpoolControl.h"

namespace
{
using namespace KernelTest;

class SkeletonKernelTest : public KernelTest::KernelTest
{
};

// Hornpool's relay of the control window's requests, on the test's kernel.
class CRelayEngine : public CQuietEngine
{
public:
    explicit CRelayEngine(IClientKernel* pIClientKernel) { m_pIClientKernel = pIClientKernel; }
    bool OnInitClientEngine() override { return true; }

    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const CWireMessageTable& table = GetHornpoolMessageTable();
        switch (message)
        {
        case WM_USER + 1002:
            *pResult = RelayControlRequest(*this, table, SUB_C_HORNPOOL_ADMIN_10, ControlRequestForm::Record, wParam);
            return TRUE;
        case WM_USER + 1003:
            *pResult = RelayControlRequest(*this, table, SUB_C_HORNPOOL_ADMIN_14, ControlRequestForm::Record, wParam);
            return TRUE;
        case WM_USER + 1004:
            *pResult = RelayControlRequest(*this, table, SUB_C_HORNPOOL_ADMIN_13, ControlRequestForm::Empty, wParam);
            return TRUE;
        case WM_USER + 1005:
            *pResult = RelayControlRequest(*this, table, SUB_C_HORNPOOL_ADMIN_12, ControlRequestForm::Value, wParam);
            return TRUE;
        default:
            return CTableshellEngine::OnMessage(message, wParam, lParam, pResult);
        }
    }
};

std::vector<Packet> GameSends(const CChannelEnd& lobby)
{
    std::vector<Packet> sends;
    for (const Packet& packet : lobby.SocketSends())
    {
        if (packet.wMainCmdID == MDM_GF_GAME)
            sends.push_back(packet);
    }
    return sends;
}

TEST_F(SkeletonKernelTest, TheControlWindowsRequestsReachTheServerUnchanged)
{
    Configure({{kOwnUserID, kOwnChair, US_SIT, L"自己"}});
    CRelayEngine engine(Kernel());
    ASSERT_TRUE(engine.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), AfxGetMainWnd(),
                              CTableshellEngine::kEngineWndID));
    CWnd view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), AfxGetMainWnd(), 200));
    {
        CClientControlModule module(CClientControlModule::ReleaseMode::DeleteWindowThenFree);
        ASSERT_TRUE(module.Load(TABLE_GAME_HORNPOOL.pszControlModule, &view));
        const HWND hControl = module.GetControlWnd()->GetSafeHwnd();
        ::SetWindowTextW(::GetDlgItem(hControl, IDC_CONTROL_GAME_ID), L"4321");
        ::SetWindowTextW(::GetDlgItem(hControl, IDC_CONTROL_ROUNDS), L"2");
        ::SetWindowTextW(::GetDlgItem(hControl, IDC_CONTROL_STOCK), L"70000");
        for (UINT nID : {IDC_CONTROL_LOSE, IDC_CONTROL_QUERY_USER, IDC_CONTROL_SET_STOCK, IDC_CONTROL_REFRESH})
        {
            ::SendMessageW(hControl, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hControl, nID)));
        }
    }
    ASSERT_TRUE(WaitFor([&] { return GameSends(m_Lobby).size() >= 4; }));

    tagHornpoolUserControl lose{};
    lose.dwGameID = 4321;
    lose.cbControlType = CONTROL_TYPE_LOSE;
    lose.dwRounds = 2;
    tagHornpoolUserQuery query{};
    query.dwGameID = 4321;
    query.cbAction = 1;
    const DWORD dwStock = 70000;
    const std::vector<Packet> sends = GameSends(m_Lobby);
    ASSERT_EQ(sends.size(), 4u);
    EXPECT_EQ(sends[0].wSubCmdID, SUB_C_HORNPOOL_ADMIN_10);
    EXPECT_EQ(sends[0].data, Bytes(lose));
    EXPECT_EQ(sends[1].wSubCmdID, SUB_C_HORNPOOL_ADMIN_14);
    EXPECT_EQ(sends[1].data, Bytes(query));
    EXPECT_EQ(sends[2].wSubCmdID, SUB_C_HORNPOOL_ADMIN_12);
    EXPECT_EQ(sends[2].data, Bytes(dwStock));
    EXPECT_EQ(sends[3].wSubCmdID, SUB_C_HORNPOOL_ADMIN_13);
    EXPECT_TRUE(sends[3].data.empty());

    view.DestroyWindow();
    engine.DestroyWindow();
}

TEST_F(SkeletonKernelTest, ARequestThatBreaksTheRuleSendsNothing)
{
    Configure({{kOwnUserID, kOwnChair, US_SIT, L"自己"}});
    CRelayEngine engine(Kernel());
    ASSERT_TRUE(engine.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), AfxGetMainWnd(),
                              CTableshellEngine::kEngineWndID));
    const CWireMessageTable& table = GetHornpoolMessageTable();
    BYTE cbRecord[80] = {1, 2, 3};
    struct Case
    {
        const char* pszName;
        WORD wSub;
        ControlRequestForm form;
        WPARAM wParam;
    } cases[] = {
        {"no record", SUB_C_HORNPOOL_ADMIN_10, ControlRequestForm::Record, 0},
        {"a value where the row is 17 bytes", SUB_C_HORNPOOL_ADMIN_10, ControlRequestForm::Value, 5},
        {"a record where the row is empty", SUB_C_HORNPOOL_ADMIN_13, ControlRequestForm::Record,
         reinterpret_cast<WPARAM>(cbRecord)},
        {"nothing where the row has a record", SUB_C_HORNPOOL_ADMIN_14, ControlRequestForm::Empty, 0},
        {"a client-bound sub", SUB_S_HORNPOOL_ADMIN_113, ControlRequestForm::Value, 5},
        {"a sub without a row", 11, ControlRequestForm::Record, reinterpret_cast<WPARAM>(cbRecord)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelayControlRequest(engine, table, c.wSub, c.form, c.wParam), 0) << c.pszName;

    // From another thread: refused before the record is read.
    std::atomic<bool> bDone{false};
    LRESULT lResult = -1;
    const HWND hEngine = engine.GetSafeHwnd();
    std::thread sender([&] {
        lResult = ::SendMessageW(hEngine, WM_USER + 1002, reinterpret_cast<WPARAM>(cbRecord), 0);
        bDone = true;
    });
    const bool bFinished = WaitFor([&] { return bDone.load(); });
    sender.join();
    ASSERT_TRUE(bFinished);
    EXPECT_EQ(lResult, 0);

    // A marker from the own thread shows the channel carried everything sent before it.
    EXPECT_EQ(::SendMessageW(hEngine, WM_USER + 1004, 0, 0), 1);
    ASSERT_TRUE(WaitFor([&] { return !GameSends(m_Lobby).empty(); }));
    const std::vector<Packet> sends = GameSends(m_Lobby);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].wSubCmdID, SUB_C_HORNPOOL_ADMIN_13);
    engine.DestroyWindow();
}

TEST_F(SkeletonKernelTest, RegistrationGivesTheKernelTheGamesRow)
{
    ASSERT_TRUE(RegisterTableGame(Kernel(), TABLE_GAME_HORNDUEL));
    const tagGameAttribute* pAttribute = Kernel()->GetGameAttribute();
    ASSERT_NE(pAttribute, nullptr);
    EXPECT_EQ(pAttribute->wKindID, 12);
    EXPECT_EQ(pAttribute->wChairCount, 2);
    EXPECT_EQ(pAttribute->dwClientVersion, 0x06060003u);
    EXPECT_STREQ(pAttribute->szGameName, L"Hornduel");
}

TEST_F(SkeletonKernelTest, TheButtonFollowsTheOwnUsersRight)
{
    Configure({{kOwnUserID, kOwnChair, US_SIT, L"自己"}});
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CButton button;
    ASSERT_TRUE(CreateAdminButton(button, &view, TABLE_GAME_HORNPOOL.nAdminButtonID));

    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_USER_RIGHT, Bytes(DWORD(~UR_GAME_CONTROL)));
    Settle();
    EXPECT_FALSE(HasGameControlRight(Kernel()));
    EXPECT_FALSE(ShowAdminButtonForRight(button, Kernel()));
    EXPECT_FALSE(button.GetStyle() & WS_VISIBLE);

    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_USER_RIGHT, Bytes(DWORD(UR_GAME_CONTROL)));
    Settle();
    EXPECT_TRUE(HasGameControlRight(Kernel()));
    EXPECT_TRUE(ShowAdminButtonForRight(button, Kernel()));
    EXPECT_TRUE(button.GetStyle() & WS_VISIBLE) << "shown (its parent stays hidden)";

    button.DestroyWindow();
    view.DestroyWindow();
}
} // namespace
