// The frame's parts leave the kernel when they go before it: once the side panel's window
// or the frame service is gone, the kernel's events reach the parts that are left and
// nothing of the gone one (the frame service passes user events and clocks on to the
// engine, so the engine hears whether a gone service was still called). The real kernel,
// in single mode.
#include <windows.h>

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellApp.h"
#include "game-frame/app/TableshellService.h"
#include "game-frame/panel/TableshellControlInterface.h"
#include "game-frame/view/TableshellViewGDI.h"
#include "tests/game-frame/app/QuietEngine.h"
#include "tests/groundwork/RegistryFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr WORD kChairs = 4;

// Every user entering as the engine hears it through the frame service, and every clock.
class CListeningEngine : public CQuietEngine
{
public:
    CListeningEngine() : m_pView(new CTableshellViewGDI) {}
    ~CListeningEngine() override { delete m_pView; }
    bool OnInitClientEngine() override
    {
        if (IClientKernel* pKernel = CGlobalUnits::GetInstance()->GetClientKernel())
            pKernel->SetGameAttribute(16, kChairs, 0x06070003, nullptr, L"Frame");
        return true;
    }
    void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool) override
    {
        entered.push_back(pIClientUserItem->GetUserID());
    }
    bool OnEventGameClockInfo(WORD, UINT, WORD wClockID) override
    {
        clocks.push_back(wClockID);
        return true;
    }

    std::vector<DWORD> entered;
    std::vector<WORD> clocks;
    CTableshellViewGDI* m_pView;
};

// The last sink of the kernel: shows that events still go out.
class CTailSink final : public IUserEventSink
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_IUserEventSink) ? static_cast<IUserEventSink*>(this) : nullptr;
    }
    void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool) override
    {
        entered.push_back(pIClientUserItem->GetUserID());
    }
    void OnEventUserLeave(IClientUserItem*, bool) override {}
    void OnEventUserScore(IClientUserItem*, bool) override {}
    void OnEventUserStatus(IClientUserItem*, bool) override {}
    void OnEventUserAttrib(IClientUserItem*, bool) override {}
    void OnEventCustomFace(IClientUserItem*, bool) override {}

    std::vector<DWORD> entered;
};

class CListeningApp : public CTableshellApp
{
public:
    CTableshellEngine* CreateClientEngine(DWORD) override { return m_pEngine = new CListeningEngine; }
    void ShowStartupFailure(LPCWSTR pszFailure) override { failures.emplace_back(pszFailure); }
    CWnd* MainWnd() const { return m_pMainWnd; }

    CListeningEngine* m_pEngine = nullptr;
    std::vector<std::wstring> failures;
};

IClientKernel* Kernel()
{
    return CGlobalUnits::GetInstance()->QueryGlobalModule<IClientKernel>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel);
}

// A user sits down at the table: the game user manager tells the kernel, the kernel its sinks.
bool SeatUser(DWORD dwUserID, WORD wChairID)
{
    auto* pManager = CGlobalUnits::GetInstance()->QueryGlobalModule<IGameUserManager>(GLOBAL_MODULE_USER_MANAGER,
                                                                                      IID_IGameUserManager);
    if (pManager == nullptr)
        return false;
    tagClientUserData user{};
    user.dwUserID = dwUserID;
    user.dwGameID = dwUserID;
    user.wTableID = 0;
    user.wChairID = wChairID;
    user.cbUserStatus = US_SIT;
    static tagCustomFaceInfo face{};
    return pManager->ActiveUserItem(user, face, 0, L"") != nullptr;
}

class FrameSinkLifetime : public ProductKeyTest
{
};

TEST_F(FrameSinkLifetime, TheSidePanelLeavesTheKernelWithItsWindow)
{
    CListeningApp app;
    ASSERT_TRUE(app.InitInstance()) << (app.failures.empty() ? std::string() : "a failure box");
    IClientKernel* pKernel = Kernel();
    ASSERT_NE(nullptr, pKernel);
    auto* pPanel = CGlobalUnits::GetInstance()->QueryGlobalModule<ITableshellControl>(GLOBAL_MODULE_CONTROL,
                                                                                       IID_ITableshellControl);
    ASSERT_NE(nullptr, pPanel);
    IUnknownEx* pPanelSink = static_cast<IUnknownEx*>(pPanel);
    CTailSink tail;
    ASSERT_TRUE(pKernel->AddUserEventSink(&tail));
    ASSERT_TRUE(SeatUser(5001, 0));

    // The frame window closes and takes the panel with it; the kernel stays till the exit.
    ::SendMessageW(app.MainWnd()->m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(nullptr, app.MainWnd());
    EXPECT_FALSE(pKernel->RemoveUserEventSink(pPanelSink)) << "the gone panel is still a sink of the kernel";
    ASSERT_TRUE(SeatUser(5002, 1));
    EXPECT_EQ((std::vector<DWORD>{5001, 5002}), tail.entered);
    EXPECT_EQ((std::vector<DWORD>{5001, 5002}), app.m_pEngine->entered) << "the service goes on hearing";
    EXPECT_TRUE(pKernel->RemoveUserEventSink(&tail));
    app.ExitInstance();
}

TEST_F(FrameSinkLifetime, AFrameServiceGoneBeforeTheKernelIsCalledNoMore)
{
    CWinApp app;
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr));
    app.m_pMainWnd = &mainWnd;
    CGlobalUnits* pUnits = CGlobalUnits::GetInstance();
    ASSERT_TRUE(pUnits->InitGlobalUnits());
    IClientKernel* pKernel = Kernel();
    ASSERT_NE(nullptr, pKernel);
    ASSERT_TRUE(pKernel->IsSingleMode());
    {
        CListeningEngine engine;
        CTailSink tail;
        auto* pService = new CTableshellService;
        IUnknownEx* pServiceSink = static_cast<ITableshellService*>(pService);
        ASSERT_TRUE(pService->CreateTableshellService());
        ASSERT_TRUE(pKernel->AddUserEventSink(&tail));
        ASSERT_TRUE(SeatUser(6001, 0));
        pKernel->SetGameClock(0, 7, 30);
        EXPECT_EQ((std::vector<DWORD>{6001}), engine.entered);
        EXPECT_EQ((std::vector<WORD>{7}), engine.clocks);

        delete pService;
        EXPECT_FALSE(pKernel->RemoveUserEventSink(pServiceSink)) << "the gone service is still a sink of the kernel";
        ASSERT_TRUE(SeatUser(6002, 1));
        pKernel->SetGameClock(1, 8, 30);
        EXPECT_EQ((std::vector<DWORD>{6001, 6002}), tail.entered);
        EXPECT_EQ((std::vector<DWORD>{6001}), engine.entered) << "a user event reached the gone service";
        EXPECT_EQ((std::vector<WORD>{7}), engine.clocks) << "a clock reached the gone service";
        pKernel->KillGameClock(0);
        EXPECT_TRUE(pKernel->RemoveUserEventSink(&tail));
    }
    pUnits->UnInitGlobalUnits();
    app.m_pMainWnd = nullptr;
    mainWnd.DestroyWindow();
}
} // namespace
