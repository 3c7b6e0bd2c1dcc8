// What the Hornduel and Hornquad end-to-end tests share: the lobby logged on at the stand-in
// sits down in the game's room, the room starts the game's program, and the test plays with
// real clicks on the program's buttons against the stand-in's table host, reading what the
// host did from its log lines ("room <id> <game> <table> ...").
#pragma once

#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "game-frame/panel/PanelResource.h"
#include "lobby/room/res/RoomViewResource.h"
#include "shared/RoomRecords.h"
#include "shared/games/BankerBullRecords.h"
#include "tests/support/Capture.h"
#include "tools/windriver/TreeRows.h"
#include "tools/windriver/WinDriver.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace EndToEnd
{
// One banker-calling bull game as its room, its host and its view show it.
struct tagBankerBullGame
{
    const char* pszHost;   // the host's word in its log lines
    const char* pszShot;   // screenshot file prefix
    WORD wChairs;
    WORD wOwnView;         // the own seat's view chair
    // The banker mark's point of a view chair in a view of that client size (the view's layout).
    POINT (*BankerMark)(WORD wViewChair, int cx, int cy);
};

// The view's buttons (the same ids in both games).
constexpr int kBankerBullStart = 100;
constexpr int kBankerBullOpen = 111;
constexpr int kBankerBullCall = 120;
constexpr int kBankerBullPass = 119;
// The stake buttons in the order M/1, M/2, M/3, M/4.
constexpr int kBankerBullStakes[4] = {117, 114, 115, 116};

// The four stakes the client offers for a largest stake M: M/1 to M/4, each at least 1.
inline std::vector<LONGLONG> OfferedStakes(LONGLONG lMax)
{
    std::vector<LONGLONG> stakes;
    for (LONGLONG d = 1; d <= 4; ++d)
        stakes.push_back(lMax / d < 2 ? 1 : lMax / d);
    return stakes;
}

// Whether three of the five cards make a multiple of ten (a face above ten counts ten): a
// hand the client must always open as a bull.
inline bool HandHasBull(const std::vector<BYTE>& hand)
{
    const auto points = [](BYTE card) { return (card & 0x0F) > 10 ? 10 : (card & 0x0F); };
    for (size_t a = 0; a < hand.size(); ++a)
        for (size_t b = a + 1; b < hand.size(); ++b)
            for (size_t c = b + 1; c < hand.size(); ++c)
                if ((points(hand[a]) + points(hand[b]) + points(hand[c])) % 10 == 0)
                    return true;
    return false;
}

// A chair's five cards of the host's deal line ("deal 0:<ten hex digits> ...").
inline std::vector<BYTE> HandOfDeal(const std::string& dealLine, WORD wChair)
{
    std::vector<BYTE> hand;
    const std::string key = " " + std::to_string(wChair) + ":";
    const size_t deal = dealLine.find(" deal");
    const size_t at = deal == std::string::npos ? deal : dealLine.find(key, deal);
    if (at == std::string::npos || dealLine.size() < at + key.size() + 2 * BANKER_BULL_HAND_CARDS)
        return hand;
    for (int i = 0; i < BANKER_BULL_HAND_CARDS; ++i)
        hand.push_back(BYTE(std::strtoul(dealLine.substr(at + key.size() + 2 * i, 2).c_str(), nullptr, 16)));
    return hand;
}
class BankerBullEndToEnd : public RoomLobbyTest
{
protected:
    static constexpr DWORD kClientTimeout = 20000;
    static constexpr DWORD kRoundTimeout = 60000;
    static constexpr int kFrameViewID = 201;
    static constexpr int kFrameClose = 102;
    static constexpr LONGLONG kOwnScore = 1250000; // "demo" of the sample
    // The end-of-round summary the client writes into its chat.
    static constexpr LPCWSTR kRoundSummary = L"本局结束,成绩统计";

    virtual const tagBankerBullGame& Game() const = 0;

    // "<game> <table> " of the host's lines.
    std::string HostWords(WORD wTable, const std::string& what) const
    {
        return std::string(Game().pszHost) + " " + std::to_string(wTable) + " " + what;
    }

    // A click on the seat (a free chair sits down, a taken one looks on), then the started
    // client's frame window.
    HWND ClickSeatAndFindFrame(CRoomView* pRoom, WORD wTable, WORD wChair, BYTE cbStatus)
    {
        IClientUserItem* pMe = pRoom->GetMeUserItem();
        CClientLauncher& launcher = pRoom->GetClientLauncher();
        static_cast<ITableGridViewSink*>(pRoom)->OnTableLeftClick(wTable, wChair);
        EXPECT_TRUE(PumpUntil([&] { return pMe->GetTableID() == wTable && pMe->GetUserStatus() == cbStatus; },
                              kRoomTimeout))
            << "the server did not take the seat";
        if (!PumpUntil([&] { return launcher.GetClientProcessId() != 0; }, kRoomTimeout))
            return nullptr;
        HoldClient(launcher.GetClientProcessId());
        m_hFrame = WaitForFrameWindow(m_dwClient, kFrameViewID, kClientTimeout);
        m_hView = m_hFrame != nullptr ? WinDriver::FindChildById(m_hFrame, kFrameViewID) : nullptr;
        return m_hFrame;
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
    // What the server logged, for a failure message.
    std::string HostTrouble() const { return RoomTrouble(); }

    // The number after "<key>" in the line ("... max 0:400 ..." with key " 0:"), or nFallback.
    static LONGLONG NumberAfter(const std::string& line, const std::string& key, LONGLONG nFallback = -1)
    {
        const size_t at = line.find(key);
        if (at == std::string::npos)
            return nFallback;
        return std::strtoll(line.c_str() + at + key.size(), nullptr, 10);
    }

    // The chairs' scores of the host's end line ("end 0:<score> 1:<score> ... banker <chair>").
    static std::map<WORD, LONGLONG> EndScores(const std::string& line)
    {
        std::map<WORD, LONGLONG> scores;
        const size_t at = line.find(" end ");
        std::istringstream words(at == std::string::npos ? std::string() : line.substr(at + 5));
        std::string word;
        while (words >> word && word.find(':') != std::string::npos)
            scores[WORD(std::stoul(word))] = std::stoll(word.substr(word.find(':') + 1));
        return scores;
    }

    // A view button by id.
    HWND Button(int nID) const { return m_hView != nullptr ? WinDriver::FindChildById(m_hView, nID) : nullptr; }
    bool ButtonShown(int nID) const
    {
        const HWND hButton = Button(nID);
        return hButton != nullptr && ::IsWindowVisible(hButton) != FALSE;
    }
    bool WaitButtonShown(int nID, DWORD dwTimeout = kRoundTimeout)
    {
        return PumpUntil([&] { return ButtonShown(nID); }, dwTimeout);
    }
    std::wstring ButtonText(int nID) const
    {
        std::wstring text;
        const HWND hButton = Button(nID);
        if (hButton != nullptr)
            WinDriver::ReadText(hButton, text);
        return text;
    }

    // Real clicks in the middle of the button until the server has what the click stands
    // for (a loaded machine may drop a click the button did not yet take).
    bool ClickButtonUntil(int nID, const std::vector<std::string>& words, size_t nCount)
    {
        const DWORD dwStart = ::GetTickCount();
        while (::GetTickCount() - dwStart < kRoundTimeout)
        {
            if (ServerLines(words) >= nCount)
                return true;
            const HWND hButton = Button(nID);
            RECT rc{};
            if (hButton != nullptr && ::IsWindowVisible(hButton) && ::IsWindowEnabled(hButton) &&
                ::GetWindowRect(hButton, &rc))
            {
                const POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
                ::SetForegroundWindow(m_hFrame);
                if (!WinDriver::ClickAt(RECT{pt.x - 2, pt.y - 2, pt.x + 2, pt.y + 2}, false))
                    return false;
            }
            if (WaitServerLines(words, nCount, 700))
                return true;
        }
        return false;
    }

    // The view chair of a chair as the client's kernel gives it, for the own chair.
    WORD ViewChairOf(WORD wChair, WORD wOwnChair) const
    {
        return WORD((wChair + Game().wChairs * 3 / 2 - wOwnChair) % Game().wChairs);
    }

    // What the screen shows of the banker mark's place of a view chair (the mark is 30 or
    // 32 pixels square there).
    KivTest::CCapture BankerMarkArea(WORD wViewChair) const
    {
        RECT rcClient{};
        ::GetClientRect(m_hView, &rcClient);
        POINT pt = Game().BankerMark(wViewChair, rcClient.right, rcClient.bottom);
        ::ClientToScreen(m_hView, &pt);
        return KivTest::CaptureScreen(RECT{pt.x, pt.y, pt.x + 30, pt.y + 30});
    }
    // The pixels of the mark's gold oval (Hornduel's F0C040, Hornquad's E0A020).
    static int MarkFillPixels(const KivTest::CCapture& area)
    {
        int n = 0;
        for (int y = 0; y < area.m_nHeight; ++y)
            for (int x = 0; x < area.m_nWidth; ++x)
            {
                const COLORREF c = KivTest::PixelOf(area, x, y);
                n += GetRValue(c) >= 0xC8 && GetGValue(c) >= 0x88 && GetGValue(c) <= 0xD8 && GetBValue(c) <= 0x70 &&
                        GetRValue(c) > GetGValue(c) + 0x18
                    ? 1
                    : 0;
            }
        return n;
    }
    // The mark of that view chair shown (a gold oval over what the place showed without
    // it) or not.
    bool WaitBankerMark(WORD wViewChair, const KivTest::CCapture& without, bool bShown)
    {
        const int nWithout = MarkFillPixels(without);
        return PumpUntil(
            [&] {
                const int n = MarkFillPixels(BankerMarkArea(wViewChair));
                return bShown ? n > nWithout + 150 : n < nWithout + 30;
            },
            kClientTimeout);
    }

    bool ChatShows(const std::wstring& text, size_t nTimes)
    {
        const HWND hChat = WinDriver::FindChildById(m_hFrame, IDC_PANEL_CHAT_MESSAGE);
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

    // A screenshot of the client's frame in front, in the build's screenshot folder. The
    // lobby's own windows may have come over it on the screen while the frame stayed the
    // active window: a round trip through the topmost band restacks it.
    void SaveShot(const std::string& what) const
    {
        ::SetForegroundWindow(m_hFrame);
        PumpUntil([&] { return ::GetForegroundWindow() == m_hFrame; }, 3000);
        const UINT uFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        ::SetWindowPos(m_hFrame, HWND_TOPMOST, 0, 0, 0, 0, uFlags);
        ::SetWindowPos(m_hFrame, HWND_NOTOPMOST, 0, 0, 0, 0, uFlags);
        ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpAsTheLobbyDoes(300); // the X server shows what the frame painted
        const std::string name = std::string(Game().pszShot) + "_" + m_strShotTag + what + "_e2e.png";
        WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\" + std::wstring(name.begin(), name.end()),
                                  m_hFrame);
    }

    bool WaitClientEnded(DWORD dwTimeout = kClientTimeout) { return RoomLobbyTest::WaitClientEnded(dwTimeout); }

    // The room's chat line sent as the send button does.
    static void SendRoomChat(CRoomView* pRoom, LPCWSTR pszText)
    {
        pRoom->GetChatEdit().SetWindowText(pszText);
        pRoom->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROOM_SEND_CHAT, BN_CLICKED), 0);
    }

    // Sits down at the chair and gets ready with the client's start button: true once the
    // host has started the round whose start line holds the words.
    ::testing::AssertionResult SitAndStart(CRoomView* pRoom, WORD wTable, WORD wChair, const std::string& start)
    {
        if (ClickSeatAndFindFrame(pRoom, wTable, wChair, US_SIT) == nullptr)
            return ::testing::AssertionFailure() << "no frame window; " << HostTrouble();
        if (!WaitServerLines({HostWords(wTable, "scene")}, 1))
            return ::testing::AssertionFailure() << "the client did not ask for its scene";
        if (!WaitButtonShown(kBankerBullStart))
            return ::testing::AssertionFailure() << "no start button in the free scene";
        const DWORD dwMe = pRoom->GetMeUserItem()->GetUserID();
        if (!ClickButtonUntil(kBankerBullStart, {HostWords(wTable, "ready " + std::to_string(dwMe))}, 1))
            return ::testing::AssertionFailure() << "the start button did not get ready; " << HostTrouble();
        if (!WaitServerLines({HostWords(wTable, start)}, 1))
            return ::testing::AssertionFailure() << "no round " << start << "; " << HostTrouble();
        return ::testing::AssertionSuccess();
    }

    // The own call turn: the call and pass buttons show together and go once answered.
    ::testing::AssertionResult AnswerCall(WORD wTable, WORD wChair, bool bCall)
    {
        if (!PumpUntil([&] { return ButtonShown(kBankerBullCall) && ButtonShown(kBankerBullPass); }, kRoundTimeout))
            return ::testing::AssertionFailure() << "no call and pass buttons on the own turn; " << HostTrouble();
        const std::string answer = "call " + std::to_string(wChair) + (bCall ? " 1" : " 0");
        if (!ClickButtonUntil(bCall ? kBankerBullCall : kBankerBullPass, {HostWords(wTable, answer)}, 1))
            return ::testing::AssertionFailure() << "the button did not answer; " << HostTrouble();
        if (!PumpUntil([&] { return !ButtonShown(kBankerBullCall) && !ButtonShown(kBankerBullPass); },
                       kClientTimeout))
            return ::testing::AssertionFailure() << "the call buttons stayed after the answer";
        return ::testing::AssertionSuccess();
    }

    // The own stake: the four buttons offer the host's largest stake M as M/1 to M/4 (a
    // screenshot of them saved); the one of index nButton is clicked. lStake is what the
    // host took.
    ::testing::AssertionResult StakeWith(WORD wTable, WORD wChair, int nButton, LONGLONG& lStake)
    {
        const std::string own = " " + std::to_string(wChair) + ":";
        if (!WaitServerLines({HostWords(wTable, "max ")}, 1))
            return ::testing::AssertionFailure() << "no stakes offered; " << HostTrouble();
        const std::string maxLine = LastServerLine({HostWords(wTable, "max ")});
        const LONGLONG lMax = NumberAfter(maxLine, own, 0);
        if (lMax <= 0)
            return ::testing::AssertionFailure() << "no stake for the own chair: " << maxLine;
        const std::vector<LONGLONG> offered = OfferedStakes(lMax);
        for (int i = 0; i < 4; ++i)
        {
            if (!WaitButtonShown(kBankerBullStakes[i]))
                return ::testing::AssertionFailure() << "no stake button " << kBankerBullStakes[i];
            if (!PumpUntil([&] { return ButtonText(kBankerBullStakes[i]) == std::to_wstring(offered[i]); },
                           kClientTimeout))
                return ::testing::AssertionFailure() << "stake button " << kBankerBullStakes[i] << " does not offer "
                                                     << offered[i];
        }
        SaveShot("stake");
        lStake = offered[nButton];
        const std::string stake = "stake " + std::to_string(wChair) + " " + std::to_string(lStake);
        if (!ClickButtonUntil(kBankerBullStakes[nButton], {HostWords(wTable, stake)}, 1))
            return ::testing::AssertionFailure() << "the stake button did not stake; " << HostTrouble();
        if (!PumpUntil([&] {
                for (int nID : kBankerBullStakes)
                    if (ButtonShown(nID))
                        return false;
                return true;
            }, kClientTimeout))
            return ::testing::AssertionFailure() << "the stake buttons stayed after the stake";
        return ::testing::AssertionSuccess();
    }

    // The deal's own hand, once the open button shows (or the client opened by itself).
    ::testing::AssertionResult WaitDealt(WORD wTable, WORD wChair, std::vector<BYTE>& hand)
    {
        if (!WaitServerLines({HostWords(wTable, "deal")}, 1))
            return ::testing::AssertionFailure() << "no deal; " << HostTrouble();
        hand = HandOfDeal(LastServerLine({HostWords(wTable, "deal")}), wChair);
        if (hand.size() != BANKER_BULL_HAND_CARDS)
            return ::testing::AssertionFailure() << "no own hand in " << LastServerLine({HostWords(wTable, "deal")});
        const std::string open = "open " + std::to_string(wChair) + " ";
        if (!PumpUntil([&] { return ButtonShown(kBankerBullOpen) || ServerLines({HostWords(wTable, open)}) > 0; },
                       kRoundTimeout))
            return ::testing::AssertionFailure() << "no open button after the deal";
        return ::testing::AssertionSuccess();
    }

    // The open button: the client declares the bull the hand has, whatever was raised, and
    // without waiting for its clock.
    ::testing::AssertionResult OpenOwn(WORD wTable, WORD wChair, const std::vector<BYTE>& hand)
    {
        const std::string open = "open " + std::to_string(wChair) + " ";
        if (!ClickButtonUntil(kBankerBullOpen, {HostWords(wTable, open)}, 1))
            return ::testing::AssertionFailure() << "the open button did not open; " << HostTrouble();
        const std::string line = LastServerLine({HostWords(wTable, open)});
        if (NumberAfter(line, open) != (HandHasBull(hand) ? 1 : 0) || line.find("claimed") != std::string::npos ||
            line.find("timeout") != std::string::npos)
            return ::testing::AssertionFailure() << "the client did not open its hand's bull: " << line;
        return ::testing::AssertionSuccess();
    }

    // The host's scores of the round, once it ended, and the client's summary of them in
    // its chat: a line "<name>：<+score>" for each chair that won or lost, the own one
    // with the own nickname.
    ::testing::AssertionResult WaitEnd(WORD wTable, std::map<WORD, LONGLONG>& scores, size_t nRound = 1)
    {
        if (!WaitServerLines({HostWords(wTable, "end")}, nRound))
            return ::testing::AssertionFailure() << "no end; " << HostTrouble();
        scores = EndScores(LastServerLine({HostWords(wTable, "end")}));
        if (!ChatShows(kRoundSummary, nRound))
            return ::testing::AssertionFailure() << "the client did not show the round's summary";
        return ::testing::AssertionSuccess();
    }

    // After a round: the lobby's list takes the own score, closing the free client stands
    // the user up, and the host neither refused nor acted for the client at table 0.
    void ExpectListFollowsAndCloseStandsUp(IClientUserItem* pMe, LONGLONG lRoundScore)
    {
        EXPECT_TRUE(PumpUntil([&] { return pMe->GetUserScore() == kOwnScore + lRoundScore; }, kClientTimeout))
            << "the lobby's list did not follow: " << pMe->GetUserScore();
        EXPECT_TRUE(PumpUntil([&] { return pMe->GetUserStatus() == US_SIT; }, kClientTimeout));
        ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(m_hFrame, kFrameClose)));
        ASSERT_TRUE(WaitClientEnded()) << "the client did not close";
        EXPECT_TRUE(PumpUntil([&] { return pMe->GetTableID() == INVALID_TABLE; }, kClientTimeout))
            << "the user was not stood up";
        EXPECT_EQ(0u, ServerLines({HostWords(0, "refused")})) << "the client sent what the table refuses";
        EXPECT_EQ(0u, ServerLines({HostWords(0, "timeout")})) << "the host acted for the client";
    }

    static std::wstring SummaryLine(const std::wstring& name, LONGLONG lScore)
    {
        return name + L"：" + (lScore >= 0 ? L"+" : L"") + std::to_wstring(lScore);
    }

    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
    std::string m_strShotTag; // before the stage in a screenshot's name: a test's own
};

} // namespace EndToEnd
