/*
 * Builds the frames a room sends by copying its records into wire structures, with no state kept
 * between calls. The fixed part comes first in each frame, and texts, typed extras or list records
 * are appended behind it. Lists carry their count in the head, so head and records must be built
 * from the same vector.
 */
#include <windows.h>

#include "tools/standin-server/RoomMessages.h"

#include "shared/DescribeData.h"

namespace
{
// A typed text of a user record is at most 64 bytes, its terminator included.
constexpr size_t kUserTextChars = DTP_GR_USER_TEXT_MAX / sizeof(WCHAR) - 1;

// Cuts the text so that it fits the 64-byte limit with its terminator: with 2-byte characters that
// is 64 / 2 - 1 = 31, so a 40-character nickname loses its last 9.
void AddUserText(CDescribeWriter& writer, const std::wstring& text, WORD type)
{
    const std::wstring cut = text.substr(0, kUserTextChars);
    writer.AddString(cut.c_str(), type);
}

tagPlayFrame CodeAndText(WORD mainCmd, WORD subCmd, DWORD code, const std::wstring& text)
{
    tagPlayFrame frame = PlayFrame(mainCmd, subCmd, RecordBytes(code));
    AppendText(frame.Data, text, true);
    return frame;
}
} // namespace

tagPlayFrame RoomUserFrame(const tagRoomUser& user)
{
    // Zeroed first, so any head field not assigned below goes out as 0.
    tagRoomUserHead head{};
    head.dwGameID = user.dwGameID;
    head.dwUserID = user.dwUserID;
    head.dwGroupID = user.dwGroupID;
    head.wFaceID = user.wFaceID;
    head.dwCustomID = user.dwCustomID;
    head.cbGender = user.cbGender;
    head.cbMemberOrder = user.cbMemberOrder;
    head.cbMasterOrder = user.cbMasterOrder;
    head.wTableID = user.wTableID;
    head.wChairID = user.wChairID;
    head.cbUserStatus = user.cbStatus;
    head.UserScore = user.Score;
    CopyText(head.szCustomFaceURL, user.FaceURL);

    // Room for the worst case: three extras, each with its describe header and a text of full
    // length.
    constexpr size_t kExtras = 3 * (sizeof(tagIPCDataDescribe) + DTP_GR_USER_TEXT_MAX);
    tagPlayFrame frame = PlayFrame(MDM_GR_USER, SUB_GR_USER_ENTER, RecordBytes(head));
    frame.Data.resize(sizeof(head) + kExtras);
    // The writer works directly in frame.Data, so the vector must not be resized until the last
    // text is added; a reallocation would leave the writer with a stale pointer.
    CDescribeWriter writer(frame.Data.data() + sizeof(head), WORD(kExtras));
    AddUserText(writer, user.Nick, DTP_GR_NICK_NAME);
    AddUserText(writer, user.GroupName, DTP_GR_GROUP_NAME);
    AddUserText(writer, user.UnderWrite, DTP_GR_UNDER_WRITE);
    // Drops the unused tail, so the frame ends with the last extra written and its size depends on
    // the texts.
    frame.Data.resize(sizeof(head) + writer.GetDataSize());
    return frame;
}

tagPlayFrame RoomStatusFrame(const tagRoomUser& user)
{
    tagRoomUserStatus status{};
    status.dwUserID = user.dwUserID;
    status.UserStatus.wTableID = user.wTableID;
    status.UserStatus.wChairID = user.wChairID;
    status.UserStatus.cbUserStatus = user.cbStatus;
    return PlayFrame(MDM_GR_USER, SUB_GR_USER_STATUS, RecordBytes(status));
}

tagPlayFrame RoomScoreFrame(const tagRoomUser& user)
{
    return PlayFrame(MDM_GR_USER, SUB_GR_USER_SCORE, RecordBytes(tagRoomUserScore{user.dwUserID, user.Score}));
}

// The records follow the head in vector order, so a table's number is its position. An empty list
// gives a head with count 0 and nothing after it.
tagPlayFrame TableInfoFrame(const std::vector<tagTableStatus>& tables)
{
    tagPlayFrame frame =
        PlayFrame(MDM_GR_STATUS, SUB_GR_TABLE_INFO, RecordBytes(tagTableInfoHead{WORD(tables.size())}));
    for (const tagTableStatus& table : tables)
        AppendRecord(frame.Data, table);
    return frame;
}

// Unlike the full list, an update carries the table number, since it has no position to imply it.
tagPlayFrame TableStatusFrame(WORD table, const tagTableStatus& status)
{
    return PlayFrame(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, RecordBytes(tagTableStatusUpdate{table, status}));
}

tagPlayFrame RoomLogonFailureFrame(DWORD code, const std::wstring& text)
{
    return CodeAndText(MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, code, text);
}

tagPlayFrame RoomRequestFailureFrame(DWORD code, const std::wstring& text)
{
    return CodeAndText(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, code, text);
}

// The count is a single byte, so it agrees with the records that follow for up to 255 columns.
tagPlayFrame ColumnsFrame(const std::vector<tagColumnItem>& columns)
{
    tagPlayFrame frame =
        PlayFrame(MDM_GR_CONFIG, SUB_GR_CONFIG_COLUMN, RecordBytes(tagRoomByteCount{BYTE(columns.size())}));
    for (const tagColumnItem& column : columns)
        AppendRecord(frame.Data, column);
    return frame;
}

tagPlayFrame ItemsFrame(const std::vector<tagPropertyInfo>& items)
{
    tagPlayFrame frame =
        PlayFrame(MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, RecordBytes(tagRoomByteCount{BYTE(items.size())}));
    for (const tagPropertyInfo& item : items)
        AppendRecord(frame.Data, item);
    return frame;
}
