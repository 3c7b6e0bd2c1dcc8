// Entry points of DownLoad.dll.
#include <windows.h>

#include "platform/download/DownLoadService.h"

KIV_COMPONENT_FACTORY void* CreateDownLoad(REFGUID guid, DWORD version)
{
    CDownLoadService* service = CDownLoadService::Create();
    if (service == nullptr)
        return nullptr;
    void* answer = service->QueryInterface(guid, version);
    if (answer == nullptr)
        service->Release();
    return answer;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        CDownLoadService::UnregisterWindowClass(instance);
    return TRUE;
}
