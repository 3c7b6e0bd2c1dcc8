// The mission socket answers the logon server's challenge itself, with the
// addend of the settings, and no job ever sees it.
#include <winsock2.h>
#include <windows.h>

#include "tests/commonkit/MissionTestSupport.h"

namespace
{
using Kind = tagMissionEvent::Kind;

class ChallengeTest : public ProductKeyTest
{
protected:
    // One job that asks 1/1 at its link, on a manager pointed at the server.
    void RunJob(CStandinProcess& server, CMissionManager& manager, CRecordingItem& item)
    {
        SetLogonGate(0, Loopback(server.LogonPort()));
        SetLogonGate(1, Loopback(server.LogonPort()));
        item.Hook = [&](const tagMissionEvent& event) {
            if (event.kind == Kind::Link && event.nError == 0)
                manager.SendData(kRequestMain, kRequestSub);
        };
        ASSERT_TRUE(manager.InsertMissionItem(&item));
        ASSERT_TRUE(manager.AvtiveMissionItem(&item, false));
        ASSERT_TRUE(PumpUntil([&] { return item.Reads(kReplyMain, kReplySub) > 0 || item.Shuts() > 0; }))
            << server.Log();
    }
};
} // namespace

TEST_F(ChallengeTest, AnsweredWithTheDoubleDigestOfTheSignedSum)
{
    struct Case
    {
        LONG challenge;
        bool addendSetting; // else the built-in addend on both ends
        DWORD addend;
        bool negativeSum;
    };
    const Case cases[] = {
        {12345, false, CHALLENGE_ADDEND_DEFAULT, false},
        // 0x7FFFFFFF plus the addend wraps past the top bit: a minus sign.
        {0x7FFFFFFF, false, CHALLENGE_ADDEND_DEFAULT, true},
        {-2147483647 - 1, false, CHALLENGE_ADDEND_DEFAULT, true},
        {-1, true, 1, false},           // a sum of 0
        {-5, true, 0x12345678, false},
        {100, true, 0xFFFFFF00, true}, // the addend alone is negative
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "challenge " << c.challenge << " addend " << c.addend);
        WCHAR sum[CHALLENGE_SUM_CHARS];
        FormatChallengeSum(c.challenge, c.addend, sum);
        ASSERT_EQ(c.negativeSum, sum[0] == L'-') << "the case is not what it says";
        if (c.addendSetting)
            SetGateDword(L"ChallengeAddend", c.addend);

        CStandinProcess server;
        ASSERT_TRUE(server.Start("[server]\nchallenge = " + std::to_string(c.challenge) +
                                 "\naddend = " + std::to_string(c.addend) + "\n[rules]\non 1/1 reply 1/100\n"));
        CMissionManager manager;
        CRecordingItem item;
        RunJob(server, manager, item);

        EXPECT_EQ(1u, item.Reads(kReplyMain, kReplySub));
        EXPECT_TRUE(server.LogHas("recv 1 65534/65534 66")) << server.Log();
        EXPECT_TRUE(server.LogHas("challenge 1 ok"));
        EXPECT_EQ(0u, item.Reads(SOCKET_CHALLENGE, SOCKET_CHALLENGE));
        EXPECT_EQ(0u, item.Shuts());
        manager.DeleteMissionItem(&item);
    }
}

TEST_F(ChallengeTest, AnAddendTheServerDoesNotShareIsRefused)
{
    SetGateDword(L"ChallengeAddend", CHALLENGE_ADDEND_DEFAULT + 1);
    CStandinProcess server;
    ASSERT_TRUE(server.Start("[server]\nchallenge = 7\n[rules]\non 1/1 reply 1/100\n"));
    CMissionManager manager;
    CRecordingItem item;
    RunJob(server, manager, item);
    EXPECT_TRUE(server.LogHas("challenge 1 bad"));
    EXPECT_EQ(0u, item.Reads(kReplyMain, kReplySub));
    ASSERT_EQ(1u, item.Shuts());
    EXPECT_EQ(SHUT_REASON_REMOTE, item.Last(Kind::Shut)->cbReason);
}

// A challenge of the wrong size is not answered: the link ends, and the job
// hears the shut but never the challenge.
TEST_F(ChallengeTest, AChallengeOfAnotherSizeIsNotAnswered)
{
    const char* sizes[] = {"", "byte:1", "word:1 byte:0", "dword:1 byte:0", "zero:66"};
    for (const char* data : sizes)
    {
        SCOPED_TRACE(data);
        CStandinProcess server;
        ASSERT_TRUE(server.Start(std::string("[server]\nchallenge = off\n[rules]\non connect reply 65534/65534 ") +
                                 data + "\non 1/1 reply 1/100\n"));
        CMissionManager manager;
        CRecordingItem item;
        RunJob(server, manager, item);
        ASSERT_EQ(1u, item.Shuts()) << server.Log();
        EXPECT_EQ(SHUT_REASON_INSIDE, item.Last(Kind::Shut)->cbReason);
        EXPECT_EQ(0u, item.Reads(SOCKET_CHALLENGE, SOCKET_CHALLENGE));
        EXPECT_FALSE(server.WaitForLog("recv 1 65534/65534 66", 300));
        EXPECT_EQ(SOCKET_STATUS_IDLE, manager.GetMissionSocket().GetSocketStatus());
    }
}
