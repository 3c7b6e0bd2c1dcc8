/*
 * Copies received records into list entries and keeps the tree's row nodes in step with them. Each
 * setter follows the same order: copy the record, end its texts inside their arrays, then pass the
 * possibly changed sort id to the rows through SortIDMayHaveChanged. A kind also answers for its
 * client program's version, from the version cache when it has one and otherwise from the file,
 * but only for a name that IsBareClientProgramName accepts. The destructor clears the nodes'
 * pointers back, so a row may outlive its entry.
 */
#include <windows.h>

#include "lobby/shell/GameListEntry.h"

#include "lobby/shell/ClientVersionCache.h"
#include "lobby/shell/GameListRowOrder.h"
#include "platform/keel/KivService.h"

#include <cwchar>

namespace
{
// N comes from the array itself, so no size can be passed wrongly. A text that fills all N places
// loses its last character.
template <size_t N> void Terminate(WCHAR (&text)[N])
{
    text[N - 1] = L'\0';
}
} // namespace

CGameListEntry::~CGameListEntry()
{
    // Rows the tree still shows for this entry carry it no longer.
    for (CGameListRowNode* pNode : m_pRowNode)
        if (pNode != nullptr)
            pNode->m_pEntry = nullptr;
}

// Must run after the record is copied in, since GetSortID reads the record. Nodes that are in no
// list are skipped.
void CGameListEntry::SortIDMayHaveChanged()
{
    // The tree places later rows by the sort ids of the rows already there, as they are now.
    for (CGameListRowNode* pNode : m_pRowNode)
        if (pNode != nullptr && pNode->m_pList != nullptr)
            CGameListRowList::SetKey(pNode, GetSortID());
}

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
    SortIDMayHaveChanged();
}

void CGameKindEntry::SetGameKind(const tagGameKind& record)
{
    m_GameKind = record;
    Terminate(m_GameKind.szKindName);
    // A program name cut at the brim would name another file: it counts as none.
    if (wcsnlen(m_GameKind.szProcessName, ARRAYSIZE(m_GameKind.szProcessName)) == ARRAYSIZE(m_GameKind.szProcessName))
        m_GameKind.szProcessName[0] = L'\0';
    SortIDMayHaveChanged();
}

// A result of 0 is remembered too, so a missing program is not looked for on each call;
// ReadClientVersion is the way to look again.
DWORD CGameKindEntry::GetClientVersion() const
{
    if (!m_bVersionKnown)
    {
        const tagGameKind& kind = m_GameKind;
        if (m_pVersionCache != nullptr)
        {
            m_dwClientVersion = m_pVersionCache->GetVersion(kind.szProcessName, ARRAYSIZE(kind.szProcessName));
        }
        else
        {
            m_dwClientVersion = 0;
            if (IsBareClientProgramName(kind.szProcessName, ARRAYSIZE(kind.szProcessName)))
                CKivService::GetModuleVersion(kind.szProcessName, m_dwClientVersion);
        }
        m_bVersionKnown = true;
    }
    return m_dwClientVersion;
}

DWORD CGameKindEntry::ReadClientVersion()
{
    const tagGameKind& kind = m_GameKind;
    // Stays 0 when the name is not accepted or GetModuleVersion leaves it alone, which
    // IsClientInstalled reads as not installed.
    DWORD version = 0;
    if (m_pVersionCache != nullptr)
        version = m_pVersionCache->ReadVersion(kind.szProcessName, ARRAYSIZE(kind.szProcessName));
    else if (IsBareClientProgramName(kind.szProcessName, ARRAYSIZE(kind.szProcessName)))
        CKivService::GetModuleVersion(kind.szProcessName, version);
    m_dwClientVersion = version;
    m_bVersionKnown = true;
    return version;
}

void CGameGroupEntry::SetGameGroup(const tagGameGroup& record)
{
    m_GameGroup = record;
    Terminate(m_GameGroup.szNodeName);
    SortIDMayHaveChanged();
}

void CGameListPageEntry::SetGameListPage(const tagGameListPage& record)
{
    m_GameListPage = record;
    Terminate(m_GameListPage.szPageName);
    SortIDMayHaveChanged();
}

void CGameServerEntry::SetGameServer(const tagGameServer& record)
{
    m_GameServer = record;
    Terminate(m_GameServer.szServerAddr);
    Terminate(m_GameServer.szServerName);
    SortIDMayHaveChanged();
}

bool IsBareClientProgramName(const WCHAR* pszName, size_t nChars)
{
    if (pszName == nullptr)
        return false;
    // A name that fills its array without a terminator is cut short by the peer.
    const size_t length = wcsnlen(pszName, nChars);
    // A length of 4 could at best be ".exe" with no name before it. The check also keeps length -
    // 4 below from wrapping: "a.exe" has length 5, so the comparison starts at index 1.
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
