#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/room/CollocateRoom.h"
#include "lobby/room/res/RoomDialogsResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"

#include "tests/foyer/room/dialogs/RoomDialogTestSupport.h"

using namespace RoomDialogTest;

namespace {

class CTestCollocate : public CRecordingDialog<CCollocateRoom, CTestCollocate>
{
};



class RoomSettings : public KivTest::WindowTest
{
protected:
    CParameterGlobal m_Global;
    CParameterGame m_Game;
    CParameterServer m_Server;
};

TEST_F(RoomSettings, ShowsTheLobbyAndServerOptions)
{
    struct { BYTE cbInvite; BYTE cbCall; int nInviteButton; int nCallButton; } const cases[] = {
        {0, 0, IDC_COLLOCATE_INVITE_ALL, IDC_COLLOCATE_CALL_ALL},
        {1, 2, IDC_COLLOCATE_INVITE_NONE, IDC_COLLOCATE_CALL_FRIEND},
        {2, 3, IDC_COLLOCATE_INVITE_FRIEND, IDC_COLLOCATE_CALL_NONE},
        {0, 1, IDC_COLLOCATE_INVITE_ALL, 0},     // call mode 1 has no button
    };
    const int calls[] = {IDC_COLLOCATE_CALL_ALL, IDC_COLLOCATE_CALL_FRIEND, IDC_COLLOCATE_CALL_NONE};
    const int invites[] = {IDC_COLLOCATE_INVITE_ALL, IDC_COLLOCATE_INVITE_FRIEND, IDC_COLLOCATE_INVITE_NONE};
    bool bFirst = true;
    for (const auto& c : cases)
    {
        m_Global.cbInviteMode = c.cbInvite;
        m_Global.cbMessageMode = c.cbCall;
        m_Global.bLimitSameIP = 1;
        m_Server.bTakePassword = 1;
        lstrcpynW(m_Server.szPassword, L"tablepw", 33);
        CTestCollocate dialog;
        dialog.InitParameter(&m_Game, &m_Server);
        std::vector<int> checkedCalls, checkedInvites;
        bool bSameIP = false, bTake = false;
        std::wstring password, caption;
        UINT uLimit = 0;
        RECT rcClient = {};
        dialog.m_Script = [&](CTestCollocate& d) {
            for (int nID : calls)
                if (Checked(d.m_hWnd, nID))
                    checkedCalls.push_back(nID);
            for (int nID : invites)
                if (Checked(d.m_hWnd, nID))
                    checkedInvites.push_back(nID);
            bSameIP = Checked(d.m_hWnd, IDC_COLLOCATE_SAME_IP);
            bTake = Checked(d.m_hWnd, IDC_COLLOCATE_TAKE_PASSWORD);
            password = ItemText(d.m_hWnd, IDC_COLLOCATE_PASSWORD);
            caption = ItemText(d.m_hWnd);
            uLimit = static_cast<UINT>(::SendDlgItemMessageW(d.m_hWnd, IDC_COLLOCATE_PASSWORD, EM_GETLIMITTEXT, 0, 0));
            ::GetClientRect(d.m_hWnd, &rcClient);
            if (bFirst)
                SaveShot(d.m_hWnd, L"room_settings.png");
            // The two change buttons do nothing: the dialog stays.
            Press(d.m_hWnd, IDC_COLLOCATE_CHANGE_FIRST);
            Press(d.m_hWnd, IDC_COLLOCATE_CHANGE_SECOND);
            Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        bFirst = false;
        EXPECT_EQ(c.nCallButton != 0 ? std::vector<int>{c.nCallButton} : std::vector<int>{}, checkedCalls) << int(c.cbCall);
        EXPECT_EQ(std::vector<int>{c.nInviteButton}, checkedInvites) << int(c.cbInvite);
        EXPECT_TRUE(bSameIP);
        EXPECT_TRUE(bTake);
        EXPECT_EQ(L"tablepw", password);
        EXPECT_EQ(L"房间设置", caption);
        EXPECT_EQ(32u, uLimit);
        const tagEncircleInfo& border = CSkinDialog::m_SkinAttribute.m_EncircleInfoView;
        EXPECT_EQ(344 + border.nLBorder + border.nRBorder, rcClient.right);
        EXPECT_EQ(305 + border.nTBorder + border.nBBorder, rcClient.bottom);
        // Cancel changes no option.
        EXPECT_EQ(c.cbInvite, m_Global.cbInviteMode);
        EXPECT_EQ(c.cbCall, m_Global.cbMessageMode);
        EXPECT_STREQ(L"tablepw", m_Server.szPassword);
    }
}

TEST_F(RoomSettings, ATakenPasswordMustBeSetAndGoodValuesAreWritten)
{
    m_Global.cbInviteMode = 0;
    m_Global.cbMessageMode = 0;
    m_Global.bLimitSameIP = 0;
    CTestCollocate dialog;
    dialog.InitParameter(&m_Game, &m_Server);
    bool bOpen = false, bFocus = false, bStillChecked = false;
    BYTE cbInviteAtRefusal = 0xFF;
    dialog.m_Script = [&](CTestCollocate& d) {
        ::CheckRadioButton(d.m_hWnd, IDC_COLLOCATE_INVITE_ALL, IDC_COLLOCATE_INVITE_NONE, IDC_COLLOCATE_INVITE_FRIEND);
        ::CheckRadioButton(d.m_hWnd, IDC_COLLOCATE_CALL_ALL, IDC_COLLOCATE_CALL_NONE, IDC_COLLOCATE_CALL_NONE);
        ::CheckDlgButton(d.m_hWnd, IDC_COLLOCATE_SAME_IP, BST_CHECKED);
        ::CheckDlgButton(d.m_hWnd, IDC_COLLOCATE_TAKE_PASSWORD, BST_CHECKED);
        Press(d.m_hWnd, IDOK);
        bOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
        bFocus = ::GetFocus() == ::GetDlgItem(d.m_hWnd, IDC_COLLOCATE_PASSWORD);
        bStillChecked = Checked(d.m_hWnd, IDC_COLLOCATE_CALL_NONE) && Checked(d.m_hWnd, IDC_COLLOCATE_SAME_IP);
        cbInviteAtRefusal = m_Global.cbInviteMode;
        TypeInto(d.m_hWnd, IDC_COLLOCATE_PASSWORD, L"0123456789abcdefghijklmnopqrstuvwxyz");
        Press(d.m_hWnd, IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(bOpen);
    EXPECT_TRUE(bFocus);
    EXPECT_TRUE(bStillChecked);
    EXPECT_EQ(0, cbInviteAtRefusal);
    ASSERT_EQ(1u, dialog.m_Boxes.size());
    EXPECT_EQ(L"桌子携带密码没有设置，请输入设置桌子携带密码！", dialog.m_Boxes[0].strText);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), dialog.m_Boxes[0].uType);
    EXPECT_EQ(2, m_Global.cbInviteMode);
    EXPECT_EQ(3, m_Global.cbMessageMode);
    EXPECT_EQ(1, m_Global.bLimitSameIP);
    EXPECT_EQ(1, m_Server.bTakePassword);
    EXPECT_STREQ(L"0123456789abcdefghijklmnopqrstuv", m_Server.szPassword);
}

TEST_F(RoomSettings, WithoutParameterObjectsNothingIsReadOrWritten)
{
    m_Global.cbInviteMode = 2;
    m_Global.cbMessageMode = 3;
    CTestCollocate dialog;
    dialog.InitParameter(nullptr, &m_Server);
    bool bInviteAll = false, bAnyCall = true;
    dialog.m_Script = [&](CTestCollocate& d) {
        bInviteAll = Checked(d.m_hWnd, IDC_COLLOCATE_INVITE_ALL);
        bAnyCall = Checked(d.m_hWnd, IDC_COLLOCATE_CALL_ALL) || Checked(d.m_hWnd, IDC_COLLOCATE_CALL_FRIEND) ||
                   Checked(d.m_hWnd, IDC_COLLOCATE_CALL_NONE);
        ::CheckRadioButton(d.m_hWnd, IDC_COLLOCATE_INVITE_ALL, IDC_COLLOCATE_INVITE_NONE, IDC_COLLOCATE_INVITE_NONE);
        Press(d.m_hWnd, IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The starting values: invite mode 0, call mode 1 (no button).
    EXPECT_TRUE(bInviteAll);
    EXPECT_FALSE(bAnyCall);
    EXPECT_EQ(1, dialog.GetInviteMode());
    EXPECT_EQ(1, dialog.GetMessageMode());
    EXPECT_EQ(2, m_Global.cbInviteMode);
    EXPECT_EQ(3, m_Global.cbMessageMode);
}

} // namespace
