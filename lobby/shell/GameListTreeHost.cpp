#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/GameListTree.h"

#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/ListMission.h"
#include "lobby/shell/LobbyUnits.h"

#include <ctime>

namespace
{
// The lobby's own parts, each looked up at the call: the tree outlives none of them, but
// may be made (in tests, by the frame's constructor) before some exist.
class CLobbyTreeHost final : public IGameListTreeHost
{
public:
    void EnterRoomServer(CGameServerEntry* pServerEntry) override
    {
        if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
            pFrame->EnterRoomServer(pServerEntry);
    }
    void OpenBrowserPage(LPCWSTR pszURL) override
    {
        if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
            pFrame->OpenBrowserPage(pszURL, 0);
    }
    void UpdateOnlineTotal() override
    {
        if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
            pFrame->UpdateOnlineTotal();
    }
    void QueryOnline() override
    {
        if (CListMission* pMission = CListMission::GetInstance())
            pMission->QueryOnline();
    }
    void RequestKindServers(WORD wKindID) override
    {
        if (CListMission* pMission = CListMission::GetInstance())
            pMission->RequestKindServers(wKindID);
    }
    void QueueClientDownload(LPCWSTR pszKindName, LPCWSTR pszProcessName, WORD wKindID, WORD wServerID) override
    {
        if (CLobbyUnits* pUnits = CLobbyUnits::GetInstance())
            pUnits->QueueClientDownload(pszKindName, pszProcessName, wKindID, wServerID);
    }
    DWORD GetTimeSeconds() override { return static_cast<DWORD>(std::time(nullptr)); }
};
} // namespace

IGameListTreeHost* GetDefaultGameListTreeHost()
{
    static CLobbyTreeHost host;
    return &host;
}
