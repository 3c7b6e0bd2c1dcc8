// The game options dialog as a real window: it shows the frame's four options, keeps them
// on cancel, writes them (options, registry, frame told) on OK, resets its boxes with the
// default button, and keeps a page that refuses its entries on show.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "game-frame/dialogs/DialogsResource.h"
#include "game-frame/dialogs/DlgGameSetting.h"
#include "platform/framework/ModuleState.h"
#include "tests/foyer/account/card/ScriptedDialog.h"
#include "tests/game-frame/dialogs/DialogTestSupport.h"

using namespace FrameDialogTest;

namespace
{
// Runs the options dialog modally and compares the boxes on the page, the options in CGlobalUnits,
// the registry and the frame probe's count. A test sets the options, hands m_Script the clicks to
// make, and calls RunGameSetting, which returns true after an accepted OK and false after a
// cancel. The script has to close the dialog itself, and what it reads from the windows is kept in
// locals or checked on the spot, since the windows are gone afterwards. Pages of a game come in
// through the array given to RunGameSetting.
class CTestGameSetting : public CScriptedDialog<CDlgGameSetting, CTestGameSetting>
{
public:
    HWND Tab() const { return m_TabControl.m_hWnd; }
    HWND General() const { return m_GeneralOptionItem.m_hWnd; }
    // Null while no page is current, so a comparison with a page's window fails instead of
    // crashing.
    HWND Current() { return m_pCurrentItem != nullptr ? m_pCurrentItem->GetWindowHwnd() : nullptr; }
    int Pages() const { return m_OptionItems.GetCount(); }
};

// A game's page on the general page's template: it refuses its entries as often as told.
class CRefusingPage : public CGameOptionItem
{
public:
    CRefusingPage() : CGameOptionItem(IDD_GENERAL_OPTION) {}
    bool CreateOptionItem(CWnd* pParentWnd) override
    {
        // The general page's template is looked up in the table shell's resources, so the switch
        // has to stand before Create and last until it returns.
        CResourceSwitch use(TableshellResourceModule());
        return Create(IDD_GENERAL_OPTION, pParentWnd) != FALSE;
    }
    bool SaveOptionParameter() override
    {
        ++m_nSaves;
        // The count is tested before it is lowered. With m_nRefusals at 1 the first save sees 1
        // and refuses, the second sees 0 and accepts; with the default 0 no save is refused.
        return m_nRefusals-- <= 0;
    }
    bool DefaultOptionParameter() override
    {
        ++m_nDefaults;
        return true;
    }
    LPCWSTR GetOptionTitle() override { return L"牌局选项"; }
    int m_nRefusals = 0;
    int m_nSaves = 0;
    int m_nDefaults = 0;
};

// Answers no page interface: the dialog must skip it.
class CNotAPage : public IUnknownEx
{
public:
    // The object lives on the test's stack, so a release must not delete it.
    void Release() override {}
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
};

// ReadBoxes fills this by position, so the order of the fields must match the order of its four
// reads.
struct tagBoxes
{
    bool bSound, bMusic, bDetest, bInOut;
};

// Reads the check boxes from the page's window, not from the options, so it shows what a user
// would see before anything is saved.
tagBoxes ReadBoxes(HWND hPage)
{
    return {Checked(hPage, IDC_GENERAL_GAME_SOUND), Checked(hPage, IDC_GENERAL_BACKGROUND_MUSIC),
            Checked(hPage, IDC_GENERAL_DEBAR_DETEST), Checked(hPage, IDC_GENERAL_NOTIFY_IN_OUT)};
}

// As the mouse would: the auto check box flips.
void Click(HWND hPage, int nID)
{
    ::SendMessageW(::GetDlgItem(hPage, nID), BM_CLICK, 0, 0);
}

// Pixels of the item's rectangle, as the dialog's window shows it, that are not the skin's background.
int InkInItem(HWND hDialog, HWND hItem)
{
    // The capture starts at the dialog's top left corner while the item's rectangle is in screen
    // coordinates, so the dialog's origin is subtracted. An item at x 130 in a dialog at x 100 is
    // read from column 30 of the capture.
    const KivTest::CCapture capture = KivTest::CaptureWindow(hDialog);
    RECT rcDialog{}, rcItem{};
    ::GetWindowRect(hDialog, &rcDialog);
    ::GetWindowRect(hItem, &rcItem);
    const COLORREF crBack = CSkinDialog::m_SkinAttribute.m_crBackGround;
    int nInk = 0;
    for (int y = rcItem.top; y < rcItem.bottom; ++y)
        for (int x = rcItem.left; x < rcItem.right; ++x)
            if (!KivTest::Near(KivTest::PixelOf(capture, x - rcDialog.left, y - rcDialog.top), crBack, 24))
                ++nInk;
    return nInk;
}

// The same four boxes that ReadBoxes reads; clicking through the list flips them all.
constexpr int kBoxIds[] = {IDC_GENERAL_GAME_SOUND, IDC_GENERAL_BACKGROUND_MUSIC, IDC_GENERAL_DEBAR_DETEST,
                           IDC_GENERAL_NOTIFY_IN_OUT};

class GameSetting : public FrameDialogFixture
{
protected:
    // Sound off, music on, detest off, in/out on: a mix, so each value is seen moving.
    void MixedOptions()
    {
        // Neighbouring options differ, so two boxes wired to each other's option would show. With
        // all four flipped the expected result is on, off, on, off.
        Units().m_bAllowSound = false;
        Units().m_bAllowBackGroundSound = true;
        Units().m_bDebarDetestChat = false;
        Units().m_bNotifyUserInOut = true;
    }
};

TEST_F(GameSetting, ShowsTheFourOptionsAndOkWritesTheToggledBoxesIntoOptionsRegistryAndFrame)
{
    MixedOptions();
    CTestGameSetting dialog;
    tagBoxes shown{};
    CString strTitle;
    dialog.m_Script = [&](CTestGameSetting& d) {
        // Has to be read before the clicks below, as it stands for the state the dialog opened
        // with.
        shown = ReadBoxes(d.General());
        d.GetWindowText(strTitle);
        SaveShot(d.m_hWnd, L"game_setting.png");
        // The page's face is painted under its boxes, not over them.
        for (int nID : kBoxIds)
            EXPECT_GT(InkInItem(d.m_hWnd, ::GetDlgItem(d.General(), nID)), 20) << "box " << nID << " is not drawn";
        for (int nID : kBoxIds)
            Click(d.General(), nID);
        Press(d.m_hWnd, IDOK);
    };
    // A null array with count 0 means no pages but the general one.
    EXPECT_TRUE(dialog.RunGameSetting(nullptr, 0));

    EXPECT_FALSE(shown.bSound);
    EXPECT_TRUE(shown.bMusic);
    EXPECT_FALSE(shown.bDetest);
    EXPECT_TRUE(shown.bInOut);
    EXPECT_STREQ(L"游戏设置：", strTitle.GetString());

    EXPECT_TRUE(Units().m_bAllowSound);
    EXPECT_FALSE(Units().m_bAllowBackGroundSound);
    EXPECT_TRUE(Units().m_bDebarDetestChat);
    EXPECT_FALSE(Units().m_bNotifyUserInOut);
    // One notice covers the whole save, not one for each of the four changed options.
    EXPECT_EQ(1, m_FrameWnd.m_nOptionChanges);

    // What a restarted client reads.
    EXPECT_EQ(1u, StoredOption(L"AllowSound", 7));
    // 7 is returned if the value is missing. It is neither 0 nor 1, so an option that was not
    // written cannot pass for one that is off.
    EXPECT_EQ(0u, StoredOption(L"AllowBackGroundSound", 7));
    EXPECT_EQ(1u, StoredOption(L"DebarDetestChat", 7));
    EXPECT_EQ(0u, StoredOption(L"NotifyUserInOut", 7));
    // A new object instead of the shared instance: its values can come from the registry through
    // LoadParameter but not from what the dialog left in memory.
    CGlobalUnits restarted;
    restarted.LoadParameter();
    EXPECT_TRUE(restarted.m_bAllowSound);
    EXPECT_FALSE(restarted.m_bAllowBackGroundSound);
    EXPECT_TRUE(restarted.m_bDebarDetestChat);
    EXPECT_FALSE(restarted.m_bNotifyUserInOut);
}

TEST_F(GameSetting, CancelAndEscapeKeepTheOldValuesEvenWithEveryBoxToggled)
{
    for (bool bEscape : {false, true})
    {
        SCOPED_TRACE(bEscape ? "escape on the page" : "cancel button");
        // Set again on each pass, so the second way of closing starts from the same values as the
        // first.
        MixedOptions();
        CTestGameSetting dialog;
        dialog.m_Script = [&](CTestGameSetting& d) {
            for (int nID : kBoxIds)
                Click(d.General(), nID);
            // The command goes to the page, not to the dialog, because the page is a dialog window
            // of its own and gets the escape key's IDCANCEL when the focus is in it. The page has
            // to hand it on for the outer dialog to close.
            if (bEscape)
                ::SendMessageW(d.General(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            else
                Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_FALSE(dialog.RunGameSetting(nullptr, 0));
        EXPECT_FALSE(Units().m_bAllowSound);
        EXPECT_TRUE(Units().m_bAllowBackGroundSound);
        EXPECT_FALSE(Units().m_bDebarDetestChat);
        EXPECT_TRUE(Units().m_bNotifyUserInOut);
        // The probe lives through both passes, so 0 here covers the pass before as well.
        EXPECT_EQ(0, m_FrameWnd.m_nOptionChanges);
        EXPECT_FALSE(OptionKeyExists()) << "cancel wrote the registry";
    }
}

TEST_F(GameSetting, DefaultSetsEveryBoxOnAndTheValuesArriveOnlyWithOk)
{
    for (bool bOk : {false, true})
    {
        SCOPED_TRACE(bOk ? "then OK" : "then cancel");
        // The options start off because the default button sets the boxes on; starting from on, a
        // default that did nothing would go unnoticed.
        for (bool* pOption : {&Units().m_bAllowSound, &Units().m_bAllowBackGroundSound, &Units().m_bDebarDetestChat,
                              &Units().m_bNotifyUserInOut})
            *pOption = false;
        CTestGameSetting dialog;
        tagBoxes after{};
        dialog.m_Script = [&](CTestGameSetting& d) {
            Press(d.m_hWnd, IDC_SETTING_DEFAULT);
            after = ReadBoxes(d.General());
            // Looks at the option while the dialog is still open: the button may change the boxes
            // but not the shared values.
            EXPECT_FALSE(Units().m_bAllowSound) << "default reached the options before OK";
            Press(d.m_hWnd, bOk ? IDOK : IDCANCEL);
        };
        // bOk serves as the expected result twice: for the return value here and for the four
        // options below, which turn on with OK and stay off with cancel.
        EXPECT_EQ(bOk, dialog.RunGameSetting(nullptr, 0));
        EXPECT_TRUE(after.bSound && after.bMusic && after.bDetest && after.bInOut);
        for (bool bOption : {Units().m_bAllowSound, Units().m_bAllowBackGroundSound, Units().m_bDebarDetestChat,
                             Units().m_bNotifyUserInOut})
            EXPECT_EQ(bOk, bOption);
    }
}

TEST_F(GameSetting, AGamesPageFollowsTheGeneralOneAndARefusalKeepsTheDialogOpenOnIt)
{
    CRefusingPage page;
    page.m_nRefusals = 1;
    CNotAPage notAPage;
    // Of these three entries just the last can become a page: the first is null and the second
    // answers no interface. With the general page that makes the two tabs expected below. The cast
    // names the base through which the page is passed as IUnknownEx.
    IUnknownEx* extra[] = {nullptr, &notAPage, static_cast<IGameOptionItem*>(&page)};
    CTestGameSetting dialog;
    int nTabs = 0, nPages = 0;
    CString strSecond;
    bool bStillOpen = false, bOnRefusingPage = false, bGeneralHidden = false;
    dialog.m_Script = [&](CTestGameSetting& d) {
        nTabs = TabCtrl_GetItemCount(d.Tab());
        nPages = d.Pages();
        WCHAR szText[32] = {};
        TCITEMW item{TCIF_TEXT};
        item.pszText = szText;
        // The tab control copies the text into the caller's buffer, so both the buffer and its
        // length in characters have to be set before the call.
        item.cchTextMax = ARRAYSIZE(szText);
        TabCtrl_GetItem(d.Tab(), 1, &item);
        strSecond = szText;
        // Pressed with both pages in the dialog; the game's page counts one default, so the button
        // reaches beyond the general page.
        Press(d.m_hWnd, IDC_SETTING_DEFAULT);
        // The first OK meets the page's single refusal. The dialog must stay open and turn to that
        // page, which the next lines record before the second OK closes it.
        Press(d.m_hWnd, IDOK);
        bStillOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
        bOnRefusingPage = d.Current() == page.m_hWnd && ::IsWindowVisible(page.m_hWnd) &&
                          TabCtrl_GetCurSel(d.Tab()) == 1;
        bGeneralHidden = !::IsWindowVisible(d.General());
        SaveShot(d.m_hWnd, L"game_setting_refused.png");
        // Enter on the page is the dialog's OK.
        ::SendMessageW(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    EXPECT_TRUE(dialog.RunGameSetting(extra, ARRAYSIZE(extra)));
    EXPECT_EQ(2, nTabs);
    EXPECT_EQ(2, nPages);
    EXPECT_STREQ(L"牌局选项", strSecond.GetString());
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE(bOnRefusingPage);
    EXPECT_TRUE(bGeneralHidden);
    // Two saves: the refused one and the accepted one.
    EXPECT_EQ(2, page.m_nSaves);
    EXPECT_EQ(1, page.m_nDefaults);
    // OK was given twice but the frame hears of it once, as the refused attempt must not be
    // announced.
    EXPECT_EQ(1, m_FrameWnd.m_nOptionChanges);
}

TEST_F(GameSetting, TheTabAndTheButtonRowStandWhereTheBordersPutThem)
{
    CTestGameSetting dialog;
    dialog.m_Script = [&](CTestGameSetting& d) {
        const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
        const int L = frame.nLBorder, T = frame.nTBorder, R = frame.nRBorder;
        CRect rcClient;
        d.GetClientRect(&rcClient);
        const int cx = rcClient.Width(), cy = rcClient.Height();
        // Gives a window's rectangle in the dialog's client coordinates. Both corners are mapped
        // in one call, hence the count of 2.
        auto placed = [&](HWND hWnd) {
            CRect rc;
            ::GetWindowRect(hWnd, &rc);
            ::MapWindowPoints(nullptr, d.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
            return rc;
        };
        const CRect rcTab = placed(d.Tab());
        EXPECT_EQ(CRect(L + 14, T + 14, cx - R - 14, cy - R - 60 + 14), rcTab);
        const CRect rcOK = placed(::GetDlgItem(d.m_hWnd, IDOK));
        const int w = rcOK.Width(), h = rcOK.Height();
        // The width left after three buttons and two borders is cut into six gaps: two before the
        // first button, one between neighbours and two after the last. With cx 400, w 70 and L 5
        // the gap is 30, and the buttons start at 65, 165 and 265.
        const int g = (cx - 3 * w - 2 * L) / 6;
        // The row is placed by its centre line, so half of the button's height is taken off to get
        // the top edge.
        const int y = cy - R - 23 - h / 2;
        EXPECT_EQ(CPoint(L + 2 * g, y), rcOK.TopLeft());
        EXPECT_EQ(CPoint(L + 3 * g + w, y), placed(::GetDlgItem(d.m_hWnd, IDCANCEL)).TopLeft());
        EXPECT_EQ(CPoint(L + 4 * g + 2 * w, y), placed(::GetDlgItem(d.m_hWnd, IDC_SETTING_DEFAULT)).TopLeft());
        // The page fills the tab's display area less a pixel each side.
        CRect rcArea(0, 0, rcTab.Width(), rcTab.Height());
        // FALSE turns the control's window rectangle into its display area. The rectangle starts
        // at 0,0 because the page is measured in the tab's own coordinates below.
        TabCtrl_AdjustRect(d.Tab(), FALSE, &rcArea);
        rcArea.DeflateRect(1, 1);
        CRect rcPage;
        ::GetWindowRect(d.General(), &rcPage);
        ::MapWindowPoints(nullptr, d.Tab(), reinterpret_cast<POINT*>(&rcPage), 2);
        EXPECT_EQ(rcArea, rcPage);
        Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_FALSE(dialog.RunGameSetting(nullptr, 0));
}
} // namespace
