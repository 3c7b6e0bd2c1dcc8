/* A stand-in game installer for the download tests: waits while "<its own path>.hold"
   exists (a minute at most, so a test sees it running); where "<its own path>.copy" exists,
   copies as it says (pairs of lines, from and to, full paths in UTF-8; a folder's files go
   into a folder of the second name), so a test puts a game's client and its table folder
   in place; then writes "<its own path>.ran" holding its
   command line (UTF-8) and ends with 0 (5 when the copy fails). Plain C on the system's C library only, so it
   runs from the download folder, where none of our runtime DLLs are. */
#include <windows.h>

/* Bulk, so a download of it takes several chunks; the signing script alters a byte after
   the marker to make a copy whose signature no longer matches. */
static const char kPadding[256 * 1024] = "KIV-ALTER-HERE";

/* Copies a file, or the files (one level) of a folder into a folder made for them. */
static BOOL CopyItem(LPCWSTR pszFrom, LPCWSTR pszTo)
{
    DWORD dwAttributes = GetFileAttributesW(pszFrom);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    if (!(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return CopyFileW(pszFrom, pszTo, FALSE);
    if (!CreateDirectoryW(pszTo, NULL) && GetLastError() != ERROR_ALREADY_EXISTS)
        return FALSE;
    WCHAR szFrom[MAX_PATH];
    WCHAR szTo[MAX_PATH];
    if (lstrlenW(pszFrom) + 3 >= MAX_PATH)
        return FALSE;
    lstrcpyW(szFrom, pszFrom);
    lstrcatW(szFrom, L"\\*");
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW(szFrom, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL bCopied = TRUE;
    do
    {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        if (lstrlenW(pszFrom) + lstrlenW(data.cFileName) + 2 >= MAX_PATH ||
            lstrlenW(pszTo) + lstrlenW(data.cFileName) + 2 >= MAX_PATH)
        {
            bCopied = FALSE;
            break;
        }
        lstrcpyW(szFrom, pszFrom);
        lstrcatW(szFrom, L"\\");
        lstrcatW(szFrom, data.cFileName);
        lstrcpyW(szTo, pszTo);
        lstrcatW(szTo, L"\\");
        lstrcatW(szTo, data.cFileName);
        bCopied = CopyFileW(szFrom, szTo, FALSE);
    } while (bCopied && FindNextFileW(hFind, &data));
    FindClose(hFind);
    return bCopied;
}

/* The copy file: pairs of lines, from and to. */
static BOOL CopyAsTold(LPCWSTR pszCopyFile)
{
    static char text[16 * MAX_PATH * 3];
    DWORD bytes = 0;
    HANDLE hFile = CreateFileW(pszCopyFile, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL bRead = ReadFile(hFile, text, sizeof(text) - 1, &bytes, NULL);
    CloseHandle(hFile);
    if (!bRead)
        return FALSE;
    text[bytes] = 0;
    WCHAR szLines[2][MAX_PATH];
    int nLine = 0;
    for (char* pLine = text; *pLine != 0;)
    {
        char* pEnd = pLine;
        while (*pEnd != 0 && *pEnd != '\n' && *pEnd != '\r')
            ++pEnd;
        char cEnd = *pEnd;
        *pEnd = 0;
        if (pEnd != pLine)
        {
            if (MultiByteToWideChar(CP_UTF8, 0, pLine, -1, szLines[nLine], MAX_PATH) == 0)
                return FALSE;
            if (++nLine == 2)
            {
                if (!CopyItem(szLines[0], szLines[1]))
                    return FALSE;
                nLine = 0;
            }
        }
        pLine = cEnd != 0 ? pEnd + 1 : pEnd;
    }
    return nLine == 0;
}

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
    lstrcpyW(szPath + n, L".copy");
    if (GetFileAttributesW(szPath) != INVALID_FILE_ATTRIBUTES && !CopyAsTold(szPath))
        return 5;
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
