// A main-1 reply of the logon server as the logon mission hands it to a dialog: a view of
// the bytes under the message table's rule for its sub. The view is made whatever the size,
// so a test can also hand a dialog what the mission never would.
#pragma once

#include <windows.h>

#include "shared/LogonRecords.h"
#include "shared/ServerMessageTable.h"

#include <vector>

inline CWireMessage LogonReplyView(WORD wSubCmdID, const void* pData, size_t nSize)
{
    // An unknown sub gets a rule that admits nothing, so its test fails on what it reads.
    static const tagWireMessageRule kNoRule = WireEmpty(MDM_GP_LOGON, 0, WireReceiver::Client, "none");
    const tagWireMessageRule* pRule = GetServerMessageTable().Find(MDM_GP_LOGON, wSubCmdID);
    return CWireMessage(pRule != nullptr ? *pRule : kNoRule, TCP_Command{MDM_GP_LOGON, wSubCmdID}, pData, nSize);
}

inline CWireMessage LogonReplyView(WORD wSubCmdID, const std::vector<BYTE>& bytes)
{
    return LogonReplyView(wSubCmdID, bytes.data(), bytes.size());
}
