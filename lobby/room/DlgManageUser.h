// The room administrator's window: send every player out of the room, dismiss a table.
// Modeless, made once by the room; each action needs its master right bit and the
// room's socket.
#pragma once

#include <windows.h>

#include "lobby/room/RoomDialog.h"
#include "shared/IUnknownEx.h"

struct ITCPSocket;

class CDlgManageUser : public CRoomDialog
{
public:
    // Master right bits of the actions.
    static constexpr DWORD kRightKickAll = 0x100;
    static constexpr DWORD kRightUserAddress = 0x200;
    static constexpr DWORD kRightDismiss = 0x400;
    static constexpr int kKickMessageChars = 128;

    CDlgManageUser();
    ~CDlgManageUser() override;

    // Makes the window the first time (owned by the parent), then shows it.
    bool ShowManage(CWnd* pParent);
    void SetMasterRight(DWORD dwMasterRight);
    // The room's socket (asked for ITCPSocket); null clears it.
    void SetTCPSocket(IUnknownEx* pIUnknownEx);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The prompts, modal; false when closed without going on.
    virtual bool AskDismissTable(WORD& wTableID);
    virtual bool AskKickMessage(WCHAR szMessage[kKickMessageChars]);

private:
    void EnableByRights();
    void OnDismissGame();
    void OnKickAllUser();

    DWORD m_dwMasterRight;
    ITCPSocket* m_pITCPSocket;
};
