// The application's start-up as a game meets it: the global units stand before the frame
// window object is asked for, the engine is made (for the frame version) before the frame
// window exists, and it starts once the frame window is the shown main window; each
// failure names its step (an engine without its view fails the service's start), and the
// parts made before it are let go; the exit frees Facet's custom-face manager. Runs the real
// kernel in single mode (no lobby on the command line).
#include <windows.h>

#include "avatars/CustomFaceManager.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellApp.h"
#include "game-frame/app/TableshellEngine.h"
#include "game-frame/app/TableshellWnd.h"
#include "game-frame/view/TableshellViewGDI.h"
#include "tests/download/DownloadTestSupport.h"
#include "tests/game-frame/app/QuietEngine.h"
#include "tests/groundwork/RegistryFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Journal
{
    std::vector<std::string> steps;
    std::vector<std::wstring> failures;
    int nWndDeleted = 0;
    int nEngineDeleted = 0;
};

bool KernelRegistered()
{
    return CGlobalUnits::GetInstance()->QueryGlobalModule(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel,
                                                          KIV_INTERFACE_VERSION) != nullptr;
}

class CJournalWnd : public CTableshellWnd
{
public:
    explicit CJournalWnd(Journal& journal) : m_Journal(journal) {}
    ~CJournalWnd() override { ++m_Journal.nWndDeleted; }
    Journal& m_Journal;
};

class CJournalEngine : public CQuietEngine
{
public:
    CJournalEngine(Journal& journal, bool bStarts, bool bWithView)
        : m_Journal(journal), m_bStarts(bStarts), m_pView(bWithView ? new CTableshellViewGDI : nullptr)
    {
    }
    ~CJournalEngine() override
    {
        delete m_pView;
        ++m_Journal.nEngineDeleted;
    }

    bool OnInitClientEngine() override
    {
        CWnd* pMain = AfxGetMainWnd();
        const bool bShownMain = pMain != nullptr && ::IsWindowVisible(pMain->m_hWnd) != FALSE &&
                                CGlobalUnits::GetInstance()->QueryGlobalModule(
                                    GLOBAL_MODULE_TABLESHELL_WND, IID_ITableshellWnd, KIV_INTERFACE_VERSION) ==
                                    static_cast<ITableshellWnd*>(static_cast<CTableshellWnd*>(pMain));
        const bool bChild = m_hWnd != nullptr && ::GetParent(m_hWnd) == pMain->m_hWnd &&
                            ::GetDlgCtrlID(m_hWnd) == int(kEngineWndID) && !::IsWindowVisible(m_hWnd);
        m_Journal.steps.push_back(std::string("engine init") + (bShownMain ? " main-shown" : "") +
                                  (bChild ? " child" : "") + (IsSingleMode() ? " single" : ""));
        return m_bStarts;
    }

    Journal& m_Journal;
    bool m_bStarts;
    // A game's engine makes its view when it is made.
    CTableshellViewGDI* m_pView;
};

class CJournalApp : public CTableshellApp
{
public:
    enum class Fail
    {
        Nothing,
        Wnd,
        Engine,
        EngineStart,
        NoView
    };
    CJournalApp(Journal& journal, Fail fail) : m_Journal(journal), m_Fail(fail) {}

    CTableshellWnd* GetTableshellWnd() override
    {
        m_Journal.steps.push_back(std::string("wnd") + (KernelRegistered() ? " kernel" : ""));
        return m_Fail == Fail::Wnd ? nullptr : new CJournalWnd(m_Journal);
    }
    CTableshellEngine* CreateClientEngine(DWORD dwFrameVersion) override
    {
        char szStep[64];
        snprintf(szStep, sizeof(szStep), "engine %08lX%s", dwFrameVersion,
                 m_pTableshellWnd != nullptr && m_pTableshellWnd->m_hWnd == nullptr ? " wnd-not-created" : "");
        m_Journal.steps.push_back(szStep);
        return m_Fail == Fail::Engine ? nullptr
                                      : new CJournalEngine(m_Journal, m_Fail != Fail::EngineStart, m_Fail != Fail::NoView);
    }
    void ShowStartupFailure(LPCWSTR pszFailure) override { m_Journal.failures.emplace_back(pszFailure); }

    CWnd* MainWnd() const { return m_pMainWnd; }

    Journal& m_Journal;
    Fail m_Fail;
};

class TableshellAppStartup : public ProductKeyTest
{
};

TEST_F(TableshellAppStartup, TheFrameIsBuiltInOrderAndTakenDownAtExit)
{
    Journal journal;
    {
        CJournalApp app(journal, CJournalApp::Fail::Nothing);
        ASSERT_TRUE(app.InitInstance()) << (journal.failures.empty() ? std::string() : "a failure box");
        EXPECT_EQ((std::vector<std::string>{"wnd kernel", "engine 06060300 wnd-not-created",
                                            "engine init main-shown child single"}),
                  journal.steps);
        EXPECT_TRUE(journal.failures.empty());
        ASSERT_NE(nullptr, app.MainWnd());
        const HWND hFrame = app.MainWnd()->m_hWnd;
        RECT rc{};
        ::GetWindowRect(hFrame, &rc);
        EXPECT_EQ(int(CTableshellWnd::kLeastWidth), rc.right - rc.left);

        // The program's end: the frame window closes, then the application exits.
        ::SendMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_FALSE(::IsWindow(hFrame));
        EXPECT_EQ(1, journal.nWndDeleted);
        app.ExitInstance();
        EXPECT_EQ(1, journal.nEngineDeleted);
        EXPECT_FALSE(KernelRegistered()) << "the kernel is still reachable after the exit";
        EXPECT_EQ(nullptr, CGlobalUnits::GetInstance()->QueryGlobalModule(GLOBAL_MODULE_ENGINE, IID_ITableshellEngine,
                                                                          KIV_INTERFACE_VERSION));
    }
    EXPECT_EQ(13u, Children(L"Tableshell\\Option", false).size()) << "the options were not saved at exit";
}

TEST_F(TableshellAppStartup, EachFailureNamesItsStepAndLetsGoWhatWasMadeBeforeIt)
{
    const struct
    {
        CJournalApp::Fail fail;
        LPCWSTR text;
        std::vector<std::string> steps;
        int nWndDeleted;
        int nEngineDeleted;
    } cases[] = {
        {CJournalApp::Fail::Wnd, L"Tableshell窗口创建失败", {"wnd kernel"}, 0, 0},
        {CJournalApp::Fail::Engine,
         L"游戏引擎对象创建失败",
         {"wnd kernel", "engine 06060300 wnd-not-created"},
         1,
         0},
        {CJournalApp::Fail::EngineStart,
         L"内核引擎创建失败",
         {"wnd kernel", "engine 06060300 wnd-not-created", "engine init main-shown child single"},
         1,
         1},
        // The service does not start an engine that has no view.
        {CJournalApp::Fail::NoView, L"内核引擎创建失败", {"wnd kernel", "engine 06060300 wnd-not-created"}, 1, 1},
    };
    for (const auto& c : cases)
    {
        Journal journal;
        {
            CJournalApp app(journal, c.fail);
            EXPECT_FALSE(app.InitInstance());
            EXPECT_EQ(c.steps, journal.steps);
            EXPECT_EQ(std::vector<std::wstring>{c.text}, journal.failures);
            EXPECT_EQ(c.nWndDeleted, journal.nWndDeleted) << "the frame window";
            EXPECT_EQ(c.nEngineDeleted, journal.nEngineDeleted) << "the engine";
            EXPECT_EQ(nullptr, app.MainWnd());
            app.ExitInstance();
            EXPECT_FALSE(KernelRegistered());
        }
        EXPECT_EQ(c.nWndDeleted, journal.nWndDeleted) << "deleted twice";
        EXPECT_EQ(c.nEngineDeleted, journal.nEngineDeleted) << "deleted twice";
    }
}
// The frame's users record fetch their faces through Facet's manager, whose download runs
// on a thread: the exit frees it with its transfer under way, before the libraries unload.
TEST_F(TableshellAppStartup, TheExitFreesTheCustomFaceManagerAndEndsItsTransfer)
{
    KivTest::CDownloadServer server;
    ASSERT_TRUE(server.Start());
    Journal journal;
    CJournalApp app(journal, CJournalApp::Fail::Nothing);
    ASSERT_TRUE(app.InitInstance());
    CCustomFaceManager* pManager = CCustomFaceManager::GetInstance();
    ASSERT_NE(nullptr, pManager);
    // Held half way by the server until released: still running at the exit.
    ASSERT_TRUE(pManager->PreLoadCustomFace(0x7F00001, 1, server.Url(L"/hold/Download/Signed.exe").c_str()));
    ASSERT_TRUE(pManager->IsTransferRunning());
    ::SendMessageW(app.MainWnd()->m_hWnd, WM_CLOSE, 0, 0);
    app.ExitInstance();

    CCustomFaceManager* pNext = CCustomFaceManager::GetInstance();
    ASSERT_NE(nullptr, pNext);
    EXPECT_FALSE(pNext->IsTransferRunning()) << "the exit kept the manager";
    EXPECT_EQ(0u, pNext->GetPictureQueueSize());
    CCustomFaceManager::FreeInstance();
    EXPECT_TRUE(server.Release());
}

} // namespace
