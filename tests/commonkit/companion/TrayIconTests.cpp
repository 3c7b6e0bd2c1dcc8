// The tray icon's conversation with the shell, watched through its one seam.
#include <windows.h>
#include <shellapi.h>

#include "lobby-controls/tray/SystemTrayIcon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace
{
struct ShellCall
{
    DWORD message;
    NOTIFYICONDATAW data;
};
// The seam is a plain function pointer without a context argument, so the recorder keeps its state
// in globals that SetUp resets.
std::vector<ShellCall> g_Calls;
bool g_bForward = false;
// Filled only while forwarding, one answer for each recorded call.
std::vector<BOOL> g_Answers;

// Stands in for Shell_NotifyIconW. Without forwarding it reports success, so the tray class
// carries on as if the shell had accepted the call.
BOOL WINAPI RecordShellNotify(DWORD message, PNOTIFYICONDATAW data)
{
    ShellCall call = {message, {}};
    // Only the first form's bytes belong to the call.
    std::memcpy(&call.data, data, data->cbSize <= sizeof(call.data) ? data->cbSize : sizeof(call.data));
    g_Calls.push_back(call);
    if (!g_bForward)
        return TRUE;
    g_Answers.push_back(Shell_NotifyIconW(message, data));
    return g_Answers.back();
}

class TrayIconTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Calls.clear();
        g_Answers.clear();
        g_bForward = false;
        // The hook is static and shared by all tray icons. The previous one is kept so that
        // TearDown can put it back.
        m_pPrevious = CSystemTrayIcon::SetShellNotify(RecordShellNotify);
        m_hWnd = CreateWindowExW(0, L"STATIC", L"tray owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(nullptr, m_hWnd);
    }
    void TearDown() override
    {
        CSystemTrayIcon::SetShellNotify(m_pPrevious);
        DestroyWindow(m_hWnd);
    }

    // The calls since the last look, then forgets them.
    std::vector<ShellCall> Take()
    {
        std::vector<ShellCall> calls;
        calls.swap(g_Calls);
        return calls;
    }

    HWND m_hWnd = nullptr;
    // Icons loaded with a null instance are shared system icons, so nothing destroys them. There
    // are two so that a test can tell which one reached the shell.
    HICON m_hIconA = LoadIconW(nullptr, IDI_APPLICATION);
    HICON m_hIconB = LoadIconW(nullptr, IDI_WARNING);

private:
    CSystemTrayIcon::PSHELL_NOTIFY m_pPrevious = nullptr;
};

enum class Step
{
    ShowIcon,
    ShowIconB,
    ShowTip,
    Hide,
    Destroy
};

struct Expected
{
    Step step;
    std::optional<DWORD> message; // none: the shell is not called
    UINT flags;
};
} // namespace

TEST_F(TrayIconTest, AddsOnceModifiesAfterAndRemovesOnce)
{
    // The table follows one icon through its states. Hiding while absent calls nothing, the first
    // show adds, further shows modify, and a show after a hide adds again. The flags name the
    // fields that count: a show without a tip sends the icon alone, one with a tip also sends the
    // message and the text.
    const Expected steps[] = {
        {Step::Hide, std::nullopt, 0},
        {Step::ShowIcon, NIM_ADD, NIF_ICON},
        {Step::ShowIconB, NIM_MODIFY, NIF_ICON},
        {Step::ShowTip, NIM_MODIFY, NIF_MESSAGE | NIF_ICON | NIF_TIP},
        {Step::Hide, NIM_DELETE, 0},
        {Step::Hide, std::nullopt, 0},
        {Step::ShowTip, NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP},
        {Step::ShowIcon, NIM_MODIFY, NIF_ICON},
        {Step::Destroy, NIM_DELETE, 0},
    };
    // On the heap so that the Destroy step can run the destructor inside the loop and have its
    // call checked like any other.
    auto* tray = new CSystemTrayIcon;
    EXPECT_TRUE(tray->InitTrayIcon(m_hWnd, 5, WM_USER + 7));
    EXPECT_TRUE(Take().empty());
    int index = 0;
    for (const Expected& expected : steps)
    {
        SCOPED_TRACE("step " + std::to_string(index++));
        HICON icon = m_hIconA;
        switch (expected.step)
        {
        case Step::ShowIcon: EXPECT_TRUE(tray->ShowTrayIcon(m_hIconA)); break;
        case Step::ShowIconB: EXPECT_TRUE(tray->ShowTrayIcon(m_hIconB)); icon = m_hIconB; break;
        case Step::ShowTip: EXPECT_TRUE(tray->ShowTrayIcon(m_hIconB, L"大厅")); icon = m_hIconB; break;
        // Hiding succeeds even when there is nothing to hide.
        case Step::Hide: EXPECT_TRUE(tray->HideTrayIcon()); break;
        // The destructor removes an icon that is still shown. The null pointer turns the delete
        // after the loop into a no-op.
        case Step::Destroy: delete tray; tray = nullptr; break;
        }
        std::vector<ShellCall> calls = Take();
        if (!expected.message)
        {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(1u, calls.size());
        const NOTIFYICONDATAW& data = calls[0].data;
        EXPECT_EQ(*expected.message, calls[0].message);
        // The first form with 32-bit pointers: six four-byte members make 24 bytes, and a tip of
        // 64 two-byte characters adds 128. A larger cbSize would announce a later form of the
        // record.
        EXPECT_EQ(152u, data.cbSize);
        EXPECT_EQ(m_hWnd, data.hWnd);
        EXPECT_EQ(5u, data.uID);
        EXPECT_EQ(expected.flags, data.uFlags);
        if (data.uFlags & NIF_ICON)
        {
            EXPECT_EQ(icon, data.hIcon);
        }
        if (data.uFlags & NIF_MESSAGE)
        {
            EXPECT_EQ(UINT(WM_USER + 7), data.uCallbackMessage);
        }
        if (data.uFlags & NIF_TIP)
        {
            EXPECT_STREQ(L"大厅", data.szTip);
        }
    }
    delete tray;
}

// Wine's shell refuses a second add, a modify or delete of an icon it does
// not have, and a record it cannot read: every call the class makes must be
// one it accepts.
TEST_F(TrayIconTest, TheRealShellAcceptsEveryCall)
{
    g_bForward = true;
    {
        // The block ends the icon's life before the calls are read, so the destructor's NIM_DELETE
        // is among them.
        CSystemTrayIcon tray;
        tray.InitTrayIcon(m_hWnd, 3, TRAY_CALLBACK_MESSAGE);
        tray.HideTrayIcon();
        tray.ShowTrayIcon(m_hIconA);
        tray.ShowTrayIcon(m_hIconB, std::wstring(100, L'W').c_str());
        tray.ShowTrayIcon(m_hIconA);
        tray.HideTrayIcon();
        tray.HideTrayIcon();
        tray.ShowTrayIcon(m_hIconB, L"大厅");
    }
    std::vector<DWORD> messages;
    for (const ShellCall& call : Take())
        messages.push_back(call.message);
    // Eight calls on the tray make five to the shell, because the first hide and the repeated one
    // stay silent. The destructor adds the sixth.
    EXPECT_EQ((std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_MODIFY, NIM_DELETE, NIM_ADD, NIM_DELETE}), messages);
    EXPECT_EQ(std::vector<BOOL>(6, TRUE), g_Answers);
}

TEST_F(TrayIconTest, TipKeepsItsFirst63Characters)
{
    // The lengths sit on both sides of the limit: 63 characters and a terminator fill the 64 of
    // szTip, so 64 is the first length to lose one.
    for (size_t length : {0u, 1u, 62u, 63u, 64u, 100u})
    {
        SCOPED_TRACE(length);
        std::wstring tip;
        // The cycling letters make a shifted or misplaced cut visible, which a run of one letter
        // would hide.
        for (size_t i = 0; i < length; ++i)
            tip += WCHAR(L'A' + i % 26);
        {
            // Never initialised: no owner, and the lobby's callback message.
            CSystemTrayIcon tray;
            EXPECT_TRUE(tray.ShowTrayIcon(m_hIconA, tip.c_str()));
        }
        std::vector<ShellCall> calls = Take();
        // The add, then the delete from the destructor at the end of the block.
        ASSERT_EQ(2u, calls.size());
        EXPECT_EQ(DWORD(NIM_ADD), calls[0].message);
        EXPECT_EQ(tip.substr(0, 63), calls[0].data.szTip);
        EXPECT_EQ(UINT(1124), calls[0].data.uCallbackMessage);
        EXPECT_EQ(nullptr, calls[0].data.hWnd);
    }
}

TEST_F(TrayIconTest, ACopyKnowsTheIconIsShown)
{
    CSystemTrayIcon tray;
    tray.InitTrayIcon(m_hWnd, 9, TRAY_CALLBACK_MESSAGE);
    tray.ShowTrayIcon(m_hIconA);
    CSystemTrayIcon copy(tray);
    // Drops the original's NIM_ADD, leaving just the copy's calls to be checked.
    Take();
    copy.ShowTrayIcon(m_hIconB, L"x");
    EXPECT_TRUE(copy.HideTrayIcon());
    std::vector<ShellCall> calls = Take();
    ASSERT_EQ(2u, calls.size());
    // A copy that took the icon for absent would send NIM_ADD here, which the real shell refuses
    // for an icon it already has.
    EXPECT_EQ(DWORD(NIM_MODIFY), calls[0].message);
    EXPECT_EQ(9u, calls[0].data.uID);
    EXPECT_EQ(DWORD(NIM_DELETE), calls[1].message);
}

TEST_F(TrayIconTest, BalloonTipsAreAcceptedAndIgnored)
{
    CSystemTrayIcon tray;
    tray.InitTrayIcon(m_hWnd, 1, TRAY_CALLBACK_MESSAGE);
    tray.ShowTrayIcon(m_hIconA);
    // Forgets the add, so the final check covers the balloon calls alone. Both report success
    // without reaching the shell, with the default arguments and with explicit ones.
    Take();
    EXPECT_TRUE(tray.ShowBalloonTip(L"标题", L"内容"));
    EXPECT_TRUE(tray.ShowBalloonTip(L"标题", L"内容", NIIF_INFO, 3000));
    EXPECT_TRUE(Take().empty());
}
