/*
 * Builds the lobby script lines that seat a frame client, and ties the run's files to them. A cue
 * is a file named after the log, such as frame.log.go for "go": the script waits for it and
 * GiveCue writes it, so both must build the same name.
 */
#include "tests/game-frame/support/FrameClientRun.h"

namespace FrameClientRun
{
using namespace LobbyRun;

std::string Room(const std::string& strClient, const std::string& strServerWords)
{
    // The extra words are joined straight to the closing quote, so they must bring their own
    // leading space.
    return Lines({"client " + strClient, "server kind=302 server=3 name=\"测试房\"" + strServerWords});
}

std::string TableThree()
{
    return Lines({
        "user id=10002 nick=looker table=3 chair=1 status=4",
        "user id=10001 nick=me table=3 chair=1",
        "user id=10004 nick=partner table=3 chair=2",
    });
}

CFrameClientRun::CFrameClientRun(LPCWSTR pszTag) : CLobbyRun(pszTag)
{
    SetEnvironment(L"KIV_FRAME_LOG", Path(L"frame.log"));
}

std::vector<std::string> CFrameClientRun::FrameLog() const
{
    return Log(L"frame.log");
}

std::string CFrameClientRun::Cue(LPCWSTR pszName) const
{
    return "waitfile " + ScriptPath((std::wstring(L"frame.log.") + pszName).c_str());
}

void CFrameClientRun::GiveCue(LPCWSTR pszName) const
{
    WriteText((std::wstring(L"frame.log.") + pszName).c_str(), "cue");
}

bool CFrameClientRun::StartThenClose(const std::string& strScript)
{
    return Start(strScript + ClosedWithinTheWait());
}
} // namespace FrameClientRun
