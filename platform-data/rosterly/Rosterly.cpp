// The factories of Rosterly.dll, one object each.
#include <windows.h>

#include "platform-data/rosterly/ClientUserItem.h"
#include "platform-data/rosterly/FoyerUserManager.h"
#include "platform-data/rosterly/GameLevelParser.h"
#include "platform-data/rosterly/GameUserManager.h"
#include "platform-data/rosterly/UserOrderParser.h"

// The helpers in RosterlyApi.h ask for these factories by text, so a renamed function still
// compiles but is no longer found when the program runs.
KIV_COMPONENT_FACTORY void* CreateClientUserItem(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CClientUserItem>(guid, version);
}

KIV_COMPONENT_FACTORY void* CreateFoyerUserManager(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CFoyerUserManager>(guid, version);
}

KIV_COMPONENT_FACTORY void* CreateGameUserManager(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CGameUserManager>(guid, version);
}

// A new parser holds no levels; LoadGameLevelItem or SetGameLevelItem has to fill it once, and
// until then it answers from built-in tables.
KIV_COMPONENT_FACTORY void* CreateGameLevelParser(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CGameLevelParser>(guid, version);
}

KIV_COMPONENT_FACTORY void* CreateUserOrderParser(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CUserOrderParser>(guid, version);
}
