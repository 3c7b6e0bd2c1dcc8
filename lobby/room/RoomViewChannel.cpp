// The room's side of the channel to its game client: the configuration the client is fed
// when it is ready, the users at the own table as they change, the client's requests
// through the channel's message table, and the server's game traffic relayed to it.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby-controls/companion/UserInformation.h"
#include "lobby/room/RoomViewChannelRecords.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/ChannelMessageTable.h"
#include "shared/RoomMessageTable.h"

// Carries traffic both ways between the room and its game client over m_pChannelPort. Client
// messages enter through OnEventProcessData, pass the dispatcher's table in TakeClientMessage and
// reach an OnClient handler, which answers locally or forwards a request to the server. In the
// other direction, room events and server packets are turned into channel records by the
// ChannelRecord helpers and leave through SendToClient. A client that reports ready first gets the
// configuration, closed by a finish message; later changes follow one by one. Which users it hears
// about depends mostly on the own user's current table, read through m_pIMySelfUserItem.
const CWireDispatcher<CRoomView>& CRoomView::ClientMessages()
{
    using Dispatcher = CWireDispatcher<CRoomView>;
    // The rows and the dispatcher are function-local statics, built on the first call and shared
    // by every CRoomView. They must therefore hold no state of a single room; the room is handed
    // to Dispatch on each call instead.
    static const Dispatcher::tagEntry kEntries[] = {
        {IPC_MAIN_SOCKET, IPC_SUB_SOCKET_SEND, &CRoomView::OnClientSocket},
        {IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, &CRoomView::OnClientAttrib},
        {IPC_MAIN_USER, IPC_SUB_KICK_USER, &CRoomView::OnClientKick},
        {IPC_MAIN_USER, IPC_SUB_SEARCH_TABLE, &CRoomView::OnClientSearchTable},
        {IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_REQUEST, &CRoomView::OnClientTaken},
        {IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, &CRoomView::OnClientTrumpet},
        {IPC_MAIN_PROPERTY, WIRE_ANY_SUB, &CRoomView::OnClientTaken},
        {IPC_MAIN_MATCH, IPC_SUB_MATCH_LEAVE, &CRoomView::OnClientLeaveMatch},
    };
    static const Dispatcher dispatcher(GetChannelLobbyTable(), WireReceiver::Server, kEntries);
    return dispatcher;
}

void CRoomView::OnEventProcessReady(bool bAlreadyRunning)
{
    SendClientConfig(bAlreadyRunning);
}

void CRoomView::OnEventProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize)
{
    // The event returns nothing, so the result is dropped here; a refusal shows up in the log, not
    // to the client.
    TakeClientMessage(wMainCmdID, wSubCmdID, pData, wDataSize);
}

bool CRoomView::TakeClientMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    // Stays false unless a handler runs and sets it, so a message that never reaches a handler
    // cannot count as a success.
    bool bResult = false;
    const WireDispatchOutcome outcome =
        ClientMessages().Dispatch(*this, TCP_Command{wMainCmdID, wSubCmdID}, pData, wDataSize, bResult);
    // The launcher's own messages and anything the table does not know are refused alike.
    if (outcome == WireDispatchOutcome::NotHandled)
        WireLogRefusal(wMainCmdID, wSubCmdID, wDataSize, WireVerdict::Unknown);
    // True needs both: the table passed the message to a handler, and that handler returned true.
    // A socket packet refused in OnClientSocket is Handled but still yields false.
    return outcome == WireDispatchOutcome::Handled && bResult;
}

bool CRoomView::IsOwnTable(WORD wTableID)
{
    // INVALID_TABLE is ruled out first. Without that test an own user who is not seated would
    // match every other unseated user, since both report INVALID_TABLE, and the client would be
    // told about people who are at no table.
    return wTableID != INVALID_TABLE && m_pIMySelfUserItem != nullptr && m_pIMySelfUserItem->GetTableID() == wTableID;
}

bool CRoomView::SendToClient(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    // A null pointer or a zero size alone is enough to choose the port's form without data, so a
    // caller whose record came out empty still sends the bare command. Callers that must not do so
    // test the size first, as SendClientUser does.
    if (pData == nullptr || wDataSize == 0)
        return m_pChannelPort->SendProcessData(wMainCmdID, wSubCmdID);
    // The port takes a non-const pointer, hence the cast. Callers pass records on their own stack,
    // which are gone once they return.
    return m_pChannelPort->SendProcessData(wMainCmdID, wSubCmdID, const_cast<void*>(pData), wDataSize);
}

// ---------------------------------------------------------------------------------------
// What the client is told

void CRoomView::SendClientConfig(bool bAlreadyRunning)
{
    ChannelRecord::CPacketBuffer buffer;
    // The tables go to a client that has just announced itself; a running one has them.
    if (!bAlreadyRunning)
    {
        tagLevelItem levels[IPC_MAX_LEVELS] = {};
        // Without a level parser the count stays 0 and the level message is still sent, so the
        // client gets the same sequence of messages either way.
        WORD wLevelCount = 0;
        if (IGameLevelParser* pIGameLevelParser = m_GameLevelParserModule.GetInterface())
            wLevelCount = pIGameLevelParser->GetGameLevelItem(levels, IPC_MAX_LEVELS);
        // The record is written while the arguments are evaluated, so the buffer is filled before
        // SendToClient starts. The next two tables reuse the same buffer, so each one has to be
        // sent before the following one is built.
        SendToClient(IPC_MAIN_CONFIG, IPC_SUB_LEVEL_INFO, buffer, ChannelRecord::LevelTable(levels, wLevelCount, buffer));
        SendToClient(IPC_MAIN_CONFIG, IPC_SUB_COLUMN_INFO, buffer,
                     ChannelRecord::ColumnTable(m_ColumnItem, m_cbColumnCount, buffer));
        SendToClient(IPC_MAIN_CONFIG, IPC_SUB_PROPERTY_INFO, buffer,
                     ChannelRecord::PropertyTable(m_PropertyInfo, m_cbPropertyCount, buffer));
    }

    // Without an own user the seat falls back to the invalid values and the user ID to 0. The
    // attributes are still sent then, but the user passes below are skipped.
    const WORD wTableID = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetTableID() : INVALID_TABLE;
    const WORD wChairID = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetChairID() : INVALID_CHAIR;
    ChannelRecord::tagServerAttributeSource source{};
    source.wTableID = wTableID;
    source.wChairID = wChairID;
    source.dwUserID = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetUserID() : 0;
    source.dwUserRight = m_dwUserRight;
    source.dwMasterRight = m_dwMasterRight;
    source.wServerType = m_wServerType;
    source.dwServerRule = m_dwServerRule;
    source.wEntryWord = m_wEntryWord;
    source.dwEntryValue = m_dwEntryValue;
    const tagIPCServerAttribute attribute = ChannelRecord::ServerAttribute(source, m_GameServer);
    SendToClient(IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, &attribute, WORD(sizeof(attribute)));

    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager != nullptr && wTableID != INVALID_TABLE && wChairID != INVALID_CHAIR)
    {
        // Players (the own user among them) before those looking on, in the manager's order.
        for (int nPass = 0; nPass < 2; ++nPass)
        {
            const bool bLookers = nPass == 1;
            // The loop has no upper bound of its own: the first null from EnumUserItem ends it.
            // Each pass starts again at index 0.
            for (WORD i = 0;; ++i)
            {
                IClientUserItem* pIClientUserItem = pIUserManager->EnumUserItem(i);
                if (pIClientUserItem == nullptr)
                    break;
                // Comparing the two bools lets one condition serve both passes. In pass 0 bLookers
                // is false and a user with US_LOOKON gives true == false, so he is skipped; in
                // pass 1 the same user gives true == true and is sent.
                if (pIClientUserItem->GetTableID() == wTableID &&
                    (pIClientUserItem->GetUserStatus() == US_LOOKON) == bLookers)
                    SendClientUser(pIClientUserItem);
            }
        }
    }

    // Sent last and in every case, even when no table or user went out before it, because it marks
    // the end of the configuration.
    SendToClient(IPC_MAIN_CONFIG, IPC_SUB_CONFIG_FINISH, nullptr, 0);
}

void CRoomView::SendClientUser(IClientUserItem* pIClientUserItem)
{
    ChannelRecord::CPacketBuffer buffer;
    const WORD wSize = ChannelRecord::UserInfo(pIClientUserItem, buffer);
    // A size of 0 means no record was built. Passing it on would make SendToClient send a
    // user-enter command with no user in it.
    if (wSize != 0)
        SendToClient(IPC_MAIN_USER, IPC_SUB_USER_ENTER, buffer, wSize);
}

void CRoomView::NotifyClientStatus(IClientUserItem* pIClientUserItem, const tagUserStatus& OldStatus)
{
    // The item already holds the new seat and status when this runs; the previous ones survive
    // only in OldStatus. A caller has to save them before updating the item.
    const WORD wNewTable = pIClientUserItem->GetTableID();
    const WORD wNewChair = pIClientUserItem->GetChairID();
    const BYTE cbNewStatus = pIClientUserItem->GetUserStatus();
    const bool bOwnUser = pIClientUserItem == m_pIMySelfUserItem;
    const bool bSeatChanged = wNewTable != OldStatus.wTableID || wNewChair != OldStatus.wChairID;
    tagUserMatchSetting setting{};
    pIClientUserItem->GetUserMatchSetting(setting);
    const tagIPCUserStatus status =
        ChannelRecord::UserStatus(pIClientUserItem->GetUserID(), wNewTable, wNewChair, cbNewStatus, setting);

    // The own user needs his own test, because IsOwnTable looks at his new table. If he goes from
    // table 3 to none, IsOwnTable(3) is already false, yet the client must hear of it. If another
    // user moves from chair 1 to chair 2 at own table 3, IsOwnTable(3) is true and the new seat is
    // sent from here as well.
    if (OldStatus.wTableID != INVALID_TABLE && bSeatChanged)
    {
        // Leaving a table: the own user, or someone leaving the own table. A move straight
        // from another table to the own one says nothing.
        if (bOwnUser || IsOwnTable(OldStatus.wTableID))
            SendToClient(IPC_MAIN_USER, IPC_SUB_USER_STATUS, &status, WORD(sizeof(status)));
    }
    else if (wNewTable != INVALID_TABLE && OldStatus.wTableID == INVALID_TABLE)
    {
        // The own user's seat starts the client (the status event does); another user
        // joins the own table.
        if (!bOwnUser && IsOwnTable(wNewTable))
            SendClientUser(pIClientUserItem);
    }
    else if (!bSeatChanged && IsOwnTable(wNewTable))
    {
        // Same seat as before, so what can differ is the status or the match setting. The old
        // status is not compared, so a call without any change is sent too.
        SendToClient(IPC_MAIN_USER, IPC_SUB_USER_STATUS, &status, WORD(sizeof(status)));
    }
}

void CRoomView::NotifyClientDeparture(IClientUserItem* pIClientUserItem)
{
    // The item must still hold its seat here, so this has to run before the user is removed or
    // unseated; otherwise the function returns without telling the client.
    const WORD wTableID = pIClientUserItem->GetTableID();
    if (wTableID == INVALID_TABLE || pIClientUserItem->GetChairID() == INVALID_CHAIR)
        return;
    if (pIClientUserItem != m_pIMySelfUserItem && !IsOwnTable(wTableID))
        return;
    // The departure is expressed as an ordinary status record with no table, no chair and US_NULL,
    // so the client needs no separate message for it.
    const tagIPCUserStatus status =
        ChannelRecord::UserStatus(pIClientUserItem->GetUserID(), INVALID_TABLE, INVALID_CHAIR, US_NULL, {});
    SendToClient(IPC_MAIN_USER, IPC_SUB_USER_STATUS, &status, WORD(sizeof(status)));
}

void CRoomView::NotifyClientScore(IClientUserItem* pIClientUserItem)
{
    // GetUserInfo is tested because the score is read straight through that pointer below.
    if (!IsOwnTable(pIClientUserItem->GetTableID()) || pIClientUserItem->GetUserInfo() == nullptr)
        return;
    const tagIPCUserScore score =
        ChannelRecord::UserScore(pIClientUserItem->GetUserID(), pIClientUserItem->GetUserInfo()->UserScore);
    SendToClient(IPC_MAIN_USER, IPC_SUB_USER_SCORE, &score, WORD(sizeof(score)));
}

void CRoomView::NotifyClientAttrib(IClientUserItem* pIClientUserItem)
{
    if (!IsOwnTable(pIClientUserItem->GetTableID()))
        return;
    const tagIPCUserAttrib attrib =
        ChannelRecord::UserAttrib(pIClientUserItem->GetUserID(), pIClientUserItem->GetUserCompanion());
    SendToClient(IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, &attrib, WORD(sizeof(attrib)));
}

void CRoomView::NotifyClientCustomFace(IClientUserItem* pIClientUserItem)
{
    const tagCustomFaceInfo* pFace = pIClientUserItem->GetCustomFaceInfo();
    if (!IsOwnTable(pIClientUserItem->GetTableID()) || pFace == nullptr)
        return;
    const tagIPCUserCustomFace face = ChannelRecord::UserCustomFace(pIClientUserItem->GetUserID(), pIClientUserItem->GetCustomID(), *pFace);
    SendToClient(IPC_MAIN_USER, IPC_SUB_CUSTOM_FACE, &face, WORD(sizeof(face)));
}

void CRoomView::NotifyClientUserRight()
{
    // With no client running there is nobody to tell. Nothing is lost, since SendClientConfig puts
    // the current m_dwUserRight into the attributes of a client that starts later.
    if (!m_pChannelPort->IsGameClientRunning())
        return;
    const tagIPCUserRight right{m_dwUserRight};
    SendToClient(IPC_MAIN_CONFIG, IPC_SUB_USER_RIGHT, &right, WORD(sizeof(right)));
}

void CRoomView::TellClientPropertyUse(const tagPropertyEffect& effect)
{
    if (!m_pChannelPort->IsGameClientRunning())
        return;
    IFoyerUserManager* pIUserManager = GetUserManager();
    IClientUserItem* pISource =
        pIUserManager != nullptr ? pIUserManager->SearchUserByUserID(effect.dwSourceUserID) : nullptr;
    // The source may no longer be in the room's user list. The effect is then still reported, with
    // an empty nickname.
    const tagIPCPropertyUse use =
        ChannelRecord::PropertyUse(effect, pISource != nullptr ? pISource->GetNickName() : L"");
    SendToClient(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_USE, &use, WORD(sizeof(use)));
}

void CRoomView::TellClientPropertyNotice(DWORD dwValue, LPCWSTR pszText, size_t nChars)
{
    if (!m_pChannelPort->IsGameClientRunning())
        return;
    const tagIPCPropertyNotice notice = ChannelRecord::PropertyNotice(dwValue, pszText, nChars);
    SendToClient(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_NOTICE, &notice, WORD(sizeof(notice)));
}

void CRoomView::TellClientTrumpet(const tagTrumpetMessage& message)
{
    if (!m_pChannelPort->IsGameClientRunning())
        return;
    const tagIPCPropertyMessage trumpet = ChannelRecord::PropertyMessage(message);
    SendToClient(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, &trumpet, WORD(sizeof(trumpet)));
}

// ---------------------------------------------------------------------------------------
// The server's game traffic

bool CRoomView::RelayToClient(WORD wMainCmdID, WORD wSubCmdID, const void* pData, size_t nDataSize)
{
    // Dropping the packet counts as success: the message was valid, there is just no client to
    // take it.
    if (!m_pChannelPort->IsGameClientRunning())
        return true;
    ChannelRecord::CPacketBuffer buffer;
    // The server's command IDs travel inside the packet, in front of the data, because the channel
    // command itself is the same IPC_SUB_SOCKET_RECV for all relayed traffic.
    const WORD wSize = ChannelRecord::SocketPacket(wMainCmdID, wSubCmdID, pData, nDataSize, buffer);
    if (wSize == 0)
    {
        // Beyond one channel packet: the client could never take it whole.
        WireLogRefusal(wMainCmdID, wSubCmdID, nDataSize, WireVerdict::TooLong);
        return true;
    }
    SendToClient(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, buffer, wSize);
    return true;
}

bool CRoomView::OnGameRelay(const CWireMessage& message)
{
    return RelayToClient(message.MainCmd(), message.SubCmd(), message.Data(), message.Size());
}

bool CRoomView::OnBankRelay(const CWireMessage& message)
{
    // First byte 1: the answer to a game's own bank query; the lobby's bank takes the rest.
    if (message.Size() == 0 || message.Data()[0] != 1)
        return true;
    // The message is passed on whole, including the first byte that was tested above.
    return RelayToClient(message.MainCmd(), message.SubCmd(), message.Data(), message.Size());
}

// ---------------------------------------------------------------------------------------
// What the client asks for

bool CRoomView::OnClientSocket(const CWireMessage& message)
{
    // The head names the server's command; the channel's own command in message only says that
    // this is a socket packet. The payload follows directly behind the head.
    const tagIPCSocketPacketHead head = message.Head<tagIPCSocketPacketHead>();
    const BYTE* pcbPayload = message.Data() + sizeof(head);
    const size_t nPayload = message.Size() - sizeof(head);
    // The server is sent only what it takes.
    const WireVerdict verdict = GetRoomServerTable().Check(head.wMainCmdID, head.wSubCmdID, WireReceiver::Server,
                                                           pcbPayload, nPayload, nullptr);
    if (verdict != WireVerdict::Accepted)
    {
        // Logged under the inner IDs, since the outer ones would be the same for every refused
        // socket packet.
        WireLogRefusal(head.wMainCmdID, head.wSubCmdID, nPayload, verdict);
        return false;
    }
    if (nPayload == 0)
        return SendRoomRequest(head.wMainCmdID, head.wSubCmdID, nullptr, 0);
    if (head.wMainCmdID == MDM_GR_INSURE && head.wSubCmdID == SUB_GR_GAME_BANK_QUERY)
    {
        // The query is copied out because the payload sits at an arbitrary offset in the message
        // and may not be aligned for the struct.
        tagGameBankQuery query{};
        std::memcpy(&query, pcbPayload, sizeof(query));
        CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
        const tagGameBankQuery completed = ChannelRecord::CompleteBankQuery(
            query, pUserInfo != nullptr ? pUserInfo->GetGlobalUserData()->szPassToken : L"");
        // What goes out is the completed record with its own size, not the client's payload. The
        // token comes from the lobby's global user data, so the client does not have to supply it.
        return SendRoomRequest(head.wMainCmdID, head.wSubCmdID, &completed, WORD(sizeof(completed)));
    }
    // Narrowing to WORD loses nothing: the payload is part of a channel message whose size arrived
    // as a WORD.
    return SendRoomRequest(head.wMainCmdID, head.wSubCmdID, pcbPayload, WORD(nPayload));
}

bool CRoomView::OnClientAttrib(const CWireMessage& message)
{
    const tagIPCUserAttrib attrib = message.Head<tagIPCUserAttrib>();
    // CP_DETEST is the highest value accepted. The check comes before the user lookup, so an
    // out-of-range value reaches neither the user item nor the companion file.
    if (attrib.cbCompanion > CP_DETEST)
    {
        WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::OutOfRange);
        return false;
    }
    IFoyerUserManager* pIUserManager = GetUserManager();
    IClientUserItem* pIClientUserItem =
        pIUserManager != nullptr ? pIUserManager->SearchUserByUserID(attrib.dwUserID) : nullptr;
    // An unknown user is no error: he may have left the room while the message was on its way.
    if (pIClientUserItem == nullptr)
        return true;
    pIUserManager->UpdateUserItemAttrib(pIClientUserItem, tagUserAttrib{attrib.cbCompanion});
    // Kept in the companion file, so the relation chosen in the game outlives the room.
    if (CUserInformation* pUserInformation = CUserInformation::GetInstance())
        pUserInformation->InsertCompanionInfo(pIClientUserItem, attrib.cbCompanion);
    return true;
}

bool CRoomView::OnClientKick(const CWireMessage& message)
{
    const tagIPCKickUser kick = message.Head<tagIPCKickUser>();
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr || pIUserManager->SearchUserByUserID(kick.dwUserID) == nullptr)
        return true;
    // Both conditions must hold to refuse: a user with master order may kick at a table of any
    // size, and anyone may ask at a table with fewer than MAX_CHAIR chairs. The refusal is shown
    // to the user and returns true, because the message itself was handled.
    if (!HasOwnMasterOrder() && m_TableGridView.GetChairCount() >= MAX_CHAIR)
    {
        ShowRoomMessage(L"很抱歉，百人游戏不许踢人！", MB_ICONQUESTION, 0);
        return true;
    }
    const tagRoomUserID request{kick.dwUserID};
    return SendRoomRequest(MDM_GR_USER, SUB_GR_USER_KICK_USER, &request, WORD(sizeof(request)));
}

bool CRoomView::OnClientSearchTable(const CWireMessage&)
{
    ShowSearchTable();
    return true;
}

bool CRoomView::OnClientTaken(const CWireMessage&)
{
    // Accepts the message and does nothing. Returning true keeps these property messages from
    // being logged as unknown.
    return true;
}

bool CRoomView::OnClientTrumpet(const CWireMessage& message)
{
    // The channel and the server use different record types for a trumpet, so the message is
    // converted rather than forwarded as it came.
    const tagTrumpetRequest request = ChannelRecord::TrumpetRequest(message.Head<tagIPCPropertyMessage>());
    return SendRoomRequest(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, &request, WORD(sizeof(request)));
}

bool CRoomView::OnClientLeaveMatch(const CWireMessage&)
{
    return SendRoomRequest(MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP, nullptr, 0);
}
