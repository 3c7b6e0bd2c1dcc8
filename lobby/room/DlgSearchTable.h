// The table search window: the user picks what kind of table to look for, the room finds
// the next one after the last found, the grid shows it and 加入 sits down on it. Modeless,
// made once by the room.
#pragma once

#include <windows.h>

#include "lobby/room/RoomDialog.h"

struct ITableGridView;

// The search record (the room's, in RoomView.h).
struct tagSearchTable;

// What the window needs of the room.
struct ITableSearchHost
{
    // Fills the found table and chair, both 0xFFFF when nothing fits.
    virtual void SearchGameTable(tagSearchTable& SearchTable) = 0;
    // As a click on that chair of the grid (100: the table's enter box).
    virtual void OnTableLeftClick(WORD wTableID, WORD wChairID) = 0;

protected:
    ~ITableSearchHost() = default;
};

class CDlgSearchTable : public CRoomDialog
{
public:
    static constexpr WORD kNoTable = 0xFFFF;
    // Tables with more chairs than this are joined through their enter box.
    static constexpr WORD kMaxSeatChairs = 99;
    static constexpr WORD kEnterBoxChair = 100;

    CDlgSearchTable(ITableSearchHost* pHost, ITableGridView* pTableGrid);
    ~CDlgSearchTable() override;

    // Makes the window the first time (owned by the parent), then shows it.
    bool ShowSearch(CWnd* pParent);

    WORD GetResultTableID() const { return m_wResultTableID; }
    WORD GetResultChairID() const { return m_wResultChairID; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void JoinFoundTable();

    ITableSearchHost* m_pHost;
    ITableGridView* m_pTableGrid;
    WORD m_wResultTableID;
    WORD m_wResultChairID;
};
