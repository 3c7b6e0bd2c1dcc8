// The frame's menu command opens the options dialog over the frame, with the lobby's own
// resources, and OK there stores the options.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "lobby/shell/FoyerFrame.h"
#include "platform/keel/KivRegKey.h"
#include "tests/foyer/LobbySingletons.h"
#include "tests/support/WindowTest.h"

namespace
{
constexpr LPCWSTR kKey = L"KivTest\\FoyerOptionsFrame";

// What the timer saw of the dialog the command opened.
struct tagSeen
{
    HWND hDialog = nullptr;
    HWND hOwner = nullptr;
    std::wstring strCaption;
    bool bSideBar = false;
    int nTicks = 0;   // boxes pressed after it
} g_Seen;

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM)
{
    WCHAR szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, ARRAYSIZE(szClass));
    if (!::IsWindowVisible(hWnd) || lstrcmpW(szClass, L"#32770") != 0)
        return TRUE;
    g_Seen.hDialog = hWnd;
    return FALSE;
}

// Runs inside the dialog's modal loop: notes the options dialog and presses its OK, and
// presses OK on any box after it (a hot key another program of this display holds).
void CALLBACK PressOptionsOK(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hPrevious = g_Seen.hDialog;
    g_Seen.hDialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, 0);
    HWND hFound = g_Seen.hDialog;
    g_Seen.hDialog = hPrevious;
    if (hFound == nullptr)
        return;
    if (g_Seen.strCaption.empty())
    {
        WCHAR szCaption[64] = {};
        ::GetWindowTextW(hFound, szCaption, ARRAYSIZE(szCaption));
        g_Seen.strCaption = szCaption;
        g_Seen.hDialog = hFound;
        g_Seen.hOwner = ::GetWindow(hFound, GW_OWNER);
        g_Seen.bSideBar = ::GetDlgItem(hFound, 100) != nullptr;
    }
    else if (hFound != g_Seen.hDialog)
        ++g_Seen.nTicks;   // a box
    ::PostMessageW(hFound, WM_COMMAND, IDOK, 0);
}

struct FrameOptions : public ::testing::Test, public LobbyTest::CLobbySingletons
{
    CFoyerFrame* m_pFrame = nullptr;

    void SetUp() override
    {
        CKivRegKey::SetApplicationKey(kKey);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CKivRegKey::GetRootPath());
        m_pFrame = CreateFrame();
        ASSERT_NE(m_pFrame, nullptr);
        // The logon command the frame posts to itself goes first.
        KivTest::PumpMessages(50);
    }

    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        KivTest::PumpMessages(50);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CKivRegKey::GetRootPath());
    }
};

TEST_F(FrameOptions, TheMenuCommandOpensTheOptionsOverTheFrameAndOKStoresThem)
{
    m_ParameterGlobal.cbInviteMode = 2;
    g_Seen = tagSeen{};
    const UINT_PTR uTimer = ::SetTimer(nullptr, 0, 20, PressOptionsOK);
    ASSERT_NE(0u, uTimer);
    m_pFrame->SendMessage(WM_COMMAND, IDM_OPEN_OPTIONS);
    ::KillTimer(nullptr, uTimer);
    ASSERT_NE(nullptr, g_Seen.hDialog);
    EXPECT_EQ(L"系统设置", g_Seen.strCaption);
    EXPECT_EQ(m_pFrame->m_hWnd, g_Seen.hOwner);
    EXPECT_TRUE(g_Seen.bSideBar);
    EXPECT_FALSE(::IsWindow(g_Seen.hDialog));

    CParameterGlobal fresh;
    fresh.LoadParameter();
    EXPECT_EQ(2, fresh.cbInviteMode);
}
} // namespace
