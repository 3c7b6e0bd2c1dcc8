// The frame commands that show the skinned box: system and action messages, answered from
// inside the box's modal loop.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/game-frame/kernel/KernelTestSupport.h"
#include "tests/support/SkinManagers.h"

using namespace KernelTest;

namespace {

KivTest::CSkinManagers g_Skin;

// What the kernel had done when its box showed, and the button that answered it.
struct BoxSeen
{
    size_t nSinkEvents;
    size_t nMessageLines;
    bool bConfigReady;
};

class KernelBoxTest : public KernelTest::KernelTest
{
protected:
    void SetUp() override
    {
        g_Skin.ApplyNeutralScheme();
        KernelTest::KernelTest::SetUp();
        s_pTest = this;
    }
    void TearDown() override
    {
        if (m_uTimer != 0)
            KillTimer(nullptr, m_uTimer);
        s_pTest = nullptr;
        KernelTest::KernelTest::TearDown();
    }

    // Every box that opens is noted and answered with the button.
    void AnswerBoxes(UINT uButton)
    {
        m_uButton = uButton;
        m_uTimer = SetTimer(nullptr, 0, 50, &KernelBoxTest::OnTick);
    }

    std::vector<BoxSeen> m_Boxes;

private:
    static BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
    {
        if (IsWindowVisible(hWnd) && (GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0)
        {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
    {
        KernelBoxTest* pTest = s_pTest;
        HWND hBox = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &KernelBoxTest::FindBox, reinterpret_cast<LPARAM>(&hBox));
        if (pTest == nullptr || hBox == nullptr || hBox == pTest->m_hLastBox)
            return;
        pTest->m_hLastBox = hBox;
        pTest->m_Boxes.push_back(BoxSeen{pTest->m_Sink.events.size(), pTest->m_Messages.lines.size(),
                                         pTest->Kernel()->IsConfigReady()});
        PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(pTest->m_uButton, BN_CLICKED), 0);
    }

    static KernelBoxTest* s_pTest;
    UINT_PTR m_uTimer = 0;
    UINT m_uButton = IDOK;
    HWND m_hLastBox = nullptr;
};

KernelBoxTest* KernelBoxTest::s_pTest = nullptr;

// Close preparation, the text, the box, then the close.
TEST_F(KernelBoxTest, AClosingSystemMessageRunsItsStepsInOrder)
{
    ConfigureStandardTable();
    Kernel()->SetGameClock(0, 5, 30);
    m_Sink.events.clear();
    AnswerBoxes(IDOK);
    LobbySend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
              SocketPacket(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE,
                           Join({Bytes(tagSystemMessageHead{SMT_CHAT | SMT_BOX | SMT_STOP_GAME, 5}),
                                 Text(L"服务器维护", 5)})));
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count("close") == 1; }));
    ASSERT_EQ(1u, m_Boxes.size());
    EXPECT_FALSE(m_Boxes[0].bConfigReady);
    // By the box the clock was gone and the text written; the close came after it.
    EXPECT_EQ(2u, m_Boxes[0].nSinkEvents);
    EXPECT_EQ(1u, m_Boxes[0].nMessageLines);
    EXPECT_EQ((std::vector<std::string>{"socket 100 200 14", "clock-kill 0", "close"}), m_Sink.events);
    EXPECT_EQ(std::vector<std::wstring>{L"system 服务器维护"}, m_Messages.lines);
    EXPECT_EQ(0u, Kernel()->GetClockID());
    ASSERT_TRUE(WaitFor([&] { return m_Lobby.received.back().wSubCmdID == IPC_SUB_CLOSE_FRAME; }));
}

TEST_F(KernelBoxTest, AnActionMessageWithACutItemShowsItsBoxAndThenClosesTheClient)
{
    ConfigureStandardTable();
    m_Sink.events.clear();
    AnswerBoxes(IDOK);
    // The first item answers the pressed button with an address that is no web address
    // (never opened); the second item's data runs past the message.
    std::vector<BYTE> first = Join({Bytes(tagIPCActionItemHead{IDOK, 1 + 2 * 12, GF_ACTION_BROWSE}), {0x01},
                                    Text(L"C:\\\\run.exe", 12)});
    std::vector<BYTE> second = Join({Bytes(tagIPCActionItemHead{IDOK, 40, GF_ACTION_BROWSE}), {0x01}, Text(L"http", 4)});
    LobbySend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
              SocketPacket(MDM_GF_FRAME, SUB_GF_ACTION_MESSAGE,
                           Join({Bytes(tagActionMessageHead{0, 4, MB_OKCANCEL}), Text(L"去看看吧", 4), first, second})));
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count("close") == 1; }));
    ASSERT_EQ(1u, m_Boxes.size());
    EXPECT_EQ((std::vector<std::string>{"socket 100 201 " + std::to_string(8 + 8 + first.size() + second.size()),
                                        "close"}),
              m_Sink.events);
}

} // namespace
