// What the room reads from its server: the challenge first, everything else through one
// dispatcher over the room's message table. Messages of the table that the room does not
// handle yet have no entry here and pass by.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "shared/RoomMessageTable.h"
#include "shared/wire/Handshake.h"

const CWireDispatcher<CRoomView>& CRoomView::ServerMessages()
{
    using Dispatcher = CWireDispatcher<CRoomView>;
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, &CRoomView::OnLogonSuccess},
        {MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, &CRoomView::OnLogonFailure},
        {MDM_GR_LOGON, SUB_GR_LOGON_FINISH, &CRoomView::OnLogonFinish},
        {MDM_GR_CONFIG, SUB_GR_CONFIG_COLUMN, &CRoomView::OnConfigColumn},
        {MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, &CRoomView::OnConfigServer},
        {MDM_GR_CONFIG, SUB_GR_CONFIG_LEVEL, &CRoomView::OnConfigLevel},
        {MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, &CRoomView::OnConfigUserRight},
        {MDM_GR_USER, SUB_GR_USER_ENTER, &CRoomView::OnUserEnter},
        {MDM_GR_USER, SUB_GR_USER_SCORE, &CRoomView::OnUserScore},
        {MDM_GR_USER, SUB_GR_USER_STATUS, &CRoomView::OnUserStatus},
        {MDM_GR_USER, SUB_GR_REQUEST_FAILURE, &CRoomView::OnRequestFailure},
        {MDM_GR_USER, SUB_GR_USER_INVITE, &CRoomView::OnUserInvite},
        {MDM_GR_USER, SUB_GR_USER_CALL, &CRoomView::OnUserCall},
        {MDM_GR_USER, SUB_GR_USER_FRAME_RELAY, &CRoomView::OnFrameRelay},
        {MDM_GR_STATUS, SUB_GR_TABLE_INFO, &CRoomView::OnTableInfo},
        {MDM_GR_STATUS, SUB_GR_TABLE_STATUS, &CRoomView::OnTableStatus},
        {MDM_GR_USER, SUB_GR_USER_CHAT, &CRoomView::OnUserChat},
        {MDM_GR_USER, SUB_GR_USER_EXPRESSION, &CRoomView::OnUserExpression},
        {MDM_GR_USER, SUB_GR_WISPER_CHAT, &CRoomView::OnWisperChat},
        {MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, &CRoomView::OnWisperExpression},
        // Relayed to the game client (RoomViewChannel.cpp).
        {MDM_GF_FRAME, WIRE_ANY_SUB, &CRoomView::OnGameRelay},
        {MDM_GF_GAME, WIRE_ANY_SUB, &CRoomView::OnGameRelay},
        // Administration, match, items, bank and system messages (RoomViewManage*.cpp).
        {MDM_GR_LOGON, SUB_GR_UPDATE_NOTIFY, &CRoomView::OnUpdateNotify},
        {MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, &CRoomView::OnConfigProperty},
        {MDM_GR_USER, SUB_GR_PROPERTY_EFFECT, &CRoomView::OnPropertyEffect},
        {MDM_GR_USER, SUB_GR_PROPERTY_MESSAGE, &CRoomView::OnPropertyMessage},
        {MDM_GR_USER, SUB_GR_PROPERTY_IGNORED, &CRoomView::OnPropertyIgnored},
        {MDM_GR_USER, SUB_GR_MEMBER_ORDER, &CRoomView::OnMemberOrder},
        {MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, &CRoomView::OnTrumpetMessage},
        {MDM_GR_USER, SUB_GR_PROPERTY_NOTICE, &CRoomView::OnPropertyNotice},
        {MDM_GR_INSURE, WIRE_ANY_SUB, &CRoomView::OnInsureMessage},
        {MDM_GR_MANAGE, SUB_GR_SERVER_OPTION, &CRoomView::OnServerOption},
        {MDM_GR_MATCH, SUB_GR_MATCH_FEE, &CRoomView::OnMatchFee},
        {MDM_GR_MATCH, SUB_GR_MATCH_NUMBER, &CRoomView::OnMatchNumber},
        {MDM_GR_MATCH, SUB_GR_MATCH_STATUS, &CRoomView::OnMatchStatus},
        {MDM_GR_MATCH, SUB_GR_MATCH_DESC, &CRoomView::OnMatchDesc},
        {MDM_GR_MATCH, SUB_GR_MATCH_AWARDS, &CRoomView::OnMatchAwards},
        {MDM_GR_MATCH, SUB_GR_MATCH_VALUE, &CRoomView::OnMatchValue},
        {MDM_GR_MATCH, SUB_GR_MATCH_TICKET, &CRoomView::OnMatchTicket},
        {MDM_GF_FRAME, SUB_GF_PRIZE_POOL, &CRoomView::OnPrizePoolFrame},
        {MDM_GR_ACCOUNT, SUB_GR_LOGON_ELSEWHERE, &CRoomView::OnLogonElsewhere},
        {MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, &CRoomView::OnSystemMessage},
        {MDM_CM_SYSTEM, SUB_CM_ACTION_MESSAGE, &CRoomView::OnActionMessage},
    };
    static const Dispatcher dispatcher(GetRoomClientTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

bool CRoomView::OnEventTCPSocketRead(WORD, TCP_Command Command, VOID* pData, WORD wDataSize)
{
    // A refused message never costs the connection: the answer is always true.
    if (Command.wMainCmdID == SOCKET_CHALLENGE && Command.wSubCmdID == SOCKET_CHALLENGE)
    {
        AnswerChallenge(pData, wDataSize);
        return true;
    }
    bool bResult = true;
    ServerMessages().Dispatch(*this, Command, pData, wDataSize, bResult);
    return true;
}
