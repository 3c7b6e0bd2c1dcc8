// The stand-in server's scenario format.
#include <windows.h>

#include "shared/wire/Handshake.h"
#include "tools/standin-server/Scenario.h"

#include <gtest/gtest.h>

namespace
{
std::vector<BYTE> ReplyBytes(const tagScenarioRule& rule)
{
    std::vector<BYTE> bytes;
    for (const tagReplyPart& part : rule.Action.Parts)
        bytes.insert(bytes.end(), part.Bytes.begin(), part.Bytes.end());
    return bytes;
}
} // namespace

TEST(StandinScenario, ReadsSettingsEntriesAndRules)
{
    const std::wstring text =
        L"\xFEFF# sample\n"
        L"[server]\n"
        L"challenge = -5\n"
        L"addend = 0x10\n"
        L"challenge-timeout = 250\n"
        L"probe = 3\n"
        L"\n"
        L"[user]\n"
        L"account = alice\r\n"
        L"nick = \"张 三\"\n"
        L"[user]\n"
        L"account = bob\n"
        L"[game]\n"
        L"kind-id = 101\n"
        L"[room]\n"
        L"port = 9000\n"
        L"[rules]\n"
        L"  ; replies\n"
        L"on 1/2 reply 1/100 byte:255 word:0x1234 dword:4294967295 long:-1 int64:-2 hex:00ff "
        L"text:3:\"张三丰\" text:\"a b\" zero:2 fill:3:0x7E\n"
        L"on connect@2 raw 0102\n"
        L"on challenge bad size-wrong\n"
        L"on any close\n"
        L"on 65535/65535 reset\n"
        L"on 3/4 reply 3/5 peer-ip echo\n"
        L"on 1/9 ignore\n";
    CScenario scenario;
    std::wstring error;
    ASSERT_TRUE(scenario.Parse(text, error)) << error;

    EXPECT_EQ(CScenario::ChallengeMode::Fixed, scenario.challengeMode);
    EXPECT_EQ(-5, scenario.lChallenge);
    EXPECT_EQ(0x10u, scenario.dwAddend);
    EXPECT_EQ(250u, scenario.dwChallengeTimeout);
    EXPECT_EQ(CScenario::ProbeMode::ShortAddress, scenario.probeMode);
    ASSERT_EQ(2u, scenario.Users.size());
    EXPECT_EQ(L"张 三", scenario.Users[0].Get(L"nick"));
    EXPECT_EQ(L"bob", scenario.Users[1].Get(L"account"));
    EXPECT_EQ(L"none", scenario.Users[1].Get(L"nick", L"none"));
    ASSERT_EQ(1u, scenario.Games.size());
    ASSERT_EQ(1u, scenario.Rooms.size());
    EXPECT_EQ(L"9000", scenario.Rooms[0].Get(L"port"));

    ASSERT_EQ(7u, scenario.Rules.size());
    const tagScenarioRule& reply = scenario.Rules[0];
    EXPECT_EQ(ScenarioTrigger::Command, reply.trigger);
    EXPECT_EQ(1, reply.Action.wMainCmdID);
    EXPECT_EQ(100, reply.Action.wSubCmdID);
    const std::vector<BYTE> expected = {
        0xFF,                                           // byte
        0x34, 0x12,                                     // word
        0xFF, 0xFF, 0xFF, 0xFF,                         // dword
        0xFF, 0xFF, 0xFF, 0xFF,                         // long
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // int64
        0x00, 0xFF,                                     // hex
        0x20, 0x5F, 0x09, 0x4E, 0x00, 0x00,             // text:3 cut to two characters
        'a', 0, ' ', 0, 'b', 0, 0, 0,                   // text with its terminator
        0, 0,                                           // zero
        0x7E, 0x7E, 0x7E,                               // fill
    };
    EXPECT_EQ(expected, ReplyBytes(reply));

    EXPECT_EQ(ScenarioTrigger::Connect, scenario.Rules[1].trigger);
    EXPECT_EQ(2, scenario.Rules[1].nConnection);
    EXPECT_EQ(tagScenarioAction::Kind::Raw, scenario.Rules[1].Action.kind);
    EXPECT_EQ(BadFrameKind::SizeWrong, scenario.Rules[2].Action.bad);
    EXPECT_EQ(tagScenarioAction::Kind::Reset, scenario.Rules[4].Action.kind);
    ASSERT_EQ(2u, scenario.Rules[5].Action.Parts.size());
    EXPECT_EQ(tagReplyPart::Kind::PeerIp, scenario.Rules[5].Action.Parts[0].kind);
    EXPECT_EQ(tagReplyPart::Kind::Echo, scenario.Rules[5].Action.Parts[1].kind);
    EXPECT_EQ(tagScenarioAction::Kind::Ignore, scenario.Rules[6].Action.kind);
    EXPECT_TRUE(scenario.HasOwnRule(1, 9, 1)) << "an ignored command is the rule's, not the service's";

    // A command with rules of its own does not take "any"; others do.
    EXPECT_EQ(1u, scenario.Match(ScenarioTrigger::Command, 1, 2, 1).size());
    ASSERT_EQ(1u, scenario.Match(ScenarioTrigger::Command, 7, 7, 1).size());
    EXPECT_EQ(&scenario.Rules[3], scenario.Match(ScenarioTrigger::Command, 7, 7, 1)[0]);
    EXPECT_TRUE(scenario.Match(ScenarioTrigger::Connect, 0, 0, 1).empty());
    EXPECT_EQ(1u, scenario.Match(ScenarioTrigger::Connect, 0, 0, 2).size());
}

TEST(StandinScenario, DefaultsNeedNoFile)
{
    CScenario scenario;
    std::wstring error;
    ASSERT_TRUE(scenario.Parse(L"", error));
    EXPECT_EQ(CScenario::ChallengeMode::Random, scenario.challengeMode);
    EXPECT_EQ(CHALLENGE_ADDEND_DEFAULT, scenario.dwAddend);
    EXPECT_EQ(CScenario::ProbeMode::Address, scenario.probeMode);
    EXPECT_TRUE(scenario.Rules.empty());
}

TEST(StandinScenario, RefusesMistakesNamingTheLine)
{
    struct Case
    {
        LPCWSTR text;
        LPCWSTR error;
    };
    const Case cases[] = {
        {L"[rules]\non 1/2 explode\n", L"line 2: unknown action \"explode\""},
        {L"[server]\nchallenge = soon\n", L"line 2: challenge is random, off or a signed 32-bit number"},
        {L"[server]\nchallenge = 2147483648\n", L"line 2: challenge is random, off or a signed 32-bit number"},
        {L"[server]\ncolour = red\n", L"line 2: unknown server setting \"colour\""},
        {L"[nowhere]\n", L"line 1: unknown section [nowhere]"},
        {L"on 1/2 close\n", L"line 1: statement outside a section"},
        {L"[rules]\n\n\non 1/2 reply 1/3 byte:256\n", L"line 4: bad byte value \"256\""},
        {L"[rules]\non 1/65536 close\n", L"line 2: unknown trigger \"1/65536\""},
        {L"[rules]\non 1/2 reply 1/3 text:\"open\n", L"line 2: unterminated quote"},
        {L"[rules]\non 1/2 reply 1/3 hex:abc\n", L"line 2: bad hex digits \"abc\""},
        {L"[rules]\non 1/2 reply 1/3 fill:65535:1 byte:1\n", L"line 2: the reply is larger than a command can be"},
        {L"[rules]\non 1/2 bad sideways\n", nullptr},
        {L"[rules]\non connect@0 close\n", L"line 2: bad connection number in \"connect@0\""},
        {L"[rules]\non 1/2 close now\n", L"line 2: close takes nothing more"},
        {L"[rules]\non 1/2 ignore 1/3\n", L"line 2: ignore takes nothing more"},
        {L"[user]\naccount\n", L"line 2: expected key = value"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::wstring(c.text).c_str());
        CScenario scenario;
        std::wstring error;
        EXPECT_FALSE(scenario.Parse(c.text, error));
        if (c.error != nullptr)
            EXPECT_EQ(std::wstring(c.error), error);
        else
            EXPECT_EQ(0u, error.find(L"line 2: bad needs a kind"));
        EXPECT_TRUE(scenario.Rules.empty()) << "a refused scenario keeps nothing";
    }
}
