// A frame client (FrameClient.exe, FrameClientD3D.exe) under the scripted lobby: its frame
// log in the run's folder, the cues the lobby's script waits for, and the room and table
// the frame tests seat it at.
#pragma once

#include <string>
#include <vector>

#include "tests/tools/scripted-lobby/LobbyRun.h"

namespace FrameClientRun
{
// Script lines: the client program and the room's server; strServerWords follow its name.
std::string Room(const std::string& strClient, const std::string& strServerWords = "");
// Script lines: the own user (10001) at table 3 chair 1, one looking on at that chair and a
// partner at chair 2.
std::string TableThree();

class CFrameClientRun : public LobbyRun::CLobbyRun
{
public:
    // The client writes its frame log (KIV_FRAME_LOG) to frame.log.
    explicit CFrameClientRun(LPCWSTR pszTag);

    std::vector<std::string> FrameLog() const;
    // The script line that waits for the cue; GiveCue gives it.
    std::string Cue(LPCWSTR pszName) const;
    void GiveCue(LPCWSTR pszName) const;
    // Starts the lobby with the script followed by the close within the launcher's wait.
    bool StartThenClose(const std::string& strScript);
};
} // namespace FrameClientRun
