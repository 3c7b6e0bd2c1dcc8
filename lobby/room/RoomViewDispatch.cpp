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
        // Relayed to the game client (RoomViewChannel.cpp).
        {MDM_GR_INSURE, WIRE_ANY_SUB, &CRoomView::OnBankRelay},
        {MDM_GF_FRAME, WIRE_ANY_SUB, &CRoomView::OnGameRelay},
        {MDM_GF_GAME, WIRE_ANY_SUB, &CRoomView::OnGameRelay},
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
