// Everything a user of Rosterly.dll needs: the interfaces and records, and a
// loader class for each factory (Rosterly is always loaded by name).
#pragma once
#include <windows.h>

#include "platform-data/rosterly/LevelParser.h"
#include "platform-data/rosterly/UserInformation.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform-data/rosterly/UserRecords.h"
#include "shared/ComponentLoader.h"

constexpr LPCWSTR ROSTERLY_MODULE_NAME = L"Rosterly.dll";

// The interface type, its id and the factory name must belong together. The factory returns a bare
// void pointer, so the compiler cannot notice a mix-up.
class CFoyerUserManagerHelper : public CComponentLoader<IFoyerUserManager>
{
public:
    CFoyerUserManagerHelper()
        : CComponentLoader(IID_IFoyerUserManager, KIV_INTERFACE_VERSION, ROSTERLY_MODULE_NAME,
                           "CreateFoyerUserManager")
    {
    }
};

class CGameUserManagerHelper : public CComponentLoader<IGameUserManager>
{
public:
    // The factory name is narrow text, unlike the module name, and must match the function in
    // Rosterly.cpp letter for letter.
    CGameUserManagerHelper()
        : CComponentLoader(IID_IGameUserManager, KIV_INTERFACE_VERSION, ROSTERLY_MODULE_NAME,
                           "CreateGameUserManager")
    {
    }
};

class CGameLevelParserHelper : public CComponentLoader<IGameLevelParser>
{
public:
    CGameLevelParserHelper()
        : CComponentLoader(IID_IGameLevelParser, KIV_INTERFACE_VERSION, ROSTERLY_MODULE_NAME,
                           "CreateGameLevelParser")
    {
    }
};

class CUserOrderParserHelper : public CComponentLoader<IUserOrderParser>
{
public:
    CUserOrderParserHelper()
        : CComponentLoader(IID_IUserOrderParser, KIV_INTERFACE_VERSION, ROSTERLY_MODULE_NAME,
                           "CreateUserOrderParser")
    {
    }
};

// An item made this way belongs to no manager. CGameUserManager finds its items by pointer, so it
// refuses to update or delete this one; items for a table come from ActiveUserItem.
class CClientUserItemHelper : public CComponentLoader<IClientUserItem>
{
public:
    CClientUserItemHelper()
        : CComponentLoader(IID_IClientUserItem, KIV_INTERFACE_VERSION, ROSTERLY_MODULE_NAME,
                           "CreateClientUserItem")
    {
    }
};
