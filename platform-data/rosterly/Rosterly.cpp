// The factories of Rosterly.dll. Each makes one object, asks it for the
// interface by the version rule and deletes it when it does not answer;
// nothing thrown inside reaches the caller.
#include <windows.h>

#include "platform-data/rosterly/ClientUserItem.h"
#include "platform-data/rosterly/FoyerUserManager.h"
#include "platform-data/rosterly/GameLevelParser.h"
#include "platform-data/rosterly/GameUserManager.h"
#include "platform-data/rosterly/UserOrderParser.h"

#include <new>

namespace
{
template <class OBJECT>
void* CreateAndQuery(REFGUID guid, DWORD version)
{
    try
    {
        OBJECT* object = new (std::nothrow) OBJECT();
        if (object == nullptr)
            return nullptr;
        void* answer = object->QueryInterface(guid, version);
        if (answer == nullptr)
            delete object;
        return answer;
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace

KIV_COMPONENT_FACTORY void* CreateClientUserItem(REFGUID guid, DWORD version)
{
    return CreateAndQuery<CClientUserItem>(guid, version);
}

KIV_COMPONENT_FACTORY void* CreateFoyerUserManager(REFGUID guid, DWORD version)
{
    return CreateAndQuery<CFoyerUserManager>(guid, version);
}

KIV_COMPONENT_FACTORY void* CreateGameUserManager(REFGUID guid, DWORD version)
{
    return CreateAndQuery<CGameUserManager>(guid, version);
}

KIV_COMPONENT_FACTORY void* CreateGameLevelParser(REFGUID guid, DWORD version)
{
    return CreateAndQuery<CGameLevelParser>(guid, version);
}

KIV_COMPONENT_FACTORY void* CreateUserOrderParser(REFGUID guid, DWORD version)
{
    return CreateAndQuery<CUserOrderParser>(guid, version);
}
