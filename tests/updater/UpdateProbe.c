/* A program the updater tests hand out: as a file marked to run after an update, and as the
   lobby the updater starts when none runs. Each start writes its command line to a file
   beside it, "<its own path>.ran". */
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show)
{
    WCHAR path[MAX_PATH + 8], done[MAX_PATH + 8];
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    HANDLE file;
    DWORD written = 0;
    (void)instance;
    (void)previous;
    (void)show;
    if (length == 0 || length >= MAX_PATH)
        return 1;
    lstrcatW(path, L".ran");
    lstrcpyW(done, path);
    /* Written under another name first, so a reader never sees half of it. */
    lstrcatW(path, L".tmp");
    file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    WriteFile(file, commandLine, (DWORD)(lstrlenW(commandLine) * sizeof(WCHAR)), &written, NULL);
    CloseHandle(file);
    return MoveFileExW(path, done, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
