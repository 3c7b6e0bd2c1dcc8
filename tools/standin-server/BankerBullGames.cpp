// The two banker-calling bull games as the host sees them: chairs, clocks, the
// card rules of their logic and their records over the chair count.
#include <windows.h>

#include "tools/standin-server/BankerBullHost.h"

#include "games/bull/common/BullRules.h"
#include "games/bull/hornduel/HornduelLogic.h"
#include "games/bull/hornquad/HornquadLogic.h"
#include "shared/games/HornduelRecords.h"
#include "shared/games/HornquadRecords.h"

#include <cstddef>
#include <cstring>

namespace
{
// Turns the host's arrays, which run to BANKER_BULL_MAX_CHAIRS, into the records of a game with N
// chairs. Each copy takes its length from the record's own field, so a record gets just the
// leading chairs it has room for. N must not exceed BANKER_BULL_MAX_CHAIRS, or the copies would
// read past the host's arrays.
template <WORD N, class Deal>
struct tagRecordsOf
{
    static std::vector<BYTE> DealBytes(const BYTE cards[BANKER_BULL_MAX_CHAIRS][BANKER_BULL_HAND_CARDS])
    {
        // The cards lead the record; Hornduel's pad byte after them stays 0.
        static_assert(offsetof(Deal, cbHandCard) == 0);
        std::vector<BYTE> bytes(sizeof(Deal), 0);
        // The hands lie chair after chair without gaps, so one copy of the field's length brings
        // over whole hands, chair 0 first.
        std::memcpy(bytes.data(), cards, sizeof(Deal::cbHandCard));
        return bytes;
    }
    static std::vector<BYTE> EndBytes(const LONGLONG scores[BANKER_BULL_MAX_CHAIRS])
    {
        tagBankerBullGameEnd<N> end{};
        std::memcpy(end.lGameScore, scores, sizeof(end.lGameScore));
        return RecordBytes(end);
    }
    template <class Scene>
    static void History(Scene& out, const tagBankerBullSceneData& scene)
    {
        std::memcpy(out.lLastScore, scene.lLastScore, sizeof(out.lLastScore));
        std::memcpy(out.lTotalScore, scene.lTotalScore, sizeof(out.lTotalScore));
    }
    // Shared by the stake and open scenes, whose records both have these fields. The call scene
    // has no banker or stakes to show yet and takes only the history.
    template <class Scene>
    static void Stakes(Scene& out, const tagBankerBullSceneData& scene)
    {
        std::memcpy(out.cbPlayStatus, scene.cbPlayStatus, sizeof(out.cbPlayStatus));
        out.cbLateJoin = scene.cbLateJoin;
        out.lMaxStake = scene.lMaxStake;
        std::memcpy(out.lTableStake, scene.lTableStake, sizeof(out.lTableStake));
        out.wBankerUser = scene.wBanker;
        History(out, scene);
    }
    static std::vector<BYTE> SceneBytes(const tagBankerBullSceneData& scene)
    {
        switch (scene.cbStatus)
        {
        case BANKER_BULL_STATUS_CALL:
        {
            tagBankerBullSceneCall<N> out{};
            out.wCallUser = scene.wCallUser;
            out.cbLateJoin = scene.cbLateJoin;
            std::memcpy(out.cbPlayStatus, scene.cbPlayStatus, sizeof(out.cbPlayStatus));
            History(out, scene);
            return RecordBytes(out);
        }
        case BANKER_BULL_STATUS_STAKE:
        {
            tagBankerBullSceneStake<N> out{};
            Stakes(out, scene);
            return RecordBytes(out);
        }
        case BANKER_BULL_STATUS_OPEN:
        {
            tagBankerBullSceneOpen<N> out{};
            Stakes(out, scene);
            std::memcpy(out.cbHandCard, scene.cbHandCard, sizeof(out.cbHandCard));
            std::memcpy(out.cbOpenFlag, scene.cbOpenFlag, sizeof(out.cbOpenFlag));
            return RecordBytes(out);
        }
        default: break;
        }
        // A free table, and any status without a case above, gets the record that carries nothing
        // but the score history.
        tagBankerBullSceneFree<N> out{};
        History(out, scene);
        return RecordBytes(out);
    }
};

// Shared by the functions below, whose addresses go into the game tables and which therefore carry
// no logic object of their own.
const CHornduelLogic kDuelLogic;
const CHornquadLogic kQuadLogic;

BYTE DuelType(const BYTE cards[BANKER_BULL_HAND_CARDS])
{
    return kDuelLogic.GetHandType(cards, BANKER_BULL_HAND_CARDS);
}

bool DuelBeats(const BYTE first[BANKER_BULL_HAND_CARDS], const BYTE next[BANKER_BULL_HAND_CARDS], BYTE firstFlag,
               BYTE nextFlag)
{
    return kDuelLogic.CompareHands(first, next, BANKER_BULL_HAND_CARDS, firstFlag, nextFlag);
}

LONGLONG DuelMultiple(const BYTE cards[BANKER_BULL_HAND_CARDS])
{
    return kDuelLogic.GetHandMultiple(cards, BANKER_BULL_HAND_CARDS);
}

// Hornquad's logic values hands (0-10, no special hands) but neither compares nor
// pays: the host compares by the same rules over that value, and pays by Hornduel's
// multiples, which are the same (its special hands are bull-bull here, and both pay 5).
BYTE QuadValue(const BYTE cards[BANKER_BULL_HAND_CARDS])
{
    // The logic gets a copy, so the caller's hand stays as dealt whatever is done to the buffer.
    BYTE copy[BANKER_BULL_HAND_CARDS];
    std::memcpy(copy, cards, sizeof(copy));
    return kQuadLogic.GetBullValue(copy, BANKER_BULL_HAND_CARDS);
}

// Both values are worked out from the cards on the spot; the flags are handed on beside them and
// do not stand in for them.
bool QuadBeats(const BYTE first[BANKER_BULL_HAND_CARDS], const BYTE next[BANKER_BULL_HAND_CARDS], BYTE firstFlag,
               BYTE nextFlag)
{
    return CBullRules::CompareHands(first, next, BANKER_BULL_HAND_CARDS, firstFlag, nextFlag, QuadValue(first),
                                    QuadValue(next));
}

using Duel = tagRecordsOf<HORNDUEL_CHAIRS, tagHornduelDeal>;
using Quad = tagRecordsOf<HORNQUAD_CHAIRS, tagHornquadDeal>;
} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid for any
// host. The 10 is the clock in seconds: with no timeout in the setup, a stage gets 10 * 1000 =
// 10000 ms plus the grace.
const tagBankerBullGame& HornduelGame()
{
    static const tagBankerBullGame kGame = {
        L"hornduel",      HORNDUEL_CHAIRS, 10,           &GetHornduelMessageTable, {&DuelType, &DuelBeats, &DuelMultiple},
        &Duel::DealBytes, &Duel::EndBytes, &Duel::SceneBytes};
    return kGame;
}

// The clock of 30 seconds makes the fallback timeout 30000 ms plus the grace. Pay goes through
// DuelMultiple, so a change to Hornduel's multiples changes the pay here too.
const tagBankerBullGame& HornquadGame()
{
    static const tagBankerBullGame kGame = {
        L"hornquad",      HORNQUAD_CHAIRS, 30,           &GetHornquadMessageTable, {&QuadValue, &QuadBeats, &DuelMultiple},
        &Quad::DealBytes, &Quad::EndBytes, &Quad::SceneBytes};
    return kGame;
}
