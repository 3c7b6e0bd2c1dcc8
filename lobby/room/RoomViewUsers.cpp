// The server's configuration, user and table messages as the room takes them: columns,
// the server's rule and tables, the level table, rights, user records, scores, statuses
// and table status. What shows of a change happens in the sink events (RoomViewUserEvents.cpp).
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby-controls/companion/UserInformation.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/GameListStore.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "shared/DescribeData.h"

#include <algorithm>
#include <cstring>

namespace
{
// Sizes the table and is also the count handed to the list, so it has to grow together with the
// rows.
constexpr WORD kAppointmentColumnCount = 4;
const tagColumnItem kAppointmentColumns[kAppointmentColumnCount] = {
    {70, 3, L"用户名"},
    {70, 30, L"游戏币"},
    {70, 61, L"胜率"},
    {100, 60, L"要求"},
};

// Gives 0 when there is no global user record, so callers comparing IDs then match no user with a
// real ID.
DWORD OwnUserID()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    return pUserInfo != nullptr ? pUserInfo->GetGlobalUserData()->dwUserID : 0;
}

// A typed text of at most 64 bytes into a 32-character field, always terminated there.
void TakeExtraText(WCHAR (&szField)[32], const void* pData, WORD wDataSize)
{
    // The stated size comes from the message, so it is capped by the protocol's maximum and by the
    // field itself. All sizes are in bytes: 10 bytes make five characters, and the zeroed rest
    // ends the text.
    const size_t nBytes = std::min<size_t>({wDataSize, DTP_GR_USER_TEXT_MAX, sizeof(szField)});
    std::memset(szField, 0, sizeof(szField));
    std::memcpy(szField, pData, nBytes);
    // A text filling all 64 bytes loses its last character to the terminator, leaving 31.
    szField[31] = 0;
}
} // namespace

// The folder is the process name up to its first dot: "Game.exe" gives "Game". At most 31
// characters are taken, which leaves room for the terminator in the caller's 32.
void CRoomView::GetGameFolder(WCHAR szFolder[32]) const
{
    int n = 0;
    for (; n < 31 && m_GameKind.szProcessName[n] != 0 && m_GameKind.szProcessName[n] != L'.'; ++n)
        szFolder[n] = m_GameKind.szProcessName[n];
    szFolder[n] = 0;
}

// No table is a valid place whatever the chair says, and so is a table without a chair. Otherwise
// both must lie below the grid's current counts: with 20 tables of 4 chairs, table 19 chair 3
// passes and table 20 is refused.
bool CRoomView::IsSeatInRange(WORD wTableID, WORD wChairID)
{
    if (wTableID == INVALID_TABLE)
        return true;
    const WORD wTableCount = m_TableGridView.GetTableCount();
    const WORD wChairCount = m_TableGridView.GetChairCount();
    return wTableID < wTableCount && (wChairID == INVALID_CHAIR || wChairID < wChairCount);
}

// In rooms with SR_AVERT_CHEAT_MODE other users are shown without their identity. The own user is
// exempt, and a master order on either side lifts the cover. Until the own user's item exists, his
// order counts as 0.
bool CRoomView::IsAnonymousUser(DWORD dwUserID, BYTE cbMasterOrder)
{
    if ((m_dwServerRule & SR_AVERT_CHEAT_MODE) == 0 || dwUserID == OwnUserID())
        return false;
    const BYTE cbOwnMaster = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetMasterOrder() : 0;
    return cbMasterOrder == 0 && cbOwnMaster == 0;
}

// Reports the manager's current count, so it has to be called after a user has been added or
// deleted, not before.
void CRoomView::UpdateServerOnline()
{
    CGameListStore* pStore = CGameListStore::GetInstance();
    if (pStore != nullptr && GetUserManager() != nullptr)
        pStore->UpdateServerOnline(m_GameServer.wServerID, GetUserManager()->GetActiveUserCount());
}

bool CRoomView::OnConfigColumn(const CWireMessage& message)
{
    // The column array has ROOM_MAX_COLUMNS places; columns sent beyond that are ignored, and the
    // stored count matches what was copied.
    const size_t nCount = std::min<size_t>(message.ItemCount(), ROOM_MAX_COLUMNS);
    m_cbColumnCount = static_cast<BYTE>(nCount);
    for (size_t i = 0; i < nCount; ++i)
        m_ColumnItem[i] = message.Item<tagColumnItem>(i);
    m_UserListControl.SetColumnDescribe(m_ColumnItem, m_cbColumnCount, 2);
    FitUserListColumns();
    // The appointment list does not depend on the server's columns; it gets its fixed set at the
    // same moment.
    m_AppointmentList.SetColumnDescribe(kAppointmentColumns, kAppointmentColumnCount);
    return true;
}

bool CRoomView::OnConfigServer(const CWireMessage& message)
{
    // Outside logon and service the configuration is ignored, yet still reported as handled.
    if (m_dwServiceStatus != ROOM_STATUS_LOGON_OK && m_dwServiceStatus != ROOM_STATUS_SERVING)
        return true;
    const tagRoomServerConfig config = message.Head<tagRoomServerConfig>();
    // Type and rule are stored before the grid is configured because they go into that call. Later
    // messages read them too: the rule decides on anonymity, the type on gold scores and the level
    // table.
    m_wServerType = config.wServerType;
    m_dwServerRule = config.dwServerRule;
    m_UserListControl.SetServerRule(m_dwServerRule);

    WCHAR szFolder[32];
    GetGameFolder(szFolder);
    if (!m_TableGridView.ConfigTableGrid(config.wTableCount, config.wChairCount, m_dwServerRule, m_wServerType,
                                         m_GameServer.wServerID, szFolder))
    {
        // The progress window is closed first so that it does not stand in the way of the repair
        // question.
        m_DlgLinkStatus.CloseStatus();
        OfferClientRepair(L"游戏资源文件加载失败或者格式错误，是否现在进行修复？");
    }
    return true;
}

// The message only gives the signal; the levels are loaded by kind name, folder and server type.
// The type is the one OnConfigServer stored, so that message has to come first.
bool CRoomView::OnConfigLevel(const CWireMessage&)
{
    if (m_dwServiceStatus != ROOM_STATUS_LOGON_OK && m_dwServiceStatus != ROOM_STATUS_SERVING)
        return true;
    WCHAR szFolder[32];
    GetGameFolder(szFolder);
    IGameLevelParser* pIGameLevelParser = m_GameLevelParserModule.GetInterface();
    if (pIGameLevelParser == nullptr || !pIGameLevelParser->LoadGameLevelItem(m_GameKind.szKindName, szFolder, m_wServerType))
        OfferClientRepair(L"游戏等级配置读取失败或者格式错误，是否现在进行修复？");
    return true;
}

bool CRoomView::OnConfigUserRight(const CWireMessage& message)
{
    // The member is set before the two calls, as neither is handed the new rights.
    m_dwUserRight = message.Head<tagRoomUserRight>().dwUserRight;
    NotifyClientUserRight();
    TellWhispersUserRight();
    return true;
}

bool CRoomView::OnUserEnter(const CWireMessage& message)
{
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr ||
        (m_dwServiceStatus != ROOM_STATUS_LOGON_OK && m_dwServiceStatus != ROOM_STATUS_SERVING))
        return true;
    const tagRoomUserHead head = message.Head<tagRoomUserHead>();
    // A seat outside the grid drops the whole user: the refusal is logged and no item is created,
    // so no later code indexes the grid with it.
    if (!IsSeatInRange(head.wTableID, head.wChairID))
    {
        WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::OutOfRange);
        return true;
    }
    // A second entry for a user already present is ignored; the existing item keeps its data and
    // later changes come through the score and status messages.
    if (pIUserManager->SearchUserByUserID(head.dwUserID) != nullptr)
        return true;

    // Zeroed at the start because an anonymous user gets just part of the fields: game ID, group,
    // face and score then stay 0.
    tagClientUserData data{};
    bool bFriendMark = false;
    data.dwUserID = head.dwUserID;
    data.wTableID = head.wTableID;
    data.wChairID = head.wChairID;
    data.cbUserStatus = head.cbUserStatus;
    data.cbGender = head.cbGender;
    data.cbMemberOrder = head.cbMemberOrder;
    data.cbMasterOrder = head.cbMasterOrder;
    // For an anonymous user the optional data behind the head is not read at all, so neither his
    // real name nor a friend mark gets through.
    if (IsAnonymousUser(head.dwUserID, head.cbMasterOrder))
    {
        lstrcpynW(data.szNickName, L"游戏玩家", ARRAYSIZE(data.szNickName));
    }
    else
    {
        data.dwGameID = head.dwGameID;
        data.dwGroupID = head.dwGroupID;
        data.wFaceID = head.wFaceID;
        data.dwCustomID = head.dwCustomID;
        data.UserScore = head.UserScore;
        message.FieldText(data.szCustomFaceURL, WIRE_FIELD(tagRoomUserHead, szCustomFaceURL));
        // The optional fields follow directly behind the fixed head, each with its own type and
        // size. A type of 0 ends the loop, and unknown types are passed over.
        CDescribeReader reader(message.Data() + sizeof(tagRoomUserHead),
                               WORD(message.Size() - sizeof(tagRoomUserHead)));
        tagIPCDataDescribe describe{};
        for (;;)
        {
            const void* pExtra = reader.GetNextData(describe);
            if (describe.wDataDescribe == 0)
                break;
            switch (describe.wDataDescribe)
            {
            case DTP_GR_NICK_NAME:
                TakeExtraText(data.szNickName, pExtra, describe.wDataSize);
                break;
            case DTP_GR_GROUP_NAME:
                TakeExtraText(data.szGroupName, pExtra, describe.wDataSize);
                break;
            case DTP_GR_UNDER_WRITE:
                TakeExtraText(data.szUnderWrite, pExtra, describe.wDataSize);
                break;
            case DTP_GR_FRIEND_MARK:
                bFriendMark = true;
                break;
            default:
                break;
            }
        }
        if (data.dwCustomID != 0)
            m_pKit->PreLoadCustomFace(data.dwUserID, data.dwCustomID, data.szCustomFaceURL);
    }
    // Copied for anonymous users as well, since the match switch decides on their row in the
    // appointment list.
    data.UserMatchSetting = head.MatchSetting;

    const tagCustomFaceInfo noFace{};
    // From here the sink event OnEventUserItemActive does the showing. Without an item there is
    // nobody to count or mark, so the rest is skipped.
    IClientUserItem* pIClientUserItem = pIUserManager->ActiveUserItem(data, noFace);
    if (pIClientUserItem == nullptr)
        return true;
    UpdateServerOnline();

    const bool bOwnUser = data.dwUserID == OwnUserID();
    const BYTE cbOwnMaster = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetMasterOrder() : 0;
    CUserInformation* pUserInformation = CUserInformation::GetInstance();
    // With this right the server's friend mark is what counts: it is recorded and set on the item,
    // and the method ends without the friend notice below.
    if ((m_dwUserRight & UR_TAKE_FRIEND_MARK) != 0)
    {
        if (bFriendMark)
        {
            if (pUserInformation != nullptr)
                pUserInformation->InsertCompanionInfo(pIClientUserItem, CP_FRIEND);
            pIUserManager->UpdateUserItemAttrib(pIClientUserItem, tagUserAttrib{CP_FRIEND});
        }
        return true;
    }
    // In an ordinary room everybody but the own user may be announced. Under SR_AVERT_CHEAT_MODE a
    // master order on either side is required, or the notice would give away who came in.
    const bool bConsider = ((m_dwServerRule & SR_AVERT_CHEAT_MODE) == 0 && !bOwnUser) || data.cbMasterOrder > 0 ||
                           cbOwnMaster > 0;
    CParameterGlobal* pParameterGlobal = CParameterGlobal::GetInstance();
    if (bConsider && pParameterGlobal != nullptr && pParameterGlobal->bNotifyFriendCome &&
        pIClientUserItem->GetUserCompanion() == CP_FRIEND && m_ChatMessage.m_hWnd != nullptr)
    {
        WCHAR szLine[128];
        _snwprintf(szLine, ARRAYSIZE(szLine), L"您的好友 [%s] 进来了！", pIClientUserItem->GetNickName());
        // _snwprintf writes no terminator when the text fills the buffer, so the last place is set
        // by hand.
        szLine[ARRAYSIZE(szLine) - 1] = 0;
        m_ChatMessage.InsertSystemString(szLine);
    }
    return true;
}

bool CRoomView::OnUserScore(const CWireMessage& message)
{
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr)
        return true;
    const tagRoomUserScore score = message.Head<tagRoomUserScore>();
    IClientUserItem* pIClientUserItem = pIUserManager->SearchUserByUserID(score.dwUserID);
    if (pIClientUserItem == nullptr)
        return true;
    // The score of an anonymous user is withheld, so his item keeps the zeros it was created with.
    if (!IsAnonymousUser(score.dwUserID, pIClientUserItem->GetMasterOrder()))
        pIUserManager->UpdateUserItemScore(pIClientUserItem, score.UserScore);
    // The frame receives the full amount from the message, whereas OnEventUserScoreUpdate moves
    // the global record by the difference.
    if (m_wServerType == GAME_GENRE_GOLD && pIClientUserItem == m_pIMySelfUserItem)
    {
        if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
            pFrame->UpdateInsureScore(m_GameKind.wKindID, score.UserScore.lUserScore);
    }
    return true;
}

bool CRoomView::OnUserStatus(const CWireMessage& message)
{
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr)
        return true;
    const tagRoomUserStatus status = message.Head<tagRoomUserStatus>();
    IClientUserItem* pIClientUserItem = pIUserManager->SearchUserByUserID(status.dwUserID);
    if (pIClientUserItem == nullptr)
        return true;
    // US_NULL means the user has left, so his seat fields are not checked; a bad seat there must
    // not keep the item from being deleted.
    if (status.UserStatus.cbUserStatus != US_NULL &&
        !IsSeatInRange(status.UserStatus.wTableID, status.UserStatus.wChairID))
    {
        WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::OutOfRange);
        return true;
    }
    if (status.UserStatus.cbUserStatus == US_NULL)
    {
        // The count is reported after the deletion so that it no longer includes this user.
        pIUserManager->DeleteUserItem(pIClientUserItem);
        UpdateServerOnline();
        return true;
    }
    pIUserManager->UpdateUserItemStatus(pIClientUserItem, status.UserStatus);
    return true;
}

bool CRoomView::OnTableInfo(const CWireMessage& message)
{
    const size_t nCount = message.ItemCount();
    // An entry's position is its table number, so more entries than tables refuses the whole
    // message. With fewer, the remaining tables keep their status.
    if (nCount > m_TableGridView.GetTableCount())
    {
        WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::OutOfRange);
        return true;
    }
    for (size_t i = 0; i < nCount; ++i)
    {
        const tagTableStatus table = message.Item<tagTableStatus>(i);
        // Exactly 1 counts as set; any other value reads as not playing, not locked or no
        // appointment.
        m_TableGridView.SetTableStatus(WORD(i), table.cbPlayStatus == 1, table.cbTableLock == 1,
                                       table.cbAppointment == 1);
    }
    return true;
}

bool CRoomView::OnTableStatus(const CWireMessage& message)
{
    const tagTableStatusUpdate update = message.Head<tagTableStatusUpdate>();
    if (update.wTableID >= m_TableGridView.GetTableCount())
    {
        WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::OutOfRange);
        return true;
    }
    const bool bPlaying = update.TableStatus.cbPlayStatus == 1;
    m_TableGridView.SetTableStatus(update.wTableID, bPlaying, update.TableStatus.cbTableLock == 1,
                                   update.TableStatus.cbAppointment == 1);
    // In these rooms the user waits to be given a table. Play starting at his own table ends the
    // wait; play at other tables does not concern him.
    if (bPlaying && (m_dwServerRule & SR_AVERT_CHEAT_MODE) != 0 && m_pIMySelfUserItem != nullptr &&
        m_pIMySelfUserItem->GetTableID() == update.wTableID)
        m_TableGridView.SetWaitDistribute(false);
    return true;
}
