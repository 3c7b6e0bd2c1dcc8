// The two result lists of the user search. The local list shows users of the open rooms
// with the room's columns plus where each one plays; the remote list shows the logon
// server's answer (copies of its records, with the kind's name from the server list).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/userlist/UserListControl.h"
#include "platform-data/rosterly/LevelParser.h"
#include "platform/framework/CString.h"
#include "shared/UserSearchRecords.h"
#include "ui/images/BitImage.h"
#include "ui/skin/SkinListCtrl.h"

#include <memory>
#include <vector>

class CRoomView;

// The column kind of "当前位置".
constexpr BYTE UD_SEARCH_LOCATION = 200;

// "正在“<kind> - <server>”游戏房间中".
CString SearchLocationText(LPCWSTR pszKindName, LPCWSTR pszServerName);

struct tagLocalUserRow
{
    CRoomView* pRoomView;
    IClientUserItem* pIClientUserItem;
    IGameLevelParser* pIGameLevelParser;
};

class CLocalUserList : public CUserListControl
{
public:
    CLocalUserList();
    ~CLocalUserList() override;

    // The columns, once the window exists.
    void InitLocalList();
    // The room's level parser may be null.
    void InsertUserRow(CRoomView* pRoomView, IClientUserItem* pIClientUserItem, IGameLevelParser* pIGameLevelParser);
    // Nothing without such a row.
    void RemoveUserRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView);
    void RefreshUserRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView);
    void RemoveRoomRows(CRoomView* pRoomView);
    void RemoveAllRows();
    INT_PTR GetRowCount() const { return static_cast<INT_PTR>(m_Rows.size()) - static_cast<INT_PTR>(m_Free.size()); }
    // The row of a list index, null past the end.
    tagLocalUserRow* GetRowAt(int nIndex) const;

protected:
    void ConstructString(void* pItemData, WORD wColumnIndex, WCHAR* pszString, WORD wMaxCount) override;
    IClientUserItem* GetClientUserItem(void* pItemData) override;

private:
    tagLocalUserRow* FindRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView) const;
    void FreeRow(tagLocalUserRow* pRow);

    std::vector<std::unique_ptr<tagLocalUserRow>> m_Rows;   // every row made, in use or free
    std::vector<tagLocalUserRow*> m_Free;
};

struct tagRemoteUserRow
{
    tagUserSearchRecord Record;
    WCHAR szKindName[32];
};

class CRemoteUserList : public CSkinListCtrl
{
public:
    enum : int { COLUMN_MEMBER = 1, COLUMN_GENDER = 2, COLUMN_GAME_ID = 4 };
    static constexpr int kIconWidth = 20;

    CRemoteUserList();
    ~CRemoteUserList() override;

    void InitRemoteList();
    void InsertUserRow(const tagUserSearchRecord& record, LPCWSTR pszKindName);
    void RemoveAllRows();
    int GetRowCount() const { return GetItemCount(); }
    const tagRemoteUserRow* GetRowAt(int nIndex) const;

    // The icon cells of bitmap 419 for a row.
    static int MemberCell(BYTE cbMemberOrder, BYTE cbMasterOrder);
    static int GenderCell(BYTE cbGender) { return cbGender == 1 ? 1 : 0; }

protected:
    void ConstructString(void* pItemData, WORD wColumnIndex, WCHAR* pszString, WORD wMaxCount) override;
    int SortItemData(LPARAM lParam1, LPARAM lParam2, WORD wSubItem, bool bAscendSort) override;
    void DrawCustomItem(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct, CRect& rcSubItem, int nColumnIndex) override;

private:
    std::vector<std::unique_ptr<tagRemoteUserRow>> m_Rows;
    std::vector<tagRemoteUserRow*> m_Free;
    CBitImage m_ImageIcons;
};
