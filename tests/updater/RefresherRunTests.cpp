// Refresher.exe run for real: a copy in a scratch program folder, its manifest and files
// served by the local HTTP server, a stand-in lobby window of the class the updater looks
// for in this process. Each run's old files, the files it put in place, what it ran, and
// what the lobby was told are checked.
#include <windows.h>
#include <shellapi.h>

#include "tests/support/Capture.h"
#include "tests/support/Pump.h"
#include "tests/updater/UpdaterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Each test writes old files into a program folder and new ones into a served folder, publishes a
// manifest that is normally signed, and lets Run launch the updater and pump messages until it
// exits. The lobby window belongs to the test thread, so LobbyProc gets the updater's messages
// only while that thread pumps. LobbyProc reaches the fixture through g_pLobby and records each
// message with the updater's title and the download count of that moment. Tests then compare those
// records, the server's request list and the files on disk. Publish, and StartLobby where a
// hand-back is expected, must come before Run.
constexpr UINT kUpdateFinished = 7942;
// The same subkey is used under two roots: the manifest address under the current user, the
// publisher key under the local machine, where writing normally takes administrator rights.
constexpr WCHAR kSettingsPath[] = L"Software\\Quenby游戏中心升级模块\\Refresher";

// The title and the request count are taken on arrival because neither can be had later: the
// updater's window is gone once its process ends, and the server's list keeps growing.
struct tagLobbyRecord
{
    UINT message;
    WPARAM wParam;
    std::wstring updaterTitle;     // the updater's status when the message came
    size_t fileRequests;           // file downloads the server had seen by then
};

struct CLobbyStandIn;
CLobbyStandIn* g_pLobby = nullptr;

struct CLobbyStandIn
{
    HWND hWnd = nullptr;
    std::vector<tagLobbyRecord> records;
    // Both callbacks may be left empty; LobbyProc then records an empty title or a count of zero.
    std::function<std::wstring()> title;
    std::function<size_t()> fileRequests;
};

// Only the finish message and WM_CLOSE are recorded and swallowed. Passing WM_CLOSE on to
// DefWindowProcW would destroy the window, and the finish message that follows it would have no
// receiver.
LRESULT CALLBACK LobbyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == kUpdateFinished || message == WM_CLOSE) && g_pLobby != nullptr)
    {
        const std::wstring title = g_pLobby->title ? g_pLobby->title() : L"";
        const size_t requests = g_pLobby->fileRequests ? g_pLobby->fileRequests() : 0;
        g_pLobby->records.push_back({message, wParam, title, requests});
        return 0;   // the stand-in stays open
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

// Carries the process id into the enumeration and the window handle out of it; hWnd stays null
// when nothing matches.
struct tagFindWindow
{
    DWORD pid;
    HWND hWnd;
};

// Returning FALSE ends the enumeration at the first match. #32770 is the system's dialog class,
// which message boxes have too, so a caller that needs one particular dialog must also check its
// title.
BOOL CALLBACK FindDialogOf(HWND hWnd, LPARAM lParam)
{
    auto* pFind = reinterpret_cast<tagFindWindow*>(lParam);
    DWORD pid = 0;
    WCHAR szClass[32] = {};
    GetWindowThreadProcessId(hWnd, &pid);
    GetClassNameW(hWnd, szClass, ARRAYSIZE(szClass));
    if (pid == pFind->pid && wcscmp(szClass, L"#32770") == 0)
    {
        pFind->hWnd = hWnd;
        return FALSE;
    }
    return TRUE;
}

// REG_SZ data is sized in bytes with its terminator, so an empty value still writes 2 bytes.
// RegSetKeyValueW creates the subkey if it does not exist yet.
void SetSetting(HKEY hRoot, LPCWSTR pszName, const std::wstring& value)
{
    RegSetKeyValueW(hRoot, kSettingsPath, pszName, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR)));
}

class RefresherRun : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Program = KivTest::MakeScratchFolder(L"program");
        m_Served = KivTest::MakeScratchFolder(L"update-host");
        const std::wstring bin = KivTest::WorkDirectory();
        // The runtime libraries go beside the copied program, so that it finds them in its own
        // folder when it starts.
        for (LPCWSTR name : {L"Refresher.exe", L"libstdc++-6.dll", L"libgcc_s_dw2-1.dll", L"libwinpthread-1.dll"})
            ASSERT_TRUE(CopyFileW((bin + L"\\" + name).c_str(), (m_Program.windows + L"\\" + name).c_str(), FALSE)) << name;
        // The probe's bytes are kept in memory so that tests can serve or place them under other
        // names. Started as tool.exe, for example, it leaves tool.exe.ran behind.
        m_strProbe = KivTest::ReadFileText(bin + L"\\UpdateProbe.exe");
        ASSERT_FALSE(m_strProbe.empty());
        ASSERT_TRUE(m_Server.Start(m_Served));
        // The server must be running before its address is asked for and written to the registry.
        SetSetting(HKEY_CURRENT_USER, L"ManifestUrl", m_Server.Url(L"/Download/update.xml"));
        SetSetting(HKEY_LOCAL_MACHINE, L"PublisherKey", KivTest::TestPublicKey());

        WNDCLASSW wc{};
        wc.lpfnWndProc = LobbyProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VxFoyer";
        // The class is not unregistered between tests. When several run in one process, the later
        // calls fail because the class exists, and the first registration, with the same
        // LobbyProc, stays in use.
        RegisterClassW(&wc);
        m_Lobby.title = [this] { return Title(); };
        m_Lobby.fileRequests = [this] { return FileRequests(); };
        g_pLobby = &m_Lobby;
    }

    // Runs after a failed assertion as well. The window goes first, while g_pLobby is still set;
    // DestroyWindow sends no WM_CLOSE, so this adds no record.
    void TearDown() override
    {
        StopLobby();
        g_pLobby = nullptr;
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsPath, L"ManifestUrl");
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSettingsPath, L"PublisherKey");
        // The handle is still set only if Run gave up waiting, so a hung updater is ended here and
        // does not outlive its test.
        if (m_hProcess != nullptr)
        {
            TerminateProcess(m_hProcess, 1);
            CloseHandle(m_hProcess);
        }
    }

    // The window is not shown; it only has to exist under its class name. It must be created on
    // the thread that pumps, since a window's messages go to the thread that made it.
    void StartLobby()
    {
        m_Lobby.hWnd = CreateWindowW(L"VxFoyer", L"lobby", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_Lobby.hWnd, nullptr);
    }
    void StopLobby()
    {
        if (m_Lobby.hWnd != nullptr)
            DestroyWindow(m_Lobby.hWnd);
        // Clearing the handle makes a second call do nothing, so a test may stop the lobby itself
        // before TearDown does.
        m_Lobby.hWnd = nullptr;
    }

    // A file in the program folder.
    std::wstring Local(LPCWSTR pszName) const { return m_Program.windows + L"\\" + pszName; }
    // The name given here is the one Entry's served argument must repeat; the name the file gets
    // in the program folder is chosen separately, as with a-1.dll and a.dll.
    void Serve(LPCWSTR pszName, const std::string& data) const
    {
        ASSERT_TRUE(KivTest::WriteWholeFile(m_Served.windows + L"\\" + pszName, data));
    }

    // A "File" element for a served file, with its length and SHA-256.
    std::string Entry(const std::string& fileName, const std::string& served, const std::string& data,
                      const std::string& extra = "<FileDateLow>4294967295</FileDateLow><FileDateHigh>2147483647</FileDateHigh>",
                      bool bDigest = true) const
    {
        // Characters are widened and narrowed one by one, which holds for plain ASCII names and
        // addresses only. Length and digest come from data, not from what was served, so a test
        // can make the two disagree. Passing extra replaces the default dates, which are high
        // enough to make an existing local file stale; a caller that still needs them must repeat
        // them.
        const std::wstring url = m_Server.Url(L"/Download/" + std::wstring(served.begin(), served.end()));
        return "<File><FileName>" + fileName + "</FileName><URL>" + std::string(url.begin(), url.end()) +
               "</URL><Length>" + std::to_string(data.size()) + "</Length>" +
               (bDigest ? "<SHA256>" + KivTest::Sha256Hex(data) + "</SHA256>" : std::string()) + extra + "</File>";
    }

    // None writes no signature file, OtherKey signs with a second key, and AlteredAfter signs the
    // manifest and then changes it.
    enum class Signature { Good, None, OtherKey, AlteredAfter };
    void Publish(const std::string& entries, Signature signature = Signature::Good) const
    {
        std::string manifest = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UpdateList>" + entries + "</UpdateList>\n";
        if (signature != Signature::None)
        {
            // The signature covers the manifest's exact bytes, so the string must be complete here
            // and be served unchanged for a Good run.
            const std::string sig = KivTest::SignWithTestKey(manifest, signature == Signature::OtherKey);
            ASSERT_FALSE(sig.empty());
            Serve(L"update.xml.sig", sig);
        }
        // The added element goes in just before the closing tag: the XML stays well formed and
        // only the signature check can object.
        if (signature == Signature::AlteredAfter)
            manifest.insert(manifest.find("</UpdateList>"), "<File><FileName>extra.dll</FileName></File>");
        Serve(L"update.xml", manifest);
    }

    // Starts the updater and waits for it to end (the lobby stand-in answers meanwhile).
    void Run(LPCWSTR pszCommandLine = L"", const std::function<void()>& whileRunning = nullptr)
    {
        // The program path is quoted because the scratch path may contain spaces. With no
        // arguments the trailing space is removed, leaving the quoted path alone.
        std::wstring commandLine = L"\"" + Local(L"Refresher.exe") + L"\" " + pszCommandLine;
        if (*pszCommandLine == 0)
            commandLine.pop_back();
        STARTUPINFOW startup{sizeof(startup)};
        PROCESS_INFORMATION process{};
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant.
        ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   m_Program.windows.c_str(), &startup, &process));
        CloseHandle(process.hThread);
        // Handle and id are stored before anything can fail, as TearDown needs the one to end a
        // stuck process and UpdaterWindow the other to find its dialog.
        m_hProcess = process.hProcess;
        m_dwPid = process.dwProcessId;
        // The callback runs once, before the wait for the end. A failed ASSERT inside it leaves
        // only the callback, and the wait still follows.
        if (whileRunning)
            whileRunning();
        // The process is polled with a zero timeout between messages. A blocking wait would stop
        // the lobby from answering, and an updater waiting for that answer could not end.
        ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return WaitForSingleObject(m_hProcess, 0) == WAIT_OBJECT_0; }, 60000))
            << "the updater did not end";
        CloseHandle(m_hProcess);
        m_hProcess = nullptr;
    }

    HWND UpdaterWindow() const
    {
        tagFindWindow find{m_dwPid, nullptr};
        EnumWindows(FindDialogOf, reinterpret_cast<LPARAM>(&find));
        return find.hWnd;
    }
    std::wstring Title() const
    {
        WCHAR szTitle[512] = {};
        // InternalGetWindowText reads the title without sending a message to the other process.
        // LobbyProc calls this while the updater may be waiting for its reply, when a sent
        // WM_GETTEXT could leave both waiting.
        if (HWND hWnd = UpdaterWindow())
            InternalGetWindowText(hWnd, szTitle, ARRAYSIZE(szTitle));
        return szTitle;
    }

    // Paths the server was asked for below /Download/, the manifest and its signature left out.
    std::vector<std::string> FileRequestList()
    {
        std::vector<std::string> files;
        // Covers the whole test, not only the last run. The search matches anywhere in the path,
        // so /slow/Download/large.dll counts too and is listed as large.dll.
        for (const std::string& path : m_Server.Requests())
            if (path.find("/Download/") != std::string::npos && path.find("update.xml") == std::string::npos)
                files.push_back(path.substr(path.rfind('/') + 1));
        return files;
    }
    // Since the last MarkRequests.
    size_t FileRequests() { return FileRequestList().size() - m_nRequestMark; }
    // Several runs in one test share the server's list. After three earlier downloads the mark is
    // 3, and FileRequests starts again from 0.
    void MarkRequests() { m_nRequestMark = FileRequestList().size(); }

    // The lobby's WM_UPDATE_FINISHED wParams, in order.
    std::vector<WPARAM> Results() const
    {
        std::vector<WPARAM> results;
        for (const auto& record : m_Lobby.records)
            if (record.message == kUpdateFinished)
                results.push_back(record.wParam);
        return results;
    }
    // Searches from the newest record back and skips WM_CLOSE, whose title is an earlier status.
    // Empty if no finish message came.
    std::wstring FinalStatus() const
    {
        for (auto it = m_Lobby.records.rbegin(); it != m_Lobby.records.rend(); ++it)
            if (it->message == kUpdateFinished)
                return it->updaterTitle;
        return L"";
    }

    // Looks for leftover *.update files in the program folder and in sub only; a test that uses
    // another LocalPath needs its own pattern here. A folder that does not exist counts as having
    // none.
    bool NoStagedCopies() const
    {
        WIN32_FIND_DATAW data;
        for (const std::wstring& pattern : {m_Program.windows + L"\\*.update", m_Program.windows + L"\\sub\\*.update"})
        {
            HANDLE hFind = FindFirstFileW(pattern.c_str(), &data);
            if (hFind != INVALID_HANDLE_VALUE)
            {
                FindClose(hFind);
                return false;
            }
        }
        return true;
    }

    // Declared before m_Server, so the server is destroyed first, ahead of the object for the
    // folder it serves.
    KivTest::tagScratch m_Program, m_Served;
    KivTest::CUpdateHost m_Server;
    std::string m_strProbe;
    CLobbyStandIn m_Lobby;
    // Null except while a run is under way or after one that did not end in time.
    HANDLE m_hProcess = nullptr;
    DWORD m_dwPid = 0;
    size_t m_nRequestMark = 0;
};

// One manifest covers five outcomes: replaced, replaced in a subfolder, new and run, left alone as
// current, and replaced but not run for want of a digest.
TEST_F(RefresherRun, SignedRunReplacesStaleFilesRunsTheMarkedOneAndTellsTheLobby)
{
    ASSERT_TRUE(KivTest::WriteWholeFile(Local(L"a.dll"), "old a"));
    CreateDirectoryW(Local(L"sub").c_str(), nullptr);
    ASSERT_TRUE(KivTest::WriteWholeFile(Local(L"sub\\b.dat"), "old b"));
    ASSERT_TRUE(KivTest::WriteWholeFile(Local(L"current.txt"), "current"));
    ASSERT_TRUE(KivTest::WriteWholeFile(Local(L"plain.exe"), "old plain"));
    const std::string newA(3000, 'A'), newB = "new b";
    Serve(L"a-1.dll", newA);
    Serve(L"b-2.dat", newB);
    // Served once but named by two entries, tool.exe and plain.exe, which is why the expected
    // request list ends with tool.exe twice.
    Serve(L"tool.exe", m_strProbe);
    Publish(Entry("a.dll", "a-1.dll", newA) +
            Entry("b.dat", "b-2.dat", newB,
                  "<LocalPath>sub</LocalPath><FileDateLow>4294967295</FileDateLow><FileDateHigh>2147483647</FileDateHigh>") +
            Entry("tool.exe", "tool.exe", m_strProbe, "<Execute>YES</Execute><ExecutePar>--after-update</ExecutePar>") +
            // Current: its date is older than the local copy's; never fetched (it is not served).
            Entry("current.txt", "current-new.txt", "x", "<FileDateLow>1</FileDateLow><FileDateHigh>0</FileDateHigh>") +
            // Asked to run, but the manifest gives no digest: put in place, never run.
            Entry("plain.exe", "tool.exe", m_strProbe,
                  "<Execute>YES</Execute><FileDateLow>4294967295</FileDateLow><FileDateHigh>2147483647</FileDateHigh>", false));
    StartLobby();
    Run();

    EXPECT_EQ(Results(), (std::vector<WPARAM>{1}));
    EXPECT_EQ(FinalStatus(), L"更新完毕");
    // Compared inside EXPECT_TRUE, so a mismatch does not print thousands of bytes.
    EXPECT_TRUE(KivTest::ReadFileText(Local(L"a.dll")) == newA);
    EXPECT_EQ(KivTest::ReadFileText(Local(L"sub\\b.dat")), newB);
    EXPECT_TRUE(KivTest::ReadFileText(Local(L"tool.exe")) == m_strProbe);
    EXPECT_TRUE(KivTest::ReadFileText(Local(L"plain.exe")) == m_strProbe);
    EXPECT_EQ(KivTest::ReadFileText(Local(L"current.txt")), "current");
    EXPECT_EQ(FileRequestList(), (std::vector<std::string>{"a-1.dll", "b-2.dat", "tool.exe", "tool.exe"}))
        << "stale files only, one after another in manifest order";
    EXPECT_TRUE(NoStagedCopies());
    // The started program runs on its own and may still be working when the updater has ended, so
    // its marker file is waited for.
    ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return KivTest::FileExists(Local(L"tool.exe.ran")); }, 20000))
        << "the verified file marked Execute runs";
    const std::string ran = KivTest::ReadFileText(Local(L"tool.exe.ran"));
    // The probe writes its arguments as UTF-16 bytes: the 14 characters of --after-update make 28
    // bytes, hence the division by two.
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(ran.data()), ran.size() / 2), L"--after-update");
    // That something does not happen can only be checked after a delay; this gives plain.exe time
    // to leave a marker if it had been started.
    KivTest::PumpMessages(300);
    EXPECT_FALSE(KivTest::FileExists(Local(L"plain.exe.ran"))) << "a file without a digest is not run";
}

// Puts the failing entry between two good ones. The first shows that a finished download is
// dropped again, the third that the run stops at the failure.
TEST_F(RefresherRun, EveryFailureLeavesEveryOldFileAndTellsTheLobbyZeroOnce)
{
    const std::string good1(1500, '1'), good3 = "third new", altered = "what the host sends";
    Serve(L"one.dll", good1);
    Serve(L"three.dll", good3);
    // Most cases describe two.dll by these same bytes, so their failure has another cause; the
    // altered file case gives the length and digest of different text.
    Serve(L"two.dll", altered);
    struct tagCase
    {
        const char* name;
        std::function<void()> publish;
        // Compared as a prefix, so a case need not spell out whatever follows it. Null would skip
        // the check.
        const wchar_t* status;   // the start of the updater's last status
    };
    const auto three = [&](const std::string& second) {
        return Entry("one.dll", "one.dll", good1) + second + Entry("three.dll", "three.dll", good3);
    };
    // The cases fail at successive stages: fetching the signature, checking it, reading the list,
    // checking a path, downloading. The text that is no XML is properly signed, so it passes the
    // signature check and fails only when parsed.
    const std::vector<tagCase> cases = {
        {"unsigned manifest", [&] { Publish(three(Entry("two.dll", "two.dll", altered)), Signature::None); },
         L"取得服务器文件失败"},
        {"signed by a key nobody trusts", [&] { Publish(three(Entry("two.dll", "two.dll", altered)), Signature::OtherKey); },
         L"更新文件列表的签名无效"},
        {"manifest altered after signing",
         [&] { Publish(three(Entry("two.dll", "two.dll", altered)), Signature::AlteredAfter); }, L"更新文件列表的签名无效"},
        {"altered file", [&] { Publish(three(Entry("two.dll", "two.dll", "what the publisher signed"))); },
         L"下载文件失败 [two.dll], 错误代码 [10]"},
        {"traversing path",
         [&] {
             // The dates are repeated because this argument replaces the defaults; without them
             // the old local two.dll might not count as stale.
             Publish(three(Entry("two.dll", "two.dll", altered,
                                 "<LocalPath>..\\..</LocalPath><FileDateLow>4294967295</FileDateLow><FileDateHigh>2147483647</FileDateHigh>")));
         },
         L"更新文件列表中的文件位置无效 [two.dll]"},
        {"broken download", [&] {
             const std::string item = Entry("two.dll", "two.dll", altered);
             std::string broken = item;
             // Replaces the 10 characters of /Download/ so that the server breaks off this one
             // transfer, while length and digest still describe the whole file.
             broken.replace(broken.find("/Download/"), 10, "/broken/Download/");
             Publish(three(broken));
         },
         L"下载文件失败 [two.dll], 错误代码 [2]"},
        {"missing file", [&] { Publish(three(Entry("two.dll", "gone.dll", altered))); },
         L"下载文件失败 [two.dll], 错误代码 [6]"},
        {"manifest that is no XML", [&] { Publish("<File><FileName>x</FileName>"); }, L"读取更新文件列表失败"},
    };
    StartLobby();
    for (const tagCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from the same old files, so a replacement in one case cannot hide in
        // the next.
        for (LPCWSTR name : {L"one.dll", L"two.dll", L"three.dll"})
            ASSERT_TRUE(KivTest::WriteWholeFile(Local(name), "old"));
        // Publish writes no signature for None and does not remove an older one. Deleting it here
        // keeps the unsigned case independent of its place in the table.
        DeleteFileW((m_Served.windows + L"\\update.xml.sig").c_str());
        c.publish();
        m_Lobby.records.clear();
        Run();
        EXPECT_EQ(Results(), (std::vector<WPARAM>{0}));
        if (c.status != nullptr)
        {
            // rfind with position 0 can match only at the start, so a result of 0 means the status
            // begins with the expected text.
            EXPECT_EQ(FinalStatus().rfind(c.status, 0), 0u) << testing::PrintToString(FinalStatus());
        }
        // one.dll must be old as well, although it downloads correctly in some cases: nothing is
        // put in place until the whole list has succeeded.
        for (LPCWSTR name : {L"one.dll", L"two.dll", L"three.dll"})
            EXPECT_EQ(KivTest::ReadFileText(Local(name)), "old") << testing::PrintToString(std::wstring(name));
        EXPECT_TRUE(NoStagedCopies());
    }
    // After the second file failed, the third was never asked for.
    const std::vector<std::string> asked = FileRequestList();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "three.dll"), 0);
    EXPECT_GT(std::count(asked.begin(), asked.end(), "one.dll"), 0) << "the first file arrived and was dropped";
}

// StartLobby is left out on purpose. The probe stands in as Foyer.exe, and its marker file proves
// that the updater started it.
TEST_F(RefresherRun, WithoutALobbyTheRunStartsTheLobbyFromItsOwnFolder)
{
    ASSERT_TRUE(KivTest::WriteWholeFile(Local(L"Foyer.exe"), m_strProbe));
    Publish(Entry("a.dll", "a.dll", "new a"));
    Serve(L"a.dll", "new a");
    Run();
    EXPECT_EQ(KivTest::ReadFileText(Local(L"a.dll")), "new a");
    EXPECT_TRUE(KivTest::PumpMessagesUntil([&] { return KivTest::FileExists(Local(L"Foyer.exe.ran")); }, 20000));
}

// With both date halves at 0 the local copy counts as current. Nothing is served under a.dll, and
// having nothing to do is still reported as success.
TEST_F(RefresherRun, EverythingCurrentDownloadsNothingAndTellsTheLobbyOne)
{
    ASSERT_TRUE(KivTest::WriteWholeFile(Local(L"a.dll"), "same"));
    Publish(Entry("a.dll", "a.dll", "same", "<FileDateLow>0</FileDateLow><FileDateHigh>0</FileDateHigh>"));
    StartLobby();
    Run();
    EXPECT_EQ(Results(), (std::vector<WPARAM>{1}));
    EXPECT_EQ(FinalStatus(), L"你当前的版本是最新的");
    EXPECT_TRUE(FileRequestList().empty());
}

// Both entries deliver the same bytes and both ask to be registered; the digest is the only
// difference, so it alone decides.
TEST_F(RefresherRun, OnlyAVerifiedLibraryIsRegistered)
{
    const std::string server = KivTest::ReadFileText(KivTest::WorkDirectory() + L"\\UpdateProbeServer.dll");
    ASSERT_FALSE(server.empty());
    Serve(L"server.dll", server);
    const std::string stale = "<Register>YES</Register><FileDateLow>4294967295</FileDateLow><FileDateHigh>2147483647</FileDateHigh>";
    Publish(Entry("signed.dll", "server.dll", server, stale) + Entry("plain.dll", "server.dll", server, stale, false));
    StartLobby();
    Run();
    EXPECT_EQ(Results(), (std::vector<WPARAM>{1}));
    EXPECT_TRUE(KivTest::PumpMessagesUntil([&] { return KivTest::FileExists(Local(L"signed.dll.registered")); }, 20000));
    // Once the first library's marker is there, the second gets this extra time to show a
    // registration that must not happen.
    KivTest::PumpMessages(500);
    EXPECT_FALSE(KivTest::FileExists(Local(L"plain.dll.registered"))) << "a library without a digest is not registered";
    EXPECT_TRUE(KivTest::ReadFileText(Local(L"plain.dll")) == server) << "but it is put in place";
}

TEST_F(RefresherRun, AFileHeldOpenStaysAsItWasAndTheRunReportsFailure)
{
    ASSERT_TRUE(KivTest::WriteWholeFile(Local(L"held.dll"), "old held"));
    Serve(L"held.dll", "new held");
    Publish(Entry("held.dll", "held.dll", "new held"));
    // Open the way a running program holds its own file: no one may delete or rename it.
    HANDLE hHeld = CreateFileW(Local(L"held.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // Without this handle the file would be replaced normally and the test would prove nothing.
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    StartLobby();
    Run();
    // Closed only after the run, so that the file is held through every attempt to replace it.
    CloseHandle(hHeld);
    EXPECT_EQ(Results(), (std::vector<WPARAM>{0}));
    EXPECT_EQ(FinalStatus(), L"重命名文件失败 [held.dll]");
    EXPECT_EQ(KivTest::ReadFileText(Local(L"held.dll")), "old held");
}

TEST_F(RefresherRun, AnEmptyManifestAddressAsksForOneAndEndsWithoutHandBack)
{
    // Overwrites the address SetUp stored; this must happen before Run, as the updater reads it in
    // its own process.
    SetSetting(HKEY_CURRENT_USER, L"ManifestUrl", L"");
    StartLobby();
    std::wstring text;
    Run(L"", [&] {
        HWND hBox = nullptr;
        // The title is checked as well as the window, because UpdaterWindow returns any dialog of
        // the process and the main one could be found first.
        ASSERT_TRUE(KivTest::PumpMessagesUntil(
            [&] {
                hBox = UpdaterWindow();
                WCHAR szTitle[64] = {};
                if (hBox != nullptr)
                    InternalGetWindowText(hBox, szTitle, ARRAYSIZE(szTitle));
                return hBox != nullptr && wcscmp(szTitle, L"系统提示") == 0;
            },
            20000));
        WCHAR szText[256] = {};
        // 0xFFFF is the control id of the text in a standard message box.
        GetDlgItemTextW(hBox, 0xFFFF, szText, ARRAYSIZE(szText));
        text = szText;
        // The box must be dismissed here, or the updater would not end and Run would time out.
        // Posting does not wait for the other process.
        PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(text, L"请输传递服务器列表参数 格式： ...exe http://..../..serverlist.txt auto");
    EXPECT_TRUE(m_Lobby.records.empty()) << "no hand-back";
    EXPECT_TRUE(FileRequestList().empty());
}

// The window of each mode while a slow file downloads, with its tray icon.
TEST_F(RefresherRun, VisibleAndSilentModesAndTheTrayIcon)
{
    // 614400 bytes over the slow address keep the download going long enough to look at the window
    // in the middle of it.
    const std::string large(600 * 1024, 'L');
    Serve(L"large.dll", large);
    // Only the address changes; length and digest still match, so the download succeeds in the
    // end.
    const auto slow = [&](const std::string& extra) {
        std::string item = Entry("large.dll", "large.dll", large, extra);
        item.replace(item.find("/Download/"), 10, "/slow/Download/");
        return item;
    };
    // The second and third rows differ only in letter case: the silent switch is recognised in
    // lower case alone.
    const struct { const wchar_t* commandLine; bool silent; bool close; const wchar_t* shot; } cases[] = {
        {L"", false, false, L"refresher-visible.png"},
        {L"UPDATE=YES", false, false, nullptr},
        {L"update=yes", true, false, nullptr},
        {L"update=yes", false, true, L"refresher-close-shown.png"},   // Close makes it visible
    };
    StartLobby();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.commandLine)) + (c.close ? " with Close" : ""));
        // These entries carry no dates, so the copy from the previous mode has to go for the file
        // to be fetched again.
        DeleteFileW(Local(L"large.dll").c_str());
        Publish(slow(c.close ? "<Close>YES</Close>" : ""));
        m_Lobby.records.clear();
        MarkRequests();
        // Filled in during the run and checked after it, when the window no longer exists.
        RECT window{};
        LONG_PTR exStyle = 0;
        bool bTray = false;
        Run(c.commandLine, [&] {
            // This status prefix shows that a file is being downloaded, so the window has reached
            // its final form for the mode.
            ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return Title().rfind(L"正在更新文件：", 0) == 0; }, 30000))
                << testing::PrintToString(Title());
            HWND hWnd = UpdaterWindow();
            GetWindowRect(hWnd, &window);
            exStyle = GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
            // An icon of the updater's window with id 0 can be changed only while it is there.
            NOTIFYICONDATAW probe{};
            probe.cbSize = NOTIFYICONDATAW_V1_SIZE;
            probe.hWnd = hWnd;
            probe.uID = 0;
            probe.uFlags = NIF_TIP;
            wcscpy_s(probe.szTip, 64, L"正在自动更新");
            bTray = Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
            if (c.shot != nullptr)
            {
                // Gives the window time to paint before the screen is captured.
                KivTest::PumpMessages(300);
                const KivTest::CCapture capture = KivTest::CaptureScreen(window);
                EXPECT_GT(capture.CountInk(RGB(0x2C, 0x74, 0xC0)), 1000);
                capture.SavePng(KivTest::ScreenshotFolder() + L"\\" + c.shot);
            }
        });
        EXPECT_EQ(Results(), (std::vector<WPARAM>{1}));
        EXPECT_TRUE(KivTest::ReadFileText(Local(L"large.dll")) == large);
        EXPECT_TRUE(bTray) << "the tray icon shows in both modes";
        if (c.silent)
        {
            // Silent mode still has a window, which the tray icon needs as its owner, but with no
            // area and with styles that keep it off the taskbar.
            EXPECT_EQ(window.right - window.left, 0);
            EXPECT_EQ(window.bottom - window.top, 0);
            EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0);
            EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
        }
        else
        {
            EXPECT_EQ(window.right - window.left, 421);
            EXPECT_EQ(window.bottom - window.top, 222);
        }
        if (c.close)
        {
            // Fatal, because front() on an empty list is undefined. Two records are the least: the
            // request to close and the final result.
            ASSERT_GE(m_Lobby.records.size(), 2u);
            EXPECT_EQ(m_Lobby.records.front().message, static_cast<UINT>(WM_CLOSE));
            // Counted from MarkRequests, so the downloads of the three earlier modes do not show
            // up here.
            EXPECT_EQ(m_Lobby.records.front().fileRequests, 0u) << "the lobby is closed before any file downloads";
        }
    }
}

} // namespace
