// Hornpool from the real lobby: the in-process lobby logs on at the stand-in (a real process
// on 127.0.0.1), enters the sample's Hornpool room and sits down at the table where three
// players without a link wait; the room starts Hornpool.exe, which plays full rounds against
// the stand-in's table host with real clicks on its drawn buttons. The round's result reaches
// the client's chat and the lobby's user list; closing the client stands the user up; a
// looker-on's client sees a round of others without acting.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "game-frame/panel/PanelResource.h"
#include "games/bull/hornpool/HornpoolLogic.h"
#include "games/bull/hornpool/HornpoolResource.h"
#include "shared/RoomRecords.h"
#include "tests/support/Capture.h"
#include "tools/windriver/TreeRows.h"
#include "tools/windriver/WinDriver.h"

#include <cstdlib>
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
// The own seat is view chair 3; its hand row's cards are 70 x 95, the type caption 64 x 28
// stands 20 above the row's foot (Hornpool.art, HornpoolCardControl.h).
constexpr int kOwnHandRow = HornpoolRes::kIdHandRowFirst + 3;
constexpr int kCardWidth = 70;
constexpr int kCardHeight = 95;
constexpr int kTypeWidth = 64;
constexpr int kTypeHeight = 28;
constexpr int kTypeLift = 20;
constexpr int kResultWidth = 370;
constexpr int kResultHeight = 290;

// The own hand of the host's deal line ("deal 0:<ten hex digits> ..."), in the order the
// client shows it (sorted by the card logic).
std::vector<BYTE> OwnHandOfDeal(const std::string& dealLine)
{
    std::vector<BYTE> hand;
    const size_t at = dealLine.find(" deal 0:");
    if (at == std::string::npos || dealLine.size() < at + 8 + 2 * HORNPOOL_HAND_CARDS)
        return hand;
    for (int i = 0; i < HORNPOOL_HAND_CARDS; ++i)
        hand.push_back(BYTE(std::strtoul(dealLine.substr(at + 8 + 2 * i, 2).c_str(), nullptr, 16)));
    CHornpoolLogic().SortHand(hand.data(), BYTE(hand.size()));
    return hand;
}

// Three places of the hand, in click order, whose cards the card logic takes as a triple
// (bTen) or not, with jokers left out as they always pass. The two cards left down after the
// first two clicks make the three down ones a triple or not as bDownTen asks, so each check
// waits for a caption that differs from the one before the last click.
bool PickTriple(const std::vector<BYTE>& hand, bool bTen, bool bDownTen, int picked[3])
{
    const CHornpoolLogic logic;
    const auto ten = [&](int a, int b, int c, bool& bJoker) {
        const BYTE triple[3] = {hand[a], hand[b], hand[c]};
        for (BYTE card : triple)
            bJoker = bJoker || logic.SuitValue(card) == HORNPOOL_SUIT_JOKER;
        return logic.IsTenMultiple(triple, 3);
    };
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            for (int c = 0; c < 5; ++c)
            {
                if (a == b || b == c || a == c)
                    continue;
                int down[3], n = 0;
                for (int i = 0; i < 5; ++i)
                    if (i != a && i != b)
                        down[n++] = i;
                bool bJoker = false;
                if (ten(a, b, c, bJoker) != bTen || ten(down[0], down[1], down[2], bJoker) != bDownTen || bJoker)
                    continue;
                picked[0] = a;
                picked[1] = b;
                picked[2] = c;
                return true;
            }
    return false;
}

// The saturated fills of the type strip's bull cells (1-6 blue, 7-9 orange, bull-bull red).
bool IsTypeFill(COLORREF colour)
{
    static const COLORREF kFills[] = {RGB(0x2E, 0x78, 0xC8), RGB(0xD0, 0x70, 0x10), RGB(0xC8, 0x28, 0x28)};
    for (COLORREF fill : kFills)
        if (std::abs(GetRValue(colour) - GetRValue(fill)) < 40 && std::abs(GetGValue(colour) - GetGValue(fill)) < 40 &&
            std::abs(GetBValue(colour) - GetBValue(fill)) < 40)
            return true;
    return false;
}

class HornpoolEndToEnd : public RoomLobbyTest
{
protected:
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
        HoldClient(launcher.GetClientProcessId());
        return WaitForFrameWindow(m_dwClient, kFrameViewID, kClientTimeout);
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

    // The own hand row of five cards: spacing and shoot height follow from its window's size.
    struct HandRow
    {
        HWND hWnd = nullptr;
        RECT rc{};
        int nSpacing = 0;
        int nShoot = 0;
    };
    static HandRow OwnHandRow(HWND hFrame)
    {
        HandRow row;
        const HWND hView = WinDriver::FindChildById(hFrame, kFrameViewID);
        row.hWnd = hView != nullptr ? WinDriver::FindChildById(hView, kOwnHandRow) : nullptr;
        if (row.hWnd == nullptr || !::GetWindowRect(row.hWnd, &row.rc))
            return HandRow{};
        row.nSpacing = (row.rc.right - row.rc.left - kCardWidth) / (HORNPOOL_HAND_CARDS - 1);
        row.nShoot = row.rc.bottom - row.rc.top - kCardHeight;
        return row;
    }

    // The row's window region (it takes the shape of its cards) along a line above the down
    // cards holds just the raised cards; corners are left out.
    static bool RaisedAre(const HandRow& row, const std::vector<bool>& raised)
    {
        const HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
        bool bMatch = ::GetWindowRgn(row.hWnd, hRegion) != ERROR;
        const int y = row.nShoot / 2;
        for (int x = 0; bMatch && x < row.rc.right - row.rc.left; ++x)
        {
            bool bExpected = false, bEdge = false;
            for (int i = 0; i < HORNPOOL_HAND_CARDS; ++i)
            {
                const int nLeft = i * row.nSpacing, nRight = nLeft + kCardWidth;
                bEdge = bEdge || std::abs(x - nLeft) < 3 || std::abs(x - nRight) < 3;
                bExpected = bExpected || (raised[i] && x >= nLeft && x < nRight);
            }
            bMatch = bEdge || (::PtInRegion(hRegion, x, y) != FALSE) == bExpected;
        }
        ::DeleteObject(hRegion);
        return bMatch;
    }

    // A real click on card i, in its own column at the height that raised and down cards share.
    static bool ClickCard(HWND hFrame, const HandRow& row, int nIndex)
    {
        ::SetForegroundWindow(hFrame);
        const int x = row.rc.left + nIndex * row.nSpacing + row.nSpacing / 2;
        const int y = (row.rc.top + row.rc.bottom) / 2;
        return WinDriver::ClickAt(RECT{x - 2, y - 2, x + 2, y + 2}, false);
    }

    // Pixels of the type strip's fills in the caption band of the row.
    static int CaptionFillPixels(const HandRow& row)
    {
        const int cx = (row.rc.left + row.rc.right) / 2;
        const RECT rcBand{cx - kTypeWidth / 2, row.rc.bottom - kTypeLift - kTypeHeight, cx + kTypeWidth / 2,
                          row.rc.bottom - kTypeLift};
        const KivTest::CCapture band = KivTest::CaptureScreen(rcBand);
        int n = 0;
        for (int y = 0; y < band.m_nHeight; ++y)
            for (int x = 0; x < band.m_nWidth; ++x)
                n += IsTypeFill(KivTest::PixelOf(band, x, y)) ? 1 : 0;
        return n;
    }

    // The client's result popup: a visible, layered top-level window of 370 x 290.
    HWND ResultPopup() const
    {
        WinDriver::WindowQuery query;
        query.dwProcessId = m_dwClient;
        query.bVisibleOnly = true;
        for (HWND hWnd : WinDriver::FindTopWindows(query))
        {
            RECT rc{};
            if ((::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0 && ::GetWindowRect(hWnd, &rc) &&
                rc.right - rc.left == kResultWidth && rc.bottom - rc.top == kResultHeight)
                return hWnd;
        }
        return nullptr;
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

    bool WaitClientEnded(DWORD dwTimeout = kClientTimeout) { return RoomLobbyTest::WaitClientEnded(dwTimeout); }

    // The own chair's score of the round from the host's "end 0:<score> ..." line.
    static LONGLONG OwnRoundScore(const std::string& endLine)
    {
        const size_t at = endLine.find(" end 0:");
        return at == std::string::npos ? 0 : std::stoll(endLine.substr(at + 7));
    }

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

    // The player's choice: the host's deal line tells the own hand; three cards whose points
    // make a multiple of ten, clicked up, show a type caption on the own seat.
    const std::vector<BYTE> hand = OwnHandOfDeal(LastServerLine({"hornpool 0 deal"}));
    ASSERT_EQ(size_t(HORNPOOL_HAND_CARDS), hand.size()) << LastServerLine({"hornpool 0 deal"});
    const HandRow row = OwnHandRow(hFrame);
    ASSERT_NE(nullptr, row.hWnd) << "no own hand row";
    ASSERT_GT(row.nShoot, 4);
    const std::vector<bool> kNoneRaised(HORNPOOL_HAND_CARDS, false);
    ASSERT_TRUE(RaisedAre(row, kNoneRaised)) << "a card stands raised before the choice";
    EXPECT_LT(CaptionFillPixels(row), kTypeWidth * kTypeHeight / 10) << "a caption before the choice";
    std::vector<bool> raised = kNoneRaised;
    const auto click = [&](int nIndex) {
        ASSERT_TRUE(ClickCard(hFrame, row, nIndex));
        raised[nIndex] = !raised[nIndex];
        ASSERT_TRUE(PumpUntil([&] { return RaisedAre(row, raised); }, 5000)) << "card " << nIndex << " did not move";
    };
    const auto captionShown = [&] { return CaptionFillPixels(row) > kTypeWidth * kTypeHeight / 3; };
    const auto captionGone = [&] { return CaptionFillPixels(row) < kTypeWidth * kTypeHeight / 10; };
    const std::string dealLine = LastServerLine({"hornpool 0 deal"});
    int ten[3] = {};
    const bool bDownNone = PickTriple(hand, true, false, ten);
    if (!bDownNone)
    {
        ASSERT_TRUE(PickTriple(hand, true, true, ten)) << "no triple of ten to pick: " << dealLine;
    }
    click(ten[0]);
    click(ten[1]);
    if (bDownNone)
    {
        ASSERT_TRUE(PumpUntil(captionGone, 5000)) << "a caption for the three down cards that make no triple";
    }
    click(ten[2]);
    EXPECT_TRUE(PumpUntil(captionShown, 5000)) << "no type caption for a bull: " << CaptionFillPixels(row);
    for (int nIndex : ten) // clicked again, the three come down
        click(nIndex);
    EXPECT_TRUE(PumpUntil(captionGone, 5000)) << "the caption stayed with no card raised";
    // Not a multiple of ten: after two clicks the three down cards are a triple and show a
    // caption, so its going away answers the third click.
    int notTen[3] = {};
    if (PickTriple(hand, false, true, notTen))
    {
        click(notTen[0]);
        click(notTen[1]);
        EXPECT_TRUE(PumpUntil(captionShown, 5000)) << "no caption for the three down cards of ten";
        click(notTen[2]);
        EXPECT_TRUE(PumpUntil(captionGone, 5000)) << "a caption for three cards that make no ten";
    }
    else
    {
        ASSERT_TRUE(PickTriple(hand, false, false, notTen)) << dealLine;
        for (int nIndex : notTen)
            click(nIndex);
        EXPECT_TRUE(PumpUntil(captionGone, 5000)) << "a caption for three cards that make no ten";
    }
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\hornpool_choice_e2e.png", hFrame);
    for (int nIndex : notTen)
        click(nIndex);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(ClickOwnButtonUntil(hFrame, {"hornpool 0 open 0 0"}, 1)) << "the open button did not open";
    EXPECT_EQ(0u, ServerLines({"hornpool 0 open 0 0 timeout"}));

    // The end: the client writes the round into its chat, the lobby's list takes the score.
    ASSERT_TRUE(WaitServerLines({"hornpool 0 end"}, 1));
    const LONGLONG lRound = OwnRoundScore(LastServerLine({"hornpool 0 end"}));
    EXPECT_NE(0, lRound);
    ASSERT_TRUE(ChatShows(hFrame, kRoundSummary, 1)) << "the client did not show the round's result";
    // The summary's own line carries the score the host settled.
    const std::wstring ownLine =
        std::wstring(pMe->GetNickName()) + L"  :  " + (lRound >= 0 ? L"+" : L"") + std::to_wstring(lRound);
    EXPECT_TRUE(ChatShows(hFrame, ownLine, 1)) << "no own line with the host's score " << lRound;
    // The filled result popup stands over the frame until the next start.
    EXPECT_TRUE(PumpUntil([&] { return ResultPopup() != nullptr; }, kClientTimeout)) << "no result popup";
    // A screen capture of the frame's area, so the layered popup is on it.
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\hornpool_result_e2e.png", hFrame);
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetUserScore() == kOwnScore + lRound; }, 10000))
        << "the lobby's list did not follow: " << pMe->GetUserScore();
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetUserStatus() == US_SIT; }, 10000));

    // The second round starts from the start button again.
    ASSERT_TRUE(ClickOwnButtonUntil(hFrame, {"hornpool 0 ready 10001"}, 2));
    ASSERT_TRUE(WaitServerLines({"hornpool 0 start 0:10001"}, 2)) << "no second round";
    EXPECT_TRUE(PumpUntil([&] { return ResultPopup() == nullptr; }, kClientTimeout))
        << "the result popup stayed over the second round";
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
