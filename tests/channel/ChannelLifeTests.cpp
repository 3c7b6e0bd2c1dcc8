// The channel window's life: open, close with packets waiting, a delegate that closes or
// destroys its channel while a packet is handed over, a channel destroyed without Close.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/channel/ChannelFixture.h"

using namespace KivTest;

namespace {

TEST_F(ChannelTest, TheWindowIsAHiddenChildOfTheDesktopThatASecondOpenKeeps)
{
    HWND hWnd = m_Channel.GetWindow();
    EXPECT_TRUE(m_Channel.Open());
    EXPECT_EQ(m_Channel.GetWindow(), hWnd);
    EXPECT_FALSE(::IsWindowVisible(hWnd));
    EXPECT_TRUE((::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0);
    EXPECT_EQ(::GetAncestor(hWnd, GA_PARENT), ::GetDesktopWindow());
}

TEST_F(ChannelTest, CloseDiscardsTheQueueAndAReopenedChannelStartsEmpty)
{
    EXPECT_EQ(Send(IPC_COPYDATA_SEND, 4, 1, 2, {7}).dwResults, 3u);
    ASSERT_EQ(m_Channel.GetQueuedCount(), 2u);
    HWND hWndOld = m_Channel.GetWindow();
    EXPECT_TRUE(m_Channel.Close());
    EXPECT_EQ(m_Channel.GetQueuedCount(), 0u);
    EXPECT_FALSE(::IsWindow(hWndOld));
    DrainThreadQueue();
    EXPECT_TRUE(m_Recorder.Data().empty()) << "neither queued packet was handed over";

    ASSERT_TRUE(m_Channel.Open());
    EXPECT_EQ(Send(IPC_COPYDATA_SEND, 4, 5, 1, {8}).dwResults, 1u);
    ASSERT_TRUE(PumpUntilData(1));
    DrainThreadQueue();
    const std::vector<ReceivedPacket> data = m_Recorder.Data();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].wSubCmdID, 5);
}

TEST_F(ChannelTest, AWindowDestroyedByOthersTakesItsQueueAlong)
{
    EXPECT_EQ(Send(IPC_COPYDATA_SEND, 4, 1, 2, {7}).dwResults, 3u);
    ASSERT_TRUE(::DestroyWindow(m_Channel.GetWindow()));
    EXPECT_EQ(m_Channel.GetWindow(), nullptr);
    EXPECT_EQ(m_Channel.GetQueuedCount(), 0u);
    EXPECT_FALSE(m_Channel.SendData(m_Peer.Window(), 4, 3));
    DrainThreadQueue();
    EXPECT_TRUE(m_Recorder.Data().empty());
}

TEST_F(ChannelTest, ADelegateThatClosesTheChannelDuringAQueuedPacketEndsTheRest)
{
    m_Recorder.onPacket = [&](const ReceivedPacket& packet) {
        if (packet.wMainCmdID != PEER_MAIN)
            m_Channel.Close();
    };
    EXPECT_EQ(Send(IPC_COPYDATA_SEND, 4, 1, 3, std::vector<BYTE>(100, 3)).dwResults, 7u);
    ASSERT_EQ(m_Channel.GetQueuedCount(), 3u);
    ASSERT_TRUE(PumpUntilData(1));
    DrainThreadQueue();
    const std::vector<ReceivedPacket> data = m_Recorder.Data();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].data, std::vector<BYTE>(100, 3)) << "the item in hand stayed whole";
    EXPECT_EQ(m_Channel.GetWindow(), nullptr);
    EXPECT_EQ(m_Channel.GetQueuedCount(), 0u);
}

// A second channel that is not the one being torn down gives the peer its commands.
class ChannelTeardownTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        m_pVictim = std::make_unique<ProcessMessage>(&m_VictimDelegate);
        ASSERT_TRUE(m_pVictim->Open());
        m_hWndVictim = m_pVictim->GetWindow();
    }

    tagPeerRaw ToVictim(ULONG_PTR dwMode, WORD wSub, DWORD dwCount)
    {
        tagPeerRaw raw = GoodRawPacket(dwMode, 4, wSub, 16);
        raw.dwTarget = HandleValue(m_hWndVictim);
        raw.dwCount = dwCount;
        return raw;
    }

    CPacketRecorder m_VictimRecorder;
    CRecordingDelegate m_VictimDelegate{m_VictimRecorder};
    std::unique_ptr<ProcessMessage> m_pVictim;
    HWND m_hWndVictim = nullptr;
};

TEST_F(ChannelTeardownTest, ADelegateMayDestroyItsChannelWhileAPacketIsHandedOver)
{
    for (ULONG_PTR dwMode : {IPC_COPYDATA_SEND, IPC_COPYDATA_SYNC})
    {
        SCOPED_TRACE(testing::Message() << "dwData " << std::hex << dwMode);
        if (m_pVictim == nullptr)
        {
            m_pVictim = std::make_unique<ProcessMessage>(&m_VictimDelegate);
            ASSERT_TRUE(m_pVictim->Open());
            m_hWndVictim = m_pVictim->GetWindow();
        }
        m_VictimRecorder.packets.clear();
        m_VictimRecorder.onPacket = [&](const ReceivedPacket&) { m_pVictim.reset(); };

        // Three packets: the first destroys the channel, the peer's later sends find no
        // window, and nothing of the queue is handed over after.
        const tagPeerDone done = Raw(ToVictim(dwMode, 1, 3));
        if (dwMode == IPC_COPYDATA_SYNC)
            EXPECT_EQ(done.dwResults, 1u) << "the window went inside the first send";
        else
            EXPECT_EQ(done.dwResults, 7u);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !m_VictimRecorder.packets.empty(); }, kChannelWaitMs));
        DrainThreadQueue();
        EXPECT_EQ(m_VictimRecorder.packets.size(), 1u);
        EXPECT_EQ(m_pVictim, nullptr);
        EXPECT_FALSE(::IsWindow(m_hWndVictim));
    }
}

TEST_F(ChannelTeardownTest, AChannelDestroyedWithoutCloseTakesItsWindowAlong)
{
    EXPECT_EQ(Raw(ToVictim(IPC_COPYDATA_SEND, 1, 2)).dwResults, 3u);
    ASSERT_EQ(m_pVictim->GetQueuedCount(), 2u);
    m_pVictim.reset();
    EXPECT_FALSE(::IsWindow(m_hWndVictim));
    DrainThreadQueue();
    EXPECT_TRUE(m_VictimRecorder.packets.empty());
    EXPECT_EQ(Raw(ToVictim(IPC_COPYDATA_SYNC, 3, 1)).dwResults, 0u) << "nothing left to send to";
}

// A thread that opens a channel and serves its messages until WM_QUIT.
struct Worker
{
    ProcessMessage* pChannel = nullptr;
    HANDLE hOpened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CPacketRecorder recorder;
    CRecordingDelegate delegate{recorder};
    DWORD dwThreadId = 0;
};

DWORD WINAPI WorkerMain(LPVOID pParam)
{
    auto* pWorker = static_cast<Worker*>(pParam);
    pWorker->pChannel = new ProcessMessage(&pWorker->delegate);
    pWorker->pChannel->Open();
    ::SetEvent(pWorker->hOpened);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    return 0;
}

// A channel whose window belongs to another thread, destroyed from this one.
TEST_F(ChannelTest, AChannelDestroyedOnAnotherThreadLeavesAWindowThatTakesNothing)
{
    Worker worker;
    HANDLE hThread = ::CreateThread(nullptr, 0, &WorkerMain, &worker, 0, &worker.dwThreadId);
    ASSERT_NE(hThread, nullptr);
    ASSERT_EQ(::WaitForSingleObject(worker.hOpened, kChannelWaitMs), WAIT_OBJECT_0);
    HWND hWndWorker = worker.pChannel->GetWindow();
    ASSERT_TRUE(::IsWindow(hWndWorker));

    delete worker.pChannel;
    EXPECT_TRUE(::IsWindow(hWndWorker)) << "another thread's window cannot be destroyed from here";
    EXPECT_EQ(::GetWindowLongPtrW(hWndWorker, GWLP_USERDATA), 0) << "it no longer names the object";
    for (ULONG_PTR dwMode : {IPC_COPYDATA_SYNC, IPC_COPYDATA_SEND})
    {
        tagPeerRaw raw = GoodRawPacket(dwMode, 4, 1, 4);
        raw.dwTarget = HandleValue(hWndWorker);
        EXPECT_EQ(Raw(raw).dwResults, 1u);
    }

    ::PostThreadMessageW(worker.dwThreadId, WM_QUIT, 0, 0);
    ASSERT_EQ(::WaitForSingleObject(hThread, kChannelWaitMs), WAIT_OBJECT_0);
    ::CloseHandle(hThread);
    ::CloseHandle(worker.hOpened);
    EXPECT_TRUE(worker.recorder.packets.empty());
    EXPECT_TRUE(PumpMessagesUntil([&] { return !::IsWindow(hWndWorker); }, kChannelWaitMs))
        << "the window ends with its thread";
}

LRESULT CALLBACK RefuseCreation(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return uMsg == WM_NCCREATE ? FALSE : ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK AcceptEverything(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

TEST(ChannelOpenTest, AWindowThatCannotBeMadeLeavesTheChannelClosed)
{
    CPacketRecorder recorder;
    CRecordingDelegate delegate(recorder);
    HWND hWndPeer = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, ::GetDesktopWindow(), nullptr,
                                      nullptr, nullptr);
    const std::wstring tooLong(300, L'x'); // class names stop at 255 characters
    struct Case
    {
        LPCSTR what;
        LPCWSTR pszClassName;
        WNDPROC pfnTakenBy; // a class of that name this module registered before
    } const cases[] = {
        {"a name no class can have", tooLong.c_str(), nullptr},
        {"an empty name", L"", nullptr},
        {"a window that refuses to be made", L"ChannelRefused", &RefuseCreation},
        {"a name taken by another procedure", L"ChannelTaken", &AcceptEverything},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.pfnTakenBy != nullptr)
        {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = c.pfnTakenBy;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.lpszClassName = c.pszClassName;
            ASSERT_NE(::RegisterClassW(&windowClass), 0);
        }
        ChannelOptions options;
        options.pszClassName = c.pszClassName;
        ProcessMessage channel(&delegate, options);
        EXPECT_FALSE(channel.Open());
        EXPECT_EQ(channel.GetWindow(), nullptr);
        if (c.pfnTakenBy != nullptr)
        {
            EXPECT_EQ(::FindWindowW(c.pszClassName, nullptr), nullptr) << "no stray window is left";
        }
        EXPECT_FALSE(channel.SendData(hWndPeer, 1, 1));
        EXPECT_TRUE(channel.Close());
    }
    ::DestroyWindow(hWndPeer);
}

TEST(ChannelOpenTest, ChannelsOfOneClassShareItAndTheLastCloseGivesItBack)
{
    CPacketRecorder recorder;
    CRecordingDelegate delegate(recorder);
    ProcessMessage first(&delegate);
    ProcessMessage second(&delegate);
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(second.Open());
    EXPECT_NE(first.GetWindow(), second.GetWindow());

    HINSTANCE hInstance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(first.GetWindow(), GWLP_HINSTANCE));
    WNDCLASSW info;
    first.Close();
    EXPECT_TRUE(::GetClassInfoW(hInstance, L"ProcMsgWnd", &info)) << "the other channel still uses the class";
    EXPECT_TRUE(::IsWindow(second.GetWindow()));
    second.Close();
    EXPECT_FALSE(::GetClassInfoW(hInstance, L"ProcMsgWnd", &info)) << "no window left: the class is gone";

    ASSERT_TRUE(first.Open()) << "and comes back with the next open";
    EXPECT_TRUE(::GetClassInfoW(hInstance, L"ProcMsgWnd", &info));
}

} // namespace
