// What closing the bank window does: the options pane "选项" sets it for good, the close
// prompt "关闭选项" asks when nothing is set. Both store a close option in the bank window.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/bank/DlgInsurePanes.h"
#include "ui/skin/SkinDialog.h"

// Close option values: 1 asks; otherwise bits.
enum : BYTE
{
    INSURE_CLOSE_ASK = 1,
    INSURE_CLOSE_KEEP = 2,       // the choice stands; ask no more
    INSURE_CLOSE_AT_ONCE = 4,    // log out of the safe at once
    INSURE_CLOSE_TIMED = 8,      // log out after the auto-logout minutes
    INSURE_CLOSE_WITH_LOBBY = 16 // stay logged on until the lobby closes
};

// The options pane.
class COMMONKIT_API CDlgInsureOption : public CDlgInsureItem
{
public:
    explicit CDlgInsureOption(CDlgInsureMain* pInsureMain);

    void DisableControls() override {}
    void EnableControls() override {}
    // The controls show the option and its minutes.
    void ShowOption(BYTE cbOption, LONG lMinutes);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    void OnKeepChanged();
    void OnModify();
};

// The close prompt, owned by the bank window; made once, then hidden and shown.
class COMMONKIT_API CDlgInsureClose : public CSkinDialog
{
public:
    explicit CDlgInsureClose(CDlgInsureMain* pInsureMain);

    // Every showing starts from "logged on until the lobby closes", not asked again.
    void Reset();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

private:
    void OnConfirm();

    CDlgInsureMain* m_pInsureMain;
};
