/*
 * Runs the table search window as a loop of search, show and join. OnOK turns the ticked boxes
 * into a search record, lets the host fill in a result and has the grid scroll to the table and
 * flash the chair. The result stays in two members, which both set where the next search begins
 * and tell JoinFoundTable where to sit. The join button is enabled only while a table has been
 * found.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgSearchTable.h"

#include "lobby/room/RoomView.h"
#include "lobby/room/TableInterfaces.h"
#include "lobby/room/res/RoomDialogsResource.h"

CDlgSearchTable::CDlgSearchTable(ITableSearchHost* pHost, ITableGridView* pTableGrid)
    : CRoomDialog(IDD_SEARCH_TABLE), m_pHost(pHost), m_pTableGrid(pTableGrid), m_wResultTableID(kNoTable),
      m_wResultChairID(kNoTable)
{
}

CDlgSearchTable::~CDlgSearchTable()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CDlgSearchTable::ShowSearch(CWnd* pParent)
{
    if (m_hWnd == nullptr && !Create(IDD_SEARCH_TABLE, pParent != nullptr ? pParent : CWnd::GetDesktopWindow()))
        return false;
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    return true;
}

BOOL CDlgSearchTable::OnInitDialog()
{
    CRoomDialog::OnInitDialog();
    SetWindowText(L"查找游戏桌");
    for (int nID : {IDC_SEARCH_NO_PASSWORD, IDC_SEARCH_ONE_NULL, IDC_SEARCH_TWO_NULL, IDC_SEARCH_NOT_FULL})
        CheckDlgButton(nID, BST_CHECKED);
    // A newly made window starts over: no result, nothing to join, and a first search from table
    // 0.
    m_wResultTableID = kNoTable;
    m_wResultChairID = kNoTable;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SEARCH_JOIN), FALSE);
    return TRUE;
}

void CDlgSearchTable::OnOK()
{
    if (m_pHost == nullptr)
        return;
    auto checked = [this](int nID) { return static_cast<BYTE>(IsDlgButtonChecked(nID) == BST_CHECKED); };
    tagSearchTable search = {};
    search.bOneNull = checked(IDC_SEARCH_ONE_NULL);
    search.bTwoNull = checked(IDC_SEARCH_TWO_NULL);
    search.bAllNull = checked(IDC_SEARCH_ALL_NULL);
    search.bNotFull = checked(IDC_SEARCH_NOT_FULL);
    search.bFilterPass = checked(IDC_SEARCH_NO_PASSWORD);
    search.bAppointment = checked(IDC_SEARCH_APPOINTMENT);
    // The next search starts after the table found last (kNoTable + 1 wraps to 0).
    search.wStartTableID = static_cast<WORD>(m_wResultTableID + 1);
    // Preset to "nothing found", so a host that leaves the record untouched counts as a failed
    // search.
    search.wResultTableID = kNoTable;
    search.wResultChairID = kNoTable;
    m_pHost->SearchGameTable(search);
    // Stored even on failure. After table 7 the next search starts at 8; after a miss it starts
    // again at 0.
    m_wResultTableID = search.wResultTableID;
    m_wResultChairID = search.wResultChairID;

    HWND hJoin = ::GetDlgItem(m_hWnd, IDC_SEARCH_JOIN);
    if (m_wResultTableID == kNoTable)
    {
        ::EnableWindow(hJoin, FALSE);
        ShowBox(L"抱歉，暂时找不到符合您要求的游戏桌，请调整查找条件或稍后再试！", MB_ICONINFORMATION, 30);
        return;
    }
    ::EnableWindow(hJoin, TRUE);
    if (m_pTableGrid != nullptr)
    {
        m_pTableGrid->EnsureVisibleTable(m_wResultTableID);
        m_pTableGrid->FlashGameChair(m_wResultTableID, m_wResultChairID);
    }
}

void CDlgSearchTable::JoinFoundTable()
{
    if (m_wResultTableID == kNoTable || m_pTableGrid == nullptr || m_pHost == nullptr)
        return;
    WORD wNullChairID = kNoTable;
    // Seats may have been taken since the search, so the chair is asked for again instead of using
    // m_wResultChairID.
    const WORD wNullCount = m_pTableGrid->GetNullChairCount(m_wResultTableID, wNullChairID);
    // With 100 chairs or more the free chair is replaced by the enter box; the count still decides
    // whether the table is full.
    if (m_pTableGrid->GetChairCount() > kMaxSeatChairs)
        wNullChairID = kEnterBoxChair;
    if (wNullCount == 0)
    {
        ShowBox(L"此游戏桌已经满人了，无法加入此游戏桌，请重新搜索后再次尝试！", MB_ICONINFORMATION, 30);
        return;
    }
    m_pHost->OnTableLeftClick(m_wResultTableID, wNullChairID);
}

void CDlgSearchTable::OnCancel()
{
    // Also ends the result's use: OnInitDialog resets it when ShowSearch makes the window again.
    DestroyWindow();
}

BOOL CDlgSearchTable::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SEARCH_JOIN && HIWORD(wParam) == BN_CLICKED)
    {
        JoinFoundTable();
        return TRUE;
    }
    return CRoomDialog::OnCommand(wParam, lParam);
}

BOOL CDlgSearchTable::PreTranslateMessage(MSG* pMsg)
{
    // Swallowed before the dialog code can turn Escape into IDCANCEL, which would destroy the
    // window through OnCancel.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CRoomDialog::PreTranslateMessage(pMsg);
}
