/*
 * Tests the system message editor: its starting choices, the entries it refuses and the values it
 * hands over on OK. Each test runs the dialog modally with a script that works its controls, then
 * reads the recorded message boxes and the dialog's public members once DoModal has returned.
 * Screen state that would be gone by then is copied into locals inside the script.
 */
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>
#include <time.h>

#include <string>

#include "lobby/room/DlgPublishMessage.h"
#include "lobby/room/res/RoomDialogsResource.h"

#include "tests/foyer/room/dialogs/RoomDialogTestSupport.h"

using namespace RoomDialogTest;

namespace {

class CTestPublish : public CRecordingDialog<CDlgPublishMessage, CTestPublish>
{
};

TEST_F(RoomDialog, PublishStartsWithRoomAndGameMessagesAndNoEndTime)
{
    CTestPublish dialog;
    // Each flag starts as the opposite of what is expected, so a script that did not run cannot
    // pass.
    bool bRoom = false, bGame = false, bAll = true, bLoop = true;
    LRESULT lTime = GDT_VALID;
    std::wstring caption;
    dialog.m_Script = [&](CTestPublish& d) {
        caption = ItemText(d.m_hWnd);
        bRoom = Checked(d.m_hWnd, IDC_PUBLISH_ROOM);
        bGame = Checked(d.m_hWnd, IDC_PUBLISH_GAME);
        bAll = Checked(d.m_hWnd, IDC_PUBLISH_ALL_ROOMS);
        bLoop = Checked(d.m_hWnd, IDC_PUBLISH_REPEAT);
        SYSTEMTIME st = {};
        // The picker answers GDT_NONE when no date is chosen; the return value matters here, and
        // the contents of st do not.
        lTime = ::SendDlgItemMessageW(d.m_hWnd, IDC_PUBLISH_END_TIME, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
        SaveShot(d.m_hWnd, L"room_publish_message.png");
        Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(L"消息发布", caption);
    EXPECT_TRUE(bRoom);
    EXPECT_TRUE(bGame);
    EXPECT_FALSE(bAll);
    EXPECT_FALSE(bLoop);
    EXPECT_EQ(GDT_NONE, lTime);
}

// Each row breaks one rule: no text, neither kind of message chosen, or repeating without an end
// time. The last row can leave the picker alone because it opens without a date.
TEST_F(RoomDialog, PublishRefusesAnIncompleteMessageAndKeepsIt)
{
    struct { LPCWSTR pszText; bool bRoom; bool bGame; bool bLoop; LPCWSTR pszBox; } const cases[] = {
        {L"", true, true, false, L"抱歉,提示消息不能为空,请重新输入!"},
        {L"维护通知", false, false, false, L"房间消息和游戏消息，请至少选择其中一个！"},
        {L"维护通知", true, false, true, L"请设置消息循环结束时间！"},
    };
    for (const auto& c : cases)
    {
        CTestPublish dialog;
        bool bOpen = false;
        std::wstring textAfter;
        dialog.m_Script = [&](CTestPublish& d) {
            // For the empty text this just clears the edit.
            TypeInto(d.m_hWnd, IDC_PUBLISH_TEXT, c.pszText);
            ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_ROOM, c.bRoom ? BST_CHECKED : BST_UNCHECKED);
            ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_GAME, c.bGame ? BST_CHECKED : BST_UNCHECKED);
            ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_REPEAT, c.bLoop ? BST_CHECKED : BST_UNCHECKED);
            Press(d.m_hWnd, IDOK);
            bOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
            textAfter = ItemText(d.m_hWnd, IDC_PUBLISH_TEXT);
            // After the refusal the dialog still runs, and this press ends DoModal. The IDCANCEL
            // result also proves that OK had not ended it.
            Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << KivTest::Utf8(c.pszBox);
        EXPECT_TRUE(bOpen);
        EXPECT_EQ(c.pszText, textAfter);
        // Stops the test if no box was recorded, because element 0 is read next.
        ASSERT_EQ(1u, dialog.m_Boxes.size());
        EXPECT_EQ(c.pszBox, dialog.m_Boxes[0].strText);
        EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), dialog.m_Boxes[0].uType);
        // Nothing is kept from a refused entry.
        EXPECT_STREQ(L"", dialog.m_szMessage);
    }
}

// The room message box is not touched by the script, so its true result comes from the starting
// state; the other choices are changed from theirs.
TEST_F(RoomDialog, PublishKeepsTheValuesAndTheEndTime)
{
    CTestPublish dialog;
    SYSTEMTIME end = {};
    end.wYear = 2027;
    // SYSTEMTIME counts months from 1, so 3 is March.
    end.wMonth = 3;
    end.wDay = 15;
    end.wHour = 0;
    dialog.m_Script = [&](CTestPublish& d) {
        TypeInto(d.m_hWnd, IDC_PUBLISH_TEXT, L"今晚十点维护");
        ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_GAME, BST_UNCHECKED);
        ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_ALL_ROOMS, BST_CHECKED);
        ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_REPEAT, BST_CHECKED);
        // TypeInto clears the edit first, so the digits replace any interval shown there.
        TypeInto(d.m_hWnd, IDC_PUBLISH_INTERVAL, L"300");
        ::SendDlgItemMessageW(d.m_hWnd, IDC_PUBLISH_END_TIME, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&end));
        Press(d.m_hWnd, IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(dialog.m_Boxes.empty());
    EXPECT_STREQ(L"今晚十点维护", dialog.m_szMessage);
    EXPECT_TRUE(dialog.m_bRoomMessage);
    EXPECT_FALSE(dialog.m_bGameMessage);
    EXPECT_TRUE(dialog.m_bAllRooms);
    EXPECT_TRUE(dialog.m_bLoop);
    EXPECT_EQ(300u, dialog.m_dwLoopInterval);
    // The picked day, read as local time (the picker keeps the date only).
    struct tm local = {};
    // struct tm counts years from 1900, which gives 127.
    local.tm_year = 2027 - 1900;
    // Months count from 0 here, so 2 is the same March as wMonth 3 above.
    local.tm_mon = 2;
    local.tm_mday = 15;
    // Lets the runtime decide whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const __time64_t tExpected = _mktime64(&local);
    // Any second of the picked day passes: from its midnight up to, but not including, 24 hours
    // later. The test does not depend on the time of day the dialog adds.
    EXPECT_LE(tExpected, dialog.m_tLoopEndTime);
    EXPECT_GT(tExpected + 24 * 3600, dialog.m_tLoopEndTime);
}

} // namespace
