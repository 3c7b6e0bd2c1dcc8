// The administrator's dialog of Hornpool (dialog 202): a user to control, win or lose, for
// one to five rounds, and the server's stock and decay values. The view only constructs it;
// the control module's window is what an administrator uses.
#pragma once

#include <windows.h>

#include "platform/framework/CString.h"
#include "ui/skin/SkinDialog.h"

// Requests the dialog would send to the engine window (wParam points to the record).
constexpr UINT WM_HORNPOOL_ADMIN_CONTROL = WM_USER + 1000; // tagHornpoolAdminControl
constexpr UINT WM_HORNPOOL_ADMIN_CANCEL = WM_USER + 1001;  // tagHornpoolAdminControl
constexpr UINT WM_HORNPOOL_ADMIN_STOCK = WM_USER + 1002;   // tagHornpoolAdminStock

#pragma pack(push, 1)
struct tagHornpoolAdminControl
{
    DWORD dwUserID;
    BYTE cbWin;    // 1 win, 0 lose
    BYTE cbRounds; // 1-5
};

// The 17 bytes of the stock request (game command 10).
struct tagHornpoolAdminStock
{
    BYTE cbCommand;
    LONGLONG lStock;
    LONGLONG lDecay;
};
#pragma pack(pop)
static_assert(sizeof(tagHornpoolAdminStock) == 17);

class CHornpoolAdminDlg : public CSkinDialog
{
public:
    static constexpr UINT kDialogID = 202;
    static constexpr int kUserEdit = 2001;
    static constexpr int kWinRadio = 2002;
    static constexpr int kLoseRadio = 2003;
    static constexpr int kRoundsCombo = 2004;
    static constexpr int kStockEdit = 2005;
    static constexpr int kDecayEdit = 2006;
    static constexpr int kControlButton = 2007;
    static constexpr int kCancelButton = 2008;
    static constexpr int kStockButton = 2009;
    static constexpr int kStatusText = 2010;
    static constexpr BYTE kMaxRounds = 5;

    CHornpoolAdminDlg();
    ~CHornpoolAdminDlg() override;

    // The line the dialog shows for a request: "控制[%ld](赢) ,次数:%d", "控制[%ld](输) ,次数:%d",
    // or "请选择受控次数!" without a round count.
    static CString DescribeControl(DWORD dwUserID, bool bWin, BYTE cbRounds);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // What the controls hold; false (and the prompt shown) without a round count.
    bool ReadControl(tagHornpoolAdminControl& control);
    void SendControl(UINT uMessage);
    void SendStock();
};
