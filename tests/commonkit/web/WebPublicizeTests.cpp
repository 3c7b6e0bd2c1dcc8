// The browser hosts: what a page that cannot be shown looks like (the real control without
// an HTML engine, and a machine without the control), the status machine driven by the
// control's events, the loading animation, and the skinned browser window.
#include <windows.h>
#include <oaidl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebTestSupport.h"
#include "lobby-controls/web/WebAddress.h"
#include "lobby-controls/web/WebPublicize.h"
#include "platform/framework/Image.h"
#include "platform/keel/KivRegKey.h"
#include "tests/support/Capture.h"
#include "tests/support/Leaks.h"
#include "ui/images/PngImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

using WebTest::ControlMode;

const COLORREF kWhite = RGB(255, 255, 255);

// Records what the view reports, and can give the page a smaller rectangle.
class CRecordingView : public CWebPublicize
{
public:
    std::vector<BYTE> m_Reported;
    CRect m_rcPage;   // empty: the base rectangle

    // Records first and then passes the status on, so the view behaves as it would without the
    // recording.
    void OnBrowserStatus(BYTE cbStatus) override
    {
        m_Reported.push_back(cbStatus);
        CWebPublicize::OnBrowserStatus(cbStatus);
    }
    // Read again at each layout, which lets a test change m_rcPage and then resize the view to see
    // the page move.
    void GetWebBrowserRect(CRect& rc) override
    {
        if (m_rcPage.IsRectEmpty())
            CWebPublicize::GetWebBrowserRect(rc);
        else
            rc = m_rcPage;
    }
};

CSize ChildSize(CWnd& wnd)
{
    CRect rc;
    ::GetWindowRect(wnd.m_hWnd, &rc);
    return rc.Size();
}

// The loading picture's own sizes, read from Commonkit's resources.
struct LoadingArt
{
    // The sizes stay 0 unless both pictures load, so callers check one of them before using it in
    // a calculation.
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
};

LoadingArt ReadLoadingArt()
{
    LoadingArt art;
    CPngImage track, moving;
    if (track.LoadImageW(WebTest::CommonkitModule(), L"WEB_LOAD_LINE_1") &&
        moving.LoadImageW(WebTest::CommonkitModule(), L"WEB_LOAD_LINE_2"))
    {
        art.w1 = track.GetWidth();
        art.h1 = track.GetHeight();
        art.w2 = moving.GetWidth();
        art.h2 = moving.GetHeight();
    }
    return art;
}

// The moving part's blue (the track is grey, the page white).
bool IsMovingPart(COLORREF c)
{
    // Grey and white have equal red and blue and so fail. For example, a red of 0 with a blue of
    // 200 passes, as 200 > 60, while 200 with 200 does not, as 200 < 260.
    return GetBValue(c) > GetRValue(c) + 60;
}

class WebPublicizeTest : public WebWindowTest
{
protected:
    // The control mode is set before any navigation because the browser child is made on the first
    // Navigate. A failed ASSERT here leaves only this helper, not the test that called it.
    void MakeView(ControlMode eMode, CRecordingView& view, const CRect& rc = CRect(0, 0, kWidth, kHeight))
    {
        WebTest::UseControls(eMode);
        ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, &m_Parent, 7));
    }

    // The view as the screen shows it, saved for a person to look at.
    KivTest::CCapture Shoot(CWnd& view, const wchar_t* pszName)
    {
        // The loading timer may tick while messages run, so the capture can show any step of the
        // animation. Checks on it must hold for all of them.
        view.RedrawWindow();
        WebTest::Pump(150);
        CRect rc;
        view.GetWindowRect(&rc);
        KivTest::CCapture shot = KivTest::CaptureScreen(rc);
        shot.SavePng(KivTest::ScreenshotFolder() + L"\\" + pszName);
        return shot;
    }

    // The failure view: white page, the track and the moving part in the middle, the dark
    // loading text below them.
    void ExpectLoadingPicture(const KivTest::CCapture& shot)
    {
        const LoadingArt art = ReadLoadingArt();
        ASSERT_GT(art.w1, 0) << "Commonkit carries the loading pictures";
        // The track is centred together with 20 extra pixels on its right. For example, a track of
        // 180 in a view of 400 starts at (400 - 180 - 20) / 2 = 100.
        const int x0 = (shot.m_nWidth - art.w1 - 20) / 2;
        const int y0 = (shot.m_nHeight - art.h1) / 2;
        EXPECT_EQ(shot.At(5, 5) & 0xFFFFFF, 0xFFFFFFu) << "white page";
        // This point near the track's right end may be covered by the moving part at some steps,
        // so it is only required not to be white.
        EXPECT_NE(shot.At(x0 + art.w1 - 2, y0 + 1) & 0xFFFFFF, 0xFFFFFFu) << "the track at its place";
        int nDark = 0;
        // The text is looked for in 16 rows starting 20 below the track's top, clipped to the
        // capture. A pixel counts as dark by its low byte, the blue one.
        for (int y = y0 + 20; y < y0 + 36 && y < shot.m_nHeight; ++y)
            for (int x = x0; x < x0 + 150 && x < shot.m_nWidth; ++x)
                if ((shot.At(x, y) & 0xFF) < 110)
                    ++nDark;
        EXPECT_GT(nDark, 60) << "the loading text under the track";
        // CountInk counts the pixels that differ from the given colour, so at least nine tenths of
        // the view must be plain white.
        EXPECT_LT(shot.CountInk(kWhite), shot.m_nWidth * shot.m_nHeight / 10) << "nothing but the picture";
    }
};

// ---- Pages that cannot be shown

TEST_F(WebPublicizeTest, TheRealControlWithoutAnHtmlEngineEndsFailedWithTheLoadingPictureAndNoPrompt)
{
    CRecordingView view;
    MakeView(ControlMode::Real, view);
    // Counted after the view exists and before the navigation, so a prompt would be the only cause
    // for a higher number later.
    const int nTopLevel = WebTest::VisibleTopLevelWindows();
    view.Navigate(L"http://127.0.0.1:9/index.html");
    // This can only be asked after Navigate, since no child exists before the first navigation on
    // any machine.
    if (!view.GetWebBrowser()->m_hWnd)
        GTEST_SKIP() << "no browser control on this machine (the missing-control test covers it)";
    // The failure comes as an event from the control, so messages have to run until it arrives.
    ASSERT_TRUE(WebTest::PumpUntil([&] { return view.GetBrowserStatus() == CWebPublicize::BROWSER_STATUS_FAILED; }))
        << "the navigation fails: there is nothing to render it";
    EXPECT_EQ(view.m_Reported.front(), CWebPublicize::BROWSER_STATUS_LOADING) << "it started as loading";
    EXPECT_EQ(view.GetWebBrowser()->GetDlgCtrlID(), static_cast<int>(CWebPublicize::IDC_WEB_BROWSER));
    EXPECT_EQ(ChildSize(*view.GetWebBrowser()), CSize(0, 0)) << "the failed page stays out of sight";
    EXPECT_EQ(WebTest::VisibleTopLevelWindows(), nTopLevel) << "no prompt came up";

    // The step wraps after 20 ticks, so the wait must be long enough for one tick but must not
    // last exactly a whole round.
    const INT nStep = view.GetLoadingStep();
    WebTest::Pump(300);
    EXPECT_NE(view.GetLoadingStep(), nStep) << "the animation keeps moving after a failure";
    ExpectLoadingPicture(Shoot(view, L"web_failed_real_control.png"));
    view.DestroyWindow();
}

TEST_F(WebPublicizeTest, WithoutTheControlNavigationFailsCleanlyEveryTime)
{
    CRecordingView view;
    MakeView(ControlMode::Missing, view);
    const int nTopLevel = WebTest::VisibleTopLevelWindows();
    // The second round shows that a failed creation leaves nothing behind that changes the next
    // attempt.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        view.m_Reported.clear();
        view.Navigate(L"http://127.0.0.1/index.html");
        EXPECT_EQ(view.GetBrowserStatus(), CWebPublicize::BROWSER_STATUS_FAILED);
        // The comparison is exact: with no control to send a start event, the view reports the
        // failure once and no loading status before it.
        EXPECT_EQ(view.m_Reported, std::vector<BYTE>{CWebPublicize::BROWSER_STATUS_FAILED});
        EXPECT_EQ(view.GetWebBrowser()->m_hWnd, nullptr) << "no half-made browser child";
        EXPECT_EQ(::GetWindow(view.m_hWnd, GW_CHILD), nullptr);
    }
    EXPECT_EQ(WebTest::VisibleTopLevelWindows(), nTopLevel) << "no prompt came up";
    ExpectLoadingPicture(Shoot(view, L"web_failed_no_control.png"));

    // A browser without a control answers every call with nothing.
    CWebBrowser* pBrowser = view.GetWebBrowser();
    // GoBack, Stop and Navigate give no result to compare; they only have to return without a
    // control behind them.
    pBrowser->GoBack();
    pBrowser->Stop();
    pBrowser->Navigate(L"http://127.0.0.1/", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(pBrowser->get_Document(), nullptr);
    EXPECT_EQ(pBrowser->get_LocationURL(), CString());
    EXPECT_FALSE(pBrowser->get_Busy());
    EXPECT_EQ(pBrowser->get_ReadyState(), 0);
    VARIANT v = pBrowser->GetProperty(L"x");
    EXPECT_EQ(v.vt, VT_EMPTY);
    view.DestroyWindow();
}

TEST_F(WebPublicizeTest, AnEmptyAddressFailsWithoutMakingTheBrowser)
{
    CRecordingView view;
    MakeView(ControlMode::StandIn, view);
    // The cast gives both list elements the type LPCWSTR; a bare nullptr beside a string would
    // leave the list without a common type.
    for (LPCWSTR pszAddress : {static_cast<LPCWSTR>(nullptr), L""})
    {
        view.Navigate(pszAddress);
        EXPECT_EQ(view.GetBrowserStatus(), CWebPublicize::BROWSER_STATUS_FAILED);
        EXPECT_EQ(view.GetWebBrowser()->m_hWnd, nullptr);
    }
    view.DestroyWindow();
}

TEST_F(WebPublicizeTest, TheAnimationRunsFromCreationWhileNothingIsShown)
{
    CRecordingView view;
    MakeView(ControlMode::StandIn, view);
    // Succeeds as soon as the step differs from its value at the call, and gives up at the limit
    // of 1000.
    auto moves = [&] {
        const INT nStep = view.GetLoadingStep();
        return WebTest::PumpUntil([&] { return view.GetLoadingStep() != nStep; }, 1000);
    };
    EXPECT_TRUE(moves()) << "loading before any navigation";
    view.Navigate(L"");
    ASSERT_EQ(view.GetBrowserStatus(), CWebPublicize::BROWSER_STATUS_FAILED);
    EXPECT_TRUE(moves()) << "failed without a page ever starting";

    view.Navigate(L"http://127.0.0.1/rule.html");
    VARIANT_BOOL bCancel = VARIANT_FALSE;
    // The handlers are called directly in the control's place. The null arguments stand for
    // everything but Cancel, which a handler could write to.
    view.OnBeforeNavigate2(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &bCancel);
    view.OnDocumentComplete(nullptr, nullptr);
    ASSERT_EQ(view.GetBrowserStatus(), CWebPublicize::BROWSER_STATUS_COMPLETE);
    const INT nShown = view.GetLoadingStep();
    WebTest::Pump(300);
    EXPECT_EQ(view.GetLoadingStep(), nShown) << "a shown page stops it";
    view.DestroyWindow();
}

// ---- The status machine, driven by the control's events

enum Event { BEFORE, ERROR_, COMPLETE };

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct StatusCase
{
    const char* pszName;
    std::vector<Event> events;
    // The values match the BROWSER_STATUS_ constants: 0 is loading, 1 failed and 2 complete.
    BYTE cbStatus;
    bool bPageShown;   // the browser child on the page rectangle, else 0 x 0
    // In each row this is the opposite of bPageShown: the animation runs exactly while no page is
    // shown.
    bool bAnimating;
};

class WebStatusTest : public WebPublicizeTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(WebStatusTest, EventsGiveStatusPageAndAnimation)
{
    const StatusCase& c = GetParam();
    CRecordingView view;
    MakeView(ControlMode::StandIn, view);
    // A rectangle smaller than the view and away from its corner, so a child that merely filled
    // the view would not pass.
    view.m_rcPage = CRect(10, 20, 210, 120);
    view.Navigate(L"http://127.0.0.1/rule.html");
    ASSERT_NE(view.GetWebBrowser()->m_hWnd, nullptr) << "the browser child is made on the first navigation";
    EXPECT_EQ(view.GetWebBrowser()->GetDlgCtrlID(), 100);

    for (Event e : c.events)
    {
        VARIANT_BOOL bCancel = VARIANT_FALSE;
        if (e == BEFORE)
            view.OnBeforeNavigate2(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &bCancel);
        else if (e == ERROR_)
            view.OnNavigateError(nullptr, nullptr, nullptr, nullptr, &bCancel);
        else
            view.OnDocumentComplete(nullptr, nullptr);
        EXPECT_EQ(bCancel, VARIANT_FALSE) << "no navigation is cancelled";
    }
    EXPECT_EQ(view.GetBrowserStatus(), c.cbStatus);
    // 0xFF is no status, so a view that reported nothing fails here instead of calling back() on
    // an empty list.
    EXPECT_EQ(view.m_Reported.empty() ? 0xFF : view.m_Reported.back(), c.cbStatus) << "the view was told";

    // GetWindowRect answers in screen coordinates, while m_rcPage is in the view's own, hence the
    // conversion before comparing.
    CRect rcChild;
    view.GetWebBrowser()->GetWindowRect(&rcChild);
    view.ScreenToClient(&rcChild);
    if (c.bPageShown)
        EXPECT_EQ(rcChild, view.m_rcPage) << "the page on GetWebBrowserRect";
    else
        EXPECT_EQ(rcChild.Size(), CSize(0, 0));

    // Resizing keeps the rule: the page follows the rectangle, a loading one stays 0 x 0.
    view.m_rcPage = CRect(5, 5, 105, 55);
    // The size has to change for the view to lay itself out again, and m_rcPage is changed
    // beforehand so that this layout already reads the new rectangle.
    view.SetWindowPos(nullptr, 0, 0, kWidth - 40, kHeight - 40, SWP_NOMOVE | SWP_NOZORDER);
    view.GetWebBrowser()->GetWindowRect(&rcChild);
    view.ScreenToClient(&rcChild);
    if (c.bPageShown)
        EXPECT_EQ(rcChild, view.m_rcPage);
    else
        EXPECT_EQ(rcChild.Size(), CSize(0, 0)) << "resizing while not complete keeps the child hidden";

    const INT nStep = view.GetLoadingStep();
    WebTest::Pump(350);
    EXPECT_EQ(view.GetLoadingStep() != nStep, c.bAnimating) << "animation timer";
    view.DestroyWindow();
}

// A completion after an error leaves the status at 1, since a failed navigation can still end in a
// document. Only the next start clears the error: BEFORE, ERROR_, BEFORE, COMPLETE goes through 0,
// 1, 0 and ends at 2.
INSTANTIATE_TEST_SUITE_P(
    Events, WebStatusTest,
    ::testing::Values(
        StatusCase{"Loading", {BEFORE}, 0, false, true},
        StatusCase{"Failed", {BEFORE, ERROR_}, 1, false, true},
        StatusCase{"Complete", {BEFORE, COMPLETE}, 2, true, false},
        StatusCase{"CompleteAfterErrorStaysFailed", {BEFORE, ERROR_, COMPLETE}, 1, false, true},
        StatusCase{"NextNavigationLoadsAgain", {BEFORE, ERROR_, COMPLETE, BEFORE}, 0, false, true},
        StatusCase{"NextNavigationCompletes", {BEFORE, ERROR_, BEFORE, COMPLETE}, 2, true, false},
        StatusCase{"ReloadOfACompletePage", {BEFORE, COMPLETE, BEFORE}, 0, false, true},
        StatusCase{"ErrorWithoutStartAnimatesToo", {ERROR_}, 1, false, true}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.pszName); });

// The control's own calling form: arguments last first, by reference, for child 100 only.
TEST_F(WebPublicizeTest, ControlEventsReachTheHandlersOnlyFromTheBrowserChild)
{
    CRecordingView view;
    MakeView(ControlMode::StandIn, view);
    view.Navigate(L"http://127.0.0.1/");

    VARIANT_BOOL bCancel = VARIANT_FALSE;
    VARIANT url;
    ::VariantInit(&url);
    url.vt = VT_BSTR;
    // url owns this string until it is cleared at the end. The argument array only points at url,
    // so url must outlive the calls.
    url.bstrVal = ::SysAllocString(L"http://127.0.0.1/");
    std::vector<VARIANT> args(7);
    for (VARIANT& a : args)
        ::VariantInit(&a);
    // DISPPARAMS holds arguments in reverse, so with seven of them the first sits in args[6] and
    // the second, the address, in args[5].
    args[0].vt = VT_BOOL | VT_BYREF;   // Cancel, the last argument
    args[0].pboolVal = &bCancel;
    args[5].vt = VT_VARIANT | VT_BYREF;   // URL
    args[5].pvarVal = &url;
    DISPPARAMS before{args.data(), nullptr, 7, 0};
    // DocumentComplete takes two arguments, the browser object and the address. Starting at
    // args[5] reuses the address as the last one and the still empty args[6] as the first.
    DISPPARAMS complete{&args[5], nullptr, 2, 0};
    DISPPARAMS shortError{nullptr, nullptr, 0, 0};   // a peer that sends no arguments

    const BYTE cbBefore = view.GetBrowserStatus();
    // The event and its arguments are valid, so only the child number 101 can be the reason for
    // the refusal.
    EXPECT_FALSE(view.OnBrowserEvent(101, CWebPublicize::DISPID_DOCUMENTCOMPLETE, &complete));
    EXPECT_EQ(view.GetBrowserStatus(), cbBefore) << "another control's event changes nothing";
    EXPECT_FALSE(view.OnBrowserEvent(100, 0x7FFF, &complete)) << "an event the view does not take";

    EXPECT_TRUE(view.OnBrowserEvent(100, CWebPublicize::DISPID_BEFORENAVIGATE2, &before));
    EXPECT_EQ(view.GetBrowserStatus(), CWebPublicize::BROWSER_STATUS_LOADING);
    // With a count of 0 and a null array, the view must fall back to defaults for each argument
    // and still record the failure.
    EXPECT_TRUE(view.OnBrowserEvent(100, CWebPublicize::DISPID_NAVIGATEERROR, &shortError));
    EXPECT_EQ(view.GetBrowserStatus(), CWebPublicize::BROWSER_STATUS_FAILED);
    // A new start is needed because a completion straight after the error would leave the status
    // failed.
    EXPECT_TRUE(view.OnBrowserEvent(100, CWebPublicize::DISPID_BEFORENAVIGATE2, &before));
    // Through the browser window itself, as the site delivers them.
    EXPECT_TRUE(view.GetWebBrowser()->OnControlEvent(CWebPublicize::DISPID_DOCUMENTCOMPLETE, &complete, nullptr));
    EXPECT_EQ(view.GetBrowserStatus(), CWebPublicize::BROWSER_STATUS_COMPLETE);
    EXPECT_EQ(bCancel, VARIANT_FALSE);
    ::VariantClear(&url);
    view.DestroyWindow();
}

// ---- The loading animation

TEST_F(WebPublicizeTest, TheTimerStepsTheAnimationAndWrapsFrom19To0)
{
    CRecordingView view;
    MakeView(ControlMode::Missing, view);
    EXPECT_EQ(view.GetLoadingStep(), 0);
    // SendMessage runs the handler at once and no messages are pumped in this test, so the view's
    // real timer cannot add ticks of its own and the count is exact.
    for (int i = 1; i <= 19; ++i)
        view.SendMessage(WM_TIMER, CWebPublicize::IDI_LOADING);
    EXPECT_EQ(view.GetLoadingStep(), 19);
    // The twentieth tick takes the step from 19 back to 0.
    view.SendMessage(WM_TIMER, CWebPublicize::IDI_LOADING);
    EXPECT_EQ(view.GetLoadingStep(), 0);
    view.SendMessage(WM_TIMER, 7);
    EXPECT_EQ(view.GetLoadingStep(), 0) << "another timer does not move it";
    view.DestroyWindow();
}

class WebAnimationTest : public WebPublicizeTest, public ::testing::WithParamInterface<int>
{
};

// The moving part slides right by step x w1 / 20 and what passes the track's end comes
// back in at its start.
TEST_P(WebAnimationTest, TheMovingPartSitsWhereTheStepPutsIt)
{
    const int nStep = GetParam();
    const LoadingArt art = ReadLoadingArt();
    ASSERT_GT(art.w2, 0);
    CRecordingView view;
    MakeView(ControlMode::Missing, view);
    for (int i = 0; i < nStep; ++i)
        view.SendMessage(WM_TIMER, CWebPublicize::IDI_LOADING);

    const int cx = 400, cy = 200;
    // Drawing goes into an image of known size instead of the screen, so each column can be
    // compared without depending on what the desktop shows.
    CImage image;
    ASSERT_TRUE(image.Create(cx, cy, 32));
    // The view's paint method is called directly with a chosen status. The image's DC has to be
    // released again before the pixels are read.
    view.DrawPublicizeView(CDC::FromHandle(image.GetDC()), cx, cy, CWebPublicize::BROWSER_STATUS_LOADING);
    image.ReleaseDC();

    const int x0 = (cx - art.w1 - 20) / 2;
    const int y = (cy - art.h1) / 2 + art.h1 / 2;
    // c is how far the part has moved and d how much of it still fits before the track's end. With
    // w1 = 160, w2 = 40 and step 16, c = 128 and d = 32, so it covers columns 128 to 159 and its
    // last 8 pixels reappear in columns 0 to 7.
    const int c = nStep * art.w1 / 20;
    const int d = std::min(art.w2, art.w1 - c);
    int nWrong = 0;
    for (int x = x0; x < x0 + art.w1; ++x)
    {
        const bool bExpected = (x >= x0 + c && x < x0 + c + d) || (x >= x0 && x < x0 + art.w2 - d);
        if (IsMovingPart(WebTest::PixelAt(image, x, y)) != bExpected)
            ++nWrong;
    }
    // Two columns of tolerance allow for blended pixels at the edges of the moving part.
    EXPECT_LE(nWrong, 2) << "columns of the track where the moving part is or is not";
    EXPECT_FALSE(IsMovingPart(WebTest::PixelAt(image, x0 + art.w1 + 1, y))) << "nothing past the track";
    CWnd::DeleteTempMap();
    view.DestroyWindow();
}

// The values take in both ends of the range. The part begins to wrap at the first step where c +
// w2 passes w1, which depends on the pictures' sizes.
INSTANTIATE_TEST_SUITE_P(Steps, WebAnimationTest, ::testing::Values(0, 1, 10, 15, 16, 17, 19));

TEST_F(WebPublicizeTest, ADerivedViewPaintsItsOwnWaitingPicture)
{
    class CRedView : public CWebPublicize
    {
    public:
        // Starts at a value that is no status, so the check below also proves that the override
        // was called.
        BYTE m_cbSeen = 0xFF;
        void DrawPublicizeView(CDC* pDC, int cx, int cy, BYTE cbStatus) override
        {
            m_cbSeen = cbStatus;
            pDC->FillSolidRect(0, 0, cx, cy, RGB(200, 0, 0));
        }
    } view;
    WebTest::UseControls(ControlMode::Missing);
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &m_Parent, 8));
    view.Navigate(L"http://127.0.0.1/");
    KivTest::CCapture shot = Shoot(view, L"web_derived_view.png");
    EXPECT_EQ(view.m_cbSeen, CWebPublicize::BROWSER_STATUS_FAILED) << "the view is told the status it paints";
    // No pixel may differ from the red by more than the tolerance of 8, so the base class has
    // drawn nothing of its own over or beside it.
    EXPECT_EQ(shot.CountInk(RGB(200, 0, 0), 8), 0) << "the whole view is the derived picture";
    view.DestroyWindow();
}

TEST_F(WebPublicizeTest, RepeatedViewsLeaveNoGdiObjectsBehind)
{
    auto cycle = [&](ControlMode eMode) {
        CRecordingView view;
        MakeView(eMode, view);
        view.Navigate(L"http://127.0.0.1/");
        // Cancel is null here, unlike in the other tests, so the handler has to cope without a
        // place to write its answer.
        view.OnBeforeNavigate2(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        view.RedrawWindow();
        view.SendMessage(WM_TIMER, CWebPublicize::IDI_LOADING);
        view.OnDocumentComplete(nullptr, nullptr);
        view.DestroyWindow();
        CWnd::DeleteTempMap();
    };
    for (ControlMode eMode : {ControlMode::Missing, ControlMode::StandIn})
    {
        // One cycle runs before counting, so that objects made once and then kept belong to the
        // starting figure.
        cycle(eMode);
        const DWORD dwBefore = KivTest::GdiObjectCount();
        for (int i = 0; i < 20; ++i)
            cycle(eMode);
        // A single object left by each of the 20 cycles would add 20, far above the allowance of 2
        // for unrelated changes.
        EXPECT_LE(KivTest::GdiObjectCount(), dwBefore + 2);
    }
}

// ---- The web address rule and the site setting

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesPass)
{
    struct Case
    {
        LPCWSTR pszAddress;
        bool bWeb;
    } cases[] = {
        {L"http://127.0.0.1/a.html", true},  {L"HTTPS://example.test", true}, {L"https://h/p?q=1", true},
        {nullptr, false},                    {L"", false},                    {L"http://", false},
        {L"https:///path", false},           {L"file:///C:/x.html", false},   {L"javascript:alert(1)", false},
        {L"C:\\Windows\\notepad.exe", false}, {L"httpx://h", false},           {L"http://h/a b", false},
        {L"http://h/\r\ncalc", false},       {L" http://h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWebAddress(c.pszAddress), c.bWeb) << (c.pszAddress ? c.pszAddress : L"(null)");
}

class WebSiteSettingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strOldKey = CKivRegKey::GetApplicationKey();
        // The switch comes before the deletion because GetRootPath is to name the tests' own key
        // by then, not the application's.
        ASSERT_TRUE(CKivRegKey::SetApplicationKey(L"KivCommonkitWebTests"));
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CKivRegKey::GetRootPath());
    }
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CKivRegKey::GetRootPath());
        // Restored last, since the deletion above still has to find the tests' key.
        CKivRegKey::SetApplicationKey(m_strOldKey.c_str());
    }
    std::wstring m_strOldKey;
};

TEST_F(WebSiteSettingTest, TheSiteAddressIsTheSettingWhenItIsAWebAddress)
{
    // Nothing is stored yet, because SetUp emptied the key; this is the fallback that the refused
    // values below must also give.
    EXPECT_EQ(CDlgBrowser::GetSiteAddress(), CString(L"http://127.0.0.1")) << "built-in";
    struct Case
    {
        LPCWSTR pszStored;
        LPCWSTR pszSite;
    } cases[] = {
        {L"https://games.test", L"https://games.test"},
        {L"http://games.test/", L"http://games.test"},
        {L"file:///C:/evil.html", L"http://127.0.0.1"},
        {L"games.test", L"http://127.0.0.1"},
    };
    for (const Case& c : cases)
    {
        CKivRegKey key;
        ASSERT_TRUE(key.OpenRegKey(L"Option\\Web", true));
        ASSERT_TRUE(key.WriteString(L"SiteAddress", c.pszStored));
        // The answer has to change from row to row within one process, so the address is read from
        // the setting at each call and not kept from the first.
        EXPECT_EQ(CDlgBrowser::GetSiteAddress(), CString(c.pszSite)) << c.pszStored;
    }
}

// ---- The skinned browser window

struct DialogProbe
{
    // Filled by the timer callback while the dialog is open. It holds plain copies because the
    // window is gone by the time the test compares them.
    CSize szWindow;
    CRect rcView;
    BYTE cbStatus = 0xFF;
    bool bEscapeClosed = false;
    bool bOkClosed = false;
    CString strTitle;
};

// A timer callback has no parameter for the caller's data, so the test passes its objects through
// these two pointers. They must be set before the timer can fire and are cleared once the dialog
// has returned.
DialogProbe* g_pProbe = nullptr;
CDlgBrowser* g_pDialog = nullptr;

// Runs inside the dialog's modal loop. The timer repeats and belongs to no window, so it is
// stopped by its number first and the probe runs only once.
void CALLBACK ProbeDialog(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(nullptr, nID);
    CDlgBrowser& dlg = *g_pDialog;
    CRect rc;
    dlg.GetWindowRect(&rc);
    g_pProbe->szWindow = rc.Size();
    dlg.GetBrowserView()->GetWindowRect(&g_pProbe->rcView);
    dlg.ScreenToClient(&g_pProbe->rcView);
    g_pProbe->cbStatus = dlg.GetBrowserView()->GetBrowserStatus();
    g_pProbe->strTitle = dlg.GetWindowText();
    // Escape and OK must not end it; a close does.
    MSG msg{dlg.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    // PreTranslateMessage returns true when it has consumed the key, so the result is inverted: a
    // swallowed Escape leaves this false.
    g_pProbe->bEscapeClosed = !dlg.PreTranslateMessage(&msg);
    dlg.OnOK();
    g_pProbe->bOkClosed = !dlg.IsInModalLoop();
    // Posted and not sent, so this callback finishes with the dialog before it closes. Without the
    // close the modal call in the test would not return.
    dlg.PostMessage(WM_CLOSE);
}

class DlgBrowserTest : public WebWindowTest, public ::testing::WithParamInterface<CSize>
{
protected:
    void SetUp() override
    {
        WebWindowTest::SetUp();
        // Static, so the two managers are built once at the first test and are then shared by the
        // later ones until the process ends.
        static CSkinRenderManager s_Render;
        static CSkinResourceManager s_Resource;
    }
};

TEST_P(DlgBrowserTest, TheWindowKeepsOrTakesItsSizeAndHoldsTheViewInsideTheFrame)
{
    const CSize szWanted = GetParam();
    WebTest::UseControls(ControlMode::Missing);
    DialogProbe probe;
    CDlgBrowser dlg;
    g_pProbe = &probe;
    g_pDialog = &dlg;
    ::SetTimer(nullptr, 0, 300, ProbeDialog);
    // Does not return until the dialog is closed, which is why the timer is started beforehand.
    // Its 300 ms give the window time to come up and the navigation time to fail.
    const INT_PTR nResult = dlg.CreateBrowserControl(L"游戏规则", L"Rule.html", szWanted);
    g_pProbe = nullptr;
    g_pDialog = nullptr;
    EXPECT_NE(nResult, -1) << "Commonkit's template 2007 was found";
    EXPECT_EQ(probe.strTitle, CString(L"游戏规则"));
    EXPECT_EQ(probe.cbStatus, CWebPublicize::BROWSER_STATUS_FAILED) << "no control: a failed page, no prompt";
    EXPECT_FALSE(probe.bEscapeClosed) << "Escape is swallowed";
    EXPECT_FALSE(probe.bOkClosed) << "OK does nothing";

    // A wanted size counts only if both sides are positive, so 640 x 0 is treated like 0 x 0 and
    // gives the template's size.
    if (szWanted.cx > 0 && szWanted.cy > 0)
    {
        EXPECT_EQ(probe.szWindow, szWanted);
    }
    else
    {
        // The template's 352 x 318 dialog units at the skin's fixed font.
        EXPECT_GT(probe.szWindow.cx, 352);
        EXPECT_GT(probe.szWindow.cy, 318);
    }
    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    // The view begins at the inner corner of the skin's frame and fills what the borders leave.
    // With side borders of 3, for example, a window 500 wide leaves a view of 494.
    EXPECT_EQ(probe.rcView.TopLeft(), CPoint(frame.nLBorder, frame.nTBorder));
    EXPECT_EQ(probe.rcView.Width(), probe.szWindow.cx - frame.nLBorder - frame.nRBorder);
    EXPECT_EQ(probe.rcView.Height(), probe.szWindow.cy - frame.nTBorder - frame.nBBorder);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DlgBrowserTest, ::testing::Values(CSize(0, 0), CSize(500, 400), CSize(640, 0)),
                         [](const ::testing::TestParamInfo<CSize>& info) {
                             // Builds names such as W640H0. A negative side would bring in a minus
                             // sign, which is not allowed in a test name.
                             return "W" + std::to_string(info.param.cx) + "H" + std::to_string(info.param.cy);
                         });

} // namespace
