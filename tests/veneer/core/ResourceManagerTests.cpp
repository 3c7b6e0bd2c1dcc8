// The resource manager: the first instance is the process's, the default font is made by
// the first scheme and kept by every later one, the records are re-derived, and every
// window of the thread is redrawn (and so recoloured) at once.
#include <windows.h>

#include <map>

#include "VeneerTestSupport.h"
#include "tests/support/Capture.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"
#include "ui/skin/SkinEdit.h"

namespace {

using VeneerTest::Near;
using VeneerTest::Pump;
using VeneerTest::Resource;

// Reference scheme with both the S and the B value at zero. The fixture below puts it back after
// each of its tests, so a recoloured scheme does not carry over into whatever runs next in the
// same process.
const tagSkinRenderInfo kNeutral = {CSkinRenderManager::kNeutralHue, 0.0, 0.0};

TEST(ResourceManager, TheFirstInstanceIsTheProcesses)
{
    EXPECT_EQ(CSkinResourceManager::GetInstance(), &Resource());
    {
        // The braces end the second manager's life before the last check, so neither its
        // constructor nor its destructor may touch the registered pointer.
        CSkinResourceManager second;
        EXPECT_EQ(CSkinResourceManager::GetInstance(), &Resource());
    }
    EXPECT_EQ(CSkinResourceManager::GetInstance(), &Resource());
}

// Under CTest every test runs in a process of its own; run together with others, the
// scheme may have been applied already.
TEST(ResourceManager, RecordsHoldTheirConstructionValuesUntilTheFirstScheme)
{
    // The default font doubles as the sign that a scheme has been applied: it is null until the
    // first one. Once a scheme has run, the static records below no longer hold their construction
    // values, so the test skips rather than fails.
    if (Resource().GetDefaultFont().GetSafeHandle())
        GTEST_SKIP() << "a scheme was applied earlier in this process";
    const CSkinDialogAttribute& dialog = CSkinDialog::m_SkinAttribute;
    EXPECT_EQ(dialog.m_crTitleText, 0u);
    EXPECT_EQ(dialog.m_crBackGround, 0u);
    EXPECT_EQ(dialog.m_crControlText, 0u);
    EXPECT_EQ(dialog.m_brBackGround.GetSafeHandle(), nullptr);
    EXPECT_EQ(dialog.m_nButtonWidth, 27);
    EXPECT_EQ(dialog.m_nButtonHeight, 25);
    // A negative lfHeight asks for a character height, here 12 pixels, and not a cell height. The
    // weight, character set and clip precision differ from those of the font the first scheme
    // makes, so the two fonts can be told apart although height and face agree.
    LOGFONTW lf = {};
    ASSERT_TRUE(dialog.m_DefaultFont.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(lf.lfClipPrecision, CLIP_CHARACTER_PRECIS);
    EXPECT_STREQ(lf.lfFaceName, L"宋体");
}

TEST(ResourceManager, FirstSchemeMakesTheFontAndLaterOnesKeepIt)
{
    // All three values differ from the neutral scheme, so reading them back proves that
    // SetSkinResource passes them on to the render manager.
    const tagSkinRenderInfo warm = {30, 0.25, -0.1};
    Resource().SetSkinResource(warm);
    const tagSkinRenderInfo seen = VeneerTest::Render().GetSkinRenderInfo();
    EXPECT_EQ(seen.wColorH, 30);
    EXPECT_DOUBLE_EQ(seen.dColorS, 0.25);
    EXPECT_DOUBLE_EQ(seen.dColorB, -0.1);

    // Kept for the check after the second scheme. The handle is compared and not the LOGFONT,
    // because a font made anew could have the same LOGFONT.
    const HGDIOBJ hFont = Resource().GetDefaultFont().GetSafeHandle();
    ASSERT_NE(hFont, nullptr);
    LOGFONTW lf = {};
    ASSERT_TRUE(Resource().GetDefaultFont().GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_DONTCARE);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(lf.lfOutPrecision, OUT_STROKE_PRECIS);
    EXPECT_EQ(lf.lfClipPrecision, CLIP_STROKE_PRECIS);
    EXPECT_EQ(lf.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH);
    EXPECT_STREQ(lf.lfFaceName, L"宋体");

    // A reference to the static record, not a copy: the checks after the second scheme read the
    // re-derived values through it.
    const CSkinDialogAttribute& dialog = CSkinDialog::m_SkinAttribute;
    EXPECT_EQ(dialog.m_crTitleText, RGB(255, 255, 255));
    EXPECT_EQ(dialog.m_crSpareColor, RGB(255, 255, 255));
    // This value is expected under hue 30 here and again under the neutral scheme below, so the
    // scheme's hue must not shift the dialog's background.
    EXPECT_EQ(dialog.m_crBackGround, RGB(215, 241, 254));
    EXPECT_EQ(dialog.m_crControlText, RGB(10, 10, 10));
    LOGBRUSH lb = {};
    ASSERT_TRUE(dialog.m_brBackGround.GetLogBrush(&lb));
    EXPECT_EQ(lb.lbColor, RGB(215, 241, 254));
    const HGDIOBJ hDialogFont = dialog.m_DefaultFont.GetSafeHandle();
    EXPECT_EQ(CSkinEdit::m_SkinAttribute.m_crEnableBack, RGB(255, 255, 255));

    Resource().SetSkinResource(kNeutral);
    EXPECT_EQ(Resource().GetDefaultFont().GetSafeHandle(), hFont);
    EXPECT_EQ(dialog.m_DefaultFont.GetSafeHandle(), hDialogFont);
    EXPECT_EQ(VeneerTest::Render().GetSkinRenderInfo().wColorH, WORD(CSkinRenderManager::kNeutralHue));
    // The brush is queried again through the record, since lb still holds what the first scheme's
    // brush reported.
    ASSERT_TRUE(dialog.m_brBackGround.GetLogBrush(&lb));
    EXPECT_EQ(lb.lbColor, RGB(215, 241, 254));
}

// Counts the paints of every window it is bound to.
class CPaintCounter : public CWnd
{
public:
    // One map for all counters, keyed by window handle, so a test must clear it before the step it
    // measures. Looking up a window that never painted inserts 0, which fails a check for at least
    // one paint.
    static std::map<HWND, int>& Paints()
    {
        static std::map<HWND, int> s_Paints;
        return s_Paints;
    }

protected:
    void OnPaint() override
    {
        // Counted before BeginPaint and EndPaint, which validate the update region. Without that
        // pair the window would stay invalid, WM_PAINT would come again and the counts would mean
        // nothing.
        ++Paints()[m_hWnd];
        PAINTSTRUCT ps;
        ::BeginPaint(m_hWnd, &ps);
        ::EndPaint(m_hWnd, &ps);
    }
};

class ResourceManagerWindows : public VeneerWindowTest
{
protected:
    void TearDown() override
    {
        // Done before the base class tears down, so the scheme is restored even when a test
        // stopped early at an ASSERT.
        Resource().SetSkinResource(kNeutral);
        VeneerWindowTest::TearDown();
    }
};

TEST_F(ResourceManagerWindows, RedrawsEveryWindowOfTheThreadAtOnce)
{
    CPaintCounter top, child, grandchild, other;
    // Three nesting levels plus a second top-level window: the redraw has to reach both separate
    // windows and descendants.
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 150), &top, 1));
    ASSERT_TRUE(grandchild.CreateEx(0, nullptr, L"grandchild", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), &child, 2));
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, CRect(300, 0, 400, 100), nullptr, 0));
    // Lets the paints caused by creation happen first; the map is then emptied, so what it holds
    // afterwards comes from SetSkinResource alone.
    Pump(100);
    CPaintCounter::Paints().clear();

    Resource().SetSkinResource(kNeutral);
    // No message loop ran: every paint happened inside the call.
    for (CPaintCounter* pWnd : {&top, &child, &grandchild, &other})
        EXPECT_GE(CPaintCounter::Paints()[pWnd->m_hWnd], 1);
    // Each window's own enumeration reaches its descendants again: the deeper, the more.
    EXPECT_EQ(CPaintCounter::Paints()[top.m_hWnd], 1);
    EXPECT_GT(CPaintCounter::Paints()[grandchild.m_hWnd], CPaintCounter::Paints()[child.m_hWnd]);

    // Deepest first: destroying top would take its descendants with it before their own calls are
    // reached.
    grandchild.DestroyWindow();
    child.DestroyWindow();
    top.DestroyWindow();
    other.DestroyWindow();
}

TEST_F(ResourceManagerWindows, RecoloursSkinnedWindowsAtOnce)
{
    // Sets a known starting look, because crNeutral is the baseline for both comparisons below.
    Resource().SetSkinResource(kNeutral);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(500, 500, 600, 560), nullptr, 0));
    VeneerTest::BringToTop(parent.m_hWnd);
    CSkinButton button;
    // The flags turn recolouring on and the transparent shape off. With recolouring off the button
    // would look the same under both schemes and the test could not see a change.
    button.SetButtonImage(3001, VeneerTest::TestModule(), true, false);
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), &parent, 5));
    Pump(200);
    auto shot = [&button] {
        CRect rc;
        button.GetWindowRect(&rc);
        return KivTest::PixelOf(KivTest::CaptureScreen(rc), 30, 20);
    };
    const COLORREF crNeutral = shot();

    // The paints happen inside the call (see above); Wine shows them once the thread
    // waits for messages.
    Resource().SetSkinResource({30, 0.2, 0.0});
    Pump(100);
    const COLORREF crWarm = shot();
    EXPECT_FALSE(Near(crWarm, crNeutral, 20)) << std::hex << crNeutral << " " << crWarm;

    Resource().SetSkinResource(kNeutral);
    Pump(100);
    // Going back to neutral must bring back the first pixel within 2 per channel, so recolouring
    // may not build up from one scheme to the next.
    EXPECT_TRUE(Near(shot(), crNeutral, 2));
    button.DestroyWindow();
    parent.DestroyWindow();
}

// Answers WM_GETFONT with its own font and counts the questions.
class CFontOwner : public CWnd
{
public:
    // Borrowed from the test's CFont, which must outlive its use here. Left null, the window
    // answers that it has no font.
    HFONT m_hFont = nullptr;
    int m_nAsked = 0;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Everything else must reach the base class, or the window would lose its normal handling,
        // creation included.
        if (message != WM_GETFONT)
            return CWnd::OnMessage(message, wParam, lParam, pResult);
        ++m_nAsked;
        *pResult = reinterpret_cast<LRESULT>(m_hFont);
        // TRUE marks the message as handled, so *pResult goes back to the sender as the answer.
        return TRUE;
    }
};

TEST(ResourceManager, TheSkinFontIsTheSchemesOnceMadeAndTheFallbackBefore)
{
    if (Resource().GetDefaultFont().GetSafeHandle())
        GTEST_SKIP() << "a scheme was applied earlier in this process";
    const auto hStock = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    CFont own;
    ASSERT_TRUE(own.CreatePointFont(90, L"Tahoma"));
    CFontOwner withFont;
    CFontOwner withoutFont;
    // Neither window is made visible; they only have to answer a message that is sent to them.
    ASSERT_TRUE(withFont.CreateEx(0, nullptr, L"with font", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(withoutFont.CreateEx(0, nullptr, L"without font", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    withFont.m_hFont = own;

    const struct
    {
        const char* pszCase;
        // The lambdas in the table capture nothing, which lets them convert to this plain function
        // pointer; the handles therefore arrive as arguments. The casts on the null arguments
        // choose between the HFONT and the HWND overload.
        HFONT (*lookup)(HFONT hOwn, HWND hWith, HWND hWithout);
        bool bOwnBefore;   // else the stock font
    } cases[] = {
        {"no fallback", [](HFONT, HWND, HWND) { return CSkinResourceManager::GetSkinFont(); }, false},
        {"a font", [](HFONT hOwn, HWND, HWND) { return CSkinResourceManager::GetSkinFont(hOwn); }, true},
        {"a null font", [](HFONT, HWND, HWND) { return CSkinResourceManager::GetSkinFont(HFONT(nullptr)); }, false},
        {"a window's font", [](HFONT, HWND hWith, HWND) { return CSkinResourceManager::GetSkinFont(hWith); }, true},
        {"a window without one",
         [](HFONT, HWND, HWND hWithout) { return CSkinResourceManager::GetSkinFont(hWithout); }, false},
        {"no window", [](HFONT, HWND, HWND) { return CSkinResourceManager::GetSkinFont(HWND(nullptr)); }, false},
    };
    auto look = [&](const auto& c) { return c.lookup(own, withFont.m_hWnd, withoutFont.m_hWnd); };
    for (const auto& c : cases)
        EXPECT_EQ(look(c), c.bOwnBefore ? static_cast<HFONT>(own) : hStock) << c.pszCase << ", before a scheme";
    // Just one row of the table names each window, so one pass over the rows asks each of them
    // once.
    EXPECT_EQ(withFont.m_nAsked, 1);
    EXPECT_EQ(withoutFont.m_nAsked, 1);

    Resource().SetSkinResource(kNeutral);
    const auto hScheme = static_cast<HFONT>(Resource().GetDefaultFont().GetSafeHandle());
    ASSERT_NE(hScheme, nullptr);
    // The same rows again, now with one answer for all: the scheme's font wins even over a font or
    // window the caller passes in.
    for (const auto& c : cases)
        EXPECT_EQ(look(c), hScheme) << c.pszCase << ", after a scheme";
    EXPECT_EQ(withFont.m_nAsked, 1) << "the window is not asked once the scheme has a font";
    EXPECT_EQ(withoutFont.m_nAsked, 1);
    withFont.DestroyWindow();
    withoutFont.DestroyWindow();
}

} // namespace
