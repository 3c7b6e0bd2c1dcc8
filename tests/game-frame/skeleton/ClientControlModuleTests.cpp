#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game-frame/app/TableshellEngine.h"
#include "game-frame/skeleton/ClientControlModule.h"
#include "tests/support/ArtFiles.h"
#include "tests/support/WindowTest.h"
#include "tools/game-control/HornpoolControl.h"
#include "tools/support/ToolLog.h"

namespace
{
constexpr LPCWSTR kModule = L"HornpoolClientControl.dll";
using ReleaseMode = CClientControlModule::ReleaseMode;

// The frame's engine window as the control window finds it: the root's child 100. It takes
// every request and keeps its record.
class CRecordingEngineWnd : public CWnd
{
public:
    struct Request
    {
        UINT n;
        std::string record; // hex; wParam's value for the 4-byte request
    };
    std::vector<Request> requests;

    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message < WM_CONTROL_REQUEST_FIRST || message > WM_CONTROL_REQUEST_LAST)
            return CWnd::OnMessage(message, wParam, lParam, pResult);
        std::string record = "-";
        if (message == WM_CONTROL_USER_CONTROL)
            record = ToolLog::Hex(reinterpret_cast<const void*>(wParam), sizeof(tagHornpoolUserControl));
        else if (message == WM_CONTROL_USER_QUERY)
            record = ToolLog::Hex(reinterpret_cast<const void*>(wParam), sizeof(tagHornpoolUserQuery));
        else if (message == WM_CONTROL_STOCK_SET)
        {
            const DWORD dwValue = static_cast<DWORD>(wParam);
            record = ToolLog::Hex(&dwValue, sizeof(dwValue));
        }
        requests.push_back({message - WM_USER, record});
        *pResult = 1;
        return TRUE;
    }
};

std::wstring TempFolder(LPCWSTR pszName)
{
    WCHAR szTemp[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, szTemp);
    std::wstring folder = std::wstring(szTemp) + pszName + L"-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

bool IsLoaded(LPCWSTR pszModule)
{
    return ::GetModuleHandleW(pszModule) != nullptr;
}

template <WORD N>
tagGameControlRecord<N> Pattern(BYTE cbSeed)
{
    tagGameControlRecord<N> record{};
    for (WORD i = 0; i < N; ++i)
        record.cbData[i] = static_cast<BYTE>(cbSeed + i);
    return record;
}

class ClientControlModuleTest : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        ASSERT_FALSE(IsLoaded(kModule)) << "left loaded by an earlier test";
        m_strFolder = TempFolder(L"control-module");
        m_strLog = m_strFolder + L"\\control.log";
        ::DeleteFileW(m_strLog.c_str());
        ::SetEnvironmentVariableW(L"KIV_CONTROL_LOG", m_strLog.c_str());
        ASSERT_TRUE(m_Frame.CreateHost());
        ASSERT_TRUE(m_Engine.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), &m_Frame,
                                    CTableshellEngine::kEngineWndID));
        ASSERT_TRUE(m_View.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &m_Frame, 200));
    }
    void TearDown() override
    {
        m_View.DestroyWindow();
        m_Engine.DestroyWindow();
        m_Frame.DestroyWindow();
        ::SetEnvironmentVariableW(L"KIV_CONTROL_LOG", nullptr);
        KivTest::DeleteTree(m_strFolder);
        KivTest::WindowTest::TearDown();
    }

    std::vector<std::string> LogLines() const { return ToolLog::ReadLines(m_strLog); }

    std::wstring m_strFolder;
    std::wstring m_strLog;
    KivTest::CHostWnd m_Frame;
    CRecordingEngineWnd m_Engine;
    CWnd m_View;
};

TEST_F(ClientControlModuleTest, LoadsFromTheProgramFolderAndHidesTheWindow)
{
    CClientControlModule module(ReleaseMode::DeleteWindowThenFree);
    ASSERT_TRUE(module.Load(kModule, &m_View));
    CClientControlWnd* pWnd = module.GetControlWnd();
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(::GetParent(pWnd->GetSafeHwnd()), m_View.GetSafeHwnd());
    EXPECT_TRUE(pWnd->GetStyle() & WS_CHILD);
    EXPECT_FALSE(pWnd->IsWindowVisible());
    EXPECT_FALSE(module.IsControlVisible());

    WCHAR szPath[MAX_PATH] = L"";
    ::GetModuleFileNameW(module.GetModule(), szPath, MAX_PATH);
    EXPECT_EQ(_wcsicmp(szPath, (KivTest::WorkDirectory() + L"\\" + kModule).c_str()), 0) << KivTest::Utf8(szPath);

    // Loaded once: a second call makes no second window.
    EXPECT_TRUE(module.Load(kModule, &m_View));
    EXPECT_EQ(module.GetControlWnd(), pWnd);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"create"});
}

// Every name that must leave the game without a control window, and without the module.
class ClientControlModuleRefusedTest : public ClientControlModuleTest,
                                       public ::testing::WithParamInterface<std::wstring>
{
};

TEST_P(ClientControlModuleRefusedTest, NoWindowAndEveryCallIsSkipped)
{
    {
        CClientControlModule module(ReleaseMode::DeleteWindowThenFree);
        const std::wstring name = GetParam() == L"<full path>" ? KivTest::WorkDirectory() + L"\\" + kModule : GetParam();
        EXPECT_FALSE(module.Load(name.c_str(), &m_View));
        EXPECT_EQ(module.GetControlWnd(), nullptr);
        EXPECT_EQ(module.GetModule(), nullptr);
        EXPECT_FALSE(module.ToggleControlWnd());
        EXPECT_FALSE(module.RefreshControl());
        EXPECT_FALSE(module.GameStatusChange(true));
        EXPECT_FALSE(module.ControlResult(nullptr));
        EXPECT_FALSE(module.StockInfo(Pattern<24>(0)));
        EXPECT_FALSE(module.UserInfoResult(Pattern<74>(0)));
        EXPECT_FALSE(IsLoaded(kModule));
        EXPECT_FALSE(IsLoaded(L"SkeletonNoFactory.dll")) << "a module without the factory stays loaded";
    }
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(::GetWindow(m_View, GW_CHILD), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, ClientControlModuleRefusedTest,
                         ::testing::Values(L"NoSuchClientControl.dll", L"SkeletonNoFactory.dll", L"",
                                           L"<full path>", L".\\HornpoolClientControl.dll",
                                           L"../bin/HornpoolClientControl.dll", L"C:HornpoolClientControl.dll"));

TEST_F(ClientControlModuleTest, WithoutAViewNothingIsLoaded)
{
    CClientControlModule module(ReleaseMode::DeleteWindowThenFree);
    EXPECT_FALSE(module.Load(kModule, nullptr));
    EXPECT_FALSE(IsLoaded(kModule));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ClientControlModuleTest, ACopyInTheCurrentDirectoryIsNotLoaded)
{
    const std::wstring stray = m_strFolder + L"\\StrayClientControl.dll";
    ASSERT_TRUE(::CopyFileW((KivTest::WorkDirectory() + L"\\" + kModule).c_str(), stray.c_str(), FALSE));
    WCHAR szSaved[MAX_PATH] = L"";
    ::GetCurrentDirectoryW(MAX_PATH, szSaved);
    ASSERT_TRUE(::SetCurrentDirectoryW(m_strFolder.c_str()));
    {
        CClientControlModule module(ReleaseMode::DeleteWindowThenFree);
        EXPECT_FALSE(module.Load(L"StrayClientControl.dll", &m_View));
        EXPECT_FALSE(IsLoaded(L"StrayClientControl.dll"));
    }
    // The plain search would have taken it.
    const HMODULE hStray = ::LoadLibraryW(L"StrayClientControl.dll");
    EXPECT_NE(hStray, nullptr);
    if (hStray != nullptr)
        ::FreeLibrary(hStray);
    ::SetCurrentDirectoryW(szSaved);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ClientControlModuleTest, ToggleShowsWithARefreshAndHides)
{
    CClientControlModule module(ReleaseMode::DeleteWindowThenFree);
    ASSERT_TRUE(module.Load(kModule, &m_View));

    EXPECT_TRUE(module.ToggleControlWnd());
    EXPECT_TRUE(module.IsControlVisible());
    // The stand-in's refresh asks the server through the engine window.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"create", "refresh", "request 1004 - 1"}));
    ASSERT_EQ(m_Engine.requests.size(), 1u);
    EXPECT_EQ(m_Engine.requests[0].n, 1004u);

    EXPECT_TRUE(module.ToggleControlWnd());
    EXPECT_FALSE(module.IsControlVisible());
    EXPECT_EQ(LogLines().size(), 3u) << "hiding refreshes nothing";

    // Shown without the refresh where a game asks so.
    EXPECT_TRUE(module.ToggleControlWnd(false));
    EXPECT_TRUE(module.IsControlVisible());
    EXPECT_EQ(LogLines().size(), 3u);
}

TEST_F(ClientControlModuleTest, OperationsReachTheWindowInTheirOrder)
{
    CClientControlModule module(ReleaseMode::DeleteWindowThenFree);
    ASSERT_TRUE(module.Load(kModule, &m_View));
    const tagControlRecord22 record22 = Pattern<22>(0x10);
    const tagControlRecord24 record24 = Pattern<24>(0x20);
    const tagControlRecord73 record73a = Pattern<73>(0x30);
    const tagControlRecord4 record4 = Pattern<4>(0x40);
    const tagControlRecord73 record73b = Pattern<73>(0x50);
    const tagControlRecord74 record74 = Pattern<74>(0x60);

    EXPECT_TRUE(module.GameStatusChange(true));
    EXPECT_TRUE(module.GameStatusChange(false));
    EXPECT_TRUE(module.ControlResult(&record22));
    EXPECT_TRUE(module.ControlResult(nullptr));
    EXPECT_TRUE(module.StockInfo(record24));
    EXPECT_TRUE(module.UserControlList(record73a));
    EXPECT_TRUE(module.StockValue(record4));
    EXPECT_TRUE(module.UserControlUpdate(record73b));
    EXPECT_TRUE(module.UserInfoResult(record74));
    EXPECT_TRUE(module.RefreshControl());

    const std::vector<std::string> expected = {
        "create",
        "status 1",
        "status 0",
        "result " + ToolLog::Hex(&record22, 22),
        "result null",
        "stock-info " + ToolLog::Hex(&record24, 24),
        "user-list " + ToolLog::Hex(&record73a, 73),
        "stock-value " + ToolLog::Hex(&record4, 4),
        "user-update " + ToolLog::Hex(&record73b, 73),
        "user-info " + ToolLog::Hex(&record74, 74),
        "refresh",
        "request 1004 - 1",
    };
    EXPECT_EQ(LogLines(), expected);
    // The window shows the last reply.
    EXPECT_EQ(KivTest::WindowText(::GetDlgItem(module.GetControlWnd()->GetSafeHwnd(), IDC_CONTROL_REPLY)),
              ToolLog::Wide("user-info " + ToolLog::Hex(&record74, 74)));
}

TEST_F(ClientControlModuleTest, ButtonsSendTheHornpoolRequestsToTheEngineWindow)
{
    CClientControlModule module(ReleaseMode::DeleteWindowThenFree);
    ASSERT_TRUE(module.Load(kModule, &m_View));
    const HWND hControl = module.GetControlWnd()->GetSafeHwnd();
    ::SetWindowTextW(::GetDlgItem(hControl, IDC_CONTROL_GAME_ID), L"12345");
    ::SetWindowTextW(::GetDlgItem(hControl, IDC_CONTROL_ROUNDS), L"3");
    ::SetWindowTextW(::GetDlgItem(hControl, IDC_CONTROL_STOCK), L"900");

    for (UINT nID : {IDC_CONTROL_WIN, IDC_CONTROL_LOSE, IDC_CONTROL_QUERY_USER, IDC_CONTROL_SET_STOCK,
                     IDC_CONTROL_REFRESH})
        KivTest::PressButton(hControl, static_cast<int>(nID));

    tagHornpoolUserControl win{};
    win.dwGameID = 12345;
    win.cbControlType = CONTROL_TYPE_WIN;
    win.dwRounds = 3;
    tagHornpoolUserControl lose = win;
    lose.cbControlType = CONTROL_TYPE_LOSE;
    tagHornpoolUserQuery query{};
    query.dwGameID = 12345;
    query.cbAction = 1;
    const DWORD dwStock = 900;

    ASSERT_EQ(m_Engine.requests.size(), 5u);
    const std::string expected[][2] = {
        {"1002", ToolLog::Hex(&win, sizeof(win))},
        {"1002", ToolLog::Hex(&lose, sizeof(lose))},
        {"1003", ToolLog::Hex(&query, sizeof(query))},
        {"1005", ToolLog::Hex(&dwStock, sizeof(dwStock))},
        {"1004", "-"},
    };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(std::to_string(m_Engine.requests[i].n), expected[i][0]) << i;
        EXPECT_EQ(m_Engine.requests[i].record, expected[i][1]) << i;
        EXPECT_EQ(LogLines().at(i + 1), "request " + expected[i][0] + " " + expected[i][1] + " 1") << i;
    }
}

// The window's handle gone (destroyed by itself, or with the view): every call is skipped.
class ClientControlHandleGoneTest : public ClientControlModuleTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ClientControlHandleGoneTest, CallsAreSkipped)
{
    const bool bDestroyView = GetParam();
    {
        CClientControlModule module(ReleaseMode::DeleteWindowThenFree);
        ASSERT_TRUE(module.Load(kModule, &m_View));
        const HWND hControl = module.GetControlWnd()->GetSafeHwnd();
        if (bDestroyView)
            m_View.DestroyWindow();
        else
            ::DestroyWindow(hControl);
        EXPECT_FALSE(::IsWindow(hControl));
        EXPECT_EQ(module.GetControlWnd(), nullptr);
        EXPECT_FALSE(module.ToggleControlWnd());
        EXPECT_FALSE(module.IsControlVisible());
        EXPECT_FALSE(module.RefreshControl());
        EXPECT_FALSE(module.GameStatusChange(true));
        EXPECT_FALSE(module.ControlResult(nullptr));
        EXPECT_FALSE(module.StockInfo(Pattern<24>(1)));
        EXPECT_FALSE(module.UserControlList(Pattern<73>(1)));
        EXPECT_FALSE(module.StockValue(Pattern<4>(1)));
        EXPECT_FALSE(module.UserControlUpdate(Pattern<73>(1)));
        EXPECT_FALSE(module.UserInfoResult(Pattern<74>(1)));
        EXPECT_EQ(LogLines(), std::vector<std::string>{"create"});
    }
    // The object is still the holder's to delete.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"create", "delete"}));
    EXPECT_FALSE(IsLoaded(kModule));
}

INSTANTIATE_TEST_SUITE_P(Ways, ClientControlHandleGoneTest, ::testing::Values(false, true));

TEST_F(ClientControlModuleTest, DeleteWindowThenFreeReleasesBoth)
{
    HWND hControl = nullptr;
    {
        CClientControlModule module(ReleaseMode::DeleteWindowThenFree);
        ASSERT_TRUE(module.Load(kModule, &m_View));
        hControl = module.GetControlWnd()->GetSafeHwnd();
    }
    EXPECT_FALSE(::IsWindow(hControl));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"create", "delete"}));
    EXPECT_FALSE(IsLoaded(kModule));
}

TEST_F(ClientControlModuleTest, KeepUntilExitReleasesNeither)
{
    HWND hControl = nullptr;
    CClientControlWnd* pWnd = nullptr;
    {
        CClientControlModule module(ReleaseMode::KeepUntilExit);
        ASSERT_TRUE(module.Load(kModule, &m_View));
        pWnd = module.GetControlWnd();
        hControl = pWnd->GetSafeHwnd();
    }
    EXPECT_TRUE(::IsWindow(hControl));
    EXPECT_TRUE(IsLoaded(kModule));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"create"});

    // What the process's end would do, so later tests start clean.
    delete pWnd;
    ::FreeLibrary(::GetModuleHandleW(kModule));
    EXPECT_FALSE(IsLoaded(kModule));
}

TEST_F(ClientControlModuleTest, ReleaseOnAKeepingHolderFreesAtOnce)
{
    CClientControlModule module(ReleaseMode::KeepUntilExit);
    ASSERT_TRUE(module.Load(kModule, &m_View));
    module.Release();
    EXPECT_EQ(module.GetControlWnd(), nullptr);
    EXPECT_FALSE(IsLoaded(kModule));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"create", "delete"}));
}
} // namespace
