/*
 * Runs the options dialog modally and checks what its pages show, store and refuse. A test seeds
 * the options object, hands the dialog a script and calls DoModal; the script works the controls
 * while the dialog is open and ends with a press that closes it. What the script sees goes into
 * locals captured by reference, because the windows are gone once DoModal returns, and the checks
 * follow there. Stored results are read twice: from the seeded object in memory and from the
 * registry through a fresh load.
 */
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "lobby/shell/FoyerFrame.h"
#include "tests/foyer/options/OptionsTestSupport.h"

using namespace OptionsTest;

namespace {

using OptionsDialog = OptionsFixture;

// Hot key words are laid out as the hot key control gives them: the virtual key in the low byte,
// the HOTKEYF_ flags in the high byte. Ctrl+F9 is 0x0278 (VK_F9 0x78, HOTKEYF_CONTROL 0x02).
constexpr WORD kCtrlF9 = MAKEWORD(VK_F9, HOTKEYF_CONTROL);
// Alt+F8 is 0x0477 by the same layout.
constexpr WORD kAltF8 = MAKEWORD(VK_F8, HOTKEYF_ALT);

// True for BST_CHECKED alone; an indeterminate box reads as false.
bool Checked(HWND hPage, int nID)
{
    return ::IsDlgButtonChecked(hPage, nID) == BST_CHECKED;
}

// Sets the state without a click, so the page gets no BN_CLICKED. It fits boxes whose state is
// read when the page is saved; Choose goes through a real click.
void Check(HWND hPage, int nID, bool bChecked)
{
    ::CheckDlgButton(hPage, nID, bChecked ? BST_CHECKED : BST_UNCHECKED);
}

// A radio press as the mouse gives it: the group's others go off.
void Choose(HWND hPage, int nID)
{
    ::SendDlgItemMessageW(hPage, nID, BM_CLICK, 0, 0);
}

TEST_F(OptionsDialog, OpensOnTheChatPageWithFourPagesAndTheButtonsInARow)
{
    // The starting values below are ones the checks reject, so a script that did not run could not
    // pass.
    CTestOptions dialog;
    std::wstring caption;
    WORD wPages = 0, wCurrent = 0xFFFF;
    bool bChatShown = false, bPagesNotMadeYet = false;
    CRect rcOK, rcDefault, rcCancel, rcBar, rcPage;
    dialog.m_Script = [&](CTestOptions& d) {
        caption = ItemText(d.m_hWnd);
        // Everything is noted before the press at the end of the script.
        wPages = d.SideBar().GetPageCount();
        wCurrent = d.SideBar().GetCurrentIndex();
        bChatShown = ::IsWindowVisible(d.Page(BAR_CHAT)) != FALSE;
        // A page's window is made when its bar button is first used. Until then Page() gives a
        // null handle, which is how the three others are told apart from pages that are merely
        // hidden.
        bPagesNotMadeYet = d.Page(BAR_SYSTEM) == nullptr && d.Page(BAR_ACTION) == nullptr && d.Page(BAR_PROXY) == nullptr;
        ::GetWindowRect(::GetDlgItem(d.m_hWnd, IDOK), &rcOK);
        ::GetWindowRect(::GetDlgItem(d.m_hWnd, IDC_OPTIONS_DEFAULT), &rcDefault);
        ::GetWindowRect(::GetDlgItem(d.m_hWnd, IDCANCEL), &rcCancel);
        ::GetWindowRect(d.SideBar().GetSafeHwnd(), &rcBar);
        ::GetWindowRect(d.Page(BAR_CHAT), &rcPage);
        // The picture has to be taken before Cancel, while the window is still there.
        SaveShot(d.m_hWnd, L"options_chat.png");
        Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(L"系统设置", caption);
    EXPECT_EQ(4, wPages);
    EXPECT_EQ(BAR_CHAT, wCurrent);
    EXPECT_TRUE(bChatShown);
    EXPECT_TRUE(bPagesNotMadeYet);
    // The sizes are in pixels, from screen rectangles. The page starts exactly where the bar ends,
    // with neither gap nor overlap, and shares its top edge.
    EXPECT_EQ(150, rcBar.Width());
    EXPECT_EQ(330, rcBar.Height());
    EXPECT_EQ(rcBar.right, rcPage.left);
    EXPECT_EQ(rcBar.top, rcPage.top);
    // One row from the right: cancel, default, OK, 5 pixels apart.
    EXPECT_EQ(rcOK.top, rcDefault.top);
    EXPECT_EQ(rcOK.top, rcCancel.top);
    // With Cancel's left edge at 400, for example, the default button has to end at 395.
    EXPECT_EQ(rcDefault.right + 5, rcCancel.left);
    EXPECT_EQ(rcOK.right + 5, rcDefault.left);
}

// Every page shows the stored options; every change on every page is stored by OK, read
// back by a restarted lobby and shown again when the dialog opens next.
TEST_F(OptionsDialog, EveryPageSavesAndIsReadBackAfterReopening)
{
    // The seeds are picked so that the script can move each one to another value: the message mode
    // goes from 2 to 0, the invite mode from 1 to 2, auto sit from 0 to 1. A control that was
    // shown but not saved would leave its seed behind.
    CParameterGlobal& p = *m_pParameter;
    p.cbMessageMode = 2;
    p.cbInviteMode = 1;
    p.bAutoShowWhisper = 1;
    p.wWhisperHotKey = kAltF8;
    p.cbActionLeftDoubleList = 2;
    p.cbActionHitAutoJoin = 4;
    p.bSendWhisperByEnter = 0;
    p.bAutoSitDown = 0;
    p.bNotifyUserInOut = 1;
    p.bFullScreenBrowse = 1;
    p.wBossHotKey = kCtrlF9;

    // What each page showed before the script changed it; checked once the dialog has closed.
    struct Shown
    {
        bool message2, invite1, autoWhisper, double2, search, ctrlEnter, autoSit, inOut, browse;
        WORD whisperKey, bossKey;
    } shown{};
    CTestOptions dialog;
    dialog.m_Script = [&](CTestOptions& d) {
        // The chat page is on show from the start and needs no press on the bar.
        HWND hChat = d.CurrentPage();
        shown.message2 = Checked(hChat, IDC_OPT_MESSAGE_FRIENDS);
        shown.invite1 = Checked(hChat, IDC_OPT_INVITE_NONE);
        shown.autoWhisper = Checked(hChat, IDC_OPT_WHISPER_AUTO);
        shown.whisperKey = HotKeyOf(hChat, IDC_OPT_WHISPER_HOTKEY);
        // These choices should end up as message mode 0, invite mode 2 and automatic whisper 0.
        Choose(hChat, IDC_OPT_MESSAGE_ALL);
        Choose(hChat, IDC_OPT_INVITE_FRIENDS);
        Choose(hChat, IDC_OPT_WHISPER_HOTKEY_MODE);
        // Shift+F7 as a hot key word: 0x0176.
        SetHotKeyOf(hChat, IDC_OPT_WHISPER_HOTKEY, MAKEWORD(VK_F7, HOTKEYF_SHIFT));

        ClickBar(d, BAR_SYSTEM);
        // CurrentPage() has to be asked again after each ClickBar; the handle held before belongs
        // to the page just left.
        HWND hSystem = d.CurrentPage();
        SaveShot(d.m_hWnd, L"options_system.png");
        shown.autoSit = Checked(hSystem, IDC_OPT_AUTO_SIT);
        shown.inOut = Checked(hSystem, IDC_OPT_NOTIFY_INOUT);
        shown.browse = Checked(hSystem, IDC_OPT_FULL_BROWSE);
        shown.bossKey = HotKeyOf(hSystem, IDC_OPT_BOSS_HOTKEY);
        Check(hSystem, IDC_OPT_AUTO_SIT, true);
        // The table, whisper saving and friend boxes are not seeded above, so for them just the
        // cleared value is checked.
        Check(hSystem, IDC_OPT_SALIENCE_TABLE, false);
        Check(hSystem, IDC_OPT_SAVE_WHISPER, false);
        Check(hSystem, IDC_OPT_NOTIFY_INOUT, false);
        Check(hSystem, IDC_OPT_NOTIFY_FRIEND, false);
        Check(hSystem, IDC_OPT_FULL_BROWSE, false);
        // Both modifiers share the high byte: 0x02 | 0x04 with VK_F6 (0x75) gives 0x0675.
        SetHotKeyOf(hSystem, IDC_OPT_BOSS_HOTKEY, MAKEWORD(VK_F6, HOTKEYF_CONTROL | HOTKEYF_ALT));

        ClickBar(d, BAR_ACTION);
        HWND hAction = d.CurrentPage();
        SaveShot(d.m_hWnd, L"options_action.png");
        // The seeds seen from the page: double click 2 is the info button, auto join 4 the search
        // button, and send by Enter 0 is Ctrl+Enter.
        shown.double2 = Checked(hAction, IDC_OPT_DOUBLE_INFO);
        shown.search = Checked(hAction, IDC_OPT_AUTOJOIN_SEARCH);
        shown.ctrlEnter = Checked(hAction, IDC_OPT_SEND_CTRL_ENTER);
        // The new choices should be stored as 0, 3 and 1.
        Choose(hAction, IDC_OPT_DOUBLE_TABLE);
        Choose(hAction, IDC_OPT_AUTOJOIN_FREE);
        Choose(hAction, IDC_OPT_SEND_ENTER);

        ClickBar(d, BAR_PROXY);
        // CB_SETCURSEL counts from zero and sends no CBN_SELCHANGE. Position 3 is the fourth entry
        // and is expected back as cbProxyType 3.
        HWND hProxy = d.CurrentPage();
        ::SendDlgItemMessageW(hProxy, IDC_OPT_PROXY_TYPE, CB_SETCURSEL, 3, 0);
        TypeInto(hProxy, IDC_OPT_PROXY_SERVER, L"10.0.0.8");
        TypeInto(hProxy, IDC_OPT_PROXY_PORT, L"1080");
        TypeInto(hProxy, IDC_OPT_PROXY_USER, kProxyUser);
        TypeInto(hProxy, IDC_OPT_PROXY_PASSWORD, kProxyPassword);
        SaveShot(d.m_hWnd, L"options_proxy.png");
        // One OK from the last page has to store all four pages, including the three now hidden.
        Press(d.m_hWnd, IDOK);
    };
    // An assertion here, since the comparisons below mean nothing if the save did not go through.
    ASSERT_EQ(IDOK, dialog.DoModal());
    // An empty list means that no page refused and no hot key conflict was told.
    EXPECT_TRUE(dialog.m_Boxes.empty());
    EXPECT_TRUE(shown.message2 && shown.invite1 && shown.autoWhisper);
    EXPECT_EQ(kAltF8, shown.whisperKey);
    EXPECT_FALSE(shown.autoSit);
    EXPECT_TRUE(shown.inOut && shown.browse);
    EXPECT_EQ(kCtrlF9, shown.bossKey);
    EXPECT_TRUE(shown.double2 && shown.search && shown.ctrlEnter);

    // Runs the same checks on the options in memory and on a copy read back from the registry.
    // release() gives up the copy's ownership, so the loop deletes it at its end; the first
    // pointer still belongs to the fixture. The body uses EXPECT only, because an ASSERT would
    // return before the delete.
    for (const CParameterGlobal* pLoaded : {m_pParameter.get(), FreshLoad().release()})
    {
        const CParameterGlobal& q = *pLoaded;
        const bool bFresh = pLoaded != m_pParameter.get();
        // Names the round in a failure message, as both rounds fail on the same lines.
        SCOPED_TRACE(bFresh ? "fresh load" : "in memory");
        EXPECT_EQ(0, q.cbMessageMode);
        EXPECT_EQ(2, q.cbInviteMode);
        EXPECT_EQ(0, q.bAutoShowWhisper);
        EXPECT_EQ(MAKEWORD(VK_F7, HOTKEYF_SHIFT), q.wWhisperHotKey);
        EXPECT_EQ(1, q.bAutoSitDown);
        EXPECT_EQ(0, q.bSalienceTable);
        EXPECT_EQ(0, q.bSaveWhisperChat);
        EXPECT_EQ(0, q.bNotifyUserInOut);
        EXPECT_EQ(0, q.bNotifyFriendCome);
        EXPECT_EQ(0, q.bFullScreenBrowse);
        EXPECT_EQ(MAKEWORD(VK_F6, HOTKEYF_CONTROL | HOTKEYF_ALT), q.wBossHotKey);
        EXPECT_EQ(0, q.cbActionLeftDoubleList);
        EXPECT_EQ(3, q.cbActionHitAutoJoin);
        EXPECT_EQ(1, q.bSendWhisperByEnter);
        EXPECT_EQ(3, q.cbProxyType);
        EXPECT_EQ(1080, q.wProxyPort);
        EXPECT_STREQ(L"10.0.0.8", q.szProxyServer);
        EXPECT_STREQ(kProxyUser, q.szProxyUser);
        EXPECT_STREQ(kProxyPassword, q.szProxyPassword);
        if (bFresh)
            delete pLoaded;
    }
    // Looks for the password in the raw bytes of every value, whatever the value's type or name.
    for (const auto& value : RegistryValues())
    {
        // A std::string is used as a byte buffer here: it keeps zero bytes, so find can match
        // UTF-16 text.
        const std::string bytes(value.second.begin(), value.second.end());
        const std::wstring plain = kProxyPassword;
        EXPECT_EQ(std::string::npos,
                  bytes.find(std::string(reinterpret_cast<const char*>(plain.data()), plain.size() * sizeof(WCHAR))))
            << KivTest::Utf8(value.first);
        // Those six characters are ASCII, so this search catches the password in UTF-8 and in ANSI
        // code pages too.
        EXPECT_EQ(std::string::npos, bytes.find("s3cret")) << KivTest::Utf8(value.first);
    }

    // The options were replaced by a fresh load before the dialog opens again.
    m_pParameter.reset();
    // Assigning without the reset first would build the new object while the old one still lived,
    // and the options object is a singleton that SetUp expects to be the one GetInstance()
    // returns.
    m_pParameter = FreshLoad();
    CTestOptions reopened;
    bool bAll = false, bFriends = false, bHotKeyMode = false, bSit = false, bTable = false, bEnter = false;
    std::wstring server, password;
    // Reads a sample from each page and ends with Cancel, so this second run stores nothing.
    reopened.m_Script = [&](CTestOptions& d) {
        bAll = Checked(d.CurrentPage(), IDC_OPT_MESSAGE_ALL);
        bFriends = Checked(d.CurrentPage(), IDC_OPT_INVITE_FRIENDS);
        bHotKeyMode = Checked(d.CurrentPage(), IDC_OPT_WHISPER_HOTKEY_MODE);
        ClickBar(d, BAR_SYSTEM);
        bSit = Checked(d.CurrentPage(), IDC_OPT_AUTO_SIT);
        ClickBar(d, BAR_ACTION);
        bTable = Checked(d.CurrentPage(), IDC_OPT_DOUBLE_TABLE);
        bEnter = Checked(d.CurrentPage(), IDC_OPT_SEND_ENTER);
        ClickBar(d, BAR_PROXY);
        server = ItemText(d.CurrentPage(), IDC_OPT_PROXY_SERVER);
        password = ItemText(d.CurrentPage(), IDC_OPT_PROXY_PASSWORD);
        Press(d.m_hWnd, IDCANCEL);
    };
    reopened.DoModal();
    EXPECT_TRUE(bAll && bFriends && bHotKeyMode && bSit && bTable && bEnter);
    EXPECT_EQ(L"10.0.0.8", server);
    // The password comes back in full, with its non-ASCII character, although the registry holds
    // it in another form.
    EXPECT_EQ(kProxyPassword, password);
}

// The lobby plays no sound yet: the two boxes cannot be changed, show what is stored and
// a save keeps it.
TEST_F(OptionsDialog, SoundBoxesAreShownAsStoredAndKept)
{
    // Both stored values are tried, as a box fixed in one state would pass with just one of them.
    for (BYTE cbStored : {BYTE(0), BYTE(1)})
    {
        m_pParameter->bAllowSound = cbStored;
        m_pParameter->bAllowBackMusic = cbStored;
        CTestOptions dialog;
        // Each flag starts as the opposite of what is expected: with 1 stored, bSound starts false
        // and has to be set by the script.
        bool bSound = !cbStored, bMusic = !cbStored, bSoundEnabled = true, bMusicEnabled = true;
        dialog.m_Script = [&](CTestOptions& d) {
            ClickBar(d, BAR_SYSTEM);
            HWND hSystem = d.CurrentPage();
            bSound = Checked(hSystem, IDC_OPT_ALLOW_SOUND);
            bMusic = Checked(hSystem, IDC_OPT_ALLOW_MUSIC);
            bSoundEnabled = ::IsWindowEnabled(::GetDlgItem(hSystem, IDC_OPT_ALLOW_SOUND)) != FALSE;
            bMusicEnabled = ::IsWindowEnabled(::GetDlgItem(hSystem, IDC_OPT_ALLOW_MUSIC)) != FALSE;
            // OK is pressed with the system page opened, so that page takes part in the save and
            // could overwrite the stored values.
            Press(d.m_hWnd, IDOK);
        };
        ASSERT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(cbStored != 0, bSound);
        EXPECT_EQ(cbStored != 0, bMusic);
        EXPECT_FALSE(bSoundEnabled);
        EXPECT_FALSE(bMusicEnabled);
        // Loaded from the registry, since the object in memory held this value before the dialog
        // ran.
        EXPECT_EQ(cbStored, FreshLoad()->bAllowSound);
        EXPECT_EQ(cbStored, FreshLoad()->bAllowBackMusic);
    }
}

// A proxy page that refuses keeps the dialog on it: neither another page nor OK gets past
// it, and nothing is stored until it is put right.
TEST_F(OptionsDialog, ARefusingProxyPageKeepsTheDialogOnIt)
{
    // The script makes three attempts: leave by the bar, then OK, both with the address empty, and
    // then OK with the address filled in.
    CTestOptions dialog;
    WORD wAfterBar = 0xFFFF;
    bool bOpenAfterOK = false;
    std::wstring regAfterOK;
    dialog.m_Script = [&](CTestOptions& d) {
        ClickBar(d, BAR_PROXY);
        // Position 1 is the HTTP proxy, which needs an address. The port typed next is valid, so
        // the address is the one thing to refuse.
        HWND hProxy = d.CurrentPage();
        ::SendDlgItemMessageW(hProxy, IDC_OPT_PROXY_TYPE, CB_SETCURSEL, 1, 0);
        TypeInto(hProxy, IDC_OPT_PROXY_PORT, L"8080");
        ClickBar(d, BAR_CHAT);
        // The bar has to stay on the proxy page, not just put up a box.
        wAfterBar = d.SideBar().GetCurrentIndex();
        Press(d.m_hWnd, IDOK);
        bOpenAfterOK = ::IsWindowVisible(d.m_hWnd) != FALSE;
        // Read between the refusal and the good save; after DoModal the value would be there.
        regAfterOK = StoredString(L"Option\\ProxyServer", L"ProxyType");
        TypeInto(hProxy, IDC_OPT_PROXY_SERVER, L"127.0.0.1");
        Press(d.m_hWnd, IDOK);
    };
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(BAR_PROXY, wAfterBar);
    EXPECT_TRUE(bOpenAfterOK);
    EXPECT_TRUE(RegistryValues().empty() || regAfterOK == L"<missing>");
    // One box for the bar press and one for the first OK. The last OK adds none.
    ASSERT_EQ(2u, dialog.m_Boxes.size());
    for (const tagBox& box : dialog.m_Boxes)
        EXPECT_EQ(L"代理服务器地址不能为空，请重新输入！", box.strText);
    EXPECT_EQ(1, m_pParameter->cbProxyType);
    EXPECT_EQ(8080, FreshLoad()->wProxyPort);
}

// "默 认" resets the pages that were opened and leaves the others as they were given.
TEST_F(OptionsDialog, DefaultResetsOnlyThePagesOpened)
{
    // The seeds differ from the defaults, so that a reset can be seen: message mode 2 against 1,
    // and Alt+F8 against 122.
    m_pParameter->cbMessageMode = 2;
    m_pParameter->wWhisperHotKey = kAltF8;
    m_pParameter->cbActionLeftDoubleList = 2;
    CTestOptions dialog;
    bool bDefaultShown = false;
    WORD wShownKey = 0;
    dialog.m_Script = [&](CTestOptions& d) {
        // Just the chat page has been opened at this point; the action page has no window yet.
        Press(d.m_hWnd, IDC_OPTIONS_DEFAULT);
        bDefaultShown = Checked(d.CurrentPage(), IDC_OPT_MESSAGE_NO_DETEST);
        wShownKey = HotKeyOf(d.CurrentPage(), IDC_OPT_WHISPER_HOTKEY);
        Press(d.m_hWnd, IDOK);
    };
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(bDefaultShown);
    // 122 is 0x7A, which is VK_F11 with no modifier in the high byte.
    EXPECT_EQ(122, wShownKey);
    EXPECT_EQ(1, m_pParameter->cbMessageMode);
    EXPECT_EQ(122, m_pParameter->wWhisperHotKey);
    // Still the seed, though OK was pressed: a page that was not opened neither resets nor
    // overwrites its options.
    EXPECT_EQ(2, m_pParameter->cbActionLeftDoubleList);
}

// Both ways out have to drop a change already made on the page, in memory as well as in the
// registry. The two rounds share one fixture, so each sets its own starting value.
TEST_F(OptionsDialog, CancelAndEscapeInAPageChangeNothing)
{
    for (bool bEscape : {false, true})
    {
        m_pParameter->cbInviteMode = 0;
        CTestOptions dialog;
        dialog.m_Script = [&](CTestOptions& d) {
            // Saved, this choice would turn the invite mode into 1, so the 0 expected below shows
            // that it was dropped.
            Choose(d.CurrentPage(), IDC_OPT_INVITE_NONE);
            // Escape in a page reaches the page as its cancel command.
            if (bEscape)
                ::SendMessageW(d.CurrentPage(), WM_COMMAND, IDCANCEL, 0);
            else
                Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << bEscape;
        EXPECT_EQ(0, m_pParameter->cbInviteMode) << bEscape;
        // SetUp removed the whole key and neither round may write, so even the second round finds
        // nothing.
        EXPECT_TRUE(RegistryValues().empty()) << bEscape;
    }
}

// OK registers both hot keys on the lobby's window again; one that another window holds is
// told and does not stop the save.
TEST_F(OptionsDialog, HotKeysAreRegisteredAgainAndAConflictIsTold)
{
    // Stands in for the lobby's window; the other host plays the foreign program. Hot keys are
    // exclusive across the desktop, so two windows of one process are enough for a conflict.
    KivTest::CHostWnd host;
    ASSERT_TRUE(host.CreateHost());
    KivTest::CHostWnd other;
    ASSERT_TRUE(other.CreateHost(600, 40, 100, 100));
    // Another program's hold on Ctrl+Alt+F11.
    ASSERT_TRUE(::RegisterHotKey(other.m_hWnd, 7, MOD_CONTROL | MOD_ALT, VK_F11));

    // The stored words carry HOTKEYF_ flags while RegisterHotKey takes MOD_ flags, and their bits
    // differ: Ctrl+Alt is 2 | 4 = 6 in the word but 2 | 1 = 3 for the call. Alt is the bit that
    // would expose a missing translation.
    m_pParameter->wBossHotKey = MAKEWORD(VK_F11, HOTKEYF_CONTROL | HOTKEYF_ALT);
    m_pParameter->wWhisperHotKey = MAKEWORD(VK_F10, HOTKEYF_CONTROL | HOTKEYF_ALT);
    CTestOptions dialog;
    // The dialog gets this window from its HotKeyWindow() override; in the other tests it stays
    // null.
    dialog.m_hHotKeyWindow = host.m_hWnd;
    // Nothing is changed on a page: OK alone has to register the keys.
    dialog.m_Script = [&](CTestOptions& d) { Press(d.m_hWnd, IDOK); };
    ASSERT_EQ(IDOK, dialog.DoModal());
    // One box, for the boss key; the whisper key was free and registers silently.
    ASSERT_EQ(1u, dialog.m_Boxes.size());
    EXPECT_EQ(L"系统热键冲突，老板热键注册失败！", dialog.m_Boxes[0].strText);
    // The whisper key is the lobby window's now: nobody else gets it.
    EXPECT_FALSE(::RegisterHotKey(other.m_hWnd, 8, MOD_CONTROL | MOD_ALT, VK_F10));
    // Succeeds just when this window holds a hot key under this id, which shows who owns it, and
    // gives the combination back to the desktop.
    EXPECT_TRUE(::UnregisterHotKey(host.m_hWnd, IDH_WHISPER_KEY));
    // The conflicting key is stored all the same.
    EXPECT_EQ(MAKEWORD(VK_F11, HOTKEYF_CONTROL | HOTKEYF_ALT), FreshLoad()->wBossHotKey);
    ::UnregisterHotKey(other.m_hWnd, 7);
    // The hosts go last, after both hot keys have been released through their handles.
    host.DestroyWindow();
    other.DestroyWindow();
}

} // namespace
