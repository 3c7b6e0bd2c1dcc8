// The side panel's decisions as tables: which chat lines go out and which refusal shows,
// what the user menu offers to whom, the friend and disliked toggles and the kick check.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game-frame/panel/PanelRules.h"
#include "platform-data/rosterly/UserRecords.h"

using namespace PanelRules;

namespace
{
// One row of the chat table. The name also becomes the end of the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct ChatCase
{
    const char* name;
    size_t nLength;
    DWORD dwServerRule;
    DWORD dwUserRight;
    BYTE cbMasterOrder;
    DWORD dwNow;
    DWORD dwLast;
    ChatVerdict expected;
};

// Against the usual dwNow of 5000 this leaves 4000 between the chats, so the pace check cannot
// decide a row that is about something else.
constexpr DWORD kLong = 1000; // a last chat long ago

// The limits stand as neighbouring rows: 63 characters pass and 64 do not, a gap of 1 is refused
// and a gap of 2 passes. The third row breaks the length, the room rule, the own right and the
// pace at once and still expects TooLong, which fixes the length check as the first. The inverted
// masks near the end set every bit but the forbidding one, so a check for "any bit set" would fail
// there.
const ChatCase kChatCases[] = {
    {"63_characters_pass", 63, 0, 0, 0, 5000, kLong, ChatVerdict::Accept},
    {"64_characters_too_long", 64, 0, 0, 0, 5000, kLong, ChatVerdict::TooLong},
    {"length_checked_before_the_room_rule", 80, kRuleForbidChat, kRightForbidChat, 0, 5000, 5000, ChatVerdict::TooLong},
    {"room_forbids_chat", 5, kRuleForbidChat, 0, 0, 5000, kLong, ChatVerdict::RoomForbids},
    {"room_rule_spares_a_master", 5, kRuleForbidChat, 0, 1, 5000, kLong, ChatVerdict::Accept},
    {"own_right_forbids_chat", 5, 0, kRightForbidChat, 0, 5000, kLong, ChatVerdict::NoRight},
    {"own_right_binds_a_master_too", 5, 0, kRightForbidChat, 2, 5000, kLong, ChatVerdict::NoRight},
    {"same_second_too_fast", 5, 0, 0, 0, 5000, 5000, ChatVerdict::TooFast},
    {"next_second_too_fast", 5, 0, 0, 0, 5001, 5000, ChatVerdict::TooFast},
    {"two_seconds_apart_pass", 5, 0, 0, 0, 5002, 5000, ChatVerdict::Accept},
    {"master_never_too_fast", 5, 0, 0, 1, 5000, 5000, ChatVerdict::Accept},
    {"other_rule_bits_do_not_forbid", 5, ~kRuleForbidChat, ~kRightForbidChat, 0, 5000, kLong, ChatVerdict::Accept},
    {"empty_line_is_not_refused_here", 0, 0, 0, 0, 5000, kLong, ChatVerdict::Accept},
};

class ChatRule : public ::testing::TestWithParam<ChatCase>
{
};
} // namespace

TEST_P(ChatRule, GivesTheVerdict)
{
    const ChatCase& c = GetParam();
    // Filled by position, so reordering the fields of tagChatFacts can shift values here without a
    // compile error. The second fact is true in every row; the table does not vary it.
    tagChatFacts facts{c.nLength, true, c.dwServerRule, c.dwUserRight, c.cbMasterOrder, c.dwNow, c.dwLast};
    EXPECT_EQ(static_cast<int>(c.expected), static_cast<int>(CheckUserChat(facts)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatRule, ::testing::ValuesIn(kChatCases),
                         [](const ::testing::TestParamInfo<ChatCase>& info) { return std::string(info.param.name); });

TEST(ChatRefusal, EachRefusalHasItsOwnLineAndAcceptHasNone)
{
    EXPECT_EQ(nullptr, ChatRefusalText(ChatVerdict::Accept));
    // Only this refusal carries its own line end. The comparison is of the exact text, so adding
    // or dropping a line end in any of the four shows up here.
    EXPECT_STREQ(L"抱歉，您输入的聊天内容过长，请缩短后再发送！\r\n", ChatRefusalText(ChatVerdict::TooLong));
    EXPECT_STREQ(L"抱歉，当前此游戏房间禁止用户房间聊天！", ChatRefusalText(ChatVerdict::RoomForbids));
    EXPECT_STREQ(L"抱歉，您没有游戏发言的权限，若需要帮助，请联系游戏客服咨询！", ChatRefusalText(ChatVerdict::NoRight));
    EXPECT_STREQ(L"您的说话速度太快了，请坐下来喝杯茶休息下吧！", ChatRefusalText(ChatVerdict::TooFast));
}

namespace
{
// The menu as "id:flags:text" lines (flags c checked, g greyed, - none), a separator "--",
// the name card "card".
std::vector<std::wstring> Lines(const tagMenuFacts& facts)
{
    // Zeroed first, so a field the builder leaves alone does not hold leftovers from the stack.
    tagUserMenu menu{};
    ConstructUserMenu(facts, menu);
    std::vector<std::wstring> lines;
    for (int i = 0; i < menu.nCount; ++i)
    {
        const tagMenuItem& item = menu.Items[i];
        if (item.Line == MenuLine::Separator)
        {
            lines.push_back(L"--");
            continue;
        }
        // The two flags are tested independently and in a fixed order; a line with both would read
        // "cg".
        std::wstring flags;
        if ((item.nFlags & MF_CHECKED) != 0)
            flags += L"c";
        if ((item.nFlags & MF_GRAYED) != 0)
            flags += L"g";
        // The name card's own text is replaced by a fixed word, so these tests check its place, id
        // and flags but not what it says.
        lines.push_back(std::to_wstring(item.nCommandID) + L":" + (flags.empty() ? L"-" : flags) + L":" +
                        (item.Line == MenuLine::NameCard ? L"card" : item.szText));
    }
    return lines;
}

// The starting point of the menu tests: a seated user who is not the own one, no chat target, no
// rights, room type 1. Each test changes only the facts it is about, so a change here reaches all
// of them, kStats included.
tagMenuFacts Other()
{
    tagMenuFacts facts{};
    facts.User = {L"partner", L"", L"", 1, US_SIT, CP_NORMAL, 1200, 35, 20, 12.5f};
    facts.bNameCard = true;
    facts.wServerType = 1;
    facts.cbOwnStatus = US_SIT;
    return facts;
}

// Built from the figures in Other(): 1200, 35, 20 and 12.5f, the last printed with two decimals as
// 12.50%. The uneven spacing between the parts is compared too.
const std::wstring kStats = L"32794:-:成绩：1200  经验值：35 总局数：20  逃跑率：12.50%";
} // namespace

TEST(UserMenu, ForAnotherUserOffersTalkAndMarks)
{
    EXPECT_EQ((std::vector<std::wstring>{L"32794:-:card", L"--", L"32779:-:复制昵称", L"32820:-:与 [ partner ] 交谈", L"--",
                                         L"32782:-:设置为好友", L"32784:-:设置为厌恶", kStats}),
              Lines(Other()));
}

TEST(UserMenu, ForTheOwnUserOffersOnlyCardCopyTargetAndStatistics)
{
    tagMenuFacts facts = Other();
    facts.bMySelf = true;
    // The kick right is granted on purpose: the missing kick line then follows from the user being
    // the own one, not from a lack of the right.
    facts.dwOwnUserRight = kRightKickUser;
    facts.pszTargetName = L"partner";
    EXPECT_EQ((std::vector<std::wstring>{L"32794:-:card", L"--", L"32779:-:复制昵称", L"32819:-:取消与 [ partner ] 交谈",
                                         kStats}),
              Lines(facts));
}

TEST(UserMenu, TheCurrentTargetIsNotOfferedAgainButCanBeDropped)
{
    tagMenuFacts facts = Other();
    facts.bNameCard = false;
    facts.pszTargetName = L"partner";
    facts.bTargetIsUser = true;
    EXPECT_EQ((std::vector<std::wstring>{L"32779:-:复制昵称", L"32819:-:取消与 [ partner ] 交谈", L"--",
                                         L"32782:-:设置为好友", L"32784:-:设置为厌恶", kStats}),
              Lines(facts));
}

TEST(UserMenu, MarksShowTheRelationAndTheGroupAndNoteLinesFollow)
{
    tagMenuFacts facts = Other();
    facts.bNameCard = false;
    // Only the mark that matches the relation is ticked; the other stays on offer, unticked, so
    // the user can switch straight over.
    facts.User.cbCompanion = CP_DETEST;
    facts.User.pszGroupName = L"龙队";
    facts.User.pszNoteInfo = L"老朋友";
    EXPECT_EQ((std::vector<std::wstring>{L"32779:-:复制昵称", L"32820:-:与 [ partner ] 交谈", L"--",
                                         L"32782:-:设置为好友", L"32784:c:设置为厌恶", kStats,
                                         L"32794:-:游戏社团：龙队", L"32794:-:备注信息：老朋友"}),
              Lines(facts));
}

namespace
{
struct KickMenuCase
{
    const char* name;
    DWORD dwRight;
    BYTE cbOwnMaster;
    BYTE cbOwnMember;
    BYTE cbOwnStatus;
    BYTE cbUserMember;
    BYTE cbUserStatus;
    WORD wServerType;
    const wchar_t* expected; // the kick line, or empty for none
};

// The first row has everything a kick needs, with member order 3 over 1. The rows after it take
// away one condition at a time: an equal order, a playing user or an own user looking on leaves
// the line greyed, while no right, a master or server type 4 removes it altogether.
const KickMenuCase kKickMenuCases[] = {
    {"enabled_for_a_higher_member_both_seated", kRightKickUser, 0, 3, US_SIT, 1, US_READY, 1, L"32772:-:踢 [ partner ] 离开"},
    {"greyed_for_an_equal_member", kRightKickUser, 0, 1, US_SIT, 1, US_SIT, 1, L"32772:g:踢 [ partner ] 离开"},
    {"greyed_while_the_user_plays", kRightKickUser, 0, 3, US_SIT, 1, US_PLAYING, 1, L"32772:g:踢 [ partner ] 离开"},
    {"greyed_while_the_own_user_looks_on", kRightKickUser, 0, 3, US_LOOKON, 1, US_SIT, 1, L"32772:g:踢 [ partner ] 离开"},
    {"none_without_the_right", 0, 0, 3, US_SIT, 1, US_SIT, 1, L""},
    {"none_for_a_master", kRightKickUser, 1, 3, US_SIT, 1, US_SIT, 1, L""},
    {"none_in_a_match_room", kRightKickUser, 0, 3, US_SIT, 1, US_SIT, 4, L""},
};

class KickMenu : public ::testing::TestWithParam<KickMenuCase>
{
};
} // namespace

TEST_P(KickMenu, OffersTheKickLineAsTheRightsAllow)
{
    const KickMenuCase& c = GetParam();
    tagMenuFacts facts = Other();
    facts.dwOwnUserRight = c.dwRight;
    facts.cbOwnMasterOrder = c.cbOwnMaster;
    facts.cbOwnMemberOrder = c.cbOwnMember;
    facts.cbOwnStatus = c.cbOwnStatus;
    facts.User.cbMemberOrder = c.cbUserMember;
    facts.User.cbUserStatus = c.cbUserStatus;
    facts.wServerType = c.wServerType;
    // Stays empty when no kick line is found, which is what the rows without one expect.
    std::wstring kick;
    bool bMarks = false;
    for (const std::wstring& line : Lines(facts))
    {
        if (line.rfind(L"32772:", 0) == 0)
            kick = line;
        bMarks = bMarks || line.rfind(L"32782:", 0) == 0;
    }
    EXPECT_EQ(std::wstring(c.expected), kick);
    EXPECT_EQ(c.wServerType != 4, bMarks) << "a match room offers no marks";
}

INSTANTIATE_TEST_SUITE_P(Cases, KickMenu, ::testing::ValuesIn(kKickMenuCases),
                         [](const ::testing::TestParamInfo<KickMenuCase>& info) { return std::string(info.param.name); });

TEST(UserMenu, LongNamesAreCutNotOverrun)
{
    tagMenuFacts facts = Other();
    const std::wstring longName(300, L'名');
    facts.User.pszNickName = longName.c_str();
    tagUserMenu menu{};
    ConstructUserMenu(facts, menu);
    // With the name card, the separator and the copy line ahead of it, the talk line that holds
    // the name is the fourth. More than three entries are needed for the loop to reach it.
    ASSERT_GT(menu.nCount, 3);
    for (int i = 0; i < menu.nCount; ++i)
        EXPECT_LT(wcslen(menu.Items[i].szText), ARRAYSIZE(menu.Items[i].szText));
}

TEST(CompanionToggle, FriendAndDislikedMarksToggle)
{
    // All six pairings of three relations and two marks. Repeating the current mark returns to
    // CP_NORMAL; a different mark replaces the old one in a single step, as CP_DETEST marked
    // CP_FRIEND gives CP_FRIEND.
    struct
    {
        BYTE cbNow;
        BYTE cbMark;
        BYTE cbExpected;
    } const cases[] = {
        {CP_FRIEND, CP_FRIEND, CP_NORMAL}, {CP_NORMAL, CP_FRIEND, CP_FRIEND}, {CP_DETEST, CP_FRIEND, CP_FRIEND},
        {CP_DETEST, CP_DETEST, CP_NORMAL}, {CP_NORMAL, CP_DETEST, CP_DETEST}, {CP_FRIEND, CP_DETEST, CP_DETEST},
    };
    // The casts make the message show numbers, since a BYTE would be streamed as a character.
    for (const auto& c : cases)
        EXPECT_EQ(c.cbExpected, ToggledCompanion(c.cbNow, c.cbMark))
            << "relation " << int(c.cbNow) << " mark " << int(c.cbMark);
}

TEST(KickCheck, PlayingUsersAndAntiCheatRoomsHoldTheKickBack)
{
    // Equal member orders matter only under kRuleAvertCheat: 0 against 0 is sent without the rule,
    // 1 against 1 is ignored with it, and 2 against 1 is sent again. A higher order does not help
    // against a playing user, as the last row shows.
    struct
    {
        DWORD dwRule;
        BYTE cbOwnMember;
        BYTE cbUserMember;
        BYTE cbUserStatus;
        KickVerdict expected;
    } const cases[] = {
        {0, 0, 0, US_SIT, KickVerdict::Send},
        {0, 0, 0, US_PLAYING, KickVerdict::Playing},
        {kRuleAvertCheat, 1, 1, US_SIT, KickVerdict::Ignore},
        {kRuleAvertCheat, 2, 1, US_SIT, KickVerdict::Send},
        {kRuleAvertCheat, 2, 1, US_PLAYING, KickVerdict::Playing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.expected),
                  static_cast<int>(CheckKick(c.dwRule, c.cbOwnMember, c.cbUserMember, c.cbUserStatus)))
            << "rule " << c.dwRule << " members " << int(c.cbOwnMember) << "/" << int(c.cbUserMember) << " status "
            << int(c.cbUserStatus);
}
