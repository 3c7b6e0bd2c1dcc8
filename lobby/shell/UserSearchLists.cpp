/*
 * Fills two list controls for a user search, one with users of open rooms and one with records
 * from the server. In both, m_Rows owns the row objects, and each list item carries a pointer to
 * its row as item data, which ConstructString and the other callbacks cast back. Removed rows are
 * not deleted but put into m_Free and used again by the next insert. A row must therefore leave
 * the list control before it is cleared or reused.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/UserSearchLists.h"

#include "lobby/room/RoomView.h"
#include "lobby/shell/res/UserSearchResource.h"
#include "platform/framework/ModuleState.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace
{
constexpr COLORREF kTransparentKey = RGB(255, 0, 255);

// wMaxCount includes the terminator, so a longer text is cut to wMaxCount - 1 characters. Null is
// written as an empty text, and a count of 0 leaves the target untouched because not even a
// terminator fits.
void CopyTo(WCHAR* pszTarget, WORD wMaxCount, LPCWSTR pszText)
{
    if (wMaxCount == 0)
        return;
    ::lstrcpynW(pszTarget, pszText ? pszText : L"", wMaxCount);
}

// A fixed field of the wire that need not be terminated.
template <size_t N>
CString FieldText(const WCHAR (&field)[N])
{
    // The extra, zeroed element ends the text even when all N characters of the field are used.
    WCHAR szText[N + 1] = {};
    std::wmemcpy(szText, field, N);
    return CString(szText);
}

struct tagLocalColumn
{
    LPCWSTR pszName;
    BYTE cbKind;
    // A byte holds at most 255, which is why InitLocalList sets the wider last column separately.
    // The location entry must stay last in the table for that to reach the right column.
    BYTE cbWidth;
};
constexpr tagLocalColumn kLocalColumns[] = {
    {L"用户昵称", 3, 100}, {L"ID", 1, 60},     {L"成绩", 30, 100},   {L"等级", 44, 60},
    {L"桌号", 20, 40},     {L"奖牌", 32, 85},  {L"经验值", 33, 85},  {L"魅力值", 34, 85},
    {L"胜率", 40, 60},     {L"逃率", 41, 60},  {L"总局", 39, 60},    {L"赢局", 35, 60},
    {L"输局", 36, 60},     {L"和局", 37, 60},  {L"逃局", 38, 60},    {L"社团", 11, 85},
    {L"签名", 12, 150},    {L"当前位置", UD_SEARCH_LOCATION, 255},
};
} // namespace

CString SearchLocationText(LPCWSTR pszKindName, LPCWSTR pszServerName)
{
    WCHAR szText[128];
    _snwprintf(szText, ARRAYSIZE(szText), L"正在“%s - %s”游戏房间中", pszKindName ? pszKindName : L"",
               pszServerName ? pszServerName : L"");
    // _snwprintf writes no terminator when the text fills the buffer, so the last place is set by
    // hand and long names are cut at 127 characters.
    szText[ARRAYSIZE(szText) - 1] = 0;
    return CString(szText);
}

// ---- local list ----

CLocalUserList::CLocalUserList() = default;
CLocalUserList::~CLocalUserList() = default;

void CLocalUserList::InitLocalList()
{
    tagColumnItem columns[ARRAYSIZE(kLocalColumns)] = {};
    for (size_t i = 0; i < ARRAYSIZE(kLocalColumns); ++i)
    {
        columns[i].cbColumnWidth = kLocalColumns[i].cbWidth;
        columns[i].cbDataDescribe = kLocalColumns[i].cbKind;
        ::lstrcpynW(columns[i].szColumnName, kLocalColumns[i].pszName, ARRAYSIZE(columns[i].szColumnName));
    }
    SetColumnDescribe(columns, static_cast<WORD>(ARRAYSIZE(columns)));
    // The location column is wider than a column record can say.
    SetColumnWidth(GetDescribeColumnCount() - 1, 300);
}

void CLocalUserList::InsertUserRow(CRoomView* pRoomView, IClientUserItem* pIClientUserItem,
                                   IGameLevelParser* pIGameLevelParser)
{
    // A row is identified by user item and room together: the same pair is not added twice, while
    // the same user item with another room gets a row of its own.
    if (pIClientUserItem == nullptr || FindRow(pIClientUserItem, pRoomView) != nullptr)
        return;
    tagLocalUserRow* pRow = nullptr;
    if (!m_Free.empty())
    {
        pRow = m_Free.back();
        m_Free.pop_back();
    }
    else
    {
        // Each row is allocated on its own, so its address stays valid for the list item when the
        // vector grows.
        m_Rows.push_back(std::make_unique<tagLocalUserRow>());
        pRow = m_Rows.back().get();
    }
    *pRow = tagLocalUserRow{pRoomView, pIClientUserItem, pIGameLevelParser};
    // The row is filled before this call, since the control may ask for its texts as soon as the
    // item exists.
    InsertDataItem(pRow);
}

tagLocalUserRow* CLocalUserList::FindRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView) const
{
    for (const auto& pRow : m_Rows)
        if (pRow->pIClientUserItem == pIClientUserItem && pRow->pRoomView == pRoomView &&
            std::find(m_Free.begin(), m_Free.end(), pRow.get()) == m_Free.end())
            return pRow.get();
    return nullptr;
}

void CLocalUserList::FreeRow(tagLocalUserRow* pRow)
{
    // The item goes while the row still has its contents; after that no list item points to the
    // cleared row.
    DeleteDataItem(pRow);
    *pRow = tagLocalUserRow{};
    m_Free.push_back(pRow);
}

void CLocalUserList::RemoveUserRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView)
{
    if (tagLocalUserRow* pRow = FindRow(pIClientUserItem, pRoomView))
        FreeRow(pRow);
}

void CLocalUserList::RefreshUserRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView)
{
    if (tagLocalUserRow* pRow = FindRow(pIClientUserItem, pRoomView))
        UpdateDataItem(pRow);
}

void CLocalUserList::RemoveRoomRows(CRoomView* pRoomView)
{
    // FreeRow changes m_Free and the row's contents but not m_Rows, so the loop stays valid. The
    // test for a user item skips rows that are already free, which would otherwise enter m_Free
    // twice when the room is null.
    for (const auto& pRow : m_Rows)
        if (pRow->pRoomView == pRoomView && pRow->pIClientUserItem != nullptr)
            FreeRow(pRow.get());
}

void CLocalUserList::RemoveAllRows()
{
    if (m_hWnd != nullptr)
        DeleteAllItems();
    // The free list is rebuilt from nothing so that each row appears in it exactly once, including
    // those that were free before.
    m_Free.clear();
    for (const auto& pRow : m_Rows)
    {
        *pRow = tagLocalUserRow{};
        m_Free.push_back(pRow.get());
    }
}

tagLocalUserRow* CLocalUserList::GetRowAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return nullptr;
    return reinterpret_cast<tagLocalUserRow*>(GetItemData(nIndex));
}

IClientUserItem* CLocalUserList::GetClientUserItem(void* pItemData)
{
    return pItemData ? static_cast<tagLocalUserRow*>(pItemData)->pIClientUserItem : nullptr;
}

void CLocalUserList::ConstructString(void* pItemData, WORD wColumnIndex, WCHAR* pszString, WORD wMaxCount)
{
    const tagLocalUserRow* pRow = static_cast<const tagLocalUserRow*>(pItemData);
    if (pRow == nullptr || wMaxCount == 0)
        return;
    // The choice goes by the column's data kind and not its position, so reordering the column
    // table does not break it. Level and location need the parser and room kept in the row;
    // without them the cell is empty.
    switch (GetColumnDataDescribe(wColumnIndex))
    {
    case UD_GAME_LEVEL:
        pszString[0] = 0;
        if (pRow->pIGameLevelParser != nullptr)
            CopyTo(pszString, wMaxCount, pRow->pIGameLevelParser->GetLevelDescribe(pRow->pIClientUserItem));
        return;
    case UD_SEARCH_LOCATION:
        pszString[0] = 0;
        if (pRow->pRoomView != nullptr)
            CopyTo(pszString, wMaxCount, SearchLocationText(pRow->pRoomView->GetKindName(), pRow->pRoomView->GetServerName()));
        return;
    default:
        CUserListControl::ConstructString(pItemData, wColumnIndex, pszString, wMaxCount);
        return;
    }
}

// ---- remote list ----

CRemoteUserList::CRemoteUserList() = default;
CRemoteUserList::~CRemoteUserList() = default;

void CRemoteUserList::InitRemoteList()
{
    static const struct
    {
        // Windows left-aligns the first column of a list view whatever format is asked for, so
        // column 0 has no width and the centred ones start at 1. The lock count of 3 equals that
        // column plus the two icon columns.
        LPCWSTR pszName;
        int nWidth;
    } kColumns[] = {{L"", 0}, {L"", kIconWidth}, {L"", kIconWidth}, {L"用户昵称", 100}, {L"ID", 60}, {L"当前位置", 300}};
    for (int i = 0; i < static_cast<int>(ARRAYSIZE(kColumns)); ++i)
        InsertColumn(i, kColumns[i].pszName, LVCFMT_CENTER, kColumns[i].nWidth);
    GetSkinHeaderCtrl().SetLockCount(3);
    GetSkinHeaderCtrl().SetItemHeight(130);
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDB_SEARCH_USER_ICONS), RT_BITMAP);
    if (hInstance != nullptr)
        m_ImageIcons.LoadFromResource(hInstance, IDB_SEARCH_USER_ICONS);
}

// Picks the icon's position in the strip, and a master order outranks a member order. Master 1 to
// 3 give 9 to 11 and higher ones 12; member 1 to 3 give 4 to 6 and higher ones 7; with both 0 the
// result is 2. So member 5 with master 2 gives 10.
int CRemoteUserList::MemberCell(BYTE cbMemberOrder, BYTE cbMasterOrder)
{
    if (cbMasterOrder > 0)
        return cbMasterOrder <= 3 ? cbMasterOrder + 8 : 12;
    if (cbMemberOrder > 0)
        return cbMemberOrder <= 3 ? cbMemberOrder + 3 : 7;
    return 2;
}

void CRemoteUserList::InsertUserRow(const tagUserSearchRecord& record, LPCWSTR pszKindName)
{
    tagRemoteUserRow* pRow = nullptr;
    if (!m_Free.empty())
    {
        pRow = m_Free.back();
        m_Free.pop_back();
    }
    else
    {
        m_Rows.push_back(std::make_unique<tagRemoteUserRow>());
        pRow = m_Rows.back().get();
    }
    // Clears what a reused row still holds, since RemoveAllRows here frees rows without emptying
    // them. The row type must stay plain data for this to be valid.
    std::memset(pRow, 0, sizeof(*pRow));
    pRow->Record = record;
    ::lstrcpynW(pRow->szKindName, pszKindName ? pszKindName : L"", ARRAYSIZE(pRow->szKindName));
    InsertDataItem(pRow);
}

void CRemoteUserList::RemoveAllRows()
{
    if (m_hWnd != nullptr)
        DeleteAllItems();
    m_Free.clear();
    for (const auto& pRow : m_Rows)
        m_Free.push_back(pRow.get());
}

const tagRemoteUserRow* CRemoteUserList::GetRowAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return nullptr;
    return reinterpret_cast<const tagRemoteUserRow*>(GetItemData(nIndex));
}

void CRemoteUserList::ConstructString(void* pItemData, WORD wColumnIndex, WCHAR* pszString, WORD wMaxCount)
{
    const tagRemoteUserRow* pRow = static_cast<const tagRemoteUserRow*>(pItemData);
    if (pRow == nullptr || wMaxCount == 0)
        return;
    pszString[0] = 0;
    // Columns 0 to 2 keep the empty text; DrawCustomItem paints the icons of the member and gender
    // columns.
    switch (wColumnIndex)
    {
    case 3:
        CopyTo(pszString, wMaxCount, FieldText(pRow->Record.szNickName));
        break;
    case COLUMN_GAME_ID:
        _snwprintf(pszString, wMaxCount, L"%ld", static_cast<long>(pRow->Record.dwGameID));
        pszString[wMaxCount - 1] = 0;
        break;
    case 5:
        CopyTo(pszString, wMaxCount, SearchLocationText(pRow->szKindName, FieldText(pRow->Record.szServerName)));
        break;
    default:
        break;
    }
}

int CRemoteUserList::SortItemData(LPARAM lParam1, LPARAM lParam2, WORD wSubItem, bool bAscendSort)
{
    // Game IDs are compared as numbers, so 9 comes before 10, which a text comparison would
    // reverse. Comparing instead of subtracting avoids wrong signs with large unsigned values.
    if (wSubItem != COLUMN_GAME_ID)
        return CSkinListCtrl::SortItemData(lParam1, lParam2, wSubItem, bAscendSort);
    const DWORD dw1 = reinterpret_cast<const tagRemoteUserRow*>(lParam1)->Record.dwGameID;
    const DWORD dw2 = reinterpret_cast<const tagRemoteUserRow*>(lParam2)->Record.dwGameID;
    const int nResult = dw1 < dw2 ? -1 : (dw1 > dw2 ? 1 : 0);
    return bAscendSort ? nResult : -nResult;
}

void CRemoteUserList::DrawCustomItem(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct, CRect& rcSubItem, int nColumnIndex)
{
    const tagRemoteUserRow* pRow = reinterpret_cast<const tagRemoteUserRow*>(lpDrawItemStruct->itemData);
    if (pRow == nullptr || (nColumnIndex != COLUMN_MEMBER && nColumnIndex != COLUMN_GENDER))
        return CSkinListCtrl::DrawCustomItem(pDC, lpDrawItemStruct, rcSubItem, nColumnIndex);
    // Without the icon strip the two icon cells stay blank, and the text columns are unaffected.
    if (m_ImageIcons.IsNull())
        return;
    const int nCell = nColumnIndex == COLUMN_MEMBER ? MemberCell(pRow->Record.cbMemberOrder, pRow->Record.cbMasterOrder)
                                                    : GenderCell(pRow->Record.cbGender);
    const int cy = m_ImageIcons.GetHeight();
    // Centres one icon in the cell and takes it from the strip at nCell times the icon width;
    // pixels in the key colour are left out.
    m_ImageIcons.TransDrawImage(pDC, rcSubItem.left + (rcSubItem.Width() - kIconWidth) / 2,
                                rcSubItem.top + (rcSubItem.Height() - cy) / 2, kIconWidth, cy, nCell * kIconWidth, 0,
                                kTransparentKey);
}
