// Skinned combo boxes: where a click opens the list, the drop button's place and hover,
// the face's border and the parts it takes over.
#include <windows.h>

#include "ControlsTestSupport.h"
#include "ui/images/BitImage.h"
#include "ui/skin/SkinComboBox.h"

using ControlsTest::Near;
using ControlsTest::PixelOf;

namespace {

// The protected state the cases look at.
class CProbeComboBox : public CSkinComboBox
{
public:
    const CRect& DropButton() const { return m_rcDropButton; }
    bool IsHovering() const { return m_bHovering; }
    CSkinEdit& Edit() { return m_SkinComboBoxEdit; }
    CSkinComboBoxList& List() { return m_SkinComboBoxList; }
};

// Every case gets a combo box on the recording host, with the id 200 when Make creates it.
class ComboBoxTest : public ControlsTestBase
{
protected:
    void Make(DWORD dwType)
    {
        // The 180 pixels of height are for the field and the dropped list together; the field's
        // own height comes from the control.
        ASSERT_TRUE(m_Combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | dwType, CRect(20, 20, 220, 200), &m_Host, 200));
        m_Combo.AddString(L"第一项");
        m_Combo.AddString(L"second");
        ControlsTest::Pump(20);
    }
    void Click(CPoint point)
    {
        // The messages are sent, not posted, so the click has been handled when this returns and
        // the real cursor plays no part.
        m_Combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        m_Combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
    void TearDown() override
    {
        // An open list is closed while the combo and its host still exist; the base class destroys
        // the host next.
        if (m_Combo.GetSafeHwnd())
            m_Combo.ShowDropDown(FALSE);
        ControlsTestBase::TearDown();
    }

    CProbeComboBox m_Combo;
};

// The library's drop strip: five 16 x 16 cells.
CSize StripCell()
{
    CBitImage strip;
    // GetModuleHandleW does not load anything, so the library must already be in the process.
    strip.LoadFromResource(::GetModuleHandleW(L"Veneer.dll"), 2025u);
    return CSize(strip.GetWidth() / 5, strip.GetHeight());
}

TEST_F(ComboBoxTest, DropButtonSitsAtTheRightWithEqualMargins)
{
    Make(CBS_DROPDOWN);
    CRect rcClient;
    m_Combo.GetClientRect(&rcClient);
    const CSize cell = StripCell();
    ASSERT_EQ(cell, CSize(16, 16));
    // The same margin is used above, below and to the right. In a client area of 200 x 22 it is
    // (22 - 16) / 2 = 3, which puts the button at (181, 3, 197, 19).
    const int nMargin = (rcClient.Height() - cell.cy) / 2;
    EXPECT_EQ(m_Combo.DropButton(), CRect(rcClient.right - nMargin - cell.cx, nMargin, rcClient.right - nMargin, nMargin + cell.cy));

    // The edit part is taken over and placed left of the button.
    ASSERT_NE(m_Combo.Edit().GetSafeHwnd(), nullptr);
    CRect rcEdit;
    m_Combo.Edit().GetWindowRect(&rcEdit);
    m_Combo.ScreenToClient(&rcEdit);
    // The edit part is 12 high, centred, and starts at x = 6. In the same 200 x 22 area it is (6,
    // 5, 180, 17), ending one pixel before the button.
    EXPECT_EQ(rcEdit, CRect(6, (rcClient.Height() - 12) / 2, 6 + rcClient.Width() - cell.cx - 10, (rcClient.Height() - 12) / 2 + 12));
    EXPECT_NE(m_Combo.List().GetSafeHwnd(), nullptr);
}

TEST_F(ComboBoxTest, DropListHasNoEditPartToTakeOver)
{
    Make(CBS_DROPDOWNLIST);
    // A drop list shows its selection itself and has no edit child window, so there is nothing to
    // attach to.
    EXPECT_EQ(m_Combo.Edit().GetSafeHwnd(), nullptr);
    EXPECT_NE(m_Combo.List().GetSafeHwnd(), nullptr);
}

// One row per style and click place; the name becomes part of the test's name, so it must be
// unique and hold only letters and digits.
struct HitCase
{
    const char* pszName;
    DWORD dwType;
    bool bOnButton;   // else on the face left of the edit part
    bool bOpens;
};

// Google Test finds this by argument type and prints the name instead of the row's raw bytes.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ComboBoxHitTest : public ComboBoxTest, public ::testing::WithParamInterface<HitCase>
{
};

TEST_P(ComboBoxHitTest, ClickOpensTheListWhereTheStyleSays)
{
    const HitCase& c = GetParam();
    Make(c.dwType);
    CRect rcClient;
    m_Combo.GetClientRect(&rcClient);
    // x = 3 lies left of the edit part, which starts at 6, so the click belongs to the combo
    // itself.
    const CPoint point = c.bOnButton ? m_Combo.DropButton().CenterPoint() : CPoint(3, rcClient.Height() / 2);
    ASSERT_FALSE(m_Combo.GetDroppedState());
    Click(point);
    EXPECT_EQ(m_Combo.GetDroppedState() != FALSE, c.bOpens);
    // A list that stayed closed has nothing left to check.
    if (!c.bOpens)
        return;
    // A second click on the same place closes it again.
    Click(point);
    EXPECT_FALSE(m_Combo.GetDroppedState());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ComboBoxHitTest,
    ::testing::Values(HitCase{"DropDownButton", CBS_DROPDOWN, true, true},
                      HitCase{"DropDownFace", CBS_DROPDOWN, false, false},
                      HitCase{"DropListButton", CBS_DROPDOWNLIST, true, true},
                      HitCase{"DropListFace", CBS_DROPDOWNLIST, false, true}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.pszName; });

TEST_F(ComboBoxTest, BorderColourFollowsTheState)
{
    Make(CBS_DROPDOWNLIST);
    m_Combo.SetCurSel(0);
    KivTest::CCapture shot = ControlsTest::CaptureClient(m_Combo.GetSafeHwnd());
    // The pixel at (0, 5) is on the left border line, while (2, 2) is already past the border on
    // the background.
    EXPECT_TRUE(Near(PixelOf(shot, 0, 5), CSkinComboBox::m_SkinAttribute.m_crEnableBorder));
    EXPECT_TRUE(Near(PixelOf(shot, 2, 2), CSkinComboBox::m_SkinAttribute.m_crEnableBack));

    m_Combo.SetDrawBorad(false);
    shot = ControlsTest::CaptureClient(m_Combo.GetSafeHwnd());
    // With the border switched off, the same edge pixel takes the background colour.
    EXPECT_TRUE(Near(PixelOf(shot, 0, 5), CSkinComboBox::m_SkinAttribute.m_crEnableBack));
}

TEST_F(ComboBoxTest, OwnerDrawnItemsAreAsTallAsTheField)
{
    // Make is not used here because it adds its strings and styles for the plain kinds; this one
    // needs the owner-draw styles from the start.
    ASSERT_TRUE(m_Combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                               CRect(20, 20, 220, 200), &m_Host, 201));
    const int nBefore = m_Combo.GetItemHeight(-1);
    m_Combo.SetHeight(nBefore + 7);
    // Wine answers the field height with its two border pixels; the items follow the answer.
    const int nField = m_Combo.GetItemHeight(-1);
    EXPECT_GT(nField, nBefore);
    // Both sizes start at 99, so the checks below can pass only if MeasureItem wrote them.
    MEASUREITEMSTRUCT measure{ODT_COMBOBOX, 201, 0, 99, 99, 0};
    m_Combo.MeasureItem(&measure);
    EXPECT_EQ(measure.itemWidth, 0u);
    EXPECT_EQ(measure.itemHeight, static_cast<UINT>(nField));
}

} // namespace
