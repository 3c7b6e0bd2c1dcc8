// The private-chat window as a real window beside a room served over real TCP by the room
// view's scripted peer: what it opens on, the requests its sends put on the room's socket,
// the whispers it shows, the users that leave, the rights an expression needs, the history
// it keeps through the store, its keyed buttons drawn without the colour key, the input's
// frame, and a screenshot with a few exchanged lines.
#include <winsock2.h>
#include <windows.h>

#include <richedit.h>

#include "lobby/room/ChatHistory.h"
#include "lobby/room/ChatHistoryArchive.h"
#include "lobby/room/DlgWhisper.h"
#include "lobby/room/res/WhisperResource.h"
#include "tests/foyer/room/view/ColourKeyPixels.h"
#include "tests/foyer/room/view/RoomViewTestSupport.h"
#include "tests/foyer/room/whisper/WhisperTestSupport.h"
#include "tests/support/ArtFiles.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"

#include <memory>

namespace RoomTest
{
namespace
{
using namespace WhisperTest;

// The own user's game id here is this program's own, so its history folder is too.
constexpr DWORD kWhisperOwnGameID = 660001;
// Peer users are expected to have the game id 880000 plus their user id, so this partner's history
// file is 882002.kivc. The own user id must stay below these, since the record for several members
// is checked in descending order.
constexpr DWORD kPartnerID = 2002;
constexpr DWORD kSecondID = 2003;
constexpr DWORD kThirdID = 2004;
constexpr DWORD kMasterID = 2009;

// An expression with nothing but an index bound to it, enough to drive OnExpressionSelect although
// the fixture's expression manager lists none.
class CTestExpression : public CExpression
{
public:
    explicit CTestExpression(WORD wIndex) { BindExpression(wIndex, tagExpressionInfo{}); }
};

// IsLinkAt takes an offset in this string as a character position in the view, so the string must
// hold the view's text from its first character and unaltered.
std::wstring TextOf(CRichEditMessage& view)
{
    CString text;
    view.GetTextRange(0, -1, text);
    return static_cast<LPCWSTR>(text);
}

// Counts places that do not overlap: "aa" is found once in "aaa". The part must not be empty, or
// the search would stand still and never end.
size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Whether the first character of the first place the text shows in the view is a link.
bool IsLinkAt(CRichEditMessage& view, const std::wstring& part)
{
    const std::wstring text = TextOf(view);
    const size_t at = text.find(part);
    if (at == std::wstring::npos)
        return false;
    // One selected character gives a definite answer; a longer selection could mix linked and
    // plain text. The character tested is the first of the part, so callers begin the part with
    // the character they ask about.
    view.SetSel(static_cast<LONG>(at), static_cast<LONG>(at + 1));
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_LINK;
    view.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    // Drops the selection again, so the view is not left with a marked character.
    view.SetSel(-1, -1);
    return (cf.dwEffects & CFE_LINK) != 0;
}

std::wstring CaptionOf(CWnd& wnd)
{
    WCHAR szText[300] = {};
    ::GetWindowTextW(wnd.m_hWnd, szText, ARRAYSIZE(szText));
    return szText;
}

// The usual course of a test is Serve, which brings up the room with its users, then Open, which
// gives a window the room's socket, view and user items, then actions on the window and checks on
// the scripted peer's requests. Open needs a served room, because it reads the own user and the
// partners from it.
class WhisperWindow : public RoomViewTest
{
protected:
    void SetUp() override
    {
        RoomViewTest::SetUp();
        // Deleted before the test as well as after it, because a file left by a run that broke off
        // would be loaded as the partner's history and upset the message counts.
        KivTest::DeleteTree(OwnFolder(kWhisperOwnGameID));
        m_ParameterGlobal.bSendWhisperByEnter = 1;
        m_ParameterGlobal.bSaveWhisperChat = 1;
        m_ParameterGlobal.bAutoShowWhisper = 0;
        // This colour is expected in the sent records, so the tests that compare bytes rely on it.
        m_ParameterGlobal.crWhisperTX = RGB(0, 0, 255);
    }
    void TearDown() override
    {
        // The windows hold pointers to the room, its socket and its users, so they go before the
        // base class takes the room down. The history folder is deleted last, which also catches a
        // file written while things close.
        m_Windows.clear();
        RoomViewTest::TearDown();
        KivTest::DeleteTree(OwnFolder(kWhisperOwnGameID));
    }

    static RoomWire::tagPeerUser Own()
    {
        RoomWire::tagPeerUser own = OwnUser();
        own.dwGameID = kWhisperOwnGameID;
        return own;
    }
    static RoomWire::tagPeerUser Partner() { return OtherUser(kPartnerID, L"牛魔王", INVALID_TABLE, INVALID_CHAIR, US_FREE); }

    // The room served with the own user, the partner and any others.
    CRoomView* Serve(std::vector<RoomWire::tagPeerUser> others = {}, DWORD dwServerRule = 0, DWORD dwUserRight = 0,
                     RoomWire::tagPeerUser own = Own())
    {
        // The partner is put in front of the others, so each test has one without naming it. The
        // vector is taken by value, which leaves the caller's list as it was.
        others.insert(others.begin(), Partner());
        return EnterAndServe(own, others, dwServerRule, dwUserRight);
    }

    IClientUserItem* Item(DWORD dwUserID) { return Room()->GetUserManager()->SearchUserByUserID(dwUserID); }
    IClientUserItem* OwnItem() { return Room()->GetMeUserItem(); }

    // A window given what the room gives one, opened on the own user and these others.
    CDlgWhisper* Open(const std::vector<DWORD>& partners, CDlgWhisper* pWhisper = nullptr, DWORD dwConversation = 0)
    {
        // Without a window given, a new one is made and kept until TearDown, so the returned
        // pointer stays good through the test even after the window itself is closed. Giving an
        // earlier window back opens the same object again.
        if (pWhisper == nullptr)
        {
            m_Windows.push_back(std::make_unique<CDlgWhisper>());
            pWhisper = m_Windows.back().get();
        }
        // The store is shared by the test's windows and gets its own user once; later calls leave
        // it as it is.
        if (m_Store.GetMySelfUserItem() == nullptr)
            m_Store.SetMySelfUserItem(OwnItem());
        // The setters come before CreateWhisperWnd, because creation already uses what they give:
        // the partner's history is there as soon as it returns.
        pWhisper->SetTCPSocket(Room()->GetRoomSocket());
        pWhisper->SetRoomView(Room());
        pWhisper->SetMySelfUserItem(OwnItem());
        pWhisper->SetChatHistoryManager(&m_Store);
        pWhisper->SetUserRight(Room()->GetUserRight());
        // The own user goes first and so becomes member 0; the partners follow in the order given.
        std::vector<IClientUserItem*> users{OwnItem()};
        for (DWORD dwUserID : partners)
            users.push_back(Item(dwUserID));
        pWhisper->CreateWhisperWnd(dwConversation, users.data(), static_cast<WORD>(users.size()),
                                   CWnd::GetDesktopWindow());
        // Creation leaves a new window hidden, and the tests that capture pixels or press keys
        // need it on screen.
        if (pWhisper->m_hWnd != nullptr)
            pWhisper->ShowWindow(SW_SHOW);
        KivTest::Pump(20, KivTest::PumpMode::PreTranslate);
        return pWhisper;
    }

    // Replaces whatever the input held, so text left from a step that sent nothing does not run
    // into the next one.
    void Type(CDlgWhisper* pWhisper, const std::wstring& text) { pWhisper->GetInputEdit().SetWindowText(text.c_str()); }
    void Click(CDlgWhisper* pWhisper, UINT uID)
    {
        // Sent, not posted: the window's handler has finished when Click returns, so its effects
        // on the window can be checked at once. What goes over the socket still has to be waited
        // for.
        pWhisper->SendMessage(WM_COMMAND, MAKEWPARAM(uID, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(pWhisper->m_hWnd, uID)));
    }
    void PressKey(CDlgWhisper* pWhisper, WPARAM wKey)
    {
        ::PostMessageW(pWhisper->GetInputEdit().m_hWnd, WM_KEYDOWN, wKey, 1);
        // The key is posted and then pumped so that it passes through the message loop and its
        // pre-translation. A sent message would go straight to the input's window procedure and
        // skip that step.
        KivTest::Pump(30, KivTest::PumpMode::PreTranslate);
    }

    // The lobby's expressions (none listed here): the views write chat text through them.
    CExpressionManager m_Expressions;
    // Enter with the left Control key down in the keyboard's state.
    void PressControlEnter(CDlgWhisper* pWhisper)
    {
        ::keybd_event(VK_LCONTROL, 0, 0, 0);
        // keybd_event only queues the key, so the Enter must wait until Control really reads as
        // down. Posting a WM_KEYDOWN for Control would not do, since a posted message leaves the
        // keyboard's state unchanged.
        WaitFor([] { return (::GetAsyncKeyState(VK_LCONTROL) & 0x8000) != 0; }, 2000);
        PressKey(pWhisper, VK_RETURN);
        ::keybd_event(VK_LCONTROL, 0, KEYEVENTF_KEYUP, 0);
        // Waits for the release too, or a plain Enter pressed next could still count as
        // Ctrl+Enter.
        WaitFor([] { return (::GetAsyncKeyState(VK_LCONTROL) & 0x8000) == 0; }, 2000);
    }

    // Declared before m_Windows, so the reverse order of destruction lets the store outlive
    // windows that may hold a history from it.
    CChatHistoryManager m_Store;
    std::vector<std::unique_ptr<CDlgWhisper>> m_Windows;
};

// What the window sends for a one-to-one text, byte for byte.
std::vector<BYTE> WhisperBytes(const std::wstring& text, DWORD crColor, DWORD dwTargetID)
{
    // The length is in bytes and includes the terminating null: two characters give (2 + 1) * 2 =
    // 6.
    const WORD wLength = static_cast<WORD>((text.size() + 1) * 2);
    // The text area is twice as long as the length field says, and what the text does not fill
    // stays zero. For two characters that makes 10 + 2 * 6 = 22 bytes: ten of header, four of text
    // and eight zeros.
    std::vector<BYTE> bytes(10 + 2 * wLength, 0);
    // Length at 0, colour at 2, target at 6, text at 10. The colour and target do not lie on
    // four-byte boundaries, so they are copied in, not stored through a DWORD pointer.
    std::memcpy(bytes.data(), &wLength, 2);
    std::memcpy(bytes.data() + 2, &crColor, 4);
    std::memcpy(bytes.data() + 6, &dwTargetID, 4);
    std::memcpy(bytes.data() + 10, text.data(), text.size() * 2);
    return bytes;
}
} // namespace

TEST_F(WhisperWindow, OpensHiddenOnItsUsersWithThePromptAndThePartnersHistory)
{
    ASSERT_NE(Serve(), nullptr);
    // Made by hand and not through Open, because the test looks at the window before it is created
    // and before anything shows it.
    auto pWhisper = std::make_unique<CDlgWhisper>();
    m_Store.SetMySelfUserItem(OwnItem());
    pWhisper->SetMySelfUserItem(OwnItem());
    pWhisper->SetRoomView(Room());
    pWhisper->SetChatHistoryManager(&m_Store);
    EXPECT_TRUE(pWhisper->IsWhisperIdle());
    IClientUserItem* users[] = {OwnItem(), Item(kPartnerID)};
    ASSERT_TRUE(pWhisper->CreateWhisperWnd(0, users, 2, CWnd::GetDesktopWindow()));
    ASSERT_NE(pWhisper->m_hWnd, nullptr);
    EXPECT_FALSE(pWhisper->IsWindowVisible());
    // The desktop is passed as the parent, yet the result is a top-level window with no parent.
    EXPECT_EQ(::GetParent(pWhisper->m_hWnd), nullptr);
    EXPECT_EQ(CaptionOf(*pWhisper), L"私聊");
    EXPECT_EQ(pWhisper->GetMemberCount(), 2);
    EXPECT_FALSE(pWhisper->IsWhisperIdle());
    // The ids are given in another order than the window was opened with: the comparison goes by
    // membership. The next two checks vary one thing each, first a different member with the same
    // count, then a matching start with too few.
    DWORD ids[] = {kPartnerID, kOwnUserID};
    EXPECT_TRUE(pWhisper->IsSameConversation(ids, 2));
    DWORD others[] = {kPartnerID, kSecondID};
    EXPECT_FALSE(pWhisper->IsSameConversation(others, 2));
    EXPECT_FALSE(pWhisper->IsSameConversation(ids, 1));
    // 880000 + 2002, so the history belongs to the other user's game id and not to the user id.
    EXPECT_EQ(pWhisper->GetHistoryPartner(), 880000 + kPartnerID);
    ASSERT_NE(pWhisper->GetChatHistory(), nullptr);
    EXPECT_EQ(pWhisper->GetChatHistory()->GetTargetGameID(), 880000 + kPartnerID);
    EXPECT_EQ(pWhisper->GetFriendImage(), UINT(IDB_WHISPER_FRIEND_OFF));
    EXPECT_EQ(pWhisper->GetInputEdit().GetLimitText(), UINT(CDlgWhisper::kInputChars));
    EXPECT_NE(TextOf(pWhisper->GetMessageView()).find(L"请勿在私聊中相信任何形式的中奖信息，请勿向任何人透露您的密码！"),
              std::wstring::npos);
    CRect rc;
    pWhisper->GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(545, 425));

    // Reopened on the same object: the caption names the room.
    pWhisper->CreateWhisperWnd(0, users, 2, CWnd::GetDesktopWindow());
    EXPECT_EQ(CaptionOf(*pWhisper), L"[ 新手房 ] － 私聊");
    // Destroying the window ends the conversation, not the object: the members and the history are
    // dropped and it is idle again, ready for another opening.
    pWhisper->DestroyWindow();
    EXPECT_TRUE(pWhisper->IsWhisperIdle());
    EXPECT_EQ(pWhisper->GetMemberCount(), 0);
    EXPECT_EQ(pWhisper->GetChatHistory(), nullptr);
}

TEST_F(WhisperWindow, ATextReachesTheRoomServerAsTheWhisperRecordAndShowsOnlyWithTheEcho)
{
    ASSERT_NE(Serve(), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    // The lengths sit around the points where the size field changes: 63 characters give 128
    // bytes, 64 give 130, and 127, the most the input takes, give 256, which needs the field's
    // high byte.
    const struct
    {
        std::wstring typed;
        std::wstring sent;
    } cases[] = {
        {L"你好", L"你好"},
        {std::wstring(63, L'a'), std::wstring(63, L'a')},
        {std::wstring(64, L'b'), std::wstring(64, L'b')},
        {std::wstring(127, L'c'), std::wstring(127, L'c')},
        // More than the input takes is cut to what it takes.
        {std::wstring(200, L'd'), std::wstring(127, L'd')},
    };
    // A running total, since the peer's count is not reset between cases; waiting for the next
    // number keeps an earlier request from passing for this one.
    size_t nSent = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed.size());
        Type(pWhisper, c.typed);
        Click(pWhisper, IDC_WHISPER_SEND);
        ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_WISPER_CHAT, ++nSent));
        tagPeerRequest request;
        ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_WISPER_CHAT, request));
        EXPECT_EQ(request.Verdict, WireVerdict::Accepted);
        EXPECT_EQ(request.Data, WhisperBytes(c.sent, RGB(0, 0, 255), kPartnerID));
        EXPECT_EQ(pWhisper->GetInputEdit().GetWindowTextLength(), 0);
        // Sending clears the input but shows nothing. A line added here would appear twice once
        // the server's echo arrives.
        EXPECT_EQ(TextOf(pWhisper->GetMessageView()).find(c.sent), std::wstring::npos);
    }

    // The server's echo is what shows the own line.
    pWhisper->OnEventWhisperChat(OwnItem(), L"你好", RGB(0, 0, 255));
    EXPECT_NE(TextOf(pWhisper->GetMessageView()).find(L"你好"), std::wstring::npos);
    ASSERT_EQ(pWhisper->GetChatHistory()->GetMsgItemCount(), 1);
    EXPECT_TRUE(pWhisper->GetChatHistory()->GetMsgItem(0)->IsMySelfString());

    // Nothing typed: the grey prompt, nothing sent.
    Type(pWhisper, L"");
    Click(pWhisper, IDC_WHISPER_SEND);
    // Gives a wrongly sent request time to reach the peer. Without the wait the count would be
    // right simply because nothing had arrived yet.
    Settle();
    EXPECT_EQ(m_Peer.CountRequests(MDM_GR_USER, SUB_GR_WISPER_CHAT), nSent);
    EXPECT_NE(TextOf(pWhisper->GetMessageView()).find(L"发送内容不能为空，请输入内容"), std::wstring::npos);
}

TEST_F(WhisperWindow, TheSendKeyIsTheChosenOneAndEscapeNeverCloses)
{
    ASSERT_NE(Serve(), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    pWhisper->GetInputEdit().SetFocus();

    Type(pWhisper, L"回车");
    // The first press works with Enter as the send key, which SetUp has chosen.
    PressKey(pWhisper, VK_RETURN);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_WISPER_CHAT, 1));

    // Ctrl+Enter chosen: Enter alone sends nothing.
    pWhisper->SendMessage(WM_COMMAND, IDM_WHISPER_SEND_CTRL_ENTER, 0);
    EXPECT_EQ(m_ParameterGlobal.bSendWhisperByEnter, 0);
    Type(pWhisper, L"不发");
    PressKey(pWhisper, VK_RETURN);
    // The unsent text is still in the input, and the next Type replaces it. That the count stays
    // at 1 shows Enter alone did nothing for the socket.
    Settle();
    EXPECT_EQ(m_Peer.CountRequests(MDM_GR_USER, SUB_GR_WISPER_CHAT), 1u);

    // Ctrl held (as the keyboard's state says): Ctrl+Enter sends now.
    Type(pWhisper, L"控制回车");
    PressControlEnter(pWhisper);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_WISPER_CHAT, 2));

    // A dialog normally turns Escape into IDCANCEL, and IDCANCEL does close this window, so the
    // key has to be stopped on its way.
    PressKey(pWhisper, VK_ESCAPE);
    EXPECT_TRUE(::IsWindow(pWhisper->m_hWnd));
    pWhisper->SendMessage(WM_COMMAND, IDM_WHISPER_SEND_ENTER, 0);
    EXPECT_EQ(m_ParameterGlobal.bSendWhisperByEnter, 1);

    // Enter chosen: Ctrl+Enter sends nothing.
    Type(pWhisper, L"也不发");
    // The count stays at 2, one from plain Enter and one from Ctrl+Enter, so each choice excludes
    // the other key.
    PressControlEnter(pWhisper);
    Settle();
    EXPECT_EQ(m_Peer.CountRequests(MDM_GR_USER, SUB_GR_WISPER_CHAT), 2u);
}

TEST_F(WhisperWindow, NewsRaisesAHiddenWindowOrQueuesItWithTheFrame)
{
    ASSERT_NE(Serve(), nullptr);
    // Built without Open, which would show the window, and without a history store, which the last
    // checks of the test rely on.
    auto pWhisper = std::make_unique<CDlgWhisper>();
    pWhisper->SetMySelfUserItem(OwnItem());
    pWhisper->SetRoomView(Room());
    IClientUserItem* users[] = {OwnItem(), Item(kPartnerID)};
    pWhisper->CreateWhisperWnd(0, users, 2, CWnd::GetDesktopWindow());
    ASSERT_FALSE(pWhisper->IsWindowVisible());

    m_ParameterGlobal.bAutoShowWhisper = 0;
    // Counted from what the frame already holds, so the check does not assume an empty queue.
    const int nPending = m_pFrame->GetPendingWhisperCount();
    pWhisper->OnEventWhisperChat(Item(kPartnerID), L"在吗", 0);
    EXPECT_FALSE(pWhisper->IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetPendingWhisperCount(), nPending + 1);
    // Takes the window out of the frame's queue, so the count is back at its start and the second
    // half can show that raising a window adds nothing to it.
    m_pFrame->RemovePendingWhisper(pWhisper.get());

    m_ParameterGlobal.bAutoShowWhisper = 1;
    // The added question mark sets this text apart from the first one, so finding it in the view
    // proves that the second whisper was shown.
    pWhisper->OnEventWhisperChat(Item(kPartnerID), L"在吗？", 0);
    EXPECT_TRUE(pWhisper->IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetPendingWhisperCount(), nPending);
    // Without a history store the conversation still works.
    EXPECT_EQ(pWhisper->GetChatHistory(), nullptr);
    EXPECT_NE(TextOf(pWhisper->GetMessageView()).find(L"在吗？"), std::wstring::npos);
}

TEST_F(WhisperWindow, AConversationOfSeveralSendsEveryMemberInDescendingOrder)
{
    ASSERT_NE(Serve({OtherUser(kSecondID, L"白骨精", INVALID_TABLE, INVALID_CHAIR, US_FREE)}), nullptr);
    // The 7 is the conversation id, which must come back in the sent header. With two others there
    // is no single partner, hence no history partner and no history.
    CDlgWhisper* pWhisper = Open({kPartnerID, kSecondID}, nullptr, 7);
    EXPECT_EQ(pWhisper->GetHistoryPartner(), 0u);
    EXPECT_EQ(pWhisper->GetChatHistory(), nullptr);
    EXPECT_EQ(CaptionOf(*pWhisper), L"私聊");

    Type(pWhisper, L"大家好");
    Click(pWhisper, IDC_WHISPER_SEND);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_WISPER_MULTI));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_WISPER_MULTI, request));
    EXPECT_EQ(request.Verdict, WireVerdict::Accepted);
    const std::wstring text = L"大家好";
    const WORD wLength = static_cast<WORD>((text.size() + 1) * 2);
    // The header is the length, three DWORDs and sixteen member ids: 2 + 12 + 64 = 78 bytes. Three
    // characters give a length of 8, so the record is 78 + 16 = 94 bytes, with the text area twice
    // the length as in the one-to-one record.
    ASSERT_EQ(request.Data.size(), 78u + 2 * wLength);
    tagWisperMultiHead head{};
    std::memcpy(&head, request.Data.data(), sizeof(head));
    EXPECT_EQ(head.wChatLength, wLength);
    EXPECT_EQ(head.dwChatColor, RGB(0, 0, 255));
    EXPECT_EQ(head.dwSendUserID, kOwnUserID);
    EXPECT_EQ(head.dwConversationID, 7u);
    // The whole array is compared, so the thirteen unused places must be zero, not merely ignored.
    // The own user is listed among the members.
    const DWORD expected[16] = {kSecondID, kPartnerID, kOwnUserID};
    EXPECT_EQ(std::memcmp(head.dwMemberID, expected, sizeof(expected)), 0);
    EXPECT_EQ(std::wstring(reinterpret_cast<const WCHAR*>(request.Data.data() + 78), text.size()), text);
    // Behind the six bytes of text the remaining ten must be zero, so nothing left over in a
    // buffer goes out with the message.
    for (size_t i = 78 + text.size() * 2; i < request.Data.size(); ++i)
        ASSERT_EQ(request.Data[i], 0) << i;

    // A member added joins the conversation once.
    CDlgWhisper* pPair = Open({kPartnerID});
    pPair->AddConversationUser(Item(kSecondID));
    // The second call for the same user must change nothing: three members stay three, and the
    // view gets no second line about joining.
    pPair->AddConversationUser(Item(kSecondID));
    EXPECT_EQ(pPair->GetMemberCount(), 3);
    EXPECT_EQ(CountOf(TextOf(pPair->GetMessageView()), L"白骨精］加入了本次会话"), 1u);
    EXPECT_TRUE(IsLinkAt(pPair->GetMessageView(), L"白骨精］加入"));
    EXPECT_EQ(CaptionOf(*pPair), L"[ 新手房 ] － 多人聊天");

    // An expression among several goes nowhere.
    CTestExpression expression(3);
    // The expression record has room for a single target id, so with two others in the
    // conversation nothing may be sent.
    pWhisper->OnExpressionSelect(&expression, nullptr);
    Settle();
    EXPECT_EQ(m_Peer.CountRequests(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION), 0u);
}

TEST_F(WhisperWindow, AConversationKeepsItsFirstSixteenUsers)
{
    std::vector<RoomWire::tagPeerUser> others;
    std::vector<DWORD> ids{kPartnerID};
    // With the own user and the partner this offers 21 users for sixteen places.
    for (DWORD i = 0; i < 19; ++i)
    {
        others.push_back(OtherUser(3000 + i, (L"玩家" + std::to_wstring(i)).c_str(), INVALID_TABLE, INVALID_CHAIR,
                                   US_FREE));
        ids.push_back(3000 + i);
    }
    ASSERT_NE(Serve(others), nullptr);
    CDlgWhisper* pWhisper = Open(ids);
    ASSERT_EQ(pWhisper->GetMemberCount(), CDlgWhisper::kMaxMembers);
    EXPECT_EQ(pWhisper->GetMemberUserItem(0), OwnItem());
    EXPECT_EQ(pWhisper->GetMemberUserItem(1)->GetUserID(), kPartnerID);
    // The own user is 0 and the partner 1, so user 3000 is at 2 and place 15 holds 3000 + 13. The
    // users after that are left out.
    EXPECT_EQ(pWhisper->GetMemberUserItem(15)->GetUserID(), 3000u + 13);
    // A newly made window keeps its first caption even for many.
    EXPECT_EQ(CaptionOf(*pWhisper), L"私聊");
    // User 3000 is one of those kept. Fifteen members remain, and the caption, written again on
    // this event, now names the room and the larger conversation.
    pWhisper->OnEventUserLeave(Item(3000));
    EXPECT_EQ(CaptionOf(*pWhisper), L"[ 新手房 ] － 多人聊天");
}

TEST_F(WhisperWindow, AnArrivingWhisperShowsWithItsNameAndItsWordsAsText)
{
    ASSERT_NE(Serve(), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    // Web address, backslashes and braces must all come out as typed. If the view took the words
    // as rich text, the braces and control words would vanish from what it shows.
    const std::wstring words = L"看这里 http://example.com/win {\\rtf1 {\\field x}}";
    pWhisper->OnEventWhisperChat(Item(kPartnerID), words.c_str(), RGB(200, 0, 0));
    const std::wstring shown = TextOf(pWhisper->GetMessageView());
    EXPECT_NE(shown.find(L"牛魔王"), std::wstring::npos);
    EXPECT_NE(shown.find(words), std::wstring::npos) << KivTest::Utf8(shown);
    // Words from another user must not become clickable.
    EXPECT_FALSE(IsLinkAt(pWhisper->GetMessageView(), L"http://example.com"));
    ASSERT_EQ(pWhisper->GetChatHistory()->GetMsgItemCount(), 1);
    IChatMsgItem* pItem = pWhisper->GetChatHistory()->GetMsgItem(0);
    EXPECT_STREQ(pItem->GetSendUser(), L"牛魔王");
    EXPECT_EQ(std::wstring(pItem->GetChatString()), words);
    EXPECT_EQ(pItem->GetChatColor(), RGB(200, 0, 0));
    EXPECT_FALSE(pItem->IsMySelfString());

    // A leaving partner's name is the one link.
    pWhisper->OnEventUserLeave(Item(kPartnerID));
    // The part searched for starts with the name, so its first character is the name's. The
    // earlier line with the same name does not match, as the words about leaving do not follow it
    // there.
    EXPECT_TRUE(IsLinkAt(pWhisper->GetMessageView(), L"牛魔王］离开"));
    // A whisper without a sender is dropped and does not reach the view.
    pWhisper->OnEventWhisperChat(nullptr, L"无人", 0);
    EXPECT_EQ(TextOf(pWhisper->GetMessageView()).find(L"无人"), std::wstring::npos);
    // An expression the lobby does not have shows nothing.
    const std::wstring before = TextOf(pWhisper->GetMessageView());
    pWhisper->OnEventExpression(Item(kPartnerID), 77);
    EXPECT_EQ(TextOf(pWhisper->GetMessageView()), before);
}

TEST_F(WhisperWindow, WhenThePartnerLeavesTheHistoryIsSavedAndTextsGoNowhere)
{
    ASSERT_NE(Serve(), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    pWhisper->OnEventWhisperChat(Item(kPartnerID), L"我走了", 0);
    // The event is called directly, so the room itself still has the user and Item goes on finding
    // the partner.
    pWhisper->OnEventUserLeave(Item(kPartnerID));
    EXPECT_EQ(pWhisper->GetMemberCount(), 1);
    // With saving switched on, the leaving partner's history is written and let go at once,
    // without waiting for the window to close.
    EXPECT_EQ(pWhisper->GetChatHistory(), nullptr);
    EXPECT_EQ(pWhisper->GetHistoryPartner(), 0u);
    EXPECT_TRUE(Exists(HistoryFile(kWhisperOwnGameID, 880000 + kPartnerID)));
    EXPECT_NE(TextOf(pWhisper->GetMessageView()).find(L"离开了本次会话"), std::wstring::npos);
    EXPECT_EQ(CaptionOf(*pWhisper), L"[ 新手房 ] － 私聊");
    // A window left with the own user alone counts as idle, though it is still open.
    EXPECT_TRUE(pWhisper->IsWhisperIdle());

    Type(pWhisper, L"再见");
    Click(pWhisper, IDC_WHISPER_SEND);
    CTestExpression expression(1);
    pWhisper->OnExpressionSelect(&expression, nullptr);
    Settle();
    EXPECT_EQ(m_Peer.CountRequests(MDM_GR_USER, SUB_GR_WISPER_CHAT), 0u);
    EXPECT_EQ(m_Peer.CountRequests(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION), 0u);
    const std::wstring shown = TextOf(pWhisper->GetMessageView());
    // A refused text is quoted in its notice, so the words are not lost from sight; a refused
    // expression has no words and gets the shorter notice.
    EXPECT_NE(shown.find(L"本次会话的所有用户已经离开，“再见”消息无法发送"), std::wstring::npos);
    EXPECT_NE(shown.find(L"本次会话的所有用户已经离开，消息无法发送"), std::wstring::npos);
}

TEST_F(WhisperWindow, AWindowReopenedForAnotherPartnerHoldsThatPartnersHistory)
{
    // Set before the window opens, since SetUp turns saving on. With it off, a leaving partner's
    // history stays in the window, which is the state the reopening has to clear up.
    m_ParameterGlobal.bSaveWhisperChat = 0;
    ASSERT_NE(Serve({OtherUser(kSecondID, L"白骨精", INVALID_TABLE, INVALID_CHAIR, US_FREE)}), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    pWhisper->OnEventWhisperChat(Item(kPartnerID), L"只给你", 0);
    pWhisper->OnEventUserLeave(Item(kPartnerID));
    // Not saving: the history stays held while the window lives.
    ASSERT_NE(pWhisper->GetChatHistory(), nullptr);
    ASSERT_TRUE(pWhisper->IsWhisperIdle());

    // The same object is opened again while its first window still exists, so the old partner's
    // history has to make way for the new one's.
    Open({kSecondID}, pWhisper);
    EXPECT_EQ(pWhisper->GetHistoryPartner(), 880000 + kSecondID);
    ASSERT_NE(pWhisper->GetChatHistory(), nullptr);
    EXPECT_EQ(pWhisper->GetChatHistory()->GetTargetGameID(), 880000 + kSecondID);
    // No message here means that the line meant for the first partner did not move into the second
    // one's history.
    EXPECT_EQ(pWhisper->GetChatHistory()->GetMsgItemCount(), 0);
    Click(pWhisper, IDCANCEL);
    // Neither the change of partner nor the closing may write a file while saving is off.
    EXPECT_FALSE(Exists(HistoryFile(kWhisperOwnGameID, 880000 + kPartnerID)));
    EXPECT_FALSE(Exists(HistoryFile(kWhisperOwnGameID, 880000 + kSecondID)));
}

TEST_F(WhisperWindow, TheHistoryIsThereAfterAReopenWithADateLineForEachDay)
{
    ASSERT_NE(Serve(), nullptr);
    // Two lines of one day and one of the next, left by an earlier run.
    CChatArchiveWriter archive;
    // The archive begins with the number of messages, and the records follow one after another.
    archive.WriteDword(3);
    // In a SYSTEMTIME the weekday is the third field and the day the fourth, so the 27 and 28 are
    // the days of the month.
    const SYSTEMTIME days[] = {{2026, 12, 1, 27, 20, 1, 2, 0}, {2026, 12, 1, 27, 21, 0, 0, 0}, {2026, 12, 2, 28, 8, 0, 0, 0}};
    const LPCWSTR texts[] = {L"昨天一", L"昨天二", L"今天早"};
    for (int i = 0; i < 3; ++i)
    {
        archive.WriteString(L"牛魔王");
        archive.WriteString(texts[i]);
        archive.WriteDword(0);
        archive.WriteByte(0);
        // The archive puts the weekday last, unlike the structure in memory, so the fields are
        // written one by one. Copying the structure whole would shift the day and the time by one
        // field.
        for (WORD w : {days[i].wYear, days[i].wMonth, days[i].wDay, days[i].wHour, days[i].wMinute, days[i].wSecond,
                       days[i].wMilliseconds, days[i].wDayOfWeek})
            archive.WriteWord(w);
    }
    ::CreateDirectoryW(UsersFolder().c_str(), nullptr);
    ::CreateDirectoryW(OwnFolder(kWhisperOwnGameID).c_str(), nullptr);
    // WriteBytes does not create folders and CreateDirectoryW makes one level at a time, hence the
    // two calls before this.
    ASSERT_TRUE(WriteBytes(HistoryFile(kWhisperOwnGameID, 880000 + kPartnerID), archive.Bytes()));

    CDlgWhisper* pWhisper = Open({kPartnerID});
    ASSERT_EQ(pWhisper->GetChatHistory()->GetMsgItemCount(), 3);
    pWhisper->OnEventWhisperChat(Item(kPartnerID), L"新的一句", 0);
    pWhisper->OnEventWhisperChat(OwnItem(), L"我的回答", 0);
    // Closing saves the history and destroys the window, which leaves m_hWnd null while m_Windows
    // keeps the object for the second opening.
    Click(pWhisper, IDCANCEL);
    EXPECT_EQ(pWhisper->m_hWnd, nullptr);

    Open({kPartnerID}, pWhisper);
    ASSERT_NE(pWhisper->m_hWnd, nullptr);
    ASSERT_NE(pWhisper->GetChatHistory(), nullptr);
    // Three messages from the file and two from this session; the last is the own answer, so who
    // wrote a line survives the saving too.
    ASSERT_EQ(pWhisper->GetChatHistory()->GetMsgItemCount(), 5);
    EXPECT_TRUE(pWhisper->GetChatHistory()->GetMsgItem(4)->IsMySelfString());

    CRect rcBefore;
    pWhisper->GetWindowRect(&rcBefore);
    Click(pWhisper, IDC_WHISPER_HISTORY_BUTTON);
    EXPECT_TRUE(pWhisper->IsHistoryShown());
    CRect rcShown;
    pWhisper->GetWindowRect(&rcShown);
    // The pane is added at the bottom: the height grows by the pane's and the upper left corner
    // stays where it was.
    EXPECT_EQ(rcShown.Height(), rcBefore.Height() + CDlgWhisper::kHistoryPaneHeight);
    EXPECT_EQ(rcShown.TopLeft(), rcBefore.TopLeft());
    EXPECT_TRUE(pWhisper->GetHistoryView().IsWindowVisible());
    const std::wstring history = TextOf(pWhisper->GetHistoryView());
    // Two earlier days and today's two lines.
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    // The widths in the format pad with blanks, not zeros, so a month of 3 is written as " 3". The
    // expected line must be built the same way or it would not be found in the first nine months.
    WCHAR szToday[64];
    ::_snwprintf(szToday, ARRAYSIZE(szToday), L"----------------日期：%4d-%2d-%2d-------------", today.wYear,
                 today.wMonth, today.wDay);
    // Five messages but three date lines: a line appears where the day changes, not for each
    // message.
    EXPECT_EQ(CountOf(history, L"日期："), 3u) << KivTest::Utf8(history);
    EXPECT_NE(history.find(L"----------------日期：2026-12-27-------------"), std::wstring::npos);
    EXPECT_NE(history.find(L"----------------日期：2026-12-28-------------"), std::wstring::npos);
    EXPECT_NE(history.find(szToday), std::wstring::npos);
    for (LPCWSTR text : {L"昨天一", L"昨天二", L"今天早", L"新的一句", L"我的回答"})
        EXPECT_NE(history.find(text), std::wstring::npos);
    EXPECT_LT(history.find(L"昨天二"), history.find(L"今天早"));

    Click(pWhisper, IDC_WHISPER_HISTORY_BUTTON);
    EXPECT_FALSE(pWhisper->IsHistoryShown());
    CRect rcHidden;
    pWhisper->GetWindowRect(&rcHidden);
    // A second click brings back the exact rectangle, so opening and closing the pane does not
    // make the window creep.
    EXPECT_EQ(rcHidden, rcBefore);
}

TEST_F(WhisperWindow, AHistoryThatCannotBeSavedLeavesTheOldFile)
{
    ASSERT_NE(Serve(), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    pWhisper->OnEventWhisperChat(Item(kPartnerID), L"第一次", 0);
    // This first save makes the file that the failing ones must leave as it is.
    ASSERT_TRUE(pWhisper->GetChatHistory()->SaveChatHistory());
    const std::wstring file = HistoryFile(kWhisperOwnGameID, 880000 + kPartnerID);
    std::vector<BYTE> before;
    ASSERT_TRUE(ReadBytes(file, before));

    // A folder that already has the name of the file plus ".writing" makes the next save fail, and
    // the old history must come through that untouched.
    const std::wstring writing = file + L".writing";
    ASSERT_TRUE(::CreateDirectoryW(writing.c_str(), nullptr));
    pWhisper->OnEventWhisperChat(Item(kPartnerID), L"第二次", 0);
    EXPECT_FALSE(pWhisper->GetChatHistory()->SaveChatHistory());
    // Closing with saving on is a second occasion to write while the folder is still in the way,
    // so the file is compared after it.
    Click(pWhisper, IDCANCEL);
    std::vector<BYTE> after;
    ASSERT_TRUE(ReadBytes(file, after));
    EXPECT_TRUE(after == before);
    ::RemoveDirectoryW(writing.c_str());
}

TEST_F(WhisperWindow, AnExpressionGoesOutOnlyWithTheRightsToWhisper)
{
    RoomWire::tagPeerUser master = OtherUser(kMasterID, L"管理员", INVALID_TABLE, INVALID_CHAIR, US_FREE);
    // This marks the user as an administrator, whose presence in a conversation lifts the refusals
    // tested below.
    master.cbMasterOrder = 1;
    ASSERT_NE(Serve({master}), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    CDlgWhisper* pWithMaster = Open({kMasterID});
    CTestExpression expression(4);

    // The bits take something away, so zero for both allows the expression. The refusal among
    // table-mates needs three things together: user bit 0x10, rule bit 0x8 and both users playing
    // at one table. The last two cases each remove one of them and must send.
    const struct
    {
        const char* name;
        DWORD dwUserRight;
        DWORD dwServerRule;
        bool bSameTablePlaying;
        LPCWSTR box; // null: sent
    } cases[] = {
        {"allowed", 0, 0, false, nullptr},
        {"no private chat right", 0x4, 0, false, L"很抱歉，您没有发送私聊信息的权限！"},
        {"room forbids private chat", 0, 0x4, false, L"抱歉，此游戏房间不允许用户私聊！"},
        {"table-mates in a game", 0x10, 0x8, true, L"抱歉，此游戏房间不允许在游戏中与同桌的玩家私聊！"},
        {"table-mates, but not the right bit", 0, 0x8, true, nullptr},
        {"table-mates, but not seated", 0x10, 0x8, false, nullptr},
    };
    size_t nSent = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rule and the seats travel through the peer like the server's own messages, so the
        // room keeps them as it would in use. The two users get chairs 0 and 1 of table 3, or no
        // table at all.
        m_Peer.Send(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, RoomWire::ServerConfig(kTableCount, kChairCount,
                                                                                 GAME_GENRE_GOLD, c.dwServerRule));
        const WORD wTable = c.bSameTablePlaying ? 3 : INVALID_TABLE;
        const BYTE cbStatus = c.bSameTablePlaying ? US_PLAYING : US_FREE;
        m_Peer.Send(MDM_GR_USER, SUB_GR_USER_STATUS,
                    RoomWire::UserStatus(kOwnUserID, wTable, c.bSameTablePlaying ? 0 : INVALID_CHAIR, cbStatus));
        m_Peer.Send(MDM_GR_USER, SUB_GR_USER_STATUS,
                    RoomWire::UserStatus(kPartnerID, wTable, c.bSameTablePlaying ? 1 : INVALID_CHAIR, cbStatus));
        Settle();
        // Stops here if the room has not taken the new rule yet, because the outcome below would
        // then belong to the previous case.
        ASSERT_EQ(Room()->GetServerRule(), c.dwServerRule);
        m_Kit.Boxes.clear();
        // The right is handed to the window directly, since the room's messages in this loop do
        // not carry it.
        pWhisper->SetUserRight(c.dwUserRight);
        pWhisper->OnExpressionSelect(&expression, nullptr);
        if (c.box == nullptr)
        {
            // The total is shared by both windows, because they send over the same socket. It goes
            // up once in each case, here or with the administrator below.
            ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, ++nSent));
            tagPeerRequest request;
            ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, request));
            EXPECT_EQ(request.Verdict, WireVerdict::Accepted);
            // A two-byte index and a four-byte target, low byte first: 4 becomes 04 00, and 2002,
            // which is 0x07D2, becomes D2 07 00 00.
            const std::vector<BYTE> expected{4, 0, BYTE(kPartnerID & 0xFF), BYTE(kPartnerID >> 8), 0, 0};
            EXPECT_EQ(request.Data, expected);
            EXPECT_TRUE(m_Kit.Boxes.empty());
        }
        else
        {
            Settle();
            EXPECT_EQ(m_Peer.CountRequests(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION), nSent);
            ASSERT_EQ(m_Kit.Boxes.size(), 1u);
            EXPECT_EQ(m_Kit.Boxes[0].strText, c.box);
            EXPECT_EQ(m_Kit.Boxes[0].nElapse, CDlgWhisper::kBoxElapse);
            EXPECT_EQ(m_Kit.Boxes[0].uType & MB_TYPEMASK, UINT(MB_OK));
            EXPECT_EQ(m_Kit.Boxes[0].hOwner, pWhisper->m_hWnd);

            // With an administrator in the conversation nothing is refused.
            pWithMaster->SetUserRight(c.dwUserRight);
            // Same right and same rule, other conversation: the request goes out and the number of
            // boxes stays at the one from the refusal.
            pWithMaster->OnExpressionSelect(&expression, nullptr);
            ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, ++nSent));
            EXPECT_EQ(m_Kit.Boxes.size(), 1u);
        }
    }
}

TEST_F(WhisperWindow, TheRelationButtonsFollowAndChangeThePartnersRelation)
{
    ASSERT_NE(Serve(), nullptr);
    IClientUserItem* pPartner = Item(kPartnerID);
    // Set before the window opens, because the buttons choose their pictures by the relation found
    // then.
    pPartner->SetUserCompanion(CP_DETEST);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    EXPECT_EQ(pWhisper->GetDetestImage(), UINT(IDB_WHISPER_DETEST_ON));
    EXPECT_EQ(pWhisper->GetFriendImage(), UINT(IDB_WHISPER_FRIEND_OFF));

    // Friend and detest exclude each other, so one click changes both pictures. They change at
    // once, while the relation itself has to be waited for.
    Click(pWhisper, IDC_WHISPER_FRIEND);
    EXPECT_EQ(pWhisper->GetFriendImage(), UINT(IDB_WHISPER_FRIEND_ON));
    EXPECT_EQ(pWhisper->GetDetestImage(), UINT(IDB_WHISPER_DETEST_OFF));
    // The room flips the relation when its message arrives.
    EXPECT_TRUE(WaitFor([&] { return pPartner->GetUserCompanion() == CP_FRIEND; }));

    Click(pWhisper, IDC_WHISPER_BLOCK);
    EXPECT_EQ(pPartner->GetUserCompanion(), 3);
    EXPECT_EQ(pWhisper->GetBlockImage(), UINT(IDB_WHISPER_BLOCK_ON));
    // The block button switches back and forth: a second click returns the partner to the normal
    // relation, not to the friend set before.
    Click(pWhisper, IDC_WHISPER_BLOCK);
    EXPECT_EQ(pPartner->GetUserCompanion(), CP_NORMAL);
    EXPECT_EQ(pWhisper->GetBlockImage(), UINT(IDB_WHISPER_BLOCK_OFF));
}

TEST_F(WhisperWindow, ItsButtonsShowNoColourKeyInAnyRelation)
{
    ASSERT_NE(Serve(), nullptr);
    IClientUserItem* pPartner = Item(kPartnerID);
    const struct
    {
        UINT nID;
        const char* pszName;
    } buttons[] = {{IDC_WHISPER_USER_MENU, "user menu"}, {IDC_WHISPER_SEND_KEY, "send key"},
                   {IDC_WHISPER_HISTORY_BUTTON, "history"}, {IDC_WHISPER_EXPRESSION, "expression"},
                   {IDC_WHISPER_COLOR, "colour"},         {IDC_WHISPER_CLEAN, "clean"},
                   {IDC_WHISPER_FRIEND, "friend"},        {IDC_WHISPER_DETEST, "detest"},
                   {IDC_WHISPER_BLOCK, "block"},          {IDC_WHISPER_FILTER, "filter"},
                   // The skin's default strip.
                   {IDC_WHISPER_SEND, "send"},            {IDCANCEL, "close"}};
    // Each relation shows its own picture on the relation buttons.
    for (BYTE cbCompanion : {CP_NORMAL, CP_FRIEND, CP_DETEST, CP_BLOCK})
    {
        SCOPED_TRACE(static_cast<int>(cbCompanion));
        pPartner->SetUserCompanion(cbCompanion);
        // A new window for each relation, so the pictures come from the state at opening and not
        // from clicks.
        CDlgWhisper* pWhisper = Open({kPartnerID});
        ASSERT_NE(pWhisper->m_hWnd, nullptr);
        // Leaves time for the buttons to paint; a capture taken too early could lack the very
        // pixels under test.
        KivTest::Pump(100, KivTest::PumpMode::PreTranslate);
        const KivTest::CCapture capture = KivTest::CaptureClient(pWhisper->m_hWnd);
        ASSERT_GT(capture.m_nWidth, 0);
        // One relation is enough for the picture on disk, and a single name would be overwritten
        // by each later pass.
        if (cbCompanion == CP_FRIEND)
        {
            EXPECT_TRUE(capture.SavePng(KivTest::ScreenshotFolder() + L"\\whisper_buttons.png"));
        }
        for (const auto& button : buttons)
        {
            HWND hButton = ::GetDlgItem(pWhisper->m_hWnd, button.nID);
            ASSERT_NE(nullptr, hButton) << button.pszName;
            ASSERT_TRUE(::IsWindowVisible(hButton)) << button.pszName;
            // Counts the pixels in the button's area that still have the colour meant to be
            // transparent; a single one means that a picture was drawn without masking.
            EXPECT_EQ(0, KeyPixels(capture, *pWhisper, hButton)) << "the " << button.pszName << " button";
        }
        // Takes the window off the screen before the next relation's window opens. The object
        // itself stays in m_Windows until TearDown.
        pWhisper->DestroyWindow();
    }
}

TEST_F(WhisperWindow, TheInputsFrameIsItsRingsAndAPaintedScrollBar)
{
    ASSERT_NE(Serve(), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    ASSERT_NE(pWhisper->m_hWnd, nullptr);
    KivTest::Pump(100, KivTest::PumpMode::PreTranslate);
    const KivTest::CCapture capture = KivTest::CaptureClient(pWhisper->m_hWnd);
    ASSERT_GT(capture.m_nWidth, 0);
    HWND hInput = pWhisper->GetInputEdit().m_hWnd;
    // The input's outer and inner rectangles and the bar's are all brought into the dialog's
    // client coordinates, which are also the capture's, so one x and y serves for them all.
    const CRect rcWindow = ChildRect(*pWhisper, hInput);
    CRect rcClient;
    ::GetClientRect(hInput, &rcClient);
    ::MapWindowPoints(hInput, pWhisper->m_hWnd, reinterpret_cast<POINT*>(&rcClient), 2);
    // The structure must carry its own size, or GetScrollBarInfo fails.
    SCROLLBARINFO bar = {sizeof(bar)};
    ASSERT_TRUE(::GetScrollBarInfo(hInput, OBJID_VSCROLL, &bar));
    CRect rcBar(bar.rcScrollBar);
    pWhisper->ScreenToClient(&rcBar);
    // The first state entry is that of the bar as a whole. When the bar is hidden, its last
    // rectangle must not take pixels away from the ring count.
    const bool bBarShown = (bar.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;

    // Outside the text and the bar: the rings, white as the input's colours say; in the
    // bar its parts, not the black of a box nobody painted.
    int nRingPixels = 0, nOffRing = 0, nBarPixels = 0, nBlackInBar = 0;
    for (int y = rcWindow.top; y < rcWindow.bottom; ++y)
        for (int x = rcWindow.left; x < rcWindow.right; ++x)
        {
            const COLORREF cr = KivTest::PixelOf(capture, x, y);
            // Asked before the ring, because the bar lies outside the client area too and its grey
            // would otherwise count as a fault in the white ring.
            if (bBarShown && rcBar.PtInRect(CPoint(x, y)))
            {
                ++nBarPixels;
                nBlackInBar += cr == RGB(0, 0, 0) ? 1 : 0;
            }
            else if (!rcClient.PtInRect(CPoint(x, y)))
            {
                ++nRingPixels;
                nOffRing += cr != RGB(255, 255, 255) ? 1 : 0;
            }
        }
    // Without a pixel in the ring, the check for none off colour would pass without having looked
    // at anything.
    EXPECT_GT(nRingPixels, 0);
    EXPECT_EQ(nOffRing, 0);
    if (bBarShown)
    {
        EXPECT_GT(nBarPixels, 0);
        // Some black is allowed for the arrows; of 1000 bar pixels at most 99 may be black. A bar
        // left unpainted would be black nearly throughout.
        EXPECT_LT(nBlackInBar, nBarPixels / 10) << nBlackInBar << " of " << nBarPixels;
    }
}

TEST_F(WhisperWindow, ColoursAndTheFilterAreStoredInTheOptions)
{
    ASSERT_NE(Serve(), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    // The colours are COLORREF values with red in the low byte, so 0x0000FF is red and 0xFFFF00 is
    // cyan. Offsets 8 and 9 and the last command of the range all store black.
    const struct
    {
        UINT uCommand;
        COLORREF crExpected;
    } colours[] = {{IDM_WHISPER_SELECT_COLOR + 0, 0x0000FF}, {IDM_WHISPER_SELECT_COLOR + 3, 0xFFFF00},
                   {IDM_WHISPER_SELECT_COLOR + 8, 0x000000}, {IDM_WHISPER_SELECT_COLOR + 9, 0x000000},
                   {IDM_WHISPER_SELECT_COLOR_END, 0x000000}};
    for (const auto& c : colours)
    {
        pWhisper->SendMessage(WM_COMMAND, c.uCommand, 0);
        EXPECT_EQ(m_ParameterGlobal.crWhisperTX, c.crExpected) << c.uCommand;
    }
    // The four modes have consecutive command ids, and the offset from the first one is the value
    // stored.
    for (BYTE cbMode = 0; cbMode < 4; ++cbMode)
    {
        pWhisper->SendMessage(WM_COMMAND, IDM_WHISPER_MESSAGE_MODE + cbMode, 0);
        EXPECT_EQ(m_ParameterGlobal.cbMessageMode, cbMode);
    }
    pWhisper->SendMessage(WM_COMMAND, IDM_WHISPER_SELECT_COLOR + 6, 0);
    Type(pWhisper, L"紫色");
    Click(pWhisper, IDC_WHISPER_SEND);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_WISPER_CHAT));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_WISPER_CHAT, request));
    // A colour picked from the menu must reach the wire and not merely the options: 0x800080 is
    // laid down as 80 00 80 00 behind the length.
    EXPECT_EQ(request.Data, WhisperBytes(L"紫色", 0x800080, kPartnerID));
}

TEST_F(WhisperWindow, AWindowWithSomeExchangedLinesAsAScreenshot)
{
    ASSERT_NE(Serve(), nullptr);
    CDlgWhisper* pWhisper = Open({kPartnerID});
    // SWP_NOSIZE makes the two zeros meaningless, so the window keeps its size and is just moved
    // to a fixed place.
    pWhisper->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pWhisper->OnEventWhisperChat(Item(kPartnerID), L"晚上好，来一局斗牛吗？", RGB(200, 0, 0));
    pWhisper->OnEventWhisperChat(OwnItem(), L"好啊，去第三桌。", RGB(0, 0, 255));
    pWhisper->OnEventWhisperChat(Item(kPartnerID), L"等你 http://example.com", RGB(200, 0, 0));
    Type(pWhisper, L"马上到");
    KivTest::Pump(200, KivTest::PumpMode::PreTranslate);
    const KivTest::CCapture shot = KivTest::CaptureWindow(pWhisper->m_hWnd);
    EXPECT_EQ(shot.m_nWidth, 545);
    EXPECT_EQ(shot.m_nHeight, 425);
    // The strip between the card and the column under it, and the message view's white.
    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    // The point lies 94 pixels in from the right border and 182 below the top one. 0xE4DFD7 reads
    // as blue E4, green DF and red D7.
    EXPECT_TRUE(KivTest::Near(KivTest::PixelOf(shot, 545 - frame.nRBorder - 94, frame.nTBorder + 182), 0xE4DFD7));
    EXPECT_TRUE(KivTest::Near(KivTest::PixelOf(shot, 300, frame.nTBorder + 150), RGB(255, 255, 255)));
    EXPECT_TRUE(shot.SavePng(KivTest::ScreenshotFolder() + L"\\whisper.png"));

    // With the history pane open under it.
    Click(pWhisper, IDC_WHISPER_HISTORY_BUTTON);
    KivTest::Pump(200, KivTest::PumpMode::PreTranslate);
    const KivTest::CCapture history = KivTest::CaptureWindow(pWhisper->m_hWnd);
    // The capture covers the whole window, so its height must grow by exactly the pane's.
    EXPECT_EQ(history.m_nHeight, 425 + CDlgWhisper::kHistoryPaneHeight);
    EXPECT_TRUE(history.SavePng(KivTest::ScreenshotFolder() + L"\\whisper_history.png"));
}
} // namespace RoomTest
