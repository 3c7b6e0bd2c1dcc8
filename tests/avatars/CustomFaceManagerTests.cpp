// Facet's custom-face manager against the local HTTP server (a real Linux process): the
// cache files, the 32 x 32 face downloads and their queue, the picture faces fetched,
// cached, drawn and found again by the next manager, what is refused and not fetched again,
// and the end of the process's manager.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "avatars/CustomFaceManager.h"
#include "avatars/CustomFacePaths.h"
#include "avatars/FaceControl.h"
#include "platform/keel/KivRegKey.h"
#include "tests/avatars/FacetTestSupport.h"
#include "tests/download/DownloadTestSupport.h"

using namespace FacetTest;

namespace {

// Wine maps drive Z: to the Unix root by default, so "/a/b" becomes "Z:\a\b". Each byte turns into
// one wchar_t, which keeps ASCII paths intact but does not decode UTF-8.
std::wstring WindowsPath(const std::string& unixPath)
{
    std::wstring path = L"Z:";
    for (char ch : unixPath)
        path += ch == '/' ? L'\\' : static_cast<wchar_t>(ch);
    return path;
}

// An empty string stands for a path that could not be built, so file checks on it fail instead of
// reading an unset buffer.
std::wstring DataPath(DWORD dwUserID)
{
    WCHAR szPath[MAX_PATH];
    return Facet::GetFaceDataPath(dwUserID, szPath) ? szPath : L"";
}

std::wstring PicturePath(DWORD dwUserID, DWORD dwCustomID)
{
    WCHAR szPath[MAX_PATH];
    return Facet::GetFacePicturePath(dwUserID, dwCustomID, szPath) ? szPath : L"";
}

// The multiplier is odd, so the products differ for different indices modulo 2^32, and the XOR
// keeps them different. A shifted or partly copied face therefore cannot compare equal to the
// whole pattern. Pixel 0 is the seed itself.
std::vector<DWORD> PixelPattern(DWORD dwSeed)
{
    std::vector<DWORD> pixels(KIV_CUSTOM_FACE_PIXELS);
    for (DWORD i = 0; i < KIV_CUSTOM_FACE_PIXELS; ++i)
        pixels[i] = (i * 2654435761u) ^ dwSeed;
    return pixels;
}

// A 24-bit bottom-up BMP of one colour, so its size can be anything a test wants.
std::vector<BYTE> SolidBitmap(int cx, int cy, BYTE r, BYTE g, BYTE b)
{
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16, while
    // a width of 8 needs 24 and stays at 24.
    const DWORD dwStride = (cx * 3 + 3) & ~3u;
    const DWORD dwPixels = dwStride * cy;
    std::vector<BYTE> file(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + dwPixels, 0);
    auto* fh = reinterpret_cast<BITMAPFILEHEADER*>(file.data());
    fh->bfType = 0x4D42;
    fh->bfSize = static_cast<DWORD>(file.size());
    fh->bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    auto* ih = reinterpret_cast<BITMAPINFOHEADER*>(file.data() + sizeof(BITMAPFILEHEADER));
    ih->biSize = sizeof(BITMAPINFOHEADER);
    ih->biWidth = cx;
    // A positive height means the rows are stored from the bottom up. With a single colour the
    // order of the rows does not show.
    ih->biHeight = cy;
    ih->biPlanes = 1;
    ih->biBitCount = 24;
    BYTE* p = file.data() + fh->bfOffBits;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
        {
            // A 24-bit BMP stores each pixel as blue, green, red, the reverse of the parameter
            // order.
            p[y * dwStride + x * 3] = b;
            p[y * dwStride + x * 3 + 1] = g;
            p[y * dwStride + x * 3 + 2] = r;
        }
    return file;
}

// Keeps what the manager reports so that a test can look at it after pumping messages. The face is
// copied out of the pointer, so the checks do not depend on how long the manager keeps its own
// data.
class CFaceEventSink : public ICustomFaceEvent
{
public:
    struct tagLoaded
    {
        DWORD dwUserID, dwCustomID;
        tagCustomFaceInfo face;
    };
    std::vector<tagLoaded> m_Loaded;
    // Optional hook that runs inside the event, which lets a test call back into the manager while
    // the manager is still on the stack.
    std::function<void()> m_OnLoaded;

    // Does nothing, because the sink is a member of the fixture or a local of a test and its
    // lifetime ends there.
    void Release() override {}
    // The result travels as void*, so the pointer is first cast to the very interface that was
    // asked for; the receiver casts it back to that same type. Both ids are matched against the
    // version of ICustomFaceEvent.
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_ICustomFaceEvent, VER_ICustomFaceEvent))
            return static_cast<ICustomFaceEvent*>(this);
        if (InterfaceMatches(guid, version, IID_IUnknownEx, VER_ICustomFaceEvent))
            return static_cast<IUnknownEx*>(this);
        return nullptr;
    }
    void OnCustomFaceUploaded(DWORD, DWORD, bool) override {}
    void OnCustomFaceLoaded(DWORD dwUserID, DWORD dwCustomID, tagCustomFaceInfo* pInfo) override
    {
        // Recorded before the hook runs, so the hook and everything it triggers already see this
        // face in the list.
        m_Loaded.push_back({dwUserID, dwCustomID, *pInfo});
        if (m_OnLoaded)
            m_OnLoaded();
    }
};

// Anything that is no custom-face sink.
class COtherObject : public IUnknownEx
{
public:
    void Release() override {}
    // Knows just the base interface, so a manager that asks it for ICustomFaceEvent gets null.
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_IUnknownEx) ? this : nullptr;
    }
};

// Gives each test its own settings key, served folder, running server and manager, with m_Sink
// already attached. The manager is built last and taken down before the server, so no transfer is
// left to run against a stopped server. A test may replace m_pManager or reset it to let
// GetInstance make one.
class CustomFaceCache : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WCHAR szKey[64];
        swprintf(szKey, ARRAYSIZE(szKey), L"FacetCacheTests%lu", ProcessToken());
        // Read before the test key is set, since TearDown has to put this value back.
        m_strPreviousKey = CKivRegKey::GetApplicationKey();
        ASSERT_TRUE(CKivRegKey::SetApplicationKey(szKey));
        m_strRootUnix = std::string(KIV_BUILD_DIR_UNIX) + "/facet-serve-" + std::to_string(ProcessToken());
        m_strRoot = WindowsPath(m_strRootUnix);
        // A folder left behind by an earlier run with the same name is accepted.
        ASSERT_TRUE(CreateDirectoryW(m_strRoot.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        ASSERT_TRUE(m_Server.Start(false, m_strRootUnix));
        // The address comes from the server, so the server has to be started first.
        SetWebAddress(m_Server.Base());
        // Clears cached faces before the manager exists; a leftover file would satisfy a load and
        // hide a missing download. The tests take their user indices from 1 to 15.
        RemoveCachedFaces(0, 16);
        m_pManager = std::make_unique<CCustomFaceManager>();
        // A manager built directly becomes the instance when there is none yet. The tests of
        // FreeInstance rest on this.
        ASSERT_EQ(CCustomFaceManager::GetInstance(), m_pManager.get());
        ASSERT_TRUE(m_pManager->SetCustomFaceEvent(&m_Sink));
    }
    void TearDown() override
    {
        // Ends a manager that GetInstance made during the test. The fixture's own one is left
        // alone by this call and goes with the reset that follows.
        CCustomFaceManager::FreeInstance();
        m_pManager.reset();
        m_Server.Stop();
        // RemoveDirectoryW needs an empty folder, so every served file goes first. A name served
        // more than once is listed more than once; the later deletes simply find nothing, and
        // their result is ignored.
        for (const std::wstring& name : m_Served)
            DeleteFileW((m_strRoot + L"\\" + name).c_str());
        RemoveDirectoryW(m_strRoot.c_str());
        RemoveCachedFaces(0, 16);
        CKivRegKey root;
        // The registry tree is deleted while the test's application key is still set. Restoring
        // the earlier key first would leave this step working under that key.
        if (root.OpenRegKey(L"", false))
            RegDeleteTreeW(HKEY_CURRENT_USER, CKivRegKey::GetRootPath());
        CKivRegKey::SetApplicationKey(m_strPreviousKey.c_str());
        WindowTest::TearDown();
    }

    // May be called again after the manager exists: some tests add "/hold" to the address in the
    // middle and expect the next face to be fetched through it.
    void SetWebAddress(const std::wstring& address)
    {
        CKivRegKey key;
        ASSERT_TRUE(key.OpenRegKey(CUSTOM_FACE_SETTINGS_KEY, true));
        ASSERT_TRUE(key.WriteString(CUSTOM_FACE_WEB_ADDRESS_VALUE, address.c_str()));
    }
    // Puts a file into the folder the server reads and notes its name for TearDown. A failed
    // ASSERT ends this helper but not the calling test, which goes on and then fails on its own
    // checks.
    void Serve(const std::wstring& name, const void* pData, size_t size)
    {
        ASSERT_TRUE(WriteBytes(m_strRoot + L"\\" + name, pData, static_cast<DWORD>(size)))
            << KivTest::Utf8(m_strRoot) << " error " << GetLastError();
        m_Served.push_back(name);
    }
    void Serve(const std::wstring& name, const std::vector<BYTE>& data) { Serve(name, data.data(), data.size()); }
    // Pumps messages until there is nothing left to do. Checking the running transfer alone could
    // stop too early, since entries may still wait in a queue, so both queues must be empty as
    // well. The result is to be asserted, because running out of time means the later checks look
    // at an unfinished state.
    bool WaitIdle(DWORD dwTimeout = 8000)
    {
        return KivTest::PumpUntil(
            [&] { return !m_pManager->IsTransferRunning() && m_pManager->GetFaceQueueSize() == 0 &&
                         m_pManager->GetPictureQueueSize() == 0; },
            dwTimeout);
    }
    // Requests of the server whose path contains the text.
    int CountRequests(const std::string& text)
    {
        const std::vector<std::string> asked = m_Server.Requests();
        return static_cast<int>(std::count_if(asked.begin(), asked.end(),
                                              [&](const std::string& p) { return p.find(text) != std::string::npos; }));
    }
    // Writes a cache file by hand: the custom id at offset 0, a second field at 4 and the pixels
    // from 8, so a whole file has 8 + 4096 = 4104 bytes. Sizes around that are allowed: 4103 holds
    // 4095 pixel bytes, 4105 holds all 4096 and one zero. The size must be at least 8, or the
    // subtraction wraps around.
    void WriteDataFile(DWORD dwUserID, DWORD dwCustomID, DWORD dwSecond, DWORD dwFileSize, DWORD dwSeed)
    {
        std::vector<BYTE> file(dwFileSize, 0);
        const std::vector<DWORD> pixels = PixelPattern(dwSeed);
        memcpy(file.data(), &dwCustomID, 4);
        memcpy(file.data() + 4, &dwSecond, 4);
        memcpy(file.data() + 8, pixels.data(), std::min<DWORD>(dwFileSize - 8, CUSTOM_FACE_PIXEL_BYTES));
        ASSERT_TRUE(Facet::CreateCustomFaceFolder());
        ASSERT_TRUE(WriteBytes(DataPath(dwUserID), file.data(), dwFileSize));
    }

    std::string m_strRootUnix;
    std::wstring m_strRoot;
    std::wstring m_strPreviousKey;
    std::vector<std::wstring> m_Served;
    KivTest::CDownloadServer m_Server;
    CFaceEventSink m_Sink;
    // Declared after the sink and the server, so if it still exists when the fixture is destroyed,
    // it goes before both of them.
    std::unique_ptr<CCustomFaceManager> m_pManager;
};

TEST_F(CustomFaceCache, ACacheFileLoadsOnlyWhenWholeAndOfItsCustomID)
{
    struct FileCase
    {
        const char* name;
        DWORD fileCustom, second, size, askedCustom;
        bool loads;
    };
    // Each failing row differs from the whole file in one value, so a failure points at the check
    // concerned: the file size in both directions, the custom id or the second field.
    const FileCase cases[] = {
        {"whole", 7, 4100, 4104, 7, true},       {"one byte short", 7, 4100, 4103, 7, false},
        {"one byte long", 7, 4100, 4105, 7, false}, {"other custom id", 6, 4100, 4104, 7, false},
        {"other size field", 7, 4096, 4104, 7, false},
    };
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows share one user and therefore one path; each write takes the place of the file
        // before it.
        const DWORD user = UniqueUserID(1);
        WriteDataFile(user, c.fileCustom, c.second, c.size, 0x5A5A0000);
        tagCustomFaceInfo face = {};
        // The result is compared with the row's flag, so a wrongly accepted file fails the test
        // just as a wrongly refused one does.
        EXPECT_EQ(m_pManager->LoadUserCustomFace(user, c.askedCustom, face), c.loads);
        if (c.loads)
        {
            EXPECT_EQ(face.dwDataSize, 4100u);
            EXPECT_EQ(memcmp(face.dwCustomFace, PixelPattern(0x5A5A0000).data(), CUSTOM_FACE_PIXEL_BYTES), 0);
        }
    }
    tagCustomFaceInfo face = {};
    EXPECT_FALSE(m_pManager->LoadUserCustomFace(UniqueUserID(2), 1, face)) << "no file";
}

TEST_F(CustomFaceCache, SavingReportsWhetherTheFileWasWritten)
{
    const DWORD user = UniqueUserID(1);
    const std::vector<DWORD> pixels = PixelPattern(77);
    ASSERT_TRUE(m_pManager->SaveUserCustomFace(user, 12, pixels.data()));
    // The two 4-byte fields and 4096 bytes of pixels make 4104.
    EXPECT_EQ(FileSize(DataPath(user)), 4104u);
    tagCustomFaceInfo face = {};
    ASSERT_TRUE(m_pManager->LoadUserCustomFace(user, 12, face));
    EXPECT_EQ(face.dwDataSize, 4100u);
    EXPECT_EQ(memcmp(face.dwCustomFace, pixels.data(), CUSTOM_FACE_PIXEL_BYTES), 0);

    // A folder where the file should be: nothing can be written, and the answer says so.
    const DWORD blocked = UniqueUserID(2);
    // The path of the face file is taken by a folder, so opening it for writing has to fail.
    ASSERT_TRUE(CreateDirectoryW(DataPath(blocked).c_str(), nullptr));
    EXPECT_FALSE(m_pManager->SaveUserCustomFace(blocked, 3, pixels.data()));
    // Null pixels are refused before the stored face is touched: the file still answers to id 12,
    // not to 13.
    EXPECT_FALSE(m_pManager->SaveUserCustomFace(user, 13, nullptr));
    ASSERT_TRUE(m_pManager->LoadUserCustomFace(user, 12, face)) << "a refused save leaves the old file";
}

TEST_F(CustomFaceCache, AFaceIsDownloadedSavedAndToldWithTheBytesReceived)
{
    struct BodyCase
    {
        const char* name;
        DWORD bytes;
        bool saved;
    };
    // A body shorter than a face is accepted and filled up with zeros, while one that is longer is
    // refused as a whole and not cut to 4096.
    const BodyCase cases[] = {{"whole face", 4096, true}, {"short body", 3000, true}, {"body too long", 5000, false}};
    DWORD index = 1;
    for (const BodyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> body(c.bytes);
        for (DWORD i = 0; i < c.bytes; ++i)
            body[i] = static_cast<BYTE>(i * 7 + 1);
        Serve(L"CustomFace.aspx", body);
        m_Sink.m_Loaded.clear();
        // A fresh index for each row, so a file saved by an earlier row cannot pass for this row's
        // result.
        const DWORD user = UniqueUserID(index++);
        ASSERT_TRUE(m_pManager->LoadUserCustomFace(user, 4));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CountRequests("/CustomFace.aspx?UserID=" + std::to_string(user) + "&CustomID=4"), 1);
        tagCustomFaceInfo face = {};
        if (!c.saved)
        {
            // A refused body leaves no trace: the sink is not told and no file is made.
            EXPECT_TRUE(m_Sink.m_Loaded.empty());
            EXPECT_FALSE(FileExists(DataPath(user)));
            continue;
        }
        ASSERT_EQ(m_Sink.m_Loaded.size(), 1u);
        EXPECT_EQ(m_Sink.m_Loaded[0].dwUserID, user);
        EXPECT_EQ(m_Sink.m_Loaded[0].dwCustomID, 4u);
        // The event carries the number of bytes received, 3000 for the short body, while the file
        // saved from the same download reads back as 4100.
        EXPECT_EQ(m_Sink.m_Loaded[0].face.dwDataSize, c.bytes);
        const BYTE* told = reinterpret_cast<const BYTE*>(m_Sink.m_Loaded[0].face.dwCustomFace);
        EXPECT_EQ(memcmp(told, body.data(), c.bytes), 0);
        // For the short body this checks bytes 3000 to 4095. For the whole face the range is
        // empty, and all_of is then true.
        EXPECT_TRUE(std::all_of(told + c.bytes, told + CUSTOM_FACE_PIXEL_BYTES, [](BYTE b) { return b == 0; }));
        ASSERT_TRUE(m_pManager->LoadUserCustomFace(user, 4, face)) << "the saved file carries 4100";
        EXPECT_EQ(face.dwDataSize, 4100u);
    }
}

TEST_F(CustomFaceCache, TheFaceQueueKeepsOneEntryPerUserAndTheNewIdBehindTheOneBeingFetched)
{
    std::vector<BYTE> body(4096, 0x11);
    Serve(L"CustomFace.aspx", body);
    // Holding the transfers keeps the first face in flight while the queue is built, so the sizes
    // below do not depend on how fast the server answers.
    SetWebAddress(m_Server.Base() + L"/hold");  // each transfer waits half way until released
    const DWORD first = UniqueUserID(1), second = UniqueUserID(2);
    ASSERT_TRUE(m_pManager->LoadUserCustomFace(first, 9));
    ASSERT_TRUE(m_pManager->LoadUserCustomFace(first, 9));
    // The entry being fetched still counts, and asking again for the same user and id adds
    // nothing.
    EXPECT_EQ(m_pManager->GetFaceQueueSize(), 1u);
    ASSERT_TRUE(m_pManager->LoadUserCustomFace(first, 10));  // (first, 9) is being fetched
    // An entry in flight cannot take another id, so the same user gets a second entry behind it.
    EXPECT_EQ(m_pManager->GetFaceQueueSize(), 2u);
    ASSERT_TRUE(m_pManager->LoadUserCustomFace(second, 1));
    ASSERT_TRUE(m_pManager->LoadUserCustomFace(second, 2));  // waiting: takes the new id
    // (first, 9), (first, 10) and one entry for the second user, whose id went from 1 to 2 in
    // place.
    EXPECT_EQ(m_pManager->GetFaceQueueSize(), 3u);

    // Each of the three transfers stops at its own hold, so the release is repeated on every pass
    // of the pump instead of being given once.
    ASSERT_TRUE(KivTest::PumpUntil([&] {
        m_Server.Release();
        return m_Sink.m_Loaded.size() == 3;
    }, 15000));
    EXPECT_EQ(m_Sink.m_Loaded[0].dwUserID, first);
    EXPECT_EQ(m_Sink.m_Loaded[0].dwCustomID, 9u);
    EXPECT_EQ(m_Sink.m_Loaded[1].dwUserID, first);
    EXPECT_EQ(m_Sink.m_Loaded[1].dwCustomID, 10u);
    EXPECT_EQ(m_Sink.m_Loaded[2].dwUserID, second);
    EXPECT_EQ(m_Sink.m_Loaded[2].dwCustomID, 2u);
    // Id 1 was replaced while it waited, so the server must not have been asked for it.
    EXPECT_EQ(CountRequests("UserID=" + std::to_string(second) + "&CustomID=1"), 0);
    tagCustomFaceInfo face = {};
    // The path of a face file depends on the user alone, so the later id 10 replaces the file that
    // was saved for 9.
    EXPECT_TRUE(m_pManager->LoadUserCustomFace(first, 10, face)) << "the newest id is the one cached";
}

TEST_F(CustomFaceCache, APictureFaceIsFetchedCachedDrawnAndFoundByTheNextManager)
{
    const std::vector<BYTE> picture = SolidBitmap(40, 40, 200, 30, 90);
    Serve(L"face.bmp", picture);
    const DWORD user = UniqueUserID(3);
    const std::wstring address = m_Server.Url(L"/Download/face.bmp");
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 5, address.c_str()));
    ASSERT_TRUE(WaitIdle());
    const std::wstring cached = PicturePath(user, 5);
    ASSERT_EQ(FileSize(cached), picture.size());
    // The bytes are cached as they came from the server, without being encoded again.
    EXPECT_EQ(KivTest::ReadWholeFile(cached), picture);
    // Named by the numbers alone: nothing of the address is in the name.
    EXPECT_EQ(cached.find(L"face.bmp"), std::wstring::npos);
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // path begins with the cache folder.
    EXPECT_EQ(cached.rfind(CacheFolder() + L"\\", 0), 0u);

    CFaceItemControl control;
    CPaintHost host;
    ASSERT_TRUE(host.CreateHost(40, 40, 200, 200));
    // The argument types choose the overload: a user id with a DWORD custom id draws the picture
    // face, while a single WORD index draws a system face, as a later test does.
    host.m_Draw = [&](CDC* dc) { control.DrawFaceNormal(dc, 20, 20, 64, 64, user, DWORD{5}, WORD{0}); };
    KivTest::CCapture shot = KivTest::CaptureClient(host.GetSafeHwnd());
    // (52, 52) is the centre of the 64 x 64 face placed at 20, 20. The small tolerance allows for
    // rounding when the 40 x 40 picture is stretched.
    EXPECT_TRUE(KivTest::Near(KivTest::PixelOf(shot, 52, 52), RGB(200, 30, 90), 3));
    // Column 19 lies just left of the face and must still show the white background.
    EXPECT_EQ(KivTest::PixelOf(shot, 19, 52), RGB(255, 255, 255));

    // The next start: a new manager finds the picture and asks the server for nothing.
    m_pManager.reset();
    // The old manager has to be gone before this line. With the assignment alone, the new one
    // would be built while the old one still existed and would not become the instance.
    m_pManager = std::make_unique<CCustomFaceManager>();
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 5, address.c_str()));
    // The cached file settles the call at once: it succeeds without queueing or starting anything.
    EXPECT_EQ(m_pManager->GetPictureQueueSize(), 0u);
    EXPECT_FALSE(m_pManager->IsTransferRunning());
    // The single request is the one made by the first manager.
    EXPECT_EQ(CountRequests("face.bmp"), 1);
    shot = KivTest::CaptureClient(host.GetSafeHwnd());
    EXPECT_TRUE(KivTest::Near(KivTest::PixelOf(shot, 52, 52), RGB(200, 30, 90), 3));
    // Drawing keeps no hold on the file.
    EXPECT_TRUE(DeleteFileW(cached.c_str()));
    // The capture and the draw callback are done with, so the window goes before the local control
    // that the callback refers to.
    host.DestroyWindow();
}

TEST_F(CustomFaceCache, AnUndecodableOrOversizedPictureIsRefusedAndTheSystemFaceShows)
{
    const std::string text = "<html>not a picture</html>";
    Serve(L"bad.png", text.data(), text.size());
    Serve(L"huge.bmp", SolidBitmap(1024, 700, 10, 200, 10));  // 2.15 MB, past the 2 MB buffer
    Serve(L"good.bmp", SolidBitmap(8, 8, 10, 10, 200));
    const DWORD user = UniqueUserID(4);
    // Four entries go in together and the good one comes last, so its file proves that an
    // undecodable, an oversized and a missing picture each let the queue move on.
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 1, m_Server.Url(L"/Download/bad.png").c_str()));
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 2, m_Server.Url(L"/Download/huge.bmp").c_str()));
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 3, m_Server.Url(L"/Download/missing.png").c_str()));
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 4, m_Server.Url(L"/Download/good.bmp").c_str()));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(FileExists(PicturePath(user, 1)));
    EXPECT_FALSE(FileExists(PicturePath(user, 2)));
    EXPECT_FALSE(FileExists(PicturePath(user, 3)));
    EXPECT_TRUE(FileExists(PicturePath(user, 4))) << "the queue goes on after each refusal";

    // As the lobby draws a user with a picture face: the system face, the picture over it.
    CFaceItemControl control;
    CImage faces;
    ASSERT_TRUE(LoadFacetPicture(L"USER_FACE_IMAGE", faces));
    CPaintHost host;
    ASSERT_TRUE(host.CreateHost(40, 40, 200, 200));
    // The second call asks for custom id 1, whose download was refused. It has to leave the system
    // face drawn just before it as it was.
    host.m_Draw = [&](CDC* dc) {
        control.DrawFaceNormal(dc, 20, 20, 64, 64, WORD{6}, WORD{0});
        control.DrawFaceNormal(dc, 20, 20, 64, 64, user, DWORD{1}, WORD{0});
    };
    const KivTest::CCapture shot = KivTest::CaptureClient(host.GetSafeHwnd());
    // Compares the drawn square with cell 6 of the face strip, which starts at 6 * 64 = 384.
    EXPECT_TRUE(IsGoodMatch(CompareStretched(shot, 20, 20, 64, 64, faces, 6 * 64, 0, 64, 64, 3), 64, 64));
    host.DestroyWindow();
}

TEST_F(CustomFaceCache, OnlyWebAddressesAreFetchedAndEachCallForAMissingPictureFetchesIt)
{
    Serve(L"good.bmp", SolidBitmap(8, 8, 10, 10, 200));
    const DWORD user = UniqueUserID(5);
    // These addresses are no errors for the caller: the call still returns true but queues
    // nothing, so no local file, share or FTP address is opened through a picture face.
    for (LPCWSTR address : {L"", L"file:///C:/windows/win.ini", L"C:\\windows\\win.ini", L"ftp://127.0.0.1/a.png",
                            L"\\\\server\\share\\a.png", static_cast<LPCWSTR>(nullptr)})
    {
        EXPECT_TRUE(m_pManager->PreLoadCustomFace(user, 1, address));
        EXPECT_EQ(m_pManager->GetPictureQueueSize(), 0u);
    }
    EXPECT_FALSE(m_pManager->IsTransferRunning());

    const std::wstring address = m_Server.Url(L"/Download/good.bmp");
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 2, address.c_str()));
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 2, address.c_str()));
    // Unlike the face queue, the picture queue does not merge equal entries. The second one is
    // fetched even though the first has already brought the file, hence two requests below.
    EXPECT_EQ(m_pManager->GetPictureQueueSize(), 2u);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(CountRequests("good.bmp"), 2);
    EXPECT_TRUE(FileExists(PicturePath(user, 2)));
}

TEST_F(CustomFaceCache, FacesAndPicturesShareTheDownloaderAndBothArrive)
{
    Serve(L"CustomFace.aspx", std::vector<BYTE>(4096, 0x22));
    Serve(L"good.bmp", SolidBitmap(8, 8, 10, 10, 200));
    const DWORD user = UniqueUserID(6);
    // A picture, a face and another picture are asked for without waiting in between, so work of
    // both kinds is pending at once and each result has to reach the right cache file.
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 8, m_Server.Url(L"/Download/good.bmp").c_str()));
    ASSERT_TRUE(m_pManager->LoadUserCustomFace(user, 8));
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 9, m_Server.Url(L"/Download/good.bmp").c_str()));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(FileExists(PicturePath(user, 8)));
    EXPECT_TRUE(FileExists(PicturePath(user, 9)));
    // Picture faces raise no loaded event, so the one record belongs to the face.
    ASSERT_EQ(m_Sink.m_Loaded.size(), 1u);
    tagCustomFaceInfo face = {};
    EXPECT_TRUE(m_pManager->LoadUserCustomFace(user, 8, face));
}

// In a room every record of a user hands its picture again: one that came as no picture or
// too large is not asked for again, by this manager or the next, until the face changes;
// one whose transfer failed may work next time.
TEST_F(CustomFaceCache, APictureThatCameBadIsNotFetchedAgainUntilTheFaceChanges)
{
    Serve(L"huge.bmp", SolidBitmap(1024, 700, 10, 200, 10));  // past the 2 MB buffer
    Serve(L"cut.bmp", SolidBitmap(8, 8, 10, 10, 200));
    Serve(L"fresh.bmp", SolidBitmap(8, 8, 200, 10, 10));
    // The last column is how many more requests a second call causes: 0 where the content itself
    // was refused, 1 where the transfer failed and may be tried again.
    const struct
    {
        LPCWSTR pszPath;
        const char* pszAsked;
        int nSecondFetches;
    } cases[] = {
        {L"/garbage/Download/g.png", "garbage/", 0},
        {L"/Download/huge.bmp", "huge.bmp", 0},
        {L"/Download/missing.png", "missing.png", 1},
        {L"/broken/Download/cut.bmp", "cut.bmp", 1},
    };
    // The four rows take the indices 8 to 11, so a refusal remembered for one row cannot affect
    // the next.
    DWORD index = 8;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszAsked);
        const DWORD user = UniqueUserID(index++);
        const std::wstring address = m_Server.Url(c.pszPath);
        ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 3, address.c_str()));
        ASSERT_TRUE(WaitIdle());
        // None of the four leaves a file, so the cache folder alone cannot tell a refused picture
        // from a failed transfer; the request counts can.
        EXPECT_FALSE(FileExists(PicturePath(user, 3)));
        ASSERT_EQ(CountRequests(c.pszAsked), 1);

        // The next record of the user.
        ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 3, address.c_str()));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CountRequests(c.pszAsked), 1 + c.nSecondFetches);
        if (c.nSecondFetches != 0)
            continue;
        // The next manager of the process knows it too.
        CCustomFaceManager next;
        // This manager has asked for nothing itself, so the refusal must be remembered outside the
        // single manager object.
        EXPECT_TRUE(next.PreLoadCustomFace(user, 3, address.c_str()));
        EXPECT_EQ(next.GetPictureQueueSize(), 0u);
        EXPECT_FALSE(next.IsTransferRunning());

        // A new face of the user is fetched at once.
        const int nFresh = CountRequests("fresh.bmp");
        ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 4, m_Server.Url(L"/Download/fresh.bmp").c_str()));
        ASSERT_TRUE(WaitIdle());
        // Counted from the value before the call, because two rows reach this point: the first
        // goes from 0 to 1, the second from 1 to 2.
        EXPECT_EQ(CountRequests("fresh.bmp"), nFresh + 1);
        EXPECT_TRUE(FileExists(PicturePath(user, 4)));
    }
}

// Records that arrive while the bad picture is still on its way fetch it once in all.
TEST_F(CustomFaceCache, RecordsQueuedBehindABadPictureDoNotFetchItAgain)
{
    Serve(L"good.bmp", SolidBitmap(8, 8, 10, 10, 200));
    const DWORD user = UniqueUserID(12);
    const DWORD other = UniqueUserID(13);
    const std::wstring address = m_Server.Url(L"/garbage/Download/g.png");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 5, address.c_str()));
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(other, 5, m_Server.Url(L"/Download/good.bmp").c_str()));
    // Nothing is known to be bad yet, so all three equal entries are queued along with the other
    // user's.
    EXPECT_EQ(m_pManager->GetPictureQueueSize(), 4u);
    ASSERT_TRUE(WaitIdle());
    // Once the first entry has come as no picture, the two behind it have to be dropped without a
    // request.
    EXPECT_EQ(CountRequests("garbage/"), 1);
    EXPECT_TRUE(FileExists(PicturePath(other, 5))) << "the queue goes on behind them";
}

// The users free the manager at their exit: GetInstance's own one only, with its transfer
// under way, and no event of that transfer comes to it afterwards.
TEST_F(CustomFaceCache, FreeingTheInstanceEndsItsTransferAndLeavesAnOwnedManagerAlone)
{
    CCustomFaceManager::FreeInstance();
    EXPECT_EQ(CCustomFaceManager::GetInstance(), m_pManager.get()) << "the fixture's own manager is not freed";
    m_pManager.reset();

    Serve(L"CustomFace.aspx", std::vector<BYTE>(4096, 0x22));
    Serve(L"good.bmp", SolidBitmap(8, 8, 10, 10, 200));
    SetWebAddress(m_Server.Base() + L"/hold");  // each transfer waits half way until released
    const DWORD user = UniqueUserID(14);
    // With the fixture's manager gone, GetInstance makes its own, which is the kind that
    // FreeInstance ends.
    CCustomFaceManager* pMade = CCustomFaceManager::GetInstance();
    ASSERT_NE(pMade, nullptr);
    ASSERT_TRUE(pMade->SetCustomFaceEvent(&m_Sink));
    ASSERT_TRUE(pMade->LoadUserCustomFace(user, 3));
    // Stays in the queue behind the first face. If the freed manager went on, this entry would
    // show up as a second request.
    ASSERT_TRUE(pMade->LoadUserCustomFace(UniqueUserID(15), 3));
    // Waits until the server has seen the request, so the manager is freed with a transfer really
    // in progress and held half way.
    ASSERT_TRUE(KivTest::PumpUntil([&] { return CountRequests("CustomFace.aspx") == 1; }, 8000));
    CCustomFaceManager::FreeInstance();

    // Another manager's transfer through the same hold: once it is whole, the freed one's
    // transfer has been let go too.
    m_pManager = std::make_unique<CCustomFaceManager>();
    EXPECT_EQ(CCustomFaceManager::GetInstance(), m_pManager.get());
    // A picture brings its complete address, so the hold has to be part of the URL; the web
    // address setting does not apply to it.
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(user, 3, m_Server.Url(L"/hold/Download/good.bmp").c_str()));
    ASSERT_TRUE(KivTest::PumpUntil([&] {
        // Releases whatever is held, including the transfer left by the freed manager, which gives
        // a late event its chance to arrive before the checks.
        m_Server.Release();
        return FileExists(PicturePath(user, 3));
    }, 8000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(m_Sink.m_Loaded.empty());
    tagCustomFaceInfo face = {};
    // The picture for the same user and id does exist by now, but faces and pictures are cached in
    // separate files, so it cannot satisfy this load.
    EXPECT_FALSE(m_pManager->LoadUserCustomFace(user, 3, face)) << "the freed manager saved a face";
    EXPECT_EQ(CountRequests("CustomFace.aspx"), 1) << "the freed manager went on with its queue";
}

// A sink may free the manager from inside the event telling it a face came: the manager
// goes once that event has unwound and starts nothing more.
TEST_F(CustomFaceCache, TheInstanceFreedFromItsOwnEventStopsThere)
{
    m_pManager.reset();
    Serve(L"CustomFace.aspx", std::vector<BYTE>(4096, 0x22));
    Serve(L"late.bmp", SolidBitmap(8, 8, 10, 10, 200));
    const DWORD user = UniqueUserID(14);
    CCustomFaceManager* pMade = CCustomFaceManager::GetInstance();
    ASSERT_NE(pMade, nullptr);
    ASSERT_TRUE(pMade->SetCustomFaceEvent(&m_Sink));
    // The hook runs on the manager's own call stack, so the object must outlive the return from
    // OnCustomFaceLoaded even though it has been freed.
    m_Sink.m_OnLoaded = [] { CCustomFaceManager::FreeInstance(); };
    ASSERT_TRUE(pMade->LoadUserCustomFace(user, 3));
    // One more face and one picture wait behind the first, so that going on with either queue
    // would be noticed.
    ASSERT_TRUE(pMade->LoadUserCustomFace(UniqueUserID(15), 3));
    ASSERT_TRUE(pMade->PreLoadCustomFace(user, 3, m_Server.Url(L"/Download/late.bmp").c_str()));
    ASSERT_TRUE(KivTest::PumpUntil([&] { return !m_Sink.m_Loaded.empty(); }, 8000));
    m_Sink.m_OnLoaded = nullptr;

    // A later manager's download: the freed one's would have come before it.
    Serve(L"good.bmp", SolidBitmap(8, 8, 10, 10, 200));
    m_pManager = std::make_unique<CCustomFaceManager>();
    EXPECT_EQ(CCustomFaceManager::GetInstance(), m_pManager.get());
    ASSERT_TRUE(m_pManager->PreLoadCustomFace(UniqueUserID(15), 4, m_Server.Url(L"/Download/good.bmp").c_str()));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(FileExists(PicturePath(UniqueUserID(15), 4)));
    // Still the one event from before the free. The new manager was given no sink, so a second
    // record could come just from the freed one.
    ASSERT_EQ(m_Sink.m_Loaded.size(), 1u);
    EXPECT_EQ(m_Sink.m_Loaded[0].dwUserID, user);
    EXPECT_EQ(CountRequests("CustomFace.aspx"), 1);
    // The picture was queued before the free and its file was there to be served, so zero requests
    // shows that the queue was dropped.
    EXPECT_EQ(CountRequests("late.bmp"), 0);
    tagCustomFaceInfo face = {};
    EXPECT_TRUE(m_pManager->LoadUserCustomFace(user, 3, face)) << "the face told of was saved";
}

TEST_F(CustomFaceCache, SinksAndVersionsFollowTheInterfaceRules)
{
    CFaceEventSink sink;
    COtherObject other;
    // An object that does not answer for ICustomFaceEvent is refused, while null is accepted and
    // detaches the sink.
    EXPECT_FALSE(m_pManager->SetCustomFaceEvent(&other));
    EXPECT_TRUE(m_pManager->SetCustomFaceEvent(&sink));
    // Also needed for the lifetime: the local sink ends with this test, but the manager lives on
    // until TearDown and must not keep a pointer to it.
    EXPECT_TRUE(m_pManager->SetCustomFaceEvent(nullptr));

    // The manager answers for the interface its users call and for the one the downloader reports
    // to. The next higher version below is refused, and so is ICustomFaceEvent, which the manager
    // calls but does not implement.
    EXPECT_NE(m_pManager->QueryInterface(IID_ICustomFaceManager, 0x06010100), nullptr);
    EXPECT_NE(m_pManager->QueryInterface(IID_IDownLoadSink, 0x06010000), nullptr);
    EXPECT_EQ(m_pManager->QueryInterface(IID_ICustomFaceManager, 0x06010200), nullptr);
    EXPECT_EQ(m_pManager->QueryInterface(IID_ICustomFaceEvent, 0x06010100), nullptr);

    // The factory makes a separate object even though an instance exists, so the caller owns it
    // and has to release it.
    auto* made = static_cast<ICustomFaceManager*>(CreateCustomFaceManager(IID_ICustomFaceManager, 0x06010100));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CCustomFaceManager::GetInstance(), m_pManager.get()) << "the first one stays the instance";
    made->Release();
    // An unsupported version gives null, so there is nothing to release here.
    EXPECT_EQ(CreateCustomFaceManager(IID_ICustomFaceManager, 0x06020100), nullptr);
    // Neither the released manager nor the refused request may have disturbed the registered
    // instance.
    EXPECT_EQ(CCustomFaceManager::GetInstance(), m_pManager.get());
}

} // namespace
