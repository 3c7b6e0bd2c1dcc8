// Control wrappers where they do more than pass one message: texts of any length, items
// out of range, the tooltip's tool records, the rich edit loaded at run time.
#include <windows.h>
#include <commctrl.h>

#include "CoreTestSupport.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Controls.h"
#include "platform/framework/RichEdit.h"

namespace {

class ControlTest : public LeakCheckTest
{
protected:
    void SetUp() override
    {
        // The base class counts first, so the parent window is not in its baseline and must be
        // gone again before the base TearDown compares.
        LeakCheckTest::SetUp();
        ASSERT_TRUE(m_Parent.CreateEx(0, nullptr, L"controls", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override
    {
        m_Parent.DestroyWindow();
        LeakCheckTest::TearDown();
    }
    CWnd m_Parent;
};

TEST_F(ControlTest, ItemTextsOfAnyLengthAndOutOfRange)
{
    const CString strLong(L'长', 700);   // longer than any first guess of a buffer
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 300, 200), &m_Parent, 1));
    list.InsertColumn(0, L"a", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"b", LVCFMT_LEFT, 100);
    ASSERT_EQ(list.InsertItem(0, L"第一"), 0);
    EXPECT_TRUE(list.SetItemText(0, 1, strLong));
    EXPECT_EQ(list.GetItemText(0, 0), CString(L"第一"));
    EXPECT_EQ(list.GetItemText(0, 1), strLong);
    // Only row 0 exists, so rows 5 and 9 check that a bad index gives an empty text or zero data.
    EXPECT_TRUE(list.GetItemText(5, 0).IsEmpty()) << "a row that is not there";
    EXPECT_TRUE(list.SetItemData(0, 0x1234));
    EXPECT_EQ(list.GetItemData(0), 0x1234u);
    EXPECT_EQ(list.GetItemData(9), 0u);

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 200, 200), &m_Parent, 2));
    HTREEITEM hRoot = tree.InsertItem(L"根");
    HTREEITEM hChild = tree.InsertItem(strLong, hRoot);
    EXPECT_EQ(tree.GetItemText(hChild), strLong);
    EXPECT_EQ(tree.GetParentItem(hChild), hRoot);
    EXPECT_TRUE(tree.ItemHasChildren(hRoot));
    // The root and its one child.
    EXPECT_EQ(tree.GetCount(), 2u);

    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &m_Parent, 3));
    combo.AddString(L"一");
    // Starts with other text to show that GetLBText replaces the contents and does not append.
    CString str = L"keep?";
    combo.GetLBText(0, str);
    EXPECT_EQ(str, CString(L"一"));
    // The string still holds the previous item here, so an empty result proves that the failed
    // call clears it.
    combo.GetLBText(4, str);
    EXPECT_TRUE(str.IsEmpty()) << "an index out of range gives an empty text";

    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD, CRect(0, 0, 100, 100), &m_Parent, 4));
    box.AddString(strLong);
    box.GetText(0, str);
    EXPECT_EQ(str, strLong);
    // The list box has to clear the string in the same way; it holds the long text from the call
    // before.
    box.GetText(-1, str);
    EXPECT_TRUE(str.IsEmpty());
}

TEST_F(ControlTest, TooltipToolsAreAddedAndRemoved)
{
    CButton button;
    ASSERT_TRUE(button.Create(L"关闭", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &m_Parent, 102));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_Parent));
    tip.Activate(TRUE);
    // This tool covers the whole button, while the next one is a rectangle of the parent, told
    // apart by its id 7.
    EXPECT_TRUE(tip.AddTool(&button, L"关闭游戏"));
    EXPECT_TRUE(tip.AddTool(&m_Parent, L"区域", CRect(100, 0, 200, 50), 7));
    EXPECT_EQ(tip.GetToolCount(), 2);
    EXPECT_FALSE(tip.AddTool(nullptr, L"nothing")) << "no window, no tool";
    tip.UpdateTipText(L"退出", &button);
    tip.DelTool(&button);
    // Two tools less the deleted one; the count also shows that the refused null window added
    // nothing.
    EXPECT_EQ(tip.GetToolCount(), 1);
    // The button is no longer a tool, so this relays a mouse move for a window the tooltip does
    // not know.
    MSG msg{button.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {5, 5}};
    tip.RelayEvent(&msg);
    tip.DestroyWindow();
}

TEST_F(ControlTest, RichEditIsLoadedAtRunTime)
{
    // Asking for the class name comes first, because creating the control depends on a library
    // having registered that class.
    ASSERT_NE(CRichEditCtrl::GetClassName(), nullptr) << "neither rich edit library loaded";
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 200, 100), &m_Parent, 5));
    edit.SetSel(-1, -1);
    edit.ReplaceSel(L"你好 http://x.y");
    // Two Chinese characters, a space and the ten characters of the link: 2 + 1 + 10 = 13. The
    // link therefore fills the range from 3 up to, but not including, 13.
    EXPECT_EQ(edit.GetTextLength(), 13);
    CString str;
    EXPECT_EQ(edit.GetTextRange(3, 13, str), 10);
    EXPECT_EQ(str, CString(L"http://x.y"));
    // The start lies after the end, so nothing is copied and the link from the previous call must
    // be cleared.
    EXPECT_EQ(edit.GetTextRange(5, 2, str), 0) << "an empty range";
    EXPECT_TRUE(str.IsEmpty());
    edit.SetEventMask(ENM_LINK);
    EXPECT_EQ(edit.GetEventMask(), static_cast<DWORD>(ENM_LINK));
    IRichEditOle* pOle = edit.GetIRichEditOle();
    ASSERT_NE(pOle, nullptr);
    // The interface comes with a reference that the caller has to release.
    pOle->Release();
}

} // namespace
