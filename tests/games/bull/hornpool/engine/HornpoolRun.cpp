#include <windows.h>

#include "tests/games/bull/hornpool/engine/HornpoolRun.h"

#include <cstring>

#include "shared/RoomRecords.h"
#include "tools/windriver/WinDriver.h"

namespace HornpoolRun
{
using namespace LobbyRun;

namespace
{
std::string Utf8(const std::wstring& text)
{
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

LONG g_nRoomCount = 0;
} // namespace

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
    std::memset(scene.cbOpenFlag, HORNPOOL_NOT_OPENED, sizeof(scene.cbOpenFlag));
    scene.cbOpenFlag[kSelfChair] = cbOwnOpenFlag;
    return scene;
}

tagHornpoolSendCard Deal()
{
    tagHornpoolSendCard deal{};
    const BYTE cbSelf[HORNPOOL_HAND_CARDS] = {0x01, 0x09, 0x0A, 0x1B, 0x25};
    const BYTE cbPartner[HORNPOOL_HAND_CARDS] = {0x12, 0x13, 0x15, 0x37, 0x3D};
    std::memcpy(deal.cbCardData[kSelfChair], cbSelf, sizeof(cbSelf));
    std::memcpy(deal.cbCardData[kPartnerChair], cbPartner, sizeof(cbPartner));
    return deal;
}

tagHornpoolGameEnd GameEnd(LONGLONG lOwnScore)
{
    tagHornpoolGameEnd end{};
    end.lGameScore[kSelfChair] = lOwnScore;
    end.lGameScore[kPartnerChair] = -lOwnScore;
    end.lLastColumn[kSelfChair] = 1000 + lOwnScore;
    end.lLastColumn[kPartnerChair] = 1000 - lOwnScore;
    end.wStartChair = kPartnerChair;
    return end;
}

CHornpoolRun::CHornpoolRun(LPCWSTR pszTag) : CLobbyRun(pszTag)
{
    m_strRoomName = L"Hornpool-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                    std::to_wstring(::InterlockedIncrement(&g_nRoomCount));
    m_strRoom = Utf8(m_strRoomName);
}

std::string CHornpoolRun::Seated(const tagTable& table) const
{
    std::string strUsers;
    if (table.cbSelfStatus == US_LOOKON)
        strUsers = Lines({"user id=10003 nick=seated table=3 chair=1 status=2 score=1000"});
    strUsers += Lines({
        "user id=10001 nick=me table=3 chair=1 status=" + std::to_string(table.cbSelfStatus) +
            " score=" + std::to_string(table.lSelfScore),
        "user id=10004 nick=partner table=3 chair=2 status=2 score=1000",
    });
    return Lines({"client Hornpool.exe",
                  "server kind=16 server=3 name=\"" + m_strRoom + "\" right=" + std::to_string(table.dwRight)}) +
           strUsers + Activated(kSelfID, 30000) + Lines({"expect-game 100 1"});
}

std::string CHornpoolRun::Cue(LPCWSTR pszName) const
{
    return "waitfile " + ScriptPath((std::wstring(L"cue.") + pszName).c_str()) + "\n";
}

void CHornpoolRun::GiveCue(LPCWSTR pszName) const
{
    WriteText((std::wstring(L"cue.") + pszName).c_str(), "cue");
}

HWND CHornpoolRun::FrameWindow(DWORD dwTimeout) const
{
    WinDriver::WindowQuery query;
    query.strTitle = m_strRoomName;
    query.bTitlePart = true;
    query.bVisibleOnly = true;
    return WinDriver::WaitForWindow(query, dwTimeout);
}

HWND CHornpoolRun::EngineWindow(DWORD dwTimeout) const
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

std::vector<std::string> CHornpoolRun::Sent(WORD wMain, WORD wSub) const
{
    return Starting(LobbyLog(), "game " + std::to_string(wMain) + " " + std::to_string(wSub) + " ");
}
} // namespace HornpoolRun
