// Asks a room administrator for the number of the table to dismiss. Modal.
#pragma once

#include <windows.h>

#include "lobby/room/RoomDialog.h"

class CDlgDismissGame : public CRoomDialog
{
public:
    CDlgDismissGame();

    // The table id of the entered number (number less 1; 0 and non-numbers give 0).
    WORD GetTableID() const { return m_wTableID; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    WORD m_wTableID;
};
