/* A stand-in game installer for the download tests: waits while "<its own path>.hold"
   exists (a minute at most, so a test sees it running), then writes "<its own path>.ran"
   holding its command line (UTF-8) and ends with 0. Plain C on the system's C library only, so it
   runs from the download folder, where none of our runtime DLLs are. */
#include <windows.h>

/* Bulk, so a download of it takes several chunks; the signing script alters a byte after
   the marker to make a copy whose signature no longer matches. */
static const char kPadding[256 * 1024] = "KIV-ALTER-HERE";

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevious, LPWSTR pszCommandLine, int nShow)
{
    WCHAR szPath[MAX_PATH + 8];
    DWORD n = GetModuleFileNameW(NULL, szPath, MAX_PATH);
    (void)hInstance;
    (void)hPrevious;
    (void)pszCommandLine;
    (void)nShow;
    if (n == 0 || n >= MAX_PATH)
        return 2;
    lstrcpyW(szPath + n, L".hold");
    for (int i = 0; i < 3000 && GetFileAttributesW(szPath) != INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(20);
    lstrcpyW(szPath + n, L".ran");
    HANDLE hFile = CreateFileW(szPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return 3;
    char text[4096];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, GetCommandLineW(), -1, text, sizeof(text), NULL, NULL);
    DWORD written = 0;
    if (bytes > 1)
        WriteFile(hFile, text, (DWORD)(bytes - 1), &written, NULL);
    CloseHandle(hFile);
    /* Read through a volatile pointer, so the bulk stays in the program. */
    const volatile char* pPadding = kPadding;
    return pPadding[0] == 'K' ? 0 : 4;
}
