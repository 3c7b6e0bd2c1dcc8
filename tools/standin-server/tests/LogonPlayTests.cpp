// The entries of a scenario as the logon service reads them.
#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/tests/LogonTestSupport.h"

#include <gtest/gtest.h>

#include <set>

TEST(LogonPlayEntries, RefusesABadEntryNamingItsLineAndKeepsNothing)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* error;
    };
    const Case cases[] = {
        {L"[user]\naccount = a\ncolour = red\n", L"line 3: [user] has no key \"colour\""},
        {L"[user]\naccount = a\naccount = b\n", L"line 3: \"account\" is given twice"},
        {L"[user]\nnick = x\n", L"line 1: a [user] needs account, game-id or wechat-union"},
        {L"[user]\naccount = a\noutcome = maybe\n", L"line 1: outcome is success, fail, unlock, card, identity, "
                                                     L"update-must or update-advise"},
        {L"[user]\naccount = a\ngame-id = -1\n", L"line 3: game-id is a number from 0 to 4294967295"},
        {L"[user]\naccount = 0123456789012345678901234567890123\n",
         L"line 2: account is longer than 31 characters"},
        {L"\n[game]\nname = x\n", L"line 2: [game] needs kind-id"},
        {L"[game]\nkind-id = 10000\n", L"line 2: kind-id is a number from 0 to 9999"},
        {L"[game]\nkind-id = 5\n[game]\nkind-id = 5\n", L"line 3: kind-id 5 is used twice"},
        {L"[room]\nserver-id = 1\nin-list = yes\n", L"line 3: in-list is a number from 0 to 1"},
        {L"[room]\nserver-id = 1\nname = 一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二\n",
         L"line 3: name is longer than 31 characters"},
        {L"[type]\ntype-id = 70000\n", L"line 2: type-id is a number from 0 to 65535"},
        {L"[node]\nnode-id = 1\n[node]\nnode-id = 1\n", L"line 3: node-id 1 is used twice"},
        {L"[page]\nkind-id = 1\n", L"line 1: [page] needs page-id"},
        {L"[user]\naccount = a\nsms-code = 12345678\n", L"line 3: sms-code is longer than 7 characters"},
        {L"[user]\naccount = a\ncard-refuse = -1\n", L"line 3: card-refuse is a number from 0 to 4294967295"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.text));
        CScenario scenario;
        std::wstring error;
        ASSERT_TRUE(scenario.Parse(c.text, error)) << Narrow(error);
        CLogonPlay play;
        EXPECT_FALSE(play.Build(scenario, error));
        EXPECT_EQ(Narrow(c.error), Narrow(error));
        EXPECT_TRUE(play.Users().empty() && play.Kinds().empty() && play.Rooms().empty());
        EXPECT_FALSE(play.Serves(1, 2)) << "a refused scenario serves nothing";
    }
}

TEST(LogonPlayEntries, ServesLogonOnlyWithUsersAndTheListWithAnyEntry)
{
    struct Case
    {
        const wchar_t* text;
        bool logon;
        bool list;
    };
    const Case cases[] = {
        {L"", false, false},
        {L"[rules]\non 1/2 close\n", false, false},
        {L"[room]\nserver-id = 1\n", false, true},
        {L"[user]\naccount = a\n", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.text));
        CScenario scenario;
        std::wstring error;
        ASSERT_TRUE(scenario.Parse(c.text, error));
        CLogonPlay play;
        ASSERT_TRUE(play.Build(scenario, error)) << Narrow(error);
        for (WORD sub : {1, 2, 3, 4, 5, 6, 9, 11, 12})
            EXPECT_EQ(c.logon, play.Serves(1, sub)) << "1/" << sub;
        for (WORD sub : {7, 100, 104})
            EXPECT_FALSE(play.Serves(1, sub)) << "replies are not requests";
        for (WORD sub : {2, 3})
            EXPECT_EQ(c.list, play.Serves(2, sub));
        EXPECT_FALSE(play.Serves(2, 100));
    }
}

// The demo's scenario, copied beside the program: it must load, and it must
// give the tree several types, kinds under each and rooms that show counts.
TEST(LogonPlayEntries, TheSampleScenarioHasTypesKindsAndRoomsWithOnlineCounts)
{
    CScenario scenario;
    std::wstring error;
    ASSERT_TRUE(scenario.Load(L"scenarios\\sample.ini", error)) << Narrow(error);
    CLogonPlay play;
    ASSERT_TRUE(play.Build(scenario, error)) << Narrow(error);
    EXPECT_GE(play.Types().size(), 3u);
    std::set<WORD> types;
    for (const tagGameCategory& type : play.Types())
        types.insert(type.wTypeID);
    std::set<WORD> typesWithKinds;
    std::set<WORD> kinds;
    for (const tagGameKind& kind : play.Kinds())
    {
        EXPECT_TRUE(types.count(kind.wTypeID)) << "kind " << kind.wKindID << " has no type";
        typesWithKinds.insert(kind.wTypeID);
        kinds.insert(kind.wKindID);
    }
    EXPECT_EQ(types, typesWithKinds);
    std::set<WORD> kindsWithRooms;
    for (const CLogonPlay::tagRoom& room : play.Rooms())
    {
        EXPECT_TRUE(kinds.count(room.Record.wKindID)) << "room " << room.Record.wServerID << " has no kind";
        EXPECT_GT(room.Record.dwOnLineCount, 0u);
        EXPECT_GE(room.Record.dwFullCount, room.Record.dwOnLineCount);
        kindsWithRooms.insert(room.Record.wKindID);
    }
    EXPECT_EQ(kinds, kindsWithRooms);
    bool account = false;
    for (const CLogonPlay::tagUser& user : play.Users())
        account = account || (user.Account == L"demo" && user.outcome == CLogonPlay::Outcome::Success);
    EXPECT_TRUE(account) << "the demo logs on as demo";
}
