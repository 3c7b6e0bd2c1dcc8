#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "game-frame/skeleton/ClientControlWnd.h"
#include "game-frame/skeleton/PointerRequest.h"
#include "tests/support/WindowTest.h"

namespace
{
constexpr UINT kRequest = WM_USER + 1002;

// An engine window that takes the control window's requests by the rule.
class CRequestSink : public CWnd
{
public:
    int nTaken = 0;
    int nRefused = 0;
    int nEaten = 0;
    DWORD dwLastValue = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (IsPostedPointerRequest(pMsg, m_hWnd, WM_CONTROL_REQUEST_FIRST, WM_CONTROL_REQUEST_LAST))
        {
            ++nEaten;
            return TRUE;
        }
        return CWnd::PreTranslateMessage(pMsg);
    }

    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message < WM_CONTROL_REQUEST_FIRST || message > WM_CONTROL_REQUEST_LAST)
            return CWnd::OnMessage(message, wParam, lParam, pResult);
        if (!IsOwnThreadRequest())
        {
            ++nRefused;
            *pResult = 0;
            return TRUE;
        }
        ++nTaken;
        dwLastValue = *reinterpret_cast<const DWORD*>(wParam);
        *pResult = 1;
        return TRUE;
    }
};

class PointerRequestTest : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        ASSERT_TRUE(m_Sink.CreateEx(0, nullptr, L"engine", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_Sink.DestroyWindow();
        KivTest::WindowTest::TearDown();
    }

    CRequestSink m_Sink;
};

TEST_F(PointerRequestTest, TheOwnThreadsSendIsTaken)
{
    DWORD dwRecord = 0x1234;
    EXPECT_EQ(::SendMessageW(m_Sink, kRequest, reinterpret_cast<WPARAM>(&dwRecord), 0), 1);
    EXPECT_EQ(m_Sink.nTaken, 1);
    EXPECT_EQ(m_Sink.dwLastValue, 0x1234u);
}

TEST_F(PointerRequestTest, ASendFromAnotherThreadIsRefusedUnread)
{
    DWORD dwRecord = 0x5678;
    std::atomic<bool> bDone{false};
    LRESULT lResult = -1;
    const HWND hSink = m_Sink.GetSafeHwnd();
    std::thread sender([&] {
        lResult = ::SendMessageW(hSink, kRequest, reinterpret_cast<WPARAM>(&dwRecord), 0);
        bDone = true;
    });
    // The sent message is delivered while this thread pumps.
    const bool bFinished = KivTest::PumpUntil([&] { return bDone.load(); }, 5000);
    sender.join();
    ASSERT_TRUE(bFinished);
    EXPECT_EQ(lResult, 0);
    EXPECT_EQ(m_Sink.nRefused, 1);
    EXPECT_EQ(m_Sink.nTaken, 0);
    EXPECT_EQ(m_Sink.dwLastValue, 0u);
}

TEST_F(PointerRequestTest, APostedRequestIsDroppedByTheLoop)
{
    DWORD dwRecord = 0x9ABC;
    ASSERT_TRUE(::PostMessageW(m_Sink, kRequest, reinterpret_cast<WPARAM>(&dwRecord), 0));
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_Sink.nEaten == 1; }, 3000, KivTest::PumpMode::PreTranslate));
    EXPECT_EQ(m_Sink.nTaken, 0);
}

TEST(PostedPointerRequestTest, OnlyTheWindowsRequestsInTheRange)
{
    const HWND hWnd = reinterpret_cast<HWND>(0x1000);
    const HWND hOther = reinterpret_cast<HWND>(0x2000);
    struct Case
    {
        HWND hTarget;
        UINT uMessage;
        bool bDropped;
    } cases[] = {
        {hWnd, WM_USER + 1000, true},  {hWnd, WM_USER + 1005, true},  {hWnd, WM_USER + 999, false},
        {hWnd, WM_USER + 1006, false}, {hOther, WM_USER + 1002, false}, {nullptr, WM_USER + 1002, false},
    };
    for (const Case& c : cases)
    {
        MSG msg{};
        msg.hwnd = c.hTarget;
        msg.message = c.uMessage;
        EXPECT_EQ(IsPostedPointerRequest(&msg, hWnd, WM_CONTROL_REQUEST_FIRST, WM_CONTROL_REQUEST_LAST), c.bDropped)
            << c.uMessage - WM_USER;
    }
    EXPECT_FALSE(IsPostedPointerRequest(nullptr, hWnd, WM_CONTROL_REQUEST_FIRST, WM_CONTROL_REQUEST_LAST));
}
} // namespace
