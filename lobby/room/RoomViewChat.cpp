// The room's public chat: the checks before a line or an expression goes out, the
// requests, what the server relays (through the own message filter), the chat target,
// the chat colours and the chat area's commands.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby-controls/expression/Expression.h"
#include "lobby/room/RoomChatText.h"
#include "lobby/room/res/RoomViewResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/CommonDialogs.h"
#include "platform/keel/KivService.h"

#include <cstring>
#include <ctime>

namespace
{
using RoomChat::kMaxChatChars;
using RoomChat::kNoExpression;
// COLORREF holds blue, green, red from the high byte down: 0x0080FF is red FF, green 80, blue 00,
// an orange.
constexpr COLORREF kLongChatColor = 0x0080FF;
constexpr COLORREF kFailedChatColor = 0x7D7D7D;
// A COLORREF from the wire is a plain colour: the high byte would select a palette entry.
constexpr COLORREF kColorMask = 0x00FFFFFF;

// The order is that of the colour commands: entry 0 belongs to IDM_ROOM_CHAT_COLOR_FIRST, so
// moving an entry changes what a menu command selects.
constexpr COLORREF kPresetColors[] = {0x0000FF, 0x00FFFF, 0x00FF80, 0xFFFF00, 0x800000,
                                      0x008000, 0x800080, 0x000080, 0x000000};

CParameterGlobal* Options()
{
    return CParameterGlobal::GetInstance();
}

// Wall-clock time in whole seconds, which can step backwards when the system clock is set.
DWORD NowSeconds()
{
    return static_cast<DWORD>(std::time(nullptr));
}

#pragma pack(push, 1)
// Packed, because the structure is sent as raw bytes: the text must follow the head without
// padding.
struct tagChatRequest
{
    tagRoomChatRequestHead Head;
    WCHAR szChatString[ROOM_MAX_CHAT_BYTES];
};
#pragma pack(pop)
static_assert(sizeof(tagChatRequest) == 266);
} // namespace

// The gate in front of SendChatPacket and SendExpressionPacket, which do not check rights or pace
// themselves. An expression passes a null text: the length test is then skipped and
// InsertFailedChat prints nothing, but the other checks apply. True also records the time, so call
// it once for each message, right before sending.
bool CRoomView::EfficacyUserChat(LPCWSTR pszChatString, WORD wExpressionIndex)
{
    (void)wExpressionIndex;
    // Tested before the refusals that echo the text, so InsertFailedChat gets only lines within
    // the limit from here. A line that is too long is not echoed.
    if (pszChatString != nullptr && ::wcslen(pszChatString) > kMaxChatChars)
    {
        m_ChatMessage.InsertCustomString(L"抱歉，您输入的聊天内容过长，请缩短后再发送！\r\n", kLongChatColor);
        return false;
    }
    const bool bMaster = HasOwnMasterOrder();
    // A master is exempt from the room's ban and from the pace check below, but not from the ban
    // on the user's own right.
    if ((m_dwServerRule & SR_FORBID_ROOM_CHAT) != 0 && !bMaster)
    {
        InsertFailedChat(pszChatString);
        m_ChatMessage.InsertSystemString(L"抱歉，当前此游戏房间禁止用户大厅聊天！");
        return false;
    }
    if ((m_dwUserRight & UR_CANNOT_ROOM_CHAT) != 0)
    {
        InsertFailedChat(pszChatString);
        m_ChatMessage.InsertSystemString(L"抱歉，您没有大厅发言的权限，若需要帮助，请联系游戏客服咨询！");
        return false;
    }
    const DWORD dwNow = NowSeconds();
    // Whole seconds are compared: after a message at second 100, seconds 100 and 101 are refused
    // and 102 passes. Testing for these two values, and not for a minimum distance, keeps a clock
    // that was set back from blocking chat until it catches up.
    if (!bMaster && (dwNow == m_dwChatTime || dwNow == m_dwChatTime + 1))
    {
        InsertFailedChat(pszChatString);
        m_ChatMessage.InsertSystemString(L"您的说话速度太快了，请坐下来喝杯茶休息下吧！");
        return false;
    }
    // Set only once the checks have passed, so refused attempts do not prolong the wait. Text and
    // expressions share this time.
    m_dwChatTime = dwNow;
    if (pszChatString != nullptr)
        lstrcpynW(m_szChatString, pszChatString, ARRAYSIZE(m_szChatString));
    return true;
}

void CRoomView::InsertFailedChat(LPCWSTR pszChatString)
{
    if (pszChatString == nullptr)
        return;
    WCHAR szLine[128];
    // _snwprintf writes no terminator when the text fills the buffer, hence the one set by hand
    // below.
    _snwprintf(szLine, ARRAYSIZE(szLine), L"\n“%s”发送失败", pszChatString);
    szLine[ARRAYSIZE(szLine) - 1] = 0;
    RoomChat::CPlainTextScope plain(m_ChatMessage);
    m_ChatMessage.InsertString(szLine, kFailedChatColor);
}

// Returns false without sending for a null or overlong text. The caller runs EfficacyUserChat
// first; a target ID of 0 addresses the whole room.
bool CRoomView::SendChatPacket(DWORD dwTargetUserID, LPCWSTR pszChatString, COLORREF crColor)
{
    if (pszChatString == nullptr)
        return false;
    const size_t nChars = ::wcslen(pszChatString);
    // The length field counts bytes with the terminator and the message carries twice
    // that: more than 63 characters would reach past the text field.
    if (nChars > kMaxChatChars)
        return false;
    tagChatRequest request{};
    // For a text of 5 characters the field holds 12, and the text part sent below is 24 bytes: the
    // 12 bytes of text with terminator, then zeros.
    request.Head.wChatLength = static_cast<WORD>((nChars + 1) * sizeof(WCHAR));
    request.Head.dwChatColor = crColor;
    request.Head.dwTargetUserID = dwTargetUserID;
    // The terminator is not copied; it and the bytes after the text come from the zeroed request.
    std::memcpy(request.szChatString, pszChatString, nChars * sizeof(WCHAR));
    const WORD wSendSize =
        static_cast<WORD>(sizeof(tagRoomChatRequestHead) + request.Head.wChatLength * sizeof(WCHAR));
    return SendRoomRequest(MDM_GR_USER, SUB_GR_USER_CHAT, &request, wSendSize);
}

bool CRoomView::SendExpressionPacket(DWORD dwTargetUserID, WORD wItemIndex)
{
    const tagRoomExpressionRequest request{wItemIndex, dwTargetUserID};
    return SendRoomRequest(MDM_GR_USER, SUB_GR_USER_EXPRESSION, &request, WORD(sizeof(request)));
}

void CRoomView::FocusChatInput()
{
    if (m_ChatEdit.m_hWnd != nullptr)
        m_ChatEdit.SetFocus();
}

// Sends the content of the chat edit. When the room is not serving, the text is empty after
// trimming or a check refuses it, the edit keeps its content, so the user can correct it or try
// again. The focus goes back to the edit in each of these cases.
void CRoomView::SendTypedChat()
{
    if (m_ChatEdit.m_hWnd == nullptr)
        return;
    if (m_dwServiceStatus != ROOM_STATUS_SERVING)
    {
        FocusChatInput();
        return;
    }
    CString strInput;
    m_ChatEdit.GetWindowText(strInput);
    const std::wstring strText = RoomChat::Trim(strInput);
    CParameterGlobal* pOptions = Options();
    if (!strText.empty() && EfficacyUserChat(strText.c_str(), kNoExpression))
    {
        // The chat control holds the current target, and the colour is the user's option, or black
        // without options.
        SendChatPacket(m_ChatControl.GetChatTargetUserID(), strText.c_str(), pOptions ? pOptions->crChatTX : 0);
        m_ChatEdit.SetWindowText(L"");
    }
    FocusChatInput();
}

void CRoomView::SetChatColor(UINT uCommand)
{
    CParameterGlobal* pOptions = Options();
    if (pOptions != nullptr)
    {
        // The free choice starts from the current colour, and cancelling the dialog leaves it as
        // it was.
        if (uCommand == IDM_ROOM_MORE_COLOR)
        {
            CColorDialog dialog(pOptions->crChatTX, CC_FULLOPEN, this);
            if (dialog.DoModal() == IDOK)
                pOptions->crChatTX = dialog.GetColor();
        }
        else if (uCommand - IDM_ROOM_CHAT_COLOR_FIRST < ARRAYSIZE(kPresetColors))
        {
            // The subtraction is unsigned, so a command below the first one wraps to a huge number
            // and fails the range test too. The third colour command gives index 2 and so
            // 0x00FF80.
            pOptions->crChatTX = kPresetColors[uCommand - IDM_ROOM_CHAT_COLOR_FIRST];
        }
    }
    FocusChatInput();
}

// Handles a command of the chat area or the user menu; false means the command is not one of
// these. True only says that it was recognised, even if there was no user to act on.
bool CRoomView::OnChatCommand(UINT uCommand)
{
    // Commands for a single user act on the first entry of the menu's user list; only the whisper
    // takes the whole list.
    IClientUserItem* pFirst = m_MenuUserItemArray.GetCount() > 0 ? m_MenuUserItemArray[0] : nullptr;
    CParameterGlobal* pOptions = Options();
    switch (uCommand)
    {
    case IDC_ROOM_SEND_CHAT:
        SendTypedChat();
        return true;
    case IDC_ROOM_PHRASE:
        TrackPhraseMenu();
        return true;
    case IDM_ROOM_MORE_COLOR:
        SetChatColor(uCommand);
        return true;
    case IDM_ROOM_SHOW_ALL:
    case IDM_ROOM_SHOW_DETEST_OFF:
    case IDM_ROOM_SHOW_FRIENDS:
        // These values are what PassMessageFilter reads: 0 shows all, 1 hides detested users, 2
        // shows friends only, with the own group exempt in both filters.
        if (pOptions != nullptr)
            pOptions->cbMessageMode =
                uCommand == IDM_ROOM_SHOW_ALL ? 0 : (uCommand == IDM_ROOM_SHOW_DETEST_OFF ? 1 : 2);
        return true;
    case IDM_ROOM_SET_TARGET:
        if (pFirst != nullptr)
            m_ChatControl.SetChatTargetUser(pFirst);
        return true;
    case IDM_ROOM_CANCEL_TARGET:
        m_ChatControl.SetChatTargetUser(nullptr);
        return true;
    case IDM_ROOM_COPY_NAME:
        if (pFirst != nullptr)
        {
            CKivService::SetClipboardString(pFirst->GetNickName());
            if (m_ChatEdit.m_hWnd != nullptr)
                m_ChatEdit.ReplaceSel(pFirst->GetNickName());
            FocusChatInput();
        }
        return true;
    case IDM_ROOM_WHISPER:
        if (m_MenuUserItemArray.GetCount() > 0)
        {
            CUserItemArray users;
            // The conversation gets a copy, so the array behind the pointer stays valid even if
            // the menu's list changes during the call.
            users.Append(m_MenuUserItemArray);
            WhisperConversation(users.GetData(), static_cast<WORD>(users.GetCount()));
        }
        return true;
    case IDM_ROOM_LOCATE_USER:
        if (pFirst != nullptr)
            LocateUser(pFirst);
        return true;
    case IDM_ROOM_INVITE_USER:
        InviteUser(pFirst);
        return true;
    case IDM_ROOM_LOOKON_USER:
        LookonUser(pFirst);
        return true;
    case IDM_ROOM_PLAY_WITH_USER:
    case IDM_ROOM_JOIN_TABLE:
        PlayWithUser(pFirst);
        return true;
    case IDM_ROOM_KICK_USER:
        KickUser(pFirst);
        return true;
    case IDM_ROOM_CALL_USER:
        CallUser(pFirst);
        return true;
    case IDM_ROOM_USER_INFO:
        return true;
    default:
        break;
    }
    if (uCommand >= IDM_ROOM_CHAT_COLOR_FIRST && uCommand <= IDM_ROOM_CHAT_COLOR_LAST)
    {
        SetChatColor(uCommand);
        return true;
    }
    if (uCommand >= IDM_ROOM_PHRASE_FIRST && uCommand <= IDM_ROOM_PHRASE_LAST)
    {
        // The offset is the phrase's number counted from 1, because TrackPhraseMenu skips the
        // first ID. The first ID itself gives 0, which SendPhrase ignores.
        SendPhrase(static_cast<BYTE>(uCommand - IDM_ROOM_PHRASE_FIRST));
        return true;
    }
    return false;
}

// The target and the index are sent without text. The expression appears in the chat only when the
// server relays it to OnUserExpression.
void CRoomView::OnExpressionSelect(CExpression* pExpression, tagExpressionInfo*)
{
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || pExpression == nullptr)
        return;
    FocusChatInput();
    if (EfficacyUserChat(nullptr, pExpression->GetIndex()))
        SendExpressionPacket(m_ChatControl.GetChatTargetUserID(), pExpression->GetIndex());
}

// Lays the controls out again at the unchanged window size, then returns the focus to the chat
// edit.
void CRoomView::OnChangeChatTarget(IClientUserItem*)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
    FocusChatInput();
}

// Decides whether a relayed message is shown. The sender must not be null; both callers look the
// user up first.
bool CRoomView::PassMessageFilter(IClientUserItem* pISendUserItem)
{
    if (pISendUserItem == m_pIMySelfUserItem)
        return true;
    CParameterGlobal* pOptions = Options();
    const BYTE cbMessageMode = pOptions != nullptr ? pOptions->cbMessageMode : 0;
    const DWORD dwOwnGroup = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetGroupID() : 0;
    // Group 0 means no group, so two users without one do not count as members of the same group.
    const bool bSameGroup = dwOwnGroup != 0 && dwOwnGroup == pISendUserItem->GetGroupID();
    // In mode 2 a stranger from another group is hidden, while a detested user of the own group is
    // still shown.
    if (cbMessageMode == 2 && pISendUserItem->GetUserCompanion() != CP_FRIEND && !bSameGroup)
        return false;
    if (cbMessageMode == 1 && pISendUserItem->GetUserCompanion() == CP_DETEST && !bSameGroup)
        return false;
    return true;
}

// Shows a relayed line. Lines that are dropped, because the sender is unknown or filtered out,
// return true as well, so they count as handled.
bool CRoomView::OnUserChat(const CWireMessage& message)
{
    const tagRoomChatHead head = message.Head<tagRoomChatHead>();
    IFoyerUserManager* pIUserManager = GetUserManager();
    IClientUserItem* pSender = pIUserManager ? pIUserManager->SearchUserByUserID(head.dwSendUserID) : nullptr;
    if (pSender == nullptr || !PassMessageFilter(pSender))
        return true;
    IClientUserItem* pTarget = nullptr;
    if (head.dwTargetUserID != 0)
    {
        // The manager needs no second null test: a sender was found through it. A line to a target
        // who is no longer known is dropped, not shown as if it were said to all.
        pTarget = pIUserManager->SearchUserByUserID(head.dwTargetUserID);
        if (pTarget == nullptr)
            return true;
    }
    const std::wstring strText = message.TailText();
    const COLORREF crColor = head.dwChatColor & kColorMask;
    {
        RoomChat::CPlainTextScope plain(m_ChatMessage);
        if (pTarget != nullptr)
            m_ChatMessage.InsertUserChat(pSender->GetNickName(), pTarget->GetNickName(), strText.c_str(), crColor);
        else
            m_ChatMessage.InsertUserChat(pSender->GetNickName(), strText.c_str(), crColor);
    }
    // Index 0 means the line is not a phrase. The sender's gender picks the voice, and the user's
    // own relayed lines take this path too.
    if (const BYTE cbPhrase = GetPhraseIndex(strText.c_str()))
        PlayPhraseSound(pSender->GetGender(), cbPhrase);
    return true;
}

bool CRoomView::OnUserExpression(const CWireMessage& message)
{
    const tagRoomExpression expression = message.Head<tagRoomExpression>();
    IFoyerUserManager* pIUserManager = GetUserManager();
    IClientUserItem* pSender = pIUserManager ? pIUserManager->SearchUserByUserID(expression.dwSendUserID) : nullptr;
    if (pSender == nullptr || !PassMessageFilter(pSender))
        return true;
    CExpressionManager* pManager = CExpressionManager::GetInstance();
    CExpression* pExpression = pManager != nullptr ? pManager->GetExpressionItem(expression.wItemIndex) : nullptr;
    // The wire carries only an index, so an expression that this client does not have is skipped.
    if (pExpression == nullptr)
        return true;
    WCHAR szImagePath[MAX_PATH] = {};
    pExpression->GetExpressionPath(szImagePath, MAX_PATH);
    if (expression.dwTargetUserID == 0)
    {
        m_ChatMessage.InsertExpression(pSender->GetNickName(), szImagePath);
        return true;
    }
    // As with text, nothing is shown when the named target cannot be found.
    if (IClientUserItem* pTarget = pIUserManager->SearchUserByUserID(expression.dwTargetUserID))
        m_ChatMessage.InsertExpression(pSender->GetNickName(), pTarget->GetNickName(), szImagePath);
    return true;
}
