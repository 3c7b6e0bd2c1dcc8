// Download tasks against the local HTTP server: their messages, result codes and texts,
// the files they write, and the checks against the manifest's length and digest.
#include <windows.h>

#include "tests/download/DownloadTestSupport.h"
#include "tests/support/Pump.h"
#include "tests/updater/UpdaterTestSupport.h"
#include "updater/DownloadManager.h"
#include "updater/InetFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One message of a download task as the window received it, with wParam already split into its two
// halves.
struct tagTaskMessage
{
    UINT message;
    // low is the size of the block for a progress message and the result code for the end message;
    // kind is the task's TASK_KIND value.
    WORD low, kind;
    // The address of the task that sent the message.
    LPARAM task;
};

// A window procedure gets no pointer to the fixture, so it reaches the running test's list through
// this one. It is null outside a test, and messages are then not recorded.
std::vector<tagTaskMessage>* g_pMessages = nullptr;

// Records the two task messages and passes everything on to the default handling, which the window
// also needs while it is being created.
LRESULT CALLBACK RecorderProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_TASK_PROGRESS || message == WM_TASK_FINISHED) && g_pMessages != nullptr)
        g_pMessages->push_back({message, LOWORD(wParam), HIWORD(wParam), lParam});
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

class InetFileTest : public testing::Test
{
protected:
    // Fills the served folder, starts the server on it and creates the window that receives the
    // tasks' messages.
    void SetUp() override
    {
        m_Scratch = KivTest::MakeScratchFolder(L"inet");
        m_Served = KivTest::MakeScratchFolder(L"served");
        // Multiplying by 7 runs through all 256 byte values before it repeats, so the body holds
        // zeros and line ends, and any text conversion on the way would change it.
        std::string body(2500, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>(i * 7);
        m_Body = body;
        ASSERT_TRUE(KivTest::WriteWholeFile(m_Served.windows + L"\\body.bin", m_Body));
        ASSERT_TRUE(KivTest::WriteWholeFile(m_Served.windows + L"\\empty.bin", ""));
        std::string large(200 * 1024, 'x');
        ASSERT_TRUE(KivTest::WriteWholeFile(m_Served.windows + L"\\large.bin", large));
        ASSERT_TRUE(m_Server.Start(false, m_Served.unix));
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecorderProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KivInetRecorder";
        // The class is never unregistered, so from the second test in the same process on this
        // call fails because the name exists. The result is ignored, as the window is then created
        // from the class already there.
        RegisterClassW(&wc);
        // HWND_MESSAGE makes a window that is never shown and exists only to receive messages.
        m_hWnd = CreateWindowW(L"KivInetRecorder", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        g_pMessages = &m_Messages;
    }

    // Runs even when SetUp stopped at a failed assertion, hence the check of the window handle.
    void TearDown() override
    {
        // Cleared before the window goes, so that nothing is written to the list of a test that is
        // ending.
        g_pMessages = nullptr;
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
    }

    // Prepares a task without starting it, so a test can still set the length and the digest. The
    // target lies in the scratch folder, apart from the served files.
    std::unique_ptr<CInetFile> Task(const std::wstring& url, int kind, LPCWSTR pszTarget)
    {
        auto task = std::make_unique<CInetFile>();
        task->m_nKind = kind;
        task->m_strUrl = url;
        task->m_strTargetPath = m_Scratch.windows + L"\\" + pszTarget;
        task->m_hNotifyWnd = m_hWnd;
        return task;
    }

    // Runs the task to its end message; the code, or -1 when none came.
    int Run(CInetFile& task)
    {
        // An end message left from an earlier task would satisfy the wait below at once.
        m_Messages.clear();
        if (!task.Start())
            return -1;
        // The window belongs to this thread, so the messages posted to it are handled only while
        // this thread pumps its queue.
        if (!KivTest::PumpMessagesUntil([&] { return !m_Messages.empty() && m_Messages.back().message == WM_TASK_FINISHED; },
                                        30000))
            return -1;
        // The code is a 16-bit word, from 0 to 65535, and so cannot be mistaken for the -1 of a
        // failed run.
        return m_Messages.back().low;
    }

    // The block sizes in order of arrival, without the end message.
    std::vector<WORD> ProgressBlocks() const
    {
        std::vector<WORD> blocks;
        for (const auto& m : m_Messages)
            if (m.message == WM_TASK_PROGRESS)
                blocks.push_back(m.low);
        return blocks;
    }

    // Declared before the server, so they are destroyed after it and the served folder outlives
    // the server that reads from it.
    KivTest::tagScratch m_Scratch, m_Served;
    KivTest::CDownloadServer m_Server;
    std::string m_Body;
    HWND m_hWnd = nullptr;
    std::vector<tagTaskMessage> m_Messages;
};

TEST_F(InetFileTest, FileTaskWritesBesideItsTargetInBlocksAndMakesItsFolders)
{
    auto task = Task(m_Server.Url(L"/Download/body.bin"), TASK_KIND_FILE, L"new\\deeper\\body.bin");
    // Length and digest both match the body here, so the result shows that a correct file passes
    // both checks.
    task->m_lLength = 2500;
    task->m_bHasDigest = true;
    const std::string hex = KivTest::Sha256Hex(m_Body);
    // Two hex digits make one byte, so the 64 digits of a SHA-256 fill the 32 bytes of the digest.
    for (size_t i = 0; i < 32; ++i)
        task->m_Digest[i] = static_cast<BYTE>(std::stoi(hex.substr(i * 2, 2), nullptr, 16));
    ASSERT_EQ(Run(*task), INET_OK);
    // The blocks are at most 1024 bytes: 1024 + 1024 + 452 = 2500.
    EXPECT_EQ(ProgressBlocks(), (std::vector<WORD>{1024, 1024, 452}));
    for (const auto& m : m_Messages)
    {
        EXPECT_EQ(m.kind, TASK_KIND_FILE);
        EXPECT_EQ(m.task, reinterpret_cast<LPARAM>(task.get()));
    }
    EXPECT_EQ(task->m_lDownloaded, 2500);
    // A file task adds ".update" to its target name, and the target itself must not appear. The
    // two folders in the path did not exist before the task ran.
    EXPECT_EQ(KivTest::ReadFileText(m_Scratch.windows + L"\\new\\deeper\\body.bin.update"), m_Body);
    EXPECT_FALSE(KivTest::FileExists(m_Scratch.windows + L"\\new\\deeper\\body.bin"));
    // The two header lines reach the server.
    bool bAsked = false;
    for (const std::string& path : m_Server.Requests())
        bAsked = bAsked || path == "/Download/body.bin";
    EXPECT_TRUE(bAsked);
}

TEST_F(InetFileTest, ManifestTaskWritesItsTargetAndFetchesTheSignatureBeside)
{
    // The signature is found by adding ".sig" to the manifest's address, and is stored under the
    // target's name with the same ending.
    ASSERT_TRUE(KivTest::WriteWholeFile(m_Served.windows + L"\\body.bin.sig", "signature"));
    auto task = Task(m_Server.Url(L"/Download/body.bin"), TASK_KIND_MANIFEST, L"manifest.xml");
    ASSERT_EQ(Run(*task), INET_OK);
    EXPECT_EQ(ProgressBlocks().size(), 0u) << "the manifest task counts toward no file";
    EXPECT_EQ(m_Messages.back().kind, TASK_KIND_MANIFEST);
    EXPECT_EQ(KivTest::ReadFileText(m_Scratch.windows + L"\\manifest.xml"), m_Body);
    EXPECT_EQ(KivTest::ReadFileText(m_Scratch.windows + L"\\manifest.xml.sig"), "signature");

    // This body itself is served, but there is no empty.bin.sig, so it is the second request that
    // ends the task with the status error.
    auto unsigned_ = Task(m_Server.Url(L"/Download/empty.bin"), TASK_KIND_MANIFEST, L"unsigned.xml");
    EXPECT_EQ(Run(*unsigned_), INET_HTTP_STATUS) << "a manifest without its signature is not had";
}

TEST_F(InetFileTest, EmptyBodyMakesAnEmptyFileAndOnlyTheEndMessage)
{
    auto task = Task(m_Server.Url(L"/Download/empty.bin"), TASK_KIND_FILE, L"empty.bin");
    ASSERT_EQ(Run(*task), INET_OK);
    // An empty body has no block, so no progress message comes before the end message.
    EXPECT_EQ(m_Messages.size(), 1u);
    // Checked on its own, to tell an empty file from one that was never made.
    EXPECT_TRUE(KivTest::FileExists(m_Scratch.windows + L"\\empty.bin.update"));
    EXPECT_EQ(KivTest::ReadFileText(m_Scratch.windows + L"\\empty.bin.update"), "");
}

TEST_F(InetFileTest, FailuresEndWithTheirCodesAndTexts)
{
    // fileMade tells whether the ".update" file is there after the failure. With a wanted length
    // of 2499 the 2500 bytes the server states are refused before a file is made. Without a stated
    // length the mismatch with 3000 shows only after the body has been written, so the file stays
    // behind.
    const struct { std::wstring url; LONG length; bool badDigest; WORD code; const wchar_t* text; bool fileMade; } cases[] = {
        {m_Server.Url(L"/Download/missing.bin"), 0, false, INET_HTTP_STATUS,
         L"取得服务器文件失败, 请选择其他服务器进行尝试", false},
        {L"ftp://127.0.0.1/body.bin", 0, false, INET_BAD_URL, L"URL解析错误, 请选择其他服务器进行尝试", false},
        {L"not an address", 0, false, INET_BAD_URL, L"URL解析错误, 请选择其他服务器进行尝试", false},
        // Port 1 on this machine: nothing listens.
        {L"http://127.0.0.1:1/body.bin", 0, false, INET_CONNECT_FAILED, L"连接服务器失败, 请检查网络或联系管理员", false},
        {m_Server.Url(L"/broken/Download/body.bin"), 0, false, INET_CONNECT_FAILED,
         L"连接服务器失败, 请检查网络或联系管理员", true},
        {m_Server.Url(L"/Download/body.bin"), 0, true, INET_CHECK_FAILED, L"文件校验失败, 请选择其他服务器进行尝试", true},
        {m_Server.Url(L"/Download/body.bin"), 2499, false, INET_CHECK_FAILED, L"文件校验失败, 请选择其他服务器进行尝试", false},
        {m_Server.Url(L"/nolength/Download/body.bin"), 3000, false, INET_CHECK_FAILED,
         L"文件校验失败, 请选择其他服务器进行尝试", true},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        // A name of its own for each case, so that a file left by an earlier one is not counted.
        const std::wstring name = L"f" + std::to_wstring(n++) + L".bin";
        auto task = Task(c.url, TASK_KIND_FILE, name.c_str());
        task->m_lLength = c.length;
        task->m_bHasDigest = c.badDigest;   // all zeros: never the body's
        EXPECT_EQ(Run(*task), c.code) << testing::PrintToString(c.url);
        EXPECT_EQ(task->m_strError, c.text) << testing::PrintToString(c.url);
        EXPECT_EQ(KivTest::FileExists(m_Scratch.windows + L"\\" + name + L".update"), c.fileMade)
            << testing::PrintToString(c.url);
        // Whatever the failure, nothing may stand under the final name.
        EXPECT_FALSE(KivTest::FileExists(m_Scratch.windows + L"\\" + name));
    }
}

TEST_F(InetFileTest, HttpsAddressesAreFetched)
{
    KivTest::CDownloadServer tls;
    // The root certificate has to be trusted before the request; otherwise the connection would
    // fail on the server's certificate.
    ASSERT_TRUE(KivTest::TrustTestRoot());
    ASSERT_TRUE(tls.Start(true, m_Served.unix));
    auto task = Task(tls.Url(L"/Download/body.bin", true), TASK_KIND_FILE, L"secure.bin");
    ASSERT_EQ(Run(*task), INET_OK);
    EXPECT_EQ(KivTest::ReadFileText(m_Scratch.windows + L"\\secure.bin.update"), m_Body);
}

// Stops a download in the middle. The server holds the body back after its first part, so the
// moment of the cancel does not depend on timing.
TEST_F(InetFileTest, CancelEndsAfterTheCurrentBlockWithCode8)
{
    auto task = Task(m_Server.Url(L"/hold/Download/large.bin"), TASK_KIND_FILE, L"held.bin");
    m_Messages.clear();
    ASSERT_TRUE(task->Start());
    // Waits for the first message only, which is why Run, made to wait for the end, is not used
    // here.
    ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return !m_Messages.empty(); }, 20000));
    // Set before the server lets go of the rest. The other way round, the task could finish before
    // it saw the flag.
    task->m_bCancel = true;
    ASSERT_TRUE(m_Server.Release());
    ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return m_Messages.back().message == WM_TASK_FINISHED; }, 20000));
    EXPECT_EQ(m_Messages.back().low, INET_CANCELLED);
    // Fewer than the 204800 bytes of the whole body, so the download did stop early.
    EXPECT_LT(task->m_lDownloaded, 200 * 1024);
}

TEST_F(InetFileTest, ManagerRunsInQueueOrderAndDestroysWhatItRemoves)
{
    CDownloadManager manager;
    auto first = Task(m_Server.Url(L"/Download/body.bin"), TASK_KIND_FILE, L"one.bin");
    auto second = Task(m_Server.Url(L"/slow/Download/large.bin"), TASK_KIND_FILE, L"two.bin");
    // The unique_ptrs are empty once moved into the manager, so the addresses are kept here.
    // pFirst may be used until RemoveTask and pSecond until ClearTasks.
    CInetFile* pFirst = first.get();
    CInetFile* pSecond = second.get();
    manager.AddTask(std::move(first));
    manager.AddTask(std::move(second));
    EXPECT_EQ(manager.GetTaskCount(), 2u);
    EXPECT_EQ(manager.GetFirstTask(), pFirst);
    // The test starts the task itself; it stays first in the queue after it has finished, until it
    // is removed.
    ASSERT_EQ(Run(*pFirst), INET_OK);
    manager.RemoveTask(pFirst);
    EXPECT_EQ(manager.GetFirstTask(), pSecond);
    // Left running on purpose, with no wait for its end, so that clearing the manager meets a task
    // in the middle of its download.
    ASSERT_TRUE(pSecond->Start());
    // Destroying a running task waits for its thread; nothing is left running.
    manager.ClearTasks();
    EXPECT_EQ(manager.GetTaskCount(), 0u);
    EXPECT_EQ(manager.GetFirstTask(), nullptr);
}

} // namespace
