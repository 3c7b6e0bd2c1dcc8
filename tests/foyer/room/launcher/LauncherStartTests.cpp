// What the launcher refuses to start, where it starts the program from, the client's
// command line, and its interfaces.
#include "tests/foyer/room/launcher/LauncherTestSupport.h"

#include "platform/framework/WinApp.h"
#include "platform/keel/KivService.h"

using namespace LauncherTest;

TEST_F(ClientLauncherTest, StartRefusesMissingProgramsAndNamesWithAPath)
{
    ASSERT_NO_FATAL_FAILURE(UseScript("announce\nhang\n"));
    const LPCWSTR kRefused[] = {
        L"NoSuchClient.exe",          // not installed
        L"..\\bin\\TestGameClient.exe", // a way out of the work folder
        L"sub\\TestGameClient.exe",
        L"bin/TestGameClient.exe",
        L"C:TestGameClient.exe",       // a drive
        L"Z:\\TestGameClient.exe",
        L"TestGameClient.com",         // not an .exe
        L".exe",
        L"",
    };
    for (LPCWSTR pszName : kRefused)
    {
        EXPECT_FALSE(m_pLauncher->StartGameClient(pszName)) << Utf8Of(pszName);
        EXPECT_EQ(0u, m_pLauncher->GetClientProcessId()) << Utf8Of(pszName);
    }
    EXPECT_FALSE(m_pLauncher->StartGameClient(nullptr));
    EXPECT_EQ(std::string(), m_Sink.Describe());
    EXPECT_TRUE(LogLines().empty()) << "no client ran";
}

TEST_F(ClientLauncherTest, ProgramComesFromTheWorkFolderOnly)
{
    // A program of that name in the current directory or on the system's search path is
    // not the kind's client.
    ASSERT_NO_FATAL_FAILURE(UseScript("announce\nhang\n"));
    WCHAR szFolder[MAX_PATH];
    ASSERT_TRUE(CKivService::GetWorkDirectory(szFolder, MAX_PATH));
    ASSERT_TRUE(::CopyFileW((std::wstring(szFolder) + L"\\" + kClientProgram).c_str(), Path(L"Decoy.exe").c_str(),
                            FALSE));
    WCHAR szCurrent[MAX_PATH];
    ASSERT_NE(0u, ::GetCurrentDirectoryW(MAX_PATH, szCurrent));
    ASSERT_TRUE(::SetCurrentDirectoryW(m_strFolder.c_str()));
    const bool bDecoy = m_pLauncher->StartGameClient(L"Decoy.exe");
    const bool bSystem = m_pLauncher->StartGameClient(L"notepad.exe");
    const bool bClient = m_pLauncher->StartGameClient(kClientProgram);
    ::SetCurrentDirectoryW(szCurrent);

    EXPECT_FALSE(bDecoy);
    EXPECT_FALSE(bSystem);
    ASSERT_TRUE(bClient) << "the work folder's own client starts wherever the current directory is";
    ASSERT_TRUE(WaitFor([&] { return m_pLauncher->IsGameClientRunning(); }));
    EXPECT_EQ(1u, LogLinesStarting("cmdline").size());
}

TEST_F(ClientLauncherTest, NothingIsSentOrStartedWithoutWhatItNeeds)
{
    // No channel yet: the senders say so.
    BYTE cbData = 1;
    EXPECT_FALSE(m_pLauncher->SendProcessData(3, 104));
    EXPECT_FALSE(m_pLauncher->SendProcessData(3, 102, &cbData, 1));
    EXPECT_FALSE(m_pLauncher->SendProcessCommand(2, 100, nullptr, 0));

    // A channel but no client window: nothing to send to, and nothing wrong.
    ASSERT_NO_FATAL_FAILURE(UseScript("hang\n"));
    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    EXPECT_TRUE(m_pLauncher->SendProcessData(3, 104));
    EXPECT_TRUE(m_pLauncher->SendProcessData(3, 102, &cbData, 1));
    EXPECT_TRUE(m_pLauncher->SendProcessCommand(2, 100, nullptr, 0));

    // Without a sink nothing starts.
    CClientLauncher launcher;
    EXPECT_FALSE(launcher.StartGameClient(kClientProgram));
    EXPECT_EQ(0u, launcher.GetClientProcessId());
    EXPECT_TRUE(launcher.SetLauncherSink(nullptr));
    struct NotASink : IUnknownEx
    {
        void Release() override {}
        void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
    } notASink;
    EXPECT_FALSE(launcher.SetLauncherSink(&notASink));
    EXPECT_FALSE(launcher.StartGameClient(kClientProgram));
}

TEST(ClientLauncherParts, AnswersItsOwnAndTheChannelSink)
{
    CClientLauncher launcher;
    void* pIdentity = launcher.QueryInterface(IID_IClientLauncher, KIV_INTERFACE_VERSION);
    EXPECT_EQ(static_cast<IClientLauncher*>(&launcher), pIdentity);
    EXPECT_EQ(pIdentity, launcher.QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION));
    EXPECT_EQ(static_cast<IConduitSink*>(&launcher), launcher.QueryInterface(IID_IConduitSink, KIV_INTERFACE_VERSION));
    EXPECT_EQ(nullptr, launcher.QueryInterface(IID_IClientLauncherSink, KIV_INTERFACE_VERSION));
    EXPECT_EQ(nullptr, launcher.QueryInterface(IID_IClientLauncher, 0x06020100)) << "another main version";
}

TEST(ClientCommandLine, HandleIsSignedDecimalAfterTheKey)
{
    const struct
    {
        UINT_PTR uHandle;
        LPCWSTR pszExpected;
    } kCases[] = {
        {0x00010A2C, L"Game.exe /Transmittal:68140"},
        {0x7FFFFFFF, L"Game.exe /Transmittal:2147483647"},
        {0x80000000, L"Game.exe /Transmittal:-2147483648"},
        {0xFFFFFFFE, L"Game.exe /Transmittal:-2"},
        {0, L"Game.exe /Transmittal:0"},
    };
    for (const auto& testCase : kCases)
    {
        WCHAR szLine[MAX_PATH];
        ASSERT_TRUE(FormatClientCommandLine(szLine, L"Game.exe", reinterpret_cast<HWND>(testCase.uHandle)));
        EXPECT_STREQ(testCase.pszExpected, szLine);
    }
}

TEST(ClientCommandLine, LineMustFitItsBuffer)
{
    // 259 characters and the terminator fill the buffer exactly.
    const std::wstring strKey = L" /Transmittal:-2147483648";
    const std::wstring strFits(MAX_PATH - 1 - strKey.size(), L'a');
    WCHAR szLine[MAX_PATH];
    ASSERT_TRUE(FormatClientCommandLine(szLine, strFits.c_str(), reinterpret_cast<HWND>(UINT_PTR(0x80000000))));
    EXPECT_EQ(strFits + strKey, szLine);

    const std::wstring strLonger = strFits + L"a";
    szLine[0] = L'x';
    EXPECT_FALSE(FormatClientCommandLine(szLine, strLonger.c_str(), reinterpret_cast<HWND>(UINT_PTR(0x80000000))));
    EXPECT_STREQ(L"", szLine);
}

TEST_F(ClientLauncherTest, ItsTimerWindowIsAHiddenChildOfTheMainWindow)
{
    CWinApp app(L"LauncherTests");
    ASSERT_EQ(&app, AfxGetApp());
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &host;
    const HWND hMain = host.m_hWnd;
    ASSERT_NO_FATAL_FAILURE(UseScript("hang\n"));
    const bool bStarted = m_pLauncher->StartGameClient(kClientProgram);
    const HWND hLauncher = m_pLauncher->m_hWnd;
    const HWND hParent = ::GetParent(hLauncher);
    const LONG lStyle = ::GetWindowLongW(hLauncher, GWL_STYLE);
    const int nID = ::GetDlgCtrlID(hLauncher);
    // The launcher's window goes before the main window does.
    m_pLauncher.reset();
    app.m_pMainWnd = nullptr;
    host.DestroyWindow();

    ASSERT_TRUE(bStarted);
    EXPECT_EQ(hMain, hParent);
    EXPECT_EQ(LONG(WS_CHILD), lStyle & LONG(WS_CHILD | WS_VISIBLE | WS_POPUP));
    EXPECT_EQ(100, nID);
}
