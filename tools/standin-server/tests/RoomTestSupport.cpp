/*
 * Test helpers that act as a lobby client and turn raw frames back into structs and strings.
 * Logging on takes two steps: the logon service answers with a user id and pass token, and these
 * go into the request that opens a room. The readers copy records out of a frame's bytes and check
 * sizes where a record's length varies. None of them keeps state between calls, so a test can read
 * frames in whatever order it likes.
 */
#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/tests/RoomTestSupport.h"

#include "shared/DescribeData.h"

#include <cstring>
#include <sstream>

namespace
{
// Whole characters only: 7 bytes give 3 characters and the odd byte is dropped. The text is cut at
// its first zero, and a text without one keeps its full length.
std::wstring TextOf(const void* data, WORD size)
{
    std::wstring text(size / sizeof(WCHAR), L'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(WCHAR));
    text.resize(std::wcslen(text.c_str()));
    return text;
}
} // namespace

std::vector<std::string> CRoomServer::LogLines(const std::string& prefix) const
{
    std::vector<std::string> lines;
    std::istringstream in(Log());
    std::string line;
    while (std::getline(in, line))
    {
        // getline removes only the line feed, so a log written with CRLF would leave a carriage
        // return that breaks exact comparisons.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// Frames is filled even when the logon is refused, so a caller can look at the refusal; the user
// id and token are set only after a success frame came first.
bool LogOnAccount(WORD logonPort, const std::wstring& account, const std::wstring& password, tagLoggedOn& out)
{
    CLogonLink link;
    if (!link.Open(logonPort) || !link.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(account, password)))
        return false;
    out.Frames = link.RecvThrough(MDM_GP_LOGON, SUB_GP_LOGON_FINISH);
    if (out.Frames.empty() || out.Frames[0].wSub != SUB_GP_LOGON_SUCCESS)
        return false;
    const auto reply = RecordOf<tagLogonReplyInfo>(out.Frames[0]);
    out.dwUserID = reply.dwUserID;
    out.PassToken = reply.szPassToken;
    return true;
}

std::vector<BYTE> RoomLogonRequest(DWORD userID, const std::wstring& token, WORD kindID)
{
    tagRoomLogonRequest request{};
    request.dwLobbyVersion = ROOM_LOBBY_VERSION;
    request.dwFrameVersion = ROOM_FRAME_VERSION;
    request.dwUserID = userID;
    Put(request.szPasswordToken, token);
    Put(request.szMachineID, L"0123456789ABCDEF0123456789ABCDEF");
    request.wKindID = kindID;
    const BYTE* p = reinterpret_cast<const BYTE*>(&request);
    return std::vector<BYTE>(p, p + sizeof(request));
}

// True only when the describe data ends in a record of type 0. The type is noted before the size
// check, so after a failure the last entry of ExtraTypes is the one that was too large.
bool ReadUserRecord(const tagFrame& frame, tagUserRecord& out)
{
    if (frame.wMain != MDM_GR_USER || frame.wSub != SUB_GR_USER_ENTER || frame.Data.size() < sizeof(tagRoomUserHead))
        return false;
    out = tagUserRecord{};
    std::memcpy(&out.Head, frame.Data.data(), sizeof(out.Head));
    const size_t head = sizeof(tagRoomUserHead);
    CDescribeReader reader(frame.Data.data() + head, WORD(frame.Data.size() - head));
    for (;;)
    {
        tagIPCDataDescribe describe{};
        const void* data = reader.GetNextData(describe);
        if (describe.wDataDescribe == 0)
            return true;
        out.ExtraTypes.push_back(describe.wDataDescribe);
        if (describe.wDataSize > DTP_GR_USER_TEXT_MAX)
            return false;
        const std::wstring text = TextOf(data, describe.wDataSize);
        if (describe.wDataDescribe == DTP_GR_NICK_NAME)
            out.Nick = text;
        else if (describe.wDataDescribe == DTP_GR_GROUP_NAME)
            out.GroupName = text;
        else if (describe.wDataDescribe == DTP_GR_UNDER_WRITE)
            out.UnderWrite = text;
    }
}

tagRoomUserStatus StatusOf(const tagFrame& frame)
{
    return RecordOf<tagRoomUserStatus>(frame);
}

tagTableStatusUpdate TableOf(const tagFrame& frame)
{
    return RecordOf<tagTableStatusUpdate>(frame);
}

std::vector<tagTableStatus> TablesOf(const tagFrame& frame)
{
    // The count in the head must account for the frame's size exactly; a mismatch gives an empty
    // vector, the same as a room without tables.
    std::vector<tagTableStatus> tables(RecordOf<tagTableInfoHead>(frame).wTableCount);
    if (frame.Data.size() != sizeof(tagTableInfoHead) + tables.size() * sizeof(tagTableStatus))
        return {};
    if (!tables.empty())
        std::memcpy(tables.data(), frame.Data.data() + sizeof(tagTableInfoHead),
                    tables.size() * sizeof(tagTableStatus));
    return tables;
}

std::wstring FailureText(const tagFrame& frame)
{
    if (frame.Data.size() < 4)
        return std::wstring();
    std::wstring text;
    // Characters are built low byte first: 0x6C 0x51 becomes 0x516C.
    for (size_t i = 4; i + 1 < frame.Data.size(); i += 2)
    {
        const WCHAR c = WCHAR(frame.Data[i] | (frame.Data[i + 1] << 8));
        if (c == 0)
            break;
        text += c;
    }
    return text;
}

// Each step runs only if the one before it succeeded. Everything up to the finish frame is
// consumed here, so the caller's first Recv gets what the room says after the entry.
bool EnterRoom(CRoomServer& server, CLogonLink& link, const std::wstring& account, const std::wstring& password,
               WORD serverID, WORD kindID)
{
    tagLoggedOn user;
    return LogOnAccount(server.Port(), account, password, user) && link.Open(server.RoomPort(serverID)) &&
        link.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(user.dwUserID, user.PassToken, kindID)) &&
        !link.RecvThrough(MDM_GR_LOGON, SUB_GR_LOGON_FINISH).empty();
}
