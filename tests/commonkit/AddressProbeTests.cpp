// The own-address probe against StandinServer.exe's probe service on port 7600.
// Each run binds an address of its own in 127.0.0.0/8, so runs in parallel do
// not share the fixed port.
#include <winsock2.h>
#include <windows.h>

#include "tests/commonkit/MissionTestSupport.h"

#include <memory>

namespace
{
class AddressProbeTest : public ProductKeyTest
{
protected:
    std::unique_ptr<CStandinProcess> m_Server;
    std::wstring m_Address;

    void SetUp() override
    {
        ProductKeyTest::SetUp();
        CIpServerSocket::s_dwMyIp = 0;
    }

    void TearDown() override
    {
        CIpServerSocket::s_dwMyIp = 0;
        ProductKeyTest::TearDown();
    }

    // The server's probe service on port 7600 of a fresh loopback address.
    void StartServer(const std::string& probeMode)
    {
        for (int attempt = 0; attempt < 6; ++attempt)
        {
            m_Address = PrivateLoopback(attempt);
            m_Server = std::make_unique<CStandinProcess>();
            if (m_Server->Start("[server]\nprobe = " + probeMode + "\n",
                                L"--bind " + m_Address + L" --probe-port " + std::to_wstring(PORT_ADDRESS_PROBE)))
            {
                ASSERT_EQ(PORT_ADDRESS_PROBE, m_Server->ProbePort());
                return;
            }
        }
        FAIL() << "no loopback address took the probe port";
    }

    // The client's address and port as the server logged them for link id.
    std::string PeerText(int id) const
    {
        const std::string log = m_Server->Log();
        const std::string prefix = "accept " + std::to_string(id) + " probe ";
        const size_t at = log.find(prefix);
        if (at == std::string::npos)
            return {};
        const size_t start = at + prefix.size();
        return log.substr(start, log.find('\r', start) - start);
    }

    DWORD PeerAddress(int id) const
    {
        const std::string text = PeerText(id);
        return inet_addr(text.substr(0, text.find(':')).c_str());
    }
};
} // namespace

TEST_F(AddressProbeTest, LearnsTheAddressFromAFourByteAnswerOnly)
{
    struct Case
    {
        const char* name;
        const char* probeMode;
        bool firstEntryRefuses;
        bool learns;
        size_t links;
    };
    const Case cases[] = {
        {"4-byte answer", "4", false, true, 1},
        // Refused and stored nothing; the shut moves on to entry 1, which
        // answers the same, and the "0" entries after it start nothing.
        {"3-byte answer", "3", false, false, 2},
        {"entry 0 refuses the connect", "4", true, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CIpServerSocket::s_dwMyIp = 0;
        StartServer(c.probeMode);
        // Nothing listens on the neighbouring address.
        const std::wstring closed = PrivateLoopback(100);
        ASSERT_NE(closed, m_Address);
        SetLogonGate(0, c.firstEntryRefuses ? closed : m_Address);
        SetLogonGate(1, m_Address);

        CIpServerSocket probe;
        if (c.learns)
        {
            ASSERT_TRUE(PumpUntil([] { return CIpServerSocket::s_dwMyIp != 0; })) << m_Server->Log();
            EXPECT_TRUE(m_Server->WaitForLog("close 1 remote")) << "the probe keeps its link";
            EXPECT_EQ(PeerAddress(1), CIpServerSocket::s_dwMyIp);
            EXPECT_EQ(c.firstEntryRefuses ? 2 : 1, probe.GetNextEntry());
        }
        else
        {
            ASSERT_TRUE(PumpUntil([&] {
                return probe.GetNextEntry() == GATE_TABLE_COUNT && CountLog(*m_Server, "close ") >= c.links;
            })) << m_Server->Log();
        }
        PumpFor(300);
        EXPECT_EQ(c.links, CountLog(*m_Server, "accept ")) << m_Server->Log();
        EXPECT_EQ(c.links, CountLog(*m_Server, "probe ")) << "one answer per link";
        const std::string answer = "answer " + PeerText(1) + " " + c.probeMode;
        EXPECT_TRUE(m_Server->LogHas("probe 1 " + answer)) << m_Server->Log();
        if (!c.learns)
        {
            EXPECT_EQ(0u, CIpServerSocket::s_dwMyIp);
        }
    }
}
