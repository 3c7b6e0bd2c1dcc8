// Reflection: what a parent receives about a child control reaches the control's object
// first; what the control does not take goes on to the parent's own handler.
#include <windows.h>
#include <commctrl.h>

#include "CoreTestIds.h"
#include "CoreTestSupport.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Dialog.h"
#include "tests/support/Capture.h"

namespace {

// Red and blue are both zero, so the colour reads 0x00A000 whether the bytes are in COLORREF order
// or in the blue-first order of a screen pixel. The capture check below relies on that.
const COLORREF kStaticColour = RGB(0, 160, 0);

// Fills itself black where the dialog's own handler fills grey, and keeps what the last DrawItem
// call was given, so a test can tell which side drew and for which window.
class CDrawnButton : public CButton
{
public:
    int m_nDraws = 0;
    UINT m_nCtlID = 0;
    HWND m_hItem = nullptr;
    int m_nClicks = 0;
    // The answer ReflectCommand gives for a click; false stands for a control that looks at the
    // click and lets it go on.
    bool m_bTakeClicks = true;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        ++m_nDraws;
        m_nCtlID = lpDIS->CtlID;
        m_hItem = lpDIS->hwndItem;
        ::FillRect(lpDIS->hDC, &lpDIS->rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }

protected:
    // FALSE passes the notification on to the parent. The click is counted before the answer is
    // given, so m_nClicks becomes 1 whether or not the control keeps it.
    BOOL ReflectCommand(UINT nCode) override
    {
        if (nCode != BN_CLICKED)
            return FALSE;
        ++m_nClicks;
        return m_bTakeClicks;
    }
};

class CColourStatic : public CStatic
{
public:
    // A member and not a local, because the system paints with the returned handle after CtlColor
    // has returned. The brush has to live as long as the control does.
    CBrush m_Brush{kStaticColour};
    int m_nCalls = 0;
    // No CTLCOLOR_ constant has this value, so a handler that never ran cannot look like one that
    // saw CTLCOLOR_STATIC.
    UINT m_nKind = 99;

protected:
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override
    {
        ++m_nCalls;
        m_nKind = nCtlColor;
        // Covers the background behind the text; the returned brush covers the rest of the
        // control.
        pDC->SetBkColor(kStaticColour);
        return m_Brush;
    }
};

class CClickList : public CListCtrl
{
public:
    // -1 is no column index, so a click that never arrived differs from one on column 0.
    int m_nColumn = -1;
    bool m_bTake = true;

protected:
    BOOL ReflectNotify(NMHDR* pNMHDR, LRESULT* pResult) override
    {
        if (pNMHDR->code != LVN_COLUMNCLICK)
            return FALSE;
        // The cast holds only for this code: LVN_COLUMNCLICK sends an NMLISTVIEW, which starts
        // with the NMHDR. The test for the code therefore has to come first.
        m_nColumn = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
        *pResult = 0;
        return m_bTake;
    }
};

// The parent side of each reflection. Its overrides count what still reaches the dialog and then
// call the base class, so normal handling goes on; a count of zero means that the control kept the
// message.
class CControlsDialog : public CDialog
{
public:
    explicit CControlsDialog(bool bDrawnButton) : CDialog(IDD_CONTROLS), m_bDrawnButton(bDrawnButton) {}

    bool m_bDrawnButton;
    CDrawnButton m_DrawnButton;
    CButton m_PlainButton;
    CColourStatic m_Static;
    CClickList m_List;
    int m_nParentDraws = 0;
    int m_nParentStaticColours = 0;
    int m_nParentEditColours = 0;
    int m_nParentClicks = 0;
    int m_nParentColumnClicks = 0;

    void DoDataExchange(CDataExchange* pDX) override
    {
        // One window takes one object, so just one of the two buttons is bound to IDC_OWNERDRAW.
        // The other stays without a window for the whole test.
        if (m_bDrawnButton)
            DDX_Control(pDX, IDC_OWNERDRAW, m_DrawnButton);
        else
            DDX_Control(pDX, IDC_OWNERDRAW, m_PlainButton);
        DDX_Control(pDX, IDC_COLOURED, m_Static);
        DDX_Control(pDX, IDC_LIST, m_List);
    }

protected:
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) override
    {
        if (nIDCtl == IDC_OWNERDRAW)
        {
            ++m_nParentDraws;
            ::FillRect(lpDIS->hDC, &lpDIS->rcItem, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        }
        CDialog::OnDrawItem(nIDCtl, lpDIS);
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override
    {
        // A colour request may come without a window object; it then counts as ID 0 and is not
        // dereferenced.
        int nID = pWnd ? pWnd->GetDlgCtrlID() : 0;
        if (nID == IDC_COLOURED)
            ++m_nParentStaticColours;
        if (nID == IDC_EDIT)
            ++m_nParentEditColours;
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND packs the control's ID in the low word and the notification code in the high
        // word. Both are compared, so other notifications of the same button are not counted.
        if (LOWORD(wParam) == IDC_OWNERDRAW && HIWORD(wParam) == BN_CLICKED)
            ++m_nParentClicks;
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The NMHDR comes first in each notification structure, so the code can be read before the
        // sender is known.
        if (reinterpret_cast<NMHDR*>(lParam)->code == LVN_COLUMNCLICK)
            ++m_nParentColumnClicks;
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
};

class ReflectionTest : public LeakCheckTest
{
protected:
    void SetUp() override
    {
        LeakCheckTest::SetUp();
        // The list view class has to be registered before a dialog that contains one is created.
        // The structure's first field must hold its own size.
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
    }

    // Topmost, so that other windows do not cover the pixels a test captures. SWP_NOSIZE makes the
    // two zeros for the size meaningless. The pump then lets messages still in the queue arrive.
    static void Show(CDialog& dlg)
    {
        dlg.SetWindowPos(&CWnd::wndTopMost, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        dlg.UpdateWindow();
        CoreTest::Pump(150);
    }
};

TEST_F(ReflectionTest, AnOwnerDrawnButtonDrawsItself)
{
    CControlsDialog dlg(true);
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
    Show(dlg);
    // The system decides how often it asks for a paint, so the test wants at least one and no
    // exact number.
    EXPECT_GT(dlg.m_DrawnButton.m_nDraws, 0);
    EXPECT_EQ(dlg.m_DrawnButton.m_nCtlID, static_cast<UINT>(IDC_OWNERDRAW));
    EXPECT_EQ(dlg.m_DrawnButton.m_hItem, dlg.m_DrawnButton.m_hWnd);
    EXPECT_EQ(dlg.m_nParentDraws, 0) << "the control took it; the parent's handler does not run";
    dlg.DestroyWindow();
}

TEST_F(ReflectionTest, AButtonClassWithoutDrawItemLeavesTheItemToTheParent)
{
    CControlsDialog dlg(false);
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
    Show(dlg);
    EXPECT_GT(dlg.m_nParentDraws, 0);
    dlg.DestroyWindow();
}

// The static's own brush must be what the screen shows, and the parent is not asked for
// that control, while it still is for the others.
TEST_F(ReflectionTest, AParentsCtlColorReachesTheControlsHandler)
{
    CControlsDialog dlg(true);
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
    Show(dlg);
    // The first painting may be over already, so both controls are made to ask for their colours
    // again. The edit is merely marked as dirty here and paints during the pump.
    dlg.GetDlgItem(IDC_EDIT)->Invalidate();
    dlg.m_Static.RedrawWindow();
    CoreTest::Pump(100);

    EXPECT_GT(dlg.m_Static.m_nCalls, 0);
    EXPECT_EQ(dlg.m_Static.m_nKind, static_cast<UINT>(CTLCOLOR_STATIC));
    EXPECT_EQ(dlg.m_nParentStaticColours, 0);
    EXPECT_GT(dlg.m_nParentEditColours, 0) << "controls without a handler still ask the parent";

    CRect rc;
    dlg.m_Static.GetWindowRect(&rc);
    KivTest::CCapture shot = KivTest::CaptureScreen(rc);
    ASSERT_EQ(shot.m_nWidth, rc.Width());
    // The mask drops the top byte, which carries no colour.
    const DWORD centre = shot.At(rc.Width() / 2, rc.Height() / 2) & 0xFFFFFF;
    EXPECT_EQ(centre, static_cast<DWORD>(0x00A000)) << "the screen shows the control's brush";
    dlg.DestroyWindow();
}

TEST_F(ReflectionTest, AControlThatTakesANotificationKeepsItFromTheParent)
{
    struct Case
    {
        const char* what;
        bool bTake;
        int nParentSees;
    };
    const Case cases[] = {
        {"taken by the control", true, 0},
        {"declined by the control", false, 1},
    };
    for (const Case& c : cases)
    {
        // A new dialog for each case starts the counters at zero, so the expected values are those
        // of a single click.
        CControlsDialog dlg(true);
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
        dlg.m_DrawnButton.m_bTakeClicks = c.bTake;
        dlg.m_List.m_bTake = c.bTake;
        Show(dlg);

        // BM_CLICK acts out press and release and returns once BN_CLICKED has been handled, so the
        // counts can be read at once.
        dlg.m_DrawnButton.SendMessage(BM_CLICK);
        EXPECT_EQ(dlg.m_DrawnButton.m_nClicks, 1) << c.what;
        EXPECT_EQ(dlg.m_nParentClicks, c.nParentSees) << c.what;

        // A real click on the second column's header: the header tells the list, the list
        // tells the dialog, the dialog reflects LVN_COLUMNCLICK to the list's object.
        dlg.m_List.InsertColumn(0, L"名称", LVCFMT_LEFT, 100);
        // With two columns the expected index 1 differs both from the initial -1 and from the
        // first column.
        dlg.m_List.InsertColumn(1, L"人数", LVCFMT_LEFT, 100);
        CHeaderCtrl* pHeader = dlg.m_List.GetHeaderCtrl();
        ASSERT_NE(pHeader, nullptr);
        ASSERT_EQ(pHeader->GetItemCount(), 2);
        CRect rcItem;
        ASSERT_TRUE(pHeader->GetItemRect(1, &rcItem));
        // Mouse messages take client coordinates, which is what the item rectangle holds. With two
        // columns 100 wide, the second spans x from 100 to 200 and its centre is at 150.
        const LPARAM pt = MAKELPARAM(rcItem.CenterPoint().x, rcItem.CenterPoint().y);
        pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
        // The header reports the click on release, and only if the press was on the same item, so
        // both messages are needed.
        pHeader->SendMessage(WM_LBUTTONUP, 0, pt);
        EXPECT_EQ(dlg.m_List.m_nColumn, 1) << c.what;
        EXPECT_EQ(dlg.m_nParentColumnClicks, c.nParentSees) << c.what;
        dlg.DestroyWindow();
    }
}

} // namespace
