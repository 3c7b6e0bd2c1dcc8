// Hornpool.exe under the scripted lobby: the room and table the engine tests seat it at, the
// game's records as script data, and the windows of the running client.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shared/games/HornpoolRecords.h"
#include "tests/games/bull/table-run/TableGameRun.h"

namespace HornpoolRun
{
constexpr DWORD kSelfID = 10001;    // at chair 1
constexpr DWORD kPartnerID = 10004; // at chair 2
constexpr WORD kSelfChair = 1;
constexpr WORD kPartnerChair = 2;
constexpr DWORD kDealInterval = 20; // ms a card
using TableGameRun::kEngineWndID;
using TableGameRun::kRightGameControl;
using TableGameRun::HexOf;
using TableGameRun::Bytes;
using TableGameRun::Game;
using TableGameRun::Scene;

// The client must still be there: a round start it answers with sub 2 of the same amount.
std::string StillThere(LONGLONG lAmount);

// Records with the two seated chairs playing.
tagHornpoolSceneFree FreeScene();
tagHornpoolSceneStarted StartedScene(LONGLONG lBaseScore);
tagHornpoolSceneDealt DealtScene(LONGLONG lBaseScore, BYTE cbOwnOpenFlag);
tagHornpoolSendCard Deal();
tagHornpoolGameEnd GameEnd(LONGLONG lOwnScore);

struct tagTable
{
    BYTE cbSelfStatus = 3;  // 2 seated, 3 ready, 4 looking on (at the partner's chair)
    SCORE lSelfScore = 1000;
    DWORD dwRight = 0;      // the own user's right (3/102)
};

class CHornpoolRun : public TableGameRun::CTableGameRun
{
public:
    explicit CHornpoolRun(LPCWSTR pszTag) : CTableGameRun(pszTag, L"Hornpool") {}

    // Hornpool's room, with the own user and the partner at the table.
    std::string Seated(const tagTable& table = tagTable()) const;
};
} // namespace HornpoolRun
