/*
 * Builds the script lines a scripted lobby sends to one client of a banker-calling bull game, and
 * watches and works that client's windows from outside. A test joins the lines into a script,
 * starts the run, and then uses Taken and AnswerTaken as a pair to learn that the client has got
 * past a point in it. Lookups of cards and buttons go through View(), so ids are searched under
 * the game view and not in the whole frame. Failed lookups come back as null, false, -1, a zero
 * rectangle or a bracketed text, so a test can report them.
 */
#include <windows.h>

#include "tests/games/bull/banker-lobby/BankerBullRun.h"

#include <climits>

#include "platform-data/rosterly/UserRecords.h"
#include "shared/RoomRecords.h"
#include "tests/support/Pump.h"
#include "tools/windriver/WinDriver.h"

namespace BankerBullRun
{
using namespace LobbyRun;

namespace
{
constexpr size_t kMarkerSize = 200; // and up: sizes no other message of these games has

std::string Utf8(LPCWSTR psz)
{
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, psz, -1, nullptr, 0, nullptr, nullptr);
    // With length -1, n counts the terminating null, so the string is made one shorter and this
    // call writes that null onto the string's own terminator. If measuring failed, n is 0 and
    // nothing is written.
    std::string out(size_t(n > 0 ? n - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, psz, -1, out.data(), n, nullptr, nullptr);
    return out;
}
} // namespace

std::string GameName(const testing::TestParamInfo<const tagBankerBullGame*>& info)
{
    return Utf8(info.param->pszName);
}

void PrintTo(const tagBankerBullGame* pGame, std::ostream* pStream)
{
    *pStream << Utf8(pGame->pszName);
}

// Only a reference to the game is kept, so the game must outlive the run.
CBankerBullRun::CBankerBullRun(const tagBankerBullGame& game, LPCWSTR pszTag)
    : CTableGameRun(pszTag, game.pszName), m_Game(game)
{
}

std::string CBankerBullRun::Seated(const tagTable& table) const
{
    std::vector<TableGameRun::tagRoomUser> users;
    // A looker-on shares the own chair, so another user is put there as its player.
    if (table.cbSelfStatus == US_LOOKON)
        users.push_back({kSeatedID, "seated", m_Game.wSelfChair, US_READY, 1000});
    users.push_back({kSelfID, "me", m_Game.wSelfChair, table.cbSelfStatus, 1000});
    users.push_back({kPartnerID, "partner", m_Game.wPartnerChair, US_READY, 1000});
    users.insert(users.end(), table.others.begin(), table.others.end());
    return CTableGameRun::Seated(m_Game.wKind, table.dwRight, users, kSelfID);
}

std::string CBankerBullRun::CallTurn(WORD wChair, bool bFirst) const
{
    const tagBankerBullCallTurn turn{wChair, BYTE(bFirst ? 1 : 0)};
    return Game(SUB_S_BANKER_BULL_CALL_TURN, HexOf(turn));
}

std::string CBankerBullRun::StakeOpen(LONGLONG lMaxStake, WORD wBanker) const
{
    const tagBankerBullStakeOpen open{lMaxStake, wBanker};
    return Game(SUB_S_BANKER_BULL_STAKE_OPEN, HexOf(open));
}

std::string CBankerBullRun::PlayerLeft(WORD wChair) const
{
    const tagBankerBullPlayerLeft left{wChair};
    return Game(SUB_S_BANKER_BULL_PLAYER_LEFT, HexOf(left));
}

std::string CBankerBullRun::Stake(LONGLONG lStake) const
{
    const tagBankerBullStakeRequest stake{lStake};
    return "expect-game " + std::to_string(MDM_GF_GAME) + " " + std::to_string(SUB_C_BANKER_BULL_STAKE) + " " +
           HexOf(stake) + "\n";
}

std::string CBankerBullRun::Taken(int n)
{
    // The size tells the markers apart: Taken(2) sends 202 bytes, which the lobby logs as 206.
    return Game(SUB_S_BANKER_BULL_IGNORED, Bytes(kMarkerSize + size_t(n))) +
           Lines({"expect-game 200 " + std::to_string(SUB_C_BANKER_BULL_CONTROL_13)});
}

bool CBankerBullRun::AnswerTaken(int n, DWORD dwTimeout) const
{
    // The lobby logs the 1/2 packet: main and sub ahead of the data.
    const std::string strSent = "sent 1 2 " + std::to_string(4 + kMarkerSize + size_t(n));
    // Asked any earlier, the client could answer before the lobby had sent the messages to be
    // checked. Each of the two waits has the full timeout.
    if (WaitForLine(L"lobby.log", strSent, dwTimeout).empty())
        return false;
    // The count covers the whole run and each call asks once, so markers must be answered in
    // order, without gaps; a separate AskStillThere shifts the count too.
    return AskStillThere(size_t(n) + 1, dwTimeout);
}

bool CBankerBullRun::AskStillThere(size_t nAnswers, DWORD dwTimeout) const
{
    // Posted once, outside the polling below, so that one call asks for one answer.
    if (!PostToEngine(WM_USER + 1003))
        return false;
    return KivTest::PumpMessagesUntil(
        [&] { return Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_CONTROL_13).size() >= nAnswers; }, dwTimeout);
}

bool CBankerBullRun::PostToEngine(UINT uMessage, WPARAM wParam) const
{
    const HWND hEngine = EngineWindow();
    return hEngine != nullptr && WinDriver::PostMsg(hEngine, uMessage, wParam, 0);
}

HWND CBankerBullRun::OwnCards(bool bUpper) const
{
    const HWND hView = View();
    if (hView == nullptr)
        return nullptr;
    const int nID = int(bUpper ? m_Game.uUpperCardsId : m_Game.uLowerCardsId);
    HWND hLowest = nullptr;
    // Screen tops can be negative, so the search starts below any of them; the greatest top is the
    // lowest row.
    LONG nLowestTop = LONG_MIN;
    for (const WinDriver::WindowInfo& info : WinDriver::ListChildWindows(hView))
        if (info.nControlId == nID && info.hParent == hView && info.rcWindow.top > nLowestTop)
        {
            hLowest = info.hWnd;
            nLowestTop = info.rcWindow.top;
        }
    return hLowest;
}

// Gives -1 for a missing row, which CardsIn passes on, so it differs from an empty row's 0.
int CBankerBullRun::Width(HWND hRow)
{
    RECT rc{};
    return hRow != nullptr && ::GetWindowRect(hRow, &rc) ? int(rc.right - rc.left) : -1;
}

std::pair<int, int> CBankerBullRun::OwnRows(int nFiveWide) const
{
    return {CardsIn(OwnCards(true), nFiveWide), CardsIn(OwnCards(false), nFiveWide)};
}

int CBankerBullRun::CardsIn(HWND hRow, int nFiveWide)
{
    constexpr int kSpacing = 18;
    const int nWidth = Width(hRow);
    if (nWidth <= 0)
        return nWidth;
    // Each missing card narrows the row by one step: if five cards are 143 wide, a row of 107
    // holds 5 - 36 / 18 = 3.
    return BANKER_BULL_HAND_CARDS - (nFiveWide - nWidth) / kSpacing;
}

bool CBankerBullRun::ClickOwnCard(int nIndex) const
{
    constexpr int kSpacing = 18;
    const HWND hRow = OwnCards(true);
    RECT rc{};
    if (hRow == nullptr || !::GetClientRect(hRow, &rc))
        return false;
    // The bottom band: a raised card ends above it.
    const LPARAM lPoint = MAKELPARAM(nIndex * kSpacing + 5, rc.bottom - 5);
    DWORD_PTR dwResult = 0;
    // Sent and not posted, so the press is handled before the release goes out; a hung client ends
    // the wait with false.
    return ::SendMessageTimeoutW(hRow, WM_LBUTTONDOWN, MK_LBUTTON, lPoint, SMTO_ABORTIFHUNG, 10000, &dwResult) != 0 &&
           ::SendMessageTimeoutW(hRow, WM_LBUTTONUP, 0, lPoint, SMTO_ABORTIFHUNG, 10000, &dwResult) != 0;
}

HWND CBankerBullRun::Button(UINT nID) const
{
    // Under the view: the frame's own buttons share some of these ids.
    const HWND hView = View();
    return hView != nullptr ? WinDriver::FindChildById(hView, int(nID)) : nullptr;
}

bool CBankerBullRun::WaitVisible(UINT nID, bool bVisible, DWORD dwTimeout) const
{
    // A loaded machine can take longer than the frame lookup's own wait to show the frame.
    HWND hButton = nullptr;
    return KivTest::PumpMessagesUntil(
        [&] {
            // The handle is kept between polls, since each lookup may wait for the frame; it is
            // looked up again only when missing or destroyed.
            if (hButton == nullptr || !::IsWindow(hButton))
                hButton = Button(nID);
            // A button not found satisfies neither wait, not even the one for hidden.
            return hButton != nullptr && WinDriver::Describe(hButton).bVisible == bVisible;
        },
        dwTimeout);
}

bool CBankerBullRun::Hidden(UINT nID) const
{
    const HWND hButton = Button(nID);
    // The window can go away after it was found, so its existence is checked last; otherwise a
    // closing client could pass as one with a hidden button.
    return hButton != nullptr && !WinDriver::Describe(hButton).bVisible && ::IsWindow(hButton);
}

// Not the opposite of Hidden: for a missing button both are false.
bool CBankerBullRun::Visible(UINT nID) const
{
    const HWND hButton = Button(nID);
    return hButton != nullptr && WinDriver::Describe(hButton).bVisible;
}

std::wstring CBankerBullRun::Caption(UINT nID) const
{
    std::wstring strText;
    const HWND hButton = Button(nID);
    // The failure is returned as text, so a failed comparison shows which id was missing.
    if (hButton == nullptr || !WinDriver::ReadText(hButton, strText))
        return L"<no button " + std::to_wstring(nID) + L">";
    return strText;
}

std::wstring CBankerBullRun::Chat() const
{
    std::wstring strChat;
    const HWND hFrame = FrameWindow();
    if (hFrame == nullptr || !WinDriver::ReadText(WinDriver::FindChildById(hFrame, kPanelChat), strChat))
        return L"<no chat>";
    return strChat;
}

HWND CBankerBullRun::View() const
{
    const HWND hFrame = FrameWindow(10000);
    return hFrame != nullptr ? WinDriver::FindChildById(hFrame, kGameViewID) : nullptr;
}

RECT CBankerBullRun::ViewOnScreen() const
{
    RECT rc{};
    const HWND hView = View();
    if (hView == nullptr || !::GetClientRect(hView, &rc))
        return rc;
    ::MapWindowPoints(hView, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}
} // namespace BankerBullRun
