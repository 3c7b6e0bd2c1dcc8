// The match messages of a match room (the fee and ticket questions, the match page's
// values, the description's password flag on the join button, the sign-up) and the item
// messages (the item table, notices and results, member orders, the horns).
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/manage/RoomManageTestSupport.h"

#include <cstring>

namespace RoomTest
{
namespace
{
// The match messages need no match room: a room of the match type reads the game's level
// file from the program folder, which the room tests share and leave without one.
class RoomMatch : public RoomManageTest
{
protected:
    // Order and rights are both zero and the other parameters keep their defaults, so the match
    // messages arrive in a GAME_GENRE_GOLD room where the own user is alone and has no master
    // powers.
    CRoomView* ServeForMatch() { return ServeMaster(0, 0); }
};
using RoomItems = RoomManageTest;

// Typed as UINT because it is compared with the recorded uType; the MB_ constants alone are
// signed, and EXPECT_EQ would then mix signed and unsigned operands.
constexpr UINT kYesNoInfo = MB_YESNO | MB_ICONINFORMATION;

// Builds a horn broadcast as the server would send it. lstrcpynW copies at most the field size
// less one character and always ends the copy, so a longer name or text is cut and never runs into
// the next field.
tagTrumpetMessage Trumpet(WORD wIndex, DWORD dwSender, LPCWSTR pszNick, LPCWSTR pszText)
{
    // The braces zero the record, so the bytes behind each text are defined when the whole
    // structure goes out.
    tagTrumpetMessage trumpet{};
    trumpet.wPropertyIndex = wIndex;
    trumpet.dwSendUserID = dwSender;
    trumpet.dwTrumpetColor = RGB(200, 30, 30);
    lstrcpynW(trumpet.szSendNickName, pszNick, ARRAYSIZE(trumpet.szSendNickName));
    lstrcpynW(trumpet.szTrumpetContent, pszText, ARRAYSIZE(trumpet.szTrumpetContent));
    return trumpet;
}

// Lays a text message out as the raw head followed directly by the text and its terminator. A text
// of 7 characters therefore adds (7 + 1) * 2 = 16 bytes behind the head. The head is copied byte
// by byte, so it has to be a plain structure without pointers.
std::vector<BYTE> TextMessage(const void* pHead, size_t nHead, const std::wstring& strText)
{
    std::vector<BYTE> bytes(nHead + (strText.size() + 1) * sizeof(WCHAR));
    std::memcpy(bytes.data(), pHead, nHead);
    std::memcpy(bytes.data() + nHead, strText.c_str(), (strText.size() + 1) * sizeof(WCHAR));
    return bytes;
}

// Each search starts one character after the last hit, so overlapping hits count too. The loop
// ends because find gives npos once the start lies beyond the text.
size_t Occurrences(const std::wstring& strText, const std::wstring& strPart)
{
    size_t nCount = 0;
    for (size_t nAt = strText.find(strPart); nAt != std::wstring::npos; nAt = strText.find(strPart, nAt + 1))
        ++nCount;
    return nCount;
}

// Items offered in rooms (issue area 4), as a server sends them.
std::vector<BYTE> PropertyTable(const std::vector<WORD>& indexes)
{
    // One count byte comes first and the records follow without a gap, so three items take 1 + 3 *
    // sizeof(tagPropertyInfo) bytes. The count has to fit a BYTE, which limits a table to 255
    // items.
    std::vector<BYTE> bytes(1 + indexes.size() * sizeof(tagPropertyInfo), 0);
    bytes[0] = BYTE(indexes.size());
    for (size_t i = 0; i < indexes.size(); ++i)
    {
        // Each record is filled in a local variable and then copied, because records start at
        // offset 1 in the buffer and writing through a cast pointer there would be misaligned.
        tagPropertyInfo info{};
        info.wIndex = indexes[i];
        info.wIssueArea = ROOM_PROPERTY_ISSUE_AREA;
        std::memcpy(bytes.data() + 1 + i * sizeof(tagPropertyInfo), &info, sizeof(info));
    }
    return bytes;
}
} // namespace

TEST_F(RoomMatch, AFeeIsAskedForAndOnlyYesPaysIt)
{
    CRoomView* pView = ServeForMatch();
    ASSERT_NE(pView, nullptr);
    // A fee of 0 asks nothing and sends nothing.
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_FEE, tagMatchValue{0});
    // That no box came up proves something only once the room has handled the message, so the test
    // settles before it looks.
    Settle();
    EXPECT_TRUE(m_ManageKit.Boxes.empty());

    m_ManageKit.m_nYesNoAnswer = IDNO;
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_FEE, tagMatchValue{50});
    Settle();
    // The kit's list grows over the whole test. Exactly one box here means the fee of 0 added
    // none, and index 0 is the question about the 50.
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"参赛将扣除报名费 50 元宝，确认要参赛吗？", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(kYesNoInfo, m_ManageKit.Boxes[0].uType);
    EXPECT_EQ(30u, m_ManageKit.Boxes[0].nElapse);

    m_ManageKit.m_nYesNoAnswer = IDYES;
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_FEE, tagMatchValue{50});
    ASSERT_TRUE(WaitForRequest(MDM_GR_MATCH, SUB_GR_MATCH_FEE));
    Settle();
    // The peer counts over the whole test, and both fee messages have been answered by now. A
    // single request means the Yes sent one and the earlier No sent none.
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_MATCH, SUB_GR_MATCH_FEE)) << "the No sent nothing";
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_MATCH, SUB_GR_MATCH_FEE, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
    tagMatchValue fee{};
    // The size is asserted before the copy: a shorter answer ends the test here, so memcpy cannot
    // read past the received bytes.
    ASSERT_EQ(sizeof(fee), request.Data.size());
    std::memcpy(&fee, request.Data.data(), sizeof(fee));
    // The answer carries the asked fee back, so a changed or zeroed amount would show here.
    EXPECT_EQ(50u, fee.dwValue);
}

TEST_F(RoomMatch, ATicketIsAskedForAndYesSendsTheEmptyAnswer)
{
    ASSERT_NE(nullptr, ServeForMatch());
    m_ManageKit.m_nYesNoAnswer = IDNO;
    SendAndSettle(MDM_GR_MATCH, SUB_GR_MATCH_TICKET, {});
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"参赛将需要入场券，确认要参赛吗？", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(kYesNoInfo, m_ManageKit.Boxes[0].uType);
    EXPECT_EQ(30u, m_ManageKit.Boxes[0].nElapse);
    // The No is checked on its own, before the Yes follows; a request counted later could not be
    // told from the one the Yes sends.
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_MATCH, SUB_GR_MATCH_TICKET));

    m_ManageKit.m_nYesNoAnswer = IDYES;
    m_Peer.Send(MDM_GR_MATCH, SUB_GR_MATCH_TICKET);
    ASSERT_TRUE(WaitForRequest(MDM_GR_MATCH, SUB_GR_MATCH_TICKET));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_MATCH, SUB_GR_MATCH_TICKET, request));
    // Unlike the fee, which comes back with its amount, the ticket is confirmed by the command
    // alone.
    EXPECT_TRUE(request.Data.empty());
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
}

TEST_F(RoomMatch, TheMatchPageTakesCountsStatusAndCountdown)
{
    CRoomView* pView = ServeForMatch();
    ASSERT_NE(pView, nullptr);
    // The reference is taken before any message arrives and is read again after each one, so the
    // checks see the values the room puts into its existing grid.
    CTableGridView& grid = pView->GetTableGridView();
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_NUMBER, tagMatchNumber{37, 120});
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_STATUS, tagMatchStatus{1});
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_VALUE, tagMatchValue{90});
    Settle();
    EXPECT_EQ(37u, grid.GetMatchNumberA());
    EXPECT_EQ(120u, grid.GetMatchNumberB());
    EXPECT_EQ(1, grid.GetMatchStatus());
    // The countdown may already be running while the test settles, so the value sent as 90 may
    // have dropped by up to two.
    EXPECT_GE(grid.GetMatchCountdown(), 88);
    EXPECT_LE(grid.GetMatchCountdown(), 90);

    // Wrong sizes are refused and change nothing.
    SendAndSettle(MDM_GR_MATCH, SUB_GR_MATCH_NUMBER, std::vector<BYTE>(7, 9));
    // The refused message was seven bytes of value 9. Had any of them been taken over, the first
    // number would no longer be 37.
    EXPECT_EQ(37u, grid.GetMatchNumberA());
    ASSERT_EQ(1u, Refusals().size());
    // A refusal line names the main and sub command, the received size and the reason. Seven bytes
    // are too few for a tagMatchNumber, so the reason is the size and not the content.
    EXPECT_EQ(L"refused 7/401 size 7 too-short", Refusals()[0]);
}

TEST_F(RoomMatch, TheDescriptionsPasswordFlagDecidesWhetherJoiningAsksForIt)
{
    CRoomView* pView = ServeForMatch();
    ASSERT_NE(pView, nullptr);
    tagMatchDesc desc{};
    desc.cbPassword = 1;
    // Every character of every title is overwritten, including the place where a terminator would
    // stand. The room has to give up the last character of each title for its own terminator,
    // which is why 15 are expected below.
    for (auto& title : desc.szTitle)
        for (WCHAR& ch : title)
            ch = L'赛'; // no terminator: the room's copy ends within its field
    lstrcpynW(desc.szDescribe[2], L"前三名有奖", 64);
    desc.dwValueA = 11;
    desc.dwValueB = 22;
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_DESC, desc);
    Settle();
    EXPECT_EQ(1, pView->GetMatchPassword());
    EXPECT_EQ(std::wstring(15, L'赛'), pView->GetMatchDesc().szTitle[3]);
    EXPECT_STREQ(L"前三名有奖", pView->GetMatchDesc().szDescribe[2]);
    EXPECT_EQ(22u, pView->GetMatchDesc().dwValueB);

    // The join button asks for the match password, which is cancelled here.
    pView->OnTableButtonClick(1);
    // The count is read straight after the click without settling, so the prompt has to open
    // inside the click call itself.
    EXPECT_EQ(1u, m_ManageKit.PasswordPrompts.size());
    // A sit-down request sent despite the cancel gets time to reach the peer before the count of
    // zero is checked.
    Settle();
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_SITDOWN));

    // The same description goes out again with only the flag changed, so the different outcome of
    // the second click can come from nothing else.
    desc.cbPassword = 0;
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_DESC, desc);
    Settle();
    pView->OnTableButtonClick(1);
    EXPECT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    // Prompts add up over the test; the count staying at 1 shows the second click went straight to
    // the sit-down request.
    EXPECT_EQ(1u, m_ManageKit.PasswordPrompts.size());
}

TEST_F(RoomMatch, SigningUpSendsTheEmptySignUp)
{
    CRoomView* pView = ServeForMatch();
    ASSERT_NE(pView, nullptr);
    // Button 2 is the sign-up, while button 1 in the password test above is the join.
    pView->OnTableButtonClick(2);
    ASSERT_TRUE(WaitForRequest(MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
}

TEST_F(RoomMatch, AwardsAreCutToSixPlaces)
{
    CRoomView* pView = ServeForMatch();
    ASSERT_NE(pView, nullptr);
    tagMatchAwards awards{};
    // The count claims 40 places though the record has room for six, so the room must not use it
    // as a loop bound or index before it is cut.
    awards.dwCount = 40;
    // _snwprintf writes no terminator when the text fills the limit. These titles have three
    // characters, far below 16, and the record was zeroed, so each one ends properly.
    for (int i = 0; i < 6; ++i)
        _snwprintf(awards.szTitle[i], 16, L"第%d名", i + 1);
    lstrcpynW(awards.szDescribe[5], L"安慰奖", 64);
    awards.dwValueA = 3;
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_AWARDS, awards);
    Settle();
    // This has to be a reference to the room's own record: the checks after the second message
    // read through it without fetching it again.
    const tagMatchAwards& kept = pView->GetMatchAwards();
    EXPECT_EQ(6u, kept.dwCount);
    EXPECT_STREQ(L"第6名", kept.szTitle[5]);
    EXPECT_STREQ(L"安慰奖", kept.szDescribe[5]);
    EXPECT_EQ(3u, kept.dwValueA);

    // A shorter list clears what the longer one left.
    awards = {};
    awards.dwCount = 1;
    lstrcpynW(awards.szTitle[0], L"冠军", 16);
    m_Peer.SendRecord(MDM_GR_MATCH, SUB_GR_MATCH_AWARDS, awards);
    Settle();
    EXPECT_EQ(1u, kept.dwCount);
    EXPECT_STREQ(L"冠军", kept.szTitle[0]);
    // Place 5 was filled by the first list and lies beyond the new count of 1, so a leftover would
    // show exactly here.
    EXPECT_STREQ(L"", kept.szTitle[5]);
}

TEST_F(RoomItems, TheItemTableIsKeptAndTheHornButtonNeedsAHorn)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    // No item table yet: no horns to use.
    Command(1066);
    // Command returns when the room has handled it, so the box can be checked without settling.
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"当前喇叭功能未启用！", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_ManageKit.Boxes[0].uType);
    EXPECT_EQ(30u, m_ManageKit.Boxes[0].nElapse);

    // Only 18 is a horn among the three; 3 and 7 are gifts. With the horn in the middle, the later
    // checks cover both the kept order (position 1 is 18) and the bar leaving it out (two gifts of
    // three items).
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, PropertyTable({3, 18, 7}));
    EXPECT_EQ(3, pView->GetPropertyCount());
    EXPECT_EQ(18, pView->GetPropertyInfo(1).wIndex);
    EXPECT_EQ(2, pView->GetWaresBar().GetGiftCount()) << "the bar shows the gifts, not the horn";
    EXPECT_EQ(0, pView->GetWaresBar().GetPropCount());
    Command(1066);
    EXPECT_EQ(1u, m_ManageKit.Boxes.size()) << "a small horn is sold here";
    ASSERT_NE(nullptr, pView->GetTrumpetDialog());
    EXPECT_NE(FALSE, ::IsWindowVisible(pView->GetTrumpetDialog()->m_hWnd)) << "the horn dialog shows";

    // A count that disagrees with the records is refused; the table stays.
    std::vector<BYTE> bad = PropertyTable({1, 2});
    // The count byte now promises three records while the bytes hold two, so a room that trusted
    // it would read one record past the end.
    bad[0] = 3;
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, bad);
    EXPECT_EQ(3, pView->GetPropertyCount());
}

TEST_F(RoomItems, NoticesShowTheirTextResultsTheirIcon)
{
    ASSERT_NE(nullptr, ServeMaster(0, 0));
    const tagPropertyMessageHead notice{1, 0};
    SendAndSettle(MDM_GR_USER, SUB_GR_PROPERTY_MESSAGE, TextMessage(&notice, sizeof(notice), L"有人送你一朵花"));
    // Kind 2 belongs to the game client; none runs, so the room shows it.
    const tagPropertyMessageHead clientNotice{2, 0};
    SendAndSettle(MDM_GR_USER, SUB_GR_PROPERTY_MESSAGE, TextMessage(&clientNotice, sizeof(clientNotice), L"游戏里的道具"));
    // The first field decides the icon of a result: 5, like anything but zero, stands for a
    // failure and gives the error icon, while 0 gives the information icon.
    const tagRoomRequestFailure failed{5};
    SendAndSettle(MDM_GR_USER, SUB_GR_PROPERTY_NOTICE, TextMessage(&failed, sizeof(failed), L"道具使用失败"));
    const tagRoomRequestFailure done{0};
    SendAndSettle(MDM_GR_USER, SUB_GR_PROPERTY_NOTICE, TextMessage(&done, sizeof(done), L"道具使用成功"));
    SendAndSettle(MDM_GR_USER, SUB_GR_PROPERTY_IGNORED, std::vector<BYTE>(9, 1));

    // Four boxes for five messages: the ignored one shows nothing, and the empty refusal list at
    // the end proves it is not treated as malformed either. Each message is settled before the
    // next, so the boxes stand in sending order.
    ASSERT_EQ(4u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"有人送你一朵花", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_ManageKit.Boxes[0].uType);
    EXPECT_EQ(L"游戏里的道具", m_ManageKit.Boxes[1].strText);
    EXPECT_EQ(L"道具使用失败", m_ManageKit.Boxes[2].strText);
    EXPECT_EQ(UINT(MB_ICONERROR), m_ManageKit.Boxes[2].uType);
    EXPECT_EQ(10u, m_ManageKit.Boxes[2].nElapse);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_ManageKit.Boxes[3].uType);
    EXPECT_EQ(10u, m_ManageKit.Boxes[3].nElapse);
    EXPECT_TRUE(Refusals().empty());
}

TEST_F(RoomItems, AMemberOrderChangesAKnownUserOnly)
{
    CRoomView* pView = ServeMaster(0, 0, {OtherUser(2002, L"新会员", INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    // User 2002 is in the room and 9999 is not. The second message must neither change somebody
    // else nor create a user, which the unchanged own order and the count of two confirm.
    m_Peer.SendRecord(MDM_GR_USER, SUB_GR_MEMBER_ORDER, tagMemberOrderUpdate{2002, 4});
    m_Peer.SendRecord(MDM_GR_USER, SUB_GR_MEMBER_ORDER, tagMemberOrderUpdate{9999, 5});
    Settle();
    EXPECT_EQ(4, User(2002)->GetMemberOrder());
    EXPECT_EQ(0, User(kOwnUserID)->GetMemberOrder());
    EXPECT_EQ(2u, pView->GetUserManager()->GetActiveUserCount());
}

TEST_F(RoomItems, HornsShowInTheChatAndTheOwnOnesCountDown)
{
    CRoomView* pView = ServeMaster(0, 0, {OtherUser(2002, L"大嗓门", INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    // The reference points into the own user's extra data, so writing it sets the starting stock
    // and the later reads see what the room took off. It holds only as long as that user item
    // lives.
    DWORD& dwCounters = *pView->GetMeUserItem()->GetExtraData();
    dwCounters = MAKELONG(3, 1); // three small horns, one big

    m_Peer.SendRecord(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, Trumpet(18, 2002, L"大嗓门", L"小喇叭喊一声"));
    m_Peer.SendRecord(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, Trumpet(19, kOwnUserID, L"快乐玩家", L"大喇叭广播"));
    m_Peer.SendRecord(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, Trumpet(18, kOwnUserID, L"快乐玩家", L"我的小喇叭"));
    Settle();
    // The horn lines name the sender and the horn (the text itself goes through the chat's
    // expressions).
    const std::wstring strChat = ChatText();
    // Each search starts where the last hit was found. This ties every horn's name to a sender
    // named before it and keeps the big horn's check away from the earlier line.
    const size_t nSmall = strChat.find(L"大嗓门");
    ASSERT_NE(std::wstring::npos, nSmall);
    EXPECT_NE(std::wstring::npos, strChat.find(L"发小喇叭", nSmall));
    const size_t nBig = strChat.find(L"快乐玩家", nSmall);
    ASSERT_NE(std::wstring::npos, nBig);
    EXPECT_NE(std::wstring::npos, strChat.find(L"发大喇叭", nBig));
    // Two small horns were shown but only one was the own user's, so the low word goes from 3 to 2
    // and not to 1.
    EXPECT_EQ(2, LOWORD(dwCounters)) << "the own small horn counts down";
    EXPECT_EQ(0, HIWORD(dwCounters)) << "the own big horn counts down";

    // Out of horns: nothing wraps round.
    m_Peer.SendRecord(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, Trumpet(19, kOwnUserID, L"快乐玩家", L"再来一次"));
    // Neither horn: refused.
    m_Peer.SendRecord(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, Trumpet(20, 2002, L"大嗓门", L"不是喇叭"));
    Settle();
    // The big horn's counter was already 0. Taking one off the high word regardless would turn
    // 0x00000002 into 0xFFFF0002, so the room has to test for zero first.
    EXPECT_EQ(0, HIWORD(dwCounters));
    EXPECT_EQ(2, LOWORD(dwCounters));
    // The horn is still shown although the counter was used up; the counter does not decide
    // whether a broadcast appears.
    EXPECT_EQ(2u, Occurrences(ChatText(), L"发大喇叭"));
    EXPECT_EQ(2u, Occurrences(ChatText(), L"发小喇叭")) << "index 20 shows nothing";
    ASSERT_EQ(1u, Refusals().size());
    // The record has its full size, so the refusal comes from index 20, which is neither 18 nor
    // 19.
    EXPECT_EQ(L"refused 3/305 size 586 out-of-range", Refusals()[0]);
}

TEST_F(RoomItems, TheHornRequestCarriesAreaIndexColourAndText)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    // Index 17 is turned down before anything is sent. The count of one further down confirms it,
    // since a request for 17 would have made it two.
    EXPECT_FALSE(pView->SendTrumpetRequest(17, 0, L"不是喇叭"));
    ASSERT_TRUE(pView->SendTrumpetRequest(19, RGB(1, 2, 3), L"大家好"));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET));
    Settle();
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
    tagTrumpetRequest sent{};
    ASSERT_EQ(sizeof(sent), request.Data.size());
    std::memcpy(&sent, request.Data.data(), sizeof(sent));
    EXPECT_EQ(4, sent.cbRequestArea);
    EXPECT_EQ(19, sent.wPropertyIndex);
    // RGB(1, 2, 3) is 0x00030201. Three different parts make a swap of red and blue visible, which
    // a grey would hide.
    EXPECT_EQ(DWORD(RGB(1, 2, 3)), sent.dwTrumpetColor);
    EXPECT_STREQ(L"大家好", sent.szTrumpetContent);
}
} // namespace RoomTest
