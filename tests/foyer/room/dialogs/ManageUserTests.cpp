/*
 * Drives the table dismissal prompt, the kick message prompt and the user management window
 * through their controls and checks what comes out. The two prompts run modally: a script types
 * and presses while DoModal runs, and the test reads the result from the dialog object after it
 * returns. The management window is modeless, so its fixture owns a host window, a socket that
 * records packets, and a dialog subclass whose prompt hooks return preset answers. With the right,
 * a positive answer and a socket in place, a button press ends in a recorded packet that the test
 * compares byte by byte.
 */
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lobby/room/DlgDismissGame.h"
#include "lobby/room/DlgKickMessage.h"
#include "lobby/room/DlgManageUser.h"
#include "lobby/room/res/RoomDialogsResource.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/RoomRecords.h"

#include "tests/foyer/room/dialogs/RoomDialogTestSupport.h"

using namespace RoomDialogTest;

namespace {

class CTestDismiss : public CRecordingDialog<CDlgDismissGame, CTestDismiss>
{
};

class CTestKick : public CRecordingDialog<CDlgKickMessage, CTestKick>
{
};

// The typed number counts from one and the result from zero, so "12" gives 11. "0", an empty entry
// and letters give 0 instead of wrapping below zero. In "123" the edit drops the third character,
// which again leaves 12 and gives 11.
TEST_F(RoomDialog, DismissReadsTheTableNumberLessOne)
{
    struct { LPCWSTR pszTyped; WORD wTableID; } const cases[] = {
        {L"1", 0}, {L"0", 0}, {L"12", 11}, {L"99", 98}, {L"", 0}, {L"ab", 0}, {L"123", 11},   // 2 characters at most
    };
    // Each case would write the same screenshot file, so just the first one takes it.
    bool bFirst = true;
    for (const auto& c : cases)
    {
        CTestDismiss dialog;
        std::wstring caption;
        // The script captures locals by reference; this works because DoModal runs it before the
        // iteration ends.
        dialog.m_Script = [&](CTestDismiss& d) {
            caption = ItemText(d.m_hWnd);
            TypeInto(d.m_hWnd, IDC_DISMISS_TABLE, c.pszTyped);
            if (bFirst)
                SaveShot(d.m_hWnd, L"room_dismiss_game.png");
            Press(d.m_hWnd, IDOK);
        };
        EXPECT_EQ(IDOK, dialog.DoModal());
        bFirst = false;
        EXPECT_EQ(L"解散桌子", caption);
        EXPECT_EQ(c.wTableID, dialog.GetTableID()) << KivTest::Utf8(c.pszTyped);
    }
}

TEST_F(RoomDialog, KickMessageStartsWithTheNoticeAndKeepsTheEditedText)
{
    CTestKick dialog;
    std::wstring caption, shown;
    dialog.m_Script = [&](CTestKick& d) {
        caption = ItemText(d.m_hWnd);
        shown = ItemText(d.m_hWnd, IDC_KICK_TEXT);
        SaveShot(d.m_hWnd, L"room_kick_message.png");
        // TypeInto clears the preset notice first, so the result holds typed characters alone. 140
        // are typed, 13 more than the 127 the dialog keeps.
        TypeInto(d.m_hWnd, IDC_KICK_TEXT, std::wstring(140, L'请').c_str());
        Press(d.m_hWnd, IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(L"提示", caption);
    EXPECT_EQ(L"抱歉，您被管理员请出房间，若有任何疑问，请联系游戏客服！", shown);
    EXPECT_EQ(std::wstring(127, L'请'), std::wstring(dialog.GetKickText()));
}

// The room socket: what was sent.
class CFakeRoomSocket : public ITCPSocket
{
public:
    struct tagSent
    {
        WORD wMain;
        WORD wSub;
        std::vector<BYTE> data;
    };
    // Packets in the order they were sent; a test that checks several cases has to clear it
    // between them.
    std::vector<tagSent> m_Sent;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_ITCPSocket) ? static_cast<ITCPSocket*>(this) : nullptr;
    }
    bool SetSocketSink(IUnknownEx*) override { return true; }
    BYTE GetSocketStatus() override { return 0; }
    bool SetProxyInfo(BYTE, const tagProxyServerInfo*) override { return true; }
    VOID CloseLink() override {}
    BYTE Connect(DWORD, WORD) override { return 0; }
    // Copies the payload, because the caller's buffer need not outlive the call.
    bool SendData(WORD wMain, WORD wSub, const VOID* pData, WORD wSize) override
    {
        // A null pointer with size 0 gives an empty range, so a command without payload is
        // recorded with empty data.
        const BYTE* p = static_cast<const BYTE*>(pData);
        m_Sent.push_back({wMain, wSub, std::vector<BYTE>(p, p + wSize)});
        return true;
    }
    bool SendData(WORD wMain, WORD wSub) override { return SendData(wMain, wSub, nullptr, 0); }
};

// The prompts answer as the test says.
class CTestManage : public CDlgManageUser
{
public:
    // Returned by both prompt hooks; false plays the part of a prompt closed without confirming.
    bool m_bAnswer = true;
    WORD m_wTableID = 0;
    std::wstring m_strMessage = L"请离开";
    int m_nAsked = 0;

protected:
    bool AskDismissTable(WORD& wTableID) override
    {
        ++m_nAsked;
        // The table is written even when the answer is false, so a window that ignored the answer
        // would still send a packet and fail the test.
        wTableID = m_wTableID;
        return m_bAnswer;
    }
    bool AskKickMessage(WCHAR szMessage[kKickMessageChars]) override
    {
        ++m_nAsked;
        // lstrcpynW copies at most kKickMessageChars - 1 characters and terminates the buffer, so
        // a long message is cut.
        lstrcpynW(szMessage, m_strMessage.c_str(), kKickMessageChars);
        return m_bAnswer;
    }
};

class ManageUser : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_Host.CreateHost());
    }
    void TearDown() override
    {
        // A test may have closed the window already through Cancel. Otherwise it goes before the
        // host it was shown on.
        if (m_Dialog.m_hWnd != nullptr)
            m_Dialog.DestroyWindow();
        m_Host.DestroyWindow();
        KivTest::WindowTest::TearDown();
    }
    bool Enabled(int nID) const { return ::IsWindowEnabled(::GetDlgItem(m_Dialog.m_hWnd, nID)) != FALSE; }

    KivTest::CHostWnd m_Host;
    // Declared before the dialog and so destroyed after it, which keeps the pointer given to
    // SetTCPSocket valid for the dialog's whole life.
    CFakeRoomSocket m_Socket;
    CTestManage m_Dialog;
};

// 0x100 goes with kicking everyone and 0x400 with dismissing a table. Each is set alone, to show
// that it does not enable the other button.
TEST_F(ManageUser, RightsEnableTheActionsAndTheAddressButtonIsHidden)
{
    m_Dialog.SetMasterRight(0x100);
    ASSERT_TRUE(m_Dialog.ShowManage(&m_Host));
    EXPECT_EQ(L"用户管理：", ItemText(m_Dialog.m_hWnd));
    EXPECT_TRUE(Enabled(IDC_MANAGE_KICK_ALL));
    EXPECT_FALSE(Enabled(IDC_MANAGE_DISMISS));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_Dialog.m_hWnd, IDC_MANAGE_USER_ADDRESS)));
    SaveShot(m_Dialog.m_hWnd, L"room_manage_user.png");
    // New rights reach the open window.
    m_Dialog.SetMasterRight(0x400);
    // SetMasterRight replaces the earlier rights and does not add to them, so the button enabled
    // by 0x100 is disabled again.
    EXPECT_FALSE(Enabled(IDC_MANAGE_KICK_ALL));
    EXPECT_TRUE(Enabled(IDC_MANAGE_DISMISS));
    // OK does nothing, Cancel destroys the window.
    Press(m_Dialog.m_hWnd, IDOK);
    EXPECT_NE(nullptr, m_Dialog.m_hWnd);
    Press(m_Dialog.m_hWnd, IDCANCEL);
    EXPECT_EQ(nullptr, m_Dialog.m_hWnd);
}

TEST_F(ManageUser, RequestsNeedTheirRightAnAnswerAndTheSocket)
{
    // For each button one row has everything in place and sends; the other three each lack one of
    // the right, the answer or the socket.
    struct { DWORD dwRight; bool bSocket; bool bAnswer; int nButton; bool bSent; } const cases[] = {
        {0x400, true, true, IDC_MANAGE_DISMISS, true},
        {0x100, true, true, IDC_MANAGE_DISMISS, false},      // no dismiss right
        {0x400, true, false, IDC_MANAGE_DISMISS, false},     // closed without 解散
        {0x400, false, true, IDC_MANAGE_DISMISS, false},     // no socket
        {0x100, true, true, IDC_MANAGE_KICK_ALL, true},
        {0x400, true, true, IDC_MANAGE_KICK_ALL, false},
        {0x100, true, false, IDC_MANAGE_KICK_ALL, false},
        {0x100, false, true, IDC_MANAGE_KICK_ALL, false},
    };
    ASSERT_TRUE(m_Dialog.ShowManage(&m_Host));
    for (const auto& c : cases)
    {
        // One window serves all rows, so packets, right, socket and answer are set anew each time.
        m_Socket.m_Sent.clear();
        m_Dialog.SetMasterRight(c.dwRight);
        m_Dialog.SetTCPSocket(c.bSocket ? &m_Socket : nullptr);
        m_Dialog.m_bAnswer = c.bAnswer;
        // Straight to the window: a disabled button must still refuse.
        Press(m_Dialog.m_hWnd, c.nButton);
        EXPECT_EQ(c.bSent ? 1u : 0u, m_Socket.m_Sent.size()) << c.dwRight << " " << c.nButton << " " << c.bAnswer;
    }
}

TEST_F(ManageUser, DismissSendsTheTableIdAndKickAllTheTerminatedText)
{
    ASSERT_TRUE(m_Dialog.ShowManage(&m_Host));
    // 0x100 and 0x400 together, so both buttons work.
    m_Dialog.SetMasterRight(0x500);
    m_Dialog.SetTCPSocket(&m_Socket);
    // Two different bytes make the byte order visible: 0x0102 must arrive as 02 01, low byte
    // first.
    m_Dialog.m_wTableID = 0x0102;
    Press(m_Dialog.m_hWnd, IDC_MANAGE_DISMISS);
    m_Dialog.m_strMessage = L"服务器维护";
    Press(m_Dialog.m_hWnd, IDC_MANAGE_KICK_ALL);
    ASSERT_EQ(2u, m_Socket.m_Sent.size());
    EXPECT_EQ(MDM_GR_MANAGE, m_Socket.m_Sent[0].wMain);
    EXPECT_EQ(12, m_Socket.m_Sent[0].wSub);
    EXPECT_EQ((std::vector<BYTE>{0x02, 0x01}), m_Socket.m_Sent[0].data);
    EXPECT_EQ(MDM_GR_MANAGE, m_Socket.m_Sent[1].wMain);
    EXPECT_EQ(11, m_Socket.m_Sent[1].wSub);
    const std::vector<BYTE>& text = m_Socket.m_Sent[1].data;
    // Five characters and the terminator at two bytes each make 12 bytes. The size is asserted
    // first because memcmp then reads that many bytes from both sides.
    ASSERT_EQ(2u * (5 + 1), text.size());
    EXPECT_EQ(0, std::memcmp(text.data(), L"服务器维护", text.size()));
}

} // namespace
