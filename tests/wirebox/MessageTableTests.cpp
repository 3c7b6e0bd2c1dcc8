// Walks every rule of the message tables (the logon server's, the room's two and the
// game channel's two):
// its form, the sizes around each rule, and the stand-in server's handlers for the
// logon requests.
#include <windows.h>

#include "shared/ChannelMessageTable.h"
#include "shared/ChannelRecords.h"
#include "shared/IPCHead.h"
#include "shared/LogonRecords.h"
#include "shared/RoomMessageTable.h"
#include "shared/ServerListRecords.h"
#include "shared/ServerMessageTable.h"
#include "shared/games/GameMessageTable.h"
#include "shared/wire/WireFrame.h"
#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/Scenario.h"
#include "tests/support/WireCoverage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// Verdicts by name in failure messages.
static void PrintTo(WireVerdict verdict, std::ostream* os)
{
    for (LPCWSTR p = WireVerdictName(verdict); *p != L'\0'; ++p)
        *os << char(*p);
}

namespace
{
std::string Named(const tagWireMessageRule& rule)
{
    return std::to_string(rule.wMainCmdID) + "/" + std::to_string(rule.wSubCmdID) + " " + rule.pszName;
}

// The receiver that may get the message (Both: either side).
WireReceiver Receiving(const tagWireMessageRule& rule)
{
    return rule.Receiver == WireReceiver::Both ? WireReceiver::Client : rule.Receiver;
}

struct tagSizeCase
{
    size_t nSize;
    size_t nCount; // the count word of a counted array
    WireVerdict Expected;
};

bool Accepts(const tagWireMessageRule& rule, size_t size)
{
    for (WORD i = 0; i < rule.wSizeCount && i < WIRE_MAX_SIZES; ++i)
        if (rule.wSizes[i] == size)
            return true;
    return false;
}

// The sizes at the edges of a rule, each with the verdict it must get.
std::vector<tagSizeCase> SizeCases(const tagWireMessageRule& rule)
{
    using V = WireVerdict;
    std::vector<tagSizeCase> cases;
    const size_t head = rule.wHeadSize;
    const size_t item = rule.wItemSize;
    const size_t max = rule.wMaxCount;
    switch (rule.Rule)
    {
    case WireSizeRule::Exact:
        cases.push_back({head, 0, V::Accepted});
        if (head > 0)
            cases.push_back({head - 1, 0, V::TooShort});
        cases.push_back({head + 1, 0, V::TooLong});
        break;
    case WireSizeRule::OneOf:
        for (WORD i = 0; i < rule.wSizeCount && i < WIRE_MAX_SIZES; ++i)
        {
            const size_t size = rule.wSizes[i];
            cases.push_back({size, 0, V::Accepted});
            if (size > 0 && !Accepts(rule, size - 1))
                cases.push_back({size - 1, 0, V::WrongSize});
            if (!Accepts(rule, size + 1))
                cases.push_back({size + 1, 0, V::WrongSize});
        }
        break;
    case WireSizeRule::HeadArray:
    case WireSizeRule::CountedArray:
        cases.push_back({head, 0, V::Accepted});
        cases.push_back({head + item, 1, V::Accepted});
        cases.push_back({head + max * item, max, V::Accepted});
        if (head > 0)
            cases.push_back({head - 1, 0, V::TooShort});
        // A partial item, alone and after a whole one.
        cases.push_back({head + item - 1, 0, V::WrongSize});
        cases.push_back({head + item + 1, 1, V::WrongSize});
        cases.push_back({head + (max + 1) * item, max + 1, V::TooLong});
        if (rule.Rule == WireSizeRule::CountedArray)
        {
            cases.push_back({head + item, 0, V::BadCount});
            cases.push_back({head + item, 2, V::BadCount});
        }
        break;
    case WireSizeRule::HeadText:
        cases.push_back({head, 0, V::Accepted});
        if (head > 0)
            cases.push_back({head - 1, 0, V::TooShort});
        if (max == WIRE_TO_END)
            cases.push_back({WIRE_MAX_DATA, 0, V::Accepted});
        else
        {
            cases.push_back({head + max * sizeof(WCHAR), 0, V::Accepted});
            cases.push_back({head + max * sizeof(WCHAR) + 1, 0, V::Accepted}); // half a character is none
            cases.push_back({head + (max + 1) * sizeof(WCHAR), 0, V::TooLong});
        }
        break;
    case WireSizeRule::HeadTail:
        cases.push_back({head, 0, V::Accepted});
        if (head > 0)
            cases.push_back({head - 1, 0, V::TooShort});
        if (max == WIRE_TO_END)
            cases.push_back({WIRE_MAX_DATA, 0, V::Accepted});
        else
        {
            cases.push_back({head + max, 0, V::Accepted});
            cases.push_back({head + max + 1, 0, V::TooLong});
        }
        break;
    }
    return cases;
}

// Zeros of the size, with the count word where the rule has one and it fits.
std::vector<BYTE> Message(const tagWireMessageRule& rule, const tagSizeCase& c)
{
    std::vector<BYTE> data(c.nSize + 1, 0);
    const size_t width = rule.cbCountBytes == 1 ? 1 : 2;
    if (rule.Rule == WireSizeRule::CountedArray && size_t(rule.wCountOffset) + width <= c.nSize)
    {
        data[rule.wCountOffset] = BYTE(c.nCount);
        if (width == 2)
            data[rule.wCountOffset + 1] = BYTE(c.nCount >> 8);
    }
    data.resize(c.nSize);
    return data;
}

// The largest message the rule accepts, or 0 for one that runs to the end of a frame.
size_t LargestAccepted(const tagWireMessageRule& rule)
{
    switch (rule.Rule)
    {
    case WireSizeRule::Exact:
        return rule.wHeadSize;
    case WireSizeRule::OneOf:
    {
        size_t largest = 0;
        for (WORD i = 0; i < rule.wSizeCount && i < WIRE_MAX_SIZES; ++i)
            largest = rule.wSizes[i] > largest ? rule.wSizes[i] : largest;
        return largest;
    }
    case WireSizeRule::HeadArray:
    case WireSizeRule::CountedArray:
        return rule.wHeadSize + size_t(rule.wMaxCount) * rule.wItemSize;
    case WireSizeRule::HeadText:
        return rule.wMaxCount == WIRE_TO_END ? 0 : rule.wHeadSize + size_t(rule.wMaxCount) * sizeof(WCHAR);
    case WireSizeRule::HeadTail:
        return rule.wMaxCount == WIRE_TO_END ? 0 : rule.wHeadSize + size_t(rule.wMaxCount);
    }
    return 0;
}
} // namespace

struct tagNamedTable
{
    const char* pszName;
    const CWireMessageTable& (*pfnTable)();
};

void PrintTo(const tagNamedTable& table, std::ostream* os)
{
    *os << table.pszName;
}

class EveryMessageTable : public ::testing::TestWithParam<tagNamedTable>
{
};

INSTANTIATE_TEST_SUITE_P(Tables, EveryMessageTable,
                         ::testing::Values(tagNamedTable{"logon", GetServerMessageTable},
                                           tagNamedTable{"room_server", GetRoomServerTable},
                                           tagNamedTable{"room_client", GetRoomClientTable},
                                           tagNamedTable{"room_bank", GetRoomBankTable},
                                           tagNamedTable{"channel_client", GetChannelClientTable},
                                           tagNamedTable{"channel_lobby", GetChannelLobbyTable},
                                           tagNamedTable{"channel_frame", GetChannelFrameTable},
                                           tagNamedTable{"hornpool", GetHornpoolMessageTable},
                                           tagNamedTable{"hornduel", GetHornduelMessageTable},
                                           tagNamedTable{"hornquad", GetHornquadMessageTable}),
                         [](const ::testing::TestParamInfo<tagNamedTable>& info) { return info.param.pszName; });

TEST_P(EveryMessageTable, IsSortedOncePerPairAndEveryRuleFitsAFrame)
{
    const CWireMessageTable& table = GetParam().pfnTable();
    ASSERT_GT(table.size(), 0u);
    DWORD previous = 0;
    bool first = true;
    for (const tagWireMessageRule& rule : table)
    {
        SCOPED_TRACE(Named(rule));
        const DWORD key = (DWORD(rule.wMainCmdID) << 16) | rule.wSubCmdID;
        EXPECT_TRUE(first || key > previous) << "out of order or given twice";
        previous = key;
        first = false;
        EXPECT_EQ(&rule, table.Find(rule.wMainCmdID, rule.wSubCmdID));
        EXPECT_LE(rule.wSizeCount, WIRE_MAX_SIZES);
        EXPECT_EQ(rule.Rule == WireSizeRule::OneOf, rule.wSizeCount > 0) << "sizes only for a choice of sizes";
        EXPECT_TRUE(rule.pszName != nullptr && rule.pszName[0] != '\0');
        if (rule.Rule == WireSizeRule::HeadArray || rule.Rule == WireSizeRule::CountedArray)
        {
            EXPECT_GT(rule.wItemSize, 0u);
            EXPECT_GT(rule.wMaxCount, 0u);
        }
        if (rule.Rule == WireSizeRule::CountedArray)
        {
            EXPECT_TRUE(rule.cbCountBytes == 1 || rule.cbCountBytes == 2);
            EXPECT_LE(size_t(rule.wCountOffset) + rule.cbCountBytes, rule.wHeadSize) << "the count lies in the head";
        }
        // A limit no frame can reach says nothing about what is sent.
        EXPECT_LE(LargestAccepted(rule), WIRE_MAX_DATA);
        EXPECT_LE(rule.wHeadSize, WIRE_MAX_DATA);
    }
}

TEST_P(EveryMessageTable, EveryRuleTakesItsSizesAndRefusesThoseAroundThem)
{
    const CWireMessageTable& table = GetParam().pfnTable();
    for (const tagWireMessageRule& rule : table)
    {
        SCOPED_TRACE(Named(rule));
        for (const tagSizeCase& c : SizeCases(rule))
        {
            const std::vector<BYTE> data = Message(rule, c);
            EXPECT_EQ(c.Expected, table.Check(rule.wMainCmdID, rule.wSubCmdID, Receiving(rule), data.data(),
                                              data.size(), nullptr))
                << "size " << c.nSize << " count " << c.nCount;
        }
        if (rule.Receiver != WireReceiver::Both)
        {
            // Even a message of the right size is refused by the side that never gets it.
            const WireReceiver other =
                rule.Receiver == WireReceiver::Server ? WireReceiver::Client : WireReceiver::Server;
            const std::vector<BYTE> data = Message(rule, SizeCases(rule).front());
            EXPECT_EQ(WireVerdict::WrongSide,
                      table.Check(rule.wMainCmdID, rule.wSubCmdID, other, data.data(), data.size(), nullptr));
        }
    }
}

// A channel packet carries at most IPC_DATA_MAX_SIZE data bytes: no rule of the channel may
// take more, nor leave its limit to the end of a TCP frame, and each table has one receiver.
// A server command inside a socket packet has the socket head less.
TEST(ChannelMessageTables, EveryRuleStaysWithinOnePacketAndOneReceiver)
{
    const struct
    {
        const CWireMessageTable& Table;
        WireReceiver Receiver;
        size_t nLimit;
    } kTables[] = {{GetChannelClientTable(), WireReceiver::Client, IPC_DATA_MAX_SIZE},
                   {GetChannelLobbyTable(), WireReceiver::Server, IPC_DATA_MAX_SIZE},
                   {GetChannelFrameTable(), WireReceiver::Client, IPC_SOCKET_PAYLOAD_MAX}};
    for (const auto& entry : kTables)
    {
        for (const tagWireMessageRule& rule : entry.Table)
        {
            SCOPED_TRACE(Named(rule));
            EXPECT_EQ(entry.Receiver, rule.Receiver);
            const size_t largest = LargestAccepted(rule);
            EXPECT_GT(largest + (rule.Rule == WireSizeRule::Exact ? 1 : 0), 0u) << "runs to the end of a frame";
            EXPECT_LE(largest, entry.nLimit);
            std::vector<BYTE> data(entry.nLimit + 1, 0);
            EXPECT_NE(WireVerdict::Accepted, entry.Table.Check(rule.wMainCmdID, rule.wSubCmdID, entry.Receiver,
                                                               data.data(), data.size(), nullptr));
        }
    }
}

TEST(ServerMessageTable, EveryRequestHasAStandinHandlerAndEveryHandlerARequest)
{
    EXPECT_EQ(std::vector<std::string>{},
              KivTest::WireCoverageGaps(GetServerMessageTable(), CLogonPlay::Dispatcher(), WireReceiver::Server));
}

// Every size the table refuses reaches no handler of the stand-in: it gets the
// refusal line alone and the reply that ends the client's wait, and the link
// serves on.
TEST(ServerMessageTable, TheStandinRefusesEveryBadRequestBeforeItsHandler)
{
    CScenario scenario;
    std::wstring error;
    ASSERT_TRUE(scenario.Parse(L"[user]\naccount = a\npassword = p\noutcome = card\n[room]\nserver-id = 1\n", error));
    CLogonPlay play;
    ASSERT_TRUE(play.Build(scenario, error));
    // What a refused request of main 1 is answered with; the list requests get nothing.
    const struct
    {
        WORD wSub;
        WORD wReply;
    } kReplies[] = {
        {SUB_GP_LOGON_GAMEID, SUB_GP_LOGON_FAILURE},      {SUB_GP_LOGON_ACCOUNTS, SUB_GP_LOGON_FAILURE},
        {SUB_GP_REGISTER_ACCOUNTS, SUB_GP_LOGON_FAILURE}, {SUB_GP_LOGON_WECHAT, SUB_GP_LOGON_FAILURE},
        {SUB_GP_CHECK_ACCOUNTS, SUB_GP_CHECK_ACCOUNTS_RESULT}, {SUB_GP_CHECK_NICKNAME, SUB_GP_CHECK_NICKNAME_RESULT},
        {SUB_GP_RESET_CODE, SUB_GP_RESET_CODE_RESULT},    {SUB_GP_UNLOCK_CODE, SUB_GP_UNLOCK_CODE_RESULT},
        {SUB_GP_VERIFY_SUBMIT, SUB_GP_VERIFY_RESULT},
    };
    const size_t users = play.Users().size();

    for (const auto& entry : CLogonPlay::Dispatcher())
    {
        const tagWireMessageRule* rule = GetServerMessageTable().Find(entry.wMainCmdID, entry.wSubCmdID);
        ASSERT_NE(nullptr, rule);
        SCOPED_TRACE(Named(*rule));
        WORD reply = 0;
        for (const auto& r : kReplies)
            reply = entry.wMainCmdID == MDM_GP_LOGON && r.wSub == entry.wSubCmdID ? r.wReply : reply;
        ASSERT_EQ(entry.wMainCmdID == MDM_GP_LOGON, reply != 0) << "no reply known for this request";
        for (const tagSizeCase& c : SizeCases(*rule))
        {
            if (c.Expected == WireVerdict::Accepted)
                continue;
            const std::vector<BYTE> data = Message(*rule, c);
            tagPlayLinkState state;
            std::vector<tagPlayFrame> out;
            std::vector<std::wstring> log;
            play.OnCommand(state, entry.wMainCmdID, entry.wSubCmdID, data.data(), data.size(), out, log);
            const std::wstring line = L"refused " + std::to_wstring(entry.wMainCmdID) + L"/" +
                std::to_wstring(entry.wSubCmdID) + L" size " + std::to_wstring(c.nSize) + L" " +
                WireVerdictName(c.Expected);
            EXPECT_EQ(std::vector<std::wstring>{line}, log) << "size " << c.nSize;
            if (reply == 0)
            {
                EXPECT_TRUE(out.empty()) << "size " << c.nSize;
                continue;
            }
            ASSERT_EQ(1u, out.size()) << "size " << c.nSize;
            EXPECT_EQ(MDM_GP_LOGON, out[0].wMainCmdID);
            EXPECT_EQ(reply, out[0].wSubCmdID);
            // Every reply but the account check's text starts with its code.
            if (reply != SUB_GP_CHECK_ACCOUNTS_RESULT)
            {
                DWORD code = 0;
                ASSERT_GE(out[0].Data.size(), sizeof(code));
                std::memcpy(&code, out[0].Data.data(), sizeof(code));
                EXPECT_EQ(LOGON_PLAY_BAD_REQUEST, code);
            }
        }
    }
    // Nothing refused changed the service, and it still serves a good request.
    ASSERT_EQ(users, play.Users().size()) << "a refused registration added someone";
    tagLogonAccountRequest request{};
    request.cbLogonFlags = LOGON_FLAGS_FIRST;
    const std::wstring password = play.Users()[0].PasswordMd5;
    password.copy(request.szPassword, password.size());
    request.szAccounts[0] = L'a';
    tagPlayLinkState state;
    std::vector<tagPlayFrame> out;
    std::vector<std::wstring> log;
    play.OnCommand(state, MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, reinterpret_cast<const BYTE*>(&request),
                   sizeof(request), out, log);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(SUB_GP_SECURITY_CARD, out[0].wSubCmdID);
    EXPECT_EQ(0, state.nCardUser);
}
