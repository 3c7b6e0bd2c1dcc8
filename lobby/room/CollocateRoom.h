// The room settings: who may invite or call the user, the same-address rule and the
// password the user's table carries. Modal, from the room's settings button; OK writes
// the lobby's options and the room's server options.
#pragma once

#include <windows.h>

#include "lobby/room/RoomDialog.h"

class CParameterGame;
class CParameterServer;

class CCollocateRoom : public CRoomDialog
{
public:
    static constexpr int kClientWidth = 344;
    static constexpr int kClientHeight = 305;
    static constexpr int kPasswordChars = 33;

    CCollocateRoom();

    // Both kept; the dialog's values go back to their starting ones.
    void InitParameter(CParameterGame* pParameterGame, CParameterServer* pParameterServer);

    // InviteMode: 0 anybody, 1 nobody, 2 friends. MessageMode: 0 anybody, 1 not from
    // detested users (no button of its own: kept as it is unless another is chosen), 2
    // friends, 3 nobody.
    BYTE GetInviteMode() const { return m_cbInviteMode; }
    BYTE GetMessageMode() const { return m_cbMessageMode; }
    bool GetLimitSameIP() const { return m_bLimitSameIP; }
    bool GetTakePassword() const { return m_bTakePassword; }
    LPCWSTR GetPassword() const { return m_szPassword; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowValues();
    void ReadValues();

    CParameterGame* m_pParameterGame;
    CParameterServer* m_pParameterServer;
    BYTE m_cbInviteMode;
    BYTE m_cbMessageMode;
    bool m_bLimitSameIP;
    bool m_bTakePassword;
    WCHAR m_szPassword[kPasswordChars];
};
