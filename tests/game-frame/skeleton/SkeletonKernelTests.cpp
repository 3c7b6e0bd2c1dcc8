// The skeleton's calls on the real client kernel: the registration and the right that shows
// the administrator button, as the lobby gives it (3/107).
#include <windows.h>

#include <gtest/gtest.h>

#include "game-frame/skeleton/AdminButton.h"
#include "game-frame/skeleton/TableGameSkeleton.h"
#include "tests/game-frame/kernel/KernelTestSupport.h"

namespace
{
using namespace KernelTest;

class SkeletonKernelTest : public KernelTest::KernelTest
{
};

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
