// The horn dialog as the real library shows it over an owner window: which horn it offers,
// what OK tells the owner and what the owner reads back, the refused texts and their boxes,
// expressions, the colour and showing it again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/avatars/FacetTestSupport.h"
#include "tests/items/WaresTestSupport.h"
#include "tests/support/ModalSteps.h"

using KivTest::PixelOf;
using KivTest::WindowText;
using WaresTest::Record;

namespace {

constexpr LPCWSTR kSmallNote = L"每条消息不得超过256个字符，消息将在房间内的聊天框内以醒目的方式显示。每条小喇叭间隔时间10s!";

// The first visible window of the thread owned by pair.first, into pair.second.
BOOL CALLBACK FindOwned(HWND hWnd, LPARAM lParam)
{
    // The pair carries the owner in and the result out through the one LPARAM. Without a match its
    // second half keeps the nullptr the callers put there, which they read as "not found".
    auto* pFind = reinterpret_cast<std::pair<HWND, HWND>*>(lParam);
    if (::IsWindowVisible(hWnd) && ::GetWindow(hWnd, GW_OWNER) == pFind->first)
    {
        pFind->second = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Joins a host window, the dialog and a sink that reads the dialog back while it is being called.
// Tests stock the horns first, then show the dialog and drive it through its controls.
class TrumpetDialog : public WaresTest::CWaresWindowTest
{
protected:
    void SetUp() override
    {
        CWaresWindowTest::SetUp();
        ASSERT_TRUE(m_Owner.CreateHost(60, 40, 640, 480));
        m_pDialog = std::make_unique<CDlgTrumpetItem>();
        // The sink needs the dialog to read text and colour during the call, since the dialog
        // hides itself after sending.
        m_Sink.m_pDialog = m_pDialog.get();
        ASSERT_TRUE(m_pDialog->SetGameTrumpetSink(&m_Sink));
    }
    void TearDown() override
    {
        // The dialog goes before its owner: Windows destroys owned windows together with their
        // owner, which would take the window away under a living dialog object. The manager goes
        // last, in the base class.
        m_pDialog.reset();
        m_Owner.DestroyWindow();
        CWaresWindowTest::TearDown();
    }
    // Puts the chosen horns on sale in the test's manager. Tests call it before Show, as the
    // options are expected to match the stock once the dialog is up.
    void Horns(bool bSmall, bool bBig)
    {
        if (bSmall)
            m_pManager->CreatePropertyItem(Record(WARES_INDEX_TRUMPET));
        if (bBig)
            m_pManager->CreatePropertyItem(Record(WARES_INDEX_TYPHON));
    }
    // A null user is replaced by m_User here, so the case of no user has to call ShowTrumpetWindow
    // directly.
    HWND Show(IClientUserItem* pUser = nullptr)
    {
        m_pDialog->ShowTrumpetWindow(&m_Owner, pUser != nullptr ? pUser : &m_User);
        return m_pDialog->GetSafeHwnd();
    }
    HWND Dialog() const { return m_pDialog->GetSafeHwnd(); }
    HWND Item(int nID) const { return ::GetDlgItem(Dialog(), nID); }
    bool Checked(int nID) const { return KivTest::IsButtonChecked(Dialog(), nID); }
    bool Enabled(int nID) const { return ::IsWindowEnabled(Item(nID)) != FALSE; }
    void SetContent(const std::wstring& text) { ::SetWindowTextW(Item(CDlgTrumpetItem::IDC_CONTENT), text.c_str()); }
    std::wstring Content() const { return WindowText(Item(CDlgTrumpetItem::IDC_CONTENT)); }
    void PressOK() { KivTest::PressButton(Dialog(), IDOK); }
    bool Visible() const { return Dialog() != nullptr && ::IsWindowVisible(Dialog()); }

    KivTest::CHostWnd m_Owner;
    std::unique_ptr<CDlgTrumpetItem> m_pDialog;
    WaresTest::CFakeTrumpetSink m_Sink;
    KivTest::CFakeUserItem m_User{3, L"喇叭手"};
};

TEST_F(TrumpetDialog, WithOnlyTheBigHornItIsChosenAndOKSends19)
{
    Horns(false, true);
    ASSERT_NE(nullptr, Show());
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(m_pDialog->IsModal());
    EXPECT_FALSE(Checked(CDlgTrumpetItem::IDC_TRUMPET));
    EXPECT_FALSE(Enabled(CDlgTrumpetItem::IDC_TRUMPET));
    EXPECT_TRUE(Checked(CDlgTrumpetItem::IDC_TYPHON));
    EXPECT_TRUE(Enabled(CDlgTrumpetItem::IDC_TYPHON));
    EXPECT_EQ(L"", WindowText(Dialog()));
    // The options stay hidden, yet their checked and enabled states are real and decide which horn
    // OK sends, so the tests read those states.
    EXPECT_FALSE(::IsWindowVisible(Item(CDlgTrumpetItem::IDC_TRUMPET))) << "the options are never shown";
    EXPECT_FALSE(::IsWindowVisible(Item(CDlgTrumpetItem::IDC_COLOR)));

    SetContent(L"大家好");
    // AnswerBox would close an unexpected box, so a wrong refusal fails the expectation and does
    // not leave the test stuck in a modal loop.
    EXPECT_FALSE(WaresTest::AnswerBox([&] { PressOK(); }).bShown);
    ASSERT_EQ(std::vector<WORD>{WARES_INDEX_TYPHON}, m_Sink.m_Indexes);
    // 3 characters and 253 nulls make up the 256 of the buffer, so the rest of it must be cleared
    // and not left as it was.
    EXPECT_EQ(std::wstring(L"大家好") + std::wstring(253, L'\0'), m_Sink.m_strContent) << "read during the call";
    EXPECT_EQ(CDlgTrumpetItem::DEFAULT_COLOR, m_Sink.m_crColor);
    // A COLORREF is laid out as 0x00BBGGRR, so this value is red 0xA1 = 161, green 24 and blue 24,
    // the same colour the drawing test looks for.
    EXPECT_EQ(COLORREF(0x001818A1), m_pDialog->GetTrumpetColor());
    EXPECT_FALSE(Visible()) << "hidden after sending";
    EXPECT_NE(nullptr, Dialog()) << "kept for the next message";
}

TEST_F(TrumpetDialog, WithBothHornsTheSmallOneIsChosenAndOKSends18)
{
    Horns(true, true);
    ASSERT_NE(nullptr, Show());
    EXPECT_TRUE(Checked(CDlgTrumpetItem::IDC_TRUMPET));
    EXPECT_TRUE(Enabled(CDlgTrumpetItem::IDC_TRUMPET));
    EXPECT_FALSE(Checked(CDlgTrumpetItem::IDC_TYPHON));
    EXPECT_TRUE(Enabled(CDlgTrumpetItem::IDC_TYPHON));
    EXPECT_EQ(L"发送小喇叭消息", WindowText(Dialog()));
    EXPECT_EQ(kSmallNote, WindowText(Item(CDlgTrumpetItem::IDC_NOTE)));
    SetContent(L"hi");
    PressOK();
    EXPECT_EQ(std::vector<WORD>{WARES_INDEX_TRUMPET}, m_Sink.m_Indexes);
    // The owner is told first and the dialog hidden afterwards; a sink may rely on the window
    // still being up while it reads.
    EXPECT_TRUE(m_Sink.m_bVisibleDuringCall);
}

TEST_F(TrumpetDialog, WithOnlyTheSmallHornTheBigOneIsOffered)
{
    Horns(true, false);
    ASSERT_NE(nullptr, Show());
    EXPECT_TRUE(Checked(CDlgTrumpetItem::IDC_TRUMPET));
    EXPECT_FALSE(Enabled(CDlgTrumpetItem::IDC_TYPHON));
    // Choosing the big horn that is not there changes nothing but the option.
    KivTest::PressButton(Dialog(), CDlgTrumpetItem::IDC_TYPHON);
    // The caption still names the small horn, so pressing the disabled option did not switch the
    // dialog over.
    EXPECT_EQ(L"发送小喇叭消息", WindowText(Dialog()));
}

TEST_F(TrumpetDialog, WithoutHornsItStillShowsWithNoOptionChosen)
{
    ASSERT_NE(nullptr, Show());
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(Checked(CDlgTrumpetItem::IDC_TRUMPET));
    EXPECT_FALSE(Checked(CDlgTrumpetItem::IDC_TYPHON));
    // With no option chosen neither horn's texts are set, so both caption and note stay empty.
    EXPECT_EQ(L"", WindowText(Dialog()));
    EXPECT_EQ(L"", WindowText(Item(CDlgTrumpetItem::IDC_NOTE)));
}

TEST_F(TrumpetDialog, AnEmptyOrTooLongMessageStaysWithItsBox)
{
    Horns(true, true);
    ASSERT_NE(nullptr, Show());
    SetContent(L"");
    // ShowsBox also answers the box, so control comes back here with the dialog still open for
    // another try.
    EXPECT_TRUE(WaresTest::ShowsBox([&] { PressOK(); }, L"输入内容不能为空！", MB_ICONWARNING));
    EXPECT_TRUE(Visible());
    // The edit takes 256 typed characters; a longer text can only be put there by a program.
    SetContent(std::wstring(257, L'长'));
    // The edit's limit holds for typing but not for SetWindowText, so 257 characters, one too
    // many, get as far as the check made on OK.
    EXPECT_TRUE(WaresTest::ShowsBox([&] { PressOK(); }, L"输入内容最多为256个字符！", MB_ICONWARNING));
    EXPECT_TRUE(Visible());
    // Neither refusal reached the owner: the text is checked before the sink is called.
    EXPECT_TRUE(m_Sink.m_Indexes.empty());
    EXPECT_EQ(256, ::SendMessageW(Item(CDlgTrumpetItem::IDC_CONTENT), EM_GETLIMITTEXT, 0, 0));
}

TEST_F(TrumpetDialog, AMessageOfExactly256CharactersFillsTheWholeBuffer)
{
    Horns(true, false);
    ASSERT_NE(nullptr, Show());
    std::wstring text;
    // The running alphabet makes a lost or shifted character visible, which a row of equal letters
    // would hide. The last one, at index 255, is 'v', as 255 % 26 is 21.
    for (int i = 0; i < 256; ++i)
        text += static_cast<WCHAR>(L'a' + i % 26);
    SetContent(text);
    PressOK();
    ASSERT_EQ(1u, m_Sink.m_Indexes.size());
    EXPECT_EQ(text, m_Sink.m_strContent);
    // One element more than the content needs, filled with '#', shows whether anything is written
    // behind the 256th character.
    WCHAR szContent[257];
    std::fill(std::begin(szContent), std::end(szContent), L'#');
    m_pDialog->GetTrumpetContent(szContent);
    EXPECT_EQ(text, std::wstring(szContent, 256));
    EXPECT_EQ(L'#', szContent[256]) << "no terminator after the 256th character";
    // A null buffer has to be tolerated; the test passes by getting past this call.
    m_pDialog->GetTrumpetContent(nullptr);
}

TEST_F(TrumpetDialog, AnExpressionAppendsSlashAndItsSecondShortcut)
{
    Horns(true, false);
    ASSERT_NE(nullptr, Show());
    SetContent(L"hi");
    // The three slots get different texts, so the result tells which one was used: only the EN
    // slot can give "/xx".
    tagExpressionInfo info = {};
    ::lstrcpyW(info.szExpression[EXPRESSION_CN], L"微笑");
    ::lstrcpyW(info.szExpression[EXPRESSION_EN], L"xx");
    ::lstrcpyW(info.szExpression[EXPRESSION_PY], L"wx");
    m_pDialog->OnExpressionSelect(nullptr, &info);
    EXPECT_EQ(L"hi/xx", Content());
    EXPECT_EQ(Item(CDlgTrumpetItem::IDC_CONTENT), ::GetFocus());
    DWORD dwStart = 0, dwEnd = 0;
    ::SendMessageW(Item(CDlgTrumpetItem::IDC_CONTENT), EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                   reinterpret_cast<LPARAM>(&dwEnd));
    // "hi/xx" has 5 characters, and an equal start and end mean a bare caret behind the last one,
    // so typing goes on after the expression.
    EXPECT_EQ(5u, dwStart);
    EXPECT_EQ(5u, dwEnd);
    // Without an expression nothing is appended, not even the slash.
    m_pDialog->OnExpressionSelect(nullptr, nullptr);
    EXPECT_EQ(L"hi/xx", Content());
    // A shortcut that fills its whole slot is taken as far as the slot goes.
    std::fill(std::begin(info.szExpression[EXPRESSION_EN]), std::end(info.szExpression[EXPRESSION_EN]), L'z');
    m_pDialog->OnExpressionSelect(nullptr, &info);
    // The filled slot has no terminator, so the copy must stop at its 8 characters and not run on
    // into the next slot.
    EXPECT_EQ(L"hi/xx/zzzzzzzz", Content());
}

TEST_F(TrumpetDialog, TheExpressionButtonOpensThePickerAboveIt)
{
    Horns(true, false);
    ASSERT_NE(nullptr, Show());
    // The second round shows that a picker closed by losing the focus can be opened again from the
    // same button.
    for (int nTime = 0; nTime < 2; ++nTime)
    {
        SCOPED_TRACE(nTime);
        KivTest::PressButton(Dialog(), CDlgTrumpetItem::IDC_EXPRESSION);
        std::pair<HWND, HWND> find(Dialog(), nullptr);
        ::EnumThreadWindows(::GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(&find));
        ASSERT_NE(nullptr, find.second) << "the picker shows";
        // The picker must hold the focus, because losing it is what closes it further down.
        EXPECT_EQ(find.second, ::GetFocus());
        CRect rcPicker, rcButton;
        ::GetWindowRect(find.second, &rcPicker);
        ::GetWindowRect(Item(CDlgTrumpetItem::IDC_EXPRESSION), &rcButton);
        EXPECT_EQ(rcButton.top, rcPicker.bottom) << "its bottom edge at the button's top";
        // Losing the focus closes it; the same picker opens again.
        ::SetFocus(Item(CDlgTrumpetItem::IDC_CONTENT));
        // Messages are pumped because the closing need not be done when SetFocus returns. A hidden
        // window counts as well as a destroyed one, so the picker may be kept for the next time.
        EXPECT_TRUE(KivTest::PumpUntil([&] { return !::IsWindow(find.second) || !::IsWindowVisible(find.second); }));
    }
}

TEST_F(TrumpetDialog, ShowingItAgainWhileVisibleChangesNothing)
{
    Horns(true, true);
    KivTest::CFakeUserItem other(4, L"别人");
    m_pDialog->ShowTrumpetWindow(&m_Owner, nullptr);
    EXPECT_EQ(nullptr, Dialog()) << "no window for no user";

    ASSERT_NE(nullptr, Show());
    // The big horn chosen as its option would choose it.
    ::CheckRadioButton(Dialog(), CDlgTrumpetItem::IDC_TRUMPET, CDlgTrumpetItem::IDC_TYPHON, CDlgTrumpetItem::IDC_TYPHON);
    // CheckRadioButton only moves the mark and tells the dialog nothing, so the press follows to
    // make it switch its texts.
    KivTest::PressButton(Dialog(), CDlgTrumpetItem::IDC_TYPHON);
    EXPECT_EQ(L"", WindowText(Dialog())) << "the big horn's caption";
    SetContent(L"草稿");
    m_pDialog->ShowTrumpetWindow(&m_Owner, &other);
    // The second call meets a visible dialog and must leave the draft, the chosen horn and the
    // user as they are.
    EXPECT_EQ(L"草稿", Content());
    EXPECT_TRUE(Checked(CDlgTrumpetItem::IDC_TYPHON));
    EXPECT_EQ(static_cast<IClientUserItem*>(&m_User), m_pDialog->GetSendUser());

    // Cancel hides the dialog without telling the owner; the next show then starts with empty text
    // and the small horn again, though the big one was chosen before.
    KivTest::PressButton(Dialog(), IDCANCEL);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(m_Sink.m_Indexes.empty());
    m_pDialog->ShowTrumpetWindow(&m_Owner, &other);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(L"", Content()) << "a new message each time it shows";
    EXPECT_TRUE(Checked(CDlgTrumpetItem::IDC_TRUMPET));
    EXPECT_EQ(static_cast<IClientUserItem*>(&m_User), m_pDialog->GetSendUser()) << "the first user stays";
}

TEST_F(TrumpetDialog, TheSinkIsTheOwnersTrumpetSinkOrNone)
{
    Horns(true, false);
    WaresTest::CRefusingObject refusing;
    // The refusing object answers nullptr to QueryInterface. That call not only fails but also
    // drops the sink set in SetUp, so no old owner is told by mistake.
    EXPECT_FALSE(m_pDialog->SetGameTrumpetSink(&refusing));
    EXPECT_EQ(nullptr, m_pDialog->GetTrumpetSink());
    ASSERT_NE(nullptr, Show());
    SetContent(L"无人接收");
    PressOK();
    EXPECT_FALSE(Visible()) << "without a sink OK only hides";
    // Null is a valid way to clear the sink and counts as success, unlike an object that lacks the
    // interface.
    EXPECT_TRUE(m_pDialog->SetGameTrumpetSink(nullptr));
    EXPECT_TRUE(m_pDialog->SetGameTrumpetSink(&m_Sink));
    EXPECT_EQ(static_cast<IGameTrumpetSink*>(&m_Sink), m_pDialog->GetTrumpetSink());
}

TEST_F(TrumpetDialog, ItSitsOverItsOwnerAndWritesInTheChosenColour)
{
    Horns(true, true);
    ASSERT_NE(nullptr, Show());
    CRect rcOwner, rcDialog;
    m_Owner.GetWindowRect(&rcOwner);
    ::GetWindowRect(Dialog(), &rcDialog);
    // One pixel of tolerance covers the rounding when an odd difference in size is halved.
    EXPECT_NEAR(rcOwner.CenterPoint().x, rcDialog.CenterPoint().x, 1);
    EXPECT_NEAR(rcOwner.CenterPoint().y, rcDialog.CenterPoint().y, 1);

    // Wide letters give enough ink for the count below to stand well clear of chance matches.
    SetContent(L"WWWWWWWWWWWWWWWWWWWW 喇叭 WWWWWWWWWW");
    const KivTest::CCapture shot = KivTest::CaptureClient(Dialog());
    CRect rcEdit;
    ::GetWindowRect(Item(CDlgTrumpetItem::IDC_CONTENT), &rcEdit);
    ::MapWindowPoints(nullptr, Dialog(), reinterpret_cast<POINT*>(&rcEdit), 2);
    // The edit's rectangle was moved into client coordinates because the capture holds only the
    // client area. The strip counted is 22 rows high and leaves out 20 columns at the right.
    // Colours merely near the horn's count too, since smoothed text is seldom drawn in the pure
    // colour.
    int nInk = 0;
    for (int y = rcEdit.top + 2; y < rcEdit.top + 24; ++y)
        for (int x = rcEdit.left + 2; x < rcEdit.right - 20; ++x)
            nInk += KivTest::Near(RGB(161, 24, 24), PixelOf(shot, x, y), 40) ? 1 : 0;
    EXPECT_GT(nInk, 30) << "the text is drawn in the horn's colour";
    // The frame one pixel outside the edit.
    EXPECT_EQ(RGB(0, 0, 0), PixelOf(shot, rcEdit.left - 1, rcEdit.top + 10));
    // A rectangle's bottom is already the first row outside it, so no offset is needed here, while
    // the left side needs -1.
    EXPECT_EQ(RGB(0, 0, 0), PixelOf(shot, rcEdit.left + 10, rcEdit.bottom));
    KivTest::SaveWindowShot(Dialog(), L"wares_trumpet.png");
}

TEST_F(TrumpetDialog, TheColourButtonOpensTheFullColourDialog)
{
    Horns(true, false);
    ASSERT_NE(nullptr, Show());
    bool bFullyOpen = false;
    // Queued before the button is pressed, because the press does not return until the colour
    // dialog is closed. Returning false keeps the step waiting until that dialog is there.
    KivTest::RunSteps({[&] {
        // The system's colour dialog: a dialog of this thread owned by ours.
        HWND hColour = nullptr;
        std::pair<HWND, HWND> find(Dialog(), nullptr);
        ::EnumThreadWindows(::GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(&find));
        hColour = find.second;
        if (hColour == nullptr)
            return false;
        // Red, green and blue of the custom part, there only when it opened fully.
        const HWND hRed = ::GetDlgItem(hColour, 706);
        bFullyOpen = hRed != nullptr && ::IsWindowVisible(hRed);
        ::PostMessageW(hColour, WM_COMMAND, IDCANCEL, 0);
        return true;
    }});
    KivTest::PressButton(Dialog(), CDlgTrumpetItem::IDC_COLOR);
    EXPECT_EQ(0u, KivTest::StepsLeft()) << "the colour dialog came";
    // A step left over would otherwise fire during a later test's modal loop.
    if (KivTest::StepsLeft() > 0)
        KivTest::RunSteps({});
    EXPECT_TRUE(bFullyOpen);
    EXPECT_EQ(CDlgTrumpetItem::DEFAULT_COLOR, m_pDialog->GetTrumpetColor()) << "cancelled: the colour stays";
}

} // namespace
