/* A library the updater tests mark to be registered: its registration writes a file beside
   it, "<its own path>.registered". */
#include <windows.h>

static HINSTANCE g_instance;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH)
        g_instance = instance;
    return TRUE;
}

__declspec(dllexport) HRESULT WINAPI DllRegisterServer(void)
{
    WCHAR path[MAX_PATH + 16], done[MAX_PATH + 16];
    DWORD length = GetModuleFileNameW(g_instance, path, MAX_PATH);
    HANDLE file;
    if (length == 0 || length >= MAX_PATH)
        return E_FAIL;
    lstrcatW(path, L".registered");
    lstrcpyW(done, path);
    lstrcatW(path, L".tmp");
    file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return E_FAIL;
    CloseHandle(file);
    return MoveFileExW(path, done, MOVEFILE_REPLACE_EXISTING) ? S_OK : E_FAIL;
}
