#include <windows.h>

#include "lobby/shell/GameListEntry.h"

#include "platform/keel/KivService.h"

#include <cwchar>

namespace
{
template <size_t N> void Terminate(WCHAR (&text)[N])
{
    text[N - 1] = L'\0';
}
} // namespace

HTREEITEM CGameListEntry::GetTreeItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GAME_LIST_ROW_COUNT ? m_hTreeItem[nIndex] : nullptr;
}

void CGameListEntry::SetTreeItem(int nIndex, HTREEITEM hTreeItem)
{
    if (nIndex >= 0 && nIndex < GAME_LIST_ROW_COUNT)
        m_hTreeItem[nIndex] = hTreeItem;
}

void CGameCategoryEntry::SetGameCategory(const tagGameCategory& record)
{
    m_GameCategory = record;
    Terminate(m_GameCategory.szTypeName);
}

void CGameKindEntry::SetGameKind(const tagGameKind& record)
{
    m_GameKind = record;
    Terminate(m_GameKind.szKindName);
    // A program name cut at the brim would name another file: it counts as none.
    if (wcsnlen(m_GameKind.szProcessName, ARRAYSIZE(m_GameKind.szProcessName)) == ARRAYSIZE(m_GameKind.szProcessName))
        m_GameKind.szProcessName[0] = L'\0';
}

DWORD CGameKindEntry::ReadClientVersion()
{
    DWORD version = 0;
    if (IsBareClientProgramName(m_GameKind.szProcessName, ARRAYSIZE(m_GameKind.szProcessName)))
        CKivService::GetModuleVersion(m_GameKind.szProcessName, version);
    m_dwClientVersion = version;
    return version;
}

void CGameGroupEntry::SetGameGroup(const tagGameGroup& record)
{
    m_GameGroup = record;
    Terminate(m_GameGroup.szNodeName);
}

void CGameListPageEntry::SetGameListPage(const tagGameListPage& record)
{
    m_GameListPage = record;
    Terminate(m_GameListPage.szPageName);
}

void CGameServerEntry::SetGameServer(const tagGameServer& record)
{
    m_GameServer = record;
    Terminate(m_GameServer.szServerAddr);
    Terminate(m_GameServer.szServerName);
}

bool IsBareClientProgramName(const WCHAR* pszName, size_t nChars)
{
    if (pszName == nullptr)
        return false;
    // A name that fills its array without a terminator is cut short by the peer.
    const size_t length = wcsnlen(pszName, nChars);
    if (length == nChars || length <= 4)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        const WCHAR ch = pszName[i];
        if (ch == L'\\' || ch == L'/' || ch == L':' || ch < L' ')
            return false;
        if (ch == L'.' && i + 1 < length && pszName[i + 1] == L'.')
            return false;
    }
    return _wcsicmp(pszName + length - 4, L".exe") == 0;
}
