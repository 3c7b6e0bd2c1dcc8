// Dialog templates as windres builds them, dialog units, and the re-layout of a dialog
// from its template at the fixed font.
#include <windows.h>

#include <vector>

#include "VeneerCoreIds.h"
#include "VeneerTestSupport.h"
#include "platform/framework/Dialog.h"
#include "ui/skin/DialogTemplate.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

using VeneerTest::TestModule;

std::vector<BYTE> TemplateBytes(UINT uID)
{
    HRSRC hRes = ::FindResourceW(TestModule(), MAKEINTRESOURCEW(uID), RT_DIALOG);
    if (!hRes)
        return {};
    const auto* p = static_cast<const BYTE*>(::LockResource(::LoadResource(TestModule(), hRes)));
    return std::vector<BYTE>(p, p + ::SizeofResource(TestModule(), hRes));
}

struct HeaderCase
{
    UINT uID;
    bool bExtended;
    bool bHasMenu;
    bool bHasFont;
    WORD wPointSize;
    WORD wWeight;
    BYTE cbItalic;
    BYTE cbCharSet;
    const wchar_t* pszFace;
    const wchar_t* pszTitle;
    short x, y, cx, cy;
    size_t nItems;
};

const HeaderCase kHeaders[] = {
    {IDD_EX_FONT, true, false, true, 9, 700, 1, 134, L"宋体", L"带字体的对话框", 10, 20, 200, 100, 3},
    {IDD_EX_MENU, true, true, true, 9, 400, 0, 134, L"宋体", L"Menu", 0, 0, 160, 80, 1},
    {IDD_EX_NOFONT, true, true, false, 0, 0, 0, 0, L"", L"x", 0, 0, 120, 60, 2},
    {IDD_CLASSIC, false, false, true, 8, 0, 0, 0, L"MS Shell Dlg", L"Classic", 0, 0, 100, 50, 2},
};

TEST(DialogTemplate, ReadsTheHeadersWindresBuilds)
{
    for (const HeaderCase& c : kHeaders)
    {
        SCOPED_TRACE(c.uID);
        const std::vector<BYTE> bytes = TemplateBytes(c.uID);
        ASSERT_FALSE(bytes.empty());
        tagDialogTemplateInfo info;
        ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), info));
        EXPECT_EQ(info.bExtended, c.bExtended);
        EXPECT_EQ(info.bHasMenu, c.bHasMenu);
        EXPECT_EQ(info.bHasFont, c.bHasFont);
        EXPECT_EQ(info.wPointSize, c.wPointSize);
        EXPECT_EQ(info.wWeight, c.wWeight);
        EXPECT_EQ(info.cbItalic, c.cbItalic);
        EXPECT_EQ(info.cbCharSet, c.cbCharSet);
        EXPECT_EQ(info.strFaceName, c.pszFace);
        EXPECT_EQ(info.strTitle, c.pszTitle);
        EXPECT_EQ(info.x, c.x);
        EXPECT_EQ(info.y, c.y);
        EXPECT_EQ(info.cx, c.cx);
        EXPECT_EQ(info.cy, c.cy);
        EXPECT_EQ(info.Items.size(), c.nItems);
        EXPECT_EQ((info.dwStyle & WS_CAPTION), static_cast<DWORD>(WS_CAPTION));
    }
}

TEST(DialogTemplate, ReadsItemsAfterFontMenuAndCreationData)
{
    tagDialogTemplateInfo info;
    ASSERT_TRUE(LoadDialogTemplate(TestModule(), MAKEINTRESOURCEW(IDD_EX_FONT), info));
    EXPECT_EQ(info.dwExStyle & WS_EX_TOOLWINDOW, static_cast<DWORD>(WS_EX_TOOLWINDOW));
    ASSERT_EQ(info.Items.size(), 3u);
    const tagDialogItemTemplate& edit = info.Items[1];
    EXPECT_EQ(edit.dwID, static_cast<DWORD>(IDC_EDIT));
    EXPECT_EQ(edit.x, 50);
    EXPECT_EQ(edit.y, 7);
    EXPECT_EQ(edit.cx, 100);
    EXPECT_EQ(edit.cy, 14);
    EXPECT_EQ(info.Items[2].dwID, static_cast<DWORD>(IDOK));
    EXPECT_EQ(info.Items[2].x, 143);

    // The item after four bytes of creation data is found where the system finds it.
    ASSERT_TRUE(LoadDialogTemplate(TestModule(), MAKEINTRESOURCEW(IDD_EX_NOFONT), info));
    ASSERT_EQ(info.Items.size(), 2u);
    EXPECT_EQ(info.Items[0].dwID, static_cast<DWORD>(IDC_CUSTOM));
    EXPECT_EQ(info.Items[0].dwHelpID, static_cast<DWORD>(CUSTOM_HELP_ID));
    EXPECT_EQ(info.Items[0].dwExStyle & WS_EX_CLIENTEDGE, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(info.Items[1].dwID, static_cast<DWORD>(IDC_LABEL));
    EXPECT_EQ(info.Items[1].x, 5);
    EXPECT_EQ(info.Items[1].y, 30);
    EXPECT_EQ(info.Items[1].cx, 30);
    EXPECT_EQ(info.Items[1].cy, 9);

    // A classic static's id -1 is the 16-bit 0xFFFF.
    ASSERT_TRUE(LoadDialogTemplate(TestModule(), MAKEINTRESOURCEW(IDD_CLASSIC), info));
    ASSERT_EQ(info.Items.size(), 2u);
    EXPECT_EQ(info.Items[0].dwID, static_cast<DWORD>(IDOK));
    EXPECT_EQ(info.Items[1].dwID, 0xFFFFu);
    EXPECT_EQ(info.Items[1].y, 25);
}

// Every cut of a real template is refused and leaves nothing half read.
TEST(DialogTemplate, RefusesEveryTruncation)
{
    for (UINT uID : {IDD_EX_FONT, IDD_EX_NOFONT, IDD_CLASSIC})
    {
        const std::vector<BYTE> bytes = TemplateBytes(uID);
        ASSERT_GT(bytes.size(), 40u);
        tagDialogTemplateInfo whole;
        ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), whole));
        // The last item's padding is not part of it: the cut must reach into the item.
        size_t nNeeded = bytes.size();
        while (nNeeded > 0 && bytes[nNeeded - 1] == 0 && ReadDialogTemplate(bytes.data(), nNeeded - 1, whole))
            --nNeeded;
        for (size_t n = 0; n < nNeeded; ++n)
        {
            std::vector<BYTE> cut(bytes.begin(), bytes.begin() + n);
            tagDialogTemplateInfo info;
            info.strTitle = L"stale";
            EXPECT_FALSE(ReadDialogTemplate(cut.data(), cut.size(), info)) << uID << " cut at " << n;
            EXPECT_TRUE(info.Items.empty());
            EXPECT_TRUE(info.strTitle.empty());
        }
    }
    tagDialogTemplateInfo info;
    EXPECT_FALSE(ReadDialogTemplate(nullptr, 100, info));
    EXPECT_FALSE(LoadDialogTemplate(TestModule(), MAKEINTRESOURCEW(9999), info));
}

TEST(DialogTemplate, RefusesAnItemCountTheDataCannotHold)
{
    std::vector<BYTE> bytes = TemplateBytes(IDD_EX_FONT);
    ASSERT_GT(bytes.size(), 18u);
    // cDlgItems sits after version, signature, help id, extended style and style.
    bytes[16] = 0xFF;
    bytes[17] = 0xFF;
    tagDialogTemplateInfo info;
    EXPECT_FALSE(ReadDialogTemplate(bytes.data(), bytes.size(), info));
}

TEST(DialogUnits, RoundHalfUpFromQuartersAndEighths)
{
    struct Case
    {
        int nUnits, nBase, nX, nY;
    };
    // x: u * base / 4 + 0.5, y: v * base / 8 + 0.5, truncated.
    const Case cases[] = {
        {0, 7, 0, 0},  {1, 7, 2, 1},   {2, 7, 4, 2},    {3, 7, 5, 3},     {4, 7, 7, 4},
        {1, 6, 2, 1},  {2, 6, 3, 2},   {5, 13, 16, 8},  {100, 6, 150, 75}, {100, 13, 325, 163},
        {14, 12, 42, 21}, {7, 12, 21, 11}, {1, 1, 0, 0}, {2, 1, 1, 0},     {4, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DialogUnitToPixelX(c.nUnits, c.nBase), c.nX) << c.nUnits << " x " << c.nBase;
        EXPECT_EQ(DialogUnitToPixelY(c.nUnits, c.nBase), c.nY) << c.nUnits << " x " << c.nBase;
    }
}

class CPlainDialog : public CDialog
{
public:
    explicit CPlainDialog(UINT nID) : CDialog(nID) {}
};

class SkintDPITest : public VeneerWindowTest
{
protected:
    void TearDown() override
    {
        m_Dialog.DestroyWindow();
        VeneerWindowTest::TearDown();
    }
    void Make(UINT uID)
    {
        ASSERT_TRUE(m_Dialog.Create(uID));
        m_uID = uID;
    }
    SIZE LayoutUnits()
    {
        HFONT hFont = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH, L"宋体");
        HDC hDC = ::GetDC(nullptr);
        const SIZE units = MeasureDialogBaseUnits(hDC, hFont);
        ::ReleaseDC(nullptr, hDC);
        ::DeleteObject(hFont);
        return units;
    }
    RECT ChildRect(UINT uID)
    {
        RECT rc = {};
        HWND hChild = ::GetDlgItem(m_Dialog.m_hWnd, uID);
        ::GetWindowRect(hChild, &rc);
        ::MapWindowPoints(HWND_DESKTOP, m_Dialog.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    HFONT ChildFont(UINT uID)
    {
        return reinterpret_cast<HFONT>(::SendDlgItemMessageW(m_Dialog.m_hWnd, uID, WM_GETFONT, 0, 0));
    }

    CPlainDialog m_Dialog{0};
    UINT m_uID = 0;
};

// The system lays IDD_UNITS out with the very font the re-layout makes: its own dialog-unit
// mapping is the reference for ours.
TEST_F(SkintDPITest, ConvertsLikeTheSystemForTheSameFont)
{
    Make(IDD_UNITS);
    const SIZE units = LayoutUnits();
    ASSERT_GT(units.cx, 0);
    ASSERT_GT(units.cy, 0);
    for (int u = 0; u <= 400; u += 3)
    {
        RECT rc = {u, u, u + 1, u + 2};
        ASSERT_TRUE(::MapDialogRect(m_Dialog.m_hWnd, &rc));
        EXPECT_EQ(DialogUnitToPixelX(u, units.cx), rc.left) << u;
        EXPECT_EQ(DialogUnitToPixelY(u, units.cy), rc.top) << u;
    }
}

TEST_F(SkintDPITest, LaysOutTheDialogAndChildrenAtTheFixedFont)
{
    Make(IDD_LAYOUT);
    const SIZE units = LayoutUnits();
    POINT ptBefore = {0, 0};
    ::ClientToScreen(m_Dialog.m_hWnd, &ptBefore);
    const HFONT hSystemFont = ChildFont(IDC_FIRST);

    CSkintDPI dpi;
    ASSERT_TRUE(dpi.Attach(TestModule(), m_Dialog.m_hWnd, IDD_LAYOUT, 96.0));

    RECT rcClient;
    m_Dialog.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.right, DialogUnitToPixelX(180, units.cx));
    EXPECT_EQ(rcClient.bottom, DialogUnitToPixelY(100, units.cy));
    POINT ptAfter = {0, 0};
    ::ClientToScreen(m_Dialog.m_hWnd, &ptAfter);
    EXPECT_EQ(ptAfter.x, ptBefore.x);
    EXPECT_EQ(ptAfter.y, ptBefore.y);

    const UINT ids[3] = {IDC_FIRST, IDC_SECOND, IDC_THIRD};
    const int ys[3] = {10, 30, 50};
    for (int i = 0; i < 3; ++i)
    {
        const RECT rc = ChildRect(ids[i]);
        EXPECT_EQ(rc.left, DialogUnitToPixelX(10, units.cx));
        EXPECT_EQ(rc.top, DialogUnitToPixelY(ys[i], units.cy));
        EXPECT_EQ(rc.right - rc.left, DialogUnitToPixelX(50, units.cx));
        EXPECT_EQ(rc.bottom - rc.top, DialogUnitToPixelY(14, units.cy));
        EXPECT_EQ(ChildFont(ids[i]), dpi.GetFont());
    }

    // Detach gives the fonts back and leaves the positions.
    const RECT rcSecond = ChildRect(IDC_SECOND);
    dpi.Detach();
    EXPECT_EQ(ChildFont(IDC_SECOND), hSystemFont);
    const RECT rcSecondAfter = ChildRect(IDC_SECOND);
    EXPECT_TRUE(::EqualRect(&rcSecond, &rcSecondAfter));
    EXPECT_EQ(dpi.GetAttachedWindow(), nullptr);
    dpi.Detach();   // a second detach does nothing
}

TEST_F(SkintDPITest, AMissingChildStopsTheRelayout)
{
    Make(IDD_LAYOUT);
    const SIZE units = LayoutUnits();
    ::DestroyWindow(::GetDlgItem(m_Dialog.m_hWnd, IDC_SECOND));
    const RECT rcThird = ChildRect(IDC_THIRD);
    const HFONT hThirdFont = ChildFont(IDC_THIRD);

    CSkintDPI dpi;
    ASSERT_TRUE(dpi.Attach(TestModule(), m_Dialog.m_hWnd, IDD_LAYOUT, 96.0));
    const RECT rcFirst = ChildRect(IDC_FIRST);
    EXPECT_EQ(rcFirst.top, DialogUnitToPixelY(10, units.cy));
    EXPECT_EQ(ChildFont(IDC_FIRST), dpi.GetFont());
    const RECT rcThirdAfter = ChildRect(IDC_THIRD);
    EXPECT_TRUE(::EqualRect(&rcThird, &rcThirdAfter));
    EXPECT_EQ(ChildFont(IDC_THIRD), hThirdFont);
}

// A child found out of template order ends the match as well: the search only goes on
// after the previous match.
TEST_F(SkintDPITest, MatchesChildrenOnlyForwardInZOrder)
{
    Make(IDD_LAYOUT);
    HWND hFirst = ::GetDlgItem(m_Dialog.m_hWnd, IDC_FIRST);
    HWND hSecond = ::GetDlgItem(m_Dialog.m_hWnd, IDC_SECOND);
    // Order now: second, first, third. "first" matches, "second" lies before it.
    ::SetWindowPos(hSecond, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(::GetWindow(m_Dialog.m_hWnd, GW_CHILD), hSecond);
    ASSERT_EQ(::GetWindow(hSecond, GW_HWNDNEXT), hFirst);
    const HFONT hOld = ChildFont(IDC_SECOND);

    CSkintDPI dpi;
    ASSERT_TRUE(dpi.Attach(TestModule(), m_Dialog.m_hWnd, IDD_LAYOUT, 96.0));
    EXPECT_EQ(ChildFont(IDC_FIRST), dpi.GetFont());
    EXPECT_EQ(ChildFont(IDC_SECOND), hOld);
    EXPECT_EQ(ChildFont(IDC_THIRD), hOld);
}

// A skinned dialog drops its caption before the re-layout: the frame is that of the window
// as it is then, so the client area neither moves nor grows by the template's caption.
TEST_F(SkintDPITest, KeepsTheClientInPlaceAfterTheCaptionWentAway)
{
    Make(IDD_LAYOUT);
    const SIZE units = LayoutUnits();
    m_Dialog.ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    POINT ptBefore = {0, 0};
    ::ClientToScreen(m_Dialog.m_hWnd, &ptBefore);

    CSkintDPI dpi;
    ASSERT_TRUE(dpi.Attach(TestModule(), m_Dialog.m_hWnd, IDD_LAYOUT, 96.0));
    POINT ptAfter = {0, 0};
    ::ClientToScreen(m_Dialog.m_hWnd, &ptAfter);
    EXPECT_EQ(ptAfter.x, ptBefore.x);
    EXPECT_EQ(ptAfter.y, ptBefore.y);
    RECT rcClient;
    m_Dialog.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.right, DialogUnitToPixelX(180, units.cx));
    EXPECT_EQ(rcClient.bottom, DialogUnitToPixelY(100, units.cy));
}

TEST_F(SkintDPITest, CountsTheMenuBarOfTheTemplate)
{
    Make(IDD_EX_MENU);
    ASSERT_NE(::GetMenu(m_Dialog.m_hWnd), nullptr);
    const SIZE units = LayoutUnits();
    CSkintDPI dpi;
    ASSERT_TRUE(dpi.Attach(TestModule(), &m_Dialog, IDD_EX_MENU, 96.0));
    RECT rcClient;
    m_Dialog.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.right, DialogUnitToPixelX(160, units.cx));
    EXPECT_EQ(rcClient.bottom, DialogUnitToPixelY(80, units.cy));
}

TEST_F(SkintDPITest, RefusesAMissingTemplateAndLeavesTheDialog)
{
    Make(IDD_LAYOUT);
    RECT rcBefore;
    m_Dialog.GetWindowRect(&rcBefore);
    CSkintDPI dpi;
    EXPECT_FALSE(dpi.Attach(TestModule(), m_Dialog.m_hWnd, 9999u, 96.0));
    EXPECT_FALSE(dpi.Attach(TestModule(), static_cast<HWND>(nullptr), IDD_LAYOUT, 96.0));
    EXPECT_EQ(dpi.GetAttachedWindow(), nullptr);
    RECT rcAfter;
    m_Dialog.GetWindowRect(&rcAfter);
    EXPECT_TRUE(::EqualRect(&rcBefore, &rcAfter));
    CSkintDPI never;
    never.Detach();
}

} // namespace
