/*
 * Exercises the room's dialogs through real window messages, from the password prompt and table
 * search to the filter, settings, message editor and user management. Modal dialogs derive from
 * CRecordingDialog: a script works the controls while DoModal runs, message boxes are recorded
 * instead of shown, and results are checked after it returns. The search and management windows
 * are modeless, so their fixtures own a host window, the dialog and a fake room or socket that
 * records its calls. One global environment prepares the skin and a registry key, which the filter
 * tests write to and clean up.
 */
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>
#include <time.h>

#include <cstring>
#include <string>
#include <vector>

#include "lobby/room/CollocateRoom.h"
#include "lobby/room/DlgDismissGame.h"
#include "lobby/room/DlgKickMessage.h"
#include "lobby/room/DlgManageUser.h"
#include "lobby/room/DlgMatch.h"
#include "lobby/room/DlgPublishMessage.h"
#include "lobby/room/DlgSearchTable.h"
#include "lobby/room/DlgTablePassword.h"
#include "lobby/room/RoomView.h"
#include "lobby/room/TableInterfaces.h"
#include "lobby/room/res/RoomDialogsResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/RoomRecords.h"
#include "tests/foyer/account/card/ScriptedDialog.h"
#include "tests/support/WindowTest.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

// The lobby sets the skin and its key before any dialog opens. The test programs run side
// by side: each keeps its own key.
class CRoomDialogEnvironment : public ::testing::Environment
{
public:
    // googletest calls this once, before the first test of the program.
    void SetUp() override
    {
        // Zeroed, and one character is held back in the call below, because _snwprintf writes no
        // terminator when the text fills the buffer.
        WCHAR szKey[64] = {};
        // The process id keeps two running copies of this program apart: process 1234 uses a key
        // ending in Tests1234.
        _snwprintf(szKey, ARRAYSIZE(szKey) - 1, L"KivFoyerRoomDialogTests%lu", ::GetCurrentProcessId());
        CKivRegKey::SetApplicationKey(szKey);
        m_Resources.SetSkinResource(tagSkinRenderInfo{CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    }
    // Each process makes a key with a new name, so without this the keys would pile up under
    // HKEY_CURRENT_USER.
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, CKivRegKey::GetRootPath()); }

private:
    CSkinRenderManager m_Render;
    // A member and not a local of SetUp, so the loaded skin lives as long as the environment,
    // through all tests.
    CSkinResourceManager m_Resources;
};
// Registered during static initialization, before the tests start. googletest takes ownership of
// the object and deletes it.
[[maybe_unused]] ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CRoomDialogEnvironment);

// One recorded call of ShowBox, with its arguments as the dialog passed them.
struct tagBox
{
    // A copy, because the text passed to ShowBox need not outlive the call.
    std::wstring strText;
    UINT uType;
    UINT nElapse;
};

// Without an id this reads the window's own caption.
std::wstring ItemText(HWND hWnd, int nID = 0)
{
    // Zeroed, so a control that does not exist gives an empty string. Text beyond 511 characters
    // is cut.
    WCHAR sz[512] = {};
    ::GetWindowTextW(nID != 0 ? ::GetDlgItem(hWnd, nID) : hWnd, sz, ARRAYSIZE(sz));
    return sz;
}

// As the keyboard would: one WM_CHAR a character, so the edit's limit and style apply.
void TypeInto(HWND hDialog, int nID, LPCWSTR pszText, bool bClearFirst = true)
{
    HWND hEdit = ::GetDlgItem(hDialog, nID);
    ::SetFocus(hEdit);
    // Selects everything and sends a backspace, so clearing goes through the edit as a keystroke
    // too. With an empty pszText this is all the function does.
    if (bClearFirst)
    {
        ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
        ::SendMessageW(hEdit, WM_CHAR, VK_BACK, 0);
    }
    // Setting the text in one call would get round the edit's length limit, which binds typed
    // characters but not WM_SETTEXT.
    for (const WCHAR* p = pszText; *p != L'\0'; ++p)
        ::SendMessageW(hEdit, WM_CHAR, *p, 0);
}

// The command is sent straight to the dialog, so its handler has finished when this returns. A
// disabled button does not stop it, which the management tests rely on.
void Press(HWND hDialog, int nID)
{
    ::SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID)));
}

// The indeterminate state counts as not checked.
bool Checked(HWND hDialog, int nID)
{
    return ::IsDlgButtonChecked(hDialog, nID) == BST_CHECKED;
}

void SaveShot(HWND hWnd, LPCWSTR pszName)
{
    // Lets pending paint messages run first, so the picture shows the finished window.
    KivTest::Pump(50);
    // A failed capture marks the test as failed but lets it go on.
    EXPECT_TRUE(KivTest::CaptureWindow(hWnd).SavePng(KivTest::ScreenshotFolder() + L"\\" + pszName));
}

// Each dialog under test: its boxes written down and answered with OK.
template <class TDialog, class TSelf>
class CRecordingDialog : public CScriptedDialog<TDialog, TSelf>
{
public:
    using CScriptedDialog<TDialog, TSelf>::CScriptedDialog;
    // In the order of appearance. Tests assert the size before they read element 0.
    std::vector<tagBox> m_Boxes;

protected:
    // Returns at once, so a refusal does not block the script behind a real modal box.
    int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back({pszText, uType, nElapse});
        return IDOK;
    }
};

class CTestPassword : public CRecordingDialog<CDlgTablePassword, CTestPassword>
{
};

// Inherits the constructors because the filter dialog takes a user id.
class CTestMatch : public CRecordingDialog<CDlgMatch, CTestMatch>
{
public:
    using CRecordingDialog::CRecordingDialog;
};

class CTestCollocate : public CRecordingDialog<CCollocateRoom, CTestCollocate>
{
};

using RoomDialog = KivTest::WindowTest;

// ---- the table password prompt ----

TEST_F(RoomDialog, PasswordOpensWithPromptLimitAndPresetPassword)
{
    CTestPassword dialog;
    // Prompt and password are set while no window exists, so the dialog has to keep them and fill
    // its controls when it opens.
    dialog.SetPromptText(L"该桌已设置密码，请输入密码。");
    dialog.SetPassword(L"preset");
    std::wstring caption, prompt, edit, promptLater;
    UINT uLimit = 0;
    LONG lStyle = 0;
    // Focus, like the texts and the limit, is gone once DoModal returns, so the script copies it
    // into locals.
    bool bEditFocused = false;
    dialog.m_Script = [&](CTestPassword& d) {
        caption = ItemText(d.m_hWnd);
        prompt = ItemText(d.m_hWnd, IDC_TABLE_PASSWORD_PROMPT);
        // ES_PASSWORD changes how the edit draws its text, not what it returns, so the preset can
        // be read in plain form.
        edit = ItemText(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT);
        uLimit = static_cast<UINT>(::SendDlgItemMessageW(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT, EM_GETLIMITTEXT, 0, 0));
        lStyle = ::GetWindowLongW(::GetDlgItem(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT), GWL_STYLE);
        bEditFocused = ::GetFocus() == ::GetDlgItem(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT);
        SaveShot(d.m_hWnd, L"room_table_password.png");
        // A new prompt reaches the open window.
        d.SetPromptText(L"比赛密码");
        // Read again after the prompt was changed from within the script, while the window is
        // open.
        promptLater = ItemText(d.m_hWnd, IDC_TABLE_PASSWORD_PROMPT);
        Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(L"密  码", caption);
    EXPECT_EQ(L"该桌已设置密码，请输入密码。", prompt);
    EXPECT_EQ(L"preset", edit);
    // Matches the 33-character buffers used elsewhere in these tests: 32 characters and a
    // terminator.
    EXPECT_EQ(32u, uLimit);
    EXPECT_TRUE(lStyle & ES_PASSWORD);
    EXPECT_TRUE(bEditFocused);
    EXPECT_EQ(L"比赛密码", promptLater);
    // Cancel keeps the password it was opened with.
    EXPECT_STREQ(L"preset", dialog.GetPassword());
    EXPECT_TRUE(dialog.m_Boxes.empty());
}

// With the preset "old" the script empties the edit before OK. The check must therefore look at
// the edit, not at the password the dialog was opened with.
TEST_F(RoomDialog, PasswordRefusesEmptyEntryEvenWhenAPresetWasDeleted)
{
    for (LPCWSTR pszPreset : {L"", L"old"})
    {
        CTestPassword dialog;
        dialog.SetPassword(pszPreset);
        bool bOpenAfterRefusal = false, bFocusOnEdit = false;
        dialog.m_Script = [&](CTestPassword& d) {
            TypeInto(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT, L"");
            ::SetFocus(::GetDlgItem(d.m_hWnd, IDOK));
            Press(d.m_hWnd, IDOK);
            bOpenAfterRefusal = ::IsWindowVisible(d.m_hWnd) != FALSE;
            // The script moved the focus to the OK button before pressing it, so finding it on the
            // edit shows that the refusal put it back.
            bFocusOnEdit = ::GetFocus() == ::GetDlgItem(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT);
            // The same dialog accepts a second attempt. The entry mixes letters, a digit, a space
            // and a Chinese character, and has to come back unchanged.
            TypeInto(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT, L"s3cret 密");
            Press(d.m_hWnd, IDOK);
        };
        EXPECT_EQ(IDOK, dialog.DoModal()) << KivTest::Utf8(pszPreset);
        EXPECT_TRUE(bOpenAfterRefusal);
        EXPECT_TRUE(bFocusOnEdit);
        // One box for two presses of OK: the second press was accepted without a message.
        ASSERT_EQ(1u, dialog.m_Boxes.size());
        EXPECT_EQ(L"密码不能为空，请重新输入！", dialog.m_Boxes[0].strText);
        EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), dialog.m_Boxes[0].uType);
        EXPECT_STREQ(L"s3cret 密", dialog.GetPassword());
    }
}

// 40 characters are typed. The first 32 are the 26 letters and "012345"; the rest never enters the
// edit.
TEST_F(RoomDialog, PasswordKeepsAtMost32TypedCharacters)
{
    const std::wstring typed = L"abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    CTestPassword dialog;
    std::wstring shown;
    dialog.m_Script = [&](CTestPassword& d) {
        TypeInto(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT, typed.c_str());
        shown = ItemText(d.m_hWnd, IDC_TABLE_PASSWORD_EDIT);
        Press(d.m_hWnd, IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Checks the edit as well as the result, so the cut is visible to the user and does not happen
    // silently on OK.
    EXPECT_EQ(typed.substr(0, 32), shown);
    EXPECT_EQ(typed.substr(0, 32), std::wstring(dialog.GetPassword()));
}

// No window is opened: the setter itself cuts the text, here from 300 characters to 255.
TEST_F(RoomDialog, PasswordPromptIsCutAt255Characters)
{
    const std::wstring longPrompt(300, L'字');
    CDlgTablePassword dialog;
    dialog.SetPromptText(longPrompt.c_str());
    EXPECT_EQ(longPrompt.substr(0, 255), std::wstring(dialog.GetPromptText()));
    // Null is accepted and clears the prompt; the getter then returns an empty string, not null.
    dialog.SetPromptText(nullptr);
    EXPECT_STREQ(L"", dialog.GetPromptText());
}

// The helper the room calls makes its own dialog: a thread timer finds it and answers.
struct tagHelperScript
{
    // Typed into the prompt, which is then closed with OK.
    LPCWSTR pszType;      // null: Cancel
    // Filled in by the timer callback with the prompt the window really showed.
    std::wstring strPrompt;
    // Tells whether the callback met the dialog at all, which the helper's return value alone
    // would not show.
    bool bFound = false;
};
// A timer callback gets no user data, so the script reaches it through this global. It is set for
// the length of one helper call and is null otherwise.
tagHelperScript* g_pHelperScript = nullptr;

// lParam points to the handle that receives the match. Returning FALSE ends the enumeration at the
// first hit; without a hit the handle keeps its old value.
BOOL CALLBACK FindPasswordWindow(HWND hWnd, LPARAM lParam)
{
    // A window that is not visible yet is passed over, and a later tick finds it.
    if (ItemText(hWnd) == L"密  码" && ::IsWindowVisible(hWnd))
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Runs on every tick until the dialog is there, then answers it once.
void CALLBACK AnswerPasswordWindow(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    // Starts as null, which after the enumeration means that no dialog was found.
    HWND hDialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindPasswordWindow, reinterpret_cast<LPARAM>(&hDialog));
    // Returns with the timer still running, so the next tick tries again.
    if (hDialog == nullptr || g_pHelperScript == nullptr)
        return;
    ::KillTimer(nullptr, uTimer);
    // The timer has been stopped before any key is sent, so no later tick answers the same dialog
    // again.
    g_pHelperScript->bFound = true;
    // Read before the press, which closes the window.
    g_pHelperScript->strPrompt = ItemText(hDialog, IDC_TABLE_PASSWORD_PROMPT);
    if (g_pHelperScript->pszType == nullptr)
        return Press(hDialog, IDCANCEL);
    TypeInto(hDialog, IDC_TABLE_PASSWORD_EDIT, g_pHelperScript->pszType);
    Press(hDialog, IDOK);
}

// The second row types 40 digits and gets 32 back, three full runs of ten and "01". The third row
// cancels, and the caller's buffer must keep its text.
TEST_F(RoomDialog, AskTablePasswordCopiesTheEntryOnOkOnly)
{
    KivTest::CHostWnd host;
    ASSERT_TRUE(host.CreateHost());
    struct { LPCWSTR pszType; bool bResult; LPCWSTR pszAfter; } const cases[] = {
        {L"table42", true, L"table42"},
        {L"0123456789012345678901234567890123456789", true, L"01234567890123456789012345678901"},
        {nullptr, false, L"untouched"},
    };
    for (const auto& c : cases)
    {
        // Lives on the stack through the helper call, during which the callback reads and fills
        // it.
        tagHelperScript script{c.pszType, L"", false};
        g_pHelperScript = &script;
        // 32 characters and the terminator. The starting text shows whether Cancel wrote to the
        // buffer.
        WCHAR szPassword[33] = L"untouched";
        // Set before the call, because the helper does not return until its dialog is closed. The
        // dialog's own message loop delivers the ticks, 20 milliseconds apart; with a null window
        // the system chooses the timer id.
        const UINT_PTR uTimer = ::SetTimer(nullptr, 0, 20, AnswerPasswordWindow);
        const bool bResult = AskTablePasswordDialog(&host, L"该比赛已设置密码，请输入密码。", szPassword);
        ::KillTimer(nullptr, uTimer);
        // Cleared before script leaves scope, so a late tick finds null and does nothing. The
        // timer is also killed above, in case the callback found no dialog.
        g_pHelperScript = nullptr;
        EXPECT_TRUE(script.bFound);
        EXPECT_EQ(L"该比赛已设置密码，请输入密码。", script.strPrompt);
        EXPECT_EQ(c.bResult, bResult);
        EXPECT_STREQ(c.pszAfter, szPassword);
    }
    host.DestroyWindow();
}

// ---- the table search window ----

// Tables that have a free chair, in order; chair counts and free chairs per table.
class CFakeSearchRoom : public ITableSearchHost, public ITableGridView
{
public:
    // Has to be in ascending order, because the search takes the first entry that fits.
    std::vector<WORD> m_FreeTables;
    // The chair a search reports. It differs from m_wNullChair, so the tests can tell which of the
    // two the dialog used.
    WORD m_wFoundChair = 1;
    WORD m_wChairCount = 4;
    WORD m_wNullCount = 2;
    // The chair GetNullChairCount reports, expected when the user joins a table.
    WORD m_wNullChair = 3;
    // Copies taken as the requests arrive, before any result is written into them.
    std::vector<tagSearchTable> m_Searches;
    std::vector<std::pair<WORD, WORD>> m_Clicks;
    std::vector<WORD> m_Visible;
    std::vector<std::pair<WORD, WORD>> m_Flashes;

    // Finds the first free table at or after the start: with tables 2 and 5, a start of 3 gives 5.
    // The filter flags are recorded but do not affect the choice.
    void SearchGameTable(tagSearchTable& search) override
    {
        m_Searches.push_back(search);
        for (WORD wTable : m_FreeTables)
            if (wTable >= search.wStartTableID)
            {
                search.wResultTableID = wTable;
                search.wResultChairID = m_wFoundChair;
                return;
            }
        // Both ids become 0xFFFF when nothing fits, which the dialog reports as nothing found.
        search.wResultTableID = search.wResultChairID = 0xFFFF;
    }
    void OnTableLeftClick(WORD wTableID, WORD wChairID) override { m_Clicks.emplace_back(wTableID, wChairID); }

    // Empty because the fixture owns the object as a member.
    void Release() override {}
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
    bool CreateTableGrid(CWnd*, UINT, IUnknownEx*) override { return false; }
    bool ConfigTableGrid(WORD, WORD, DWORD, WORD, WORD, LPCWSTR) override { return false; }
    WORD GetTableCount() override { return 20; }
    WORD GetChairCount() override { return m_wChairCount; }
    IClientUserItem* GetClientUserItem(WORD, WORD) override { return nullptr; }
    bool SetClientUserItem(WORD, WORD, IClientUserItem*) override { return false; }
    WORD GetUserLevel(IClientUserItem*) override { return 0; }
    bool GetPlayFlag(WORD) override { return false; }
    bool GetLockerFlag(WORD) override { return false; }
    void SetTableFocus(WORD, bool) override {}
    void SetTableStatus(WORD, bool, bool, bool) override {}
    void SetAppointmentFlag(WORD, bool) override {}
    // The comma expression records the table and then returns true.
    bool EnsureVisibleTable(WORD wTableID) override { return m_Visible.push_back(wTableID), true; }
    bool FlashGameTable(WORD) override { return true; }
    bool FlashGameChair(WORD wTableID, WORD wChairID) override { return m_Flashes.emplace_back(wTableID, wChairID), true; }
    bool UpdateTableView(WORD) override { return true; }
    ITableItem* GetTableItem(WORD) override { return nullptr; }
    // Answers from the preset members whatever table is asked about, so a test can make the table
    // full without a new search.
    WORD GetNullChairCount(WORD, WORD& wNullChairID) override
    {
        wNullChairID = m_wNullChair;
        return m_wNullCount;
    }
};

// Stands outside CRecordingDialog because this window is modeless: the tests press its buttons
// directly and need no script.
class CTestSearch : public CDlgSearchTable
{
public:
    using CDlgSearchTable::CDlgSearchTable;
    // Collected over the whole life of the window, so a test clears it where it counts boxes step
    // by step.
    std::vector<tagBox> m_Boxes;

protected:
    int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back({pszText, uType, nElapse});
        return IDOK;
    }
};

class SearchTable : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost());
        // Two tables with a gap between and before them, so a search that just counted up from its
        // start would give wrong ids.
        m_Room.m_FreeTables = {2, 5};
        ASSERT_TRUE(m_Dialog.ShowSearch(&m_Host));
        // Handles messages still queued from opening the window before the test begins.
        KivTest::Pump(20);
    }
    void TearDown() override
    {
        // The window may be gone already, as after Cancel, and then there is nothing to destroy.
        if (m_Dialog.m_hWnd != nullptr)
            m_Dialog.DestroyWindow();
        m_Host.DestroyWindow();
        KivTest::WindowTest::TearDown();
    }
    // Read afresh on each call, because the handle becomes null on closing and changes when the
    // window is opened again.
    HWND Dialog() const { return m_Dialog.m_hWnd; }
    bool JoinEnabled() const { return ::IsWindowEnabled(::GetDlgItem(Dialog(), IDC_SEARCH_JOIN)) != FALSE; }

    KivTest::CHostWnd m_Host;
    CFakeSearchRoom m_Room;
    // The same fake serves as search host and as table grid. It is declared earlier, so it
    // outlives the dialog that holds pointers to it.
    CTestSearch m_Dialog{&m_Room, &m_Room};
};

TEST_F(SearchTable, OpensWithTheDefaultChoicesAndNothingFound)
{
    EXPECT_EQ(L"查找游戏桌", ItemText(Dialog()));
    // These four boxes are checked at opening; the two in the next loop are not.
    for (int nID : {IDC_SEARCH_NO_PASSWORD, IDC_SEARCH_ONE_NULL, IDC_SEARCH_TWO_NULL, IDC_SEARCH_NOT_FULL})
        EXPECT_TRUE(Checked(Dialog(), nID)) << nID;
    for (int nID : {IDC_SEARCH_ALL_NULL, IDC_SEARCH_APPOINTMENT})
        EXPECT_FALSE(Checked(Dialog(), nID)) << nID;
    EXPECT_FALSE(JoinEnabled());
    // 0xFFFF stands for no table, since 0 is a valid table id.
    EXPECT_EQ(0xFFFF, m_Dialog.GetResultTableID());
    // 加入 before any search asks nothing of the room.
    Press(Dialog(), IDC_SEARCH_JOIN);
    EXPECT_TRUE(m_Room.m_Clicks.empty());
    SaveShot(Dialog(), L"room_search_table.png");
    // Opening again keeps the one window.
    HWND hFirst = Dialog();
    // Showing an open window succeeds as well, but must not create a second one.
    ASSERT_TRUE(m_Dialog.ShowSearch(&m_Host));
    EXPECT_EQ(hFirst, Dialog());
}

TEST_F(SearchTable, FillsTheRecordFromTheBoxesInItsOrder)
{
    // Every box alone, so a swapped flag shows.
    const int boxes[] = {IDC_SEARCH_ONE_NULL, IDC_SEARCH_TWO_NULL, IDC_SEARCH_ALL_NULL,
                         IDC_SEARCH_NOT_FULL, IDC_SEARCH_NO_PASSWORD, IDC_SEARCH_APPOINTMENT};
    for (int nOn : boxes)
    {
        for (int nID : boxes)
            ::CheckDlgButton(Dialog(), nID, nID == nOn ? BST_CHECKED : BST_UNCHECKED);
        m_Room.m_Searches.clear();
        // With no free table each search finds nothing, so the next one starts from table 0 again.
        // That is what makes the start check at the end hold for every box.
        m_Room.m_FreeTables = {};
        Press(Dialog(), IDOK);
        ASSERT_EQ(1u, m_Room.m_Searches.size());
        const tagSearchTable& s = m_Room.m_Searches[0];
        // Must stay in the order of boxes above, because the loop compares the two by index.
        const BYTE flags[] = {s.bOneNull, s.bTwoNull, s.bAllNull, s.bNotFull, s.bFilterPass, s.bAppointment};
        // Checks all six flags for each box, so both a missing flag and one set by the wrong box
        // are found.
        for (size_t i = 0; i < ARRAYSIZE(boxes); ++i)
            EXPECT_EQ(boxes[i] == nOn ? 1 : 0, flags[i]) << "box " << nOn << " flag " << i;
        EXPECT_EQ(0, s.wStartTableID);
    }
}

// The start is the last table found plus one. With tables 2 and 5 the searches start at 0, 3 and
// 6; the third finds nothing, and the fourth starts at 0 again.
TEST_F(SearchTable, EachSearchStartsAfterTheLastFoundAndNothingFoundDisablesJoin)
{
    Press(Dialog(), IDOK);
    EXPECT_EQ(2, m_Dialog.GetResultTableID());
    EXPECT_TRUE(JoinEnabled());
    Press(Dialog(), IDOK);
    EXPECT_EQ(5, m_Dialog.GetResultTableID());
    EXPECT_TRUE(m_Dialog.m_Boxes.empty());
    // Starts at 6, beyond the last free table.
    Press(Dialog(), IDOK);
    EXPECT_EQ(0xFFFF, m_Dialog.GetResultTableID());
    EXPECT_FALSE(JoinEnabled());
    // After nothing was found it starts from the first table again.
    Press(Dialog(), IDOK);
    EXPECT_EQ(2, m_Dialog.GetResultTableID());

    // Asserted before the loop reads four elements.
    ASSERT_EQ(4u, m_Room.m_Searches.size());
    const WORD starts[] = {0, 3, 6, 0};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(starts[i], m_Room.m_Searches[i].wStartTableID) << i;
    // Four searches but one box, which belongs to the third; successful searches stay silent.
    ASSERT_EQ(1u, m_Dialog.m_Boxes.size());
    EXPECT_EQ(L"抱歉，暂时找不到符合您要求的游戏桌，请调整查找条件或稍后再试！", m_Dialog.m_Boxes[0].strText);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), m_Dialog.m_Boxes[0].uType);
    EXPECT_EQ(30u, m_Dialog.m_Boxes[0].nElapse);
    // The grid shows every found table and flashes its chair.
    EXPECT_EQ((std::vector<WORD>{2, 5, 2}), m_Room.m_Visible);
    // Chair 1 is the one the search itself returned, not the free chair used for joining.
    EXPECT_EQ((std::vector<std::pair<WORD, WORD>>{{2, 1}, {5, 1}, {2, 1}}), m_Room.m_Flashes);
}

// Below 100 chairs, joining clicks the free chair the grid reports, here 3. From 100 on it passes
// the chair count itself, one past the last chair index. Without a free chair it shows a box and
// clicks nothing.
TEST_F(SearchTable, JoinSitsOnTheFirstEmptyChairOrRefusesAFullTable)
{
    struct { WORD wChairCount; WORD wNullCount; bool bClick; WORD wChair; } const cases[] = {
        {4, 2, true, 3},
        {99, 1, true, 3},
        {100, 5, true, 100},     // large tables are joined through their enter box
        {4, 0, false, 0},
    };
    // One search settles on table 2, and every join below refers to it.
    Press(Dialog(), IDOK);
    ASSERT_EQ(2, m_Dialog.GetResultTableID());
    for (const auto& c : cases)
    {
        // The chair numbers change after the search, so the dialog has to ask for them at the
        // moment of joining.
        m_Room.m_wChairCount = c.wChairCount;
        m_Room.m_wNullCount = c.wNullCount;
        m_Room.m_Clicks.clear();
        m_Dialog.m_Boxes.clear();
        Press(Dialog(), IDC_SEARCH_JOIN);
        if (c.bClick)
        {
            // One click on the table found before, on the chair this row expects.
            EXPECT_EQ((std::vector<std::pair<WORD, WORD>>{{2, c.wChair}}), m_Room.m_Clicks) << c.wChairCount;
            EXPECT_TRUE(m_Dialog.m_Boxes.empty());
            continue;
        }
        EXPECT_TRUE(m_Room.m_Clicks.empty());
        ASSERT_EQ(1u, m_Dialog.m_Boxes.size());
        EXPECT_EQ(L"此游戏桌已经满人了，无法加入此游戏桌，请重新搜索后再次尝试！", m_Dialog.m_Boxes[0].strText);
        EXPECT_EQ(30u, m_Dialog.m_Boxes[0].nElapse);
    }
    // Neither a join nor a refusal closes the window.
    EXPECT_NE(nullptr, Dialog());
}

TEST_F(SearchTable, EscapeIsSwallowedAndCancelDestroysTheWindow)
{
    ::SetFocus(::GetDlgItem(Dialog(), IDC_SEARCH_ONE_NULL));
    ::PostMessageW(::GetDlgItem(Dialog(), IDC_SEARCH_ONE_NULL), WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageW(::GetDlgItem(Dialog(), IDC_SEARCH_ONE_NULL), WM_KEYUP, VK_ESCAPE, 0);
    // The key messages were posted, not sent, because only queued messages pass through this pump
    // and its translation step.
    KivTest::Pump(50, KivTest::PumpMode::PreTranslate);
    EXPECT_NE(nullptr, Dialog());
    // Escape and Cancel are separate paths here: the key leaves the window open, while the command
    // closes it.
    Press(Dialog(), IDCANCEL);
    EXPECT_EQ(nullptr, Dialog());
    // It can be opened again afterwards, fresh.
    ASSERT_TRUE(m_Dialog.ShowSearch(&m_Host));
    EXPECT_EQ(0xFFFF, m_Dialog.GetResultTableID());
}

// ---- the appointment filter ----

constexpr DWORD kMatchUser = 4242;

// Starts each test without stored filters, so the defaults apply until the test itself saves
// something.
class MatchFilter : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        // Runs before the test too, in case an earlier one ended without cleaning up.
        DeleteUserKey();
    }
    void TearDown() override
    {
        DeleteUserKey();
        KivTest::WindowTest::TearDown();
    }
    static void DeleteUserKey()
    {
        // Ends at Match, above the user id, so one call removes the filters of all users.
        std::wstring path = std::wstring(CKivRegKey::GetRootPath()) + L"\\Option\\Match";
        ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    }
};

TEST_F(MatchFilter, OpensWithTheDefaultsAndTheEditLimits)
{
    CTestMatch dialog(kMatchUser);
    std::wstring rate, low, high;
    // The expected value is false, so true here catches a script that did not run.
    bool bSwitch = true;
    UINT limits[3] = {};
    dialog.m_Script = [&](CTestMatch& d) {
        bSwitch = Checked(d.m_hWnd, IDC_MATCH_SWITCH);
        rate = ItemText(d.m_hWnd, IDC_MATCH_WIN_RATE);
        low = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MIN);
        high = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MAX);
        int i = 0;
        // Fills limits in the order rate, lower amount, upper amount, which the checks below rely
        // on.
        for (int nID : {IDC_MATCH_WIN_RATE, IDC_MATCH_MONEY_MIN, IDC_MATCH_MONEY_MAX})
            limits[i++] = static_cast<UINT>(::SendDlgItemMessageW(d.m_hWnd, nID, EM_GETLIMITTEXT, 0, 0));
        SaveShot(d.m_hWnd, L"room_match_filter.png");
        Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(bSwitch);
    EXPECT_EQ(L"50", rate);
    EXPECT_EQ(L"10000", low);
    EXPECT_EQ(L"1000000", high);
    EXPECT_EQ(3u, limits[0]);
    EXPECT_EQ(9u, limits[1]);
    // Twelve digits are more than a 32-bit value can hold, so the edit alone does not keep large
    // amounts out; the next test covers the refusal.
    EXPECT_EQ(12u, limits[2]);
    // Cancel stores nothing.
    CKivRegKey key;
    EXPECT_FALSE(key.OpenRegKey(L"Option\\Match\\4242", false));
}

// Refusals come from OK, not from typing. The rate rows have valid amounts and the amount rows a
// valid rate, so each row points to one message.
TEST_F(MatchFilter, RefusedEntriesKeepTheDialogAndTheText)
{
    constexpr LPCWSTR kRate = L"胜利率区间为0-100%，请重新输入!";
    constexpr LPCWSTR kMoney = L"元宝设置错误，请重新输入!";
    struct { LPCWSTR pszRate; LPCWSTR pszLow; LPCWSTR pszHigh; LPCWSTR pszBox; } const cases[] = {
        {L"101", L"1", L"2", kRate},
        {L"", L"1", L"2", kRate},
        {L"50", L"0", L"5", kMoney},
        {L"50", L"", L"5", kMoney},
        {L"50", L"5", L"", kMoney},
        {L"50", L"6", L"5", kMoney},
        // More than the registry's 32-bit value could keep.
        {L"50", L"1", L"999999999999", kMoney},
    };
    for (const auto& c : cases)
    {
        CTestMatch dialog(kMatchUser);
        bool bOpen = false;
        std::wstring rate, low, high;
        dialog.m_Script = [&](CTestMatch& d) {
            TypeInto(d.m_hWnd, IDC_MATCH_WIN_RATE, c.pszRate);
            TypeInto(d.m_hWnd, IDC_MATCH_MONEY_MIN, c.pszLow);
            TypeInto(d.m_hWnd, IDC_MATCH_MONEY_MAX, c.pszHigh);
            Press(d.m_hWnd, IDOK);
            // Taken between OK and Cancel, while the answer to the refused OK can still be seen.
            bOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
            rate = ItemText(d.m_hWnd, IDC_MATCH_WIN_RATE);
            low = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MIN);
            high = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MAX);
            Press(d.m_hWnd, IDCANCEL);
        };
        // Joins the three entries, as in "50/6/5", so a failure names its row.
        const std::string name = KivTest::Utf8(std::wstring(c.pszRate) + L"/" + c.pszLow + L"/" + c.pszHigh);
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << name;
        EXPECT_TRUE(bOpen) << name;
        EXPECT_EQ(c.pszRate, rate) << name;
        EXPECT_EQ(c.pszLow, low) << name;
        EXPECT_EQ(c.pszHigh, high) << name;
        // Guards the reads of element 0 that follow.
        ASSERT_EQ(1u, dialog.m_Boxes.size()) << name;
        EXPECT_EQ(c.pszBox, dialog.m_Boxes[0].strText) << name;
        EXPECT_EQ(0u, dialog.m_Boxes[0].uType) << name;
        CKivRegKey key;
        EXPECT_FALSE(key.OpenRegKey(L"Option\\Match\\4242", false)) << name;
    }
}

// The rows cover the ends of the rate range, equal amounts and the upper limit 4294967295, which
// just fits an unsigned 32-bit value.
TEST_F(MatchFilter, GoodEntriesAreStoredAndReadBack)
{
    struct { LPCWSTR pszRate; LPCWSTR pszLow; LPCWSTR pszHigh; bool bSwitch; DWORD dwRate; SCORE lLow; SCORE lHigh; } const cases[] = {
        {L"0", L"7", L"7", true, 0, 7, 7},               // equal amounts are accepted
        {L"100", L"1", L"4294967295", false, 100, 1, 4294967295LL},
        {L"65", L"123456789", L"987654321", true, 65, 123456789, 987654321},
    };
    for (const auto& c : cases)
    {
        // Opens on what the previous row stored and has to replace it. The switch alternates
        // between rows, so an old value would show.
        CTestMatch dialog(kMatchUser);
        dialog.m_Script = [&](CTestMatch& d) {
            ::CheckDlgButton(d.m_hWnd, IDC_MATCH_SWITCH, c.bSwitch ? BST_CHECKED : BST_UNCHECKED);
            TypeInto(d.m_hWnd, IDC_MATCH_WIN_RATE, c.pszRate);
            TypeInto(d.m_hWnd, IDC_MATCH_MONEY_MIN, c.pszLow);
            TypeInto(d.m_hWnd, IDC_MATCH_MONEY_MAX, c.pszHigh);
            Press(d.m_hWnd, IDOK);
        };
        EXPECT_EQ(IDOK, dialog.DoModal()) << KivTest::Utf8(c.pszHigh);
        EXPECT_TRUE(dialog.m_Boxes.empty());
        // Looks at storage directly; the second dialog below then checks the way back into the
        // controls.
        const tagUserMatchSetting stored = ReadMatchSetting(kMatchUser);
        EXPECT_EQ(c.bSwitch ? 1 : 0, stored.cbMatchSwitch);
        EXPECT_EQ(c.dwRate, stored.dwMinWinRate);
        EXPECT_EQ(c.lLow, stored.lMinScore);
        EXPECT_EQ(c.lHigh, stored.lMaxScore);
        // The next opening shows what was stored.
        CTestMatch again(kMatchUser);
        std::wstring low, high;
        bool bSwitch = false;
        again.m_Script = [&](CTestMatch& d) {
            bSwitch = Checked(d.m_hWnd, IDC_MATCH_SWITCH);
            low = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MIN);
            high = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MAX);
            Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, again.DoModal());
        EXPECT_EQ(c.bSwitch, bSwitch);
        EXPECT_EQ(c.pszLow, low);
        EXPECT_EQ(c.pszHigh, high);
    }
    // Another user's filter is apart: still the defaults.
    const tagUserMatchSetting other = ReadMatchSetting(kMatchUser + 1);
    EXPECT_EQ(50u, other.dwMinWinRate);
    EXPECT_EQ(10000, other.lMinScore);
    EXPECT_EQ(1000000, other.lMaxScore);
    EXPECT_EQ(0, other.cbMatchSwitch);
}

// ---- the room settings ----

class RoomSettings : public KivTest::WindowTest
{
protected:
    // Not passed to the dialog: InitParameter takes the game and server objects, yet the dialog
    // shows and changes the values of this one.
    CParameterGlobal m_Global;
    CParameterGame m_Game;
    CParameterServer m_Server;
};

// The stored values do not follow the order of the buttons. Invite mode 0 is everyone, 1 nobody
// and 2 friends; call mode 0 is everyone, 2 friends and 3 nobody.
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
        // 33 counts the terminator, so at most 32 characters are copied.
        lstrcpynW(m_Server.szPassword, L"tablepw", 33);
        CTestCollocate dialog;
        // Must come before DoModal, since the dialog fills its controls from these objects when it
        // opens.
        dialog.InitParameter(&m_Game, &m_Server);
        // Lists, not single ids, so two buttons checked in one group would fail the comparison.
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
        // Call mode 1 has no button, so an empty list is expected there.
        EXPECT_EQ(c.nCallButton != 0 ? std::vector<int>{c.nCallButton} : std::vector<int>{}, checkedCalls) << int(c.cbCall);
        EXPECT_EQ(std::vector<int>{c.nInviteButton}, checkedInvites) << int(c.cbInvite);
        EXPECT_TRUE(bSameIP);
        EXPECT_TRUE(bTake);
        EXPECT_EQ(L"tablepw", password);
        EXPECT_EQ(L"房间设置", caption);
        EXPECT_EQ(32u, uLimit);
        const tagEncircleInfo& border = CSkinDialog::m_SkinAttribute.m_EncircleInfoView;
        // The inner area is 344 by 305, and the skin's borders are added on each side.
        // GetClientRect starts at 0, so right and bottom are the width and height.
        EXPECT_EQ(344 + border.nLBorder + border.nRBorder, rcClient.right);
        EXPECT_EQ(305 + border.nTBorder + border.nBBorder, rcClient.bottom);
        // Cancel changes no option.
        EXPECT_EQ(c.cbInvite, m_Global.cbInviteMode);
        // The script changed no choice, so this shows that showing the values and cancelling
        // leaves them alone.
        EXPECT_EQ(c.cbCall, m_Global.cbMessageMode);
        EXPECT_STREQ(L"tablepw", m_Server.szPassword);
    }
}

// The first OK is refused because the password box is checked while the edit is empty; the second,
// with a password, writes everything. Both happen in one run of the dialog, so the choices made
// before the refusal must survive it.
TEST_F(RoomSettings, ATakenPasswordMustBeSetAndGoodValuesAreWritten)
{
    m_Global.cbInviteMode = 0;
    m_Global.cbMessageMode = 0;
    m_Global.bLimitSameIP = 0;
    CTestCollocate dialog;
    dialog.InitParameter(&m_Game, &m_Server);
    bool bOpen = false, bFocus = false, bStillChecked = false;
    // Neither the old value 0 nor the new value 2, so it shows whether the script got as far as
    // reading the mode.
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
        // Read between the two presses: a refused OK must not have written part of the settings.
        cbInviteAtRefusal = m_Global.cbInviteMode;
        // 36 characters, of which 32 are kept: ten digits and the letters up to v.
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
    // The friend button stands for invite mode 2, and the nobody button for call mode 3.
    EXPECT_EQ(2, m_Global.cbInviteMode);
    EXPECT_EQ(3, m_Global.cbMessageMode);
    EXPECT_EQ(1, m_Global.bLimitSameIP);
    EXPECT_EQ(1, m_Server.bTakePassword);
    EXPECT_STREQ(L"0123456789abcdefghijklmnopqrstuv", m_Server.szPassword);
}

TEST_F(RoomSettings, WithoutParameterObjectsNothingIsReadOrWritten)
{
    // Both differ from the dialog's starting values 0 and 1, so a read from the global object
    // would show in the buttons.
    m_Global.cbInviteMode = 2;
    m_Global.cbMessageMode = 3;
    CTestCollocate dialog;
    // One missing object is enough: even with the server given, the dialog neither loads nor
    // saves.
    dialog.InitParameter(nullptr, &m_Server);
    bool bInviteAll = false, bAnyCall = true;
    dialog.m_Script = [&](CTestCollocate& d) {
        bInviteAll = Checked(d.m_hWnd, IDC_COLLOCATE_INVITE_ALL);
        bAnyCall = Checked(d.m_hWnd, IDC_COLLOCATE_CALL_ALL) || Checked(d.m_hWnd, IDC_COLLOCATE_CALL_FRIEND) ||
                   Checked(d.m_hWnd, IDC_COLLOCATE_CALL_NONE);
        ::CheckRadioButton(d.m_hWnd, IDC_COLLOCATE_INVITE_ALL, IDC_COLLOCATE_INVITE_NONE, IDC_COLLOCATE_INVITE_NONE);
        Press(d.m_hWnd, IDOK);
    };
    // OK still closes the dialog normally; it just has nowhere to write.
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The starting values: invite mode 0, call mode 1 (no button).
    EXPECT_TRUE(bInviteAll);
    EXPECT_FALSE(bAnyCall);
    // The chosen button reaches the dialog's own value, nobody being 1, although the global object
    // keeps its 2.
    EXPECT_EQ(1, dialog.GetInviteMode());
    // No call button was pressed, so the starting value remains.
    EXPECT_EQ(1, dialog.GetMessageMode());
    EXPECT_EQ(2, m_Global.cbInviteMode);
    EXPECT_EQ(3, m_Global.cbMessageMode);
}

// ---- the system message editor ----

class CTestPublish : public CRecordingDialog<CDlgPublishMessage, CTestPublish>
{
};

TEST_F(RoomDialog, PublishStartsWithRoomAndGameMessagesAndNoEndTime)
{
    CTestPublish dialog;
    // The starting values are the reverse of the expected ones, so the checks depend on the script
    // having run.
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
        // Whether a date is chosen comes back as the return value; st is needed by the message but
        // not looked at.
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

// The first row lacks text, the second a message kind, and the third an end time for repeating.
// Every row must give its own box and leave the typed text in the edit.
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
            TypeInto(d.m_hWnd, IDC_PUBLISH_TEXT, c.pszText);
            ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_ROOM, c.bRoom ? BST_CHECKED : BST_UNCHECKED);
            ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_GAME, c.bGame ? BST_CHECKED : BST_UNCHECKED);
            ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_REPEAT, c.bLoop ? BST_CHECKED : BST_UNCHECKED);
            // The first press is refused and keeps the dialog open; the later Cancel is what ends
            // DoModal.
            Press(d.m_hWnd, IDOK);
            bOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
            textAfter = ItemText(d.m_hWnd, IDC_PUBLISH_TEXT);
            Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << KivTest::Utf8(c.pszBox);
        EXPECT_TRUE(bOpen);
        EXPECT_EQ(c.pszText, textAfter);
        // The texts below are read from element 0, so an empty list must stop the test here.
        ASSERT_EQ(1u, dialog.m_Boxes.size());
        EXPECT_EQ(c.pszBox, dialog.m_Boxes[0].strText);
        EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), dialog.m_Boxes[0].uType);
        // Nothing is kept from a refused entry.
        EXPECT_STREQ(L"", dialog.m_szMessage);
    }
}

// Changes every choice but the room message box, whose true result is the value the dialog opened
// with.
TEST_F(RoomDialog, PublishKeepsTheValuesAndTheEndTime)
{
    CTestPublish dialog;
    SYSTEMTIME end = {};
    end.wYear = 2027;
    // Months run from 1 to 12 in SYSTEMTIME, unlike in struct tm further down.
    end.wMonth = 3;
    end.wDay = 15;
    end.wHour = 0;
    dialog.m_Script = [&](CTestPublish& d) {
        TypeInto(d.m_hWnd, IDC_PUBLISH_TEXT, L"今晚十点维护");
        ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_GAME, BST_UNCHECKED);
        ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_ALL_ROOMS, BST_CHECKED);
        ::CheckDlgButton(d.m_hWnd, IDC_PUBLISH_REPEAT, BST_CHECKED);
        // Replaces the interval shown in the edit, because TypeInto clears it first.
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
    // Counted from 1900, so the field holds 127.
    local.tm_year = 2027 - 1900;
    // Counted from 0, so 2 is March.
    local.tm_mon = 2;
    local.tm_mday = 15;
    // A negative value leaves the question of daylight saving time to the C runtime.
    local.tm_isdst = -1;
    const __time64_t tExpected = _mktime64(&local);
    // Together the two checks accept any time on the picked day, midnight included and the
    // following midnight excluded.
    EXPECT_LE(tExpected, dialog.m_tLoopEndTime);
    EXPECT_GT(tExpected + 24 * 3600, dialog.m_tLoopEndTime);
}

// ---- the user management window and its prompts ----

class CTestDismiss : public CRecordingDialog<CDlgDismissGame, CTestDismiss>
{
};

class CTestKick : public CRecordingDialog<CDlgKickMessage, CTestKick>
{
};

// One is subtracted from what was typed, so table 1 becomes id 0. Entries without a positive
// number also end at 0, and a third digit does not get into the edit: "123" counts as 12 and gives
// 11.
TEST_F(RoomDialog, DismissReadsTheTableNumberLessOne)
{
    struct { LPCWSTR pszTyped; WORD wTableID; } const cases[] = {
        {L"1", 0}, {L"0", 0}, {L"12", 11}, {L"99", 98}, {L"", 0}, {L"ab", 0}, {L"123", 11},   // 2 characters at most
    };
    // The screenshot has a fixed name, so one case is enough.
    bool bFirst = true;
    for (const auto& c : cases)
    {
        // A new dialog for each row, so no number is left over from the row before.
        CTestDismiss dialog;
        std::wstring caption;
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

// The prompt opens with a ready-made notice. Typing replaces it, and of the 140 characters typed
// the first 127 are kept.
TEST_F(RoomDialog, KickMessageStartsWithTheNoticeAndKeepsTheEditedText)
{
    CTestKick dialog;
    std::wstring caption, shown;
    dialog.m_Script = [&](CTestKick& d) {
        caption = ItemText(d.m_hWnd);
        shown = ItemText(d.m_hWnd, IDC_KICK_TEXT);
        SaveShot(d.m_hWnd, L"room_kick_message.png");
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
    // One packet as the dialog handed it over: main command, sub command and payload.
    struct tagSent
    {
        WORD wMain;
        WORD wSub;
        std::vector<BYTE> data;
    };
    std::vector<tagSent> m_Sent;

    void Release() override {}
    // Answers for the socket interface alone and returns null for anything else.
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_ITCPSocket) ? static_cast<ITCPSocket*>(this) : nullptr;
    }
    bool SetSocketSink(IUnknownEx*) override { return true; }
    BYTE GetSocketStatus() override { return 0; }
    bool SetProxyInfo(BYTE, const tagProxyServerInfo*) override { return true; }
    VOID CloseLink() override {}
    BYTE Connect(DWORD, WORD) override { return 0; }
    // Takes its own copy of the bytes, so the tests can compare them after the dialog's buffer is
    // gone. It reports success each time.
    bool SendData(WORD wMain, WORD wSub, const VOID* pData, WORD wSize) override
    {
        const BYTE* p = static_cast<const BYTE*>(pData);
        m_Sent.push_back({wMain, wSub, std::vector<BYTE>(p, p + wSize)});
        return true;
    }
    // Goes through the other overload, so a command without payload is recorded in the same list
    // with empty data.
    bool SendData(WORD wMain, WORD wSub) override { return SendData(wMain, wSub, nullptr, 0); }
};

// The prompts answer as the test says.
class CTestManage : public CDlgManageUser
{
public:
    // What both prompts return: true for confirmed, false for closed without confirming.
    bool m_bAnswer = true;
    WORD m_wTableID = 0;
    std::wstring m_strMessage = L"请离开";
    int m_nAsked = 0;

protected:
    bool AskDismissTable(WORD& wTableID) override
    {
        ++m_nAsked;
        // Handed out even with a negative answer, so sending despite a refusal would show up as a
        // packet.
        wTableID = m_wTableID;
        return m_bAnswer;
    }
    bool AskKickMessage(WCHAR szMessage[kKickMessageChars]) override
    {
        ++m_nAsked;
        // Cuts the text to fit and terminates it, whatever the length of m_strMessage.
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
        ASSERT_TRUE(m_Host.CreateHost());
    }
    void TearDown() override
    {
        // The Cancel test leaves no window behind; the others do, and it has to go before its
        // host.
        if (m_Dialog.m_hWnd != nullptr)
            m_Dialog.DestroyWindow();
        m_Host.DestroyWindow();
        KivTest::WindowTest::TearDown();
    }
    bool Enabled(int nID) const { return ::IsWindowEnabled(::GetDlgItem(m_Dialog.m_hWnd, nID)) != FALSE; }

    KivTest::CHostWnd m_Host;
    // Comes before the dialog, so it is destroyed after the object that may still hold its
    // address.
    CFakeRoomSocket m_Socket;
    CTestManage m_Dialog;
};

// The two rights are given one after the other. The second call takes the first right away again,
// so the buttons swap their states.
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
    EXPECT_FALSE(Enabled(IDC_MANAGE_KICK_ALL));
    EXPECT_TRUE(Enabled(IDC_MANAGE_DISMISS));
    // OK does nothing, Cancel destroys the window.
    Press(m_Dialog.m_hWnd, IDOK);
    EXPECT_NE(nullptr, m_Dialog.m_hWnd);
    Press(m_Dialog.m_hWnd, IDCANCEL);
    EXPECT_EQ(nullptr, m_Dialog.m_hWnd);
}

// Starting from a complete row for each button, the other rows take away the right, the answer or
// the socket. Any one missing means that no packet goes out.
TEST_F(ManageUser, RequestsNeedTheirRightAnAnswerAndTheSocket)
{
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
        // Without this the packet of an earlier row would count towards the next.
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
    // The sum of the two single rights, 0x100 and 0x400.
    m_Dialog.SetMasterRight(0x500);
    m_Dialog.SetTCPSocket(&m_Socket);
    // The bytes differ, so a swapped order would fail: the packet must hold 02 and then 01.
    m_Dialog.m_wTableID = 0x0102;
    Press(m_Dialog.m_hWnd, IDC_MANAGE_DISMISS);
    m_Dialog.m_strMessage = L"服务器维护";
    Press(m_Dialog.m_hWnd, IDC_MANAGE_KICK_ALL);
    // Asserted because the checks below read both elements, the dismissal first and the kick
    // second.
    ASSERT_EQ(2u, m_Socket.m_Sent.size());
    EXPECT_EQ(MDM_GR_MANAGE, m_Socket.m_Sent[0].wMain);
    EXPECT_EQ(12, m_Socket.m_Sent[0].wSub);
    EXPECT_EQ((std::vector<BYTE>{0x02, 0x01}), m_Socket.m_Sent[0].data);
    EXPECT_EQ(MDM_GR_MANAGE, m_Socket.m_Sent[1].wMain);
    EXPECT_EQ(11, m_Socket.m_Sent[1].wSub);
    const std::vector<BYTE>& text = m_Socket.m_Sent[1].data;
    // Two bytes for each of five characters and the terminator: 12 in all, not the full size of
    // the message buffer. The next line compares this many bytes.
    ASSERT_EQ(2u * (5 + 1), text.size());
    EXPECT_EQ(0, std::memcmp(text.data(), L"服务器维护", text.size()));
}

} // namespace
