// The lobby end to end: Foyer.exe under Wine logs on through its logon dialog to the
// stand-in logon server on 127.0.0.1 (a real process speaking our framing), receives the
// server list, and shows the frame with the game tree; failures come back to the dialog.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "tests/support/Capture.h"
#include "avatars/CustomFacePaths.h"
#include "tests/download/DownloadTestSupport.h"
#include "tests/foyer/e2e/EndToEndSupport.h"
#include "tools/windriver/WinDriver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace WinDriver;
using EndToEnd::ProgramFolder;

// The lobby runs as another process, so the tests reach its controls only by these numbers, which
// have to match its dialogs. WaitForLogonDialog even recognises the logon dialog by this one: with
// a wrong number it would wait out its timeout.
constexpr int IDC_ACCOUNT = 1057;
constexpr int IDC_PASSWORD = 1059;
constexpr int IDC_PASSWORD_EDIT = 200;   // the password box's own edit
constexpr int IDC_GAME_TREE = 300;
constexpr int IDC_REGISTER = 1013;
// In milliseconds, and an upper bound only: the waits below poll and return as soon as their
// window is there.
constexpr DWORD kLogonTimeout = 40000;

// Any failure gives the marker "<missing>": no key, no value, another type than REG_SZ, or a text
// too long for the buffer. An empty result therefore means that the value exists and is empty.
std::wstring ReadRegistryText(LPCWSTR pszKey, LPCWSTR pszName)
{
    WCHAR szValue[1024] = L"";
    // RegGetValueW counts in bytes, not characters: 2048 here for 1024 WCHARs, the terminating
    // null included.
    DWORD cb = sizeof(szValue);
    if (::RegGetValueW(HKEY_CURRENT_USER, pszKey, pszName, RRF_RT_REG_SZ, nullptr, szValue, &cb) != ERROR_SUCCESS)
        return L"<missing>";
    return szValue;
}

// An absent value reads as 0, so a test can only tell it from a stored one by expecting something
// other than 0.
DWORD ReadRegistryDword(LPCWSTR pszKey, LPCWSTR pszName)
{
    DWORD dwValue = 0;
    DWORD cb = sizeof(dwValue);
    ::RegGetValueW(HKEY_CURRENT_USER, pszKey, pszName, RRF_RT_REG_DWORD, nullptr, &dwValue, &cb);
    return dwValue;
}

// The stand-in server with the sample scenario on ports of the system's choice, and the
// lobby's gate settings pointing at it; the remembered users start empty.
class LobbyEndToEnd : public ::testing::Test
{
protected:
    EndToEnd::CStandinLogonServer m_Server;
    CProcess m_Lobby;

    // The server has to be up before a test starts the lobby. A failed ASSERT here makes gtest
    // skip the test body, but TearDown still runs, so it must cope with a lobby that never
    // started.
    void SetUp() override
    {
        ASSERT_TRUE(m_Server.Start(L"account")) << "the stand-in server did not start";
        EndToEnd::ClearRememberedUsers();
    }

    void TearDown() override
    {
        // The lobby ends before the server stops and before the users are cleared: still running,
        // it would see its link drop and could write a remembered user after the clearing.
        if (m_Lobby.IsRunning())
            m_Lobby.Terminate();
        m_Server.Stop();
        EndToEnd::ClearRememberedUsers();
    }

    // Returns the main frame, found by class and process id so that another running lobby is not
    // taken for this one. The frame may still be hidden, as it is until a logon succeeds. Null
    // when the program does not start or no frame appears in time.
    HWND StartLobby()
    {
        if (!m_Lobby.Start(ProgramFolder() + L"\\Foyer.exe"))
            return nullptr;
        WindowQuery frame;
        frame.strClass = L"VxFoyer";
        frame.dwProcessId = m_Lobby.GetProcessId();
        return WaitForWindow(frame, kLogonTimeout);
    }

    // The first visible dialog of the lobby that passes the test, waited for.
    template <class Test>
    HWND WaitForLobbyDialog(Test test, DWORD dwTimeout)
    {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
        // 0x00000100 it gives 0x200, 512 ms.
        const DWORD dwStart = ::GetTickCount();
        while (::GetTickCount() - dwStart < dwTimeout)
        {
            WindowQuery query;
            // The window class of all standard dialogs, message boxes included, which is why the
            // caller's test has to tell them apart. The windows are listed afresh each round,
            // since dialogs come and go while this waits.
            query.strClass = L"#32770";
            query.dwProcessId = m_Lobby.GetProcessId();
            query.bVisibleOnly = true;
            for (HWND hWnd : FindTopWindows(query))
                if (test(hWnd))
                    return hWnd;
            ::Sleep(100);
        }
        return nullptr;
    }

    // The dialog that holds the account box.
    HWND WaitForLogonDialog(DWORD dwTimeout = kLogonTimeout)
    {
        return WaitForLobbyDialog([](HWND hWnd) { return FindChildById(hWnd, IDC_ACCOUNT) != nullptr; }, dwTimeout);
    }

    // Any other dialog over the logon dialog: a message box.
    HWND WaitForMessageBox(HWND hLogon, DWORD dwTimeout)
    {
        // Takes whatever visible dialog is not hLogon, so the handle passed must be that of the
        // logon dialog now on screen; an outdated one would make the logon dialog itself pass for
        // the box. The caller checks the caption.
        return WaitForLobbyDialog([hLogon](HWND hWnd) { return hWnd != hLogon; }, dwTimeout);
    }

    // Fills in the dialog and presses OK without waiting for the outcome. It returns void because
    // the ASSERT macros need that; a failed one leaves this function only, and the caller goes on
    // to its next wait.
    void LogOn(HWND hDialog, const std::wstring& account, const std::wstring& password)
    {
        // The account control may be a plain edit or a combo box. If setting the text on the
        // control itself fails, its child 1001 is tried, the id Windows gives the edit inside a
        // combo box.
        ASSERT_TRUE(SetText(FindChildById(hDialog, IDC_ACCOUNT), account) ||
                    SetText(FindChildById(FindChildById(hDialog, IDC_ACCOUNT), 1001), account));
        // The password control is a container: the text goes into the edit inside it, so two
        // lookups are needed.
        HWND hPasswordBox = FindChildById(hDialog, IDC_PASSWORD);
        ASSERT_NE(hPasswordBox, nullptr);
        HWND hPasswordEdit = FindChildById(hPasswordBox, IDC_PASSWORD_EDIT);
        ASSERT_NE(hPasswordEdit, nullptr);
        // A dialog that comes back keeps what was typed before: it is cleared first.
        ASSERT_TRUE(SetText(hPasswordEdit, L""));
        ASSERT_TRUE(TypeText(hPasswordEdit, password));
        std::wstring reason;
        ASSERT_TRUE(ClickButton(FindChildById(hDialog, IDOK), ClickMode::ButtonClick, false, &reason))
            << std::string(reason.begin(), reason.end());
    }

    // For a window that already exists but is hidden, such as the frame before the logon. A handle
    // destroyed meanwhile counts as not visible and ends in false at the timeout.
    static bool WaitVisible(HWND hWnd, DWORD dwTimeout)
    {
        const DWORD dwStart = ::GetTickCount();
        while (::GetTickCount() - dwStart < dwTimeout)
        {
            if (::IsWindowVisible(hWnd))
                return true;
            ::Sleep(100);
        }
        return false;
    }

    static int TreeRowCount(HWND hFrame)
    {
        // The count includes rows under collapsed nodes. The message carries no pointers, so it
        // works across processes. -1 means no tree or no answer, as opposed to 0 for an empty
        // tree.
        HWND hTree = FindChildById(hFrame, IDC_GAME_TREE);
        LRESULT nCount = 0;
        if (hTree == nullptr || !SendMsg(hTree, TVM_GETCOUNT, 0, 0, &nCount))
            return -1;
        return static_cast<int>(nCount);
    }
};

// Starts the lobby twice against the same server: the first run logs on and leaves the user in the
// registry, the second has to find it there.
TEST_F(LobbyEndToEnd, AnAccountLogonShowsTheFrameWithTheGameListAndIsRememberedNextTime)
{
    HWND hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    HWND hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr) << "no logon dialog";
    EXPECT_FALSE(::IsWindowVisible(hFrame));
    LogOn(hDialog, L"demo", L"demo123");
    ASSERT_TRUE(WaitVisible(hFrame, kLogonTimeout)) << "the frame did not come up";
    EXPECT_TRUE(WaitForWindowGone(hDialog, 10000)) << "the logon dialog stayed";

    // The list came unasked with the logon: types, kinds, nodes, rooms.
    int nRows = 0;
    // Rows arrive after the frame is shown, so the count is polled for at least 5 seconds, 50
    // rounds of 100 ms. A -1 from a tree not yet there just costs another round.
    for (int i = 0; i < 50 && nRows < 6; ++i)
    {
        nRows = TreeRowCount(hFrame);
        ::Sleep(100);
    }
    EXPECT_GE(nRows, 6);
    KivTest::PumpMessages(500);
    SaveScreenshot(KivTest::ScreenshotFolder() + L"\\foyer_logged_on.png", hFrame);

    // The remembered user: the account in the clear, the password and pass token protected.
    const std::wstring key = L"Software\\VxGamePlatform\\UserInfo\\10001";
    // 10001 is both the value stored here and the name of the user's own subkey read below.
    EXPECT_EQ(ReadRegistryDword(L"Software\\VxGamePlatform\\UserInfo", L"LastUserID"), 10001u);
    EXPECT_EQ(ReadRegistryText(key.c_str(), L"UserAccount"), L"demo");
    EXPECT_EQ(ReadRegistryText(key.c_str(), L"GameID"), L"880001");
    const std::wstring password = ReadRegistryText(key.c_str(), L"UserPassword");
    EXPECT_EQ(password.find(L"demo123"), std::wstring::npos);
    const std::wstring token = ReadRegistryText(key.c_str(), L"UserPassToken");
    // Presence is checked first, because the marker "<missing>" would pass the search below as
    // well.
    EXPECT_NE(token, L"<missing>");
    EXPECT_EQ(token.find(L"DEMO"), std::wstring::npos);

    // The next start offers the remembered account.
    ASSERT_TRUE(m_Lobby.Terminate());
    // The first lobby was killed, not closed, so whatever this one offers must have been written
    // while the first was running, not on a regular exit.
    hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr);
    std::wstring account;
    HWND hAccount = FindChildById(hDialog, IDC_ACCOUNT);
    // The box may be filled after the dialog shows, so an empty text is read again, up to 50 times
    // at 50 ms intervals.
    for (int i = 0; i < 50 && account.empty(); ++i)
    {
        ReadText(hAccount, account);
        ::Sleep(50);
    }
    EXPECT_EQ(account, L"demo");
}

TEST_F(LobbyEndToEnd, ARefusedLogonShowsTheServersTextAndTheDialogComesBack)
{
    HWND hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    HWND hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr);
    LogOn(hDialog, L"frozen", L"demo123");

    HWND hBox = WaitForMessageBox(hDialog, kLogonTimeout);
    ASSERT_NE(hBox, nullptr) << "no message box";
    std::wstring caption;
    ReadText(hBox, caption);
    // WaitForMessageBox accepts any other dialog; the caption shows that this is the lobby's
    // notice.
    EXPECT_NE(caption.find(L"系统提示"), std::wstring::npos) << std::string(caption.begin(), caption.end());
    SaveScreenshot(KivTest::ScreenshotFolder() + L"\\foyer_logon_refused.png");
    HWND hOK = FindChildById(hBox, IDOK);
    ASSERT_NE(hOK, nullptr);
    ASSERT_TRUE(ClickButton(hOK));
    EXPECT_TRUE(WaitForWindowGone(hBox, 10000));
    // The dialog takes input again and the frame stays hidden.
    EXPECT_TRUE(WaitVisible(hDialog, 5000));
    // Visible alone is not enough: with OK still disabled the player could not try again.
    EXPECT_TRUE(::IsWindowEnabled(FindChildById(hDialog, IDOK)));
    EXPECT_FALSE(::IsWindowVisible(hFrame));
}

// Both logons run in one lobby process, so the second also shows that the dialog works after the
// detour through the phone verification.
TEST_F(LobbyEndToEnd, TheUnlockCodeOpensThePhoneUnlockAndAMustUpdateNoticeEndsTheLogon)
{
    HWND hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    HWND hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr);

    // Code 255 without a text: no box, the phone verification opens in unlock mode and the
    // logon dialog steps aside; going back from it brings the logon dialog again.
    LogOn(hDialog, L"locked", L"demo123");
    WindowQuery unlock;
    unlock.strTitle = L"解锁机器";
    unlock.dwProcessId = m_Lobby.GetProcessId();
    unlock.bVisibleOnly = true;
    HWND hVerify = WaitForWindow(unlock, kLogonTimeout);
    ASSERT_NE(hVerify, nullptr) << "no phone verification in unlock mode";
    // The frame is hidden at this point, and by default an owned window gets no taskbar button of
    // its own.
    EXPECT_EQ(::GetWindow(hVerify, GW_OWNER), nullptr) << "owned by the lobby's frame";
    EXPECT_TRUE(WaitForWindowGone(hDialog, 5000, true)) << "the logon dialog stayed up";
    EXPECT_FALSE(::IsWindowVisible(hFrame));
    ASSERT_TRUE(ClickButton(FindChildById(hVerify, 1112)));
    // The handle is looked up again, since the dialog that comes back need not be the same window.
    hDialog = WaitForLogonDialog(10000);
    ASSERT_NE(hDialog, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(FindChildById(hDialog, IDOK)));

    // A must-update notice ends the logon: the lobby hangs up on it and the frame never shows.
    LogOn(hDialog, L"mustupdate", L"demo123");
    // Success here is that nothing appears, so there is no window to wait for. The server's log is
    // the witness instead: the wait is for a hang-up that goes with these words.
    if (!m_Server.WaitForHangUp({"mustupdate", "update must"}, kLogonTimeout))
    {
        std::string log;
        for (const std::string& line : m_Server.LogLines())
            log += "\n  " + line;
        FAIL() << "the lobby did not end the logon on the notice; the server's log:" << log;
    }
    // Checked only after the hang-up; earlier the frame would be hidden simply because the logon
    // was still under way.
    EXPECT_FALSE(::IsWindowVisible(hFrame));
}
TEST_F(LobbyEndToEnd, TheRegisterButtonOpensTheWizardOnItsOwnAndCancelComesBack)
{
    HWND hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    HWND hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr);
    ASSERT_TRUE(ClickButton(FindChildById(hDialog, IDC_REGISTER)));
    WindowQuery wizard;
    wizard.strTitle = L"账号注册向导";
    wizard.dwProcessId = m_Lobby.GetProcessId();
    wizard.bVisibleOnly = true;
    HWND hWizard = WaitForWindow(wizard, 10000);
    ASSERT_NE(hWizard, nullptr) << "no registration wizard";
    EXPECT_EQ(::GetWindow(hWizard, GW_OWNER), nullptr) << "owned by the lobby's frame";
    EXPECT_TRUE(WaitForWindowGone(hDialog, 5000, true)) << "the logon dialog stayed up";
    ASSERT_TRUE(ClickButton(FindChildById(hWizard, IDCANCEL)));
    EXPECT_NE(WaitForLogonDialog(10000), nullptr) << "the logon dialog did not come back";
    // Holds whether the wizard was hidden or destroyed, as IsWindowVisible is false for a dead
    // handle too.
    EXPECT_FALSE(::IsWindowVisible(hWizard));
}

// A user with a picture face: the logon hands its address to Facet's custom-face manager,
// which fetches it from the local download server into the cache; the user panel draws it,
// and the next start finds it there without asking the server again.
class CustomFaceLobbyEndToEnd : public LobbyEndToEnd
{
protected:
    // This id and kCustomID go into both the cache path and the scenario's user. If the two
    // disagreed, the test would watch a file the lobby never writes.
    static constexpr DWORD kUserID = 10077;
    static constexpr DWORD kCustomID = 5;
    // PicturePixels compares with the same three numbers written out, so a new colour has to be
    // changed in both places.
    static constexpr COLORREF kPictureColour = RGB(30, 180, 200);

    // Replaces the base SetUp instead of calling it: the scenario needs the picture's address,
    // which is known only once the download server runs, and that server needs its folder first.
    // Hence the order picture, download server, logon server.
    void SetUp() override
    {
        WCHAR szPath[MAX_PATH];
        ASSERT_TRUE(Facet::GetFacePicturePath(kUserID, kCustomID, szPath));
        // A copy left by an earlier run is deleted next; with it in place the first logon would
        // have nothing to fetch.
        m_strCached = szPath;
        ::DeleteFileW(m_strCached.c_str());
        // The process id in the name keeps test runs at the same time out of each other's folder.
        m_strRoot = ProgramFolder() + L"\\facet-e2e-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(m_strRoot.c_str(), nullptr);
        ASSERT_TRUE(WritePicture(m_strRoot + L"\\face.bmp"));
        // Wine's drive Z: is the Unix root, so dropping two characters and turning the slashes is
        // enough: Z:\work\pics becomes /work/pics. Characters are narrowed one by one, which fits
        // an ASCII path only.
        std::string rootUnix(m_strRoot.begin() + 2, m_strRoot.end());   // Z:\... as the server sees it
        std::replace(rootUnix.begin(), rootUnix.end(), '\\', '/');
        ASSERT_TRUE(m_Download.Start(false, rootUnix)) << "the local download server did not start";
        const std::wstring url = m_Download.Url(L"/Download/face.bmp");
        const std::string addition = "[user]\naccount = facer\npassword = demo123\ngame-id = 880077\nuser-id = " +
                                     std::to_string(kUserID) + "\nnick = facer\nface-id = 2\ncustom-id = " +
                                     std::to_string(kCustomID) + "\nface-url = " + std::string(url.begin(), url.end()) + "\n";
        ASSERT_TRUE(m_Server.Start(L"face", addition)) << "the stand-in server did not start";
        EndToEnd::ClearRememberedUsers();
    }
    void TearDown() override
    {
        // The lobby is ended first, so it can neither ask for the picture nor write the cached
        // copy again after the deletions. The picture is deleted before its folder, since only an
        // empty folder can be removed.
        LobbyEndToEnd::TearDown();
        m_Download.Stop();
        ::DeleteFileW((m_strRoot + L"\\face.bmp").c_str());
        ::RemoveDirectoryW(m_strRoot.c_str());
        ::DeleteFileW(m_strCached.c_str());
    }
    static bool WritePicture(const std::wstring& path)
    {
        // A BMP row is padded to a multiple of 4 bytes. 60 pixels of 3 bytes make 180, which needs
        // no padding, so the pixels can be written as one run; a side of 50 would give 150 and
        // need 2 bytes more per row. The file has 14 + 40 + 10800 = 10854 bytes.
        constexpr int kSide = 60;
        std::vector<BYTE> file(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + kSide * kSide * 3);
        BITMAPFILEHEADER fh = {0x4D42, static_cast<DWORD>(file.size()), 0, 0,
                               sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
        BITMAPINFOHEADER ih = {sizeof(ih), kSide, kSide, 1, 24, BI_RGB};
        memcpy(file.data(), &fh, sizeof(fh));
        memcpy(file.data() + sizeof(fh), &ih, sizeof(ih));
        for (int i = 0; i < kSide * kSide; ++i)
        {
            BYTE* p = file.data() + fh.bfOffBits + i * 3;
            // 24-bit BMP pixels are stored blue, green, red.
            p[0] = GetBValue(kPictureColour);
            p[1] = GetGValue(kPictureColour);
            p[2] = GetRValue(kPictureColour);
        }
        HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return false;
        DWORD dwWritten = 0;
        const BOOL bWritten = ::WriteFile(hFile, file.data(), static_cast<DWORD>(file.size()), &dwWritten, nullptr);
        ::CloseHandle(hFile);
        // A partly written file counts as a failure too, so the server is never started on a
        // truncated picture.
        return bWritten && dwWritten == file.size();
    }
    // Counts over the whole life of the download server, thus over both lobby starts of the test.
    int FaceRequests()
    {
        const std::vector<std::string> asked = m_Download.Requests();
        return static_cast<int>(std::count_if(asked.begin(), asked.end(),
                                              [](const std::string& p) { return p.find("face.bmp") != std::string::npos; }));
    }
    // Pixels of the picture's colour the frame shows once repainted.
    static int PicturePixels(HWND hFrame)
    {
        ::RedrawWindow(hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        RECT rc;
        if (!GetRect(hFrame, rc))
            return 0;
        // A screen capture has nothing beyond the screen's edges, so the part of the frame outside
        // is cut off.
        RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        ::IntersectRect(&rc, &rc, &screen);
        const KivTest::CCapture shot = KivTest::CaptureScreen(rc);
        int n = 0;
        for (int y = 0; y < shot.m_nHeight; ++y)
            for (int x = 0; x < shot.m_nWidth; ++x)
            {
                const COLORREF c = KivTest::PixelOf(shot, x, y);
                // Each channel may be off by up to 11, which allows for small colour differences
                // on the screen. The comparison adds 1 or 0 to the count.
                n += std::abs(GetRValue(c) - 30) < 12 && std::abs(GetGValue(c) - 180) < 12 && std::abs(GetBValue(c) - 200) < 12;
            }
        return n;
    }
    // Null stands for any step that failed. A logon not properly entered in LogOn shows up here as
    // a frame that never becomes visible.
    HWND StartAndLogOn()
    {
        HWND hFrame = StartLobby();
        if (hFrame == nullptr)
            return nullptr;
        HWND hDialog = WaitForLogonDialog();
        if (hDialog == nullptr)
            return nullptr;
        LogOn(hDialog, L"facer", L"demo123");
        return WaitVisible(hFrame, kLogonTimeout) ? hFrame : nullptr;
    }
    template <class Condition>
    static bool WaitFor(Condition condition, DWORD dwTimeout)
    {
        // The condition is tried before the clock is looked at, so one that already holds returns
        // at once, and it is tried at least once whatever the timeout.
        const DWORD dwStart = ::GetTickCount();
        while (!condition())
        {
            if (::GetTickCount() - dwStart > dwTimeout)
                return false;
            ::Sleep(100);
        }
        return true;
    }

    KivTest::CDownloadServer m_Download;
    std::wstring m_strRoot;
    std::wstring m_strCached;
};

TEST_F(CustomFaceLobbyEndToEnd, APictureFaceIsFetchedAtLogonDrawnAndTakenFromTheCacheNextTime)
{
    HWND hFrame = StartAndLogOn();
    ASSERT_NE(hFrame, nullptr) << "the frame did not come up";
    ASSERT_TRUE(WaitFor([&] { return ::GetFileAttributesW(m_strCached.c_str()) != INVALID_FILE_ATTRIBUTES; }, 20000))
        << "the picture was not cached";
    // Byte for byte the same: the cache keeps the file as served, not a converted picture.
    EXPECT_EQ(KivTest::ReadWholeFile(m_strCached), KivTest::ReadWholeFile(m_strRoot + L"\\face.bmp"));
    EXPECT_EQ(FaceRequests(), 1);
    // The panel's 60 x 60 face box shows the picture.
    EXPECT_TRUE(WaitFor([&] { return PicturePixels(hFrame) > 60 * 60 * 3 / 4; }, 10000));
    SaveScreenshot(KivTest::ScreenshotFolder() + L"\\foyer_custom_face.png", hFrame);

    ASSERT_TRUE(m_Lobby.Terminate());
    // The download server keeps running on purpose: a second fetch would succeed and be counted,
    // so only the count can prove that the cache was used.
    hFrame = StartAndLogOn();
    ASSERT_NE(hFrame, nullptr) << "the frame did not come up the second time";
    // More than 2700 of the box's 3600 pixels must match, which leaves a quarter for anything
    // drawn over or around the picture.
    EXPECT_TRUE(WaitFor([&] { return PicturePixels(hFrame) > 60 * 60 * 3 / 4; }, 10000)) << "drawn from the cache";
    // Read after the picture has been drawn, so a request made in order to draw it would already
    // be in the count.
    EXPECT_EQ(FaceRequests(), 1) << "the next start asked the server for nothing";
}
} // namespace
