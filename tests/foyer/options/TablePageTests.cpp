#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/foyer/options/OptionsTestSupport.h"

using namespace OptionsTest;
using RoomDialogTest::Checked;

namespace {

using OptionsTablePage = OptionsFixture;

// A box press as the mouse gives it.
void Click(HWND hPage, int nID)
{
    ::SendDlgItemMessageW(hPage, nID, BM_CLICK, 0, 0);
}

LRESULT LimitOf(HWND hPage, int nID)
{
    return ::SendDlgItemMessageW(hPage, nID, EM_GETLIMITTEXT, 0, 0);
}

void FillServer(CParameterServer& server, BYTE bTake, LPCWSTR pszPassword)
{
    server.bTakePassword = bTake;
    lstrcpynW(server.szPassword, pszPassword, ARRAYSIZE(server.szPassword));
}

// The page shows the room's records; what is changed on it reaches the server record and the
// options (and their registry value) at OK, and the filter rows it does not read leave the
// game's record alone.
TEST_F(OptionsTablePage, ShowsTheRoomsRecordsAndOKStoresTheChanges)
{
    m_pParameter->bLimitSameIP = 1;
    CParameterGame game;
    CParameterServer server;
    FillServer(server, 1, L"桌密-7");
    const std::wstring typed = L"abcdefghijklmnopqrstuvwxyz0123456789";   // 36: the edit keeps 32

    CTestOptions dialog;
    dialog.SetParameter(&game, &server);
    bool bSameIP = false, bTake = false, bFilterChecked = true;
    std::wstring shownPassword, filterText = L"?", sameIPText, takeText;
    LRESULT limits[5] = {};
    dialog.m_Script = [&](CTestOptions& d) {
        HWND hPage = d.ShowTablePage();
        ASSERT_NE(nullptr, hPage);
        bSameIP = Checked(hPage, IDC_OPT_LIMIT_SAME_IP);
        bTake = Checked(hPage, IDC_OPT_TAKE_PASSWORD);
        shownPassword = ItemText(hPage, IDC_OPT_TABLE_PASSWORD);
        sameIPText = ItemText(hPage, IDC_OPT_LIMIT_SAME_IP);
        takeText = ItemText(hPage, IDC_OPT_TAKE_PASSWORD);
        bFilterChecked = Checked(hPage, IDC_OPT_LIMIT_WIN_RATE) || Checked(hPage, IDC_OPT_LIMIT_FLEE_RATE) ||
                         Checked(hPage, IDC_OPT_LIMIT_SCORE) || Checked(hPage, IDC_OPT_LIMIT_DISLIKED);
        filterText = ItemText(hPage, IDC_OPT_MIN_WIN_RATE) + ItemText(hPage, IDC_OPT_MAX_FLEE_RATE) +
                     ItemText(hPage, IDC_OPT_MIN_SCORE) + ItemText(hPage, IDC_OPT_MAX_SCORE);
        int i = 0;
        for (int nID : {IDC_OPT_TABLE_PASSWORD, IDC_OPT_MIN_WIN_RATE, IDC_OPT_MAX_FLEE_RATE, IDC_OPT_MIN_SCORE,
                        IDC_OPT_MAX_SCORE})
            limits[i++] = LimitOf(hPage, nID);
        SaveShot(d.m_hWnd, L"options_table.png");

        Click(hPage, IDC_OPT_LIMIT_SAME_IP);
        TypeInto(hPage, IDC_OPT_TABLE_PASSWORD, typed.c_str());
        Click(hPage, IDC_OPT_LIMIT_WIN_RATE);
        TypeInto(hPage, IDC_OPT_MIN_WIN_RATE, L"4000");
        Click(hPage, IDC_OPT_LIMIT_SCORE);
        TypeInto(hPage, IDC_OPT_MIN_SCORE, L"-100");
        Press(d.m_hWnd, IDOK);
    };
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(dialog.m_Boxes.empty());
    EXPECT_TRUE(bSameIP);
    EXPECT_TRUE(bTake);
    EXPECT_EQ(L"桌密-7", shownPassword);
    EXPECT_EQ(L"不跟 IP 地址相同的玩家游戏", sameIPText);
    EXPECT_EQ(L"游戏桌密码：", takeText);
    EXPECT_FALSE(bFilterChecked);
    EXPECT_EQ(L"", filterText);
    EXPECT_EQ(32, limits[0]);
    EXPECT_EQ(5, limits[1]);
    EXPECT_EQ(5, limits[2]);
    EXPECT_EQ(11, limits[3]);
    EXPECT_EQ(10, limits[4]);

    EXPECT_EQ(1, server.bTakePassword);
    EXPECT_EQ(typed.substr(0, 32), server.szPassword);
    EXPECT_EQ(0, m_pParameter->bLimitSameIP);
    EXPECT_EQ(0, FreshLoad()->bLimitSameIP);
    const CParameterGame untouched;
    EXPECT_EQ(untouched.bLimitWinRate, game.bLimitWinRate);
    EXPECT_EQ(untouched.wMinWinRate, game.wMinWinRate);
    EXPECT_EQ(untouched.bLimitGameScore, game.bLimitGameScore);
    EXPECT_EQ(untouched.lMinGameScore, game.lMinGameScore);
}

// A password asked for but not given keeps the dialog open with the edit in focus and the
// records as they were; every other combination is taken.
TEST_F(OptionsTablePage, APasswordAskedForMustBeGiven)
{
    const struct
    {
        bool bTake;
        LPCWSTR pszTyped;
        bool bAccepted;
    } cases[] = {
        {true, L"", false},
        {true, L"k", true},
        {true, L" 密 码 ", true},
        {false, L"", true},
        {false, L"kept", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bTake << " \"" << KivTest::Utf8(c.pszTyped) << "\"");
        CParameterGame game;
        CParameterServer server;
        FillServer(server, c.bTake ? 0 : 1, L"old");
        CTestOptions dialog;
        dialog.SetParameter(&game, &server);
        bool bOpenAfterOK = false, bEditFocused = false;
        dialog.m_Script = [&](CTestOptions& d) {
            HWND hPage = d.ShowTablePage();
            ASSERT_NE(nullptr, hPage);
            Click(hPage, IDC_OPT_TAKE_PASSWORD);
            TypeInto(hPage, IDC_OPT_TABLE_PASSWORD, c.pszTyped);
            ::SetFocus(::GetDlgItem(hPage, IDC_OPT_LIMIT_SAME_IP));
            Press(d.m_hWnd, IDOK);
            // A refusal is told; the dialog is then still there to be cancelled.
            if (d.m_Boxes.empty())
                return;
            bOpenAfterOK = ::IsWindowVisible(d.m_hWnd) != FALSE;
            bEditFocused = ::GetFocus() == ::GetDlgItem(hPage, IDC_OPT_TABLE_PASSWORD);
            Press(d.m_hWnd, IDCANCEL);
        };
        const INT_PTR nResult = dialog.DoModal();
        if (c.bAccepted)
        {
            EXPECT_EQ(IDOK, nResult);
            EXPECT_TRUE(dialog.m_Boxes.empty());
            EXPECT_EQ(c.bTake ? 1 : 0, server.bTakePassword);
            EXPECT_STREQ(c.pszTyped, server.szPassword);
            continue;
        }
        EXPECT_EQ(IDCANCEL, nResult);
        EXPECT_TRUE(bOpenAfterOK);
        EXPECT_TRUE(bEditFocused);
        ASSERT_EQ(1u, dialog.m_Boxes.size());
        EXPECT_EQ(L"桌子携带密码没有设置，请输入设置桌子携带密码！", dialog.m_Boxes[0].strText);
        EXPECT_EQ(0, server.bTakePassword);
        EXPECT_STREQ(L"old", server.szPassword);
    }
}

// "默 认" clears the page: no address rule, no password; OK stores that.
TEST_F(OptionsTablePage, DefaultClearsTheRuleAndThePassword)
{
    m_pParameter->bLimitSameIP = 1;
    CParameterGame game;
    CParameterServer server;
    FillServer(server, 1, L"secret");
    CTestOptions dialog;
    dialog.SetParameter(&game, &server);
    bool bSameIP = true, bTake = true;
    std::wstring password = L"?";
    dialog.m_Script = [&](CTestOptions& d) {
        HWND hPage = d.ShowTablePage();
        ASSERT_NE(nullptr, hPage);
        Press(d.m_hWnd, IDC_OPTIONS_DEFAULT);
        bSameIP = Checked(hPage, IDC_OPT_LIMIT_SAME_IP);
        bTake = Checked(hPage, IDC_OPT_TAKE_PASSWORD);
        password = ItemText(hPage, IDC_OPT_TABLE_PASSWORD);
        SaveShot(d.m_hWnd, L"options_table_default.png");
        Press(d.m_hWnd, IDOK);
    };
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_FALSE(bSameIP);
    EXPECT_FALSE(bTake);
    EXPECT_EQ(L"", password);
    EXPECT_EQ(0, server.bTakePassword);
    EXPECT_STREQ(L"", server.szPassword);
    EXPECT_EQ(0, FreshLoad()->bLimitSameIP);
}

// The room's entries are stored only for a room, that is with both records given; without
// them the dialog leaves the address rule and the server record as they were.
TEST_F(OptionsTablePage, OKStoresTheRoomsEntriesOnlyWithBothRecords)
{
    const struct
    {
        bool bGame;
        bool bServer;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "game " << c.bGame << " server " << c.bServer);
        m_pParameter->bLimitSameIP = 0;
        CParameterGame game;
        CParameterServer server;
        FillServer(server, 0, L"");
        CTestOptions dialog;
        dialog.SetParameter(c.bGame ? &game : nullptr, c.bServer ? &server : nullptr);
        dialog.m_Script = [&](CTestOptions& d) {
            HWND hPage = d.ShowTablePage();
            ASSERT_NE(nullptr, hPage);
            Click(hPage, IDC_OPT_LIMIT_SAME_IP);
            Click(hPage, IDC_OPT_TAKE_PASSWORD);
            TypeInto(hPage, IDC_OPT_TABLE_PASSWORD, L"pw");
            Press(d.m_hWnd, IDOK);
        };
        ASSERT_EQ(IDOK, dialog.DoModal());
        const bool bRoom = c.bGame && c.bServer;
        EXPECT_EQ(bRoom ? 1 : 0, m_pParameter->bLimitSameIP);
        EXPECT_EQ(bRoom ? 1 : 0, FreshLoad()->bLimitSameIP);
        EXPECT_EQ(bRoom ? 1 : 0, server.bTakePassword);
        EXPECT_STREQ(bRoom ? L"pw" : L"", server.szPassword);
    }
}

} // namespace
