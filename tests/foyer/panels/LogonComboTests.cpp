// The logon combo's item heights: 22 pixels for items that exist, every other request left
// as it came, both called directly and through a real owner-drawn combo box.
#include <windows.h>

#include "PanelsTestSupport.h"

#include "lobby/shell/LogonChoiceCombo.h"

namespace {

class LogonCombo : public PanelsWindowTest
{
protected:
    void SetUp() override
    {
        PanelsWindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(60, 60, 300, 200));
        ASSERT_TRUE(m_Combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE |
                                       CBS_HASSTRINGS,
                                   CRect(10, 10, 200, 150), &m_Host, 1001));
    }
    void TearDown() override
    {
        m_Combo.DestroyWindow();
        m_Host.DestroyWindow();
        PanelsWindowTest::TearDown();
    }

    PanelsTest::CHostWnd m_Host;
    CLogonChoiceCombo m_Combo;
};

TEST_F(LogonCombo, OnlyItemsBelowTheCountAreMeasured)
{
    for (LPCWSTR pszItem : {L"帐号一", L"帐号二", L"帐号三"})
        m_Combo.AddString(pszItem);
    ASSERT_EQ(m_Combo.GetCount(), 3);
    struct
    {
        UINT uItemID;
        bool bMeasured;
    } const cases[] = {{0, true}, {2, true}, {3, false}, {100, false}, {static_cast<UINT>(-1), false}};
    for (const auto& c : cases)
    {
        MEASUREITEMSTRUCT measure = {ODT_COMBOBOX, 1001, c.uItemID, 77, 99, 0};
        m_Combo.MeasureItem(&measure);
        EXPECT_EQ(measure.itemWidth, c.bMeasured ? 0u : 77u) << c.uItemID;
        EXPECT_EQ(measure.itemHeight, c.bMeasured ? 22u : 99u) << c.uItemID;
    }

    m_Combo.ResetContent();
    MEASUREITEMSTRUCT empty = {ODT_COMBOBOX, 1001, 0, 77, 99, 0};
    m_Combo.MeasureItem(&empty);
    EXPECT_EQ(empty.itemHeight, 99u) << "no item yet";
}

TEST_F(LogonCombo, TheListTakesTheHeightFromTheParentsMeasureRequests)
{
    const int nSelection = static_cast<int>(m_Combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    m_Combo.AddString(L"帐号一");
    m_Combo.AddString(L"帐号二");
    EXPECT_EQ(m_Combo.SendMessage(CB_GETITEMHEIGHT, 0), 22);
    EXPECT_EQ(m_Combo.SendMessage(CB_GETITEMHEIGHT, 1), 22);
    EXPECT_EQ(m_Combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), nSelection)
        << "the selection field keeps its own height";
}

} // namespace
