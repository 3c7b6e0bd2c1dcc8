// Hornpool.exe under the scripted lobby: the room and table the engine tests seat it at, the
// game's records as script data, and the windows of the running client.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shared/games/HornpoolRecords.h"
#include "tests/tools/scripted-lobby/LobbyRun.h"

namespace HornpoolRun
{
constexpr DWORD kSelfID = 10001;    // at chair 1
constexpr DWORD kPartnerID = 10004; // at chair 2
constexpr WORD kSelfChair = 1;
constexpr WORD kPartnerChair = 2;
constexpr DWORD kDealInterval = 20; // ms a card
constexpr DWORD kRightGameControl = 0x20000000;
constexpr int kEngineWndID = 100;

template <class T>
std::string HexOf(const T& record)
{
    return LobbyRun::Hex(&record, sizeof(record));
}

// Script data: "" for an empty message, else hex.
std::string Bytes(size_t nSize);

// Script lines.
std::string Game(WORD wSub, const std::string& strHex);
std::string Scene(BYTE cbStatus, const std::string& strHex);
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

class CHornpoolRun : public LobbyRun::CLobbyRun
{
public:
    explicit CHornpoolRun(LPCWSTR pszTag);

    // The room (its name is this run's own, so its frame window is found by its caption),
    // the table and the client started, configured and activated.
    std::string Seated(const tagTable& table = tagTable()) const;

    // Script line that waits for the cue; GiveCue gives it.
    std::string Cue(LPCWSTR pszName) const;
    void GiveCue(LPCWSTR pszName) const;

    // The client's frame window (visible, with this run's room in its caption) and its
    // engine window (the frame's child 100 that is no button); null when not found in time.
    HWND FrameWindow(DWORD dwTimeout = 30000) const;
    HWND EngineWindow(DWORD dwTimeout = 30000) const;

    // The lobby log's "game <main> <sub> ..." lines of what the client sent.
    std::vector<std::string> Sent(WORD wMain, WORD wSub) const;

private:
    std::string m_strRoom; // UTF-8
    std::wstring m_strRoomName;
};
} // namespace HornpoolRun
