// What every request of the lobby's bank needs: the user's id and the send of a record
// on the bank's mission (main 3).
#pragma once

#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/UserServiceRecords.h"

namespace InsureRequest
{
inline const tagGlobalUserData* UserData()
{
    CGlobalUserInfo* pInfo = CGlobalUserInfo::GetInstance();
    return pInfo != nullptr ? pInfo->GetGlobalUserData() : nullptr;
}

inline DWORD UserID()
{
    const tagGlobalUserData* pData = UserData();
    return pData != nullptr ? pData->dwUserID : 0;
}

template <class Record>
bool Send(CMissionManager& manager, WORD wSubCmdID, Record& record)
{
    return manager.SendData(MDM_GP_USER_SERVICE, wSubCmdID, &record, static_cast<WORD>(sizeof(record)));
}
} // namespace InsureRequest
