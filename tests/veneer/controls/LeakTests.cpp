// Painting and pooling must not cost GDI objects: every control repaints many times a
// second in the lobby.
#include <windows.h>

#include "ControlsTestSupport.h"
#include "tests/support/Leaks.h"
#include "ui/skin/Veneer.h"

namespace {

// The list keeps one pointer per item and asks for the text when it needs it; in this test the
// pointer is the text itself.
class CNameList : public CSkinListCtrl
{
protected:
    void ConstructString(void* pItemData, WORD, WCHAR* pszString, WORD wMaxCount) override
    {
        // Copies at most wMaxCount - 1 characters and ends the text with a null.
        lstrcpynW(pszString, static_cast<LPCWSTR>(pItemData), wMaxCount);
    }
};

using LeakTest = ControlsTestBase;

TEST_F(LeakTest, RepaintingEveryControlKeepsTheGdiObjectCount)
{
    // One control of each kind sits on the same host, so a single redraw of the host reaches them
    // all.
    CSkinEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"text", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &m_Host, 1));
    CSkinComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 40, 200, 200), &m_Host, 2));
    combo.AddString(L"一");
    combo.SetCurSel(0);
    CSkinHyperLink link;
    ASSERT_TRUE(link.Create(L"链接", WS_CHILD | WS_VISIBLE, CRect(220, 10, 300, 30), &m_Host, 3));
    CNameList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(10, 80, 250, 200), &m_Host, 4));
    list.InsertColumn(0, L"名字", LVCFMT_LEFT, 120);
    // A string literal lives as long as the program, so the stored pointer stays valid for every
    // repaint.
    list.InsertDataItem(const_cast<LPWSTR>(L"张三"));
    CSkinTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(260, 80, 500, 200), &m_Host, 5));
    tab.InsertItem(0, L"好友");
    tab.SetDraw3D(true);
    CSkinSplitter splitter;
    ASSERT_TRUE(splitter.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 210, 500, 214), &m_Host, 6));
    CSkinRichEdit rich;
    ASSERT_TRUE(rich.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 220, 500, 300), &m_Host, 7));
    rich.InsertString(L"hello http://a.cn", RGB(0, 0, 0));

    // Frames and children are included and painted before RedrawWindow returns; the pump then
    // handles whatever the painting posted.
    auto repaint = [this] {
        ::RedrawWindow(m_Host.GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ControlsTest::Pump(20);
    };
    // The first repaint is not counted, because it may create fonts, brushes or bitmaps that are
    // kept for later.
    repaint();
    const DWORD dwBefore = KivTest::GdiObjectCount();
    // Five rounds make a leak add up: one object lost per repaint would raise the count by 5.
    for (int i = 0; i < 5; ++i)
        repaint();
    EXPECT_EQ(KivTest::GdiObjectCount(), dwBefore);
}

TEST_F(LeakTest, MenusBuiltAndDrawnOverAndOverKeepTheCounts)
{
    auto buildAndDraw = [] {
        CSkinMenu menu;
        menu.CreateMenu();
        menu.AppendMenuW(1, L"复制");
        menu.AppendSeparator();
        menu.AppendMenuW(2, L"全选");
        menu.CheckMenuItem(2, MF_CHECKED);
        // Looks only among the wrappers registered for the handle, so it finds the menu's real
        // kernel object and not a temporary one.
        auto* pKernel = dynamic_cast<CSkinMenuKernel*>(CMenu::FromHandlePermanent(menu.GetSafeHMenu()));
        HDC hScreen = ::GetDC(nullptr);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 120, 22);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        // The three positions are the first text, the separator and the checked text.
        for (UINT i = 0; i < 3; ++i)
        {
            MENUITEMINFOW info{sizeof(info), MIIM_DATA};
            ::GetMenuItemInfoW(menu, i, TRUE, &info);
            // The items are drawn straight into the memory bitmap with their own item data, so no
            // menu has to be opened and no modal loop runs. Selected and checked together take the
            // highlight and the check mark into the drawing.
            DRAWITEMSTRUCT draw{ODT_MENU, 0, i, ODA_DRAWENTIRE, ODS_SELECTED | ODS_CHECKED, nullptr, hDC,
                                {0, 0, 120, 22}, info.dwItemData};
            pKernel->DrawItem(&draw);
            MEASUREITEMSTRUCT measure{ODT_MENU, 0, i, 0, 0, info.dwItemData};
            pKernel->MeasureItem(&measure);
        }
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
        ::ReleaseDC(nullptr, hScreen);
    };
    // The first round fills the pools and whatever is made on first use, so the counts below start
    // from a settled state.
    buildAndDraw();
    // Temporary wrappers otherwise wait for idle time to be freed, which would blur the count.
    CWnd::DeleteTempMap();
    const DWORD dwBefore = KivTest::GdiObjectCount();
    // Both pools are added up, so it does not matter which of them a new entry would go to.
    const INT nPooled = CSkinMenu::m_MenuItemString.GetCount() + CSkinMenu::m_MenuItemSeparator.GetCount();
    for (int i = 0; i < 5; ++i)
        buildAndDraw();
    CWnd::DeleteTempMap();
    EXPECT_EQ(KivTest::GdiObjectCount(), dwBefore);
    EXPECT_EQ(CSkinMenu::m_MenuItemString.GetCount() + CSkinMenu::m_MenuItemSeparator.GetCount(), nPooled)
        << "the pools do not grow when menus come and go";
}

} // namespace
