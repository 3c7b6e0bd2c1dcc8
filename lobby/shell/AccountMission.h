// The logon job on the frame's mission connection. The logon itself (dialog, requests and
// replies) comes with the logon work; the frame needs the job to exist, to open the logon
// dialog and to say whether a logon is under way.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"

class CAccountMission : public CMissionItem
{
public:
    CAccountMission();
    ~CAccountMission() override;

    static CAccountMission* GetInstance() { return m_pAccountMission; }

    // Shows the logon dialog. Until the dialog exists this only counts the requests.
    void OpenLogonDialog();
    // The updater has finished (message 7942): true when it updated the lobby.
    void OnUpdateFinished(bool bSuccess);

    UINT GetLogonDialogRequests() const { return m_uLogonDialogRequests; }

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;

private:
    UINT m_uLogonDialogRequests = 0;
    static CAccountMission* m_pAccountMission;
};
