// The server-list job on the frame's mission connection: the list arrives with the logon
// and is stored by the server-list work; until then the job only takes its place in the
// manager, ahead of the logon job.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"

class CListMission : public CMissionItem
{
public:
    CListMission();
    ~CListMission() override;

    static CListMission* GetInstance() { return m_pListMission; }

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;

private:
    static CListMission* m_pListMission;
};
