// Hornpool from the real lobby: the in-process lobby logs on at the stand-in (a real process
// on 127.0.0.1), enters the sample's Hornpool room and sits down at the table where three
// players without a link wait; the room starts Hornpool.exe, which plays full rounds against
// the stand-in's table host with real clicks on its drawn buttons. The round's result reaches
// the client's chat and the lobby's user list; closing the client stands the user up; a
// looker-on's client sees a round of others without acting.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "game-frame/panel/PanelResource.h"
#include "shared/RoomRecords.h"
#include "tests/support/Capture.h"
#include "tools/windriver/TreeRows.h"
#include "tools/windriver/WinDriver.h"

#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr DWORD kClientTimeout = 20000;
constexpr DWORD kRoundTimeout = 40000;
constexpr int kFrameViewID = 201;
constexpr int kFrameClose = 102;
constexpr LPCWSTR kRoomName = L"通比牛牛房";
constexpr LPCWSTR kRoundSummary = L"本局成绩统计";
constexpr LONGLONG kOwnScore = 1250000; // "demo" of the sample

class HornpoolEndToEnd : public RoomLobbyTest
{
protected:
    void TearDown() override
    {
        RoomLobbyTest::TearDown();
        for (HANDLE hClient : m_Clients)
        {
            if (::WaitForSingleObject(hClient, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(hClient, 0);
            ::WaitForSingleObject(hClient, 5000);
            ::CloseHandle(hClient);
        }
    }

    // A click on the seat (a free chair sits down, a taken one looks on), then the started
    // client's frame window.
    HWND ClickSeatAndFindFrame(CRoomView* pRoom, WORD wTable, WORD wChair, BYTE cbStatus)
    {
        IClientUserItem* pMe = pRoom->GetMeUserItem();
        CClientLauncher& launcher = pRoom->GetClientLauncher();
        static_cast<ITableGridViewSink*>(pRoom)->OnTableLeftClick(wTable, wChair);
        EXPECT_TRUE(PumpUntil([&] { return pMe->GetTableID() == wTable && pMe->GetUserStatus() == cbStatus; },
                              10000))
            << "the server did not take the seat";
        if (!PumpUntil([&] { return launcher.GetClientProcessId() != 0; }, 5000))
            return nullptr;
        m_dwClient = launcher.GetClientProcessId();
        m_Clients.push_back(
            ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, m_dwClient));
        HWND hFrame = nullptr;
        PumpUntil(
            [&] {
                WinDriver::WindowQuery query;
                query.dwProcessId = m_dwClient;
                query.bVisibleOnly = true;
                for (HWND hWnd : WinDriver::FindTopWindows(query))
                    if (WinDriver::FindChildById(hWnd, kFrameViewID) != nullptr)
                        hFrame = hWnd;
                return hFrame != nullptr;
            },
            kClientTimeout);
        return hFrame;
    }

    // The server log's room lines that hold every word.
    size_t ServerLines(const std::vector<std::string>& words) const
    {
        size_t n = 0;
        for (const std::string& line : m_Server.LogLines())
        {
            bool bAll = line.rfind("room ", 0) == 0;
            for (const std::string& word : words)
                bAll = bAll && line.find(word) != std::string::npos;
            n += bAll ? 1 : 0;
        }
        return n;
    }
    bool WaitServerLines(const std::vector<std::string>& words, size_t nCount, DWORD dwTimeout = kRoundTimeout)
    {
        return PumpUntil([&] { return ServerLines(words) >= nCount; }, dwTimeout);
    }
    // The last room line that holds every word.
    std::string LastServerLine(const std::vector<std::string>& words) const
    {
        std::string found;
        for (const std::string& line : m_Server.LogLines())
        {
            bool bAll = line.rfind("room ", 0) == 0;
            for (const std::string& word : words)
                bAll = bAll && line.find(word) != std::string::npos;
            if (bAll)
                found = line;
        }
        return found;
    }

    // The drawn start and open buttons share a place right of the own seat: its plate
    // (64 pixels high) stands 46 pixels above the view's bottom, the button 150 to the
    // right of its centre and 50 above it.
    static bool OwnButtonRect(HWND hView, RECT& rc)
    {
        RECT rcClient{};
        if (!::GetClientRect(hView, &rcClient))
            return false;
        POINT pt{rcClient.right / 2 + 35 + 150, rcClient.bottom - 32 - 46 - 50};
        if (!::ClientToScreen(hView, &pt))
            return false;
        rc = RECT{pt.x - 4, pt.y - 4, pt.x + 4, pt.y + 4};
        return true;
    }

    // Real clicks on the own button until the server has what the click stands for (the
    // button shows only when the client takes it).
    bool ClickOwnButtonUntil(HWND hFrame, const std::vector<std::string>& words, size_t nCount)
    {
        const HWND hView = WinDriver::FindChildById(hFrame, kFrameViewID);
        RECT rc{};
        if (hView == nullptr || !OwnButtonRect(hView, rc))
            return false;
        const DWORD dwStart = ::GetTickCount();
        while (::GetTickCount() - dwStart < kRoundTimeout)
        {
            ::SetForegroundWindow(hFrame);
            if (!WinDriver::ClickAt(rc, false))
                return false;
            if (WaitServerLines(words, nCount, 700))
                return true;
        }
        return false;
    }

    // The open button drawn (green) where the own button goes: the deal is placed and the
    // playing stage has begun.
    bool WaitOpenButtonShown(HWND hFrame)
    {
        const HWND hView = WinDriver::FindChildById(hFrame, kFrameViewID);
        RECT rc{};
        if (hView == nullptr || !OwnButtonRect(hView, rc))
            return false;
        // Left of the label, inside the button.
        const POINT pt{(rc.left + rc.right) / 2 - 30, (rc.top + rc.bottom) / 2};
        return PumpUntil(
            [&] {
                const HDC hScreen = ::GetDC(nullptr);
                const COLORREF colour = ::GetPixel(hScreen, pt.x, pt.y);
                ::ReleaseDC(nullptr, hScreen);
                const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
                return colour != CLR_INVALID && g > 0x70 && g > r + 30 && g > b + 20;
            },
            kRoundTimeout);
    }

    bool ChatShows(HWND hFrame, const std::wstring& text, size_t nTimes)
    {
        const HWND hChat = WinDriver::FindChildById(hFrame, IDC_PANEL_CHAT_MESSAGE);
        return PumpUntil(
            [&] {
                std::wstring chat;
                if (hChat == nullptr || !WinDriver::ReadText(hChat, chat))
                    return false;
                size_t n = 0;
                for (size_t at = chat.find(text); at != std::wstring::npos; at = chat.find(text, at + 1))
                    ++n;
                return n >= nTimes;
            },
            kClientTimeout);
    }

    bool WaitClientEnded(DWORD dwTimeout = kClientTimeout)
    {
        return PumpUntil([&] { return ::WaitForSingleObject(m_Clients.back(), 0) == WAIT_OBJECT_0; }, dwTimeout);
    }

    // The own chair's score of the round from the host's "end 0:<score> ..." line.
    static LONGLONG OwnRoundScore(const std::string& endLine)
    {
        const size_t at = endLine.find(" end 0:");
        return at == std::string::npos ? 0 : std::stoll(endLine.substr(at + 7));
    }

    DWORD m_dwClient = 0;
    std::vector<HANDLE> m_Clients;
};

TEST_F(HornpoolEndToEnd, TheClientPlaysRoundsAgainstTheHostTheListFollowsAndCloseStandsUp)
{
    CRoomView* pRoom = EnterRoom(kRoomName);
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_NE(nullptr, pMe);
    const HWND hFrame = ClickSeatAndFindFrame(pRoom, 0, 0, US_SIT);
    ASSERT_NE(nullptr, hFrame) << "no Hornpool frame window";
    ASSERT_TRUE(WaitServerLines({"hornpool 0 scene"}, 1)) << "the client did not ask for its scene";

    // Start: the client gets ready, the players without a link too, and the round runs to the deal.
    ASSERT_TRUE(ClickOwnButtonUntil(hFrame, {"hornpool 0 ready 10001"}, 1)) << "the start button did not get ready";
    ASSERT_TRUE(WaitServerLines({"hornpool 0 start 0:10001 1:16001 2:16002 3:16003"}, 1));
    ASSERT_TRUE(WaitServerLines({"hornpool 0 add 0 100"}, 1)) << "the client did not add its base score";
    ASSERT_TRUE(WaitServerLines({"hornpool 0 deal"}, 1));
    // The open button shows once the deal is placed.
    ASSERT_TRUE(WaitOpenButtonShown(hFrame)) << "no open button after the deal";
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\hornpool_deal_e2e.png", hFrame);
    EXPECT_EQ(0u, ServerLines({"hornpool 0 end"})) << "the round waits for the client's open";
    ASSERT_TRUE(ClickOwnButtonUntil(hFrame, {"hornpool 0 open 0 0"}, 1)) << "the open button did not open";
    EXPECT_EQ(0u, ServerLines({"hornpool 0 open 0 0 timeout"}));

    // The end: the client writes the round into its chat, the lobby's list takes the score.
    ASSERT_TRUE(WaitServerLines({"hornpool 0 end"}, 1));
    const LONGLONG lRound = OwnRoundScore(LastServerLine({"hornpool 0 end"}));
    EXPECT_NE(0, lRound);
    ASSERT_TRUE(ChatShows(hFrame, kRoundSummary, 1)) << "the client did not show the round's result";
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\hornpool_result_e2e.png", hFrame);
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetUserScore() == kOwnScore + lRound; }, 10000))
        << "the lobby's list did not follow: " << pMe->GetUserScore();
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetUserStatus() == US_SIT; }, 10000));

    // The second round starts from the start button again.
    ASSERT_TRUE(ClickOwnButtonUntil(hFrame, {"hornpool 0 ready 10001"}, 2));
    ASSERT_TRUE(WaitServerLines({"hornpool 0 start 0:10001"}, 2)) << "no second round";
    ASSERT_TRUE(WaitServerLines({"hornpool 0 deal"}, 2));
    ASSERT_TRUE(ClickOwnButtonUntil(hFrame, {"hornpool 0 open 0 0"}, 2));
    ASSERT_TRUE(WaitServerLines({"hornpool 0 end"}, 2));
    ASSERT_TRUE(ChatShows(hFrame, kRoundSummary, 2));

    // Closing the free client stands the user up.
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hFrame, kFrameClose)));
    ASSERT_TRUE(WaitClientEnded()) << "the client did not close";
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetTableID() == INVALID_TABLE; }, 10000)) << "the user was not stood up";
    EXPECT_EQ(0u, ServerLines({"hornpool 0 refused"})) << "the client sent what the table refuses";
}

TEST_F(HornpoolEndToEnd, ALookerOnsClientSeesARoundOfOthersWithoutActing)
{
    CRoomView* pRoom = EnterRoom(kRoomName);
    ASSERT_NE(nullptr, pRoom);
    const HWND hFrame = ClickSeatAndFindFrame(pRoom, 1, 0, US_LOOKON);
    ASSERT_NE(nullptr, hFrame) << "no Hornpool frame window for the looker-on";
    ASSERT_TRUE(WaitServerLines({"hornpool 1 start 0:16004 1:16005"}, 1)) << "the looker-on's table did not play";
    ASSERT_TRUE(WaitServerLines({"hornpool 1 end"}, 1));
    ASSERT_TRUE(ChatShows(hFrame, kRoundSummary, 1)) << "the looker-on's client did not see the round";
    // The looker-on's client sent neither an add nor an open, and no ready.
    EXPECT_EQ(0u, ServerLines({" 10001 200/"}));
    EXPECT_EQ(0u, ServerLines({"hornpool 1 ready 10001"}));
    EXPECT_EQ(0u, ServerLines({"hornpool 1 refused"}));
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hFrame, kFrameClose)));
    ASSERT_TRUE(WaitClientEnded());
}
} // namespace
