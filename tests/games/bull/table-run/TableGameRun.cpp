/*
 * Turns a test's seating, messages and scenes into lines of the lobby script, and finds the
 * running client's windows and log lines. The constructor makes a room name; Seated writes it into
 * the script and FrameWindow looks for it in a window's caption, so both must use the same name.
 * Cue and GiveCue meet in a file named after the cue: the script waits for it and the test writes
 * it.
 */
#include <windows.h>

#include "tests/games/bull/table-run/TableGameRun.h"

#include "shared/RoomRecords.h"
#include "tools/windriver/WinDriver.h"

namespace TableGameRun
{
using namespace LobbyRun;

namespace
{
std::string Utf8(const std::wstring& text)
{
    // The first call only measures. The length is passed explicitly, so no terminator is counted,
    // and an empty text gives 0 and an empty result.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

LONG g_nRoomCount = 0;
} // namespace

// Gives a fill command with the size, so Bytes(12) is "fill 12". Size 0 gives an empty string, for
// which Game and Scene leave out the data and the space before it.
std::string Bytes(size_t nSize)
{
    return nSize == 0 ? std::string() : "fill " + std::to_string(nSize);
}

std::string Game(WORD wSub, const std::string& strHex)
{
    return "send " + std::to_string(MDM_GF_GAME) + " " + std::to_string(wSub) + (strHex.empty() ? "" : " " + strHex) +
           "\n";
}

std::string Scene(BYTE cbStatus, const std::string& strHex)
{
    const BYTE cbGameStatus[2] = {cbStatus, 1};
    return Lines({"send 100 100 " + Hex(cbGameStatus, sizeof(cbGameStatus)),
                  "send 100 101" + (strHex.empty() ? "" : " " + strHex)});
}

CTableGameRun::CTableGameRun(LPCWSTR pszTag, LPCWSTR pszGame) : CLobbyRun(pszTag), m_strGame(pszGame)
{
    // The process id keeps apart test programs running side by side, the counter the runs within
    // one program.
    m_strRoomName = m_strGame + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                    std::to_wstring(::InterlockedIncrement(&g_nRoomCount));
    m_strRoom = Utf8(m_strRoomName);
}

std::string CTableGameRun::Seated(WORD wKind, DWORD dwRight, const std::vector<tagRoomUser>& users,
                                  DWORD dwSelfID) const
{
    std::string strLines = Lines({"client " + Utf8(m_strGame) + ".exe",
                                  "server kind=" + std::to_string(wKind) + " server=3 name=\"" + m_strRoom +
                                      "\" right=" + std::to_string(dwRight)});
    for (const tagRoomUser& user : users)
        strLines += Lines({"user id=" + std::to_string(user.dwUserID) + " nick=" + user.strNick +
                           " table=3 chair=" + std::to_string(user.wChair) +
                           " status=" + std::to_string(user.cbStatus) + " score=" + std::to_string(user.lScore)});
    // The users' lines stand ahead of the activation lines, and the expected game message comes
    // last.
    return strLines + Activated(dwSelfID, 30000) + Lines({"expect-game 100 1"});
}

std::string CTableGameRun::Cue(LPCWSTR pszName) const
{
    return "waitfile " + ScriptPath((std::wstring(L"cue.") + pszName).c_str()) + "\n";
}

void CTableGameRun::GiveCue(LPCWSTR pszName) const
{
    WriteText((std::wstring(L"cue.") + pszName).c_str(), "cue");
}

HWND CTableGameRun::FrameWindow(DWORD dwTimeout) const
{
    WinDriver::WindowQuery query;
    query.strTitle = m_strRoomName;
    query.bTitlePart = true;
    query.bVisibleOnly = true;
    return WinDriver::WaitForWindow(query, dwTimeout);
}

// The timeout covers the wait for the frame only. Its direct children are gone through once, so a
// frame that has no engine window yet gives null.
HWND CTableGameRun::EngineWindow(DWORD dwTimeout) const
{
    const HWND hFrame = FrameWindow(dwTimeout);
    // The frame's minimise button has the engine's id too.
    for (HWND hChild = hFrame != nullptr ? ::GetWindow(hFrame, GW_CHILD) : nullptr; hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        WCHAR szClass[64] = L"";
        ::GetClassNameW(hChild, szClass, ARRAYSIZE(szClass));
        if (::GetDlgCtrlID(hChild) == kEngineWndID && _wcsicmp(szClass, L"Button") != 0)
            return hChild;
    }
    return nullptr;
}

std::vector<std::string> CTableGameRun::Sent(WORD wMain, WORD wSub) const
{
    // The closing space ends the sub number, so the text for sub 1 isn't also the start of a line
    // for sub 10.
    return Starting(LobbyLog(), "game " + std::to_string(wMain) + " " + std::to_string(wSub) + " ");
}
} // namespace TableGameRun
