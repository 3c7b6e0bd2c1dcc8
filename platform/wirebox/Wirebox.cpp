// Entry points of Wirebox.dll.
#include <winsock2.h>
#include <windows.h>

#include "platform/wirebox/KivNetwork.h"
#include "platform/wirebox/TCPSocket.h"

namespace
{
template <class COMPONENT>
void* Answer(COMPONENT* component, REFGUID guid, DWORD version)
{
    if (component == nullptr)
        return nullptr;
    void* answer = component->QueryInterface(guid, version);
    if (answer == nullptr)
        component->Release();
    return answer;
}
} // namespace

KIV_COMPONENT_FACTORY void* CreateTCPSocket(REFGUID guid, DWORD version)
{
    return Answer(CTCPSocket::Create(), guid, version);
}

KIV_COMPONENT_FACTORY void* CreateKivNetwork(REFGUID guid, DWORD version)
{
    return Answer(CKivNetwork::Create(), guid, version);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    // At process exit the windows and the class go with the process.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        CTCPSocket::UnregisterWindowClass(instance);
    return TRUE;
}
