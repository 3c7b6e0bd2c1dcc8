// The account combo measures every request at 22 pixels and no width, whatever the index,
// and finds its items by their data.
#include <winsock2.h>
#include <windows.h>

#include "LogonDialogTestSupport.h"

#include "lobby/shell/LogonAccountCombo.h"

namespace {

// Checks the owner-drawn account combo both by direct calls to MeasureItem and as a real child
// window that Windows asks to be measured. The fixture puts the combo in a host window, so the
// host is created first and destroyed last.
class LogonAccountCombo : public LogonDialogTestBase
{
protected:
    void SetUp() override
    {
        LogonDialogTestBase::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(60, 60, 300, 200));
        // CBS_HASSTRINGS makes the box keep the texts itself, which leaves the item data free for
        // FindItemByData.
        ASSERT_TRUE(m_Combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWVARIABLE |
                                       CBS_HASSTRINGS,
                                   CRect(10, 10, 200, 150), &m_Host, 1057));
    }
    void TearDown() override
    {
        m_Combo.DestroyWindow();
        m_Host.DestroyWindow();
        LogonDialogTestBase::TearDown();
    }

    KivTest::CHostWnd m_Host;
    CLogonAccountCombo m_Combo;
};

TEST_F(LogonAccountCombo, EveryRequestIsMeasuredAt22)
{
    m_Combo.AddString(L"帐号一");
    // Index -1 is how Windows asks for the height of the selection field.
    for (UINT uItemID : {0u, 1u, 50u, static_cast<UINT>(-1)})
    {
        // 77 and 99 are a width and height that must be overwritten.
        MEASUREITEMSTRUCT measure = {ODT_COMBOBOX, 1057, uItemID, 77, 99, 0};
        m_Combo.MeasureItem(&measure);
        EXPECT_EQ(measure.itemWidth, 0u) << uItemID;
        EXPECT_EQ(measure.itemHeight, 22u) << uItemID;
    }
    m_Combo.MeasureItem(nullptr);   // no request: nothing happens
}

TEST_F(LogonAccountCombo, ItemsAddedToTheRealBoxAre22High)
{
    m_Combo.AddString(L"帐号一");
    m_Combo.AddString(L"帐号二");
    EXPECT_EQ(m_Combo.GetItemHeight(0), 22);
    EXPECT_EQ(m_Combo.GetItemHeight(1), 22);
}

TEST_F(LogonAccountCombo, FindsItemsByData)
{
    int nValues[3] = {};
    // The texts are equal, so a match can come from the data alone.
    for (int i = 0; i < 3; ++i)
        m_Combo.SetItemData(m_Combo.AddString(L"x"), reinterpret_cast<DWORD_PTR>(&nValues[i]));
    EXPECT_EQ(m_Combo.FindItemByData(reinterpret_cast<DWORD_PTR>(&nValues[2])), 2);
    EXPECT_EQ(m_Combo.FindItemByData(reinterpret_cast<DWORD_PTR>(&nValues[0])), 0);
    int nOther = 0;
    EXPECT_EQ(m_Combo.FindItemByData(reinterpret_cast<DWORD_PTR>(&nOther)), CB_ERR);
    // Without a window the search must report CB_ERR.
    CLogonAccountCombo noWindow;
    EXPECT_EQ(noWindow.FindItemByData(0), CB_ERR);
}

} // namespace
