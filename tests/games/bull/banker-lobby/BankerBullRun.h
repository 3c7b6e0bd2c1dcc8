// Hornduel.exe and Hornquad.exe under the scripted lobby: what the engine tests of the two
// banker-calling bull games need to know of a game (its sizes, subs, clocks, seats and
// records) and a run of its client. The tests (BankerBull*Tests.cpp) are parameterised by
// the game; each game's test program gives its tagBankerBullGame and instantiates them.
#pragma once

#include <windows.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "games/bull/common/BankerBullView.h"
#include "shared/games/BankerBullRecords.h"
#include "tests/games/bull/table-run/TableGameRun.h"

namespace BankerBullRun
{
using TableGameRun::Bytes;
using TableGameRun::Game;
using TableGameRun::HexOf;
using TableGameRun::kRightGameControl;
using TableGameRun::Scene;

constexpr DWORD kSelfID = 10001;
constexpr DWORD kPartnerID = 10004;
constexpr DWORD kSeatedID = 10003; // at the own chair when the own user looks on

// The view's buttons (BankerBullRes ids) in the order of their stakes: M/1, M/2, M/3, M/4.
constexpr UINT kIdStake[4] = {BankerBullRes::kIdStake4, BankerBullRes::kIdStake3, BankerBullRes::kIdStake2,
                              BankerBullRes::kIdStake1};
constexpr int kGameViewID = 201; // the frame's child
// The side panel's chat view.
constexpr int kPanelChat = 1004;

using tagHand = std::array<BYTE, BANKER_BULL_HAND_CARDS>;
const tagHand kFaceCards = {0x0B, 0x1C, 0x2D, 0x3D, 0x2C}; // five face cards
const tagHand kBullThree = {0x09, 0x14, 0x27, 0x33, 0x3D}; // 9 4 7 3 K: bull 3
const tagHand kNoBull = {0x02, 0x14, 0x26, 0x38, 0x09};    // 2 4 6 8 9
const tagHand kBullFive = {0x01, 0x12, 0x23, 0x34, 0x05};  // A 2 3 4 5: bull 5

// A record of one exact size the client takes (a scene's sub is its status).
struct tagRecordRow
{
    WORD wSub;
    size_t nSize;
};

// An administrator reply and the control window's log line for it.
struct tagReplyRow
{
    WORD wSub;
    size_t nSize;      // for a reply of any size: what the test sends
    const char* pszOp; // the operation's log line, before the record; "result null" whole
};

// A control window's request and the game command the server gets.
struct tagRelayRow
{
    int nButton; // the stand-in control window's button
    UINT uMessage;
    WORD wSub;
    size_t nSize;
};

// Whether the administrator button shows, for a user with or without the right, a module
// that makes its window or not, in the scene of a status.
struct tagAdminButtonRow
{
    bool bRight;
    bool bWindow;
    BYTE cbStatus;
    bool bShown;
};

// The game's records as script data, with the own user and the partner playing.
class CRecords
{
public:
    virtual ~CRecords() = default;
    virtual std::string FreeScene() const = 0;
    virtual std::string CallScene(WORD wCallUser) const = 0;
    virtual std::string StakeScene(LONGLONG lMaxStake, WORD wBanker) const = 0;
    virtual std::string OpenScene(WORD wBanker, const tagHand& own, BYTE cbOwnOpenFlag) const = 0;
    virtual std::string Deal(const tagHand& own, const tagHand& partner) const = 0;
    virtual std::string GameEnd(LONGLONG lOwnScore, LONGLONG lPartnerScore) const = 0;
};

struct tagBankerBullGame
{
    LPCWSTR pszName; // the program without ".exe"
    WORD wKind;
    WORD wChairs;
    WORD wSelfChair;
    WORD wPartnerChair;
    WORD wOwnViewChair;
    DWORD dwTurnMs; // the stake timer and the clocks
    std::vector<tagRecordRow> gameRows;
    std::vector<tagRecordRow> sceneRows;
    std::vector<WORD> ignoredSubs; // any size, accepted and dropped
    std::vector<WORD> unknownSubs;
    std::vector<tagReplyRow> replies;
    std::vector<tagRelayRow> relays;
    std::vector<tagAdminButtonRow> adminButton;
    // Where view chair v's banker mark is drawn, in a view of cx x cy.
    POINT (*BankerMark)(WORD wViewChair, int cx, int cy);
    bool bDeletesControlWindow; // at exit (else it keeps the window and module until the end)
    int nBankerFlagSize;   // the flag picture's side
    COLORREF crBankerFlag; // its fill
    std::shared_ptr<const CRecords> records;
    // The own hand's card rows (the other chairs' rows may share the ids: the own one is
    // the lowest on the screen).
    UINT uUpperCardsId;
    UINT uLowerCardsId;
    bool bSplitOnSelection; // a selection that forms a bull splits the hand at once
    bool bArrangeUndoes;    // the re-arrange button restores the five cards (else arranges them)

    // The size of a game message's row, 0 without one.
    size_t SizeOf(WORD wSub) const
    {
        for (const tagRecordRow& row : gameRows)
            if (row.wSub == wSub)
                return row.nSize;
        return 0;
    }
    WORD ViewChair(WORD wChair) const { return WORD((wChair + wChairs * 3 / 2 - wSelfChair) % wChairs); }
};

// Records over the chair count, for each game's CRecords.
template <WORD N, class DealRecord>
class CRecordsOf : public CRecords
{
public:
    CRecordsOf(WORD wSelf, WORD wPartner) : m_wSelf(wSelf), m_wPartner(wPartner) {}

    std::string FreeScene() const override
    {
        tagBankerBullSceneFree<N> scene{};
        scene.lLastScore[m_wSelf] = 5;
        scene.lTotalScore[m_wSelf] = 50;
        return HexOf(scene);
    }
    std::string CallScene(WORD wCallUser) const override
    {
        tagBankerBullSceneCall<N> scene{};
        scene.wCallUser = wCallUser;
        Playing(scene.cbPlayStatus);
        return HexOf(scene);
    }
    std::string StakeScene(LONGLONG lMaxStake, WORD wBanker) const override
    {
        tagBankerBullSceneStake<N> scene{};
        Playing(scene.cbPlayStatus);
        scene.lMaxStake = lMaxStake;
        scene.wBankerUser = wBanker;
        return HexOf(scene);
    }
    std::string OpenScene(WORD wBanker, const tagHand& own, BYTE cbOwnOpenFlag) const override
    {
        tagBankerBullSceneOpen<N> scene{};
        Playing(scene.cbPlayStatus);
        scene.lMaxStake = 10;
        scene.lTableStake[wBanker == m_wSelf ? m_wPartner : m_wSelf] = 10;
        scene.wBankerUser = wBanker;
        std::memcpy(scene.cbHandCard[m_wSelf], own.data(), own.size());
        std::memcpy(scene.cbHandCard[m_wPartner], kBullFive.data(), kBullFive.size());
        std::memset(scene.cbOpenFlag, BANKER_BULL_NOT_OPENED, sizeof(scene.cbOpenFlag));
        scene.cbOpenFlag[m_wSelf] = cbOwnOpenFlag;
        return HexOf(scene);
    }
    std::string Deal(const tagHand& own, const tagHand& partner) const override
    {
        DealRecord deal{};
        std::memcpy(deal.cbHandCard[m_wSelf], own.data(), own.size());
        std::memcpy(deal.cbHandCard[m_wPartner], partner.data(), partner.size());
        return HexOf(deal);
    }
    std::string GameEnd(LONGLONG lOwnScore, LONGLONG lPartnerScore) const override
    {
        tagBankerBullGameEnd<N> end{};
        end.lGameScore[m_wSelf] = lOwnScore;
        end.lGameScore[m_wPartner] = lPartnerScore;
        return HexOf(end);
    }

private:
    void Playing(BYTE (&cbPlayStatus)[N]) const
    {
        cbPlayStatus[m_wSelf] = 1;
        cbPlayStatus[m_wPartner] = 1;
    }

    WORD m_wSelf;
    WORD m_wPartner;
};

struct tagTable
{
    BYTE cbSelfStatus = 3; // 2 seated, 3 ready, 4 looking on (at the own chair)
    DWORD dwRight = 0;     // the own user's right (3/102)
    std::vector<TableGameRun::tagRoomUser> others; // at the table besides the own user and the partner
};

class CBankerBullRun : public TableGameRun::CTableGameRun
{
public:
    CBankerBullRun(const tagBankerBullGame& game, LPCWSTR pszTag);

    std::string Seated(const tagTable& table = tagTable()) const;

    // Script lines of the game's own records.
    std::string CallTurn(WORD wChair, bool bFirst) const;
    std::string StakeOpen(LONGLONG lMaxStake, WORD wBanker) const;
    std::string PlayerLeft(WORD wChair) const;
    std::string Stake(LONGLONG lStake) const; // the client's sub 2, as expect-game waits for it

    // Shows that everything the lobby sent before is taken: script lines that send a
    // marker the game ignores (107, of a size of its own for each n) and then wait for the
    // client's sub 13; AnswerTaken waits for the marker to be sent and asks the client for
    // sub 13 (the control window's empty request), which it sends only when still running.
    static std::string Taken(int n);
    // Markers are numbered from 0 in the order of the script; AnswerTaken(n) returns once
    // the client sent its (n + 1)th sub 13.
    bool AnswerTaken(int n, DWORD dwTimeout = 60000) const;
    // Asks for sub 13 without a marker; true once the client sent nAnswers of them.
    bool AskStillThere(size_t nAnswers, DWORD dwTimeout = 60000) const;
    // Posts a view message to the engine window, as the view's buttons send it.
    bool PostToEngine(UINT uMessage, WPARAM wParam = 0) const;

    // The own hand's upper or lower card row; null when not found.
    HWND OwnCards(bool bUpper) const;
    // The cards the row holds: its width against the width of five (cards fan 18 apart).
    static int CardsIn(HWND hRow, int nFiveWide);
    static int Width(HWND hRow);
    // The own rows' card counts, upper and lower.
    std::pair<int, int> OwnRows(int nFiveWide) const;
    // Clicks the nth card of the own upper row where only a lowered card is, as the mouse does.
    bool ClickOwnCard(int nIndex) const;

    // The view's button of that id, once the frame is there; null when not found.
    HWND Button(UINT nID) const;
    // Waits until the button's visibility is bVisible.
    bool WaitVisible(UINT nID, bool bVisible, DWORD dwTimeout = 20000) const;
    bool Visible(UINT nID) const;
    // The button is there and hidden (a client that has ended has no hidden buttons).
    bool Hidden(UINT nID) const;
    std::wstring Caption(UINT nID) const;
    std::wstring Chat() const;
    // The frame's game view; its client rectangle on the screen.
    HWND View() const;
    RECT ViewOnScreen() const;

    const tagBankerBullGame& Info() const { return m_Game; }

private:
    const tagBankerBullGame& m_Game;
};

// The tests' fixtures, one suite per file, each run for the game its program gives:
//   KIV_BANKER_BULL_ENGINE_TESTS(Hornduel, kHornduel);
class CBankerBullTest : public testing::TestWithParam<const tagBankerBullGame*>
{
protected:
    const tagBankerBullGame& G() const { return *GetParam(); }
};
std::string GameName(const testing::TestParamInfo<const tagBankerBullGame*>& info);
// The game's name in test names and messages.
void PrintTo(const tagBankerBullGame* pGame, std::ostream* pStream);
} // namespace BankerBullRun

class BankerBullEngineSizes : public BankerBullRun::CBankerBullTest
{
};
class BankerBullEnginePlay : public BankerBullRun::CBankerBullTest
{
};
class BankerBullEngineControl : public BankerBullRun::CBankerBullTest
{
};
// Reads the screen: in a program of its own, which runs alone on its display.
class BankerBullEngineScreen : public BankerBullRun::CBankerBullTest
{
};

#define KIV_BANKER_BULL_ENGINE_TESTS(prefix, game)                                                         \
    INSTANTIATE_TEST_SUITE_P(prefix, BankerBullEngineSizes, testing::Values(&game), BankerBullRun::GameName);   \
    INSTANTIATE_TEST_SUITE_P(prefix, BankerBullEnginePlay, testing::Values(&game), BankerBullRun::GameName);    \
    INSTANTIATE_TEST_SUITE_P(prefix, BankerBullEngineControl, testing::Values(&game), BankerBullRun::GameName)
#define KIV_BANKER_BULL_ENGINE_SCREEN_TESTS(prefix, game)                                                  \
    INSTANTIATE_TEST_SUITE_P(prefix, BankerBullEngineScreen, testing::Values(&game), BankerBullRun::GameName)
