// The system message editor of room administrators: the text, where it shows (game, room,
// every room) and whether it repeats until an end time. Modal; the room sends what it holds.
#pragma once

#include <windows.h>

#include "lobby/room/RoomDialog.h"

class CDlgPublishMessage : public CRoomDialog
{
public:
    static constexpr int kMessageChars = 256;

    CDlgPublishMessage();

    bool m_bAllRooms = false;
    bool m_bRoomMessage = true;
    bool m_bGameMessage = true;
    bool m_bLoop = false;
    DWORD m_dwLoopInterval = 0;        // seconds
    __time64_t m_tLoopEndTime = 0;     // seconds since 1970, UTC
    WCHAR m_szMessage[kMessageChars] = {};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
