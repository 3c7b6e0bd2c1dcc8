#pragma once
// A client of the stand-in's rooms as the lobby is one: it logs on at the
// logon service, takes the user id and pass token of the answer, and logs on
// at a room with them. The records it gets are read back with the project's
// own describe-data reader.
#include <winsock2.h>
#include <windows.h>

#include "shared/RoomRecords.h"
#include "tools/standin-server/tests/LogonTestSupport.h"

#include <map>
#include <string>
#include <vector>

class CRoomServer : public CServerProcess
{
public:
    // The log lines that begin with prefix, in order.
    std::vector<std::string> LogLines(const std::string& prefix) const;
};

// What the logon service said about the user.
struct tagLoggedOn
{
    DWORD dwUserID = 0;
    std::wstring PassToken;
    std::vector<tagFrame> Frames; // the whole answer, through 1/102
};

bool LogOnAccount(WORD logonPort, const std::wstring& account, const std::wstring& password, tagLoggedOn& out);
std::vector<BYTE> RoomLogonRequest(DWORD userID, const std::wstring& token, WORD kindID);
// Logs on at the logon service, then at the room, through its 1/102.
bool EnterRoom(CRoomServer& server, CLogonLink& link, const std::wstring& account, const std::wstring& password,
               WORD serverID, WORD kindID);

// A 3/100 as the room view reads it.
struct tagUserRecord
{
    tagRoomUserHead Head{};
    std::wstring Nick;
    std::wstring GroupName;
    std::wstring UnderWrite;
    std::vector<WORD> ExtraTypes; // in order
};
bool ReadUserRecord(const tagFrame& frame, tagUserRecord& out);

// A 3/102, 4/101 and 4/100 read back.
tagRoomUserStatus StatusOf(const tagFrame& frame);
tagTableStatusUpdate TableOf(const tagFrame& frame);
std::vector<tagTableStatus> TablesOf(const tagFrame& frame);
// The text after a DWORD code (1/101, 3/103).
std::wstring FailureText(const tagFrame& frame);
