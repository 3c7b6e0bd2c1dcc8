// The configuration and the table's users as the lobby feeds them, what the kernel refuses,
// frame commands, chat and expressions.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/game-frame/kernel/KernelTestSupport.h"
#include "tests/support/Pump.h"

using namespace KernelTest;

namespace {

// Adds two packet builders to the kernel fixture. Server messages travel in two layers: the frame
// command with its data is wrapped as socket data, and that goes over the lobby's channel.
class KernelTableTest : public KernelTest::KernelTest
{
protected:
    void SendFrame(WORD wSub, const std::vector<BYTE>& data = {})
    {
        LobbySend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, SocketPacket(MDM_GF_FRAME, wSub, data));
    }
    // The count in the head and the number of characters appended come from the same wLength, so
    // the packet is consistent. A count above the text's length leaves zeros behind the text.
    std::vector<BYTE> Chat(DWORD dwSender, DWORD dwTarget, LPCWSTR text, WORD wLength)
    {
        tagIPCUserChat chat{wLength, RGB(1, 2, 3), dwSender, dwTarget};
        return Join({Bytes(chat), Text(text, wLength)});
    }
};

// Plays the lobby's whole opening sequence: configuration, users, finish, then the activation of
// the frame. Afterwards it reads the result back through the kernel's getters, the two sinks, the
// packet sent to the server and the window title.
TEST_F(KernelTableTest, TheConfigurationAndUsersMatchTheLobbysRecords)
{
    Link();
    // A level is chosen by the highest threshold the score reaches: the score of 600 checked below
    // passes 500 and so gets the second name. The single byte joined in front of the array is the
    // item count.
    tagLevelItem levels[2] = {{0, L"新手"}, {500, L"高手"}};
    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_LEVEL_INFO, Join({{2}, Bytes(levels)}));
    // Table, chair and note columns are not the frame's; the looker-on column ends the list.
    tagColumnItem columns[3] = {{60, 3, L"昵称"}, {40, 21, L"椅子"}, {80, 30, L"积分"}};
    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_COLUMN_INFO, Join({{3}, Bytes(columns)}));
    // Zeroed items will do, as only their number is checked.
    tagPropertyInfo properties[2] = {};
    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_PROPERTY_INFO, Join({{2}, Bytes(properties)}));
    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, ServerAttribute());
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_ENTER, UserEnter({kOwnUserID, kOwnChair, US_SIT, L"自己"}));
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_ENTER, UserEnter({2002, 0, US_PLAYING, L"对手"}));
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_ENTER, UserEnter({3003, 0, US_LOOKON, L"旁观者"}));
    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_CONFIG_FINISH);
    LobbySend(IPC_MAIN_CONTROL, IPC_SUB_ACTIVE_FRAME);
    ASSERT_TRUE(WaitFor([&] { return Kernel()->IsConfigReady(); }));
    Settle();

    // The list still holds three columns, though not the three that were sent: the one described
    // by 21 was dropped and the looker-on column, described by 51, was appended.
    EXPECT_EQ((std::vector<std::string>{"columns 3", "properties 2", "scheme-finish"}), m_Sink.events);
    ASSERT_EQ(3u, m_Sink.columns.size());
    EXPECT_EQ(3, m_Sink.columns[0].cbDataDescribe);
    EXPECT_EQ(30, m_Sink.columns[1].cbDataDescribe);
    EXPECT_EQ(100, m_Sink.columns[2].cbColumnWidth);
    EXPECT_EQ(51, m_Sink.columns[2].cbDataDescribe);
    EXPECT_STREQ(L"旁观用户", m_Sink.columns[2].szColumnName);

    EXPECT_STREQ(kGameName, m_LevelParser->GetKindName());
    EXPECT_STREQ(L"高手", m_LevelParser->GetLevelDescribe(SCORE(600)));

    const tagUserAttribute* pUser = Kernel()->GetUserAttribute();
    EXPECT_EQ(kOwnUserID, pUser->dwUserID);
    EXPECT_EQ(kOwnTable, pUser->wTableID);
    EXPECT_EQ(kOwnChair, pUser->wChairID);
    EXPECT_EQ(0x11u, pUser->dwUserRight);
    EXPECT_EQ(0x22u, pUser->dwMasterRight);
    const tagServerAttribute* pServer = Kernel()->GetServerAttribute();
    EXPECT_EQ(kKindID, pServer->wKindID);
    EXPECT_EQ(7, pServer->wServerID);
    EXPECT_STREQ(L"测试房", pServer->szServerName);
    EXPECT_EQ(0x3344, pServer->wEntryWord);
    EXPECT_EQ(0x55667788u, pServer->dwEntryValue);

    // Users and chairs.
    ASSERT_NE(nullptr, Kernel()->GetMeUserItem());
    EXPECT_EQ(kOwnUserID, Kernel()->GetMeUserItem()->GetUserID());
    EXPECT_EQ(kOwnChair, Kernel()->GetMeChairID());
    // Chair 0 holds both the player 2002 and the looker-on 3003. The chair lookup gives the
    // player; lookers-on are reached through their own enumeration, which ends with null.
    ASSERT_NE(nullptr, Kernel()->GetTableUserItem(0));
    EXPECT_EQ(2002u, Kernel()->GetTableUserItem(0)->GetUserID());
    EXPECT_STREQ(L"对手", Kernel()->GetTableUserItem(0)->GetNickName());
    // This is the score from the test's user record, not a user id.
    EXPECT_EQ(3002, Kernel()->GetTableUserItem(0)->GetUserScore());
    // Pointers are compared here and in the searches below: different keys must lead to the same
    // user object, not to an equal copy.
    EXPECT_EQ(Kernel()->GetMeUserItem(), Kernel()->GetTableUserItem(kOwnChair));
    EXPECT_EQ(nullptr, Kernel()->GetTableUserItem(1));
    ASSERT_NE(nullptr, Kernel()->EnumLookonUserItem(0));
    EXPECT_EQ(3003u, Kernel()->EnumLookonUserItem(0)->GetUserID());
    EXPECT_EQ(nullptr, Kernel()->EnumLookonUserItem(1));
    EXPECT_EQ(Kernel()->SearchTableUserItem(3003), Kernel()->SearchUserItemByNickName(L"旁观者"));
    EXPECT_EQ(Kernel()->SearchTableUserItem(2002), Kernel()->SearchUserItemByGameID(52002));
    // Users are reported in the order in which they arrived, each with its role, and the own user
    // is among them.
    EXPECT_EQ((std::vector<std::string>{"enter 1001 player", "enter 2002 player", "enter 3003 lookon"}),
              m_UserEvents.events);
    EXPECT_FALSE(Kernel()->IsLookonMode());

    // The own chair sits at the middle of the view.
    EXPECT_EQ(3, Kernel()->SwitchViewChairID(kOwnChair));
    EXPECT_EQ(1, Kernel()->SwitchViewChairID(0));
    EXPECT_EQ(INVALID_CHAIR, Kernel()->SwitchViewChairID(INVALID_CHAIR));

    // The game option went to the server once, and the title names the table.
    const std::vector<Packet> sends = m_Lobby.SocketSends();
    // Exactly one packet: neither the finish nor the activation may send the option a second time.
    ASSERT_EQ(1u, sends.size());
    EXPECT_EQ(MDM_GF_FRAME, sends[0].wMainCmdID);
    EXPECT_EQ(SUB_GF_GAME_OPTION, sends[0].wSubCmdID);
    tagIPCGameOption option{1, FRAME_PROTOCOL_VERSION, kClientVersion};
    EXPECT_EQ(Bytes(option), sends[0].data);
    EXPECT_EQ(L"Hornpool ［ 测试房 - 第 3 桌 ］", MainTitle());

    // Rights can change after the configuration. The new value replaces the earlier 0x11 instead
    // of being added to it.
    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_USER_RIGHT, Bytes(DWORD(UR_GAME_ADMINISTRATOR)));
    Settle();
    EXPECT_EQ(UR_GAME_ADMINISTRATOR, Kernel()->GetUserAttribute()->dwUserRight);
}

// The same table as usual, but with the room rule set: the title keeps the room's name and drops
// the table number.
TEST_F(KernelTableTest, TheTitleLeavesOutTheTableUnderTheRoomsRule)
{
    Configure({{kOwnUserID, kOwnChair, US_SIT, L"自己"}}, SR_AVERT_CHEAT_MODE);
    EXPECT_EQ(L"Hornpool ［ 测试房 ］", MainTitle());
}

TEST_F(KernelTableTest, UserUpdatesReachTheUserAndEverySink)
{
    ConfigureStandardTable();
    // Configuring the table has already reported users entering; those events would spoil the
    // exact list compared below.
    m_UserEvents.events.clear();
    tagIPCUserScore score{2002, {}};
    score.UserScore.lUserScore = 777;
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_SCORE, Bytes(score));
    // Going offline and coming back are two ordinary status changes for the user sink, but each
    // also writes its own line to the message view.
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(2002, kOwnTable, 0, US_OFFLINE));
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(2002, kOwnTable, 0, US_PLAYING));
    tagIPCUserAttrib attrib{2002, CP_FRIEND, {}};
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, Bytes(attrib));
    tagIPCUserCustomFace face{};
    face.dwUserID = 2002;
    face.dwCustomID = 99;
    LobbySend(IPC_MAIN_USER, IPC_SUB_CUSTOM_FACE, Bytes(face));
    // A user not at the table changes nothing.
    score.dwUserID = 9999;
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_SCORE, Bytes(score));
    // The status US_NULL removes the user, so the sink hears of a leave and not of a status, and
    // the later search finds nobody.
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(3003, kOwnTable, 0, US_NULL));
    Settle();

    IClientUserItem* pUser = Kernel()->SearchTableUserItem(2002);
    ASSERT_NE(nullptr, pUser);
    EXPECT_EQ(777, pUser->GetUserScore());
    EXPECT_EQ(CP_FRIEND, pUser->GetUserCompanion());
    EXPECT_EQ(99u, pUser->GetCustomID());
    EXPECT_EQ(nullptr, Kernel()->SearchTableUserItem(3003));
    // Six events for seven packets: the score for user 9999 appears nowhere.
    EXPECT_EQ((std::vector<std::string>{"score 2002 player", "status 2002 player", "status 2002 player",
                                        "attrib 2002 player", "face 2002 player", "leave 3003 lookon"}),
              m_UserEvents.events);
    EXPECT_EQ((std::vector<std::wstring>{L"offline 对手", L"system 对手 断线回来了！"}), m_Messages.lines);
}

// Users may arrive with optional items behind their fixed record, each with an id and its own
// data. The limit for a text shows at 64 bytes, which is 32 characters of two bytes.
TEST_F(KernelTableTest, UserExtrasAreStoredOnlyWhenTheyFit)
{
    Configure({});
    std::wstring nick64(32, L'长');
    std::wstring nick66(33, L'短');
    // The nickname of exactly 64 bytes is taken, the 66 bytes of the last item are not. Item 77
    // has an id the kernel does not know and must not disturb the user.
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_ENTER,
              UserEnterWithExtras({4004, 1, US_SIT}, {{DTP_IPC_NICK_NAME, Text(nick64.c_str(), 32)},
                                                      {DTP_IPC_GROUP_NAME, Text(L"社团", 3)},
                                                      {77, {1, 2, 3}},
                                                      {DTP_IPC_UNDER_WRITE, Text(nick66.c_str(), 33)}}));
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_ENTER, UserEnter({5005, 3, US_SIT}));
    Settle();
    IClientUserItem* pUser = Kernel()->SearchTableUserItem(4004);
    ASSERT_NE(nullptr, pUser);
    // The 32 characters came without a terminator, so the last one gives way to it and 31 remain.
    EXPECT_EQ(std::wstring(31, L'长'), pUser->GetNickName());
    EXPECT_STREQ(L"社团", pUser->GetGroupName());
    // A text that is too long is left out as a whole, not shortened like the nickname.
    EXPECT_STREQ(L"", pUser->GetUnderWrite());
    ASSERT_NE(nullptr, Kernel()->SearchTableUserItem(5005));
    // A user without extras is still a valid user and has an empty name.
    EXPECT_STREQ(L"", Kernel()->SearchTableUserItem(5005)->GetNickName());
}

// Each packet is refused whole: nothing of it reaches the kernel's records, the users or
// the sinks. Only the socket group closes the client.
TEST_F(KernelTableTest, WrongSizesAndOutOfRangeIndexesAreRefused)
{
    const std::vector<BYTE> attribute = ServerAttribute(kOwnTable, kOwnChair);
    const std::vector<BYTE> user = UserEnter({6006, 1, US_SIT});
    // Most sizes lie just beside the right one. The chat head takes 2 + 4 + 4 + 4 = 14 bytes, so
    // 13 is refused; an expression takes 2 + 4 + 4 = 10, so 9 is. With six chairs the highest is
    // 5, so 6 is the first bad index.
    struct Case
    {
        const char* pszName;
        WORD wMain;
        WORD wSub;
        std::vector<BYTE> data;
        // A system message of length 0 fills its 4 byte head correctly, so the sink sees it before
        // the close. One that counts 3 characters needs 4 + 6 = 10 bytes but brings 8, and is
        // refused before the sink is asked. An action message with its text cut does reach the
        // sink, as 8 + 4 = 12 bytes.
        bool bCloses;
        // The frame service is offered what passes the table; the kernel then refuses it.
        const char* pszOffered = nullptr;
    } const cases[] = {
        {"server attribute of 99 bytes", IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE,
         std::vector<BYTE>(attribute.begin(), attribute.end() - 1), false},
        {"server attribute of 101 bytes", IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, Join({attribute, {0}}), false},
        {"server attribute with chair 6 of 6", IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, ServerAttribute(1, 6), false},
        {"server attribute with chair 100", IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, ServerAttribute(1, 100), false},
        {"columns counted wrong", IPC_MAIN_CONFIG, IPC_SUB_COLUMN_INFO, Join({{2}, std::vector<BYTE>(34, 0)}), false},
        {"rights of 3 bytes", IPC_MAIN_CONFIG, IPC_SUB_USER_RIGHT, {1, 2, 3}, false},
        {"configuration 105", IPC_MAIN_CONFIG, 105, {}, false},
        {"user of 611 bytes", IPC_MAIN_USER, IPC_SUB_USER_ENTER,
         std::vector<BYTE>(user.begin(), user.begin() + 611), false},
        {"user in chair 6 of 6", IPC_MAIN_USER, IPC_SUB_USER_ENTER, UserEnter({6006, 6, US_SIT}), false},
        {"user in chair 100", IPC_MAIN_USER, IPC_SUB_USER_ENTER, UserEnter({6006, 100, US_SIT}), false},
        {"user at another table", IPC_MAIN_USER, IPC_SUB_USER_ENTER,
         UserEnter({6006, 1, US_SIT, L"", 0, CP_NORMAL, kOwnTable + 1}), false},
        {"user 0", IPC_MAIN_USER, IPC_SUB_USER_ENTER, UserEnter({0, 1, US_SIT}), false},
        {"status of 31 bytes", IPC_MAIN_USER, IPC_SUB_USER_STATUS,
         std::vector<BYTE>(31, 0), false},
        {"status to chair 9", IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(2002, kOwnTable, 9, US_SIT), false},
        {"status to another table", IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(2002, 0, 1, US_SIT), false},
        {"score of 55 bytes", IPC_MAIN_USER, IPC_SUB_USER_SCORE, std::vector<BYTE>(55, 0), false},
        {"item message of 587 bytes", IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, std::vector<BYTE>(587, 0), false},
        {"close request with data", IPC_MAIN_CONTROL, IPC_SUB_CLOSE_REQUEST, {1}, false},
        {"main 9", 9, 1, {}, false},
        {"socket data of 3 bytes", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, {100, 0, 100}, true},
        {"socket sub 1", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_SEND, SocketPacket(MDM_GF_GAME, 1), true},
        {"game status of 3 bytes", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_GAME_STATUS, {5, 0, 0}), true},
        {"wait tip of 10 bytes", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, std::vector<BYTE>(10, 0)), true},
        {"chat counting 5 of 4 characters", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_USER_CHAT, Join({Bytes(tagIPCUserChat{5, 0, 2002, 0}), Text(L"你好", 4)})),
         true},
        {"chat of 13 bytes", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_USER_CHAT, std::vector<BYTE>(13, 0)), true},
        {"system message without text", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, Bytes(tagSystemMessageHead{SMT_CHAT, 0})), true,
         "socket 100 200 4"},
        {"system message one character short", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE,
                      Join({Bytes(tagSystemMessageHead{SMT_CHAT, 3}), Text(L"公告", 2)})),
         true},
        {"action message of 8 bytes", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_ACTION_MESSAGE, Bytes(tagActionMessageHead{SMT_CHAT, 0, MB_OK})), true,
         "socket 100 201 8"},
        {"action message with its text cut", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_ACTION_MESSAGE,
                      Join({Bytes(tagActionMessageHead{SMT_CHAT, 4, MB_OK}), Text(L"去看", 2)})),
         true, "socket 100 201 12"},
        {"expression of 9 bytes", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION, std::vector<BYTE>(9, 0)), true},
        {"look-on status of 2 bytes", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
         SocketPacket(MDM_GF_FRAME, SUB_GF_LOOKON_STATUS, {1, 0}), true},
        {"server main 7", IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, SocketPacket(7, 1), true},
    };
    ConfigureStandardTable();
    // Gives the game status a value other than 0, so that a refused packet resetting it would be
    // noticed by the check for 3.
    LobbySend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, SocketPacket(MDM_GF_FRAME, SUB_GF_GAME_STATUS, {3, 1}));
    Settle();
    // Copies, not pointers: the kernel's own records could change under a pointer, and the
    // comparison after each case would then find nothing.
    const tagUserAttribute userBefore = *Kernel()->GetUserAttribute();
    const tagServerAttribute serverBefore = *Kernel()->GetServerAttribute();
    // One table serves the whole list. That works because a refused packet only asks the sink to
    // close; the kernel keeps its configuration and goes on taking packets, so later cases still
    // run against a complete table.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_Sink.events.clear();
        m_UserEvents.events.clear();
        m_Messages.lines.clear();
        LobbySend(c.wMain, c.wSub, c.data);
        Settle();
        // The expected events are built in the order in which they occur: first the offer to the
        // sink, then the close.
        std::vector<std::string> events;
        if (c.pszOffered != nullptr)
            events.push_back(c.pszOffered);
        if (c.bCloses)
            events.push_back("close");
        EXPECT_EQ(events, m_Sink.events);
        EXPECT_EQ(std::vector<std::string>{}, m_UserEvents.events);
        EXPECT_EQ(std::vector<std::wstring>{}, m_Messages.lines);
        EXPECT_EQ(0, memcmp(&userBefore, Kernel()->GetUserAttribute(), sizeof(userBefore)));
        EXPECT_EQ(0, memcmp(&serverBefore, Kernel()->GetServerAttribute(), sizeof(serverBefore)));
        // 6006 is the user the refused entries try to bring in; finding him would mean that one of
        // them was stored.
        EXPECT_EQ(nullptr, Kernel()->SearchTableUserItem(6006));
        ASSERT_NE(nullptr, Kernel()->SearchTableUserItem(2002));
        // The refused status packets ask for user 2002 to sit elsewhere, so his state and chair
        // must be those from the start.
        EXPECT_EQ(US_PLAYING, Kernel()->SearchTableUserItem(2002)->GetUserStatus());
        EXPECT_EQ(0, Kernel()->SearchTableUserItem(2002)->GetChairID());
        EXPECT_EQ(3, Kernel()->GetGameStatus());
        EXPECT_TRUE(Kernel()->IsConfigReady());
    }
}

TEST_F(KernelTableTest, FrameCommandsTheServiceLeavesAreTheKernels)
{
    ConfigureStandardTable();
    // The first byte is the game status, the second tells whether watching is allowed. The status
    // goes ahead of the scene because the scene is reported together with the current status, as
    // "scene 5 player 3": status, role and data size.
    SendFrame(SUB_GF_GAME_STATUS, {5, 0});
    SendFrame(SUB_GF_GAME_SCENE, {1, 2, 3});
    // A looker-on permission for a player changes nothing.
    SendFrame(SUB_GF_LOOKON_STATUS, {1});
    // The match wait tip of a right size and an unknown sub are ignored.
    SendFrame(SUB_GF_MATCH_WAIT_TIP);
    // A tip may be empty or exactly this size; sizes between are refused and close the client. Its
    // event carries another size, so the count of "socket 100 404 0" below sees only the empty
    // tip.
    SendFrame(SUB_GF_MATCH_WAIT_TIP, std::vector<BYTE>(GF_MATCH_WAIT_TIP_SIZE, 0));
    SendFrame(777, {1});
    Settle();
    EXPECT_EQ(1u, m_Sink.Count("socket 100 404 0"));
    // Sent only after the first count was checked, so the second empty tip can come from nothing
    // but the readiness request.
    SendFrame(SUB_GF_USER_READY);
    Settle();
    EXPECT_EQ(5, Kernel()->GetGameStatus());
    EXPECT_FALSE(Kernel()->IsAllowLookon());
    EXPECT_EQ(0u, m_Sink.Count("close"));
    EXPECT_EQ(1u, m_Sink.Count("scene 5 player 3"));
    EXPECT_EQ(0u, m_Sink.CountPrefix("lookon-mode"));
    // The server asked a seated user for readiness: the frame answers, the tip is cleared.
    EXPECT_EQ(2u, m_Sink.Count("socket 100 404 0"));
    // Two packets: the game option from the configuration, then the readiness answer.
    ASSERT_TRUE(WaitFor([&] { return m_Lobby.SocketSends().size() == 2; }));
    EXPECT_EQ(SUB_GF_USER_READY, m_Lobby.SocketSends()[1].wSubCmdID);
    EXPECT_TRUE(m_Lobby.SocketSends()[1].data.empty());

    // A system message that closes: the text first, then the close.
    SendFrame(SUB_GF_SYSTEM_MESSAGE,
              Join({Bytes(tagSystemMessageHead{SMT_CHAT | SMT_STOP_GAME, 4}), Text(L"维护中", 4)}));
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count("close") == 1; }));
    EXPECT_EQ(std::vector<std::wstring>{L"system 维护中"}, m_Messages.lines);
    // Unlike a refused packet, a closing system message also ends the configuration, and the lobby
    // is told with a close frame.
    EXPECT_FALSE(Kernel()->IsConfigReady());
    ASSERT_TRUE(WaitFor([&] { return m_Lobby.received.back().wSubCmdID == IPC_SUB_CLOSE_FRAME; }));
}

TEST_F(KernelTableTest, ALookerOnHearsWhetherHeMayWatch)
{
    // The own user watches from the chair where 2002 plays, so two users share it with different
    // roles.
    Configure({{kOwnUserID, kOwnChair, US_LOOKON, L"自己"}, {2002, kOwnChair, US_PLAYING, L"对手"}});
    EXPECT_TRUE(Kernel()->IsLookonMode());
    m_Sink.events.clear();
    SendFrame(SUB_GF_LOOKON_STATUS, {1});
    SendFrame(SUB_GF_LOOKON_STATUS, {0});
    Settle();
    // The frame service sees each first and leaves it to the kernel.
    EXPECT_EQ((std::vector<std::string>{"socket 100 102 1", "lookon-mode 1", "socket 100 102 1", "lookon-mode 0"}),
              m_Sink.events);
    EXPECT_EQ((std::vector<std::wstring>{L"normal 您被允许观看玩家游戏", L"normal 您被禁止观看玩家游戏"}),
              m_Messages.lines);
    // A looker-on grants nothing.
    EXPECT_TRUE(Kernel()->SendUserLookon(2002, true));
    Settle();
    EXPECT_EQ(1u, m_Lobby.SocketSends().size());
}

TEST_F(KernelTableTest, ChatIsShownThroughThePlayersFilter)
{
    // The number after the name is the group. User 5005 is detested but shares group 50 with the
    // own user, which sets the two rules of the filter against each other.
    Configure({{kOwnUserID, kOwnChair, US_SIT, L"自己", 50},
               {2002, 0, US_SIT, L"朋友", 0, CP_FRIEND},
               {3003, 1, US_SIT, L"路人"},
               {4004, 3, US_SIT, L"仇人", 0, CP_DETEST},
               {5005, 4, US_SIT, L"同社", 50, CP_DETEST}});
    // Friend mode lets through friends, members of the own group and the own user. Detest mode
    // holds back only the detested, so a stranger passes. Sharing the group outweighs being
    // detested, which is why 5005 is shown in both modes. A target adds its name after the
    // sender's.
    struct Case
    {
        BYTE cbMode;
        DWORD dwSender;
        DWORD dwTarget;
        std::wstring shown; // empty: nothing
    } const cases[] = {
        {MESSAGE_MODE_ALL, 3003, 0, L"chat 路人 大家好"},
        {MESSAGE_MODE_ALL, 3003, 2002, L"chat 路人 朋友 大家好"},
        {MESSAGE_MODE_ALL, 3003, 9999, L""},  // the target is not at the table
        {MESSAGE_MODE_ALL, 9999, 0, L""},     // nor the sender
        {MESSAGE_MODE_FRIEND, 3003, 0, L""},
        {MESSAGE_MODE_FRIEND, 2002, 0, L"chat 朋友 大家好"},
        {MESSAGE_MODE_FRIEND, 5005, 0, L"chat 同社 大家好"},
        {MESSAGE_MODE_FRIEND, kOwnUserID, 0, L"chat 自己 大家好"},
        {MESSAGE_MODE_DETEST, 4004, 0, L""},
        {MESSAGE_MODE_DETEST, 5005, 0, L"chat 同社 大家好"},
        {MESSAGE_MODE_DETEST, 3003, 0, L"chat 路人 大家好"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.cbMode) << " " << c.dwSender << " " << c.dwTarget);
        m_Environment.cbMessageMode = c.cbMode;
        m_Messages.lines.clear();
        // The text ends at its first zero.
        SendFrame(SUB_GF_USER_CHAT, Chat(c.dwSender, c.dwTarget, L"大家好", 6));
        Settle();
        EXPECT_EQ(c.shown.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.shown},
                  m_Messages.lines);
    }
    // Chat that is filtered out or names an absent user is dropped quietly and never ends the
    // session.
    EXPECT_EQ(0u, m_Sink.Count("close"));
}

// The game's own phrase file: "<work>\KernelTests\PhraseInfo.ini", this program's folder.
class KernelPhraseTest : public KernelTableTest
{
protected:
    // Writes the phrase file before the base fixture starts, so that it is in place throughout the
    // kernel's life.
    void SetUp() override
    {
        WCHAR szProgram[MAX_PATH];
        GetModuleFileNameW(nullptr, szProgram, MAX_PATH);
        std::wstring program(szProgram);
        // Cutting the program path at its last dot removes the extension and leaves a folder
        // beside the program, named like it.
        m_Folder = program.substr(0, program.find_last_of(L'.'));
        CreateDirectoryW(m_Folder.c_str(), nullptr);
        m_File = m_Folder + L"\\PhraseInfo.ini";
        // UTF-16 with its mark, as the profile functions read Chinese text back.
        const std::wstring content =
            L"\xFEFF[GameChatShort]\r\nPhrase1=大家好\r\nPhrase2= 快点吧 \r\nPhrase4=不会读到\r\n";
        // CREATE_ALWAYS replaces a file left by an interrupted run, so the phrases are the ones
        // written here.
        HANDLE hFile = CreateFileW(m_File.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
        DWORD dwWritten = 0;
        WriteFile(hFile, content.data(), static_cast<DWORD>(content.size() * sizeof(WCHAR)), &dwWritten, nullptr);
        CloseHandle(hFile);
        KernelTableTest::SetUp();
    }
    // Undoes SetUp in reverse. The file goes before its folder, since RemoveDirectoryW removes
    // only an empty one.
    void TearDown() override
    {
        KernelTableTest::TearDown();
        DeleteFileW(m_File.c_str());
        RemoveDirectoryW(m_Folder.c_str());
    }

    std::wstring m_Folder;
    std::wstring m_File;
};

TEST_F(KernelPhraseTest, APhraseSoundsInTheSendersVoiceWhenTheChatPassesTheFilter)
{
    // The last field is the gender, which picks the voice: 0 leads to the FEMALE folder and a w
    // file, 1 to MANKIND and an m file. The number in the file name is the phrase's place in the
    // list.
    Configure({{kOwnUserID, kOwnChair, US_SIT, L"自己"},
               {2002, 0, US_SIT, L"她", 0, CP_FRIEND, kOwnTable, 0},
               {3003, 1, US_SIT, L"他", 0, CP_NORMAL, kOwnTable, 1}});
    // Spaces around a phrase do not count, in the file or in the chat, so "  快点吧" matches the
    // second entry. Otherwise the whole text must match: one more character makes it silent.
    // Phrase4 is not found because there is no Phrase3. The mode filter silences a sender, while
    // an absent target only hides the text.
    struct Case
    {
        BYTE cbMode;
        DWORD dwSender;
        DWORD dwTarget;
        LPCWSTR pszText;
        size_t nShown;
        std::wstring sound; // after the folder; empty: none
    } const cases[] = {
        {MESSAGE_MODE_ALL, 2002, 0, L"大家好", 1, L"\\PhraseSound\\GAME\\FEMALE\\w1.wav"},
        {MESSAGE_MODE_ALL, 3003, 0, L"  快点吧", 1, L"\\PhraseSound\\GAME\\MANKIND\\m2.wav"},
        // Not shown to a target that has left, and still heard.
        {MESSAGE_MODE_ALL, 3003, 9999, L"大家好", 0, L"\\PhraseSound\\GAME\\MANKIND\\m1.wav"},
        {MESSAGE_MODE_FRIEND, 3003, 0, L"大家好", 0, L""},
        {MESSAGE_MODE_ALL, 3003, 0, L"大家好吗", 1, L""},
        // The list ends at its first gap.
        {MESSAGE_MODE_ALL, 3003, 0, L"不会读到", 1, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dwSender << " " << c.dwTarget);
        m_Environment.cbMessageMode = c.cbMode;
        m_Environment.sounds.clear();
        m_Messages.lines.clear();
        // wcslen leaves out the terminator, so this chat arrives without a closing zero and its
        // end comes from the count alone.
        SendFrame(SUB_GF_USER_CHAT, Chat(c.dwSender, c.dwTarget, c.pszText, static_cast<WORD>(wcslen(c.pszText))));
        Settle();
        EXPECT_EQ(c.nShown, m_Messages.lines.size());
        EXPECT_EQ(c.sound.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{m_Folder + c.sound},
                  m_Environment.sounds);
    }
}

// The length sent is twice the text with its terminator, counted in characters and not in bytes.
// One character gives (1 + 1) * 2 = 4.
TEST_F(KernelTableTest, AChatRequestCarriesItsTextAndZerosToTwiceItsLength)
{
    Configure({{kOwnUserID, kOwnChair, US_SIT, L"自己"}});
    // Longer than a chat may be: 140 characters are cut to 127, so the length becomes (127 + 1) *
    // 2 = 256.
    const std::wstring text(140, L'字');
    ASSERT_TRUE(Kernel()->SendUserChatMessage(2002, text.c_str(), RGB(10, 20, 30)));
    ASSERT_TRUE(Kernel()->SendUserChatMessage(0, L"好", RGB(10, 20, 30)));
    ASSERT_TRUE(Kernel()->SendUserExpression(2002, 12));
    ASSERT_TRUE(Kernel()->SendUserLookon(3003, true));
    // The four requests follow the game option of the configuration, which is why the comparisons
    // start at index 1.
    ASSERT_TRUE(WaitFor([&] { return m_Lobby.SocketSends().size() == 5; }));
    const std::vector<Packet> sends = m_Lobby.SocketSends();

    tagIPCUserChatRequest head{256, RGB(10, 20, 30), 2002};
    EXPECT_EQ(Join({Bytes(head), Text(std::wstring(127, L'字').c_str(), 256)}), sends[1].data);
    // A head of 2 + 4 + 4 = 10 bytes and 256 characters of two bytes make 522.
    EXPECT_EQ(10u + 2 * 256, sends[1].data.size());
    head.wChatLength = 4;
    head.dwTargetUserID = 0;
    EXPECT_EQ(Join({Bytes(head), Text(L"好", 4)}), sends[2].data);
    EXPECT_EQ(SUB_GF_USER_EXPRESSION, sends[3].wSubCmdID);
    // The packet carries the expression first and the target second, the reverse of the call's
    // arguments; the looker-on permission below is turned round in the same way.
    EXPECT_EQ(Bytes(tagIPCUserExpressionRequest{12, 2002}), sends[3].data);
    EXPECT_EQ(SUB_GF_LOOKON_CONFIG, sends[4].wSubCmdID);
    EXPECT_EQ(Bytes(tagIPCLookonConfig{1, 3003}), sends[4].data);
}

TEST_F(KernelTableTest, ATrumpetIsShownAndOtherItemsAreTakenQuietly)
{
    ConfigureStandardTable();
    // Zeroed first, so the two names copied in end properly and the fields left alone have known
    // values.
    tagIPCPropertyMessage trumpet{};
    trumpet.wPropertyIndex = IPC_PROPERTY_TRUMPET;
    wcscpy(trumpet.szSendNickName, L"喇叭手");
    wcscpy(trumpet.szTrumpetContent, L"开始了");
    LobbySend(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, Bytes(trumpet));
    // The same content under another item index: only the index decides whether the message is
    // shown, so the view must end with the one line.
    trumpet.wPropertyIndex = IPC_PROPERTY_TYPHON;
    LobbySend(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, Bytes(trumpet));
    LobbySend(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_EFFECT, {1, 2, 3});
    Settle();
    EXPECT_EQ(std::vector<std::wstring>{L"trumpet 喇叭手 开始了"}, m_Messages.lines);
}

} // namespace
