/*
 * Builds the script text and game records that the engine tests feed to the scripted lobby. Each
 * record starts zeroed and gets only the fields a round between chairs 1 and 2 needs, so the other
 * chairs stay out of play. The dealt scene reuses the hands of the deal record, so both show the
 * same cards.
 */
#include <windows.h>

#include "tests/games/bull/hornpool/engine/HornpoolRun.h"

#include <cstring>

#include "shared/ChannelRecords.h"
#include "shared/RoomRecords.h"

namespace HornpoolRun
{
using namespace LobbyRun;

// Sends a round start and expects the same amount back under sub 2, so a client that has closed or
// stays silent fails the script here.
std::string StillThere(LONGLONG lAmount)
{
    tagHornpoolStart start{lAmount};
    tagHornpoolAddScoreRequest add{lAmount};
    return Game(SUB_S_HORNPOOL_START, HexOf(start)) + "expect-game 200 2 " + HexOf(add) + "\n";
}

tagHornpoolSceneFree FreeScene()
{
    tagHornpoolSceneFree scene{};
    scene.dwDealInterval = kDealInterval;
    return scene;
}

tagHornpoolSceneStarted StartedScene(LONGLONG lBaseScore)
{
    tagHornpoolSceneStarted scene{};
    scene.lBaseScore = lBaseScore;
    // Only the own chair has added its score; the partner's stays 0.
    scene.lAddScore[kSelfChair] = lBaseScore;
    scene.cbPlaying[kSelfChair] = 1;
    scene.cbPlaying[kPartnerChair] = 1;
    scene.dwDealInterval = kDealInterval;
    return scene;
}

tagHornpoolSceneDealt DealtScene(LONGLONG lBaseScore, BYTE cbOwnOpenFlag)
{
    tagHornpoolSceneDealt scene{};
    const tagHornpoolSendCard deal = Deal();
    scene.cbPlaying[kSelfChair] = 1;
    scene.cbPlaying[kPartnerChair] = 1;
    scene.lBaseScore = lBaseScore;
    scene.lAddScore[kSelfChair] = lBaseScore;
    scene.lAddScore[kPartnerChair] = lBaseScore;
    scene.dwDealInterval = kDealInterval;
    std::memcpy(scene.cbCardData, deal.cbCardData, sizeof(scene.cbCardData));
    // Marks every chair unopened first; the own flag must be set after this or it would be
    // overwritten.
    std::memset(scene.cbOpenFlag, HORNPOOL_NOT_OPENED, sizeof(scene.cbOpenFlag));
    scene.cbOpenFlag[kSelfChair] = cbOwnOpenFlag;
    return scene;
}

tagHornpoolSendCard Deal()
{
    tagHornpoolSendCard deal{};
    // The low four bits are the face: 1 + 9 + 10 = 20 makes a bull, leaving J and 5. The partner's
    // is 2 + 3 + 5 = 10, leaving 7 and K.
    const BYTE cbSelf[HORNPOOL_HAND_CARDS] = {0x01, 0x09, 0x0A, 0x1B, 0x25};
    const BYTE cbPartner[HORNPOOL_HAND_CARDS] = {0x12, 0x13, 0x15, 0x37, 0x3D};
    std::memcpy(deal.cbCardData[kSelfChair], cbSelf, sizeof(cbSelf));
    std::memcpy(deal.cbCardData[kPartnerChair], cbPartner, sizeof(cbPartner));
    return deal;
}

tagHornpoolGameEnd GameEnd(LONGLONG lOwnScore)
{
    tagHornpoolGameEnd end{};
    // The two scores cancel out: 20 gives +20 and -20, with last columns of 1020 and 980.
    end.lGameScore[kSelfChair] = lOwnScore;
    end.lGameScore[kPartnerChair] = -lOwnScore;
    end.lLastColumn[kSelfChair] = 1000 + lOwnScore;
    end.lLastColumn[kPartnerChair] = 1000 - lOwnScore;
    end.wStartChair = kPartnerChair;
    return end;
}

std::string CHornpoolRun::Seated(const tagTable& table) const
{
    std::vector<TableGameRun::tagRoomUser> users;
    // A looker-on shares chair 1, so another user is seated there first to be watched.
    if (table.cbSelfStatus == US_LOOKON)
        users.push_back({10003, "seated", kSelfChair, US_SIT, 1000});
    users.push_back({kSelfID, "me", kSelfChair, table.cbSelfStatus, table.lSelfScore});
    users.push_back({kPartnerID, "partner", kPartnerChair, US_SIT, 1000});
    return CTableGameRun::Seated(16, table.dwRight, users, kSelfID);
}
} // namespace HornpoolRun
