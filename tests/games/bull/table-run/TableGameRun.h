// A table game program under the scripted lobby: the room and table a test seats it at,
// messages and scenes as script lines, cues between the script and the test, and the
// windows of the running client. Each game's run says who sits where.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/tools/scripted-lobby/LobbyRun.h"

namespace TableGameRun
{
constexpr int kEngineWndID = 100;
constexpr DWORD kRightGameControl = 0x20000000;

template <class T>
std::string HexOf(const T& record)
{
    return LobbyRun::Hex(&record, sizeof(record));
}

// Script data: "" for an empty message, else hex.
std::string Bytes(size_t nSize);

// Script lines: a game message (main 200), and a scene with its game status.
std::string Game(WORD wSub, const std::string& strHex);
std::string Scene(BYTE cbStatus, const std::string& strHex);

// A user of the room's "user" line: at the own table 3 when it has a chair.
struct tagRoomUser
{
    DWORD dwUserID;
    std::string strNick;
    WORD wChair;
    BYTE cbStatus;
    LONGLONG lScore;
};

class CTableGameRun : public LobbyRun::CLobbyRun
{
public:
    // pszGame is the program's name without ".exe".
    CTableGameRun(LPCWSTR pszTag, LPCWSTR pszGame);

    // The room (its name is this run's own, so its frame window is found by its caption),
    // the table and the client started, configured and activated as dwSelfID.
    std::string Seated(WORD wKind, DWORD dwRight, const std::vector<tagRoomUser>& users, DWORD dwSelfID) const;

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
    std::wstring m_strGame;
    std::string m_strRoom; // UTF-8
    std::wstring m_strRoomName;
};
} // namespace TableGameRun
