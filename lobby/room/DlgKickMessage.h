// The text shown to every player a room administrator sends out of the room. Modal.
#pragma once

#include <windows.h>

#include "lobby/room/RoomDialog.h"

class CDlgKickMessage : public CRoomDialog
{
public:
    static constexpr int kMessageChars = 128;

    CDlgKickMessage();

    LPCWSTR GetKickText() const { return m_szMessage; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    WCHAR m_szMessage[kMessageChars];
};
