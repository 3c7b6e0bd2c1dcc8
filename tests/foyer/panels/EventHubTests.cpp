// The lobby event hub: which handles it takes, the order and liveness rules of sending and
// posting, and the lobby's event table carried through it to real windows.
#include <windows.h>

#include "PanelsTestSupport.h"

#include "lobby/shell/LobbyEventHub.h"

#include <ostream>
#include <string>

namespace {

using PanelsTest::CRecorderWnd;
using PanelsTest::Pump;
using PanelsTest::tagRecord;

class EventHub : public PanelsWindowTest
{
protected:
    void SetUp() override
    {
        PanelsWindowTest::SetUp();
        for (CRecorderWnd& wnd : m_Windows)
        {
            wnd.m_pLog = &m_Log;
            ASSERT_TRUE(wnd.CreateRecorder(nullptr, CRect(0, 0, 10, 10), 0));
        }
    }
    void TearDown() override
    {
        for (CRecorderWnd& wnd : m_Windows)
            wnd.DestroyWindow();
        PanelsWindowTest::TearDown();
    }

    std::vector<HWND> Receivers() const
    {
        std::vector<HWND> order;
        for (const tagRecord& record : m_Log)
            order.push_back(record.hWnd);
        return order;
    }

    CLobbyEventHub m_Hub;   // not the process's: the test's own list
    std::vector<tagRecord> m_Log;
    CRecorderWnd m_Windows[3];
};

TEST_F(EventHub, TakesEachLiveWindowOnceAndRefusesTheRest)
{
    const HWND hFirst = m_Windows[0].m_hWnd;
    EXPECT_TRUE(m_Hub.AddEventWindow(hFirst));
    EXPECT_FALSE(m_Hub.AddEventWindow(hFirst)) << "a second registration";
    EXPECT_FALSE(m_Hub.AddEventWindow(nullptr));
    EXPECT_FALSE(m_Hub.AddEventWindow(reinterpret_cast<HWND>(0x7FFF1234))) << "no window at all";
    CRecorderWnd gone;
    ASSERT_TRUE(gone.CreateRecorder(nullptr, CRect(0, 0, 10, 10), 0));
    const HWND hGone = gone.m_hWnd;
    gone.DestroyWindow();
    EXPECT_FALSE(m_Hub.AddEventWindow(hGone)) << "a destroyed window";
    EXPECT_EQ(m_Hub.GetEventWindowCount(), 1);

    EXPECT_TRUE(m_Hub.AddEventWindow(m_Windows[1].m_hWnd));
    EXPECT_FALSE(m_Hub.RemoveEventWindow(m_Windows[2].m_hWnd)) << "never registered";
    EXPECT_FALSE(m_Hub.RemoveEventWindow(hGone));
    EXPECT_TRUE(m_Hub.RemoveEventWindow(hFirst));
    EXPECT_FALSE(m_Hub.RemoveEventWindow(hFirst)) << "removed already";
    EXPECT_EQ(m_Hub.GetEventWindowCount(), 1);
    EXPECT_TRUE(m_Hub.IsEventWindow(m_Windows[1].m_hWnd));
}

TEST_F(EventHub, SendsInRegistrationOrderAndSkipsDeadWindows)
{
    for (int i : {2, 0, 1})
        ASSERT_TRUE(m_Hub.AddEventWindow(m_Windows[i].m_hWnd));
    const HWND h2 = m_Windows[2].m_hWnd;
    const HWND h1 = m_Windows[1].m_hWnd;
    m_Windows[0].DestroyWindow();

    EXPECT_EQ(m_Hub.SendLobbyEvent(3, 77), 3) << "the count is of registered handles, dead ones too";
    ASSERT_EQ(m_Log.size(), 2u) << "sent: handled before the call returns";
    EXPECT_EQ(Receivers(), (std::vector<HWND>{h2, h1}));
    for (const tagRecord& record : m_Log)
    {
        EXPECT_EQ(record.uMessage, WM_LOBBY_EVENT);
        EXPECT_EQ(record.wParam, 3u);
        EXPECT_EQ(record.lParam, 77);
    }
}

TEST_F(EventHub, PostsOnlyQueueAndDeliverLater)
{
    for (CRecorderWnd& wnd : m_Windows)
        ASSERT_TRUE(m_Hub.AddEventWindow(wnd.m_hWnd));
    m_Windows[1].DestroyWindow();
    EXPECT_EQ(m_Hub.PostLobbyEvent(21, 0), 3);
    EXPECT_TRUE(m_Log.empty());
    Pump(50);
    ASSERT_EQ(m_Log.size(), 2u);
    EXPECT_EQ(Receivers(), (std::vector<HWND>{m_Windows[0].m_hWnd, m_Windows[2].m_hWnd}));
}

TEST_F(EventHub, AWindowRegisteredDuringASendHearsOnlyLaterEvents)
{
    ASSERT_TRUE(m_Hub.AddEventWindow(m_Windows[0].m_hWnd));
    ASSERT_TRUE(m_Hub.AddEventWindow(m_Windows[1].m_hWnd));
    // The first receiver registers a window and takes the second one out, as a handler
    // that opens dialogs may.
    m_Windows[0].m_OnRecord = [this](const tagRecord&) {
        m_Hub.AddEventWindow(m_Windows[2].m_hWnd);
        m_Hub.RemoveEventWindow(m_Windows[1].m_hWnd);
        m_Windows[0].m_OnRecord = nullptr;
    };
    EXPECT_EQ(m_Hub.SendLobbyEvent(1, 0), 2);
    EXPECT_EQ(Receivers(), (std::vector<HWND>{m_Windows[0].m_hWnd, m_Windows[1].m_hWnd}));
    m_Log.clear();
    EXPECT_EQ(m_Hub.SendLobbyEvent(2, 0), 2);
    EXPECT_EQ(Receivers(), (std::vector<HWND>{m_Windows[0].m_hWnd, m_Windows[2].m_hWnd}));
}

TEST(EventHubInstance, TheFirstHubIsTheProcessesAndNoOtherTakesItsPlace)
{
    CLobbyEventHub* pProcess = CLobbyEventHub::GetInstance();
    ASSERT_NE(pProcess, nullptr);
    {
        CLobbyEventHub second;
        EXPECT_EQ(CLobbyEventHub::GetInstance(), pProcess);
    }
    EXPECT_EQ(CLobbyEventHub::GetInstance(), pProcess);
}

// The lobby's events as the table gives them: id, lParam and whether it is sent or posted.
struct tagLobbyEventCase
{
    WORD wEventID;
    WORD wExpected;
    LPARAM lParam;
    bool bPosted;
};

void PrintTo(const tagLobbyEventCase& c, std::ostream* os)
{
    *os << "event " << c.wEventID << (c.bPosted ? " posted" : " sent");
}

class LobbyEventTable : public PanelsWindowTest, public ::testing::WithParamInterface<tagLobbyEventCase>
{
};

TEST_P(LobbyEventTable, ReachesARegisteredWindowAsMessage2024)
{
    const tagLobbyEventCase& event = GetParam();
    CLobbyEventHub* pHub = CLobbyEventHub::GetInstance();
    ASSERT_NE(pHub, nullptr);
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.CreateRecorder(nullptr, CRect(0, 0, 10, 10), 0));
    ASSERT_TRUE(pHub->AddEventWindow(wnd.m_hWnd));
    if (event.bPosted)
        pHub->PostLobbyEvent(event.wEventID, event.lParam);
    else
        pHub->SendLobbyEvent(event.wEventID, event.lParam);
    // Sent events are handled before the call returns, posted ones only by the loop.
    EXPECT_EQ(wnd.m_OwnLog.size(), event.bPosted ? 0u : 1u);
    Pump(30);
    ASSERT_EQ(wnd.m_OwnLog.size(), 1u);
    EXPECT_EQ(WM_LOBBY_EVENT, 2024u);
    EXPECT_EQ(wnd.m_OwnLog[0].uMessage, WM_LOBBY_EVENT);
    EXPECT_EQ(wnd.m_OwnLog[0].wParam, static_cast<WPARAM>(event.wExpected));
    EXPECT_EQ(wnd.m_OwnLog[0].lParam, event.lParam);
    EXPECT_TRUE(pHub->RemoveEventWindow(wnd.m_hWnd));
    wnd.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Events, LobbyEventTable,
    ::testing::Values(tagLobbyEventCase{LOBBY_EVENT_LOGON, 1, 0, false},
                      tagLobbyEventCase{LOBBY_EVENT_LOGOFF, 2, 0, false},
                      tagLobbyEventCase{LOBBY_EVENT_USER_UPDATE, 3, 0, false},
                      tagLobbyEventCase{LOBBY_EVENT_USER_UPDATE, 3, 0, true},
                      // kind id 301 in the low word, server id 4002 in the high word
                      tagLobbyEventCase{LOBBY_EVENT_ENTER_SERVER, 20, MAKELPARAM(301, 4002), true},
                      tagLobbyEventCase{LOBBY_EVENT_SKIN_CHANGED, 21, 0, true},
                      tagLobbyEventCase{LOBBY_EVENT_COPY_IDENTITY, 32779, 0, false}),
    [](const ::testing::TestParamInfo<tagLobbyEventCase>& info) {
        return "Event" + std::to_string(info.param.wEventID) + (info.param.bPosted ? "Posted" : "Sent");
    });

} // namespace
