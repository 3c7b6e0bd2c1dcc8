// What closing the bank window does: the options pane and the close prompt as real windows,
// the option each stores, and what the next close does with it (log out at once, after the
// auto-logout minutes, or with the lobby).
#include <windows.h>

#include "lobby-controls/bank/BankResource.h"
#include "tests/commonkit/bank/RecordingBank.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace BankTest;

constexpr UINT kChoiceIds[] = {IDC_INSURE_CLOSE_AT_ONCE, IDC_INSURE_CLOSE_TIMED, IDC_INSURE_CLOSE_WITH_LOBBY};

HWND Item(CWnd& dialog, UINT nID)
{
    return ::GetDlgItem(dialog.m_hWnd, nID);
}

bool IsChecked(CWnd& dialog, UINT nID)
{
    return ::SendMessageW(Item(dialog, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Click(CWnd& dialog, UINT nID)
{
    ::SendMessageW(Item(dialog, nID), BM_CLICK, 0, 0);
}

// Types into the minutes' box as a user would, after emptying it.
void TypeMinutes(CWnd& dialog, const std::wstring& text)
{
    HWND hEdit = ::FindWindowExW(Item(dialog, IDC_INSURE_CLOSE_MINUTES), nullptr, L"Edit", nullptr);
    ASSERT_NE(nullptr, hEdit);
    ::SetWindowTextW(hEdit, L"");
    TypeChars(hEdit, text);
}

// The one choice that is checked (0: none).
UINT CheckedChoice(CWnd& dialog)
{
    UINT nChecked = 0;
    for (UINT nID : kChoiceIds)
        if (IsChecked(dialog, nID))
        {
            EXPECT_EQ(0u, nChecked) << "two choices checked";
            nChecked = nID;
        }
    return nChecked;
}

class BankCloseOptionTest : public CBankWindowTest
{
protected:

    // The bank shown without the safe logon, on its options pane when asked.
    void OpenBank(bool bOnOptions)
    {
        m_pBank = std::make_unique<CRecordingBank>();
        m_pBank->Open(false);
        ASSERT_TRUE(m_pBank->IsWindowVisible());
        if (bOnOptions)
        {
            m_pBank->SwitchInsureModeView(INSURE_MODE_OPTION);
            ASSERT_TRUE(m_pBank->GetOptionPane().IsWindowVisible());
        }
    }

    // The close button, as the caption's close sends it.
    void CloseBank() { ::SendMessageW(m_pBank->m_hWnd, WM_COMMAND, IDCANCEL, 0); }

};
} // namespace

TEST_F(BankCloseOptionTest, TheTreeReachesTheOptionsPane)
{
    OpenBank(false);
    CTreeCtrl& tree = m_pBank->GetModeTree();
    HTREEITEM hOptions = nullptr;
    for (HTREEITEM hItem = tree.GetRootItem(); hItem != nullptr; hItem = tree.GetNextItem(hItem, TVGN_NEXT))
        if (tree.GetItemData(hItem) == INSURE_MODE_OPTION)
            hOptions = hItem;
    ASSERT_NE(nullptr, hOptions);
    WCHAR szText[32] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = hOptions;
    item.pszText = szText;
    item.cchTextMax = 32;
    tree.SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(L"选项"), szText);

    tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hOptions));
    EXPECT_EQ(INSURE_MODE_OPTION, m_pBank->GetCurrentMode());
    EXPECT_TRUE(m_pBank->GetOptionPane().IsWindowVisible());
    EXPECT_FALSE(m_pBank->GetAccessPane().IsWindowVisible());
    EXPECT_EQ(L"选项", WindowText(m_pBank->GetOptionPane().m_hWnd));
    KivTest::CaptureWindow(m_pBank->m_hWnd).SavePng(KivTest::ScreenshotFolder() + L"\\bank-options-pane.png");
}

TEST_F(BankCloseOptionTest, TheOptionsPaneStoresWhatItsChoicesSay)
{
    const struct
    {
        bool bKeep;             // "关闭时不询问" checked
        UINT nChoice;           // then clicked (0: none)
        const wchar_t* pszType; // typed into the minutes (null: left as it is)
        BYTE cbOption;
        LONG lMinutes;
    } cases[] = {
        {false, 0, nullptr, INSURE_CLOSE_ASK, 0},
        {true, IDC_INSURE_CLOSE_AT_ONCE, nullptr, 6, 0},
        {true, IDC_INSURE_CLOSE_TIMED, L"15", 10, 15},
        {true, IDC_INSURE_CLOSE_TIMED, nullptr, 10, 3}, // the list starts on "3"
        {true, IDC_INSURE_CLOSE_TIMED, L"1a5", 10, 15}, // the box takes digits only
        {true, IDC_INSURE_CLOSE_TIMED, L"99999999999", 10, LONG_MAX},
        {true, IDC_INSURE_CLOSE_WITH_LOBBY, nullptr, 18, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nChoice) + " " + (c.pszType ? KivTest::Utf8(c.pszType) : ""));
        OpenBank(true);
        CDlgInsureOption& pane = m_pBank->GetOptionPane();
        EXPECT_EQ(IDC_INSURE_CLOSE_AT_ONCE, CheckedChoice(pane));
        if (c.bKeep)
            Click(pane, IDC_INSURE_CLOSE_KEEP);
        if (c.nChoice != 0)
            Click(pane, c.nChoice);
        if (c.pszType != nullptr)
            TypeMinutes(pane, c.pszType);
        Click(pane, IDC_INSURE_MODIFY);
        EXPECT_EQ(c.cbOption, m_pBank->GetCloseOption());
        EXPECT_EQ(c.lMinutes, m_pBank->GetAutoLogoutMinutes());
        EXPECT_EQ(std::vector<std::wstring>{L"修改成功  "}, m_pBank->Boxes);
        EXPECT_EQ((std::vector<std::pair<UINT, UINT>>{{MB_ICONINFORMATION, 60u}}), m_pBank->BoxKinds);
    }
}

TEST_F(BankCloseOptionTest, TheOptionsPaneOffersTheChoicesOnlyWhenTheyStand)
{
    OpenBank(true);
    CDlgInsureOption& pane = m_pBank->GetOptionPane();
    auto expectEnabled = [&](bool bChoices, bool bMinutes) {
        for (UINT nID : kChoiceIds)
            EXPECT_EQ(bChoices, ::IsWindowEnabled(Item(pane, nID)) != FALSE) << nID;
        EXPECT_EQ(bChoices, ::IsWindowEnabled(Item(pane, IDC_INSURE_CLOSE_MINUTES_TEXT)) != FALSE);
        EXPECT_EQ(bMinutes, ::IsWindowEnabled(Item(pane, IDC_INSURE_CLOSE_MINUTES)) != FALSE);
    };
    expectEnabled(false, false);
    Click(pane, IDC_INSURE_CLOSE_KEEP);
    expectEnabled(true, false);
    Click(pane, IDC_INSURE_CLOSE_TIMED);
    expectEnabled(true, true);
    Click(pane, IDC_INSURE_CLOSE_WITH_LOBBY);
    expectEnabled(true, false);
    Click(pane, IDC_INSURE_CLOSE_TIMED);
    Click(pane, IDC_INSURE_CLOSE_KEEP);
    expectEnabled(false, false);
    EXPECT_EQ(IDC_INSURE_CLOSE_TIMED, CheckedChoice(pane)) << "unchecking keeps the choice";
}

TEST_F(BankCloseOptionTest, TheOptionsPaneShowsTheStoredOption)
{
    const struct
    {
        BYTE cbOption;
        LONG lMinutes;
        bool bKeep;
        UINT nChoice; // checked afterwards
        bool bMinutesOn;
        const wchar_t* pszMinutes;
    } cases[] = {
        {INSURE_CLOSE_ASK, 0, false, IDC_INSURE_CLOSE_AT_ONCE, false, L"3"},
        {6, 0, true, IDC_INSURE_CLOSE_AT_ONCE, false, L"3"},
        {10, 15, true, IDC_INSURE_CLOSE_TIMED, true, L"15"},
        {18, 0, true, IDC_INSURE_CLOSE_WITH_LOBBY, false, L"3"},
        {INSURE_CLOSE_TIMED, 20, false, IDC_INSURE_CLOSE_TIMED, false, L"20"}, // a one-time choice: nothing stands
    };
    for (bool bPaneFirst : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.cbOption) + (bPaneFirst ? " while shown" : " on entering"));
            OpenBank(bPaneFirst);
            m_pBank->SetOption(c.cbOption, c.lMinutes);
            if (!bPaneFirst)
                m_pBank->SwitchInsureModeView(INSURE_MODE_OPTION);
            CDlgInsureOption& pane = m_pBank->GetOptionPane();
            EXPECT_EQ(c.bKeep, IsChecked(pane, IDC_INSURE_CLOSE_KEEP));
            EXPECT_EQ(c.nChoice, CheckedChoice(pane));
            EXPECT_EQ(c.bKeep, ::IsWindowEnabled(Item(pane, IDC_INSURE_CLOSE_AT_ONCE)) != FALSE);
            EXPECT_EQ(c.bMinutesOn, ::IsWindowEnabled(Item(pane, IDC_INSURE_CLOSE_MINUTES)) != FALSE);
            EXPECT_EQ(c.pszMinutes, WindowText(Item(pane, IDC_INSURE_CLOSE_MINUTES)));
        }
}

TEST_F(BankCloseOptionTest, ClosingDoesWhatTheOptionSays)
{
    const struct
    {
        BYTE cbOption;
        bool bHidden;
        bool bNeedLogon; // after the close
        BYTE cbAfter;    // the option after the close
    } cases[] = {
        {INSURE_CLOSE_ASK, false, false, INSURE_CLOSE_ASK},
        {6, true, true, 6},
        {10, true, false, 10},
        {18, true, false, 18},
        {INSURE_CLOSE_AT_ONCE, true, true, INSURE_CLOSE_ASK},
        {INSURE_CLOSE_TIMED, true, false, INSURE_CLOSE_ASK},
        {INSURE_CLOSE_WITH_LOBBY, true, false, INSURE_CLOSE_ASK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.cbOption));
        OpenBank(false);
        m_pBank->SetOption(c.cbOption, 3);
        MSG escape{m_pBank->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
        EXPECT_TRUE(m_pBank->PreTranslateMessage(&escape)) << "Escape never closes the bank";
        CloseBank();
        EXPECT_EQ(c.bHidden, !m_pBank->IsWindowVisible());
        EXPECT_EQ(!c.bHidden, m_pBank->GetClosePrompt().m_hWnd != nullptr &&
                                  m_pBank->GetClosePrompt().IsWindowVisible());
        EXPECT_EQ(c.bNeedLogon, m_pBank->IsNeedLogon());
        EXPECT_EQ(c.cbAfter, m_pBank->GetCloseOption());
        if (!c.bHidden)
            continue;
        m_pBank->ShowInsureView();
        EXPECT_EQ(!c.bNeedLogon, m_pBank->IsWindowVisible() != FALSE);
        EXPECT_EQ(c.bNeedLogon,
                  m_pBank->GetLogonDialog().m_hWnd != nullptr && m_pBank->GetLogonDialog().IsWindowVisible());
    }
}

TEST_F(BankCloseOptionTest, TheAutoLogoutTimerAsksForThePasswordOnlyWhenTheBankStaysClosed)
{
    // Zero minutes: the timer fires at its first tick.
    OpenBank(false);
    m_pBank->SetOption(10, 0);
    CloseBank();
    ASSERT_FALSE(m_pBank->IsNeedLogon());
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_pBank->IsNeedLogon(); }));
    m_pBank->ShowInsureView();
    EXPECT_FALSE(m_pBank->IsWindowVisible());
    EXPECT_TRUE(m_pBank->GetLogonDialog().IsWindowVisible());

    // Reopened before it fires: the timer is gone, the bank shows at once.
    OpenBank(false);
    m_pBank->SetOption(10, 0);
    CloseBank();
    m_pBank->ShowInsureView();
    EXPECT_TRUE(m_pBank->IsWindowVisible());
    KivTest::Pump(200);
    EXPECT_FALSE(m_pBank->IsNeedLogon());
}

TEST_F(BankCloseOptionTest, ThePromptStoresAChoiceForTheNextClose)
{
    const struct
    {
        bool bAskAgain; // "不再显示此对话框" unchecked
        UINT nChoice;   // clicked (0: the default "直到关闭大厅")
        const wchar_t* pszType;
        BYTE cbOption;
        LONG lMinutes;
        bool bNeedLogonAfter; // after the next close
    } cases[] = {
        {false, 0, nullptr, 18, 0, false},
        {true, IDC_INSURE_CLOSE_AT_ONCE, nullptr, 4, 0, true},
        {false, IDC_INSURE_CLOSE_AT_ONCE, nullptr, 6, 0, true},
        {true, IDC_INSURE_CLOSE_TIMED, L"15", 8, 15, false},
        {false, IDC_INSURE_CLOSE_TIMED, nullptr, 10, 3, false},
        {true, IDC_INSURE_CLOSE_WITH_LOBBY, nullptr, 16, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.cbOption));
        OpenBank(false);
        CloseBank();
        CDlgInsureClose& prompt = m_pBank->GetClosePrompt();
        ASSERT_TRUE(prompt.IsWindowVisible());
        EXPECT_EQ(L"关闭选项", WindowText(prompt.m_hWnd));
        EXPECT_TRUE(IsChecked(prompt, IDC_INSURE_CLOSE_KEEP));
        EXPECT_EQ(IDC_INSURE_CLOSE_WITH_LOBBY, CheckedChoice(prompt));
        EXPECT_EQ(L"3", WindowText(Item(prompt, IDC_INSURE_CLOSE_MINUTES)));
        EXPECT_FALSE(::IsWindowEnabled(Item(prompt, IDC_INSURE_CLOSE_MINUTES)));
        if (c.bAskAgain)
            Click(prompt, IDC_INSURE_CLOSE_KEEP);
        if (c.nChoice != 0)
            Click(prompt, c.nChoice);
        const bool bMinutesOn = ::IsWindowEnabled(Item(prompt, IDC_INSURE_CLOSE_MINUTES)) != FALSE;
        EXPECT_EQ(c.nChoice == IDC_INSURE_CLOSE_TIMED, bMinutesOn);
        if (c.pszType != nullptr)
            TypeMinutes(prompt, c.pszType);
        Click(prompt, IDC_INSURE_MODIFY);
        EXPECT_FALSE(prompt.IsWindowVisible());
        EXPECT_TRUE(m_pBank->IsWindowVisible()) << "the choice waits for the next close";
        EXPECT_EQ(c.cbOption, m_pBank->GetCloseOption());
        EXPECT_EQ(c.lMinutes, m_pBank->GetAutoLogoutMinutes());

        CloseBank();
        EXPECT_FALSE(m_pBank->IsWindowVisible());
        EXPECT_FALSE(prompt.IsWindowVisible());
        EXPECT_EQ(c.bNeedLogonAfter, m_pBank->IsNeedLogon());
        EXPECT_EQ(c.bAskAgain ? BYTE{INSURE_CLOSE_ASK} : c.cbOption, m_pBank->GetCloseOption());
        EXPECT_TRUE(m_pBank->Calls.empty());
    }
}

TEST_F(BankCloseOptionTest, CancellingThePromptChangesNothingAndTheNextShowingStartsAfresh)
{
    OpenBank(false);
    CloseBank();
    CDlgInsureClose& prompt = m_pBank->GetClosePrompt();
    Click(prompt, IDC_INSURE_CLOSE_KEEP);
    Click(prompt, IDC_INSURE_CLOSE_TIMED);
    TypeMinutes(prompt, L"42");
    Click(prompt, IDCANCEL);
    EXPECT_FALSE(prompt.IsWindowVisible());
    EXPECT_TRUE(m_pBank->IsWindowVisible());
    EXPECT_EQ(INSURE_CLOSE_ASK, m_pBank->GetCloseOption());

    HWND hFirst = prompt.m_hWnd;
    CloseBank();
    EXPECT_EQ(hFirst, prompt.m_hWnd) << "made once, then shown again";
    EXPECT_TRUE(prompt.IsWindowVisible());
    EXPECT_TRUE(IsChecked(prompt, IDC_INSURE_CLOSE_KEEP));
    EXPECT_EQ(IDC_INSURE_CLOSE_WITH_LOBBY, CheckedChoice(prompt));
    EXPECT_EQ(L"3", WindowText(Item(prompt, IDC_INSURE_CLOSE_MINUTES)));
}

TEST_F(BankCloseOptionTest, ThePromptDrawsItsFrameAndHeadingOverTheSkin)
{
    OpenBank(false);
    CloseBank();
    CDlgInsureClose& prompt = m_pBank->GetClosePrompt();
    ASSERT_TRUE(prompt.IsWindowVisible());
    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    CRect rcClient;
    prompt.GetClientRect(&rcClient);
    EXPECT_EQ(frame.nLBorder + frame.nRBorder + 368, rcClient.Width());
    EXPECT_EQ(frame.nTBorder + frame.nBBorder + 140, rcClient.Height());

    KivTest::CCapture shot = KivTest::CaptureClient(prompt.m_hWnd);
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\bank-close-prompt.png");
    const int a = frame.nLBorder;
    const int b = frame.nTBorder;
    const COLORREF crFrame = RGB(15, 119, 148);
    EXPECT_TRUE(KivTest::Near(crFrame, KivTest::PixelOf(shot, a + 8, b + 60)));
    EXPECT_TRUE(KivTest::Near(crFrame, KivTest::PixelOf(shot, rcClient.right - frame.nRBorder - 9, b + 60)));
    EXPECT_TRUE(KivTest::Near(crFrame, KivTest::PixelOf(shot, a + 200, b + 106)));
    // The heading, dark on an opaque background, breaks the frame's top edge.
    EXPECT_TRUE(KivTest::Near(crFrame, KivTest::PixelOf(shot, a + 10, b + 15)));
    EXPECT_TRUE(KivTest::Near(crFrame, KivTest::PixelOf(shot, a + 100, b + 15)));
    int nDark = 0;
    for (int x = a + 20; x < a + 80; ++x)
        for (int y = b + 8; y < b + 26; ++y)
        {
            const COLORREF cr = KivTest::PixelOf(shot, x, y);
            const bool bDark = GetRValue(cr) < 170 && GetGValue(cr) < 170 && GetBValue(cr) < 170;
            nDark += bDark && !KivTest::Near(crFrame, cr, 30) ? 1 : 0;
        }
    EXPECT_GT(nDark, 40);
    int nFrameUnderHeading = 0;
    for (int x = a + 22; x < a + 50; ++x)
        nFrameUnderHeading += KivTest::Near(crFrame, KivTest::PixelOf(shot, x, b + 15)) ? 1 : 0;
    EXPECT_LT(nFrameUnderHeading, 8);
}
