// The side panel's decisions, kept apart from its windows: whether a chat line may go out
// and what the user menu offers. The panel fills the facts from its kernel and user items.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "platform-data/rosterly/UserRecords.h" // SCORE

namespace PanelRules
{
// Text messages pass EfficacyUserChat with this expression index.
constexpr WORD kTextMessage = 0xFFFF;
// A text of this many characters or more is refused.
constexpr size_t kChatRefuseLength = 64;
// The room rule that forbids chat to users without master order; the one that marks the
// anti-cheat rooms (no gifts, kicks only by a higher member order).
constexpr DWORD kRuleForbidChat = 0x00000001;
constexpr DWORD kRuleAvertCheat = 0x00000040;
// The own user's right bit that takes the word away; the one that lets a user kick.
constexpr DWORD kRightForbidChat = 0x00000010;
constexpr DWORD kRightKickUser = 0x00000200;

enum class ChatVerdict
{
    Accept,
    TooLong,
    RoomForbids,
    NoRight,
    TooFast,
};

struct tagChatFacts
{
    size_t nLength;        // characters of the text
    bool bTextMessage;     // false for an expression
    DWORD dwServerRule;
    DWORD dwUserRight;
    BYTE cbMasterOrder;
    DWORD dwNow;           // whole seconds
    DWORD dwLastChatTime;  // of the last accepted line
};

TABLESHELL_API ChatVerdict CheckUserChat(const tagChatFacts& facts);
// The system line shown for a refusal (null for Accept; the length refusal has its own
// colour and line ending, see the panel).
TABLESHELL_API LPCWSTR ChatRefusalText(ChatVerdict verdict);

// Command ids of the user menu.
constexpr UINT IDM_KICK_USER = 32772;
constexpr UINT IDM_COPY_NICKNAME = 32779;
constexpr UINT IDM_SET_FRIEND = 32782;
constexpr UINT IDM_SET_DETEST = 32784;
constexpr UINT IDM_MESSAGE_MODE_DETEST = 32791;
constexpr UINT IDM_MESSAGE_MODE_ALL = 32792;
constexpr UINT IDM_MESSAGE_MODE_FRIEND = 32793;
constexpr UINT IDM_INERT_LINE = 32794;
constexpr UINT IDM_CANCEL_CHAT = 32819;
constexpr UINT IDM_CHAT_TARGET = 32820;

struct tagMenuUser
{
    LPCWSTR pszNickName;
    LPCWSTR pszGroupName;
    LPCWSTR pszNoteInfo;
    BYTE cbMemberOrder;
    BYTE cbUserStatus;
    BYTE cbCompanion;
    SCORE lScore;
    DWORD dwExperience;
    DWORD dwPlayCount;
    float fFleeRate;
};

struct tagMenuFacts
{
    tagMenuUser User;        // the user the menu is for
    bool bMySelf;            // that user is the own user
    bool bNameCard;          // a name card was made for the user
    LPCWSTR pszTargetName;   // the chat target's nickname, null for none
    bool bTargetIsMySelf;
    bool bTargetIsUser;
    WORD wServerType;
    DWORD dwOwnUserRight;
    BYTE cbOwnMasterOrder;
    BYTE cbOwnMemberOrder;
    BYTE cbOwnStatus;
};

enum class MenuLine : BYTE
{
    NameCard,
    Separator,
    Text,
};

struct tagMenuItem
{
    MenuLine Line;
    UINT nCommandID;
    UINT nFlags;             // MF_CHECKED, MF_GRAYED
    WCHAR szText[128];
};

constexpr int kMaxMenuItems = 16;

struct tagUserMenu
{
    int nCount;
    tagMenuItem Items[kMaxMenuItems];
};

// The user menu's lines in their order.
TABLESHELL_API void ConstructUserMenu(const tagMenuFacts& facts, tagUserMenu& menu);

// The relation the friend and disliked commands ask for: a toggle of that mark.
TABLESHELL_API BYTE ToggledCompanion(BYTE cbCompanion, BYTE cbMark);

enum class KickVerdict
{
    Send,
    Ignore,   // an anti-cheat room and no higher member order
    Playing,  // the user plays: refused with a notice
};
TABLESHELL_API KickVerdict CheckKick(DWORD dwServerRule, BYTE cbOwnMemberOrder, BYTE cbUserMemberOrder,
                                     BYTE cbUserStatus);
} // namespace PanelRules
