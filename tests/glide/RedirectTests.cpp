// The redirected scroll-bar functions: a skinned window's bars are served by Glide (and
// never painted over by the system), every other window gets the system's answers, and the
// redirection reaches the controls' own modules and can be taken back.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "ControlsTestSupport.h"
#include "ScrollBarTestSupport.h"
#include "platform/glide/Glide.h"
#include "ui/skin/SkinListCtrl.h"
#include "ui/skin/SkinScrollBar.h"

using namespace GlideTest;
using Glide::Part;

namespace {

template <class T>
T SystemFunction(const char* pszName)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), pszName)));
}

class GlideRedirect : public ControlsTestBase
{
protected:
    void SetUp() override
    {
        ControlsTestBase::SetUp();
        // One skinned list and one the system keeps, the same in every other way.
        ASSERT_TRUE(m_Skinned.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(10, 10, 230, 250), &m_Host, 401));
        m_hPlain = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 250, 10, 220,
                                     240, m_Host.GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_hPlain);
        Fill(m_Skinned.GetSafeHwnd());
        Fill(m_hPlain);
        ControlsTest::Pump(50);
    }
    void TearDown() override
    {
        GlideRedirectScrollCalls();
        m_Skinned.DestroyWindow();
        ::DestroyWindow(m_hPlain);
        ControlsTestBase::TearDown();
    }
    static void Fill(HWND hList)
    {
        LVCOLUMNW column{LVCF_WIDTH | LVCF_TEXT, 0, 150, const_cast<LPWSTR>(L"name"), 0, 0, 0, 0};
        ::SendMessageW(hList, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        for (int i = 0; i < 100; ++i)
        {
            const std::wstring text = L"row " + std::to_wstring(i);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<LPWSTR>(text.c_str());
            ::SendMessageW(hList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    int Top(HWND hList) const { return static_cast<int>(::SendMessageW(hList, LVM_GETTOPINDEX, 0, 0)); }
    // The list's own scrolling (a thumb message would make it read the track position).
    void ScrollTo(HWND hList, int nTop) const
    {
        RECT rc{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(hList, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
        ::SendMessageW(hList, LVM_SCROLL, 0, (nTop - Top(hList)) * (rc.bottom - rc.top));
    }

    CSkinListCtrl m_Skinned;
    HWND m_hPlain = nullptr;
};

// A redraw asked of the system's own function paints the system's bar over the skin; the
// same call through the redirected function leaves the skin in place, drawn for the new
// position.
TEST_F(GlideRedirect, OnlyTheRedirectedCallKeepsTheSkin)
{
    HWND hList = m_Skinned.GetSafeHwnd();
    const int nWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    auto* pSystemSetScrollInfo = SystemFunction<int(WINAPI*)(HWND, int, LPCSCROLLINFO, BOOL)>("SetScrollInfo");
    auto* pSystemEnable = SystemFunction<BOOL(WINAPI*)(HWND, UINT, UINT)>("EnableScrollBar");
    ASSERT_NE(nullptr, pSystemSetScrollInfo);

    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 40, 0};
    ::SetScrollInfo(hList, SB_VERT, &info, TRUE);
    EXPECT_EQ(40, InfoOf(hList, SB_VERT).nPos);
    EXPECT_LE(ArrowMismatches(hList, SB_VERT, true), 2 * nWidth);
    EXPECT_NEAR(LayoutOf(hList, SB_VERT).nThumbStart + LayoutOf(hList, SB_VERT).nThumbSize / 2,
                DrawnGrip(hList, SB_VERT, true), 2);

    // The system's own: its bar, with no grip, where the skin was.
    info.nPos = 10;
    pSystemSetScrollInfo(hList, SB_VERT, &info, TRUE);
    pSystemEnable(hList, SB_VERT, ESB_ENABLE_BOTH);
    ControlsTest::Pump(30);
    const int nSystemGrip = DrawnGrip(hList, SB_VERT, true);
    const Glide::tagBarLayout at10 = LayoutOf(hList, SB_VERT);
    EXPECT_GT(std::abs(nSystemGrip - (at10.nThumbStart + at10.nThumbSize / 2)), 2) << "the system drew its own bar";

    // The skin comes back with the next redirected call, and with any repaint.
    ::SetScrollPos(hList, SB_VERT, 10, TRUE);
    EXPECT_LE(ArrowMismatches(hList, SB_VERT, true), 2 * nWidth);
    EXPECT_NEAR(at10.nThumbStart + at10.nThumbSize / 2, DrawnGrip(hList, SB_VERT, true), 2);
}

// A window Glide did not take over gets exactly what the system answers, and its bar stays
// the system's.
TEST_F(GlideRedirect, OtherWindowsGetTheSystemsAnswers)
{
    EXPECT_FALSE(GlideIsSkinned(m_hPlain));
    EXPECT_EQ(nullptr, ::GetPropA(m_hPlain, "PROP_SkinSB"));
    auto* pSystemGetScrollInfo = SystemFunction<BOOL(WINAPI*)(HWND, int, LPSCROLLINFO)>("GetScrollInfo");
    auto* pSystemGetScrollPos = SystemFunction<int(WINAPI*)(HWND, int)>("GetScrollPos");
    ::SendMessageW(m_hPlain, LVM_SCROLL, 0, 200);
    SCROLLINFO mine{sizeof(mine), SIF_ALL, 0, 0, 0, 0, 0};
    SCROLLINFO system{sizeof(system), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(::GetScrollInfo(m_hPlain, SB_VERT, &mine));
    ASSERT_TRUE(pSystemGetScrollInfo(m_hPlain, SB_VERT, &system));
    EXPECT_GT(system.nPos, 0);
    EXPECT_EQ(system.nPos, mine.nPos);
    EXPECT_EQ(system.nMax, mine.nMax);
    EXPECT_EQ(system.nPage, mine.nPage);
    EXPECT_EQ(pSystemGetScrollPos(m_hPlain, SB_VERT), ::GetScrollPos(m_hPlain, SB_VERT));
    int nMin = -1, nMax = -1;
    EXPECT_TRUE(::GetScrollRange(m_hPlain, SB_VERT, &nMin, &nMax));
    EXPECT_EQ(system.nMin, nMin);
    EXPECT_EQ(system.nMax, nMax);
    EXPECT_GT(ArrowMismatches(m_hPlain, SB_VERT), 4 * ::GetSystemMetrics(SM_CXVSCROLL)) << "not the sheet";
    // On a skinned window the position is the system's too; only the drag's track position is Glide's.
    EXPECT_EQ(pSystemGetScrollPos(m_Skinned.GetSafeHwnd(), SB_VERT), ::GetScrollPos(m_Skinned.GetSafeHwnd(), SB_VERT));
}

// The list view's module reaches Glide only through its redirected imports: with them put
// back, the list no longer follows a dragged thumb (the system knows no track position);
// redirected again, it does.
TEST_F(GlideRedirect, TheControlsOwnModuleIsRedirectedAndCanBeRestored)
{
    HWND hList = m_Skinned.GetSafeHwnd();
    EXPECT_EQ(0, GlideRedirectScrollCalls()) << "every module loaded is already redirected";
    EXPECT_EQ(reinterpret_cast<void*>(&GlideGetScrollInfo), reinterpret_cast<void*>(&::GetScrollInfo))
        << "this program's own import";

    auto DragBy = [&](int nDelta) {
        const POINT ptGrab = MiddleOf(hList, SB_VERT, Part::Thumb);
        Press(hList, SB_VERT, ptGrab);
        MoveTo(hList, POINT{ptGrab.x, ptGrab.y + nDelta});
        const int nDuring = Top(hList);
        Release(hList, POINT{ptGrab.x, ptGrab.y + nDelta});
        return nDuring;
    };
    ScrollTo(hList, 20);
    ASSERT_EQ(20, Top(hList));

    GlideRestoreScrollCalls();
    EXPECT_EQ(SystemFunction<void*>("GetScrollInfo"), reinterpret_cast<void*>(&::GetScrollInfo));
    EXPECT_NE(30, DragBy(30)) << "the list read the system's track position";

    ScrollTo(hList, 20);
    EXPECT_GT(GlideRedirectScrollCalls(), 0);
    const Glide::tagBarLayout layout = LayoutOf(hList, SB_VERT);
    const int nExpected = Glide::ValueAtThumb(layout, InfoOf(hList, SB_VERT), layout.nThumbStart + 30);
    EXPECT_EQ(nExpected, DragBy(30));
    EXPECT_EQ(nExpected, Top(hList));
}

// A window handed back to the system keeps its position and shows the system's bar again;
// it can be taken over once more.
TEST_F(GlideRedirect, AWindowCanBeHandedBack)
{
    HWND hList = m_Skinned.GetSafeHwnd();
    ScrollTo(hList, 15);
    EXPECT_TRUE(GlideUnskinWindow(hList));
    EXPECT_FALSE(GlideUnskinWindow(hList));
    EXPECT_EQ(nullptr, ::GetPropA(hList, "PROP_SkinSB"));
    EXPECT_EQ(15, ::GetScrollPos(hList, SB_VERT));
    EXPECT_GT(ArrowMismatches(hList, SB_VERT), 4 * ::GetSystemMetrics(SM_CXVSCROLL));
    ASSERT_TRUE(GlideSkinWindow(hList, static_cast<HBITMAP>(CSkinScrollBar::m_SkinAttribute.m_SkinImage)));
    EXPECT_LE(ArrowMismatches(hList, SB_VERT), 2 * ::GetSystemMetrics(SM_CXVSCROLL));
}

} // namespace
