/*
 * Fills, sorts, colours and draws a list whose rows each carry a user interface pointer as item
 * data. The table m_cbDataDescribe ties the parts together: it gives the kind of data behind each
 * column, and text, sorting and drawing look the column up there first. The window has to be
 * initialised before the server's columns are added, since the fixed icon columns come first. The
 * level parser and the user manager are set separately, and a column that needs one of them stays
 * blank without it. The status and order icons come from one image list shared through a static
 * handle.
 */
#include <windows.h>

#include <cstdarg>
#include <cwchar>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby-controls/userlist/UserListControl.h"

HIMAGELIST CUserListControl::m_ImageUserStatus = nullptr;

namespace {

// What GetColumnDataDescribe answers for an index outside the columns present.
constexpr BYTE kUnknownKind = 0xFF;
// Longest match range text in characters, without the terminator.
constexpr int kMatchRangeLength = 31;

const tagColorUserList kDefaultColors = {
    RGB(255, 255, 255), RGB(59, 145, 122),   // selected
    RGB(0, 0, 0),       RGB(177, 216, 255),  // normal
    RGB(255, 255, 255), RGB(82, 113, 159),   // own
    RGB(255, 255, 255), RGB(82, 113, 159),   // administrator
    RGB(218, 45, 3),    RGB(177, 216, 255),  // member
};

void WriteText(WCHAR* pszString, WORD wMaxCount, LPCWSTR pszFormat, ...)
{
    if (!pszString || wMaxCount == 0)
        return;
    va_list args;
    va_start(args, pszFormat);
    ::_vsnwprintf(pszString, wMaxCount, pszFormat, args);
    va_end(args);
    // A text that fills the buffer comes back from _vsnwprintf without a terminator, so the last
    // place is set in any case.
    pszString[wMaxCount - 1] = 0;
}

void CopyText(WCHAR* pszString, WORD wMaxCount, LPCWSTR pszText)
{
    // lstrcpynW copies at most wMaxCount - 1 characters and adds the terminator, so a long name is
    // cut to fit.
    if (pszString && wMaxCount > 0)
        ::lstrcpynW(pszString, pszText ? pszText : L"", wMaxCount);
}

// One end of a match range: hundred millions, ten thousands, or the plain amount.
void FormatMatchAmount(SCORE lAmount, WCHAR* pszText, WORD wMaxCount)
{
    // The quotients are written as 64-bit numbers: the largest amounts do not fit an int.
    if (lAmount >= 100000000)
        WriteText(pszText, wMaxCount, L"%I64d亿", lAmount / 100000000);
    else if (lAmount < 10000)
        WriteText(pszText, wMaxCount, L"%I64d", lAmount);
    else
        WriteText(pszText, wMaxCount, L"%I64d万", lAmount / 10000);
}

// Never "equal": the first argument goes first when ascending, the second when not.
template <class T>
int CompareNumber(T a, T b, bool bAscendSort)
{
    const int nResult = a > b ? 1 : -1;
    return bAscendSort ? nResult : -nResult;
}

int CompareText(LPCWSTR a, LPCWSTR b, bool bAscendSort)
{
    // A null text is compared as an empty one and so leads when ascending.
    const int nResult = ::lstrcmpW(a ? a : L"", b ? b : L"");
    return bAscendSort ? nResult : -nResult;
}

} // namespace

CUserListControl::CUserListControl()
    : m_ColorUserList(kDefaultColors), m_dwMySelfUserID(0), m_dwServerRule(0), m_pIGameLevelParser(nullptr),
      m_pIGameUserManager(nullptr), m_cbDataDescribe{}, m_wColumnCount(0), m_bColumnDescribe(false),
      m_bInitialised(false)
{
    m_SkinHeaderCtrl.SetLockCount(USER_LIST_FIXED_COLUMN);
    m_SkinHeaderCtrl.SetItemHeight(130);
}

CUserListControl::~CUserListControl() = default;

HIMAGELIST CUserListControl::GetUserStatusImage()
{
    return m_ImageUserStatus;
}

void CUserListControl::PreSubclassWindow()
{
    CSkinListCtrl::PreSubclassWindow();
    // Serves a list attached to a control that already exists, where no OnCreate follows.
    // InitialiseList does its work once per window, so both entry points can call it.
    InitialiseList();
}

int CUserListControl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSkinListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitialiseList();
    return 0;
}

void CUserListControl::InitialiseList()
{
    // A list made by Create is bound before it answers anything: OnCreate comes back.
    if (m_bInitialised || !::IsWindow(m_hWnd) || !SendMessage(LVM_GETHEADER))
        return;
    // Stays set until OnNcDestroy, so the fixed columns are inserted once for each window.
    m_bInitialised = true;

    // The handle is static: the first list loads it and later ones reuse it. After a failed load
    // it is still null, and the next list tries again.
    if (!m_ImageUserStatus)
    {
        // Shared by every list for the process's life.
        m_ImageUserStatus = ::ImageList_LoadImageW(CommonkitModule(), MAKEINTRESOURCEW(IDB_USER_STATUS),
                                                   USER_STATUS_CELL_WIDTH, 0, RGB(255, 0, 255), IMAGE_BITMAP,
                                                   LR_CREATEDIBSECTION);
    }
    // Without this a list destroys its image lists with itself, and the next list of the
    // process would draw from a dead one.
    ModifyStyle(0, LVS_SHAREIMAGELISTS);
    SetBkColor(m_ColorUserList.crNormalBK);
    if (m_ImageUserStatus)
        SetImageList(m_ImageUserStatus, LVSIL_SMALL);

    static const BYTE kFixedKinds[USER_LIST_FIXED_COLUMN] = {UD_NULL, UD_IMAGE_ORDER, UD_IMAGE_STATUS};
    static const int kFixedWidths[USER_LIST_FIXED_COLUMN] = {0, 20, 20};
    // Entry i of m_cbDataDescribe describes column i of the control. The count rises only after a
    // successful insert, which keeps the two in step. A list view keeps its column 0 left aligned
    // whatever format is asked for; here that column has width 0, and the centred icon columns
    // follow it.
    m_wColumnCount = 0;
    for (WORD i = 0; i < USER_LIST_FIXED_COLUMN; ++i)
    {
        if (InsertColumn(i, L"", LVCFMT_CENTER, kFixedWidths[i]) < 0)
            break;
        m_cbDataDescribe[m_wColumnCount++] = kFixedKinds[i];
    }
}

void CUserListControl::OnNcDestroy()
{
    // Puts the object back to where it was before it had a window, so it can be bound to a new
    // one: with both flags cleared, InitialiseList and SetColumnDescribe work again. Colours and
    // the server rule are kept, while the own user ID and both interfaces have to be set anew.
    m_dwMySelfUserID = 0;
    m_pIGameLevelParser = nullptr;
    m_pIGameUserManager = nullptr;
    ::ZeroMemory(m_cbDataDescribe, sizeof(m_cbDataDescribe));
    m_wColumnCount = 0;
    m_bColumnDescribe = false;
    m_bInitialised = false;
    CSkinListCtrl::OnNcDestroy();
}

bool CUserListControl::SetColumnDescribe(const tagColumnItem* pColumnItem, WORD wColumnCount)
{
    // No index equals -1, so no column is left out.
    return SetColumnDescribe(pColumnItem, wColumnCount, -1);
}

bool CUserListControl::SetColumnDescribe(const tagColumnItem* pColumnItem, WORD wColumnCount, int nSkipIndex)
{
    if (!::IsWindow(m_hWnd) || (!pColumnItem && wColumnCount > 0))
        return false;
    // The first description wins: until the window is destroyed, a further call changes nothing
    // and still answers true.
    if (m_bColumnDescribe)
        return true;
    m_bColumnDescribe = true;

    for (WORD i = 0; i < wColumnCount; ++i)
    {
        // Two limits keep m_cbDataDescribe from overflowing: the first counts the entries given,
        // the second the columns really present, which are fewer after a skip.
        if (USER_LIST_FIXED_COLUMN + i >= MAX_USER_LIST_COLUMN || m_wColumnCount >= MAX_USER_LIST_COLUMN)
            break;
        // A skipped entry does not raise m_wColumnCount, so the next one takes its place without a
        // gap. With nSkipIndex 1, entries 0, 2 and 3 stand side by side behind the fixed columns.
        if (static_cast<int>(i) == nSkipIndex)
            continue;
        // The server's title is a fixed field that need not be terminated.
        WCHAR szTitle[17] = {};
        ::CopyMemory(szTitle, pColumnItem[i].szColumnName, sizeof(pColumnItem[i].szColumnName));
        if (InsertColumn(m_wColumnCount, szTitle, LVCFMT_LEFT, pColumnItem[i].cbColumnWidth) < 0)
            break;
        m_cbDataDescribe[m_wColumnCount++] = pColumnItem[i].cbDataDescribe;
    }
    return true;
}

bool CUserListControl::SetServerRule(DWORD dwServerRule)
{
    // Only stored: ConstructString reads the rule when it builds a level text, and no redraw is
    // asked for here.
    m_dwServerRule = dwServerRule;
    return true;
}

bool CUserListControl::SetMySelfUserID(DWORD dwMySelfUserID)
{
    // 0 stands for no own user, and IsMySelf then answers false for every row. Rows already in the
    // list are not moved by this call.
    m_dwMySelfUserID = dwMySelfUserID;
    return true;
}

bool CUserListControl::SetGameLevelParser(IUnknownEx* pIUnknownEx)
{
    // The old parser is dropped before the new one is asked for, so a failed query leaves none
    // rather than a stale one. Null detaches the parser and counts as success.
    m_pIGameLevelParser = nullptr;
    if (!pIUnknownEx)
        return true;
    m_pIGameLevelParser =
        static_cast<IGameLevelParser*>(pIUnknownEx->QueryInterface(IID_IGameLevelParser, KIV_INTERFACE_VERSION));
    return m_pIGameLevelParser != nullptr;
}

bool CUserListControl::SetGameUserManager(IUnknownEx* pIUnknownEx)
{
    // Cleared first for the same reason as the level parser. Only the UD_LOOKON_USER column uses
    // the manager.
    m_pIGameUserManager = nullptr;
    if (!pIUnknownEx)
        return true;
    m_pIGameUserManager =
        static_cast<IGameUserManager*>(pIUnknownEx->QueryInterface(IID_IGameUserManager, KIV_INTERFACE_VERSION));
    return m_pIGameUserManager != nullptr;
}

bool CUserListControl::SetColorUserList(const tagColorUserList& ColorUserList)
{
    m_ColorUserList = ColorUserList;
    // Before the window exists the colours are just kept, and InitialiseList applies the
    // background later. RDW_UPDATENOW makes the repaint happen before this call returns.
    if (::IsWindow(m_hWnd))
    {
        SetBkColor(m_ColorUserList.crNormalBK);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return true;
}

BYTE CUserListControl::GetColumnDataDescribe(int nColumn) const
{
    // Bounded by the columns present, not by the size of the array, so an entry without a column
    // behind it is never taken for a kind.
    if (nColumn < 0 || nColumn >= m_wColumnCount)
        return kUnknownKind;
    return m_cbDataDescribe[nColumn];
}

IClientUserItem* CUserListControl::GetClientUserItem(void* pItemData)
{
    // The cast checks nothing, so whoever adds a row has to store exactly an IClientUserItem
    // pointer; a pointer to another interface of the same object would lead to wrong calls.
    return static_cast<IClientUserItem*>(pItemData);
}

bool CUserListControl::IsMySelf(IClientUserItem* pIClientUserItem) const
{
    return pIClientUserItem && m_dwMySelfUserID != 0 && pIClientUserItem->GetUserID() == m_dwMySelfUserID;
}

int CUserListControl::StatusImageIndex(IClientUserItem* pIClientUserItem)
{
    const BYTE cbStatus = pIClientUserItem->GetUserStatus();
    if (cbStatus < US_FREE || cbStatus > US_OFFLINE)
        return -1;
    // The strip holds six status cells for gender 0, then six for any other value. Status 3 gives
    // 0 + 3 - 1 = 2 in the first group and 6 + 3 - 1 = 8 in the second. The -1 above means that
    // nothing is drawn.
    const int nGroup = pIClientUserItem->GetGender() == 0 ? 0 : 1;
    return nGroup * 6 + cbStatus - 1;
}

int CUserListControl::OrderImageIndex(IClientUserItem* pIClientUserItem)
{
    // A master order takes precedence over a member order, even when it is above 3 and so has no
    // cell. Member orders have cells from 1 to 5, and a user with neither order gets the plain
    // cell.
    const BYTE cbMaster = pIClientUserItem->GetMasterOrder();
    if (cbMaster > 0)
        return cbMaster <= 3 ? USER_STATUS_CELL_MASTER_BASE + cbMaster : -1;
    const BYTE cbMember = pIClientUserItem->GetMemberOrder();
    if (cbMember > 0)
        return cbMember <= 5 ? USER_STATUS_CELL_MEMBER_BASE + cbMember : -1;
    return USER_STATUS_CELL_PLAIN_ORDER;
}

int CUserListControl::GetInsertIndex(void* pItemData)
{
    IClientUserItem* pIClientUserItem = GetClientUserItem(pItemData);
    const int nCount = GetItemCount();
    if (!pIClientUserItem)
        return nCount;
    if (IsMySelf(pIClientUserItem))
        return 0;
    // Administrators, members and friends are placed by weight; everyone else but the own user
    // simply goes to the end.
    const bool bRanked = pIClientUserItem->GetMasterOrder() > 0 || pIClientUserItem->GetMemberOrder() > 0 ||
                         pIClientUserItem->GetUserCompanion() == CP_FRIEND;
    if (!bRanked)
        return nCount;

    // The scan stops at the first lighter row, so a user goes behind those of equal weight. With
    // weights 9, 5 and 2 in rows 0 to 2, a new 5 is put at index 2. The own row is passed over, as
    // it belongs on top whatever its weight.
    const DWORD dwWeight = pIClientUserItem->GetListWeight();
    for (int i = 0; i < nCount; ++i)
    {
        IClientUserItem* pIRowItem = GetClientUserItem(reinterpret_cast<void*>(GetItemData(i)));
        if (!pIRowItem || IsMySelf(pIRowItem))
            continue;
        if (pIRowItem->GetListWeight() < dwWeight)
            return i;
    }
    return nCount;
}

int CUserListControl::SortItemData(LPARAM lParam1, LPARAM lParam2, WORD wSubItem, bool bAscendSort)
{
    IClientUserItem* a = GetClientUserItem(reinterpret_cast<void*>(lParam1));
    IClientUserItem* b = GetClientUserItem(reinterpret_cast<void*>(lParam2));
    // A row without a user compares as equal to anything, since there are no values to read.
    if (!a || !b)
        return 0;
    // These two answers ignore bAscendSort, so the own row stays on top in both directions.
    if (IsMySelf(a))
        return -1;
    if (IsMySelf(b))
        return 1;

    // Compares the users' values, not the cell texts, so 9 comes before 10 when ascending. Kinds
    // without a case give 0.
    switch (GetColumnDataDescribe(wSubItem))
    {
    case UD_USER_ID: return CompareNumber(a->GetUserID(), b->GetUserID(), bAscendSort);
    case UD_GENDER: return CompareNumber(a->GetGender(), b->GetGender(), bAscendSort);
    case UD_TABLE: return CompareNumber(a->GetTableID(), b->GetTableID(), bAscendSort);
    case UD_CHAIR: return CompareNumber(a->GetChairID(), b->GetChairID(), bAscendSort);
    case UD_SCORE_EXTRA: return CompareNumber(a->GetScoreExtra(), b->GetScoreExtra(), bAscendSort);
    case UD_EXPERIENCE: return CompareNumber(a->GetUserExperience(), b->GetUserExperience(), bAscendSort);
    case UD_SCORE_MARK: return CompareNumber(a->GetScoreMark(), b->GetScoreMark(), bAscendSort);
    case UD_WIN_COUNT: return CompareNumber(a->GetUserWinCount(), b->GetUserWinCount(), bAscendSort);
    case UD_LOST_COUNT: return CompareNumber(a->GetUserLostCount(), b->GetUserLostCount(), bAscendSort);
    case UD_DRAW_COUNT: return CompareNumber(a->GetUserDrawCount(), b->GetUserDrawCount(), bAscendSort);
    case UD_FLEE_COUNT: return CompareNumber(a->GetUserFleeCount(), b->GetUserFleeCount(), bAscendSort);
    case UD_PLAY_COUNT: return CompareNumber(a->GetUserPlayCount(), b->GetUserPlayCount(), bAscendSort);
    case UD_IMAGE_STATUS: return CompareNumber(a->GetUserStatus(), b->GetUserStatus(), bAscendSort);
    // A level is only a text from the parser, with no order of its own, so that column is sorted
    // by the score.
    case UD_SCORE:
    case UD_GAME_LEVEL: return CompareNumber(a->GetUserScore(), b->GetUserScore(), bAscendSort);
    case UD_POINTS: return CompareNumber(a->GetUserPoints(), b->GetUserPoints(), bAscendSort);
    case UD_WIN_RATE: return CompareNumber(a->GetUserWinRate(), b->GetUserWinRate(), bAscendSort);
    case UD_LOST_RATE: return CompareNumber(a->GetUserLostRate(), b->GetUserLostRate(), bAscendSort);
    case UD_DRAW_RATE: return CompareNumber(a->GetUserDrawRate(), b->GetUserDrawRate(), bAscendSort);
    case UD_FLEE_RATE: return CompareNumber(a->GetUserFleeRate(), b->GetUserFleeRate(), bAscendSort);
    case UD_GROUP_NAME: return CompareText(a->GetGroupName(), b->GetGroupName(), bAscendSort);
    case UD_UNDER_WRITE: return CompareText(a->GetUnderWrite(), b->GetUnderWrite(), bAscendSort);
    case UD_NOTE_INFO: return CompareText(a->GetUserNoteInfo(), b->GetUserNoteInfo(), bAscendSort);
    case UD_NICKNAME:
    {
        // Friends, then administrators, then members lead whichever way names run.
        const bool bFriendA = a->GetUserCompanion() == CP_FRIEND;
        const bool bFriendB = b->GetUserCompanion() == CP_FRIEND;
        // Each test decides only when the one before it finds both users alike: a friend without
        // any order still precedes an administrator who is no friend. Only the final comparison of
        // names follows bAscendSort.
        if (bFriendA != bFriendB)
            return bFriendA ? -1 : 1;
        if (a->GetMasterOrder() != b->GetMasterOrder())
            return a->GetMasterOrder() > b->GetMasterOrder() ? -1 : 1;
        if (a->GetMemberOrder() != b->GetMemberOrder())
            return a->GetMemberOrder() > b->GetMemberOrder() ? -1 : 1;
        return CompareText(a->GetNickName(), b->GetNickName(), bAscendSort);
    }
    default: return 0;
    }
}

void CUserListControl::ConstructString(void* pItemData, WORD wColumnIndex, WCHAR* pszString, WORD wMaxCount)
{
    if (!pszString || wMaxCount == 0)
        return;
    // Ended before anything else, so an early exit or a kind without a case leaves an empty text
    // and not the buffer's old content.
    pszString[0] = 0;
    IClientUserItem* pIClientUserItem = GetClientUserItem(pItemData);
    if (!pIClientUserItem)
        return;

    IClientUserItem* u = pIClientUserItem;
    switch (GetColumnDataDescribe(wColumnIndex))
    {
    case UD_GAME_ID: WriteText(pszString, wMaxCount, L"%ld", u->GetGameID()); break;
    case UD_USER_ID: WriteText(pszString, wMaxCount, L"%ld", u->GetUserID()); break;
    case UD_NICKNAME: CopyText(pszString, wMaxCount, u->GetNickName()); break;
    case UD_GENDER: CopyText(pszString, wMaxCount, u->GetGender() == 1 ? L"男" : L"女"); break;
    case UD_GROUP_NAME: CopyText(pszString, wMaxCount, u->GetGroupName()); break;
    case UD_UNDER_WRITE: CopyText(pszString, wMaxCount, u->GetUnderWrite()); break;
    // Tables and chairs are counted from 0 inside and from 1 on screen, so table 0 shows as 1. The
    // invalid marker leaves the cell empty instead of showing a number.
    case UD_TABLE:
        if (u->GetTableID() != INVALID_TABLE)
            WriteText(pszString, wMaxCount, L"%d", u->GetTableID() + 1);
        break;
    case UD_CHAIR:
        if (u->GetChairID() != INVALID_CHAIR)
            WriteText(pszString, wMaxCount, L"%d", u->GetChairID() + 1);
        break;
    case UD_SCORE: WriteText(pszString, wMaxCount, L"%I64d", u->GetUserScore()); break;
    case UD_POINTS: WriteText(pszString, wMaxCount, L"%I64d", u->GetUserPoints()); break;
    case UD_SCORE_EXTRA: WriteText(pszString, wMaxCount, L"%ld", u->GetScoreExtra()); break;
    case UD_SCORE_MARK: WriteText(pszString, wMaxCount, L"%ld", u->GetScoreMark()); break;
    case UD_WIN_COUNT: WriteText(pszString, wMaxCount, L"%ld", u->GetUserWinCount()); break;
    case UD_LOST_COUNT: WriteText(pszString, wMaxCount, L"%ld", u->GetUserLostCount()); break;
    case UD_DRAW_COUNT: WriteText(pszString, wMaxCount, L"%ld", u->GetUserDrawCount()); break;
    case UD_FLEE_COUNT: WriteText(pszString, wMaxCount, L"%ld", u->GetUserFleeCount()); break;
    case UD_PLAY_COUNT: WriteText(pszString, wMaxCount, L"%ld", u->GetUserPlayCount()); break;
    // The rates are written as they come, without scaling, so they have to be percentages already:
    // 56.789 shows as 56.79%. The doubled sign in the format prints one.
    case UD_WIN_RATE: WriteText(pszString, wMaxCount, L"%4.2f%%", static_cast<double>(u->GetUserWinRate())); break;
    case UD_LOST_RATE: WriteText(pszString, wMaxCount, L"%4.2f%%", static_cast<double>(u->GetUserLostRate())); break;
    case UD_DRAW_RATE: WriteText(pszString, wMaxCount, L"%4.2f%%", static_cast<double>(u->GetUserDrawRate())); break;
    case UD_FLEE_RATE: WriteText(pszString, wMaxCount, L"%4.2f%%", static_cast<double>(u->GetUserFleeRate())); break;
    case UD_GAME_LEVEL:
        // Without a parser the cell stays blank, even under the hiding rule. With one, the rule
        // replaces the level of others by a dash, while the own level stays readable.
        if (!m_pIGameLevelParser)
            break;
        if ((m_dwServerRule & USER_LIST_RULE_HIDE_LEVEL) && !IsMySelf(u))
            CopyText(pszString, wMaxCount, L"-");
        else
            CopyText(pszString, wMaxCount, m_pIGameLevelParser->GetLevelDescribe(u));
        break;
    case UD_NOTE_INFO: CopyText(pszString, wMaxCount, u->GetUserNoteInfo()); break;
    case UD_LOOKON_USER:
        // An onlooker's chair number is used to find the player sitting there, whose name is
        // shown. The onlooker is ruled out by pointer and also by ID, which covers two objects
        // standing for the same user.
        if (u->GetUserStatus() == US_LOOKON && m_pIGameUserManager)
        {
            IClientUserItem* pIWatched = m_pIGameUserManager->GetTableUserItem(u->GetChairID());
            if (pIWatched && pIWatched != u && pIWatched->GetUserID() != u->GetUserID())
                CopyText(pszString, wMaxCount, pIWatched->GetNickName());
        }
        break;
    case UD_MATCH_RANGE:
    {
        tagUserMatchSetting setting{};
        u->GetUserMatchSetting(setting);
        WCHAR szMin[32] = {}, szMax[32] = {};
        // Large amounts lose their fraction: 25000 becomes 2万, while 9999 is written in full.
        // Limits of 50000 and 200000000 read 5万--2亿.
        FormatMatchAmount(setting.lMinScore, szMin, 32);
        FormatMatchAmount(setting.lMaxScore, szMax, 32);
        // Holds the text to 31 characters and a terminator even when the caller's buffer is
        // larger; a smaller buffer keeps its own limit.
        const WORD wLimit = wMaxCount < kMatchRangeLength + 1 ? wMaxCount : kMatchRangeLength + 1;
        WriteText(pszString, wLimit, L"%s--%s", szMin, szMax);
        break;
    }
    case UD_MATCH_WIN_RATE:
    {
        tagUserMatchSetting setting{};
        u->GetUserMatchSetting(setting);
        WriteText(pszString, wMaxCount, L"%d%%", static_cast<int>(setting.dwMinWinRate));
        break;
    }
    default: break;
    }
}

void CUserListControl::GetItemColor(LPDRAWITEMSTRUCT lpDrawItemStruct, DWORD& crColorText, DWORD& crColorBack)
{
    const tagColorUserList& c = m_ColorUserList;
    // Both outputs get the normal colours first, so each early return below leaves usable values.
    crColorText = c.crNormalTX;
    crColorBack = c.crNormalBK;
    if (!lpDrawItemStruct)
        return;
    // Tested before the item data is read, so a selected row looks the same whoever the user is.
    if (lpDrawItemStruct->itemState & ODS_SELECTED)
    {
        crColorText = c.crSelectedTX;
        crColorBack = c.crSelectedBK;
        return;
    }
    IClientUserItem* u = GetClientUserItem(reinterpret_cast<void*>(lpDrawItemStruct->itemData));
    if (!u)
        return;
    // The first match wins: master order, member order, score mark, then the own user. An own user
    // with a master order is therefore drawn in the master colours.
    if (u->GetMasterOrder() > 0)
    {
        crColorText = c.crMasterTX;
        crColorBack = c.crMasterBK;
    }
    else if (u->GetMemberOrder() > 0)
    {
        crColorText = c.crMemberTX;
        crColorBack = c.crMemberBK;
    }
    else if (u->GetScoreMark() > 0)
    {
        // This text colour is fixed here and does not follow SetColorUserList; only the
        // background, shared with members, does.
        crColorText = RGB(255, 138, 0);
        crColorBack = c.crMemberBK;
    }
    else if (IsMySelf(u))
    {
        crColorText = c.crMyselfTX;
        crColorBack = c.crMyselfBK;
    }
}

void CUserListControl::DrawCustomItem(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct, CRect& rcSubItem, int nColumnIndex)
{
    const BYTE cbKind = GetColumnDataDescribe(nColumnIndex);
    // These three kinds are drawn as pictures here; every other column is left to the base class.
    if (cbKind != UD_EXPERIENCE && cbKind != UD_IMAGE_ORDER && cbKind != UD_IMAGE_STATUS)
    {
        CSkinListCtrl::DrawCustomItem(pDC, lpDrawItemStruct, rcSubItem, nColumnIndex);
        return;
    }
    IClientUserItem* u = GetClientUserItem(reinterpret_cast<void*>(lpDrawItemStruct->itemData));
    if (!u || !pDC)
        return;
    if (cbKind == UD_EXPERIENCE)
    {
        // The icon strip belongs to the element, not to the list, so with no element constructed
        // the cell gets no icons.
        if (CUserItemElement* pElement = CUserItemElement::GetInstance())
            pElement->DrawExperience(pDC, rcSubItem.left, rcSubItem.top, u->GetUserExperience());
        return;
    }
    const int nIndex = cbKind == UD_IMAGE_ORDER ? OrderImageIndex(u) : StatusImageIndex(u);
    // Covers an image list that did not load, the -1 of the two index methods and an index beyond
    // the cells of the loaded bitmap. ILD_TRANSPARENT uses the mask made from the colour given at
    // loading, so the row's background shows around the icon.
    if (m_ImageUserStatus && nIndex >= 0 && nIndex < ::ImageList_GetImageCount(m_ImageUserStatus))
        ::ImageList_Draw(m_ImageUserStatus, nIndex, pDC->GetSafeHdc(), rcSubItem.left, rcSubItem.top, ILD_TRANSPARENT);
}
