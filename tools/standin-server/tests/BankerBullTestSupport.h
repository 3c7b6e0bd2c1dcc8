#pragma once
// What the tests of the stand-in's Hornduel and Hornquad tables share: the two
// games as the tests see them (their rules restated over the games' card
// logic), the scenario, the players with links and the reading of what the
// host sends.
#include <winsock2.h>
#include <windows.h>

#include "shared/games/BankerBullRecords.h"
#include "tools/standin-server/tests/TableGameTestSupport.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline constexpr LONGLONG kBase = 100;
inline constexpr DWORD kAlice = 1001;
inline constexpr DWORD kBob = 1002;
inline constexpr DWORD kCarol = 1003;
inline constexpr DWORD kDave = 1004;
inline constexpr LONGLONG kAliceScore = 10000;
inline constexpr LONGLONG kBobScore = 5000;
inline constexpr LONGLONG kCarolScore = 3000;
inline constexpr LONGLONG kBotScore = 2000;
inline constexpr WORD kMaxChairs = 4;

using Cards = std::array<std::array<BYTE, 5>, kMaxChairs>;
using Scores = std::array<LONGLONG, kMaxChairs>;

// What differs between the two games for these tests.
struct tagGame
{
    const char* name;
    WORD server; // the room's server id and kind id
    WORD chairs;
    size_t dealSize;
    size_t endSize;
    BYTE (*Value)(const BYTE* cards);     // 0 no bull
    bool (*Beats)(const BYTE* a, const BYTE* b); // a (the banker) beats b
    LONGLONG (*Times)(const BYTE* cards);
};
extern const tagGame kDuel;
extern const tagGame kQuad;

// Table 0 is free; at table 1 the users without a link hold chair 1 (and, for
// Hornquad, chairs 2 and 3).
std::string Scenario(const tagGame& game, const std::string& roomKeys = "", DWORD seed = 7);
DWORD Bot(const tagGame& game, WORD chair);
bool Enter(CRoomServer& server, const tagGame& game, CLogonLink& link, const std::wstring& account);

// A user with a link in the game's room, seated by the test.
struct tagSeat
{
    CLogonLink Link;
    DWORD dwUser = 0;
    WORD wChair = 0;
    LONGLONG lScore = 0;
};
std::unique_ptr<tagSeat> NewSeat(CRoomServer& server, const tagGame& game, const std::wstring& account, DWORD user,
                                 WORD chair, LONGLONG score);
// Alice at chair 0 of table 1 with the users without a link; she asks her scene
// and gets ready, the round starts once they are ready too.
std::unique_ptr<tagSeat> AliceWithBots(CRoomServer& server, const tagGame& game);
void SitAll(std::vector<tagSeat*> seats, WORD table);
void ReadyAll(std::vector<tagSeat*> seats);
tagSeat* AtChair(const std::vector<tagSeat*>& seats, WORD chair);

std::vector<BYTE> Call(bool call);
std::vector<BYTE> Stake(LONGLONG stake);
// The max stake as the host's rule states it, and its smallest offered stake.
LONGLONG MaxStake(LONGLONG score, LONGLONG banker, WORD others, LONGLONG times = 10);
LONGLONG Quarter(LONGLONG most);

Cards CardsOf(const tagGame& game, const tagFrame& deal);
Scores ScoresOf(const tagGame& game, const tagFrame& end);
// Every card of the playing chairs is a deck card, none twice; the others have none.
void ExpectOneDeck(const tagGame& game, const Cards& cards, const std::array<bool, kMaxChairs>& playing);
// The settlement as the rule states it: the banker against each player, the
// better hand wins the stake times its multiple; one who left loses its stake
// (times the winner's multiple once dealt).
Scores Settle(const tagGame& game, WORD banker, const Cards& cards, const Scores& stakes,
              const std::array<bool, kMaxChairs>& left = {}, bool dealt = true);
// Through the table's 4/101 that it plays no more: the room's 3/101 of each
// player, once, and those who stayed sitting again.
void ExpectRoomScores(CLogonLink& link, const std::vector<std::pair<DWORD, LONGLONG>>& expected,
                      const std::vector<DWORD>& gone = {});

tagFrame Last(const std::vector<tagFrame>& frames);
// The status the last 100/100 among the frames told.
BYTE StatusBefore(const std::vector<tagFrame>& frames);
// A scene asked for: its status and bytes.
std::pair<BYTE, tagFrame> SceneOf(CLogonLink& link);
// A scene of either game read by its layout over the chair count.
struct tagScene
{
    BYTE cbStatus = 0xEE;
    WORD wCallUser = 0xEEEE;
    BYTE cbLateJoin = 0xEE;
    std::vector<BYTE> Playing;
    LONGLONG lMaxStake = -1;
    Scores Stakes{};
    WORD wBanker = 0xEEEE;
    Cards Hands{};
    std::vector<BYTE> Opened;
    Scores Last{};
    Scores Total{};
};
tagScene ReadScene(const tagGame& game, CLogonLink& link);

// The link number the room logged for the user's logon.
std::string LinkOf(const CRoomServer& server, const tagGame& game, DWORD user);
// A line of the host at that table.
std::string HostLine(const tagGame& game, WORD table, const std::string& text);
