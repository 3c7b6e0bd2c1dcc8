// The client download dialog queued through the lobby units, fetching from the local
// HTTP server: a trusted installer is run (silently for a game) and the server entered
// after it; unsigned, altered and foreign-signed installers and names with a path are
// refused and leave nothing behind; cancel, retry and the rows' buttons and layout.
#include <windows.h>

#include <gtest/gtest.h>

#include "lobby/shell/DlgClientDownload.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "lobby/shell/res/DownloadResource.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"
#include "platform/keel/KivService.h"
#include "platform/framework/WinApp.h"
#include "tests/download/DownloadTestSupport.h"
#include "tests/support/SkinManagers.h"
#include "tests/support/WindowTest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Settings the tests write through CKivRegKey go under this application key.
constexpr LPCWSTR kApplicationKey = L"KivFoyerDownloadTests";

// Globals of one source file are constructed in the order they are defined. This one stands before
// the singletons, so the key is set by the time their constructors run.
struct CTestRegistryRoot
{
    CTestRegistryRoot() { CKivRegKey::SetApplicationKey(kApplicationKey); }
} g_RegistryRoot;

// The singletons in the order the lobby's application makes them.
CLobbyUnits g_LobbyUnits;
CGlobalUserInfo g_GlobalUserInfo;
CLobbyEventHub g_LobbyEventHub;
CParameterGlobal g_ParameterGlobal;
KivTest::CSkinManagers g_SkinManagers;

using KivTest::CDownloadServer;

// Waits until the condition holds and gives false when the time runs out. Messages go through
// PreTranslate, so dialogs get their own key handling as in the running lobby.
bool Pump(const std::function<bool()>& condition, DWORD dwTimeout = 20000)
{
    return KivTest::PumpUntil(condition, dwTimeout, KivTest::PumpMode::PreTranslate);
}

// Empty when the folder cannot be told; SetUp stops the test in that case.
std::wstring DownloadFolder()
{
    WCHAR szFolder[MAX_PATH];
    return CDownloadItemWnd::GetDownloadFolder(szFolder, MAX_PATH) ? szFolder : L"";
}

// Test programs run side by side and share the download folder: each uses programs of its
// own, copies of the served installers named after its process.
std::wstring Program(LPCWSTR pszBase)
{
    // In process 4321 the base "Signed" gives "Signed-4321.exe".
    return std::wstring(pszBase) + L"-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
}

// Cuts each character to one byte, which is right only for plain ASCII such as the program names
// here.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// This program's files of the download folder.
std::vector<std::wstring> FolderFiles()
{
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW((DownloadFolder() + L"\\*").c_str(), &data);
    // The folder may not exist before the first download; that counts as no files.
    if (hFind == INVALID_HANDLE_VALUE)
        return files;
    do
    {
        // The tag may stand anywhere in the name, so "Signed-4321.exe" is found and also its
        // ".KIVD", ".ran" and ".hold" companions. The leading hyphen keeps process 321 from taking
        // the files of process 4321.
        const std::wstring strTag = L"-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && wcsstr(data.cFileName, strTag.c_str()) != nullptr)
            files.push_back(data.cFileName);
    } while (FindNextFileW(hFind, &data));
    FindClose(hFind);
    return files;
}

// The names are collected before the first one is deleted, so the folder does not change while it
// is being listed.
void EmptyFolder()
{
    for (const std::wstring& name : FolderFiles())
        DeleteFileW((DownloadFolder() + L"\\" + name).c_str());
}

// The ".ran" file beside a program shows that it was run; the tests look in it for the program's
// name and its switches.
std::string Marker(const std::wstring& strProgram)
{
    const std::vector<BYTE> data = KivTest::ReadWholeFile(DownloadFolder() + L"\\" + strProgram + L".ran");
    return std::string(data.begin(), data.end());
}

// Records the lobby events posted to it.
class CEventListener : public CWnd
{
public:
    // One entry for each event, in order of arrival. The low word is the first id given to
    // QueueClientDownload, the high word the second.
    std::vector<LPARAM> Entered;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Other lobby events fall through to CWnd, so the list holds entries into a server and
        // nothing else.
        if (message == WM_LOBBY_EVENT && wParam == LOBBY_EVENT_ENTER_SERVER)
        {
            Entered.push_back(lParam);
            *pResult = 0;
            return TRUE;
        }
        return CWnd::OnMessage(message, wParam, lParam, pResult);
    }
};

// Answers the next message box of this thread with the button given, from a timer, while
// the box runs its modal loop.
class CBoxAnswer
{
public:
    explicit CBoxAnswer(UINT uButton)
    {
        // The timer callback gets no pointer to the object, so button and count are static. Only
        // one CBoxAnswer may be alive at a time, and each new one starts counting from 0.
        s_uButton = uButton;
        s_nAnswered = 0;
        // A timer without a window is served by whichever loop dispatches this thread's messages,
        // including that of the message box. The callback therefore runs while the test itself is
        // still stuck in the call that opened the box.
        m_uTimer = ::SetTimer(nullptr, 0, 30, &CBoxAnswer::TimerProc);
    }
    ~CBoxAnswer() { ::KillTimer(nullptr, m_uTimer); }
    CBoxAnswer(const CBoxAnswer&) = delete;
    CBoxAnswer& operator=(const CBoxAnswer&) = delete;
    int Answered() const { return s_nAnswered; }

private:
    static BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
    {
        // A visible window with both a Yes and a No button is taken for the box; returning FALSE
        // ends the enumeration there.
        if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, IDYES) != nullptr && ::GetDlgItem(hWnd, IDNO) != nullptr)
        {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND hBox = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &CBoxAnswer::FindBox, reinterpret_cast<LPARAM>(&hBox));
        // No box yet: the next tick, some 30 ms later, looks again.
        if (hBox == nullptr)
            return;
        // The click is posted, not sent, so this callback has returned before the box begins to
        // close.
        ++s_nAnswered;
        ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(s_uButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hBox, static_cast<int>(s_uButton))));
    }

    static inline UINT s_uButton = IDNO;
    static inline int s_nAnswered = 0;
    UINT_PTR m_uTimer;
};

class ClientDownloadTest : public KivTest::WindowTest
{
protected:
    // Base names of the installers in the served folder. Each test process serves copies under
    // names of its own.
    static constexpr LPCWSTR kServed[] = {L"Signed", L"Unsigned", L"Altered", L"Foreign"};

    static void SetUpTestSuite()
    {
        // Server, trusted root and copies are set up once for all tests. The outcome goes into
        // flags, which SetUp checks, so every test reports a failed start by itself.
        s_pServer = new CDownloadServer;
        s_bTrusted = KivTest::TrustTestRoot();
        s_bStarted = s_pServer->Start();
        for (LPCWSTR pszBase : kServed)
            s_bStarted = s_bStarted && CopyFileW(KivTest::DownloadFile((std::wstring(pszBase) + L".exe").c_str()).c_str(),
                                                 KivTest::DownloadFile(Program(pszBase).c_str()).c_str(), FALSE);
    }
    static void TearDownTestSuite()
    {
        // Removes only this process's copies; the originals stay for other test programs.
        for (LPCWSTR pszBase : kServed)
            DeleteFileW(KivTest::DownloadFile(Program(pszBase).c_str()).c_str());
        delete s_pServer;
        s_pServer = nullptr;
    }

    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        ASSERT_TRUE(s_bStarted) << "the local download server did not start";
        ASSERT_TRUE(s_bTrusted);
        // Must come before EmptyFolder: with an empty folder name the search pattern would mean
        // the root of the current drive.
        ASSERT_FALSE(DownloadFolder().empty());
        EmptyFolder();
        SetMode(L"");
        // The listener is never shown; it only needs a window handle to which the hub can post
        // events.
        ASSERT_TRUE(m_Listener.CreateEx(0, nullptr, L"listener", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
        ASSERT_TRUE(CLobbyEventHub::GetInstance()->AddEventWindow(m_Listener.m_hWnd));
    }
    void TearDown() override
    {
        // The dialog object can outlive its window, so both are checked. The window goes before
        // the folder is emptied, because a running download would still hold or write its part
        // file.
        if (CDlgClientDownload* pDialog = Dialog(); pDialog != nullptr && pDialog->GetSafeHwnd() != nullptr)
            pDialog->DestroyWindow();
        // Taken off the hub while the handle is still valid, so the hub does not keep a destroyed
        // window.
        CLobbyEventHub::GetInstance()->RemoveEventWindow(m_Listener.m_hWnd);
        m_Listener.DestroyWindow();
        KivTest::Pump(20);
        EmptyFolder();
        KivTest::WindowTest::TearDown();
    }

    // The server's path before "/Download/<program>".
    static void SetMode(LPCWSTR pszMode)
    {
        // With mode "/hold" the address becomes the server's base followed by "/hold/", with an
        // empty mode the base and "/". The tests set it before they queue a download.
        CKivRegKey key;
        ASSERT_TRUE(key.OpenRegKey(L"Option\\Web", true));
        ASSERT_TRUE(key.WriteString(L"DownloadAddress", (s_pServer->Base() + pszMode + L"/").c_str()));
    }
    static CDlgClientDownload* Dialog() { return g_LobbyUnits.GetClientDownload(); }
    static CDownloadItemWnd* Item(INT nIndex = 0)
    {
        // Null when there is no dialog or no such row, so callers can poll before a row exists and
        // after it has left.
        CDlgClientDownload* pDialog = Dialog();
        return pDialog != nullptr && nIndex < pDialog->GetItemCount() ? pDialog->GetItem(nIndex) : nullptr;
    }
    static bool WaitStatus(BYTE cbStatus, INT nIndex = 0)
    {
        // The row is looked up afresh on every pass, as it may appear or be removed while messages
        // are pumped.
        return Pump([&] { return Item(nIndex) != nullptr && Item(nIndex)->GetStatus() == cbStatus; });
    }
    static bool DialogGone()
    {
        // Either the object is missing or it has lost its window; both count as gone.
        return Pump([] { return Dialog() == nullptr || Dialog()->GetSafeHwnd() == nullptr; });
    }
    static void ClickRow(WORD wRow, UINT uMessage = WM_LBUTTONDOWN)
    {
        // The point lies 15 pixels below the row's upper edge, with rows counted from 0 under the
        // head.
        const LPARAM lPoint = MAKELPARAM(100, CDlgClientDownload::kHeadHeight + CDlgClientDownload::kRowHeight * wRow + 15);
        Dialog()->SendMessage(uMessage, MK_LBUTTON, lPoint);
    }
    static bool ButtonEnabled(UINT uID) { return ::IsWindowEnabled(::GetDlgItem(Dialog()->GetSafeHwnd(), uID)) != FALSE; }
    static void Click(UINT uID)
    {
        // Sends what a pressed button would send, and does so even when the button is disabled. It
        // returns only after the handler has finished, including any message box the handler
        // opens.
        Dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(uID, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(Dialog()->GetSafeHwnd(), uID)));
    }

    static CDownloadServer* s_pServer;
    static bool s_bStarted;
    static bool s_bTrusted;
    CEventListener m_Listener;
};

CDownloadServer* ClientDownloadTest::s_pServer = nullptr;
bool ClientDownloadTest::s_bStarted = false;
bool ClientDownloadTest::s_bTrusted = false;

TEST(DownloadLocalName, OnlyABareNameOfTheAddressIsTaken)
{
    // A name passes only when the last part of the address is a plain file name. Escaped or real
    // backslashes, a colon, a query, a space, a control character or a closing dot each lead to
    // refusal.
    struct
    {
        LPCWSTR pszLocation;
        LPCWSTR pszName; // null: refused
    } cases[] = {
        {L"http://host/Download/Game.exe", L"Game.exe"},
        {L"http://host/a/b/Setup_1.2-(x86).exe", L"Setup_1.2-(x86).exe"},
        {L"http://host/Download/游戏.exe", L"游戏.exe"},
        {L"Game.exe", L"Game.exe"},
        {L"http://host/Download/", nullptr},
        {L"http://host/Download/..", nullptr},
        {L"http://host/Download/.", nullptr},
        {L"http://host/Download/Game.exe.", nullptr},
        {L"http://host/Download/..%5C..%5CFoyer.exe", nullptr},
        {L"http://host/Download/..\\..\\Foyer.exe", nullptr},
        {L"http://host/Download/C:Foyer.exe", nullptr},
        {L"http://host/Download/Game.exe:stream", nullptr},
        {L"http://host/Download/Game.exe?x=1", nullptr},
        {L"http://host/Download/a b.exe", nullptr},
        {L"http://host/Download/\x0001.exe", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszLocation != nullptr ? c.pszLocation : L"(null)"));
        // Filled beforehand, so the check below proves that a refusal empties the buffer and does
        // not merely leave it alone.
        WCHAR szName[MAX_PATH] = L"junk";
        EXPECT_EQ(CDownloadItemWnd::LocalNameFromLocation(c.pszLocation, szName, MAX_PATH), c.pszName != nullptr);
        EXPECT_STREQ(szName, c.pszName != nullptr ? c.pszName : L"");
    }
    // The name has 264 characters and the buffer 520, so it is the length of the name that is
    // refused and not a lack of room.
    std::wstring strLong = L"http://host/" + std::wstring(MAX_PATH, L'a') + L".exe";
    WCHAR szName[MAX_PATH * 2];
    EXPECT_FALSE(CDownloadItemWnd::LocalNameFromLocation(strLong.c_str(), szName, MAX_PATH * 2));
}

TEST_F(ClientDownloadTest, ATrustedGameInstallerRunsSilentlyAndItsServerIsEntered)
{
    // The ids 7 and 9 come back packed in the event: MAKELPARAM(7, 9) is 9 * 65536 + 7 = 589831.
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"斗地主", Program(L"Signed").c_str(), 7, 9));
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_NE(Dialog()->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(Dialog()->IsWindowVisible());
    EXPECT_EQ(Dialog()->GetItemCount(), 1);

    // The event comes after the installer has run, so the marker and the folder can be checked
    // from here on.
    ASSERT_TRUE(Pump([&] { return !m_Listener.Entered.empty(); }));
    EXPECT_EQ(m_Listener.Entered, std::vector<LPARAM>{MAKELPARAM(7, 9)});
    EXPECT_TRUE(DialogGone()) << "the last row left, and the window with it";
    // "/VERYSILENT" has 11 characters; found at size - 11, it is the very end of the marker.
    EXPECT_EQ(Marker(Program(L"Signed")).find("/VERYSILENT"), Marker(Program(L"Signed")).size() - 11) << Marker(Program(L"Signed"));
    // Given its final name only once whole.
    std::vector<std::wstring> files = FolderFiles();
    // The order of a folder listing is not guaranteed, so it is sorted before the comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::wstring>{Program(L"Signed"), Program(L"Signed") + L".ran"}));
    EXPECT_TRUE(KivTest::ReadWholeFile(DownloadFolder() + L"\\" + Program(L"Signed")) ==
                KivTest::ReadWholeFile(KivTest::DownloadFile(L"Signed.exe")));
}

TEST_F(ClientDownloadTest, TheLobbysOwnInstallerRunsWithoutTheSilentSwitch)
{
    // With both ids 0 the download is the lobby itself. The event still comes, with 0 as its
    // parameter.
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"游戏大厅", Program(L"Signed").c_str(), 0, 0));
    ASSERT_TRUE(Pump([&] { return !m_Listener.Entered.empty(); }));
    EXPECT_EQ(m_Listener.Entered, std::vector<LPARAM>{0});
    const std::string strMarker = Marker(Program(L"Signed"));
    EXPECT_NE(strMarker.find(Narrow(Program(L"Signed"))), std::string::npos) << strMarker;
    EXPECT_EQ(strMarker.find("/VERYSILENT"), std::string::npos) << strMarker;
}

TEST_F(ClientDownloadTest, InstallersWithoutATrustedSignatureAreRefusedAndRemoved)
{
    // Each round ends with its row cancelled and the window gone, so Item() in the next round is
    // the new row and not the old one.
    for (const std::wstring& strProgram : {Program(L"Unsigned"), Program(L"Altered"), Program(L"Foreign")})
    {
        SCOPED_TRACE(KivTest::Utf8(strProgram));
        ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"象棋", strProgram.c_str(), 11, 3));
        ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_FAILED));
        const CDownloadItemWnd* pItem = Item();
        EXPECT_EQ(pItem->GetRefusal(), DOWNLOAD_REFUSED_SIGNATURE);
        EXPECT_EQ(CDlgClientDownload::RowTitle(*pItem), CString(L"象棋(签名无效)"));
        // The signature can only be judged on the complete file, so received and total must agree
        // here.
        EXPECT_EQ(pItem->GetReceived(), pItem->GetTotalSize()) << "refused after the whole file came";
        EXPECT_TRUE(FolderFiles().empty()) << "nothing of it is left, and nothing ran";
        EXPECT_TRUE(m_Listener.Entered.empty());

        // The buttons act on the selected row, so the row is clicked before they are checked.
        ClickRow(0);
        EXPECT_TRUE(ButtonEnabled(IDC_DOWNLOAD_RETRY));
        EXPECT_TRUE(ButtonEnabled(IDC_DOWNLOAD_STOP));
        Click(IDC_DOWNLOAD_STOP);
        EXPECT_TRUE(DialogGone());
    }
}

TEST_F(ClientDownloadTest, AnAddressWhoseNameIsAPathIsRefusedBeforeAnyFile)
{
    // In this mode the server is asked for an address whose last part holds escaped backslashes
    // (%5C). The request at the end of the test shows that the address was followed, and the
    // refusal that its name was not used for a file.
    SetMode(L"/pathname");
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"象棋", Program(L"Signed").c_str(), 11, 3));
    ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_FAILED));
    EXPECT_EQ(Item()->GetRefusal(), DOWNLOAD_REFUSED_NAME);
    EXPECT_EQ(CDlgClientDownload::RowTitle(*Item()), CString(L"象棋(文件名无效)"));
    EXPECT_TRUE(FolderFiles().empty());
    WCHAR szWork[MAX_PATH];
    ASSERT_TRUE(CKivService::GetWorkDirectory(szWork, MAX_PATH));
    // Nothing may have landed in the lobby's work directory either, outside the download folder.
    EXPECT_EQ(GetFileAttributesW((std::wstring(szWork) + L"\\" + Program(L"Signed")).c_str()), INVALID_FILE_ATTRIBUTES);
    const std::vector<std::string> asked = s_pServer->Requests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/served/..%5C..%5C" + Narrow(Program(L"Signed"))), asked.end());
}

TEST_F(ClientDownloadTest, AProgramNameThatIsNoBareNameIsNeverAsked)
{
    // The last entry is a bare name and is refused all the same, since it does not end in ".exe".
    for (LPCWSTR pszProgram : {L"..\\Foyer.exe", L"a/../Foyer.exe", L"Foyer.exe?x=.exe", L"C:Foyer.exe", L"Foyer.dll"})
    {
        SCOPED_TRACE(KivTest::Utf8(pszProgram));
        // Taken anew in each round, because the server's list of requests grows over the whole
        // suite.
        const size_t nAsked = s_pServer->Requests().size();
        ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"象棋", pszProgram, 11, 3));
        ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_FAILED));
        EXPECT_EQ(Item()->GetRefusal(), DOWNLOAD_REFUSED_NAME);
        // Only the count request itself reached the server.
        EXPECT_EQ(s_pServer->Requests().size(), nAsked + 1);
        // Ends the failed row, so the next round starts with an empty dialog.
        Dialog()->DestroyWindow();
    }
}

TEST_F(ClientDownloadTest, AFailedRowIsRetriedByItsButtonOrADoubleClick)
{
    // 404, then the same program once the server has it under another mode.
    SetMode(L"/flaky");
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"五子棋", Program(L"Signed").c_str(), 21, 4));
    ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_FAILED));
    EXPECT_EQ(CDlgClientDownload::RowTitle(*Item()), CString(L"五子棋(下载失败)"));
    EXPECT_TRUE(FolderFiles().empty()) << "a broken transfer leaves no part behind";
    EXPECT_FALSE(ButtonEnabled(IDC_DOWNLOAD_RETRY)) << "no row selected";
    ClickRow(0);
    EXPECT_EQ(Dialog()->GetSelectedRow(), 0);
    ASSERT_TRUE(ButtonEnabled(IDC_DOWNLOAD_RETRY));
    // The address setting is unchanged, so it is the server that answers the second attempt
    // differently.
    Click(IDC_DOWNLOAD_RETRY);
    ASSERT_TRUE(Pump([&] { return !m_Listener.Entered.empty(); }));
    EXPECT_EQ(m_Listener.Entered, std::vector<LPARAM>{MAKELPARAM(21, 4)});
    EXPECT_TRUE(DialogGone());

    m_Listener.Entered.clear();
    EmptyFolder();
    SetMode(L"");
    // No file of this name is served, so every attempt fails, and the progress stays at 0 percent.
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"五子棋", Program(L"Missing").c_str(), 22, 4));
    ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_FAILED));
    EXPECT_EQ(CDlgClientDownload::ProgressPercent(*Item()), 0u);
    ClickRow(0, WM_LBUTTONDBLCLK);
    // No messages are pumped between the double click and this check, so the new status must have
    // been set within the click itself.
    EXPECT_NE(Item()->GetStatus(), DOWNLOAD_ITEM_FAILED) << "restarted";
    ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_FAILED));
    const std::vector<std::string> asked = s_pServer->Requests();
    // One request from the first attempt and one from the restart; a double click that started the
    // row twice would give 3.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/Download/" + Narrow(Program(L"Missing"))), 2);
}

TEST_F(ClientDownloadTest, MidDownloadTheRowShowsProgressAndCanBeCancelled)
{
    SetMode(L"/hold");
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"斗地主", Program(L"Signed").c_str(), 7, 9));
    // The repeated call also reports success although it adds no row.
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"斗地主", Program(L"Signed").c_str(), 7, 9));
    EXPECT_EQ(Dialog()->GetItemCount(), 1) << "the same kind twice is one row";
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"象棋", Program(L"Foreign").c_str(), 11, 3));
    ASSERT_EQ(Dialog()->GetItemCount(), 2);
    const DWORD dwWhole = static_cast<DWORD>(KivTest::ReadWholeFile(KivTest::DownloadFile(L"Signed.exe")).size());
    // The server holds the transfers back partway, so both rows stay in the middle of a download
    // for the checks below.
    ASSERT_TRUE(Pump([&] { return Item(0)->GetReceived() >= dwWhole / 2 && Item(1)->GetReceived() > 0; }));

    CRect rcWindow;
    Dialog()->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow.Width(), 575);
    // One row gives a height of 151, each further row adds 30: 181 here, and 151 again once the
    // second row has gone.
    EXPECT_EQ(rcWindow.Height(), 151 + 30);
    EXPECT_EQ(Item(0)->GetStatus(), DOWNLOAD_ITEM_DOWNLOAD);
    EXPECT_EQ(Item(0)->GetTotalSize(), dwWhole);
    EXPECT_EQ(CDlgClientDownload::ProgressPercent(*Item(0)), 50u);
    EXPECT_EQ(CDlgClientDownload::RowTitle(*Item(0)), CString(L"斗地主(正在下载)"));
    std::vector<std::wstring> files = FolderFiles();
    std::sort(files.begin(), files.end());
    // Until a file is whole it carries the extra ending ".KIVD", so a part is not taken for a
    // finished installer.
    EXPECT_EQ(files, (std::vector<std::wstring>{Program(L"Foreign") + L".KIVD", Program(L"Signed") + L".KIVD"}));
    ClickRow(1);
    EXPECT_TRUE(ButtonEnabled(IDC_DOWNLOAD_STOP));
    EXPECT_FALSE(ButtonEnabled(IDC_DOWNLOAD_RETRY));
    Dialog()->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const KivTest::CCapture capture = KivTest::CaptureWindow(Dialog()->GetSafeHwnd());
    capture.SavePng(KivTest::ScreenshotFolder() + L"\\client_download.png");

    // The second row goes; the first goes on when the server lets it.
    Click(IDC_DOWNLOAD_STOP);
    ASSERT_EQ(Dialog()->GetItemCount(), 1);
    Dialog()->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow.Height(), 151);
    // Cancelling deletes the part file of that row and leaves the other one alone.
    EXPECT_EQ(FolderFiles(), std::vector<std::wstring>{Program(L"Signed") + L".KIVD"});
    ASSERT_TRUE(s_pServer->Release());
    ASSERT_TRUE(Pump([&] { return !m_Listener.Entered.empty(); }));
    // The remaining row finishes as usual, so ending its neighbour did not disturb it.
    EXPECT_EQ(m_Listener.Entered, std::vector<LPARAM>{MAKELPARAM(7, 9)});
}

TEST_F(ClientDownloadTest, ARowThatIsInstallingCannotBeCancelled)
{
    // The installer waits while its hold file is there.
    CreateDirectoryW(DownloadFolder().c_str(), nullptr);
    // The hold file must exist before the download is queued, or the installer could be through
    // before the row is looked at.
    const std::wstring strHold = DownloadFolder() + L"\\" + Program(L"Signed") + L".hold";
    HANDLE hHold = CreateFileW(strHold.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hHold, INVALID_HANDLE_VALUE);
    // Opened without sharing, so the handle has to be closed before the file can be deleted
    // further down.
    CloseHandle(hHold);
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"斗地主", Program(L"Signed").c_str(), 7, 9));
    ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_INSTALL));
    ClickRow(0);
    EXPECT_FALSE(ButtonEnabled(IDC_DOWNLOAD_STOP));
    EXPECT_FALSE(ButtonEnabled(IDC_DOWNLOAD_RETRY));
    // The button is disabled, but the command is sent anyway: the handler itself must refuse to
    // drop a row that is installing.
    Click(IDC_DOWNLOAD_STOP);
    EXPECT_EQ(Dialog()->GetItemCount(), 1);
    EXPECT_EQ(CDlgClientDownload::RowTitle(*Item()), CString(L"斗地主(正在安装)"));
    // Gives a row that does not wait for its installer time to show it.
    KivTest::Pump(300);
    EXPECT_EQ(Item()->GetStatus(), DOWNLOAD_ITEM_INSTALL) << "waits for the installer";
    EXPECT_TRUE(m_Listener.Entered.empty());

    ASSERT_TRUE(DeleteFileW(strHold.c_str()));
    ASSERT_TRUE(Pump([&] { return !m_Listener.Entered.empty(); }));
    EXPECT_FALSE(Marker(Program(L"Signed")).empty());
}

TEST_F(ClientDownloadTest, CancelAsksBeforeEndingEveryDownloadAndEscapeOrEnterDoNothing)
{
    SetMode(L"/hold");
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"斗地主", Program(L"Signed").c_str(), 7, 9));
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"象棋", Program(L"Foreign").c_str(), 11, 3));
    // Both rows must really be downloading, otherwise there might be nothing for Cancel to ask
    // about.
    ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_DOWNLOAD, 0));
    ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_DOWNLOAD, 1));
    {
        // Through the dialog's own key handling: no box comes, nothing ends.
        CBoxAnswer answer(IDYES);
        for (WPARAM wKey : {VK_ESCAPE, VK_RETURN})
        {
            // Posted and not sent, because only messages taken from the queue pass through
            // PreTranslate. A box that came up wrongly would be answered with Yes and show in the
            // count.
            Dialog()->PostMessage(WM_KEYDOWN, wKey, 0);
            KivTest::Pump(100, KivTest::PumpMode::PreTranslate);
        }
        EXPECT_EQ(answer.Answered(), 0);
        ASSERT_NE(Dialog()->GetSafeHwnd(), nullptr);
        EXPECT_EQ(Dialog()->GetItemCount(), 2);
    }
    {
        CBoxAnswer answer(IDNO);
        // This call returns only after the timer has answered the box, so the count can be checked
        // straight away.
        Click(IDCANCEL);
        EXPECT_EQ(answer.Answered(), 1);
        ASSERT_NE(Dialog()->GetSafeHwnd(), nullptr) << "No keeps the downloads";
        EXPECT_EQ(Dialog()->GetItemCount(), 2);
    }
    {
        CBoxAnswer answer(IDYES);
        Click(IDCANCEL);
        EXPECT_EQ(answer.Answered(), 1);
    }
    EXPECT_TRUE(DialogGone());
    // The window is gone but the object is not, which is why Dialog() can still be used here.
    EXPECT_EQ(Dialog()->GetItemCount(), 0);
    EXPECT_TRUE(FolderFiles().empty()) << "the parts went with their downloads";
    // Lets go of the transfers the server still holds before the next download is queued.
    ASSERT_TRUE(s_pServer->Release());

    // The dialog object stays for the next download.
    SetMode(L"");
    ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"斗地主", Program(L"Signed").c_str(), 7, 9));
    ASSERT_TRUE(Pump([&] { return !m_Listener.Entered.empty(); }));
}

TEST_F(ClientDownloadTest, CancellingTheLastRowBeforeLogonClosesTheMainWindow)
{
    // The main window stands in as a recorder of WM_CLOSE.
    struct CMainWnd : CWnd
    {
        int nCloses = 0;
        // Only counts and does not pass the message on, so the window survives being closed.
        void OnClose() override { ++nCloses; }
    } main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The CWinApp below becomes the current application, so none may exist before it.
    ASSERT_EQ(AfxGetApp(), nullptr);
    CWinApp app(L"FoyerDownloadTests");
    app.m_pMainWnd = &main;

    SetMode(L"/hold");
    // The logged-on user comes first, since the counter is not reset: id 1 must leave it at 0, and
    // id 0 then brings it to 1.
    for (DWORD dwUserID : {1u, 0u})
    {
        SCOPED_TRACE(dwUserID);
        g_GlobalUserInfo.GetGlobalUserData()->dwUserID = dwUserID;
        ASSERT_TRUE(g_LobbyUnits.QueueClientDownload(L"游戏大厅", Program(L"Signed").c_str(), 0, 0));
        ASSERT_TRUE(WaitStatus(DOWNLOAD_ITEM_DOWNLOAD));
        ClickRow(0);
        Click(IDC_DOWNLOAD_STOP);
        EXPECT_TRUE(DialogGone());
        // Lets a posted WM_CLOSE arrive before the count is read.
        KivTest::Pump(20);
        EXPECT_EQ(main.nCloses, dwUserID == 0 ? 1 : 0);
    }
    EXPECT_TRUE(FolderFiles().empty());
    ASSERT_TRUE(s_pServer->Release());
    g_GlobalUserInfo.GetGlobalUserData()->dwUserID = 0;
    // Cleared before the window is destroyed, so the application does not point to a dead main
    // window.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

} // namespace
