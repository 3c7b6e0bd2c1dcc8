// DownLoad.dll loaded by name, fetching from the local HTTP server over real TCP: the
// order and content of its events, redirects, failures, cancel and the retry after a
// broken transfer, HTTPS under the test root, and owners that end or release it from
// inside an event.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/download/DownLoad.h"
#include "tests/download/DownloadTestSupport.h"
#include "tests/support/Pump.h"

#include <functional>
#include <string>
#include <vector>

using namespace KivTest;

namespace {

// One call of the sink, kept for later checks. Fields that a kind has no use for stay at their
// defaults.
struct tagEvent
{
    // Has no default, unlike the other fields, so it comes first whenever an event is built from a
    // braced list.
    enum Kind { Error, Status, Information, Data } kind;
    BYTE cbCode = 0;
    DWORD dwTotal = 0;
    std::wstring strLocation;
    size_t nSize = 0;
};

// Records the calls of a download in order and lets a test step in through Hook, whose answer goes
// back to DownLoad; false ends the download there.
class CRecordingSink : public IDownLoadSink
{
public:
    std::vector<tagEvent> Events;
    std::vector<BYTE> Received;
    // Asked after each event is recorded; its answer is the sink's.
    std::function<bool(const tagEvent&)> Hook;
    // When false, QueryInterface still answers IUnknownEx but denies the sink interface: an owner
    // that cannot be told anything.
    bool bGiveSink = true;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (bGiveSink && InterfaceMatches(guid, version, IID_IDownLoadSink))
            return static_cast<IDownLoadSink*>(this);
        if (InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IUnknownEx*>(this);
        return nullptr;
    }
    bool OnDownLoadError(BYTE cbErrorKind) override { return Record({tagEvent::Error, cbErrorKind}); }
    bool OnDownLoadStatus(BYTE cbStatusKind) override { return Record({tagEvent::Status, cbStatusKind}); }
    bool OnDataStream(const VOID* pData, WORD wDataSize) override
    {
        const auto* p = static_cast<const BYTE*>(pData);
        // Stored before the event is recorded, so a hook that runs on the data event already finds
        // its bytes here.
        Received.insert(Received.end(), p, p + wDataSize);
        return Record({tagEvent::Data, 0, 0, L"", wDataSize});
    }
    bool OnDataInformation(DWORD dwTotalSize, LPCWSTR, LPCWSTR pszLocation) override
    {
        return Record({tagEvent::Information, 0, dwTotalSize, pszLocation});
    }

    // Looks at the newest event alone, so anything arriving after the end would turn it false
    // again. A download stopped by CloseDownLoad or by a sink answering false gets no closing
    // event, and this stays false for it.
    bool Ended() const
    {
        return !Events.empty() && (Events.back().kind == tagEvent::Error ||
                                   (Events.back().kind == tagEvent::Status &&
                                    Events.back().cbCode == DOWNLOAD_STATUS_COMPLETE));
    }
    bool WaitEnded(DWORD dwTimeout = 20000)
    {
        return PumpMessagesUntil([this] { return Ended(); }, dwTimeout);
    }
    size_t Count(tagEvent::Kind kind) const
    {
        size_t n = 0;
        for (const tagEvent& e : Events)
            n += e.kind == kind;
        return n;
    }
    // Hook and bGiveSink are kept: a test that reuses the sink resets those itself.
    void Clear()
    {
        Events.clear();
        Received.clear();
    }

private:
    bool Record(const tagEvent& e)
    {
        Events.push_back(e);
        // The hook gets a reference into Events. One that clears the list must have finished with
        // the event by then.
        return Hook ? Hook(Events.back()) : true;
    }
};

// The server is shared by the whole suite, while the download object, the sink and the expected
// bytes are made anew for each test.
class DownLoadTest : public testing::Test
{
protected:
    // Results are kept in flags and asserted later: SetUp needs the server for all tests, but the
    // trusted root matters to the HTTPS test alone.
    static void SetUpTestSuite()
    {
        s_pServer = new CDownloadServer;
        s_bTrusted = TrustTestRoot();
        s_bStarted = s_pServer->Start(true);
    }
    static void TearDownTestSuite()
    {
        delete s_pServer;
        s_pServer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_bStarted) << "the local download server did not start";
        m_Installer = ReadWholeFile(DownloadFile(L"Signed.exe"));
        // With more than four full chunks a transfer takes at least five data events, which the
        // tests that stop or release in the middle rely on.
        ASSERT_GT(m_Installer.size(), 4u * DOWNLOAD_MAX_CHUNK);
    }

    // A whole transfer: begin, information, data, complete, nothing else.
    void ExpectWhole(const CRecordingSink& sink, DWORD dwAnnounced)
    {
        // The message reads the first event, so callers wait for the end before calling this.
        // Three is the least a transfer can have: begin, information and complete.
        ASSERT_GE(sink.Events.size(), 3u) << "first event " << sink.Events[0].kind << " code "
                                          << int(sink.Events[0].cbCode);
        EXPECT_EQ(sink.Events[0].kind, tagEvent::Status);
        EXPECT_EQ(sink.Events[0].cbCode, DOWNLOAD_STATUS_BEGIN);
        EXPECT_EQ(sink.Events[1].kind, tagEvent::Information);
        EXPECT_EQ(sink.Events[1].dwTotal, dwAnnounced);
        // Starts after begin and information and stops short of the last event, which is checked
        // on its own below.
        for (size_t i = 2; i + 1 < sink.Events.size(); ++i)
        {
            EXPECT_EQ(sink.Events[i].kind, tagEvent::Data) << i;
            EXPECT_LE(sink.Events[i].nSize, DOWNLOAD_MAX_CHUNK);
        }
        EXPECT_EQ(sink.Events.back().kind, tagEvent::Status);
        EXPECT_EQ(sink.Events.back().cbCode, DOWNLOAD_STATUS_COMPLETE);
        // Compared inside EXPECT_TRUE, so a mismatch prints the received size and not the whole
        // file.
        EXPECT_TRUE(sink.Received == m_Installer) << "received " << sink.Received.size() << " bytes";
    }

    static CDownloadServer* s_pServer;
    static bool s_bStarted;
    static bool s_bTrusted;
    std::vector<BYTE> m_Installer;
    CDownLoad m_DownLoad;
    CRecordingSink m_Sink;
};

CDownloadServer* DownLoadTest::s_pServer = nullptr;
bool DownLoadTest::s_bStarted = false;
bool DownLoadTest::s_bTrusted = false;

TEST_F(DownLoadTest, WholeFilesArriveInOrderWithTheirSizeAndFinalAddress)
{
    // All four paths lead to the same file. They differ in how the server delivers it, and for the
    // redirect in the address reported back.
    struct
    {
        LPCWSTR pszPath;
        bool bAnnounced;
        LPCWSTR pszLocation; // the address the data came from
    } cases[] = {
        {L"/Download/Signed.exe", true, L"/Download/Signed.exe"},
        {L"/redirect/Download/Signed.exe", true, L"/Download/Signed.exe"},
        // No length: the close ends the body, and the size is given as 0.
        {L"/nolength/Download/Signed.exe", false, L"/nolength/Download/Signed.exe"},
        {L"/slow/Download/Signed.exe", true, L"/slow/Download/Signed.exe"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.pszPath, c.pszPath + wcslen(c.pszPath)));
        m_Sink.Clear();
        ASSERT_TRUE(m_DownLoad.PerformDownLoad(s_pServer->Url(c.pszPath).c_str(), &m_Sink));
        // Nothing has been pumped yet: the call returns with the transfer still under way.
        EXPECT_EQ(m_DownLoad.GetDownLoadStatus(), DOWNLOAD_STATE_RUNNING);
        ASSERT_TRUE(m_Sink.WaitEnded(60000));
        // An ASSERT inside the helper leaves only the helper. This stops the test as well, since
        // the next check reads the second event.
        ASSERT_NO_FATAL_FAILURE(ExpectWhole(m_Sink, c.bAnnounced ? static_cast<DWORD>(m_Installer.size()) : 0));
        EXPECT_EQ(m_Sink.Events[1].strLocation, s_pServer->Url(c.pszLocation));
        EXPECT_EQ(m_DownLoad.GetDownLoadStatus(), DOWNLOAD_STATE_IDLE);
    }
}

TEST_F(DownLoadTest, HttpsUnderTheTestRoot)
{
    ASSERT_TRUE(s_bTrusted);
    ASSERT_TRUE(m_DownLoad.PerformDownLoad(s_pServer->Url(L"/redirect/Download/Signed.exe", true).c_str(), &m_Sink));
    ASSERT_TRUE(m_Sink.WaitEnded());
    ASSERT_NO_FATAL_FAILURE(ExpectWhole(m_Sink, static_cast<DWORD>(m_Installer.size())));
    // The redirect is followed within HTTPS, so the final address keeps that scheme.
    EXPECT_EQ(m_Sink.Events[1].strLocation, s_pServer->Url(L"/Download/Signed.exe", true));
}

TEST_F(DownLoadTest, FailuresEndWithTheirErrorAndNothingAfter)
{
    struct
    {
        std::wstring strUrl;
        BYTE cbError;
        bool bBegun; // the server answered 200 before it failed
    } cases[] = {
        {s_pServer->Url(L"/Download/Missing.exe"), DOWNLOAD_ERROR_HTTP, false},
        {s_pServer->Url(L"/broken/Download/Signed.exe"), DOWNLOAD_ERROR_BROKEN, true},
        // Refused on its announcement, before anything is handed on.
        {s_pServer->Url(L"/huge/Download/Signed.exe"), DOWNLOAD_ERROR_TOO_LARGE, false},
        {L"ftp://127.0.0.1/Download/Signed.exe", DOWNLOAD_ERROR_ADDRESS, false},
        {L"Download/Signed.exe", DOWNLOAD_ERROR_ADDRESS, false},
        {L"", DOWNLOAD_ERROR_ADDRESS, false},
        // Port 1 on the loopback: nobody listens.
        {L"http://127.0.0.1:1/Download/Signed.exe", DOWNLOAD_ERROR_CONNECT, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.strUrl.begin(), c.strUrl.end()));
        m_Sink.Clear();
        // Accepted even for an empty or unusable address: the failure is reported as an event, the
        // same way as one from the network.
        ASSERT_TRUE(m_DownLoad.PerformDownLoad(c.strUrl.c_str(), &m_Sink));
        ASSERT_TRUE(m_Sink.WaitEnded());
        EXPECT_EQ(m_Sink.Events.back().kind, tagEvent::Error);
        EXPECT_EQ(m_Sink.Events.back().cbCode, c.cbError);
        EXPECT_EQ(m_Sink.Count(tagEvent::Error), 1u);
        // A transfer that had begun shows one information and one status event, its begin, and no
        // complete. The others show nothing but their error.
        EXPECT_EQ(m_Sink.Count(tagEvent::Information), c.bBegun ? 1u : 0u);
        EXPECT_EQ(m_Sink.Count(tagEvent::Status), c.bBegun ? 1u : 0u);
        if (c.bBegun)
        {
            EXPECT_LT(m_Sink.Received.size(), m_Installer.size());
        }
        EXPECT_EQ(m_DownLoad.GetDownLoadStatus(), DOWNLOAD_STATE_IDLE);
    }
}

TEST_F(DownLoadTest, ARetryAfterABrokenTransferGetsTheWholeFile)
{
    // The server breaks the first request for this address and serves the second, so both attempts
    // use the same string.
    const std::wstring strUrl = s_pServer->Url(L"/flaky/Download/Signed.exe?retry");
    ASSERT_TRUE(m_DownLoad.PerformDownLoad(strUrl.c_str(), &m_Sink));
    ASSERT_TRUE(m_Sink.WaitEnded());
    ASSERT_EQ(m_Sink.Events.back().kind, tagEvent::Error);
    EXPECT_EQ(m_Sink.Events.back().cbCode, DOWNLOAD_ERROR_BROKEN);

    // Restarted from the error event itself, as an owner's retry may be.
    m_Sink.Clear();
    // WaitEnded has returned, so this start comes from outside the callback. A start from within
    // the error event is tested further below.
    ASSERT_TRUE(m_DownLoad.PerformDownLoad(strUrl.c_str(), &m_Sink));
    ASSERT_TRUE(m_Sink.WaitEnded());
    ExpectWhole(m_Sink, static_cast<DWORD>(m_Installer.size()));
}

// The next download on the same object shows that nothing of the closed one came late:
// its first event is the new one's begin.
TEST_F(DownLoadTest, CancelMidTransferStopsEveryEvent)
{
    ASSERT_TRUE(m_DownLoad.PerformDownLoad(s_pServer->Url(L"/hold/Download/Signed.exe").c_str(), &m_Sink));
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_Sink.Received.size() >= m_Installer.size() / 2; }, 20000));
    // Half of the file is in and no closing event has come, so the close below really falls in the
    // middle of a transfer.
    EXPECT_FALSE(m_Sink.Ended());
    m_DownLoad.CloseDownLoad();
    EXPECT_EQ(m_DownLoad.GetDownLoadStatus(), DOWNLOAD_STATE_IDLE);
    // Taken after the close. The next download pumps the same message queue, so a late event for
    // this sink would raise the count by the end.
    const size_t nBefore = m_Sink.Events.size();
    ASSERT_TRUE(s_pServer->Release());

    CRecordingSink next;
    ASSERT_TRUE(m_DownLoad.PerformDownLoad(s_pServer->Url(L"/Download/Signed.exe").c_str(), &next));
    ASSERT_TRUE(next.WaitEnded());
    ExpectWhole(next, static_cast<DWORD>(m_Installer.size()));
    EXPECT_EQ(m_Sink.Events.size(), nBefore);
}

TEST_F(DownLoadTest, ASinkThatAnswersFalseEndsTheDownload)
{
    for (tagEvent::Kind kind : {tagEvent::Status, tagEvent::Information, tagEvent::Data})
    {
        SCOPED_TRACE(static_cast<int>(kind));
        m_Sink.Clear();
        // Refuses the one kind under test and accepts the others. For Status that is the begin, so
        // the download ends at its first event.
        m_Sink.Hook = [kind](const tagEvent& e) { return e.kind != kind; };
        ASSERT_TRUE(m_DownLoad.PerformDownLoad(s_pServer->Url(L"/Download/Signed.exe").c_str(), &m_Sink));
        // Waits on the state and not on WaitEnded, because a sink that refused hears neither an
        // error nor a complete.
        ASSERT_TRUE(PumpMessagesUntil([&] { return m_DownLoad.GetDownLoadStatus() == DOWNLOAD_STATE_IDLE; }, 20000));
        const size_t nEnded = m_Sink.Events.size();
        EXPECT_EQ(m_Sink.Events.back().kind, kind);
        m_Sink.Hook = nullptr;

        CRecordingSink next;
        ASSERT_TRUE(m_DownLoad.PerformDownLoad(s_pServer->Url(L"/Download/Signed.exe").c_str(), &next));
        ASSERT_TRUE(next.WaitEnded());
        EXPECT_EQ(m_Sink.Events.size(), nEnded);
    }
}

TEST_F(DownLoadTest, ReleasedFromInsideAnEventAndRestartedFromInsideOne)
{
    // The owner drops the whole library while DownLoad is calling it.
    auto* pLoader = new CDownLoadHelper;
    ASSERT_TRUE(pLoader->LoadComponent());
    m_Sink.Hook = [&](const tagEvent& e) {
        // The null check keeps a further data event from deleting twice; such an event would still
        // be recorded and spoil the count below.
        if (e.kind == tagEvent::Data && pLoader != nullptr)
        {
            delete pLoader;
            pLoader = nullptr;
        }
        return true;
    };
    ASSERT_TRUE((*pLoader)->PerformDownLoad(s_pServer->Url(L"/Download/Signed.exe").c_str(), &m_Sink));
    ASSERT_TRUE(PumpMessagesUntil([&] { return pLoader == nullptr; }, 20000));
    // Time for late events to show. The file has several chunks, so a count of one means that the
    // rest was dropped with the owner.
    PumpMessages(50);
    EXPECT_EQ(m_Sink.Count(tagEvent::Data), 1u);

    // A retry started from inside the error event runs to its end.
    m_Sink.Clear();
    bool bRestarted = false;
    m_Sink.Hook = [&](const tagEvent& e) {
        // The flag allows one restart. If the second download failed too, the wait would end there
        // instead of starting over forever.
        if (e.kind == tagEvent::Error && !bRestarted)
        {
            bRestarted = true;
            // Emptied before the new start, so that the list begins with the new download's begin
            // event, as ExpectWhole requires.
            m_Sink.Events.clear();
            m_Sink.Received.clear();
            EXPECT_TRUE(m_DownLoad.PerformDownLoad(s_pServer->Url(L"/Download/Signed.exe").c_str(), &m_Sink));
        }
        return true;
    };
    ASSERT_TRUE(m_DownLoad.PerformDownLoad(s_pServer->Url(L"/Download/Missing.exe").c_str(), &m_Sink));
    ASSERT_TRUE(PumpMessagesUntil([&] { return bRestarted && m_Sink.Ended(); }, 20000));
    ExpectWhole(m_Sink, static_cast<DWORD>(m_Installer.size()));
}

// An owner let go at its program's end, the quit already posted and the loop not yet back:
// the events still queued are dropped, and the quit stays the thread's.
TEST_F(DownLoadTest, ReleasedWithTheQuitPendingDropsItsEventsAndKeepsTheQuit)
{
    auto* pLoader = new CDownLoadHelper;
    ASSERT_TRUE(pLoader->LoadComponent());
    ASSERT_TRUE((*pLoader)->PerformDownLoad(s_pServer->Url(L"/hold/Download/Signed.exe").c_str(), &m_Sink));
    // Unpumped: the first events wait in the queue.
    ASSERT_EQ(::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20000, QS_POSTMESSAGE), WAIT_OBJECT_0);
    ::PostQuitMessage(7);
    delete pLoader;
    MSG msg{};
    // Had the release run a message loop that swallowed the quit, this would find nothing. The 7
    // shows it is the very quit posted above.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    // The events were waiting when the loader was deleted, and they must not be delivered as part
    // of the release.
    EXPECT_TRUE(m_Sink.Events.empty());
    ASSERT_TRUE(s_pServer->Release());
}

// Covers an owner that denies the sink interface and a null owner. Both are refused by the return
// value, with no error event.
TEST_F(DownLoadTest, AnOwnerWithoutTheSinkIsRefused)
{
    m_Sink.bGiveSink = false;
    EXPECT_FALSE(m_DownLoad.PerformDownLoad(s_pServer->Url(L"/Download/Signed.exe").c_str(), &m_Sink));
    EXPECT_FALSE(m_DownLoad.PerformDownLoad(s_pServer->Url(L"/Download/Signed.exe").c_str(), nullptr));
    EXPECT_EQ(m_DownLoad.GetDownLoadStatus(), DOWNLOAD_STATE_IDLE);
    // Gives a wrongly started download time to report before the list is checked.
    PumpMessages(50);
    EXPECT_TRUE(m_Sink.Events.empty());
}

} // namespace
