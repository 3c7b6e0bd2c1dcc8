/*
 * Answers the panel's questions from plain values: may this chat line go out, may this user be
 * kicked, which lines does the user menu have. The functions keep no state between calls, so the
 * caller has to remember such things as the time of the last accepted line. A verdict of
 * CheckUserChat goes to ChatRefusalText for its wording, while ConstructUserMenu fills the
 * caller's fixed list of ids, flags and texts through Append.
 */
#include <windows.h>

#include "game-frame/panel/PanelRules.h"

#include "platform-data/rosterly/UserRecords.h"

#include <cwchar>

namespace PanelRules
{
// The order of the tests decides which refusal the user reads when several apply. A text of 63
// characters passes and one of 64 does not. A master order lifts the room's ban but not a ban in
// the user's own rights.
ChatVerdict CheckUserChat(const tagChatFacts& facts)
{
    if (facts.nLength >= kChatRefuseLength)
        return ChatVerdict::TooLong;
    if ((facts.dwServerRule & kRuleForbidChat) != 0 && facts.cbMasterOrder == 0)
        return ChatVerdict::RoomForbids;
    if ((facts.dwUserRight & kRightForbidChat) != 0)
        return ChatVerdict::NoRight;
    // Users with a master order are never held back.
    if (facts.cbMasterOrder == 0 && (facts.dwNow == facts.dwLastChatTime || facts.dwNow == facts.dwLastChatTime + 1))
        return ChatVerdict::TooFast;
    // After a line in second 100, seconds 100 and 101 are refused and 102 is accepted. A clock
    // that was set back, say to 90, does not block the user, because the test looks for just those
    // two values.
    return ChatVerdict::Accept;
}

LPCWSTR ChatRefusalText(ChatVerdict verdict)
{
    switch (verdict)
    {
    case ChatVerdict::TooLong:
        return L"抱歉，您输入的聊天内容过长，请缩短后再发送！\r\n";
    case ChatVerdict::RoomForbids:
        return L"抱歉，当前此游戏房间禁止用户房间聊天！";
    case ChatVerdict::NoRight:
        return L"抱歉，您没有游戏发言的权限，若需要帮助，请联系游戏客服咨询！";
    case ChatVerdict::TooFast:
        return L"您的说话速度太快了，请坐下来喝杯茶休息下吧！";
    case ChatVerdict::Accept:
        break;
    }
    return nullptr;
}

namespace
{
// For this server type the menu leaves out the friend, disliked and kick lines.
constexpr WORD kServerTypeMatch = 4;

// A line beyond kMaxMenuItems is dropped silently, and a text is cut to 127 characters.
// ConstructUserMenu adds 13 lines at most, separators included, so the 16 places suffice.
void Append(tagUserMenu& menu, MenuLine line, UINT nCommandID, UINT nFlags, LPCWSTR pszFormat, ...)
{
    if (menu.nCount >= kMaxMenuItems)
        return;
    tagMenuItem& item = menu.Items[menu.nCount++];
    item.Line = line;
    item.nCommandID = nCommandID;
    item.nFlags = nFlags;
    item.szText[0] = 0;
    if (pszFormat != nullptr)
    {
        va_list args;
        va_start(args, pszFormat);
        _vsnwprintf_s(item.szText, ARRAYSIZE(item.szText), _TRUNCATE, pszFormat, args);
        va_end(args);
    }
}

void AppendSeparator(tagUserMenu& menu)
{
    Append(menu, MenuLine::Separator, 0, 0, nullptr);
}

// A playing user does not count as seated here, which greys the kick line during a game.
bool IsSeated(BYTE cbStatus)
{
    return cbStatus == US_SIT || cbStatus == US_READY;
}

LPCWSTR Text(LPCWSTR pszText)
{
    return pszText != nullptr ? pszText : L"";
}
} // namespace

void ConstructUserMenu(const tagMenuFacts& facts, tagUserMenu& menu)
{
    // Only the count is reset; entries from nCount on may hold old lines and must not be read.
    menu.nCount = 0;
    const tagMenuUser& user = facts.User;
    const bool bMatch = facts.wServerType == kServerTypeMatch;
    if (facts.bNameCard)
    {
        Append(menu, MenuLine::NameCard, IDM_INERT_LINE, 0, nullptr);
        AppendSeparator(menu);
    }
    Append(menu, MenuLine::Text, IDM_COPY_NICKNAME, 0, L"复制昵称");
    if (!facts.bMySelf && !facts.bTargetIsMySelf && !facts.bTargetIsUser)
        Append(menu, MenuLine::Text, IDM_CHAT_TARGET, 0, L"与 [ %ls ] 交谈", Text(user.pszNickName));
    // Depends on the present chat target alone, so it is offered whichever user the menu is for.
    if (facts.pszTargetName != nullptr)
        Append(menu, MenuLine::Text, IDM_CANCEL_CHAT, 0, L"取消与 [ %ls ] 交谈", facts.pszTargetName);
    if (!facts.bMySelf && !bMatch)
    {
        AppendSeparator(menu);
        Append(menu, MenuLine::Text, IDM_SET_FRIEND, user.cbCompanion == CP_FRIEND ? MF_CHECKED : 0, L"设置为好友");
        Append(menu, MenuLine::Text, IDM_SET_DETEST, user.cbCompanion == CP_DETEST ? MF_CHECKED : 0, L"设置为厌恶");
    }
    if (!facts.bMySelf && (facts.dwOwnUserRight & kRightKickUser) != 0 && facts.cbOwnMasterOrder == 0 && !bMatch)
    {
        // Both must be seated and the own member order strictly higher: 3 against 2 enables the
        // line, 2 against 2 greys it.
        const bool bEnabled =
            facts.cbOwnMemberOrder > user.cbMemberOrder && IsSeated(facts.cbOwnStatus) && IsSeated(user.cbUserStatus);
        AppendSeparator(menu);
        Append(menu, MenuLine::Text, IDM_KICK_USER, bEnabled ? 0 : MF_GRAYED, L"踢 [ %ls ] 离开",
               Text(user.pszNickName));
    }
    // The casts match each argument to its format, as a variable argument list does no conversion
    // of its own. A flee rate of 3.5 is padded to five characters, " 3.50%".
    Append(menu, MenuLine::Text, IDM_INERT_LINE, 0, L"成绩：%I64d  经验值：%ld 总局数：%ld  逃跑率：%5.2f%%",
           static_cast<long long>(user.lScore), static_cast<long>(user.dwExperience),
           static_cast<long>(user.dwPlayCount), static_cast<double>(user.fFleeRate));
    if (user.pszGroupName != nullptr && user.pszGroupName[0] != 0)
        Append(menu, MenuLine::Text, IDM_INERT_LINE, 0, L"游戏社团：%ls", user.pszGroupName);
    if (user.pszNoteInfo != nullptr && user.pszNoteInfo[0] != 0)
        Append(menu, MenuLine::Text, IDM_INERT_LINE, 0, L"备注信息：%ls", user.pszNoteInfo);
}

// The two marks exclude each other: asking for friend on a disliked user gives friend, and asking
// again gives CP_NORMAL.
BYTE ToggledCompanion(BYTE cbCompanion, BYTE cbMark)
{
    return cbCompanion == cbMark ? CP_NORMAL : cbMark;
}

KickVerdict CheckKick(DWORD dwServerRule, BYTE cbOwnMemberOrder, BYTE cbUserMemberOrder, BYTE cbUserStatus)
{
    // Tested before the playing state, so in such a room a kick without higher order is ignored
    // without the playing notice. In other rooms the orders are not compared.
    if ((dwServerRule & kRuleAvertCheat) != 0 && cbOwnMemberOrder <= cbUserMemberOrder)
        return KickVerdict::Ignore;
    if (cbUserStatus == US_PLAYING)
        return KickVerdict::Playing;
    return KickVerdict::Send;
}
} // namespace PanelRules
