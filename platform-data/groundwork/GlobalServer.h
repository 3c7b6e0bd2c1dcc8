// The remembered logon servers of ServerInfo.INI in the work directory.
#pragma once

#include <windows.h>

#include "platform-data/groundwork/GroundworkApi.h"

constexpr WORD KIV_DEFAULT_LOGON_PORT = 7601;
constexpr int KIV_SERVER_NAME_LEN = 32;   // names and domains, terminator included
constexpr int KIV_CUSTOM_DEF_LISTS = 5;   // badge lists "def_0" .. "def_4"

struct tagServerItem
{
    WORD wServerPort;
    DWORD dwServerAddr;                    // INADDR_NONE when there is none
    WCHAR szServerDomain[KIV_SERVER_NAME_LEN];
};

// Holds nothing: every call reads the file anew (the badge lists excepted). A file too
// large to be an installation's list reads as missing, and is not written.
class GROUNDWORK_API CGlobalServer
{
public:
    CGlobalServer();
    CGlobalServer(const CGlobalServer&);
    CGlobalServer& operator=(const CGlobalServer&);
    virtual ~CGlobalServer();

    // "ItemCount"; 0 when absent or not a number that fits a WORD.
    WORD GetItemCount();
    // Name number index + 1, unscrambled; empty when absent or not readable.
    void GetServerItemName(WORD wIndex, WCHAR szServerName[KIV_SERVER_NAME_LEN]);
    // The names of index 0 up to the item count, but no more than wMaxCount, each as
    // GetServerItemName gives it, from one read of the file; the number of names given.
    // A list of many names costs one read, not one per name.
    WORD GetServerItemNames(WCHAR (*pszNames)[KIV_SERVER_NAME_LEN], WORD wMaxCount);
    // Remembers the name (cut to what the readers keep), scrambled. A null name is ignored.
    void SetLastServerName(LPCWSTR pszServerName);
    void GetLastServerName(WCHAR szServerName[KIV_SERVER_NAME_LEN]);
    // Port, address and domain from the section named by the MD5 text of the name.
    // True when an address or a non-empty domain is known; false for a null name.
    bool GetServerItemInfo(LPCWSTR pszServerName, tagServerItem& ServerItem);
    // Index (0-4) of the first badge list holding "<name>#", else -1. The lists are
    // read once per process, at the first call.
    int FindCustermDef(LPCWSTR pszName);

protected:
    // A decimal value (blanks around it allowed); the default when absent or not a number.
    UINT ReadFileValue(LPCWSTR pszSection, LPCWSTR pszKey, UINT uDefault);
    // Reads and unscrambles into out (cut to size - 1); out is cleared first.
    void ReadFileString(LPCWSTR pszSection, LPCWSTR pszKey, WCHAR* pszOut, WORD wSize);
    void WriteFileString(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszText);
    void WriteFileValue(LPCWSTR pszSection, LPCWSTR pszKey, UINT uValue);
};
