/*
 * Shows the store's entries as rows of a tree control and paints every row itself. The store's
 * sink calls add, change and remove rows; an entry keeps a handle per slot: 0 and 1 under its
 * parent's rows of the same slot (0 alone at the top), 2 under the recently played row. The
 * control is mirrored by row records in m_Rows, linked into sibling lists, and both must change
 * together. InitGameListTree has to run once the window exists and before entries arrive, since it
 * makes the recently played row and loads its ids. Clicks and expansions end in calls on the host.
 */
#include <windows.h>
#include <commctrl.h>

#include "lobby/shell/GameListTree.h"

#include "platform-data/groundwork/GlobalServer.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform/framework/ModuleState.h"
#include "platform/keel/KivService.h"
#include "ui/skin/SkinResourceManager.h"

#include <algorithm>
#include <cwchar>

CGameListTree* CGameListTree::m_pGameListTree = nullptr;

namespace
{
constexpr UINT IDB_GAME_LIST_IMAGES = 210;
constexpr UINT IDB_CUSTOM_DEF_MARKS = 495;
constexpr UINT IDC_LOBBY_HAND = 130;
constexpr int kImageCount = 12;
constexpr COLORREF kTransparentKey = RGB(255, 0, 255);

// Header pictures: 5 columns of 3 rows (normal, hot, selected), 32 pixels each.
constexpr int kHeaderColumns = 5;
// The cap widths are also the distance between columns in their pictures: column 2 of the left cap
// starts at x = 350, of the right cap at x = 154.
constexpr int kLeftCapWidth = 175;
// Columns of the middle picture lie 23 pixels apart but only 21 of them are read, so column 2
// covers x = 46 to 66 and the two pixels after it stay out of the stretched strip.
constexpr int kMiddleColumnWidth = 23;
constexpr int kMiddleSourceWidth = 21;
constexpr int kRightCapWidth = 77;
constexpr int kArrowSize = 9;
constexpr int kMarkWidth = 43;
constexpr int kMarkHeight = 20;

constexpr int kMaxRecentFileBytes = 128;   // 64 ids
// Two bytes for each kind id. The file is written at this full size even when fewer ids are known;
// the spare places hold zero, which LoadRecentGames skips.
constexpr int kRecentFileBytes = 2 * CGameListTree::kRecentKeepCount;
constexpr int kAssistantRootChars = 512;
constexpr int kAssistantItemChars = 128;

// False when no module holds the resource or the picture cannot be read. InitGameListTree goes on
// without it, because the drawing code tests each picture with IsNull before using it.
bool LoadPngResource(CPngImage& image, LPCWSTR pszName)
{
    HINSTANCE hInstance = AfxFindResourceHandle(pszName, L"PNG");
    return hInstance != nullptr && image.LoadImageW(hInstance, pszName);
}

} // namespace

// Needs no window yet: it only prepares the font, the logo map and the entry behind the recently
// played row. Everything that touches the control waits for InitGameListTree.
CGameListTree::CGameListTree() : m_pHost(GetDefaultGameListTreeHost())
{
    m_FontSemibold.CreateFont(-12, 0, 0, 0, 600, FALSE, FALSE, 0, GB2312_CHARSET, OUT_STROKE_PRECIS,
                              CLIP_STROKE_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, L"宋体");
    m_LogoMap.InitHashTable(53);

    // The recently played row gets a category entry of its own that is not in the store, so
    // painting treats it as a header like the other categories. It is a member, so the row's
    // pointer to it holds as long as the tree object.
    tagGameCategory recent = {};
    // One character less than the array is copied: the struct starts zeroed, so the last place
    // stays zero and ends the string however long the name is.
    wcsncpy(recent.szTypeName, kRecentCategoryName, ARRAYSIZE(recent.szTypeName) - 1);
    m_RecentCategory.SetGameCategory(recent);

    // Only the first tree becomes the shared instance; a second one leaves it alone, and the
    // destructor clears it only for its owner.
    if (m_pGameListTree == nullptr)
        m_pGameListTree = this;
}

// The window is destroyed here, while the members still exist, because OnDestroy saves the recent
// ids and walks the row records. The image list goes only after the window that draws from it.
CGameListTree::~CGameListTree()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    ForgetAllRows();
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
    if (m_pGameListTree == this)
        m_pGameListTree = nullptr;
}

// Null puts the default host back, which is why the rest of the code calls m_pHost without testing
// it.
void CGameListTree::SetTreeHost(IGameListTreeHost* pHost)
{
    m_pHost = pHost != nullptr ? pHost : GetDefaultGameListTreeHost();
}

// Returns false without a window, after an earlier success, or when no image list can be made. In
// the last case m_bInitialised stays false, so the call may be repeated.
bool CGameListTree::InitGameListTree()
{
    if (m_hWnd == nullptr || m_bInitialised)
        return false;

    SetItemHeight(kRowHeight);
    ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS | TVS_TRACKSELECT | TVS_FULLROWSELECT);

    // Kept from an earlier attempt if there is one. The first kImageCount pictures have fixed
    // indexes; the logos of installed clients are appended after them by LoadKindLogo and get
    // whatever index follows.
    if (m_hImageList == nullptr)
    {
        m_hImageList = ImageList_Create(kLogoSize, kLogoSize, ILC_COLOR16 | ILC_MASK, kImageCount, 10);
        if (m_hImageList == nullptr)
            return false;
        HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDB_GAME_LIST_IMAGES), RT_BITMAP);
        HBITMAP hBitmap = hInstance == nullptr ? nullptr
                                               : static_cast<HBITMAP>(::LoadImageW(hInstance, MAKEINTRESOURCEW(IDB_GAME_LIST_IMAGES),
                                                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (hBitmap != nullptr)
        {
            ImageList_AddMasked(m_hImageList, hBitmap, kTransparentKey);
            ::DeleteObject(hBitmap);
        }
        // Without the bitmap the fixed indexes still have to exist.
        while (ImageList_GetImageCount(m_hImageList) < kImageCount)
        {
            // The screen's DC gives the blank a colour format; a fresh memory DC would yield a
            // monochrome bitmap.
            HDC hScreen = ::GetDC(nullptr);
            HBITMAP hBlank = ::CreateCompatibleBitmap(hScreen, kLogoSize, kLogoSize);
            ::ReleaseDC(nullptr, hScreen);
            if (hBlank == nullptr || ImageList_Add(m_hImageList, hBlank, nullptr) < 0)
            {
                if (hBlank != nullptr)
                    ::DeleteObject(hBlank);
                // Leaves the loop when a blank cannot be made or added, since the count would
                // never reach kImageCount and the loop would not end.
                break;
            }
            ::DeleteObject(hBlank);
        }
    }
    SetImageList(m_hImageList, TVSIL_NORMAL);

    LoadPngResource(m_ImageArrow, L"SERVER_LIST_ARROW");
    LoadPngResource(m_ImageTypeL, L"SERVER_LIST_TYPEL");
    LoadPngResource(m_ImageTypeM, L"SERVER_LIST_TYPEM");
    LoadPngResource(m_ImageTypeR, L"SERVER_LIST_TYPER");
    if (HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDB_CUSTOM_DEF_MARKS), RT_BITMAP))
        m_ImageCustomDef.LoadFromResource(hInstance, IDB_CUSTOM_DEF_MARKS);

    // Stored in slot 0 of m_RecentCategory. It is made before any store entry is shown, because
    // OnGameItemInsert puts recent kinds under it and skips that copy when the row is missing.
    InsertRow(TVI_ROOT, kRecentCategoryName, IMAGE_LOBBY, &m_RecentCategory, 0, true);

    LoadRecentGames();
    LoadAssistantLinks();

    m_SkinScrollBar.InitScroolBar(this);
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(CSkinResourceManager::GetSkinFont()), TRUE);

    // Set last: OnDestroy writes the recent ids back only when this is true, so a tree that never
    // loaded the file does not replace it with an empty list.
    m_bInitialised = true;
    return true;
}

// ---- Files of the work directory

CString CGameListTree::GetWorkPath(LPCWSTR pszFileName) const
{
    WCHAR szFolder[MAX_PATH] = L"";
    CKivService::GetWorkDirectory(szFolder, ARRAYSIZE(szFolder));
    CString strPath;
    strPath.Format(L"%s\\%s", szFolder, pszFileName);
    return strPath;
}

// Fills m_RecentKinds in file order, most recent first. A file that is missing or cannot be read
// leaves the list empty. Up to 64 ids are taken here; UpdateRecentGame cuts the list to
// kRecentKeepCount the next time a game is added.
void CGameListTree::LoadRecentGames()
{
    m_RecentKinds.clear();
    HANDLE hFile = ::CreateFileW(GetWorkPath(kRecentFileName), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    BYTE cbData[kMaxRecentFileBytes] = {};
    DWORD dwRead = 0;
    if (!::ReadFile(hFile, cbData, sizeof(cbData), &dwRead, nullptr))
        dwRead = 0;
    ::CloseHandle(hFile);

    // An odd last byte is half an id: left out.
    for (DWORD i = 0; i + 1 < dwRead; i += 2)
    {
        // Low byte first, matching SaveRecentGames: the bytes 2C 01 give 0x012C, kind 300.
        const WORD wKindID = static_cast<WORD>(cbData[i] | (cbData[i + 1] << 8));
        // Zero is the padding of a short list, not a kind. Of a repeated id the first, more recent
        // place counts.
        if (wKindID != 0 && !IsRecentKind(wKindID))
            m_RecentKinds.push_back(wKindID);
    }
}

// Writes the ids low byte first into a zeroed block of fixed size. The file is made anew each
// time, so nothing of a longer earlier file is left behind.
void CGameListTree::SaveRecentGames()
{
    BYTE cbData[kRecentFileBytes] = {};
    for (size_t i = 0; i < m_RecentKinds.size() && i < static_cast<size_t>(kRecentKeepCount); ++i)
    {
        cbData[i * 2] = LOBYTE(m_RecentKinds[i]);
        cbData[i * 2 + 1] = HIBYTE(m_RecentKinds[i]);
    }
    HANDLE hFile = ::CreateFileW(GetWorkPath(kRecentFileName), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    DWORD dwWritten = 0;
    ::WriteFile(hFile, cbData, sizeof(cbData), &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

// Adds the link rows from the INI file: a root named in section Assistant, then Assistant1,
// Assistant2 and so on. The first section without a name ends the list, so with 1, 2 and 4 present
// only two links are shown. Without a root name there are no link rows at all.
void CGameListTree::LoadAssistantLinks()
{
    const CString strFile = GetWorkPath(L"Collocate\\Collocate.INI");
    WCHAR szRootName[kAssistantRootChars] = L"";
    ::GetPrivateProfileStringW(L"Assistant", L"AssistantName", L"", szRootName, ARRAYSIZE(szRootName), strFile);
    if (szRootName[0] == L'\0')
        return;

    // The root carries no entry and no slot, so InsertRow places it last, and a click on it does
    // nothing beyond selecting it.
    m_hItemAssistant = InsertRow(TVI_ROOT, szRootName, IMAGE_LINK_ROOT, nullptr, -1, true);
    if (m_hItemAssistant == nullptr)
        return;

    for (DWORD n = 1;; ++n)
    {
        CString strSection;
        strSection.Format(L"Assistant%ld", static_cast<long>(n));
        WCHAR szName[kAssistantItemChars] = L"";
        WCHAR szLink[kAssistantItemChars] = L"";
        ::GetPrivateProfileStringW(strSection, L"AssistantName", L"", szName, ARRAYSIZE(szName), strFile);
        if (szName[0] == L'\0')
            break;
        ::GetPrivateProfileStringW(strSection, L"AssistantLink", L"", szLink, ARRAYSIZE(szLink), strFile);

        tagLinkItem item;
        // The entry lives on the heap and the row keeps its bare address. Moving the item into
        // m_LinkItems, or that vector growing, does not move the entry, so the address in the row
        // stays good.
        item.pLinkEntry = std::make_unique<CGameLinkEntry>(n);
        item.strLinkAddress = szLink;
        // When the row cannot be made, the item is dropped with its entry here, and no row points
        // at it.
        if (InsertRow(m_hItemAssistant, szName, IMAGE_LINK, item.pLinkEntry.get(), 0) == nullptr)
            break;
        m_LinkItems.push_back(std::move(item));
    }
    Expand(m_hItemAssistant, TVE_EXPAND);
}

// Finds the link by the address of its entry. An unknown entry gives an empty string, which
// OnItemClick takes as nothing to open.
CString CGameListTree::GetLinkAddress(const CGameLinkEntry* pLinkEntry) const
{
    for (const tagLinkItem& item : m_LinkItems)
        if (item.pLinkEntry.get() == pLinkEntry)
            return item.strLinkAddress;
    return CString();
}

// ---- Texts and images

CString CGameListTree::GetKindText(const CGameKindEntry* pKindEntry) const
{
    // Version 0 means no installed client was found. The name then carries the hint that a double
    // click downloads it, which OnLButtonDblClk carries out. Once the version is known, the next
    // update of the entry drops the hint.
    CString strText;
    if (pKindEntry->GetClientVersion() == 0)
        strText.Format(L"%s （双击下载）", pKindEntry->m_GameKind.szKindName);
    else
        strText.Format(L"%s", pKindEntry->m_GameKind.szKindName);
    return strText;
}

// Turns the load into one of five words by whole percent, rounded down. 161 of 200 players is 80
// percent and still the second highest word; 162 of 200 is 81 and gives the highest.
LPCWSTR CGameListTree::GetLoadWord(DWORD dwOnLineCount, DWORD dwFullCount)
{
    // A server that names no limit counts as holding 2, which also avoids a division by zero: one
    // player gives 50 percent, two give 100.
    const ULONGLONG ullFull = dwFullCount == 0 ? 2 : dwFullCount;
    // Multiplied in 64 bits, because a count above 42,949,672 times 100 no longer fits in 32.
    const ULONGLONG ullPercent = static_cast<ULONGLONG>(dwOnLineCount) * 100 / ullFull;
    if (ullPercent > 80)
        return L"满员";
    if (ullPercent > 60)
        return L"拥挤";
    if (ullPercent > 40)
        return L"繁忙";
    if (ullPercent > 20)
        return L"良好";
    return L"流畅";
}

CString CGameListTree::GetServerText(const tagGameServer& GameServer, bool bLoadWords)
{
    CString strLoad;
    if (bLoadWords)
        strLoad = GetLoadWord(GameServer.dwOnLineCount, GameServer.dwFullCount);
    else
        strLoad.Format(L"%lu", static_cast<unsigned long>(GameServer.dwOnLineCount));
    CString strText;
    // DrawCustomMark cuts the row text at the first " [" to get the server name back, so this
    // layout and that search must change together.
    strText.Format(L"%s [ %s ]", GameServer.szServerName, static_cast<LPCWSTR>(strLoad));
    return strText;
}

// Picks the column of the header pictures. The order of the names is the order of the columns, and
// the match is exact; null or any other name falls back to column 0, the one of the recently
// played row.
int CGameListTree::GetCategoryColumn(LPCWSTR pszTypeName)
{
    static constexpr LPCWSTR kColumns[kHeaderColumns] = {L"最近常登录游戏", L"牌类游戏", L"比赛专区", L"电玩游戏",
                                                          L"休闲游戏"};
    if (pszTypeName != nullptr)
        for (int i = 0; i < kHeaderColumns; ++i)
            if (wcscmp(pszTypeName, kColumns[i]) == 0)
                return i;
    return 0;
}

// Looks only at logos loaded so far and opens no file. A kind whose row was never given a picture
// through GetKindImage is reported as not installed.
int CGameListTree::GetKindImageIndex(WORD wKindID) const
{
    int nImage = IMAGE_NOT_INSTALLED;
    return m_LogoMap.Lookup(wKindID, nImage) ? nImage : IMAGE_NOT_INSTALLED;
}

int CGameListTree::GetKindImage(const CGameKindEntry* pKindEntry)
{
    // Tested before the map and not remembered, so a kind that gets its client later has its logo
    // loaded at the next update.
    if (pKindEntry->GetClientVersion() == 0)
        return IMAGE_NOT_INSTALLED;
    int nImage = IMAGE_NOT_INSTALLED;
    if (m_LogoMap.Lookup(pKindEntry->m_GameKind.wKindID, nImage))
        return nImage;
    // A client without a logo is remembered too, so an online update does not open the
    // program file again for every kind.
    nImage = LoadKindLogo(pKindEntry);
    m_LogoMap[pKindEntry->m_GameKind.wKindID] = nImage;
    return nImage;
}

// Returns the index of the client's logo in the image list, or IMAGE_NOT_INSTALLED when any step
// fails. The name comes from a server record, so it must be a bare program name before it is
// joined to the work directory.
int CGameListTree::LoadKindLogo(const CGameKindEntry* pKindEntry)
{
    const tagGameKind& kind = pKindEntry->m_GameKind;
    if (m_hImageList == nullptr || !IsBareClientProgramName(kind.szProcessName, ARRAYSIZE(kind.szProcessName)))
        return IMAGE_NOT_INSTALLED;

    // The client is never run here: its resources are read as data only.
    const CString strPath = GetWorkPath(kind.szProcessName);
    // The first way maps the file with the layout of an image; when that is refused, the plain
    // data file way is tried.
    HMODULE hModule = ::LoadLibraryExW(strPath, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (hModule == nullptr)
        hModule = ::LoadLibraryExW(strPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (hModule == nullptr)
        return IMAGE_NOT_INSTALLED;

    int nImage = IMAGE_NOT_INSTALLED;
    HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImageW(hModule, L"GAME_LOGO", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hBitmap != nullptr)
    {
        BITMAP info = {};
        // A logo of another size would add several pictures, or a cut one.
        if (::GetObjectW(hBitmap, sizeof(info), &info) == sizeof(info) && info.bmWidth == kLogoSize &&
            info.bmHeight == kLogoSize)
        {
            // Gives the index of the picture just added, or -1 on failure, in which case the
            // default chosen above stands.
            const int nAdded = ImageList_AddMasked(m_hImageList, hBitmap, kTransparentKey);
            if (nAdded >= 0)
                nImage = nAdded;
        }
        ::DeleteObject(hBitmap);
    }
    ::FreeLibrary(hModule);
    return nImage;
}

bool CGameListTree::IsRecentKind(WORD wKindID) const
{
    return std::find(m_RecentKinds.begin(), m_RecentKinds.end(), wKindID) != m_RecentKinds.end();
}

// ---- Rows

CGameListEntry* CGameListTree::GetItemEntry(HTREEITEM hItem) const
{
    // The entry pointer is the row's item data. Rows without an entry, such as placeholders and
    // the root of the links, give null, so callers must test it.
    return hItem == nullptr ? nullptr : reinterpret_cast<CGameListEntry*>(GetItemData(hItem));
}

CGameListRowNode* CGameListTree::FindRow(HTREEITEM hItem) const
{
    const auto found = m_Rows.find(hItem);
    return found != m_Rows.end() ? found->second.get() : nullptr;
}

// Gives the list that holds the children of a row. TVI_ROOT is no real row: its children are in
// m_TopRows and the parent record is null. A null result means the handle is unknown, and nothing
// may be inserted under it.
CGameListRowList* CGameListTree::ChildRows(HTREEITEM hParent, CGameListRowNode** ppParent)
{
    CGameListRowNode* pParent = hParent == TVI_ROOT ? nullptr : FindRow(hParent);
    if (ppParent != nullptr)
        *ppParent = pParent;
    if (hParent == TVI_ROOT)
        return &m_TopRows;
    return pParent != nullptr ? &pParent->m_Children : nullptr;
}

// Returns the sibling the new row has to follow, or null when it belongs first. It only reads the
// sibling list, so ReusePlaceholder can ask it with the placeholder taken out.
CGameListRowNode* CGameListTree::FindInsertAfter(HTREEITEM hParent, const CGameListRowList& siblings,
                                                 const CGameListEntry* pEntry) const
{
    CGameListRowNode* pAfter = nullptr;
    const HTREEITEM hRecent = m_RecentCategory.m_hTreeItem[0];
    if (hParent == hRecent && hRecent != nullptr && pEntry->m_cbItemGenre == ItemGenre_Kind)
    {
        // The recently played row lists its kinds most recent first (a few rows at most).
        const WORD wKindID = static_cast<const CGameKindEntry*>(pEntry)->m_GameKind.wKindID;
        // Rows are passed as long as their kind stands before this one in m_RecentKinds. With
        // recent ids 7, 3, 9 and rows 7 and 9 present, kind 3 passes 7, stops at 9 and lands
        // between them.
        const auto itOwn = std::find(m_RecentKinds.begin(), m_RecentKinds.end(), wKindID);
        for (CGameListRowNode* pChild = siblings.First(); pChild != nullptr; pChild = CGameListRowList::Next(pChild))
        {
            const CGameListEntry* pChildEntry = pChild->m_pEntry;
            if (pChildEntry == nullptr || pChildEntry->m_cbItemGenre != ItemGenre_Kind)
                continue;
            const WORD wChildID = static_cast<const CGameKindEntry*>(pChildEntry)->m_GameKind.wKindID;
            if (std::find(m_RecentKinds.begin(), itOwn, wChildID) == itOwn)
                break;
            pAfter = pChild;
        }
        return pAfter;
    }

    // Entries with equal sort ids keep the order they came in: with 10, 20, 20, 30 present,
    // another 20 goes after the second 20.
    const WORD wSortID = pEntry->GetSortID();
    // Lists come in sort order: the row put last under this parent is usually the place.
    if (hParent == m_hLastParent && m_hLastInserted != nullptr)
    {
        // The shortcut holds only while that row is still in this list, still its last, and not
        // sorted above the new one. Otherwise the place is searched for in full.
        CGameListRowNode* pLast = m_pLastInsertedRow;
        if (pLast != nullptr && pLast->m_pList == &siblings && CGameListRowList::Next(pLast) == nullptr &&
            pLast->m_pEntry != nullptr && pLast->m_pEntry->GetSortID() <= wSortID)
            return pLast;
    }
    // After the run of leading siblings whose sort id is at most this one.
    return siblings.LastKeyedBefore(siblings.FirstKeyAbove(wSortID));
}

// Adds one row to the control, to m_Rows and to the sibling list, and writes it into the entry's
// slot. It returns null for a missing window, an unknown parent, no memory or a refusal by the
// control, and then leaves none of the three changed. A slot of -1 means that no entry records the
// handle.
HTREEITEM CGameListTree::InsertRow(HTREEITEM hParent, LPCWSTR pszText, int nImage, CGameListEntry* pEntry, int nSlot,
                                   bool bBold)
{
    if (m_hWnd == nullptr || hParent == nullptr)
        return nullptr;
    CGameListRowNode* pParentRow = nullptr;
    CGameListRowList* pSiblings = ChildRows(hParent, &pParentRow);
    if (pSiblings == nullptr)
        return nullptr;
    // Rows without an entry go last.
    CGameListRowNode* pAfter = pEntry != nullptr ? FindInsertAfter(hParent, *pSiblings, pEntry) : pSiblings->Last();

    // The record and its text are allocated before the control is touched, so running out of
    // memory here needs nothing undone.
    std::unique_ptr<CGameListRowNode> pNode;
    try
    {
        pNode = std::make_unique<CGameListRowNode>();
        pNode->m_strText = pszText;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }

    TVINSERTSTRUCTW insert = {};
    insert.hParent = hParent;
    // The same place, told the cheapest way.
    insert.hInsertAfter = pAfter == nullptr                              ? TVI_FIRST
                          : CGameListRowList::Next(pAfter) == nullptr ? TVI_LAST
                                                                       : pAfter->m_hItem;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    // The control copies the text when it inserts the item, so a caller may pass a temporary
    // string.
    insert.item.pszText = const_cast<LPWSTR>(pszText);
    // Both indexes are the same, so the picture does not change when the row is selected.
    insert.item.iImage = insert.item.iSelectedImage = nImage;
    insert.item.lParam = reinterpret_cast<LPARAM>(pEntry);
    insert.item.stateMask = TVIS_BOLD;
    insert.item.state = bBold ? TVIS_BOLD : 0;
    HTREEITEM hItem = InsertItem(&insert);
    if (hItem == nullptr)
        return nullptr;

    // The bare pointer is taken before the record is moved into m_Rows; the record stays at the
    // same address there, so it can still be linked below.
    CGameListRowNode* pRow = pNode.get();
    pRow->m_hItem = hItem;
    pRow->m_pEntry = pEntry;
    // An entry with no usable slot still belongs to the row, but the row is then not written into
    // it, and ForgetRow will not clear anything in it.
    pRow->m_nSlot = pEntry != nullptr && nSlot >= 0 && nSlot < GAME_LIST_ROW_COUNT ? nSlot : -1;
    pRow->m_bKeyed = pEntry != nullptr;
    pRow->m_wKey = pEntry != nullptr ? pEntry->GetSortID() : 0;
    pRow->m_nImage = nImage;
    pRow->m_pParentRow = pParentRow;
    try
    {
        m_Rows.emplace(hItem, std::move(pNode));
    }
    catch (const std::bad_alloc&)
    {
        // A row the tree keeps no record of could never be placed by or removed again.
        DeleteItem(hItem);
        return nullptr;
    }
    // Linked after the same sibling the control was told, which keeps the list in the order shown
    // on screen.
    pSiblings->InsertAfter(pAfter, pRow);
    if (pRow->m_nSlot >= 0)
    {
        pEntry->m_hTreeItem[nSlot] = hItem;
        pEntry->m_pRowNode[nSlot] = pRow;
    }
    if (pEntry != nullptr)
    {
        // Remembered for the shortcut in FindInsertAfter. Rows without an entry are left out, as
        // they have no sort id to compare with.
        m_hLastParent = hParent;
        m_hLastInserted = hItem;
        m_pLastInsertedRow = pRow;
    }
    return hItem;
}

// A kind gets a placeholder child at once, so it can be expanded before any room is known;
// expanding it is what asks the server for the rooms. The child's handle is kept in the same slot
// as the row.
HTREEITEM CGameListTree::InsertKindRow(HTREEITEM hParent, CGameKindEntry* pKindEntry, int nIndex)
{
    HTREEITEM hItem = InsertRow(hParent, GetKindText(pKindEntry), GetKindImage(pKindEntry), pKindEntry, nIndex);
    if (hItem == nullptr)
        return nullptr;
    pKindEntry->m_hPlaceholderItem[nIndex] = InsertRow(hItem, kPlaceholderText, IMAGE_PLACEHOLDER, nullptr, -1);
    return hItem;
}

// Gives all the entry's rows in the first nRows slots the same text and picture; slots without a
// row are passed over.
void CGameListTree::SetEntryRows(CGameListEntry* pEntry, int nRows, LPCWSTR pszText, int nImage)
{
    for (int i = 0; i < nRows; ++i)
        if (pEntry->m_hTreeItem[i] != nullptr)
            SetRow(pEntry->m_hTreeItem[i], pszText, nImage, pEntry->m_pRowNode[i]);
}

void CGameListTree::SetRow(HTREEITEM hItem, LPCWSTR pszText, int nImage, CGameListRowNode* pNode)
{
    if (hItem == nullptr)
        return;
    // The record handed in saves a search, but it is used only if it belongs to this very row.
    if (pNode == nullptr || pNode->m_hItem != hItem)
        pNode = FindRow(hItem);
    // Online counts update kinds many times over without changing what they show.
    if (pNode != nullptr && pNode->m_nImage == nImage && pNode->m_strText == pszText)
        return;
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.pszText = const_cast<LPWSTR>(pszText);
    item.iImage = item.iSelectedImage = nImage;
    // The record changes only after the control took the change. If the control refused, text and
    // record still differ from the wanted state, and the next update tries again.
    if (SetItem(&item) && pNode != nullptr)
    {
        pNode->m_strText = pszText;
        pNode->m_nImage = nImage;
    }
}

// Changes the text and keeps the picture, as needed for placeholders.
void CGameListTree::SetRowText(HTREEITEM hItem, LPCWSTR pszText)
{
    CGameListRowNode* pNode = FindRow(hItem);
    if (pNode != nullptr && pNode->m_strText == pszText)
        return;
    if (SetItemText(hItem, pszText) && pNode != nullptr)
        pNode->m_strText = pszText;
}

// Clears every handle and pointer that leads to this row, in the tree and in its entry. It does
// not take the row out of its sibling list, m_Rows or the control; the callers do that afterwards.
// The entry must still be alive.
void CGameListTree::ForgetRow(CGameListRowNode* pNode)
{
    const HTREEITEM hItem = pNode->m_hItem;
    if (hItem == m_hItemHot)
        m_hItemHot = nullptr;
    if (hItem == m_hItemAutoExpand)
        m_hItemAutoExpand = nullptr;
    // The three fields describe one insertion and are cleared together. Losing the parent counts
    // too, since the remembered row goes with it.
    if (hItem == m_hLastInserted || hItem == m_hLastParent)
    {
        m_hLastParent = m_hLastInserted = nullptr;
        m_pLastInsertedRow = nullptr;
    }
    if (hItem == m_hItemAssistant)
        m_hItemAssistant = nullptr;
    CGameListEntry* pEntry = pNode->m_pEntry;
    const int nSlot = pNode->m_nSlot;
    if (pEntry == nullptr || nSlot < 0 || nSlot >= GAME_LIST_ROW_COUNT)
        return;
    // Compared first, because the entry's slot may have been cleared or given to another row
    // already; a newer row's handle must not be wiped.
    if (pEntry->m_pRowNode[nSlot] == pNode)
        pEntry->m_pRowNode[nSlot] = nullptr;
    if (pEntry->m_hTreeItem[nSlot] == hItem)
    {
        pEntry->m_hTreeItem[nSlot] = nullptr;
        // The placeholder is a child of the kind's row and goes with it, so the handle is cleared
        // at the same time.
        if (pEntry->m_cbItemGenre == ItemGenre_Kind)
            static_cast<CGameKindEntry*>(pEntry)->m_hPlaceholderItem[nSlot] = nullptr;
    }
}

// Removes a row with all rows below it; null does nothing. A placeholder's handle is held by its
// kind, not by the row itself, so the caller deleting a placeholder clears that handle.
void CGameListTree::DeleteRow(HTREEITEM hItem)
{
    if (hItem == nullptr)
        return;
    CGameListRowNode* pRow = FindRow(hItem);
    if (pRow == nullptr)
    {
        // Not in the records, so there is nothing to clear and only the control is told.
        DeleteItem(hItem);
        return;
    }
    // The row and all below it: every handle into them is cleared before they go.
    std::vector<CGameListRowNode*> doomed{pRow};
    // The list grows while it is walked, so it goes by index: adding children may move the vector
    // and would break an iterator. It replaces recursion, so depth costs no stack.
    for (size_t i = 0; i < doomed.size(); ++i)
    {
        ForgetRow(doomed[i]);
        for (CGameListRowNode* pChild = doomed[i]->m_Children.First(); pChild != nullptr;
             pChild = CGameListRowList::Next(pChild))
            doomed.push_back(pChild);
    }
    // Only the topmost row has a sibling list that survives; the lists of the rows below it
    // disappear with their parents.
    if (pRow->m_pList != nullptr)
        pRow->m_pList->Remove(pRow);
    for (CGameListRowNode* pNode : doomed)
        m_Rows.erase(pNode->m_hItem);
    // Last, because removing a selected row makes the control pick another and notify this class.
    // By then no handle to the removed rows is left to be found.
    DeleteItem(hItem);
}

// Drops all records without touching the control, for when the window goes. All entries with rows
// must still exist. OnDestroy and the destructor may both call it: the second time there is
// nothing left to do.
void CGameListTree::ForgetAllRows()
{
    for (auto& [hItem, pNode] : m_Rows)
        ForgetRow(pNode.get());
    // Emptied before the records it links are freed by clearing m_Rows.
    m_TopRows.Reset();
    m_Rows.clear();
    m_hItemHot = m_hItemAutoExpand = m_hLastParent = m_hLastInserted = m_hItemAssistant = nullptr;
    m_pLastInsertedRow = nullptr;
}

bool CGameListTree::MayReusePlaceholders(const CGameKindEntry* pKindEntry) const
{
    bool bAny = false;
    for (HTREEITEM hPlaceholder : pKindEntry->m_hPlaceholderItem)
        bAny = bAny || hPlaceholder != nullptr;
    if (!bAny)
        return false;
    // Deleting the selected row or the top one moves the selection or the view; a row that
    // stays does not, so those are deleted as ever.
    const HTREEITEM hSelected = GetSelectedItem();
    const HTREEITEM hTop = GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
    for (HTREEITEM hPlaceholder : pKindEntry->m_hPlaceholderItem)
        if (hPlaceholder != nullptr && (hPlaceholder == hSelected || hPlaceholder == hTop))
            return false;
    return true;
}

// Turns a placeholder into the entry's row by rewriting it in place. It returns null when that is
// not possible, with the placeholder back at the end of its list, and the caller then deletes and
// inserts instead.
HTREEITEM CGameListTree::ReusePlaceholder(HTREEITEM hPlaceholder, HTREEITEM hParent, LPCWSTR pszText, int nImage,
                                          CGameListEntry* pEntry, int nSlot)
{
    CGameListRowNode* pRow = FindRow(hPlaceholder);
    CGameListRowList* pSiblings = ChildRows(hParent);
    // A placeholder that is not the last child cannot be put back with PushBack, so such a row is
    // refused before anything is changed.
    if (pRow == nullptr || pSiblings == nullptr || pRow->m_pList != pSiblings ||
        CGameListRowList::Next(pRow) != nullptr)
        return nullptr;
    // Where the row would go once the placeholder (the last row) is gone: its place only
    // when that is the end.
    pSiblings->Remove(pRow);
    CGameListRowNode* pAfter = FindInsertAfter(hParent, *pSiblings, pEntry);
    TVITEMW item = {};
    item.hItem = hPlaceholder;
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    item.pszText = const_cast<LPWSTR>(pszText);
    item.iImage = item.iSelectedImage = nImage;
    item.lParam = reinterpret_cast<LPARAM>(pEntry);
    // The bold bit is in the mask while the state stays zero, so the row comes out plain.
    item.stateMask = TVIS_BOLD;
    CString strText;
    try
    {
        // Copied before the control is changed: running out of memory can still be undone here,
        // but no longer after SetItem.
        strText = pszText;
    }
    catch (const std::bad_alloc&)
    {
        pSiblings->PushBack(pRow);
        return nullptr;
    }
    // The place is tested first, so the control is not changed when the row would have to move.
    if (pAfter != pSiblings->Last() || !SetItem(&item))
    {
        pSiblings->PushBack(pRow);
        return nullptr;
    }
    // Clears what referred to the row as a placeholder, such as the hot row, before it takes its
    // new role.
    ForgetRow(pRow);
    pRow->m_pEntry = pEntry;
    pRow->m_nSlot = nSlot;
    pRow->m_bKeyed = true;
    pRow->m_wKey = pEntry->GetSortID();
    pRow->m_strText = strText;
    pRow->m_nImage = nImage;
    pSiblings->PushBack(pRow);
    pEntry->m_hTreeItem[nSlot] = hPlaceholder;
    pEntry->m_pRowNode[nSlot] = pRow;
    m_hLastParent = hParent;
    m_hLastInserted = hPlaceholder;
    m_pLastInsertedRow = pRow;
    return hPlaceholder;
}

void CGameListTree::InsertRowsInsteadOfPlaceholders(CGameListEntry* pEntry, LPCWSTR pszText, int nImage)
{
    // The placeholders of the kind above go first. The first node or room hanging right
    // under its kind takes over the placeholder's row where it would take its place: for
    // the control, deleting one row and inserting another costs many times a change.
    CGameListEntry* pParent = pEntry->m_pParentEntry;
    // The owner kind differs from the parent when the row goes below a node. For a room under a
    // node under a kind, the kind's placeholders are simply deleted and the room is inserted in
    // the usual way.
    CGameKindEntry* pKindEntry = pParent != nullptr ? pParent->GetOwnerKind() : nullptr;
    if (pKindEntry == nullptr || pKindEntry != pParent || !MayReusePlaceholders(pKindEntry))
    {
        DeleteKindPlaceholders(pParent);
        // Slot i of the entry always hangs under slot i of its parent, so an entry appears under
        // the recently played copy as well once its parent has a row there. Without a parent it
        // gets no row.
        if (pParent != nullptr)
            for (int i = 0; i < GAME_LIST_ROW_COUNT; ++i)
                if (pParent->m_hTreeItem[i] != nullptr)
                    InsertRow(pParent->m_hTreeItem[i], pszText, nImage, pEntry, i);
        return;
    }
    for (int i = 0; i < GAME_LIST_ROW_COUNT; ++i)
    {
        const HTREEITEM hPlaceholder = pKindEntry->m_hPlaceholderItem[i];
        const HTREEITEM hParent = pParent->m_hTreeItem[i];
        if (hPlaceholder != nullptr && hParent != nullptr &&
            ReusePlaceholder(hPlaceholder, hParent, pszText, nImage, pEntry, i) != nullptr)
        {
            pKindEntry->m_hPlaceholderItem[i] = nullptr;
            continue;
        }
        if (hPlaceholder != nullptr)
        {
            // The handle is cleared before the row is deleted, so the kind does not hold a handle
            // to a removed row meanwhile.
            pKindEntry->m_hPlaceholderItem[i] = nullptr;
            DeleteRow(hPlaceholder);
        }
        if (hParent != nullptr)
            InsertRow(hParent, pszText, nImage, pEntry, i);
    }
}

// Removes the placeholders in all slots of the kind above the entry. Null, or an entry with no
// kind above it, does nothing.
void CGameListTree::DeleteKindPlaceholders(CGameListEntry* pEntry)
{
    CGameKindEntry* pKindEntry = pEntry != nullptr ? pEntry->GetOwnerKind() : nullptr;
    if (pKindEntry == nullptr)
        return;
    for (HTREEITEM& hPlaceholder : pKindEntry->m_hPlaceholderItem)
    {
        if (hPlaceholder == nullptr)
            continue;
        HTREEITEM hItem = hPlaceholder;
        hPlaceholder = nullptr;
        DeleteRow(hItem);
    }
}

// Null when no store exists or the store does not know the id; the recent ids come from a file and
// may name kinds the server has not sent.
CGameKindEntry* CGameListTree::FindKindEntry(WORD wKindID) const
{
    CGameListStore* pStore = CGameListStore::GetInstance();
    return pStore != nullptr ? pStore->FindKind(wKindID) : nullptr;
}

// ---- Sink

void CGameListTree::OnGameItemInsert(CGameListEntry* pEntry)
{
    if (pEntry == nullptr || m_hWnd == nullptr)
        return;
    // Told twice of one entry: its rows are only refreshed.
    for (HTREEITEM hItem : pEntry->m_hTreeItem)
        if (hItem != nullptr)
        {
            OnGameItemUpdate(pEntry);
            return;
        }

    CGameListEntry* pParent = pEntry->m_pParentEntry;
    switch (pEntry->m_cbItemGenre)
    {
    case ItemGenre_Category:
    {
        auto* pCategory = static_cast<CGameCategoryEntry*>(pEntry);
        const tagGameCategory& category = pCategory->m_GameCategory;
        // Slot 2 is left alone here: it is kept for copies below the recently played row, which
        // hold kinds, nodes and rooms but no categories.
        if (pParent != nullptr)
        {
            for (int i = 0; i < 2; ++i)
                if (pParent->m_hTreeItem[i] != nullptr)
                    InsertRow(pParent->m_hTreeItem[i], category.szTypeName, category.wTypeID, pEntry, i, true);
        }
        else
        {
            InsertRow(TVI_ROOT, category.szTypeName, category.wTypeID + 1, pEntry, 0, true);
        }
        break;
    }
    case ItemGenre_Kind:
    {
        auto* pKindEntry = static_cast<CGameKindEntry*>(pEntry);
        if (pParent != nullptr)
            for (int i = 0; i < 2; ++i)
                if (pParent->m_hTreeItem[i] != nullptr)
                    InsertKindRow(pParent->m_hTreeItem[i], pKindEntry, i);
        // A kind may have been played in an earlier session, so its recent copy is made when it
        // arrives. This works even when the kind has no parent and gets no ordinary row.
        if (IsRecentKind(pKindEntry->m_GameKind.wKindID) && GetRecentItem() != nullptr)
            InsertKindRow(GetRecentItem(), pKindEntry, 2);
        break;
    }
    case ItemGenre_Node:
    {
        auto* pGroup = static_cast<CGameGroupEntry*>(pEntry);
        InsertRowsInsteadOfPlaceholders(pEntry, pGroup->m_GameGroup.szNodeName, IMAGE_LINK);
        break;
    }
    case ItemGenre_Page:
    {
        auto* pPage = static_cast<CGameListPageEntry*>(pEntry);
        if (pParent != nullptr)
        {
            for (int i = 0; i < 2; ++i)
                if (pParent->m_hTreeItem[i] != nullptr)
                    InsertRow(pParent->m_hTreeItem[i], pPage->m_GameListPage.szPageName, IMAGE_LINK, pEntry, i);
        }
        else
        {
            InsertRow(TVI_ROOT, pPage->m_GameListPage.szPageName, IMAGE_LINK, pEntry, 0);
        }
        break;
    }
    case ItemGenre_Server:
    {
        auto* pServer = static_cast<CGameServerEntry*>(pEntry);
        // The setting is read at each call, so a change shows with the next update. Without the
        // parameter object the plain player count is shown.
        const CString strText = GetServerText(pServer->m_GameServer, CParameterGlobal::GetInstance() != nullptr &&
                                                                          CParameterGlobal::GetInstance()->bShowLoadWords);
        InsertRowsInsteadOfPlaceholders(pEntry, strText, IMAGE_ROOM);
        break;
    }
    // Links do not come from the store; LoadAssistantLinks makes their rows.
    case ItemGenre_Link:
        break;
    }
}

void CGameListTree::OnGameItemUpdate(CGameListEntry* pEntry)
{
    if (pEntry == nullptr || m_hWnd == nullptr)
        return;
    switch (pEntry->m_cbItemGenre)
    {
    case ItemGenre_Category:
    {
        const tagGameCategory& category = static_cast<CGameCategoryEntry*>(pEntry)->m_GameCategory;
        SetEntryRows(pEntry, 2, category.szTypeName, category.wTypeID);
        break;
    }
    case ItemGenre_Kind:
    {
        auto* pKindEntry = static_cast<CGameKindEntry*>(pEntry);
        SetEntryRows(pEntry, GAME_LIST_ROW_COUNT, GetKindText(pKindEntry), GetKindImage(pKindEntry));
        break;
    }
    case ItemGenre_Node:
        // The copy under the recently played row is renamed too.
        SetEntryRows(pEntry, GAME_LIST_ROW_COUNT, static_cast<CGameGroupEntry*>(pEntry)->m_GameGroup.szNodeName,
                     IMAGE_LINK);
        break;
    case ItemGenre_Page:
        SetEntryRows(pEntry, 2, static_cast<CGameListPageEntry*>(pEntry)->m_GameListPage.szPageName, IMAGE_LINK);
        break;
    case ItemGenre_Server:
        SetEntryRows(pEntry, GAME_LIST_ROW_COUNT,
                     GetServerText(static_cast<CGameServerEntry*>(pEntry)->m_GameServer,
                                   CParameterGlobal::GetInstance() != nullptr &&
                                       CParameterGlobal::GetInstance()->bShowLoadWords),
                     IMAGE_ROOM);
        break;
    case ItemGenre_Link:
        break;
    }
}

// Takes away the entry's rows in every slot while the entry still exists. The store reports the
// entries below it first, and DeleteRow clears the handles of whatever is still left under the
// row.
void CGameListTree::OnGameItemDelete(CGameListEntry* pEntry)
{
    if (pEntry == nullptr || m_hWnd == nullptr)
        return;
    for (int i = 0; i < GAME_LIST_ROW_COUNT; ++i)
    {
        HTREEITEM hItem = pEntry->m_hTreeItem[i];
        pEntry->m_hTreeItem[i] = nullptr;
        DeleteRow(hItem);
    }
    // The row handles were cleared above, so ForgetRow no longer recognises the rows as the kind's
    // and leaves the placeholder handles; they are cleared here.
    if (pEntry->m_cbItemGenre == ItemGenre_Kind)
        for (HTREEITEM& hPlaceholder : static_cast<CGameKindEntry*>(pEntry)->m_hPlaceholderItem)
            hPlaceholder = nullptr;
}

void CGameListTree::OnGameKindFinish(WORD wKindID)
{
    CGameKindEntry* pKindEntry = FindKindEntry(wKindID);
    if (pKindEntry == nullptr || m_hWnd == nullptr)
        return;
    // The first node or room of a kind removes its placeholders, so one that is still here when
    // the kind's list is finished means nothing came, and its text says so.
    for (HTREEITEM hPlaceholder : pKindEntry->m_hPlaceholderItem)
        if (hPlaceholder != nullptr)
            SetRowText(hPlaceholder, kNoRoomText);
}

void CGameListTree::OnGameItemFinish()
{
    if (m_hWnd == nullptr)
        return;
    // Expanding a shown row makes the control measure and draw what it shows: done with
    // redraw off, it does so once for the lot. (Turning redraw back on would show a
    // hidden window on some systems: a hidden one is left as it is.)
    const bool bRedrawOff = (GetStyle() & WS_VISIBLE) != 0;
    if (bRedrawOff)
        SendMessage(WM_SETREDRAW, FALSE);
    if (CGameListStore* pStore = CGameListStore::GetInstance())
    {
        // Every category's rows, each after the rows above it; a row is expanded once.
        if (++m_dwExpandPass == 0)
            ++m_dwExpandPass;
        // Collects a row and the rows above it from the bottom up; it is then walked backwards so
        // that the topmost is expanded first.
        std::vector<CGameListRowNode*> chain;
        POSITION pos = nullptr;
        // A null position means both the beginning and the end, so the test stands after the first
        // step. An empty store gives no entry and leaves by the break.
        do
        {
            CGameCategoryEntry* pCategory = pStore->NextCategory(pos);
            if (pCategory == nullptr)
                break;
            for (CGameListRowNode* pRow : pCategory->m_pRowNode)
            {
                // Up to the first row this pass has expanded already, whose own rows above
                // were expanded before it: each row is looked at once in all.
                chain.clear();
                for (CGameListRowNode* p = pRow; p != nullptr && p->m_dwPass != m_dwExpandPass; p = p->m_pParentRow)
                    chain.push_back(p);
                for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                {
                    (*it)->m_dwPass = m_dwExpandPass;
                    Expand((*it)->m_hItem, TVE_EXPAND);
                }
            }
        } while (pos != nullptr);
    }
    // The recently played row has no entry in the store, so the walk above does not reach it.
    Expand(GetRecentItem(), TVE_EXPAND);
    if (bRedrawOff)
        SendMessage(WM_SETREDRAW, TRUE);

    // Counts are asked for at once and then by the timer. A later finish sets the same timer
    // again, which restarts it and does not add a second one.
    m_pHost->QueryOnline();
    SetTimer(IDT_QUERY_ONLINE, kQueryOnlineElapse);
}

void CGameListTree::OnGameItemUpdateFinish()
{
    m_pHost->UpdateOnlineTotal();
}

// ---- Recently played

void CGameListTree::UpdateRecentGame(WORD wKindID, CGameKindEntry* pKindEntry)
{
    // Zero marks an empty place in the saved file, so it cannot be kept as a played game.
    if (wKindID == 0)
        return;
    // Taken out and put in front, so an id occurs once: playing 9 turns 3, 7, 9 into 9, 3, 7. The
    // list is updated even without a window or entry, so it is still saved.
    m_RecentKinds.erase(std::remove(m_RecentKinds.begin(), m_RecentKinds.end(), wKindID), m_RecentKinds.end());
    m_RecentKinds.insert(m_RecentKinds.begin(), wKindID);
    // Ids that fall off the end lose their row as well. The kind may be unknown to the store, in
    // which case there is no row to delete.
    while (m_RecentKinds.size() > static_cast<size_t>(kRecentKeepCount))
    {
        const WORD wDropped = m_RecentKinds.back();
        m_RecentKinds.pop_back();
        if (CGameKindEntry* pDropped = FindKindEntry(wDropped))
        {
            HTREEITEM hItem = pDropped->m_hTreeItem[2];
            pDropped->m_hTreeItem[2] = nullptr;
            pDropped->m_hPlaceholderItem[2] = nullptr;
            DeleteRow(hItem);
        }
    }

    if (m_hWnd == nullptr || pKindEntry == nullptr || GetRecentItem() == nullptr)
        return;
    if (pKindEntry->m_hTreeItem[2] == nullptr)
    {
        HTREEITEM hItem = InsertRow(GetRecentItem(), GetKindText(pKindEntry), GetKindImage(pKindEntry), pKindEntry, 2);
        if (hItem == nullptr)
            return;
        // Copied with its present text, which may already say that there is no room. If slot 0 has
        // no placeholder, rooms have arrived, and the copied children take its place.
        if (const CGameListRowNode* pPlaceholder = FindRow(pKindEntry->m_hPlaceholderItem[0]))
            pKindEntry->m_hPlaceholderItem[2] = InsertRow(hItem, pPlaceholder->m_strText, IMAGE_PLACEHOLDER, nullptr, -1);
        CopyRecentChildren(pKindEntry->m_hTreeItem[0], hItem);
    }
    Expand(GetRecentItem(), TVE_EXPAND);
}

// Repeats the nodes and rooms below one row under another, giving the copies slot 2 of the same
// entries. It keeps its own stack of places still to copy instead of recursing.
void CGameListTree::CopyRecentChildren(HTREEITEM hFrom, HTREEITEM hTo)
{
    const CGameListRowNode* pFrom = FindRow(hFrom);
    if (pFrom == nullptr)
        return;
    const bool bLoadWords = CParameterGlobal::GetInstance() != nullptr && CParameterGlobal::GetInstance()->bShowLoadWords;
    // Depth first, in row order: a node's rows are copied before the rows after it.
    struct tagCopy
    {
        // The next row to copy on this level; null means that the level is done.
        CGameListRowNode* pNext;
        HTREEITEM hTo;
    };
    std::vector<tagCopy> pending{{pFrom->m_Children.First(), hTo}};
    while (!pending.empty())
    {
        tagCopy& copy = pending.back();
        CGameListRowNode* pRow = copy.pNext;
        if (pRow == nullptr)
        {
            pending.pop_back();
            continue;
        }
        // Next row and target are settled before anything is pushed, because a push may move the
        // vector and leave the reference to its last element dangling.
        copy.pNext = CGameListRowList::Next(pRow);
        const HTREEITEM hCopyTo = copy.hTo;
        CGameListEntry* pChild = pRow->m_pEntry;
        // Skips placeholders, which have no entry, and entries that already have a recent copy,
        // since a second one would overwrite the handle of the first.
        if (pChild == nullptr || pChild->m_hTreeItem[2] != nullptr)
            continue;
        if (pChild->m_cbItemGenre == ItemGenre_Server)
        {
            const tagGameServer& server = static_cast<CGameServerEntry*>(pChild)->m_GameServer;
            InsertRow(hCopyTo, GetServerText(server, bLoadWords), IMAGE_ROOM, pChild, 2);
        }
        else if (pChild->m_cbItemGenre == ItemGenre_Node)
        {
            const WCHAR* pszNodeName = static_cast<CGameGroupEntry*>(pChild)->m_GameGroup.szNodeName;
            const HTREEITEM hNode = InsertRow(hCopyTo, pszNodeName, IMAGE_LINK, pChild, 2);
            const CGameListRowNode* pNodeRow = FindRow(pChild->m_hTreeItem[0]);
            if (hNode != nullptr && pNodeRow != nullptr)
                pending.push_back({pNodeRow->m_Children.First(), hNode});
        }
    }
}

// A placeholder counts as a child, so true means there is neither a room nor a placeholder under
// the kind's first row. A kind that is unknown or not shown gives false.
bool CGameListTree::IsKindItemEmpty(WORD wKindID) const
{
    const CGameKindEntry* pKindEntry = FindKindEntry(wKindID);
    if (pKindEntry == nullptr || pKindEntry->m_hTreeItem[0] == nullptr)
        return false;
    const CGameListRowNode* pRow = FindRow(pKindEntry->m_hTreeItem[0]);
    return pRow != nullptr ? pRow->m_Children.IsEmpty() : GetChildItem(pKindEntry->m_hTreeItem[0]) == nullptr;
}

// ---- Mouse, selection and expansion

void CGameListTree::ExpandRow(HTREEITEM hItem)
{
    Expand(hItem, TVE_EXPAND);
    // The control tells of the first expansion only; later ones are asked for here (the
    // throttle keeps the first from being sent twice).
    CGameListEntry* pEntry = GetItemEntry(hItem);
    if (pEntry != nullptr && pEntry->m_cbItemGenre == ItemGenre_Kind)
        RequestKindRooms(static_cast<CGameKindEntry*>(pEntry));
}

// Asks the host for the rooms of a kind, at most once in kKindRequestSeconds. A request at second
// 1000 blocks others until 1000 plus that number, when the next one goes out.
void CGameListTree::RequestKindRooms(CGameKindEntry* pKindEntry)
{
    const DWORD dwNow = m_pHost->GetTimeSeconds();
    // A clock set back counts as a long time ago.
    if (pKindEntry->m_bServersRequested != 0 && dwNow >= pKindEntry->m_dwRequestTime &&
        dwNow - pKindEntry->m_dwRequestTime < kKindRequestSeconds)
        return;
    // Noted before the host is called, so another expansion during that call finds the request
    // already made.
    pKindEntry->m_bServersRequested = 1;
    pKindEntry->m_dwRequestTime = dwNow;
    m_pHost->RequestKindServers(pKindEntry->m_GameKind.wKindID);
}

// One press on a row with children opens or closes it. The control's own handling is left out for
// these rows, as it would act on the press a second time; rows without children still get it.
void CGameListTree::OnLButtonDown(UINT nFlags, CPoint point)
{
    UINT uFlags = 0;
    HTREEITEM hItem = HitTest(point, &uFlags);
    if (hItem == nullptr || !ItemHasChildren(hItem))
    {
        CTreeCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    SetFocus();
    SelectItem(hItem);
    if (GetItemState(hItem, TVIS_EXPANDED) != 0)
    {
        Expand(hItem, TVE_COLLAPSE);
        m_hItemAutoExpand = nullptr;
    }
    else
    {
        ExpandRow(hItem);
        // Remembers that this press opened the row, so that a double click, whose first press
        // comes through here, does not close it again.
        m_hItemAutoExpand = hItem;
    }
}

void CGameListTree::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    UINT uFlags = 0;
    HTREEITEM hItem = HitTest(point, &uFlags);
    if (hItem == nullptr)
    {
        CTreeCtrl::OnLButtonDblClk(nFlags, point);
        return;
    }

    CGameListEntry* pEntry = GetItemEntry(hItem);
    if (pEntry != nullptr && pEntry->m_cbItemGenre == ItemGenre_Kind)
    {
        auto* pKindEntry = static_cast<CGameKindEntry*>(pEntry);
        if (pKindEntry->GetClientVersion() == 0)
        {
            const tagGameKind& kind = pKindEntry->m_GameKind;
            // The version is read again before a download is asked for, because the client may
            // have been installed since the last look. If it is found, only the row is refreshed.
            if (pKindEntry->ReadClientVersion() != 0)
                OnGameItemUpdate(pKindEntry);
            // A name that is no bare program name of the work folder is never handed on.
            else if (IsBareClientProgramName(kind.szProcessName, ARRAYSIZE(kind.szProcessName)))
                m_pHost->QueueClientDownload(kind.szKindName, kind.szProcessName, kind.wKindID, 0);
        }
    }

    if (!ItemHasChildren(hItem))
    {
        CTreeCtrl::OnLButtonDblClk(nFlags, point);
        return;
    }
    if ((uFlags & TVHT_ONITEMLABEL) != 0 && GetItemState(hItem, TVIS_EXPANDED) != 0 && hItem != m_hItemAutoExpand)
        Expand(hItem, TVE_COLLAPSE);
}

// Handles NM_CLICK and NM_RCLICK, which carry no position: the place is taken from the message
// being handled. A right click only selects the row.
void CGameListTree::OnItemClick(bool bRightButton)
{
    const DWORD dwPos = ::GetMessagePos();
    // Screen positions are signed, negative on a monitor left of or above the main one: the low
    // word 0xFFF6 means x = -10, not 65526.
    CPoint point(static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos)));
    ScreenToClient(&point);
    HTREEITEM hItem = HitTest(point);
    if (hItem == nullptr)
        return;
    SelectItem(hItem);
    if (bRightButton)
        return;

    CGameListEntry* pEntry = GetItemEntry(hItem);
    if (pEntry == nullptr)
        return;
    if (pEntry->m_cbItemGenre == ItemGenre_Server)
    {
        m_pHost->EnterRoomServer(static_cast<CGameServerEntry*>(pEntry));
    }
    else if (pEntry->m_cbItemGenre == ItemGenre_Link)
    {
        const CString strLink = GetLinkAddress(static_cast<CGameLinkEntry*>(pEntry));
        if (!strLink.IsEmpty())
            m_pHost->OpenBrowserPage(strLink);
    }
}

// Opens the page that belongs to a selected kind or list page; other rows leave the browser as it
// is. A kind's address uses its game id, not its kind id: game 12 leads to /guize/12.html under
// the site address.
void CGameListTree::OnSelectionChanged(HTREEITEM hItem)
{
    CGameListEntry* pEntry = GetItemEntry(hItem);
    if (pEntry == nullptr)
        return;
    CString strURL;
    if (pEntry->m_cbItemGenre == ItemGenre_Kind)
        strURL.Format(L"%s/guize/%ld.html", static_cast<LPCWSTR>(CLobbyUnits::GetSiteAddress()),
                      static_cast<long>(static_cast<CGameKindEntry*>(pEntry)->m_GameKind.wGameID));
    else if (pEntry->m_cbItemGenre == ItemGenre_Page)
        strURL.Format(L"%s/GamePage.aspx?PageID=%ld", static_cast<LPCWSTR>(CLobbyUnits::GetSiteAddress()),
                      static_cast<long>(static_cast<CGameListPageEntry*>(pEntry)->m_GameListPage.wPageID));
    else
        return;
    m_pHost->OpenBrowserPage(strURL);
}

BOOL CGameListTree::ReflectNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    switch (pNMHDR->code)
    {
    case NM_CLICK:
        OnItemClick(false);
        *pResult = 0;
        return TRUE;
    case NM_RCLICK:
        OnItemClick(true);
        *pResult = 0;
        return TRUE;
    case TVN_SELCHANGEDW:
        OnSelectionChanged(reinterpret_cast<NMTREEVIEWW*>(pNMHDR)->itemNew.hItem);
        *pResult = 0;
        return TRUE;
    case TVN_ITEMEXPANDINGW:
    {
        auto* pTreeView = reinterpret_cast<NMTREEVIEWW*>(pNMHDR);
        // Collapsing sends the same notification without this flag and must not ask for rooms. The
        // zero result lets the control go on with the expansion; another value would forbid it.
        if ((pTreeView->action & TVE_EXPAND) != 0)
        {
            CGameListEntry* pEntry = GetItemEntry(pTreeView->itemNew.hItem);
            if (pEntry != nullptr && pEntry->m_cbItemGenre == ItemGenre_Kind)
                RequestKindRooms(static_cast<CGameKindEntry*>(pEntry));
        }
        *pResult = 0;
        return TRUE;
    }
    default:
        return CTreeCtrl::ReflectNotify(pNMHDR, pResult);
    }
}

// Also tracks the row under the mouse, since this message comes with each mouse move over the
// window. A redraw is asked for only when the row changes.
BOOL CGameListTree::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    HTREEITEM hItem = HitTest(point);
    if (hItem == nullptr)
        return CTreeCtrl::OnSetCursor(pWnd, nHitTest, message);
    if (hItem != m_hItemHot)
    {
        m_hItemHot = hItem;
        Invalidate(FALSE);
    }
    HCURSOR hCursor = nullptr;
    // Without the program's own hand cursor the system's hand is used.
    if (HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDC_LOBBY_HAND), RT_GROUP_CURSOR))
        hCursor = ::LoadCursorW(hInstance, MAKEINTRESOURCEW(IDC_LOBBY_HAND));
    ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

void CGameListTree::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_QUERY_ONLINE)
    {
        m_pHost->QueryOnline();
        return;
    }
    CTreeCtrl::OnTimer(nIDEvent);
}

void CGameListTree::OnDestroy()
{
    KillTimer(IDT_QUERY_ONLINE);
    // Tested because a window can be destroyed before InitGameListTree has read the file.
    if (m_bInitialised)
        SaveRecentGames();
    // The rows go with the window: no entry may keep a handle to one.
    ForgetAllRows();
    CTreeCtrl::OnDestroy();
}

void CGameListTree::OnSize(UINT nType, int cx, int cy)
{
    CTreeCtrl::OnSize(nType, cx, cy);
    // The right header cap is placed from the window's right edge, so a new width changes rows
    // that were already drawn, not just the part uncovered.
    Invalidate(FALSE);
}

BOOL CGameListTree::OnEraseBkgnd(CDC*)
{
    // Nothing is erased, as DrawTreeView fills the whole background; erasing first would flicker.
    return TRUE;
}

// ---- Painting

void CGameListTree::OnPaint()
{
    CBufferDC buffer(this);
    if (buffer.IsValid())
        DrawTreeView(&buffer, buffer.GetRect(), CRect(buffer.GetPaintStruct().rcPaint));
}

BOOL CGameListTree::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_PRINTCLIENT)
    {
        // The same picture as the screen, for captures of a window that is covered.
        CRect rcClient;
        GetClientRect(&rcClient);
        // For this message wParam is the device context to draw into, and the whole client area is
        // drawn, not just a dirty part.
        CBufferDC buffer(reinterpret_cast<HDC>(wParam), rcClient);
        if (buffer.IsValid())
            DrawTreeView(&buffer, rcClient, rcClient);
        *pResult = 0;
        return TRUE;
    }
    return CTreeCtrl::OnMessage(message, wParam, lParam, pResult);
}

// Paints the background, then the visible rows from the top down. The bands are counted from the
// window's top edge and not by row, so they also fill the space below the last row.
void CGameListTree::DrawTreeView(CDC* pDC, const CRect& rcClient, const CRect& rcClip)
{
    pDC->FillSolidRect(&rcClient, RGB(255, 255, 255));
    for (int y = 0, nBand = 0; y < rcClient.bottom; y += kRowHeight, ++nBand)
        if (nBand % 2 == 1)
            pDC->FillSolidRect(0, y, rcClient.Width(), kRowHeight, kBandColor);

    pDC->SetBkMode(TRANSPARENT);
    for (HTREEITEM hItem = GetNextItem(nullptr, TVGN_FIRSTVISIBLE); hItem != nullptr;
         hItem = GetNextItem(hItem, TVGN_NEXTVISIBLE))
    {
        CRect rcItem;
        if (!GetItemRect(hItem, &rcItem, FALSE))
            break;
        // The next visible row may lie below the window, so the walk ends by position; otherwise
        // it would run through all the expanded rows.
        if (rcItem.top >= rcClient.bottom)
            break;
        if (rcItem.top >= rcClip.bottom || rcItem.bottom <= rcClip.top)
            continue;
        DrawTreeItem(pDC, hItem, rcItem, rcClient);
    }
}

// Bold rows and kinds get the semibold font. If that font could not be created, they fall back to
// the skin font.
HFONT CGameListTree::GetRowFont(const CGameListEntry* pEntry, UINT uState) const
{
    bool bSemibold = (uState & TVIS_BOLD) != 0;
    if (pEntry != nullptr && pEntry->m_cbItemGenre == ItemGenre_Kind)
        bSemibold = true;
    if (pEntry != nullptr && pEntry->m_cbItemGenre == ItemGenre_Link &&
        static_cast<const CGameLinkEntry*>(pEntry)->m_dwLinkID == 0)
        bSemibold = true;
    if (bSemibold && m_FontSemibold.GetSafeHandle() != nullptr)
        return static_cast<HFONT>(m_FontSemibold.GetSafeHandle());
    return CSkinResourceManager::GetSkinFont();
}

void CGameListTree::DrawTreeItem(CDC* pDC, HTREEITEM hItem, const CRect& rcItem, const CRect& rcClient)
{
    const CGameListEntry* pEntry = GetItemEntry(hItem);
    const UINT uState = GetItemState(hItem, TVIS_SELECTED | TVIS_EXPANDED | TVIS_BOLD);
    // The selection is shown while the tree has the focus, or at any time with the style that
    // InitGameListTree sets.
    const bool bSelected = (uState & TVIS_SELECTED) != 0 &&
                           (::GetFocus() == m_hWnd || (GetStyle() & TVS_SHOWSELALWAYS) != 0);
    const bool bHot = hItem == m_hItemHot;

    if (pEntry != nullptr && pEntry->m_cbItemGenre == ItemGenre_Category)
    {
        DrawCategoryHeader(pDC, hItem, rcItem, rcClient, bSelected, bHot);
        return;
    }

    CRect rcRow(0, rcItem.top + 1, rcClient.Width() - 2, rcItem.bottom);
    if (bSelected)
        pDC->FillSolidRect(&rcRow, kSelectedColor);
    else if (bHot)
        pDC->FillSolidRect(&rcRow, kHotColor);

    CRect rcLabel;
    if (!GetItemRect(hItem, &rcLabel, TRUE))
        return;
    // The label's left edge includes the indent of the row's level, so arrow, picture and text
    // placed from it move right together with depth.
    const int nLeft = rcLabel.left;

    if (ItemHasChildren(hItem) && !m_ImageArrow.IsNull())
    {
        // The arrow picture holds two arrows side by side: closed at x = 0 and open at x = 9.
        const int y = rcItem.top + (rcItem.Height() - kArrowSize) / 2 + 1;
        m_ImageArrow.DrawImage(pDC, nLeft - 34, y, kArrowSize, kArrowSize, (uState & TVIS_EXPANDED) ? kArrowSize : 0,
                               0);
    }

    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE;
    if (GetItem(&item) && m_hImageList != nullptr)
        ImageList_Draw(m_hImageList, item.iImage, pDC->GetSafeHdc(), nLeft - kLogoSize + 3,
                       rcItem.top + (rcItem.Height() - kLogoSize) / 2 + 1, ILD_TRANSPARENT);

    const CString strText = GetItemText(hItem);
    CScopedSelect font(pDC, GetRowFont(pEntry, uState));
    // Grey marks rows without an entry, such as placeholders.
    pDC->SetTextColor(pEntry != nullptr ? kTextColor : kGreyTextColor);
    CRect rcText(nLeft + 10, rcItem.top, rcLabel.right + 15, rcItem.bottom);
    // The control measures the label in its own font, narrower than the semibold one: the
    // text is not cut at the label's edge.
    pDC->DrawText(strText, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

    // Measured while the row's own font is still selected, so the mark starts 5 pixels after the
    // real end of the text and not at the control's label edge.
    SIZE size = {};
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), strText, strText.GetLength(), &size);
    DrawCustomMark(pDC, strText, rcText.left + size.cx + 5, rcItem.top + 2);
}

void CGameListTree::DrawCategoryHeader(CDC* pDC, HTREEITEM hItem, const CRect& rcItem, const CRect& rcClient,
                                       bool bSelected, bool bHot)
{
    const int nColumn = GetCategoryColumn(GetItemText(hItem));
    // Selected wins over hot when a header is both.
    const int ySrc = bSelected ? 2 * kRowHeight : bHot ? kRowHeight : 0;
    const int y = rcItem.top;
    // The middle strip is stretched between the caps. In a window 300 wide the right cap starts at
    // 223 and the strip fills 48 pixels from 175 on; at 252 or less no gap is left and the strip
    // is not drawn.
    const int xRight = rcClient.right - kRightCapWidth;
    if (!m_ImageTypeM.IsNull() && xRight > kLeftCapWidth)
        m_ImageTypeM.DrawImage(pDC, kLeftCapWidth, y, xRight - kLeftCapWidth, kRowHeight, nColumn * kMiddleColumnWidth,
                               ySrc, kMiddleSourceWidth, kRowHeight);
    if (!m_ImageTypeL.IsNull())
        m_ImageTypeL.DrawImage(pDC, rcClient.left, y, kLeftCapWidth, kRowHeight, nColumn * kLeftCapWidth, ySrc);
    if (!m_ImageTypeR.IsNull())
        m_ImageTypeR.DrawImage(pDC, xRight, y, kRightCapWidth, kRowHeight, nColumn * kRightCapWidth, ySrc);
}

// Draws the small picture for a name listed in one of the custom definitions; names in none of
// them get nothing.
void CGameListTree::DrawCustomMark(CDC* pDC, const CString& strText, int x, int y)
{
    if (m_ImageCustomDef.IsNull())
        return;
    // Cuts off the load part: "Room A [ 12 ]" is looked up as "Room A". A text without it, such as
    // a kind's name, is used whole.
    const int nBracket = strText.Find(L" [");
    const CString strName = nBracket >= 0 ? strText.Left(nBracket) : strText;
    if (strName.IsEmpty())
        return;
    CGlobalServer GlobalServer;
    const int nList = GlobalServer.FindCustermDef(strName);
    // Keeps the source inside the picture, where the marks stand side by side: list 2 is read from
    // x = 86.
    if (nList < 0 || nList >= KIV_CUSTOM_DEF_LISTS)
        return;
    m_ImageCustomDef.TransDrawImage(pDC, x, y, kMarkWidth, kMarkHeight, nList * kMarkWidth, 0, kTransparentKey);
}
