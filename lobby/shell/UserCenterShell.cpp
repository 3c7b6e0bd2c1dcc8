// The shell's side of the user-service centre (lobby/account/UserCenterLink.h).
#include <winsock2.h>
#include <windows.h>

#include "lobby/account/UserCenterLink.h"

#include "lobby/shell/AccountMission.h"
#include "lobby/shell/LobbyEventHub.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivRegKey.h"

void NotifyUserDataChanged()
{
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->SendLobbyEvent(LOBBY_EVENT_USER_UPDATE, 0);
}

// A user ID of 0 counts as nobody logged on and gives false, as does a failure to open either
// registry key. The "UserInfo" key is opened before the user's own key beneath it, and nothing is
// written unless both are open.
bool RememberChangedPassword(LPCWSTR pszPassword, LPCWSTR pszPassToken)
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr || pUserInfo->GetGlobalUserData()->dwUserID == 0)
        return false;
    CKivRegKey userInfoKey;
    CKivRegKey userKey;
    if (!userInfoKey.OpenRegKey(L"UserInfo", true) ||
        !userKey.OpenRegKey(L"UserInfo", CAccountMission::RememberedUserKeyName(pUserInfo->GetGlobalUserData()->dwUserID),
                            true))
        return false;
    CAccountMission::WriteRememberedSecrets(userKey, pszPassword, pszPassToken);
    return true;
}
