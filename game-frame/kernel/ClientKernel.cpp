// The client kernel's factory.
#include <windows.h>

#include "game-frame/include/ClientKernel.h"

KIV_COMPONENT_FACTORY void* CreateClientKernel(REFGUID guid, DWORD version)
{
    (void)guid;
    (void)version;
    return nullptr;
}
