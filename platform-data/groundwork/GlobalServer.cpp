#include <windows.h>

#include "platform-data/groundwork/GlobalServer.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivService.h"

#include "shared/ProfileSection.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>

namespace
{
LPCWSTR const kSectionServerInfo = L"ServerInfo";
LPCWSTR const kSectionGlobalInfo = L"GlobalInfo";

// Scrambled values are read and written through buffers of this many characters.
constexpr WORD kScrambledSize = 512;
// One badge list, terminator included.
constexpr DWORD kDefListSize = 2048;
// The profile functions take the whole file into memory: one far larger than any
// installation's list is left alone and read as missing.
constexpr ULONGLONG kMaxFileBytes = 16ull * 1024 * 1024;
// The most of the name section read at once: room for the longest keys and values of
// more names than any caller asks for.
constexpr DWORD kMaxNameSectionChars = 256 * 1024;

// Read once per process, at the first badge lookup.
bool g_bDefListsLoaded = false;
WCHAR g_szDefLists[KIV_CUSTOM_DEF_LISTS][kDefListSize];

// False also for a file too large to read (a missing one is fine: it reads as defaults
// and is created by a write).
bool ServerInfoPath(std::wstring& path)
{
    WCHAR directory[MAX_PATH] = {};
    if (!CKivService::GetWorkDirectory(directory, MAX_PATH)) return false;
    path = directory;
    path += L"\\ServerInfo.INI";
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return true;
    const ULONGLONG size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return size <= kMaxFileBytes;
}

void CopyCut(WCHAR* out, size_t size, LPCWSTR text)
{
    if (out == nullptr || size == 0) return;
    size_t length = wcsnlen(text, size - 1);
    wmemcpy(out, text, length);
    out[length] = L'\0';
}

bool IsBlank(WCHAR c) { return c == L' ' || c == L'\t'; }

// A scrambled value as a read by key takes it (at most kScrambledSize characters),
// unscrambled at full length and then cut: a long name loses its tail, not everything.
void Unscramble(LPCWSTR scrambled, WCHAR* pszOut, WORD wSize)
{
    pszOut[0] = L'\0';
    if (scrambled[0] == L'\0') return;
    const std::wstring read(scrambled, wcsnlen(scrambled, kScrambledSize));
    WCHAR plain[kScrambledSize] = {};
    if (!CKivEncrypt::XorCrevasse(read.c_str(), plain, kScrambledSize)) return;
    CopyCut(pszOut, wSize, plain);
}

// Plain decimal digits with blanks around them; no sign, nothing above UINT_MAX.
bool ParseDecimal(LPCWSTR text, UINT& value)
{
    const WCHAR* p = text;
    while (IsBlank(*p)) ++p;
    if (*p < L'0' || *p > L'9') return false;
    unsigned long long number = 0;
    while (*p >= L'0' && *p <= L'9')
    {
        number = number * 10 + unsigned(*p - L'0');
        if (number > UINT_MAX) return false;
        ++p;
    }
    while (IsBlank(*p)) ++p;
    if (*p != L'\0') return false;
    value = UINT(number);
    return true;
}

std::wstring ItemKey(unsigned number) { return L"ItemDescribe" + std::to_wstring(number); }
} // namespace

CGlobalServer::CGlobalServer() = default;
CGlobalServer::CGlobalServer(const CGlobalServer&) {}
CGlobalServer& CGlobalServer::operator=(const CGlobalServer&) { return *this; }
CGlobalServer::~CGlobalServer() = default;

WORD CGlobalServer::GetItemCount()
{
    UINT count = ReadFileValue(kSectionServerInfo, L"ItemCount", 0);
    return count > 0xFFFF ? 0 : WORD(count);
}

void CGlobalServer::GetServerItemName(WORD wIndex, WCHAR szServerName[KIV_SERVER_NAME_LEN])
{
    std::wstring key = ItemKey(unsigned(wIndex) + 1);
    ReadFileString(kSectionServerInfo, key.c_str(), szServerName, KIV_SERVER_NAME_LEN);
}

WORD CGlobalServer::GetServerItemNames(WCHAR (*pszNames)[KIV_SERVER_NAME_LEN], WORD wMaxCount)
{
    const WORD wCount = std::min(GetItemCount(), wMaxCount);
    if (pszNames == nullptr) return 0;
    for (WORD i = 0; i < wCount; ++i) pszNames[i][0] = L'\0';
    std::wstring path;
    if (wCount == 0 || !ServerInfoPath(path)) return wCount;
    CProfileSection section;
    section.Read(path.c_str(), kSectionServerInfo, kMaxNameSectionChars);
    for (WORD i = 0; i < wCount; ++i)
        if (const std::wstring* pScrambled = section.Find(ItemKey(unsigned(i) + 1)))
            Unscramble(pScrambled->c_str(), pszNames[i], KIV_SERVER_NAME_LEN);
    return wCount;
}

void CGlobalServer::SetLastServerName(LPCWSTR pszServerName)
{
    if (pszServerName == nullptr) return;
    WCHAR name[KIV_SERVER_NAME_LEN];
    CopyCut(name, KIV_SERVER_NAME_LEN, pszServerName);
    WriteFileString(kSectionGlobalInfo, L"LastServerName", name);
}

void CGlobalServer::GetLastServerName(WCHAR szServerName[KIV_SERVER_NAME_LEN])
{
    ReadFileString(kSectionGlobalInfo, L"LastServerName", szServerName, KIV_SERVER_NAME_LEN);
}

bool CGlobalServer::GetServerItemInfo(LPCWSTR pszServerName, tagServerItem& ServerItem)
{
    ServerItem.wServerPort = KIV_DEFAULT_LOGON_PORT;
    ServerItem.dwServerAddr = INADDR_NONE;
    ServerItem.szServerDomain[0] = L'\0';
    if (pszServerName == nullptr) return false;

    WCHAR section[33];
    if (!CKivEncrypt::MD5Encrypt(pszServerName, section)) return false;

    UINT port = ReadFileValue(section, L"ServerPort", KIV_DEFAULT_LOGON_PORT);
    ServerItem.wServerPort = port > 0xFFFF ? KIV_DEFAULT_LOGON_PORT : WORD(port);
    UINT address = ReadFileValue(section, L"ServerAddr", INADDR_NONE);
    ServerItem.dwServerAddr = address == 0 ? INADDR_NONE : DWORD(address);
    ReadFileString(section, L"ServerDomain", ServerItem.szServerDomain, KIV_SERVER_NAME_LEN);

    return ServerItem.dwServerAddr != INADDR_NONE || ServerItem.szServerDomain[0] != L'\0';
}

int CGlobalServer::FindCustermDef(LPCWSTR pszName)
{
    if (!g_bDefListsLoaded)
    {
        g_bDefListsLoaded = true;
        std::wstring path;
        bool havePath = ServerInfoPath(path);
        for (int i = 0; i < KIV_CUSTOM_DEF_LISTS; ++i)
        {
            g_szDefLists[i][0] = L'\0';
            if (!havePath) continue;
            std::wstring section = L"def_" + std::to_wstring(i);
            GetPrivateProfileStringW(section.c_str(), L"List", L"", g_szDefLists[i], kDefListSize, path.c_str());
        }
    }

    // An empty name would be found as a bare "#" in any list.
    if (pszName == nullptr || pszName[0] == L'\0') return -1;
    std::wstring needle(pszName);
    needle += L'#';
    for (int i = 0; i < KIV_CUSTOM_DEF_LISTS; ++i)
        if (wcsstr(g_szDefLists[i], needle.c_str()) != nullptr) return i;
    return -1;
}

UINT CGlobalServer::ReadFileValue(LPCWSTR pszSection, LPCWSTR pszKey, UINT uDefault)
{
    std::wstring path;
    if (!ServerInfoPath(path)) return uDefault;
    WCHAR text[64] = {};
    DWORD length = GetPrivateProfileStringW(pszSection, pszKey, L"", text, ARRAYSIZE(text), path.c_str());
    // A value that filled the buffer was cut: whatever it was, it is no number of ours.
    if (length == 0 || length >= ARRAYSIZE(text) - 1) return uDefault;
    UINT value = 0;
    return ParseDecimal(text, value) ? value : uDefault;
}

void CGlobalServer::ReadFileString(LPCWSTR pszSection, LPCWSTR pszKey, WCHAR* pszOut, WORD wSize)
{
    if (pszOut == nullptr || wSize == 0) return;
    pszOut[0] = L'\0';
    std::wstring path;
    if (!ServerInfoPath(path)) return;
    WCHAR scrambled[kScrambledSize + 1] = {};
    GetPrivateProfileStringW(pszSection, pszKey, L"", scrambled, ARRAYSIZE(scrambled), path.c_str());
    Unscramble(scrambled, pszOut, wSize);
}

void CGlobalServer::WriteFileString(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszText)
{
    std::wstring path;
    if (!ServerInfoPath(path)) return;
    WCHAR scrambled[kScrambledSize] = {};
    if (!CKivEncrypt::XorEncrypt(pszText != nullptr ? pszText : L"", scrambled, kScrambledSize)) return;
    WritePrivateProfileStringW(pszSection, pszKey, scrambled, path.c_str());
}

void CGlobalServer::WriteFileValue(LPCWSTR pszSection, LPCWSTR pszKey, UINT uValue)
{
    std::wstring path;
    if (!ServerInfoPath(path)) return;
    WritePrivateProfileStringW(pszSection, pszKey, std::to_wstring(uValue).c_str(), path.c_str());
}
