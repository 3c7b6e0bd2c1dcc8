#include <windows.h>

#include "tools/standin-server/RoomScenario.h"

#include <algorithm>
#include <random>

namespace
{
// The generator's raw numbers only: the standard fixes them, so a seed gives
// the same room with every library.
class CBotRandom
{
public:
    explicit CBotRandom(DWORD seed) : m_Engine(seed) {}
    DWORD Below(DWORD n) { return n == 0 ? 0 : DWORD(m_Engine() % n); }

private:
    std::mt19937 m_Engine;
};

std::wstring BotName(DWORD n)
{
    std::wstring digits = std::to_wstring(n);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), L'0');
    return L"玩家" + digits;
}

BYTE MemberOrder(CBotRandom& random)
{
    const DWORD roll = random.Below(100);
    return roll < 70 ? 0 : roll < 85 ? 1 : roll < 93 ? 2 : roll < 97 ? 3 : roll < 99 ? 4 : 5;
}

// Scores from a thousand to a few hundred million, most of them small.
LONGLONG BotScore(CBotRandom& random)
{
    LONGLONG scale = 1000;
    for (DWORD digits = random.Below(6); digits > 0; --digits)
        scale *= 10;
    return scale * LONGLONG(1 + random.Below(9)) + LONGLONG(random.Below(1000));
}

tagRoomUser MakeBot(WORD serverID, DWORD n, CBotRandom& random)
{
    tagRoomUser bot;
    bot.dwUserID = ROOM_BOT_BASE + DWORD(serverID) * ROOM_BOT_SPAN + n;
    bot.dwGameID = bot.dwUserID;
    bot.Nick = BotName(n);
    bot.cbGender = BYTE(random.Below(2));
    bot.wFaceID = WORD(random.Below(100));
    bot.cbMemberOrder = MemberOrder(random);
    bot.Score.lUserScore = BotScore(random);
    bot.Score.dwWinCount = random.Below(500);
    bot.Score.dwLostCount = random.Below(500);
    bot.Score.dwDrawCount = random.Below(50);
    bot.Score.dwFleeCount = random.Below(20);
    bot.Score.dwExperience =
        (bot.Score.dwWinCount + bot.Score.dwLostCount + bot.Score.dwDrawCount) * 3 + random.Below(100);
    return bot;
}
} // namespace

void AddRoomBots(tagRoomSetup& room, DWORD count, DWORD seed, std::vector<bool>& locked)
{
    const size_t chairs = room.wChairCount;
    const size_t tables = room.wTableCount;
    // Who holds each chair: the scenario's users first, the bots around them.
    std::vector<DWORD> seats(tables * chairs, 0);
    size_t freeChairs = seats.size();
    for (const tagRoomUser& user : room.Users)
    {
        if (!user.bHeld && user.wTableID < tables && user.wChairID < chairs && user.cbStatus != US_LOOKON)
        {
            seats[user.wTableID * chairs + user.wChairID] = user.dwUserID;
            --freeChairs;
        }
    }

    CBotRandom random(seed);
    const size_t first = room.Users.size();
    for (DWORD n = 1; n <= count; ++n)
    {
        tagRoomUser bot = MakeBot(room.wServerID, n, random);
        if (random.Below(3) != 0 && freeChairs > 0)
        {
            size_t table = random.Below(DWORD(tables));
            while (std::count(seats.begin() + table * chairs, seats.begin() + (table + 1) * chairs, 0) == 0)
                table = (table + 1) % tables;
            std::vector<WORD> open;
            for (size_t c = 0; c < chairs; ++c)
            {
                if (seats[table * chairs + c] == 0)
                    open.push_back(WORD(c));
            }
            const WORD chair = open[random.Below(DWORD(open.size()))];
            seats[table * chairs + chair] = bot.dwUserID;
            --freeChairs;
            bot.wTableID = WORD(table);
            bot.wChairID = chair;
            bot.cbStatus = US_SIT;
        }
        room.Users.push_back(std::move(bot));
    }

    // A table plays or waits as a whole; a lone player plays only at a table of one.
    std::vector<size_t> atTable(tables, 0);
    for (size_t i = first; i < room.Users.size(); ++i)
    {
        if (room.Users[i].wTableID != ROOM_NO_SEAT)
            ++atTable[room.Users[i].wTableID];
    }
    std::vector<BYTE> mode(tables, 0); // 0 waiting, 1 playing
    for (size_t t = 0; t < tables; ++t)
    {
        if (atTable[t] == 0)
            continue;
        mode[t] = atTable[t] >= std::min<size_t>(2, chairs) && random.Below(100) < 45 ? 1 : 0;
        if (random.Below(10) == 0)
            locked[t] = true;
    }
    for (size_t i = first; i < room.Users.size(); ++i)
    {
        tagRoomUser& bot = room.Users[i];
        if (bot.wTableID == ROOM_NO_SEAT)
            continue;
        bot.cbStatus = mode[bot.wTableID] != 0 ? US_PLAYING : random.Below(2) != 0 ? US_READY : US_SIT;
    }
}
