// A game's client fetched from the game list end to end: logged on at the stand-in, a real
// double click on a kind's "（双击下载）" row queues its download, the download dialog shows
// the transfer from the local download server, the signed test installer runs and puts
// the kind's client program into the work folder; then the row counts the kind as
// installed and its room opens.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "lobby/shell/DlgClientDownload.h"
#include "lobby/shell/DownloadItemWnd.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform/keel/KivRegKey.h"
#include "platform/keel/KivService.h"
#include "tests/download/DownloadTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr LPCWSTR kKindName = L"下载游戏";
constexpr LPCWSTR kRoomName = L"下载房";

std::wstring WorkFolder()
{
    WCHAR szFolder[MAX_PATH] = L"";
    CKivService::GetWorkDirectory(szFolder, MAX_PATH);
    return szFolder;
}

std::wstring DownloadFolder()
{
    WCHAR szFolder[MAX_PATH] = L"";
    return CDownloadItemWnd::GetDownloadFolder(szFolder, MAX_PATH) ? szFolder : L"";
}

std::string Utf8(const std::wstring& text)
{
    char szText[2 * MAX_PATH * 3] = "";
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, szText, sizeof(szText), nullptr, nullptr);
    return szText;
}

bool WriteText(const std::wstring& strPath, const std::string& text)
{
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    const BOOL bWritten = ::WriteFile(hFile, text.data(), static_cast<DWORD>(text.size()), &dwWritten, nullptr);
    ::CloseHandle(hFile);
    return bWritten && dwWritten == text.size();
}

bool Exists(const std::wstring& strPath)
{
    return ::GetFileAttributesW(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class DownloadEndToEnd : public RoomLobbyTest
{
protected:
    // Test programs run side by side in one work folder: the kind's client is named after
    // this process.
    static std::wstring Program() { return L"KivDl" + std::to_wstring(::GetCurrentProcessId()) + L".exe"; }

    // A kind whose client is not in the work folder, and a room of it.
    std::string ScenarioAddition() const override
    {
        return "[game]\nkind-id = 302\ntype-id = 4\nsort-id = 2\nname = " + Utf8(kKindName) +
               "\nprocess = " + Utf8(Program()) +
               "\n[room]\nserver-id = 71\nkind-id = 302\nsort-id = 1\nname = " + Utf8(kRoomName) +
               "\ntables = 4\n";
    }

    void SetUp() override
    {
        RoomLobbyTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(KivTest::TrustTestRoot());
        ASSERT_TRUE(m_Download.Start()) << "the local download server did not start";
        ASSERT_FALSE(DownloadFolder().empty());
        // The server hands the signed installer out under the kind's program name.
        ASSERT_TRUE(::CopyFileW(KivTest::DownloadFile(L"Signed.exe").c_str(),
                                KivTest::DownloadFile(Program().c_str()).c_str(), FALSE));
        m_bServed = true;
        CKivRegKey key;
        ASSERT_TRUE(key.OpenRegKey(L"Option\\Web", true));
        WCHAR szAddress[MAX_PATH] = L"";
        m_bHadAddress = key.GetString(L"DownloadAddress", szAddress, MAX_PATH);
        m_strOldAddress = szAddress;
        // Held halfway, so the dialog is seen mid-transfer.
        ASSERT_TRUE(key.WriteString(L"DownloadAddress", (m_Download.Base() + L"/hold/").c_str()));
        m_bAddressSet = true;
        ::CreateDirectoryW(DownloadFolder().c_str(), nullptr);
        // What the installer puts in place: the sample's test client and its table pictures
        // under the kind's names.
        ASSERT_TRUE(WriteText(Installer() + L".copy",
                              Utf8(WorkFolder() + L"\\TestGameClient.exe") + "\n" + Utf8(Installed()) + "\n" +
                                  Utf8(WorkFolder() + L"\\TestGameClient") + "\n" + Utf8(GameFolder()) + "\n"));
    }

    void TearDown() override
    {
        if (CLobbyUnits* pUnits = CLobbyUnits::GetInstance())
            if (CDlgClientDownload* pDialog = pUnits->GetClientDownload(); pDialog != nullptr && pDialog->GetSafeHwnd())
                pDialog->DestroyWindow();
        RoomLobbyTest::TearDown();
        if (m_bAddressSet)
        {
            CKivRegKey key;
            if (key.OpenRegKey(L"Option\\Web", true))
            {
                if (m_bHadAddress)
                    key.WriteString(L"DownloadAddress", m_strOldAddress.c_str());
                else
                    ::RegDeleteValueW(key, L"DownloadAddress");
            }
        }
        for (const std::wstring& strFile : {Installer(), Installer() + L".copy", Installer() + L".ran",
                                            Installer() + L".KIVD", Installed()})
            ::DeleteFileW(strFile.c_str());
        RemoveGameFolder();
        if (m_bServed)
            ::DeleteFileW(KivTest::DownloadFile(Program().c_str()).c_str());
        m_Download.Stop();
    }

    static std::wstring Installer() { return DownloadFolder() + L"\\" + Program(); }
    static std::wstring Installed() { return WorkFolder() + L"\\" + Program(); }
    // The table pictures' folder, named after the program.
    static std::wstring GameFolder() { return Installed().substr(0, Installed().size() - 4); }

    static void RemoveGameFolder()
    {
        WIN32_FIND_DATAW data;
        HANDLE hFind = ::FindFirstFileW((GameFolder() + L"\\*").c_str(), &data);
        if (hFind != INVALID_HANDLE_VALUE)
        {
            do
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    ::DeleteFileW((GameFolder() + L"\\" + data.cFileName).c_str());
            while (::FindNextFileW(hFind, &data));
            ::FindClose(hFind);
        }
        ::RemoveDirectoryW(GameFolder().c_str());
    }

    static CDownloadItemWnd* Item()
    {
        CLobbyUnits* pUnits = CLobbyUnits::GetInstance();
        CDlgClientDownload* pDialog = pUnits != nullptr ? pUnits->GetClientDownload() : nullptr;
        if (pDialog == nullptr || pDialog->GetSafeHwnd() == nullptr || pDialog->GetItemCount() == 0)
            return nullptr;
        return pDialog->GetItem(0);
    }

    std::wstring KindRowText() const
    {
        for (const WinDriver::TreeRow& row : WinDriver::ListTreeRows(Tree()))
            if (row.strText.compare(0, lstrlenW(kKindName), kKindName) == 0)
                return row.strText;
        return std::wstring();
    }

    KivTest::CDownloadServer m_Download;
    bool m_bServed = false;
    bool m_bAddressSet = false;
    bool m_bHadAddress = false;
    std::wstring m_strOldAddress;
};

TEST_F(DownloadEndToEnd, ADoubleClickOnAMissingKindDownloadsAndInstallsItAndItsRoomOpens)
{
    ASSERT_FALSE(Exists(Installed()));
    ASSERT_FALSE(Exists(GameFolder()));
    ASSERT_TRUE(PumpUntil([this] { return KindRowText() == std::wstring(kKindName) + L" （双击下载）"; }, 15000))
        << Utf8(KindRowText());

    // A real double click on the kind's row.
    WinDriver::TreeRow row;
    ASSERT_TRUE(WinDriver::FindTreeRow(Tree(), kKindName, row));
    PumpAsTheLobbyDoes(100);
    RECT rc{};
    ASSERT_TRUE(WinDriver::GetTreeRowRect(Tree(), row.hItem, rc));
    ::SetForegroundWindow(m_pFrame->m_hWnd);
    ASSERT_TRUE(WinDriver::ClickAt(rc, true));

    // The dialog shows the row half come.
    ASSERT_TRUE(PumpUntil([] { return Item() != nullptr; }, 10000)) << "no download was queued";
    CDlgClientDownload* pDialog = CLobbyUnits::GetInstance()->GetClientDownload();
    EXPECT_TRUE(pDialog->IsWindowVisible());
    EXPECT_EQ(1, pDialog->GetItemCount());
    const DWORD dwWhole = static_cast<DWORD>(KivTest::ReadWholeFile(KivTest::DownloadFile(L"Signed.exe")).size());
    ASSERT_TRUE(PumpUntil([&] { return Item() != nullptr && Item()->GetReceived() >= dwWhole / 2; }, 20000));
    EXPECT_EQ(DOWNLOAD_ITEM_DOWNLOAD, Item()->GetStatus());
    EXPECT_EQ(dwWhole, Item()->GetTotalSize());
    EXPECT_EQ(50u, CDlgClientDownload::ProgressPercent(*Item()));
    EXPECT_EQ(CString(L"下载游戏(正在下载)"), CDlgClientDownload::RowTitle(*Item()));
    EXPECT_FALSE(Exists(Installed())) << "nothing is installed before the installer ran";

    // The rest comes, the installer runs silently and the dialog goes with its last row.
    ASSERT_TRUE(m_Download.Release());
    ASSERT_TRUE(PumpUntil([] { return Item() == nullptr; }, 30000)) << "the download did not finish";
    ASSERT_TRUE(Exists(Installer() + L".ran")) << "the installer did not run";
    const std::vector<BYTE> ran = KivTest::ReadWholeFile(Installer() + L".ran");
    EXPECT_NE(std::string::npos, std::string(ran.begin(), ran.end()).find("/VERYSILENT"));
    EXPECT_TRUE(Exists(Installed()));
    EXPECT_TRUE(Exists(GameFolder() + L"\\TableResource.INI"));
    const std::vector<std::string> asked = m_Download.Requests();
    EXPECT_NE(asked.end(), std::find(asked.begin(), asked.end(), "/hold/Download/" + Utf8(Program())));

    // The kind counts as installed, and its room opens.
    EXPECT_TRUE(PumpUntil([this] { return KindRowText() == kKindName; }, 10000)) << Utf8(KindRowText());
    EXPECT_NE(nullptr, EnterRoom(kRoomName));
    EXPECT_EQ(0, m_Boxes.m_nDownloads) << "the room asked for no download";
}
} // namespace
