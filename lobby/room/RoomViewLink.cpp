// The room's connection: entering, the link with its second attempt, the challenge, the
// logon and its replies, the shut texts, and closing the room.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby-controls/mission/GateTable.h"
#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/GameListEntry.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivService.h"
#include "shared/DescribeData.h"

#include <cstring>

namespace
{
// Carries the room through its states: entering, logon sent, logon accepted, serving, and failed
// from any of them. ConnectServer only starts the attempt; the link event sends the logon, and
// each reply is accepted only in the state that expects it, so late or repeated replies have no
// effect. m_dwServiceStatus is the shared state, and the failure paths set it to failed before
// showing a box, because messages keep arriving while a box is open. Most ways out post
// IDM_ROOM_CLOSE, and PerformCloseRoom then does the closing.
constexpr WORD kTitleChars = 128;

IUnknownEx* IdentityOf(CRoomView* pView)
{
    // The step through IRoomView fixes which base of the view supplies the IUnknownEx pointer
    // handed to the socket.
    return static_cast<IUnknownEx*>(static_cast<IRoomView*>(pView));
}
} // namespace

// True means only that a connection attempt is under way; its outcome comes through
// OnEventTCPSocketLink. On false the reason has gone to RaiseText. The raised text and entry data
// are reset first, so nothing from an earlier attempt remains.
bool CRoomView::ConnectServer(CGameServerEntry* pServerEntry, WORD wEntryWord, DWORD dwEntryValue)
{
    m_szRaisedText[0] = 0;
    m_dwServiceStatus = ROOM_STATUS_ENTERING;
    m_wEntryWord = wEntryWord;
    m_dwEntryValue = dwEntryValue;
    if (pServerEntry == nullptr || pServerEntry->GetGameKindEntry() == nullptr)
    {
        RaiseText(L"很抱歉，此游戏房间已经关闭了，不允许继续进入！");
        return false;
    }

    // The server and kind data are copied into members, so the later steps do not need the list
    // entry any more.
    m_GameServer = pServerEntry->GetGameServer();
    m_GameKind = pServerEntry->GetGameKindEntry()->GetGameKind();
    // Cleared first, because a server whose parent is not a node has no group; the title below
    // tests the empty name to leave that part out.
    std::memset(&m_GameGroup, 0, sizeof(m_GameGroup));
    const CGameListEntry* pParent = pServerEntry->GetParentEntry();
    if (pParent != nullptr && pParent->GetItemGenre() == ItemGenre_Node)
        m_GameGroup = static_cast<const CGameGroupEntry*>(pParent)->GetGameGroup();

    if (m_GameServer.wServerID == 0)
    {
        RaiseText(L"很抱歉，此游戏房间已经关闭了，不允许继续进入！");
        return false;
    }
    if (m_TCPSocketModule.GetInterface() == nullptr && !m_TCPSocketModule.LoadComponent())
    {
        RaiseText(L"无法创建网络连接组件，游戏房间进入失败！");
        return false;
    }

    CParameterGlobal* pParameterGlobal = CParameterGlobal::GetInstance();
    if (pParameterGlobal != nullptr)
    {
        m_pParameterGame = pParameterGlobal->GetParameterGame(&m_GameKind);
        m_pParameterServer = pParameterGlobal->GetParameterServer(&m_GameServer);
    }

    // The sink is set before connecting, so the link event has somewhere to arrive.
    m_TCPSocketModule->SetSocketSink(IdentityOf(this));
    if (pParameterGlobal != nullptr)
    {
        tagProxyServerInfo proxy{};
        proxy.wProxyPort = pParameterGlobal->wProxyPort;
        lstrcpynW(proxy.szUserName, pParameterGlobal->szProxyUser, ARRAYSIZE(proxy.szUserName));
        lstrcpynW(proxy.szPassword, pParameterGlobal->szProxyPassword, ARRAYSIZE(proxy.szPassword));
        lstrcpynW(proxy.szProxyServer, pParameterGlobal->szProxyServer, ARRAYSIZE(proxy.szProxyServer));
        m_TCPSocketModule->SetProxyInfo(pParameterGlobal->cbProxyType, &proxy);
    }

    // Each entry gets its own second attempt, which OnEventTCPSocketLink uses up.
    m_bLinkRetried = false;
    if (ConnectFastestGateEx(m_TCPSocketModule, m_GameServer.wServerPort, true) == 0)
    {
        RaiseText(L"游戏房间连接失败，请检查系统网络配置参数是否正确！");
        return false;
    }

    m_DlgLinkStatus.ShowStatusText(L"正在进入游戏房间，请稍后...");

    WCHAR szTitle[kTitleChars];
    if (m_GameGroup.szNodeName[0] != 0)
        _snwprintf(szTitle, kTitleChars, L"所在房间 %s > %s > %s", m_GameKind.szKindName, m_GameGroup.szNodeName,
                   m_GameServer.szServerName);
    else
        _snwprintf(szTitle, kTitleChars, L"所在房间 %s > %s", m_GameKind.szKindName, m_GameServer.szServerName);
    // A title that fills the buffer is left unterminated by _snwprintf, so it is closed here.
    szTitle[kTitleChars - 1] = 0;
    SetWindowText(szTitle);
    return true;
}

bool CRoomView::OnEventTCPSocketLink(WORD, INT nErrorCode)
{
    if (nErrorCode == 0)
    {
        // The logon replies are accepted only from ROOM_STATUS_LOGON_SENT onwards, so this state
        // has to be in place before the server's answer is dispatched.
        SendLogonPacket();
        m_dwServiceStatus = ROOM_STATUS_LOGON_SENT;
        return true;
    }
    // The room closed its own attempt: nothing failed.
    if (nErrorCode == WSAECANCELLED)
        return true;
    // One more attempt; its link event decides.
    if (!m_bLinkRetried)
    {
        // Set before the call, so a further failed link event cannot start a third attempt. If the
        // second attempt cannot even start, control falls through to the failure below.
        m_bLinkRetried = true;
        if (ConnectFastestGateEx(m_TCPSocketModule, m_GameServer.wServerPort, false) != 0)
            return true;
    }
    m_DlgLinkStatus.CloseStatus();
    m_dwServiceStatus = ROOM_STATUS_FAILED;
    PostCloseRoom();
    ShowRoomMessage(L"很抱歉，游戏房间连接失败，请稍后再试或留意网站公告！", MB_ICONERROR, 0);
    return true;
}

bool CRoomView::OnEventTCPSocketShut(WORD, BYTE cbShutReason)
{
    m_DlgLinkStatus.CloseStatus();
    m_ClientLauncher.StopGameClient(false);
    // Kept before it is overwritten: the old state decides whether the user loses a working room
    // or an entry that never finished.
    const DWORD dwServiceStatus = m_dwServiceStatus;
    // Failed before any box shows: nothing else of the room acts on a dead link meanwhile.
    m_dwServiceStatus = ROOM_STATUS_FAILED;
    // An ordinary shutdown needs no message and no further close request.
    if (cbShutReason == SHUT_REASON_NORMAL)
        return true;
    if (dwServiceStatus == ROOM_STATUS_SERVING)
    {
        if (m_ChatMessage.m_hWnd != nullptr)
            m_ChatMessage.InsertSystemString(L"与游戏服务器的连接中断了");
        // No is the default button, so a stray Enter keeps the room on screen and its chat
        // readable. The link stays dead either way.
        if (ShowRoomMessage(L"与游戏服务器的连接已经中断，是否关闭当前游戏房间？",
                            MB_ICONERROR | MB_YESNO | MB_DEFBUTTON2, 0) == IDYES)
            PostCloseRoom();
        return true;
    }
    ShowRoomMessage(L"由于意外的原因，房间连接失败，请稍后重新尝试！", MB_ICONERROR, 0);
    PostCloseRoom();
    return true;
}

void CRoomView::AnswerChallenge(const void* pData, WORD wDataSize)
{
    if (pData == nullptr || wDataSize != CHALLENGE_DATA_SIZE)
    {
        WireLogRefusal(SOCKET_CHALLENGE, SOCKET_CHALLENGE, wDataSize,
                       wDataSize < CHALLENGE_DATA_SIZE ? WireVerdict::TooShort : WireVerdict::TooLong);
        return;
    }
    LONG lChallenge = 0;
    // Copied out, because the received bytes need not be aligned for a LONG.
    std::memcpy(&lChallenge, pData, sizeof(lChallenge));
    WCHAR szAnswer[CHALLENGE_ANSWER_CHARS];
    // The answer goes out at the array's full size, whatever the length of its text. If no answer
    // can be made, nothing is sent.
    if (MakeChallengeAnswer(lChallenge, CGateTable::GetChallengeAddend(), szAnswer))
        m_TCPSocketModule->SendData(SOCKET_CHALLENGE, SOCKET_CHALLENGE, szAnswer, WORD(sizeof(szAnswer)));
}

bool CRoomView::SendLogonPacket()
{
    // Zeroed, so fields left unfilled, such as the user when there is no user information, go out
    // as zero and not as leftover stack contents.
    tagRoomLogonRequest request{};
    CLobbyUnits* pUnits = CLobbyUnits::GetInstance();
    request.dwLobbyVersion = pUnits != nullptr ? pUnits->GetLobbyVersion() : ROOM_LOBBY_VERSION;
    request.dwFrameVersion = pUnits != nullptr ? pUnits->GetFrameVersion() : ROOM_FRAME_VERSION;
    DWORD dwClientVersion = 0;
    // The program name comes from the game list, so a file's version is looked up only for a name
    // that passes this test; otherwise version 0 is sent.
    if (IsBareClientProgramName(m_GameKind.szProcessName, ARRAYSIZE(m_GameKind.szProcessName)))
        CKivService::GetModuleVersion(m_GameKind.szProcessName, dwClientVersion);
    request.dwClientVersion = dwClientVersion;
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
    {
        const tagGlobalUserData* pUserData = pUserInfo->GetGlobalUserData();
        request.dwUserID = pUserData->dwUserID;
        lstrcpynW(request.szPasswordToken, pUserData->szPassToken, ARRAYSIZE(request.szPasswordToken));
    }
    CKivService::GetMachineIDEx(request.szMachineID);
    request.wKindID = m_GameServer.wKindID;
    return m_TCPSocketModule->SendData(MDM_GR_LOGON, SUB_GR_LOGON_USERID, &request, WORD(sizeof(request)));
}

bool CRoomView::SendUserRulePacket()
{
    // Room for the rule, one describe header and a password of 32 characters with its terminator.
    // A longer string field would need a larger buffer.
    BYTE cbBuffer[sizeof(tagUserRuleRequest) + sizeof(tagIPCDataDescribe) + 33 * sizeof(WCHAR)] = {};
    // Each mask bit says that its limit is in force: same address 0x01, win rate 0x02, flee rate
    // 0x04, score 0x08. Limits on address and score give 0x09. With no limits the packet is still
    // sent with mask 0, since the mask describes the whole setting and not a change.
    tagUserRuleRequest rule{};
    CParameterGlobal* pParameterGlobal = CParameterGlobal::GetInstance();
    if (pParameterGlobal != nullptr && pParameterGlobal->bLimitSameIP)
        rule.cbRuleMask |= 0x01;
    if (m_pParameterGame != nullptr)
    {
        if (m_pParameterGame->bLimitWinRate)
        {
            rule.cbRuleMask |= 0x02;
            rule.wMinWinRate = m_pParameterGame->wMinWinRate;
        }
        if (m_pParameterGame->bLimitFleeRate)
        {
            rule.cbRuleMask |= 0x04;
            rule.wMaxFleeRate = m_pParameterGame->wMaxFleeRate;
        }
        if (m_pParameterGame->bLimitGameScore)
        {
            rule.cbRuleMask |= 0x08;
            rule.lMaxScore = m_pParameterGame->lMaxGameScore;
            rule.lMinScore = m_pParameterGame->lMinGameScore;
        }
    }
    std::memcpy(cbBuffer, &rule, sizeof(rule));
    WORD wSendSize = sizeof(rule);
    // The password is added only when the room allows locked tables and the user has chosen one;
    // otherwise the packet ends after the rule.
    if ((m_dwServerRule & SR_FORBID_TABLE_LOCK) == 0 && m_pParameterServer != nullptr &&
        m_pParameterServer->bTakePassword)
    {
        CDescribeWriter writer(cbBuffer + sizeof(rule), WORD(sizeof(cbBuffer) - sizeof(rule)));
        writer.AddString(m_pParameterServer->szPassword, DTP_GR_TABLE_PASSWORD);
        wSendSize = WORD(wSendSize + writer.GetDataSize());
    }
    return m_TCPSocketModule->SendData(MDM_GR_USER, SUB_GR_USER_RULE, cbBuffer, wSendSize);
}

bool CRoomView::OnLogonSuccess(const CWireMessage& message)
{
    // A success that arrives in any other state is ignored. Returning true still marks the message
    // as handled.
    if (m_dwServiceStatus != ROOM_STATUS_LOGON_SENT)
        return true;
    const tagRoomLogonSuccess success = message.Head<tagRoomLogonSuccess>();
    m_dwUserRight = success.dwUserRight;
    m_dwMasterRight = success.dwMasterRight;
    m_dwServiceStatus = ROOM_STATUS_LOGON_OK;
    m_DlgLinkStatus.ShowStatusText(L"正在读取房间信息...");
    return true;
}

bool CRoomView::OnLogonFailure(const CWireMessage& message)
{
    // A refusal is also accepted after the success reply, as the logon is complete only with
    // OnLogonFinish.
    if (m_dwServiceStatus != ROOM_STATUS_LOGON_SENT && m_dwServiceStatus != ROOM_STATUS_LOGON_OK)
        return true;
    const tagRoomLogonFailure failure = message.Head<tagRoomLogonFailure>();
    // Held in a string of its own, so the box below does not depend on the received message after
    // the socket is closed.
    const std::wstring strText = message.TailText();
    m_DlgLinkStatus.CloseStatus();
    CloseRoomSocket();
    m_dwServiceStatus = ROOM_STATUS_FAILED;
    if (failure.dwErrorCode == ROOM_LOGON_SERVER_GONE)
    {
        // The server no longer exists, so it is also taken out of the frame's list.
        if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
            pFrame->DeleteRoomServer(m_GameServer.wKindID, m_GameServer.wServerID);
    }
    if (!strText.empty())
        ShowRoomMessage(strText.c_str(), MB_ICONERROR, 60);
    PostCloseRoom();
    return true;
}

bool CRoomView::OnLogonFinish(const CWireMessage&)
{
    if (m_dwServiceStatus != ROOM_STATUS_LOGON_OK)
        return true;
    m_DlgLinkStatus.CloseStatus();
    // Set before the frame activates the room and the rules are sent. From here on a lost link
    // leads to the question whether to close the room, not to the entry failure text.
    m_dwServiceStatus = ROOM_STATUS_SERVING;

    if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
    {
        pFrame->ActiveRoomView(this);
        pFrame->UpdateRecentGame(m_GameKind.wKindID);
    }
    if ((m_dwServerRule & SR_FORBID_USER_RULE) == 0)
        SendUserRulePacket();
    if ((m_dwServerRule & SR_AVERT_CHEAT_MODE) == 0)
        m_btRoomSetting.EnableWindow(TRUE);

    // The server seated the user again: the game goes on in its client.
    if (m_pIMySelfUserItem != nullptr && m_pIMySelfUserItem->GetTableID() != INVALID_TABLE &&
        !m_ClientLauncher.StartGameClient(m_GameKind.szProcessName))
    {
        CloseRoomSocket();
        m_dwServiceStatus = ROOM_STATUS_FAILED;
    }
    const bool bMaster = m_pIMySelfUserItem != nullptr && m_pIMySelfUserItem->GetMasterOrder() > 0;
    m_btManage.ShowWindow(bMaster ? SW_SHOW : SW_HIDE);
    return true;
}

void CRoomView::OnLinkStatusCancel()
{
    PostCloseRoom();
}

void CRoomView::CloseRoomSocket()
{
    if (m_TCPSocketModule.GetInterface() != nullptr)
        m_TCPSocketModule->CloseLink();
}

// The close arrives as a new command after the current handler has returned, so socket events and
// dialogs can call this without the view being destroyed beneath them. Without a window there is
// nothing to post to.
void CRoomView::PostCloseRoom()
{
    if (m_hWnd != nullptr)
        PostMessage(WM_COMMAND, IDM_ROOM_CLOSE, 0);
}

// The server's name is the caption. A null owner means the view itself.
int CRoomView::ShowRoomMessage(LPCWSTR pszText, UINT uType, UINT nElapse, CWnd* pOwner)
{
    return m_pKit->ShowMessage(pOwner != nullptr ? pOwner : this, m_GameServer.szServerName, pszText, uType, nElapse);
}

// The link is closed before the question, so the room does not go on running while the user
// decides. The foyer frame owns the box; if there is none, ShowRoomMessage falls back to the view.
// The room closes whatever the answer, and Yes only adds the download.
void CRoomView::OfferClientRepair(LPCWSTR pszQuestion)
{
    CloseRoomSocket();
    m_dwServiceStatus = ROOM_STATUS_FAILED;
    if (ShowRoomMessage(pszQuestion, MB_ICONERROR | MB_YESNO, 0, CFoyerFrame::GetInstance()) == IDYES)
        m_pKit->QueueClientDownload(m_GameKind.szKindName, m_GameKind.szProcessName, m_GameKind.wGameID,
                                    m_GameServer.wServerID);
    PostCloseRoom();
}

void CRoomView::PerformCloseRoom()
{
    // Any answer but Yes leaves the room, its link and the game untouched.
    if (IsPlayingGame())
    {
        if (ShowRoomMessage(L"您正在游戏中，强行退出将被扣分，确实要强退吗？", MB_ICONQUESTION | MB_YESNO, 0) != IDYES)
            return;
        OnEventProcessClose(0);
        // The local status is changed as well, so IsPlayingGame answers false and the question
        // does not come up a second time.
        if (m_pIMySelfUserItem != nullptr)
            m_pIMySelfUserItem->GetUserInfo()->cbUserStatus = US_FREE;
    }
    if (m_TCPSocketModule.GetInterface() != nullptr)
    {
        m_TCPSocketModule->CloseLink();
        m_dwServiceStatus = ROOM_STATUS_FAILED;
    }
    // The frame destroys the window and the view goes with it: nothing of it is used after.
    if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
        pFrame->DeleteRoomView(this);
    else
        DestroyWindow();
}

// Only US_PLAYING counts; a user who merely sits at a table can close the room without being
// asked. Before the own user is known the answer is false.
bool CRoomView::IsPlayingGame()
{
    return m_pIMySelfUserItem != nullptr && m_pIMySelfUserItem->GetUserStatus() == US_PLAYING;
}
