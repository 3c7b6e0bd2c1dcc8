// The Flash host on a machine without the player: creation fails cleanly and leaves an
// empty layered window; nothing else it does is harmful. A stand-in player registered in
// this process for the player's class shows the finish rule.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WebTestSupport.h"
#include "lobby-controls/web/FlashControl.h"
#include "tests/support/Capture.h"

namespace {

// An owner that answers IFlashControlSink and counts what it is asked and told.
class CFlashOwner : public IFlashControlSink
{
public:
    // Runs parallel to m_Versions: entry i of both comes from the same query.
    std::vector<GUID> m_Asked;
    std::vector<DWORD> m_Versions;
    int m_nFinished = 0;
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD dwVersion) override
    {
        // Recorded before the match is tested, so refused queries count too and a test can tell
        // one question from several.
        m_Asked.push_back(guid);
        m_Versions.push_back(dwVersion);
        return InterfaceMatches(guid, dwVersion, IID_IFlashControlSink) ? static_cast<IFlashControlSink*>(this)
                                                                        : nullptr;
    }
    void OnEventFlashFinish() override { ++m_nFinished; }
};

// The background that must show through; a capture counts pixels that differ from it.
const COLORREF kParentColour = RGB(0, 160, 60);

// Gives the parent window a solid known background, so anything painted over it can be found in a
// capture.
class FlashControlTest : public WebWindowTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already use the parent window.
        WebWindowTest::SetUp();
        ASSERT_TRUE(m_Brush.CreateSolidBrush(kParentColour));
        ::SetClassLongPtrW(m_Parent.m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(m_Brush.m_hObject));
        // A new class brush shows only at the next erase. Erasing and updating at once puts the
        // colour on screen before a test captures it.
        m_Parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // The class must let go of the brush here, while it still exists: m_Brush is destroyed after
    // TearDown, and a later erase would use a dead handle.
    void TearDown() override
    {
        ::SetClassLongPtrW(m_Parent.m_hWnd, GCLP_HBRBACKGROUND, 0);
        WebWindowTest::TearDown();
    }
    // Owns the brush handle that the window class borrows between SetUp and TearDown.
    CBrush m_Brush;
};

TEST_F(FlashControlTest, WithoutThePlayerCreationFailsAndLeavesAnEmptyLayeredWindow)
{
    CFlashOwner owner;
    CFlashControl flash;
    // Taken before creation, so the later comparison sees just the windows that this test added.
    const int nTopLevel = WebTest::VisibleTopLevelWindows();
    // Screen coordinates, 300 by 300, since the control's window is a popup.
    const CRect rc(kLeft + 90, kTop + 10, kLeft + 390, kTop + 310);
    EXPECT_FALSE(flash.CreateControl(&m_Parent, rc, &owner)) << "no player on this machine";

    // Creation reported failure, yet its window must still exist; the checks below separate the
    // two, with a window handle but no control.
    const HWND hWnd = flash.GetFlashActiveX().GetControlWnd();
    ASSERT_NE(hWnd, nullptr) << "the layered window stays";
    EXPECT_FALSE(flash.GetFlashActiveX().HasControl());
    WCHAR szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, ARRAYSIZE(szClass));
    EXPECT_STREQ(szClass, L"KivFalshClass");
    EXPECT_TRUE(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    // WS_VISIBLE is in the mask but not in the expected value, so this also checks that the window
    // starts hidden.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE)) & (WS_POPUP | WS_CLIPSIBLINGS | WS_VISIBLE),
              static_cast<DWORD>(WS_POPUP | WS_CLIPSIBLINGS));
    EXPECT_EQ(::GetWindow(hWnd, GW_OWNER), m_Parent.m_hWnd);
    // The window must belong to the library's module, not to the test program.
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(hWnd, GWLP_HINSTANCE)), WebTest::CommonkitModule());
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    EXPECT_EQ(rcWindow, rc);
    ASSERT_EQ(owner.m_Asked.size(), 1u) << "the owner was asked for its sink once";
    EXPECT_TRUE(IsEqualGUID(owner.m_Asked[0], IID_IFlashControlSink));
    EXPECT_EQ(owner.m_Versions[0], KIV_INTERFACE_VERSION);

    // A different rectangle is passed on purpose: if the second call moved or rebuilt the window,
    // the handle or position checks below would show it.
    EXPECT_FALSE(flash.CreateControl(&m_Parent, CRect(0, 0, 50, 50), &owner)) << "a second creation";
    EXPECT_EQ(flash.GetFlashActiveX().GetControlWnd(), hWnd) << "changes nothing";
    ::GetWindowRect(hWnd, &rcWindow);
    EXPECT_EQ(rcWindow, rc);
    // Still one query, so the refused second call did not reach the owner.
    EXPECT_EQ(owner.m_Asked.size(), 1u);

    // Shown and moved, the failed control shows nothing over its owner.
    flash.ShowControl(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    // The last two numbers are width and height: 200 and 150 from an offset of 40, 20 end at 240,
    // 170.
    flash.SetPosition(kLeft + 40, kTop + 20, 200, 150, SWP_NOACTIVATE);
    ::GetWindowRect(hWnd, &rcWindow);
    EXPECT_EQ(rcWindow, CRect(kLeft + 40, kTop + 20, kLeft + 240, kTop + 170));
    // Lets pending messages and painting finish before the screen is read.
    WebTest::Pump(200);
    KivTest::CCapture shot = KivTest::CaptureScreen(rcWindow);
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\flash_failed_shown.png");
    // Even one pixel that differs from the parent's colour counts as something drawn by the
    // control.
    EXPECT_EQ(shot.CountInk(kParentColour, 24), 0)
        << "the owner shows through the empty layered window";
    // One more than before is the control's own window; a message box would make it two.
    EXPECT_EQ(WebTest::VisibleTopLevelWindows(), nTopLevel + 1) << "the (empty) window and no prompt";

    // No movie can be loaded or played; nothing is ever drawn and the owner is never told.
    EXPECT_FALSE(flash.LoadMovieFile(L"C:\\movie.swf"));
    EXPECT_FALSE(flash.LoadMovieFile(nullptr));
    flash.PlayMovie();
    flash.ReplayMovie();
    flash.StopMovie();
    // The site is called directly, as a player would call it, to show that it copes with having no
    // control behind it.
    CFlashActiveX& site = flash.GetFlashActiveX();
    RECT rcDirty = {0, 0, 10, 10};
    EXPECT_EQ(site.InvalidateRect(&rcDirty, FALSE), S_OK);
    // Null arguments are acceptable here because there is no control to draw.
    site.DrawControl(nullptr, nullptr, FALSE);
    EXPECT_EQ(owner.m_nFinished, 0);
    // With no player to ask, the frame count is 0 rather than an error.
    EXPECT_EQ(site.GetTotalFrames(), 0);

    flash.ShowControl(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(hWnd));
}

TEST_F(FlashControlTest, ABeforeCreationControlAndAnOwnerWithoutSinkAreHarmless)
{
    {
        // Kept in its own scope so that destroying a control that was never created is exercised
        // as well.
        CFlashControl flash;   // never created
        flash.ShowControl(SW_SHOW);
        flash.SetPosition(0, 0, 10, 10, 0);
        flash.PlayMovie();
        EXPECT_FALSE(flash.LoadMovieFile(L"C:\\movie.swf"));
        EXPECT_EQ(flash.GetFlashActiveX().GetControlWnd(), nullptr);
    }
    // Refuses each query but counts it, to show that the sink was asked for and its absence
    // accepted.
    struct CNoSink : public IUnknownEx
    {
        int m_nAsked = 0;
        void Release() override {}
        void* QueryInterface(REFGUID, DWORD) override
        {
            ++m_nAsked;
            return nullptr;
        }
    } other;
    CFlashControl flash;
    EXPECT_FALSE(flash.CreateControl(&m_Parent, CRect(0, 0, 300, 300), &other));
    EXPECT_EQ(other.m_nAsked, 1);
    // Drawing with neither a player nor a sink must not follow a null pointer.
    flash.GetFlashActiveX().DrawControl(nullptr, nullptr, FALSE);
    CFlashControl unowned;
    EXPECT_FALSE(unowned.CreateControl(nullptr, CRect(0, 0, 300, 300), nullptr)) << "no owner, no sink: still clean";
    // The window is made even without a parent to own it.
    EXPECT_NE(unowned.GetFlashActiveX().GetControlWnd(), nullptr);
}

// What the player would get back from its site.
TEST_F(FlashControlTest, TheSiteAnswersThePlayerAsAWindowlessTransparentHost)
{
    CFlashControl flash;
    // The result is not checked: this test needs just the site and its window, and both exist
    // after a failed creation.
    flash.CreateControl(&m_Parent, CRect(0, 0, 300, 200), nullptr);
    CFlashActiveX& site = flash.GetFlashActiveX();
    const HWND hWnd = site.GetControlWnd();
    ASSERT_NE(hWnd, nullptr);

    struct Case
    {
        const IID* pIid;
        HRESULT hr;
    } cases[] = {
        {&IID_IUnknown, S_OK},
        {&IID_IOleInPlaceSite, S_OK},
        {&IID_IOleInPlaceSiteEx, S_OK},
        {&IID_IOleInPlaceSiteWindowless, S_OK},
        {&DIID_KivShockwaveFlashEvents, S_OK},
        {&IID_IOleContainer, E_NOINTERFACE},
        {&IID_IOleInPlaceFrame, E_NOINTERFACE},
    };
    for (const Case& c : cases)
    {
        // Starts as a non-null marker, so a refusal that forgets to clear the output pointer fails
        // the check below.
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(site.QueryInterface(*c.pIid, &p), c.hr);
        EXPECT_EQ(p != nullptr, c.hr == S_OK);
        // Gives back the reference that a successful query adds.
        if (p)
            static_cast<IUnknown*>(p)->Release();
    }

    HWND hGot = nullptr;
    EXPECT_EQ(site.GetWindow(&hGot), S_OK);
    EXPECT_EQ(hGot, hWnd);
    // Both start as non-null markers, so the null checks prove that the site wrote to them.
    IOleInPlaceFrame* pFrame = reinterpret_cast<IOleInPlaceFrame*>(1);
    IOleInPlaceUIWindow* pDoc = reinterpret_cast<IOleInPlaceUIWindow*>(1);
    RECT rcPos = {}, rcClip = {};
    OLEINPLACEFRAMEINFO info = {};
    EXPECT_EQ(site.GetWindowContext(&pFrame, &pDoc, &rcPos, &rcClip, &info), S_OK);
    EXPECT_EQ(pFrame, nullptr);
    EXPECT_EQ(pDoc, nullptr);
    // Position and clip both cover the whole 300 by 200 window, starting at 0, 0.
    EXPECT_EQ(CRect(rcPos), CRect(0, 0, 300, 200));
    EXPECT_EQ(CRect(rcClip), CRect(0, 0, 300, 200));
    EXPECT_EQ(info.hwndFrame, hWnd);
    EXPECT_FALSE(info.fMDIApp);
    // Starts TRUE so that the FALSE below must come from the site.
    BOOL bNoRedraw = TRUE;
    EXPECT_EQ(site.OnInPlaceActivateEx(&bNoRedraw, 0), S_OK);
    EXPECT_FALSE(bNoRedraw) << "the player redraws on activation";
    EXPECT_EQ(site.CanWindowlessActivate(), S_OK);
    HDC hDC = reinterpret_cast<HDC>(1);
    // S_FALSE is a success code, so the exact value is compared; a SUCCEEDED test could not tell
    // it from S_OK.
    EXPECT_EQ(site.GetDC(nullptr, 0, &hDC), S_FALSE) << "the player draws only where the host asks";
    IOleContainer* pContainer = reinterpret_cast<IOleContainer*>(1);
    EXPECT_EQ(site.GetContainer(&pContainer), E_NOINTERFACE);
    EXPECT_EQ(pContainer, nullptr);
}

// ---- A stand-in player, registered for the player's class in this process only

class CStandInPlayer : public IOleObject, public IViewObject, public IDispatch, public IPersistStorage
{
public:
    // Ids in call order. The finish test clears the list before each update to see what that
    // update alone called.
    std::vector<DISPID> m_Calls;
    std::vector<std::wstring> m_Texts;   // BSTR arguments, in call order
    // The last verb received; DoVerb does nothing else with it.
    LONG m_nVerb = 0;
    // The test sets this before an update, and Invoke reports it when the host asks for id 128.
    long m_nFrame = 0;
    // Reported for id 124. With 50 frames counted from 0, the last one is 49.
    long m_nTotal = 50;
    int m_nDraws = 0;

    // IUnknown (the test owns the object)
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // IUnknown is inherited through four bases, so one of them must be chosen. COM identity
        // needs the same pointer each time, and the IOleObject base serves for it.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleObject))
            *ppv = static_cast<IOleObject*>(this);
        else if (IsEqualIID(riid, IID_IViewObject))
            *ppv = static_cast<IViewObject*>(this);
        else if (IsEqualIID(riid, IID_IPersistStorage))
            *ppv = static_cast<IPersistStorage*>(this);
        else if (IsEqualIID(riid, IID_KivIShockwaveFlash) || IsEqualIID(riid, IID_IDispatch))
            *ppv = static_cast<IDispatch*>(this);
        else
            return E_NOINTERFACE;
        // No AddRef is needed here, as the counts below are constants.
        return S_OK;
    }
    // Fixed counts: no number of releases destroys the object, which lives inside the test's
    // factory. It must therefore outlive the host's pointers to it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override
    {
        // Kept so that the test can check how the host activated the player.
        m_nVerb = iVerb;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* pdw) override
    {
        *pdw = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IPersistStorage: the system's object creation starts the player on the host's storage
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* pClsid) override
    {
        *pClsid = CLSID_KivShockwaveFlash;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    // Must succeed, or creation through the system would fail before the host gets its object.
    HRESULT STDMETHODCALLTYPE InitNew(IStorage*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Load(IStorage*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Save(IStorage*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HandsOffStorage() override { return S_OK; }

    // IViewObject
    HRESULT STDMETHODCALLTYPE Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECTL, LPCRECTL,
                                   BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override
    {
        // Counts the request and paints nothing, so the tests judge drawing by number, not by
        // pixels.
        ++m_nDraws;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetAdvise(DWORD, DWORD, IAdviseSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }

    // IDispatch: IShockwaveFlash by its published ids
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Lookup by name fails, so the host can reach the player's members by numeric id alone.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* pParams, VARIANT* pResult,
                                     EXCEPINFO*, UINT*) override
    {
        // Logged before the id is looked at, so ids with no special answer appear too.
        m_Calls.push_back(dispid);
        // DISPPARAMS stores arguments last first, so walking down from the end restores call
        // order. The test comes before the decrement: two arguments visit 1, then 0, and none
        // skips the loop although the index is unsigned.
        for (UINT i = pParams ? pParams->cArgs : 0; i-- > 0;)
            if (pParams->rgvarg[i].vt == VT_BSTR)
                m_Texts.push_back(pParams->rgvarg[i].bstrVal);
        // The result is optional, and callers that want no value pass null. Ids other than the two
        // below answer 0.
        if (pResult)
        {
            pResult->vt = VT_I4;
            pResult->lVal = dispid == 124 ? m_nTotal : dispid == 128 ? m_nFrame : 0;
        }
        // Unknown ids succeed as well, so a host call that the tests do not care about does not
        // stop it.
        return S_OK;
    }
};

class CStandInFactory : public IClassFactory
{
public:
    // The single player behind each creation, reachable from the test so that it can set frames
    // and read the log.
    CStandInPlayer m_Player;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // A class factory offers just these two interfaces; the player's own come from
        // CreateInstance.
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory))
            return E_NOINTERFACE;
        *ppv = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID riid, void** ppv) override
    {
        // Creates nothing: it hands out the shared player, so state left by one creation is still
        // there for the next. The outer object is ignored.
        return m_Player.QueryInterface(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// One run of the finish rule: what the player reports at each update, and when the host should
// call it over.
struct FinishCase
{
    const char* pszName;
    std::vector<long> frames;   // the player's frame at each update
    int nFinishAt;              // the first update (from 1) that finishes, 0 for none
};

class FlashFinishTest : public FlashControlTest, public ::testing::WithParamInterface<FinishCase>
{
protected:
    void SetUp() override
    {
        // The registration below needs COM ready on this thread and the fixture in place, so the
        // base set-up comes first.
        FlashControlTest::SetUp();
        // In-process registration makes the system's creation call find this factory instead of an
        // installed player. Multiple use keeps it available after the first creation.
        ASSERT_EQ(::CoRegisterClassObject(CLSID_KivShockwaveFlash, &m_Factory, CLSCTX_INPROC_SERVER,
                                          REGCLS_MULTIPLEUSE, &m_dwCookie),
                  S_OK);
    }
    // Undoes SetUp in reverse: the class is revoked while the factory still exists, before the
    // base tears down.
    void TearDown() override
    {
        ::CoRevokeClassObject(m_dwCookie);
        FlashControlTest::TearDown();
    }
    CStandInFactory m_Factory;
    // Identifies the registration for the revoke call.
    DWORD m_dwCookie = 0;
};

// Plays a list of frames by hand: each InvalidateRect stands for one update by the player, and the
// test notes the first one after which the owner has been told.
TEST_P(FlashFinishTest, TheMovieFinishesAtItsLastFrameOrAfterTwentyStillUpdates)
{
    const FinishCase& c = GetParam();
    // The same object that the host receives from the factory, so changes made here are what it
    // reads next.
    CStandInPlayer& player = m_Factory.m_Player;
    CFlashOwner owner;
    CFlashControl flash;
    ASSERT_TRUE(flash.CreateControl(&m_Parent, CRect(0, 0, 300, 300), &owner)) << "the stand-in player starts";
    EXPECT_EQ(player.m_nVerb, OLEIVERB_UIACTIVATE);
    ASSERT_FALSE(player.m_Texts.empty());
    // The last text sent during creation.
    EXPECT_EQ(player.m_Texts.back(), L"transparent") << "window mode";
    CFlashActiveX& site = flash.GetFlashActiveX();

    // An update before loading must neither draw nor finish. It also must not disturb the counts
    // checked after the loop.
    site.InvalidateRect(nullptr, FALSE);
    EXPECT_EQ(player.m_nDraws, 0) << "nothing is drawn before a movie is loaded";
    EXPECT_EQ(owner.m_nFinished, 0);

    ASSERT_TRUE(flash.LoadMovieFile(L"C:\\movies\\win.swf"));
    EXPECT_EQ(player.m_Texts.back(), L"C:\\movies\\win.swf");
    // The host gets this figure from the player, which answers m_nTotal.
    EXPECT_EQ(site.GetTotalFrames(), 50);

    // Stays 0 if no update finishes, matching the meaning of nFinishAt.
    int nFirstFinish = 0;
    for (size_t i = 0; i < c.frames.size(); ++i)
    {
        // Set before the update, because the host reads the frame while handling it.
        player.m_nFrame = c.frames[i];
        // Without this, a stop call from an earlier update would be found again.
        player.m_Calls.clear();
        site.InvalidateRect(nullptr, FALSE);
        // Id 126 is the call taken as stopping the movie.
        const bool bStopped = std::find(player.m_Calls.begin(), player.m_Calls.end(), 126) != player.m_Calls.end();
        // Records just the first finish; later updates in the same run leave it alone.
        if (owner.m_nFinished && !nFirstFinish)
        {
            nFirstFinish = static_cast<int>(i) + 1;
            EXPECT_TRUE(bStopped) << "the movie is stopped when it finishes";
        }
        // A stop without telling the owner would be a fault, so it is checked at each update until
        // the finish.
        if (!owner.m_nFinished)
        {
            EXPECT_FALSE(bStopped) << "update " << i + 1;
        }
    }
    EXPECT_EQ(nFirstFinish, c.nFinishAt);
    // Drawing goes on after the finish: the case with 22 updates finishes at 21 and still expects
    // 22 draws.
    EXPECT_EQ(player.m_nDraws, static_cast<int>(c.frames.size())) << "every update draws";
}

// Builds evenly spaced frames: (0, 3, 1) gives 0, 1, 2, and a step of 0 repeats one frame, as (7,
// 3, 0) gives 7, 7, 7.
std::vector<long> Frames(long nFirst, int nCount, long nStep)
{
    std::vector<long> v;
    for (int i = 0; i < nCount; ++i)
        v.push_back(nFirst + i * nStep);
    return v;
}

// The cases sit on both sides of each limit. Frame 49 of 50 finishes at once, here on the fourth
// update. For a still movie the first update shows frame 7 and the next twenty repeat it, so 21
// finishes, while 20 updates hold nineteen repeats and do not. The moving case stops at frame 29,
// short of the end.
INSTANTIATE_TEST_SUITE_P(
    Frames, FlashFinishTest,
    ::testing::Values(FinishCase{"Moving", Frames(0, 30, 1), 0},
                      FinishCase{"LastFrame", {46, 47, 48, 49}, 4},
                      FinishCase{"TwentyStillUpdates", Frames(7, 22, 0), 21},
                      FinishCase{"NineteenStillUpdates", Frames(7, 20, 0), 0},
                      FinishCase{"StillThenMovingStartsOver", [] {
                                     // Fifteen updates at 7 make 14 repeats, then sixteen at 8
                                     // make 15. Together they pass twenty, but neither run does
                                     // alone, so a finish here would mean that the count was not
                                     // restarted when the frame changed.
                                     std::vector<long> v = Frames(7, 15, 0);
                                     v.push_back(8);
                                     // These follow the single 8 pushed above, so all fifteen are
                                     // repeats.
                                     for (long f : Frames(8, 15, 0))
                                         v.push_back(f);
                                     return v;
                                 }(), 0}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.pszName); });

} // namespace
