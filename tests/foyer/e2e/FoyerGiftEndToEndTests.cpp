// Gifts end to end: the lobby's frame in this process, logged on at the stand-in server (a
// real process on 127.0.0.1), opens the bank behind its safe logon, gives ingots by game ID
// and by name (each carried out once on the server, the receipt showing what the server
// confirmed), is refused for an unknown player and below the least, and reads the gift log
// of a day and of seven days. The bank's boxes are written down by the room kit. A logoff
// from inside the bank's open boxes leaves the bank until they returned.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "lobby-controls/bank/BankGiftResource.h"
#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/bank/DlgInsureFoyer.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/LobbyEventHub.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"
#include "tools/windriver/WinDriver.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
using namespace EndToEnd;

using KivTest::TypeChars;
using KivTest::WindowText;

// Each receipt read once and closed with its button, from inside its modal loop.
struct tagReceiptSeen
{
    // Null until OpenAndLogOn sets it, and CloseReceipt does nothing while it is null, so the
    // ticker may run before there is a bank.
    CDlgInsureFoyer* pBank = nullptr;
    std::vector<std::wstring> Values; // of the last one
    int nShown = 0;
    // A receipt whose first value equals this counts as handled already, so a later tick that
    // still finds it on screen passes it by.
    std::wstring LastNumber; // the record number of the last one
    // Set while a receipt is being read and closed. A tick that arrives during that work returns
    // at once and does not count the same receipt twice.
    bool bBusy = false;
};
// File-wide because CloseReceipt is a free function. The fixture resets it in SetUp and TearDown,
// so counts and record numbers do not pass from one test to the next.
tagReceiptSeen g_Seen;

// Runs on the ticks of the fixture's ticker. It asks the bank for its shown receipt, copies the
// texts, then sends IDOK, so a test can check the values after the dialog has closed.
void CloseReceipt()
{
    CDlgInsureDetail* pReceipt = g_Seen.pBank != nullptr ? g_Seen.pBank->GetShownReceipt() : nullptr;
    if (g_Seen.bBusy || pReceipt == nullptr || !pReceipt->IsWindowVisible() ||
        pReceipt->ValueTexts()[0] == g_Seen.LastNumber)
        return;
    g_Seen.bBusy = true;
    g_Seen.Values = pReceipt->ValueTexts();
    // Stored before IDOK is sent, so the number is already known if the receipt is met again while
    // it closes.
    g_Seen.LastNumber = g_Seen.Values[0];
    // Only the first receipt of a test is saved as a picture. The count goes up before the receipt
    // closes, so tests that wait for it call WaitUnlocked before they read the bank's state.
    if (++g_Seen.nShown == 1)
        KivTest::SaveWindowShot(pReceipt->m_hWnd, L"bank-gift-receipt-e2e.png");
    ::SendMessageW(pReceipt->m_hWnd, WM_COMMAND, IDOK, 0);
    g_Seen.bBusy = false;
}

// Logs on as the giver and keeps a ticker running that closes receipts. A test calls OpenAndLogOn
// first, then ClickMode for the pane it needs, then Give or Query, whose helpers look up controls
// through the open bank.
class GiftEndToEnd : public RoomLobbyTest
{
protected:
    LPCWSTR LogonAccount() const override { return L"giver"; }
    std::string ScenarioAddition() const override
    {
        // The amounts in the tests follow from these accounts. The giver starts with 1000000 in
        // the safe, and the taker with 10, so a gift of 250000 leaves 750000 and 250010. The
        // dropper's 5000 becomes 2000 after a gift of 3000. The two log entries appear in the gift
        // log as seven rows today and two rows three days ago.
        return "[user]\naccount = giver\npassword = demo123\nuser-id = 10071\ngame-id = 51001\nnick = \"送礼的人\"\n"
               "score = 0\ninsure = 1000000\nbank-password = safe123\nbank-min-transfer = 1000\n"
               "bank-gift-log = 0 7\nbank-gift-log = 3 2\n"
               "[user]\naccount = taker\npassword = demo123\nuser-id = 10072\ngame-id = 51002\n"
               "nick = \"收礼的人\"\ninsure = 10\n"
               "[user]\naccount = dropper\npassword = demo123\nuser-id = 10073\ngame-id = 51003\n"
               "nick = \"掉线的人\"\ninsure = 5000\nbank-password = safe123\nbank-drop = 1\n";
    }
    void SetUp() override
    {
        RoomLobbyTest::SetUp();
        g_Seen = tagReceiptSeen{};
        m_pCloser = std::make_unique<CLobbyTicker>([] { CloseReceipt(); });
    }
    void TearDown() override
    {
        // The ticker stops first, so that no tick uses the bank pointer while the state is cleared
        // and the base fixture takes the frame down.
        m_pCloser.reset();
        g_Seen = tagReceiptSeen{};
        RoomLobbyTest::TearDown();
    }

    // Asks the frame each time instead of keeping a pointer, because the answer becomes null after
    // a logoff. Item and LogItem use the result unchecked, so they need an open bank.
    CDlgInsureFoyer* Bank() const { return m_pFrame->GetFoyerBank().GetBank(); }
    HWND Item(UINT nID) const { return ::GetDlgItem(Bank()->GetTransferPane().m_hWnd, nID); }
    HWND LogItem(UINT nID) const { return ::GetDlgItem(Bank()->GetRecordPane().m_hWnd, nID); }
    const tagGlobalUserData& User() const { return *CGlobalUserInfo::GetInstance()->GetGlobalUserData(); }

    // Goes through the safe's own logon dialog: the menu command opens it, the password is typed
    // into the edit inside the password control, and IDOK sends it.
    void OpenAndLogOn()
    {
        m_pFrame->SendMessage(WM_COMMAND, IDM_NAV_BANK, 0);
        ASSERT_NE(nullptr, Bank());
        g_Seen.pBank = Bank();
        CDlgInsureLogon& logon = Bank()->GetLogonDialog();
        HWND hEdit = ::GetDlgItem(logon.GetPasswordControl().m_hWnd, CPasswordControl::IDC_PASSWORD_EDIT);
        ASSERT_NE(nullptr, hEdit);
        TypeChars(hEdit, L"safe123");
        logon.SendMessage(WM_COMMAND, IDOK, 0);
        // Visible alone is not enough: the tests go on to compare amounts, which need the bank's
        // information to have arrived as well.
        ASSERT_TRUE(PumpUntil([this] { return Bank()->IsWindowVisible() && Bank()->IsInfoReceived(); }, kBankTimeout))
            << "the bank did not open";
    }
    // A real click on the mode's row of the bank's tree.
    void ClickMode(const std::wstring& text)
    {
        HWND hTree = Bank()->GetModeTree().m_hWnd;
        WinDriver::TreeRow row;
        ASSERT_TRUE(WinDriver::FindTreeRow(hTree, text, row));
        RECT rc{};
        ASSERT_TRUE(WinDriver::GetTreeRowRect(hTree, row.hItem, rc));
        ::SetForegroundWindow(Bank()->m_hWnd);
        ASSERT_TRUE(WinDriver::ClickAt(rc, false));
        // The tree's selection is the proof that the mouse click landed on the intended row. The
        // short pump after it gives the messages that follow the selection time to run.
        ASSERT_TRUE(PumpUntil([&] { return TreeView_GetSelection(hTree) == row.hItem; }, 5000)) << "no click";
        PumpAsTheLobbyDoes(100);
    }
    // CB_SETCURSEL does not make the combo notify its parent, so CBN_SELCHANGE is sent by hand.
    // Item 0 takes a name and item 1 a game ID, as in Give(0, "taker") and Give(1, "51002").
    void SelectKind(int nItem)
    {
        ::SendMessageW(Item(IDC_TRANSFER_KIND), CB_SETCURSEL, nItem, 0);
        ::SendMessageW(Bank()->GetTransferPane().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TRANSFER_KIND, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Item(IDC_TRANSFER_KIND)));
    }
    // Types the target and the amount and presses "赠送" twice at once.
    void Give(int nKind, const std::wstring& target, const std::wstring& amount)
    {
        // The kind is set before the target is typed, and both edits are emptied so that text left
        // by a refused gift cannot join the new one. The clicks are sent, not posted, so the
        // second comes only after the first one's handler has returned; the server's log shows
        // whether it caused another request.
        SelectKind(nKind);
        ::SetWindowTextW(Item(IDC_TRANSFER_TARGET), L"");
        ::SetWindowTextW(Item(IDC_INSURE_AMOUNT), L"");
        TypeChars(Item(IDC_TRANSFER_TARGET), target);
        TypeChars(Item(IDC_INSURE_AMOUNT), amount);
        ::SendMessageW(Item(IDC_TRANSFER_GIVE), BM_CLICK, 0, 0);
        ::SendMessageW(Item(IDC_TRANSFER_GIVE), BM_CLICK, 0, 0);
    }
    // For boxes that follow a server's answer. A box raised within the click itself, such as the
    // one for too small an amount, is there when Give returns and is checked with Shown directly.
    bool WaitBox(const std::wstring& text) const
    {
        return PumpUntil([&] { return m_Boxes.Shown(text); }, kBankTimeout);
    }
    // The enabled gift button stands for the end of a request, whether it succeeded, was refused
    // or lost its link. Tests wait here before they start the next gift.
    bool WaitUnlocked() const
    {
        return PumpUntil([&] { return ::IsWindowEnabled(Item(IDC_TRANSFER_GIVE)) != FALSE; }, kBankTimeout);
    }
    // The log of the day combo's item, once its end arrived.
    int Query(int nItem)
    {
        ::SendMessageW(LogItem(IDC_RECORD_DAY), CB_SETCURSEL, nItem, 0);
        ::SendMessageW(LogItem(IDC_RECORD_QUERY), BM_CLICK, 0, 0);
        CDlgInsureRecord& log = Bank()->GetRecordPane();
        // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns
        // a value. After a timeout the count so far is still returned and the caller's comparison
        // shows it.
        EXPECT_TRUE(PumpUntil([&] { return log.IsListComplete() && ::IsWindowEnabled(LogItem(IDC_RECORD_QUERY)); },
                              kBankTimeout));
        PumpAsTheLobbyDoes(100);
        return log.GetRecordCount();
    }

    // The boxes and the server's last lines, for a failure's message.
    std::string What() const
    {
        std::string what;
        for (const std::wstring& text : m_Boxes.Texts)
            what += "\n  box: " + KivTest::Utf8(text);
        const std::vector<std::string> lines = m_Server.LogLines();
        // The size is compared before subtracting because size_t cannot go below zero: 3 lines
        // start at 0, while 20 lines start at 12 and give the last eight.
        for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
            what += "\n  server: " + lines[i];
        return what;
    }

    // Owned here so that a derived fixture can stop the closing of receipts by resetting it.
    std::unique_ptr<CLobbyTicker> m_pCloser;
};

// Same scenario and helpers, but logged on as the account whose entry has bank-drop set.
class DroppingGiftEndToEnd : public GiftEndToEnd
{
protected:
    LPCWSTR LogonAccount() const override { return L"dropper"; }
};

// The room kit's boxes, with an action run while one is open (as the user would log off
// from the frame while the box's modal loop runs).
class CActingBoxes : public CRoomBoxes
{
public:
    int ShowMessage(CWnd* pOwner, LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        // The base runs first, so the text is recorded and the answer fixed before the action. The
        // caller gets that answer only after the action, which is how a yes can reach the bank
        // after a logoff.
        const int nResult = CRoomBoxes::ShowMessage(pOwner, pszCaption, pszText, uType, nElapse);
        if (m_OnShow)
            m_OnShow(pszText != nullptr ? pszText : L"");
        return nResult;
    }
    // Empty unless a test sets it; the boxes then behave just as the room kit's do.
    std::function<void(const std::wstring&)> m_OnShow;
};

// What a logoff from inside one of the bank's boxes left at once.
struct tagLogoffSeen
{
    // Set before the logoff is sent, so ticks or boxes that occur during it do not log off a
    // second time.
    bool bDone = false;
    bool bBankWindow = false;  // not deleted under its box
    bool bBankVisible = false; // the user sees no bank of the logged-off account
    bool bBankObject = false;  // the frame no longer hands it out
    // Kept as a handle so that the test can still ask IsWindow about it once the dialog is gone.
    HWND hReceipt = nullptr;
};

// Replaces the room kit with one that can act while a box is shown, and records what the logoff
// left behind before control returns to the bank's code.
class LogoffInBoxEndToEnd : public GiftEndToEnd
{
protected:
    void SetUp() override
    {
        GiftEndToEnd::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be checked before the frame is used.
        if (HasFatalFailure())
            return;
        m_Acting.m_nYesNo = IDYES;
        // From here on the bank's boxes go to m_Acting, so its answer and its texts are the ones
        // that count in these tests, not those of m_Boxes.
        m_pFrame->SetRoomViewKit(&m_Acting);
        // The receipt is left open: the test's own ticker logs off over it.
        m_pCloser.reset();
    }
    // Takes the window handle because Bank() is expected to be null afterwards. The state is read
    // as soon as the event returns, still inside the box or receipt, where the window must exist
    // but be hidden.
    void LogOffNow(HWND hBank)
    {
        m_Seen.bDone = true;
        CLobbyEventHub::GetInstance()->SendLobbyEvent(LOBBY_EVENT_LOGOFF, 0);
        m_Seen.bBankWindow = ::IsWindow(hBank) != FALSE;
        m_Seen.bBankVisible = ::IsWindowVisible(hBank) != FALSE;
        m_Seen.bBankObject = Bank() != nullptr;
    }
    std::string GiftLines() const
    {
        std::string text;
        for (const std::string& line : m_Server.LogLines())
            if (line.find("bank user 10071 gift ") != std::string::npos)
                text += line + "\n";
        return text;
    }

    CActingBoxes m_Acting;
    tagLogoffSeen m_Seen;
};
} // namespace

TEST_F(GiftEndToEnd, GiftsByGameIdAndByNameMoveTheAmountsOnceAndTheReceiptShowsWhatTheServerConfirmed)
{
    OpenAndLogOn();
    ClickMode(L"元宝赠送");
    ASSERT_TRUE(Bank()->GetTransferPane().IsWindowVisible());
    m_Boxes.m_nYesNo = IDYES;

    Give(1, L"51002", L"250000");
    ASSERT_TRUE(PumpUntil([] { return g_Seen.nShown == 1; }, kBankTimeout)) << "no receipt" << What();
    EXPECT_TRUE(m_Boxes.Shown(L"您确定要给[收礼的人], ID:51002 赠送250,000 元宝吗?"));
    // The last value of the receipt is left out of the comparison. The order matters further down
    // too: index 0 is the record number and index 5 the amount.
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"送礼的人", L"51001", L"收礼的人", L"51002", L"250000", L"贰拾伍万"}),
              std::vector<std::wstring>(g_Seen.Values.begin(), g_Seen.Values.end() - 1));
    ASSERT_TRUE(WaitUnlocked());
    EXPECT_EQ(L"", WindowText(Item(IDC_TRANSFER_TARGET)));
    EXPECT_EQ(L"", WindowText(Item(IDC_INSURE_AMOUNT)));
    EXPECT_EQ(750000, Bank()->GetUserInsureInfo().lUserInsure);
    // The frame's user data is checked apart from the bank's own copy and may follow it later,
    // hence the wait.
    EXPECT_TRUE(PumpUntil([&] { return User().lUserInsure == 750000; }, 5000)) << "the user panel's amount";
    KivTest::SaveWindowShot(Bank()->m_hWnd, L"bank-gift-e2e.png");

    Give(0, L"taker", L"50000");
    ASSERT_TRUE(PumpUntil([] { return g_Seen.nShown == 2; }, kBankTimeout)) << "no receipt";
    EXPECT_TRUE(m_Boxes.Shown(L"您确定要给[收礼的人], ID:51002 赠送50,000 元宝吗?"));
    EXPECT_EQ(L"2", g_Seen.Values[0]);
    EXPECT_EQ(L"50000", g_Seen.Values[5]);
    ASSERT_TRUE(WaitUnlocked());
    EXPECT_EQ(700000, Bank()->GetUserInsureInfo().lUserInsure);

    const std::vector<std::string> lines = m_Server.LogLines();
    EXPECT_EQ(1u, CountLines(lines, "bank gift check 51002 found 51002")) << "the second click sent nothing";
    EXPECT_EQ(1u, CountLines(lines, "bank gift check taker found 51002"));
    EXPECT_EQ(1u, CountLines(lines, "bank user 10071 gift 250000 to 51002 ok safe 750000 receiver safe 250010"));
    EXPECT_EQ(1u, CountLines(lines, "bank user 10071 gift 50000 to 51002 ok safe 700000 receiver safe 300010"));
    // The shorter text matches a gift of any amount, so a total of two rules out a repeated gift
    // that the exact lines above would not show.
    EXPECT_EQ(2u, CountLines(lines, "bank user 10071 gift "));
}

TEST_F(GiftEndToEnd, AnUnknownPlayerTheLeastAndARefusedQuestionGiveNothing)
{
    OpenAndLogOn();
    ClickMode(L"元宝赠送");
    m_Boxes.m_nYesNo = IDYES;

    Give(1, L"99999", L"5000");
    ASSERT_TRUE(WaitBox(L"您所要赠送的用户不存在，请查证后再次尝试！")) << "the server's text";
    ASSERT_TRUE(WaitUnlocked());

    // One below the least of 1000. The bank refuses this without asking the server, so the box is
    // checked without waiting and no check for 51002 may appear in the log.
    Give(1, L"51002", L"999");
    EXPECT_TRUE(m_Boxes.Shown(L"从保险柜转账的元宝数目不能少于 1000，无法进行转账操作！"));
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_TRANSFER_GIVE)));

    // With no as the answer, the name is still looked up on the server, since the question needs
    // the player's nick and ID, but no gift may follow.
    m_Boxes.m_nYesNo = IDNO;
    Give(0, L"收礼的人", L"2000");
    ASSERT_TRUE(WaitBox(L"您确定要给[收礼的人], ID:51002 赠送2,000 元宝吗?"));
    ASSERT_TRUE(WaitUnlocked());

    // A later request on a new link: by its answer any gift would have reached the server.
    ::SendMessageW(Item(IDC_INSURE_REFRESH), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return ::IsWindowEnabled(Item(IDC_TRANSFER_GIVE)) && !Bank()->GetActiveStatus(); },
                          kBankTimeout));
    EXPECT_EQ(1000000, Bank()->GetUserInsureInfo().lUserInsure);
    EXPECT_EQ(0, g_Seen.nShown);
    const std::vector<std::string> lines = m_Server.LogLines();
    EXPECT_EQ(1u, CountLines(lines, "bank gift check 99999 fail no-receiver"));
    EXPECT_EQ(0u, CountLines(lines, "gift check 51002")) << "below the least nothing is sent";
    EXPECT_EQ(1u, CountLines(lines, "bank gift check 收礼的人 found 51002"));
    EXPECT_EQ(0u, CountLines(lines, "bank user 10071 gift ")) << "no gift was made";
}

TEST_F(GiftEndToEnd, TheGiftLogShowsADayAndSevenDaysEmptyOnOnePageAndOnMany)
{
    OpenAndLogOn();
    ClickMode(L"元宝赠送");
    m_Boxes.m_nYesNo = IDYES;
    Give(1, L"51002", L"1000");
    ASSERT_TRUE(PumpUntil([] { return g_Seen.nShown == 1; }, kBankTimeout));
    ASSERT_TRUE(WaitUnlocked());

    ClickMode(L"赠送日志");
    CDlgInsureRecord& log = Bank()->GetRecordPane();
    ASSERT_TRUE(log.IsWindowVisible());
    // Item 0 of the day combo is the seven days and item 1 is today; from there item n is n - 1
    // days ago, so 2 is yesterday and 4 is three days ago.
    EXPECT_EQ(0, Query(2)) << "yesterday";
    EXPECT_EQ(1, log.GetPageCount());
    EXPECT_EQ(0, log.GetPageRows());
    KivTest::SaveWindowShot(Bank()->m_hWnd, L"bank-gift-log-empty-e2e.png");

    EXPECT_EQ(2, Query(4)) << "three days ago";
    EXPECT_EQ(1, log.GetPageCount());
    EXPECT_EQ(2, log.GetPageRows());

    EXPECT_EQ(8, Query(1)) << "today: seven made up and the gift just made";
    // A page holds six rows: eight records fill one page and leave two for the last.
    EXPECT_EQ(2, log.GetPageCount());
    ::SendMessageW(LogItem(IDC_RECORD_LAST), BM_CLICK, 0, 0);
    EXPECT_EQ(2, log.GetPageRows());
    // Index 7 is the eighth record, the gift just made. On the last page it is row 1, since that
    // page starts at index 6, so the cells read below belong to the same record.
    const tagInsureRecord& made = log.GetRecord(7);
    EXPECT_EQ(1000, made.lAmount);
    EXPECT_EQ(51002u, made.dwTargetGameID);
    WCHAR szCells[4][40];
    log.GetRowTexts(1, szCells);
    EXPECT_EQ(L"收礼的人", std::wstring(szCells[0]));
    EXPECT_EQ(L"赠送", std::wstring(szCells[1]));

    // Seven from today, the gift just made and the two from three days ago.
    EXPECT_EQ(10, Query(0)) << "seven days";
    EXPECT_EQ(2, log.GetPageCount());
    KivTest::SaveWindowShot(Bank()->m_hWnd, L"bank-gift-log-e2e.png");
    const std::vector<std::string> lines = m_Server.LogLines();
    EXPECT_EQ(1u, CountLines(lines, " days 7 rows 10"));
    EXPECT_EQ(1u, CountLines(lines, " days 1 rows 0"));
}

TEST_F(DroppingGiftEndToEnd, ALinkDroppedAfterTheGiftShowsTheFailureAndTheGiftIsNotSentAgain)
{
    OpenAndLogOn();
    ClickMode(L"元宝赠送");
    m_Boxes.m_nYesNo = IDYES;
    Give(1, L"51002", L"3000");
    ASSERT_TRUE(WaitBox(L"与服务器的连接异常断开了，元宝赠送失败！"));
    ASSERT_TRUE(WaitUnlocked()) << "the user may look and try again";
    EXPECT_EQ(0, g_Seen.nShown) << "no receipt for what the server did not confirm";
    ::SendMessageW(Item(IDC_INSURE_REFRESH), BM_CLICK, 0, 0);
    // The server had carried out the gift before the link dropped, so the refresh must show 5000 -
    // 3000 = 2000 although the user was told of a failure.
    ASSERT_TRUE(PumpUntil([this] { return Bank()->GetUserInsureInfo().lUserInsure == 2000; }, kBankTimeout))
        << "the refreshed amount";
    const std::vector<std::string> lines = m_Server.LogLines();
    EXPECT_EQ(1u, CountLines(lines, "bank user 10073 gift 3000 to 51002 ok safe 2000 receiver safe 3010 dropped"));
    EXPECT_EQ(1u, CountLines(lines, "bank user 10073 gift ")) << "carried out once";
}

TEST_F(LogoffInBoxEndToEnd, LoggingOffOverTheOpenReceiptEndsItAndDeletesTheBankAfterItsLoopReturned)
{
    OpenAndLogOn();
    ClickMode(L"元宝赠送");
    HWND hBank = Bank()->m_hWnd;
    // Kept because Bank() no longer returns it after the logoff. The ticker tests bDone first, so
    // it does not touch this pointer once the logoff has begun.
    CDlgInsureFoyer* pBank = Bank();
    CLobbyTicker logoff([&] {
        if (m_Seen.bDone || pBank->GetShownReceipt() == nullptr || !pBank->GetShownReceipt()->IsWindowVisible())
            return;
        m_Seen.hReceipt = pBank->GetShownReceipt()->m_hWnd;
        LogOffNow(hBank);
    });
    Give(1, L"51002", L"250000");
    ASSERT_TRUE(PumpUntil([&] { return m_Seen.bDone; }, kBankTimeout)) << "no receipt" << What();
    EXPECT_TRUE(m_Seen.bBankWindow) << "the bank was deleted under its open receipt";
    EXPECT_FALSE(m_Seen.bBankVisible);
    EXPECT_FALSE(m_Seen.bBankObject);
    // Deletion is put off until the receipt's modal loop has returned, so both windows are waited
    // for, not expected to be gone at once.
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(m_Seen.hReceipt) && !::IsWindow(hBank); }, kBankTimeout))
        << "the receipt ended and the bank went";
    EXPECT_EQ(nullptr, Bank());
    // The receipt appears only after the server confirmed the gift, so the logoff does not undo
    // it: it must be in the log exactly once.
    EXPECT_EQ(1u, CountLines(m_Server.LogLines(), "bank user 10071 gift 250000 to 51002 ok")) << GiftLines();
}

TEST_F(LogoffInBoxEndToEnd, LoggingOffOverTheGiftQuestionGivesNothingAndDeletesTheBankAfterwards)
{
    OpenAndLogOn();
    ClickMode(L"元宝赠送");
    HWND hBank = Bank()->m_hWnd;
    m_Acting.m_OnShow = [&](const std::wstring& text) {
        // Position 0 means the text begins with the gift question's opening words, so other boxes
        // do not trigger the logoff.
        if (!m_Seen.bDone && text.find(L"您确定要给") == 0)
            LogOffNow(hBank);
    };
    Give(1, L"51002", L"250000");
    ASSERT_TRUE(PumpUntil([&] { return m_Seen.bDone; }, kBankTimeout)) << "no question" << What();
    EXPECT_TRUE(m_Seen.bBankWindow) << "the bank was deleted under its open question";
    EXPECT_FALSE(m_Seen.bBankVisible);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hBank); }, kBankTimeout)) << "the bank went";
    // Counted once the bank window is gone; the extra pumping then gives a late box the chance to
    // show itself.
    const size_t nBoxes = m_Acting.Texts.size();
    PumpAsTheLobbyDoes(300);
    EXPECT_EQ(nBoxes, m_Acting.Texts.size()) << "a box after the logoff";
    EXPECT_EQ(0u, CountLines(m_Server.LogLines(), "bank user 10071 gift ")) << "a yes after the logoff gives nothing\n"
                                                                        << GiftLines();
}
