// The owner-drawn list of users of the lobby room, the room's table panels and the game
// frame's side panel. The servers describe its columns (tagColumnItem, each naming a
// data kind), so one control serves every game. The own user stays first; administrators,
// members and friends are ranked above the rest; rows are coloured by rank.
// Rows are added, redrawn and removed through the skinned list's InsertDataItem,
// UpdateDataItem and DeleteDataItem with the user item as the row's data; a derived list
// whose rows carry other records maps them to the user in GetClientUserItem.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform-data/rosterly/LevelParser.h"
#include "platform-data/rosterly/UserItem.h"
#include "ui/skin/SkinListCtrl.h"

// tagColumnItem: one column as the room server sends it.
#include "shared/RoomRecords.h"

// Text and background of each kind of row; the normal background also fills the list.
struct tagColorUserList
{
    COLORREF crSelectedTX;
    COLORREF crSelectedBK;
    COLORREF crNormalTX;
    COLORREF crNormalBK;
    COLORREF crMyselfTX;
    COLORREF crMyselfBK;
    COLORREF crMasterTX;
    COLORREF crMasterBK;
    COLORREF crMemberTX;
    COLORREF crMemberBK;
};
static_assert(sizeof(tagColorUserList) == 40);

// Data kinds of a column.
constexpr BYTE UD_NULL = 0;            // the fixed first column, no text
constexpr BYTE UD_GAME_ID = 1;
constexpr BYTE UD_USER_ID = 2;
constexpr BYTE UD_NICKNAME = 3;
constexpr BYTE UD_GENDER = 10;
constexpr BYTE UD_GROUP_NAME = 11;
constexpr BYTE UD_UNDER_WRITE = 12;
constexpr BYTE UD_TABLE = 20;
constexpr BYTE UD_CHAIR = 21;
constexpr BYTE UD_SCORE = 30;
constexpr BYTE UD_POINTS = 31;
constexpr BYTE UD_SCORE_EXTRA = 32;
constexpr BYTE UD_EXPERIENCE = 33;     // drawn as experience icons
constexpr BYTE UD_SCORE_MARK = 34;
constexpr BYTE UD_WIN_COUNT = 35;
constexpr BYTE UD_LOST_COUNT = 36;
constexpr BYTE UD_DRAW_COUNT = 37;
constexpr BYTE UD_FLEE_COUNT = 38;
constexpr BYTE UD_PLAY_COUNT = 39;
constexpr BYTE UD_WIN_RATE = 40;
constexpr BYTE UD_LOST_RATE = 41;
constexpr BYTE UD_DRAW_RATE = 42;
constexpr BYTE UD_FLEE_RATE = 43;
constexpr BYTE UD_GAME_LEVEL = 44;
constexpr BYTE UD_NOTE_INFO = 50;
constexpr BYTE UD_LOOKON_USER = 51;    // whom a looker-on watches
constexpr BYTE UD_MATCH_RANGE = 60;
constexpr BYTE UD_MATCH_WIN_RATE = 61;
constexpr BYTE UD_IMAGE_ORDER = 101;   // fixed column: order icon
constexpr BYTE UD_IMAGE_STATUS = 103;  // fixed column: status icon

constexpr WORD MAX_USER_LIST_COLUMN = 32;
constexpr WORD USER_LIST_FIXED_COLUMN = 3;
// Room rule bit: levels of other users are hidden.
constexpr DWORD USER_LIST_RULE_HIDE_LEVEL = 0x00000040;

// Status bitmap of Commonkit.dll: 20-pixel cells, magenta transparent.
constexpr UINT IDB_USER_STATUS = 3013;
constexpr int USER_STATUS_CELL_WIDTH = 20;
// Cells of the status image: 0-5 statuses 1-6 of gender 0, 6-11 of gender 1 and above,
// 12 no order, 15-19 member orders 1-5, 20-22 administrator orders 1-3.
constexpr int USER_STATUS_CELL_PLAIN_ORDER = 12;
constexpr int USER_STATUS_CELL_MEMBER_BASE = 14;   // + member order
constexpr int USER_STATUS_CELL_MASTER_BASE = 19;   // + master order

class COMMONKIT_API CUserListControl : public CSkinListCtrl
{
public:
    CUserListControl();
    ~CUserListControl() override;

    void PreSubclassWindow() override;

    // Appends the server's columns after the fixed ones, only once per window (later
    // calls change nothing and answer true) and never beyond 32 columns in all. The
    // second form leaves out the record at nSkipIndex, which still counts for the limit.
    // False without a window or without records to read.
    bool SetColumnDescribe(const tagColumnItem* pColumnItem, WORD wColumnCount);
    bool SetColumnDescribe(const tagColumnItem* pColumnItem, WORD wColumnCount, int nSkipIndex);

    bool SetServerRule(DWORD dwServerRule);
    bool SetMySelfUserID(DWORD dwMySelfUserID);
    // Query the interface from the object (borrowed); null clears and answers true, an
    // object that refuses leaves none and answers false.
    bool SetGameLevelParser(IUnknownEx* pIUnknownEx);
    bool SetGameUserManager(IUnknownEx* pIUnknownEx);
    bool SetColorUserList(const tagColorUserList& ColorUserList);

    const tagColorUserList& GetColorUserList() const { return m_ColorUserList; }
    DWORD GetMySelfUserID() const { return m_dwMySelfUserID; }
    DWORD GetServerRule() const { return m_dwServerRule; }
    // Data kind of a column; 0xFF for a column the list does not know.
    BYTE GetColumnDataDescribe(int nColumn) const;
    WORD GetDescribeColumnCount() const { return m_wColumnCount; }

    // The status image list shared by every user list (null when the bitmap is missing).
    static HIMAGELIST GetUserStatusImage();

protected:
    int GetInsertIndex(void* pItemData) override;
    int SortItemData(LPARAM lParam1, LPARAM lParam2, WORD wSubItem, bool bAscendSort) override;
    void ConstructString(void* pItemData, WORD wColumnIndex, WCHAR* pszString, WORD wMaxCount) override;
    void GetItemColor(LPDRAWITEMSTRUCT lpDrawItemStruct, DWORD& crColorText, DWORD& crColorBack) override;
    void DrawCustomItem(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct, CRect& rcSubItem, int nColumnIndex) override;
    // The user of a row's data; the row data is the user item itself here.
    virtual IClientUserItem* GetClientUserItem(void* pItemData);

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnNcDestroy() override;

    bool IsMySelf(IClientUserItem* pIClientUserItem) const;
    // Status and order cells for a user, -1 when the user's values name no cell.
    static int StatusImageIndex(IClientUserItem* pIClientUserItem);
    static int OrderImageIndex(IClientUserItem* pIClientUserItem);

    tagColorUserList m_ColorUserList;
    DWORD m_dwMySelfUserID;
    DWORD m_dwServerRule;
    IGameLevelParser* m_pIGameLevelParser;
    IGameUserManager* m_pIGameUserManager;
    BYTE m_cbDataDescribe[MAX_USER_LIST_COLUMN];
    WORD m_wColumnCount;
    bool m_bColumnDescribe;   // the server's columns were set for this window

    static HIMAGELIST m_ImageUserStatus;

private:
    // Image list, background and the fixed columns, once the list answers messages.
    void InitialiseList();
    bool m_bInitialised;
};
