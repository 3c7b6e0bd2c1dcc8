// Foyer.exe started beside local files that once kept its logon dialog away (for a quarter
// of an hour, or for good): the dialog comes up at once, the files stay byte for byte what
// they were, and the player's other settings survive the run.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/keel/KivEncrypt.h"
#include "tests/foyer/app/FoyerCopy.h"
#include "tests/support/CompoundFiles.h"
#include "tools/windriver/WinDriver.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using FoyerTest::CFoyerCopy;

// Both ids belong to the lobby's logon dialog: the account box tells that dialog from other
// windows, the server box is what the test reads.
constexpr int IDC_ACCOUNT = 1057;
constexpr int IDC_SERVER = 1058;
// Far longer than a start takes, far shorter than what the damaged files once cost.
constexpr DWORD kPrompt = 20000;
// The lobby and the test share this key of the real user, so the fixture puts the value it touches
// back afterwards.
constexpr LPCWSTR kInterfaceKey = L"Software\\VxGamePlatform\\Option\\Interface";

// Server names stand scrambled in ServerInfo.INI. A failed scramble is recorded without ending the
// caller, which then goes on with whatever the zeroed buffer holds.
std::wstring Scrambled(const std::wstring& text)
{
    WCHAR szOut[512] = {};
    EXPECT_TRUE(CKivEncrypt::XorEncrypt(text.c_str(), szOut, 512));
    return szOut;
}

// Binary mode keeps line ends as they are, so two results can be compared byte for byte. A missing
// file reads as an empty string.
std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const void* pData, size_t nBytes)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(pData), static_cast<std::streamsize>(nBytes));
}

// ServerInfo.INI as an installation ships it: names "服务器1" ... and the last server.
void WriteServerList(const CFoyerCopy& copy, unsigned count, const std::wstring& last)
{
    // The text starts with the UTF-16 byte order mark; the bracket after it is no hex digit and so
    // ends the escape.
    std::wstring text = L"\xFEFF[ServerInfo]\r\nItemCount=" + std::to_wstring(count) + L"\r\n";
    // The counter is wider than 16 bits, so a count of 65535 ends the loop at 65536 instead of
    // wrapping to 0.
    for (unsigned i = 1; i <= count; ++i)
        text += L"ItemDescribe" + std::to_wstring(i) + L"=" + Scrambled(L"服务器" + std::to_wstring(i)) + L"\r\n";
    text += L"[GlobalInfo]\r\nLastServerName=" + Scrambled(last) + L"\r\n";
    // The size is in bytes, two for each WCHAR, and no terminator is written.
    WriteBytes(copy.Path(L"ServerInfo.INI"), text.data(), text.size() * sizeof(WCHAR));
}

// Writes a sound file first, reads it back, damages the bytes in memory and writes them over it. A
// fatal failure in here leaves only this function, so the test wraps the call of prepare in
// ASSERT_NO_FATAL_FAILURE.
void WriteDamagedCompanions(const CFoyerCopy& copy, const char* pszDamage)
{
    const std::wstring path = copy.Path(L"UserInformation.DAT");
    ASSERT_NO_FATAL_FAILURE(KivTest::WriteDamageFixture(path, L"CompanionInfo"));
    const std::string written = ReadBytes(path);
    std::vector<BYTE> bytes(written.begin(), written.end());
    KivTest::CompoundDamageNamed(pszDamage).damage(bytes);
    WriteBytes(path, bytes.data(), bytes.size());
}

struct StartCase
{
    const char* pszName;
    std::function<void(const CFoyerCopy&)> prepare;
    // Name within the copy's folder; the test compares this file before and after the run.
    LPCWSTR pszDamagedFile;
    LPCWSTR pszLastServer;   // the server box shows it picked
    int nServers;            // entries in the server box
};

// Found by GoogleTest through the type's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// The first case lists 65535 names but expects 257 in the box, with number 60000 picked, so the
// last server must show even from far down the list. The companion cases write a plain list of
// two, so that the box has a known content there too.
const StartCase kCases[] = {
    {"ServerListOf65535Names", [](const CFoyerCopy& copy) { WriteServerList(copy, 65535, L"服务器60000"); },
     L"ServerInfo.INI", L"服务器60000", 257},
    {"CompanionDirectoryInALoop",
     [](const CFoyerCopy& copy) {
         WriteServerList(copy, 2, L"服务器2");
         WriteDamagedCompanions(copy, "SiblingsPointAtEachOther");
     },
     L"UserInformation.DAT", L"服务器2", 2},
    {"CompanionFileCutOffAfterTheFirstRecords",
     [](const CFoyerCopy& copy) {
         WriteServerList(copy, 2, L"服务器2");
         WriteDamagedCompanions(copy, "CutOffAfterTheFirstRecords");
     },
     L"UserInformation.DAT", L"服务器2", 2},
};

class DamagedFilesStart : public ::testing::TestWithParam<StartCase>
{
protected:
    // Declared before the process, hence destroyed after it: the folder can only be emptied once
    // nothing runs from it.
    CFoyerCopy m_Copy;
    WinDriver::CProcess m_Lobby;
    DWORD m_dwSavedHue = 0;
    // False means the value did not exist before the test, and TearDown then deletes it instead of
    // writing a 0.
    bool m_bHueSaved = false;

    void SetUp() override
    {
        std::wstring failed;
        ASSERT_TRUE(m_Copy.Create(L"kiv_damaged_", true, &failed)) << std::string(failed.begin(), failed.end());
        DWORD cb = sizeof(m_dwSavedHue);
        m_bHueSaved = ::RegGetValueW(HKEY_CURRENT_USER, kInterfaceKey, L"RenderColorH", RRF_RT_REG_DWORD, nullptr,
                                     &m_dwSavedHue, &cb) == ERROR_SUCCESS;
    }

    void TearDown() override
    {
        // The lobby has to be gone first: it writes its options at exit, which could undo the
        // restore below, and its running program file could not be deleted with the folder.
        if (m_Lobby.IsRunning())
            m_Lobby.Terminate();
        if (m_bHueSaved)
            ::RegSetKeyValueW(HKEY_CURRENT_USER, kInterfaceKey, L"RenderColorH", REG_DWORD, &m_dwSavedHue,
                              sizeof(m_dwSavedHue));
        else
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kInterfaceKey, L"RenderColorH");
    }

    HWND WaitForLogonDialog(DWORD dwTimeout)
    {
        // The loop looks at least once, even with a timeout of 0, and gives up early when the
        // lobby has ended, so a crash at start does not cost the full wait.
        const ULONGLONG end = ::GetTickCount64() + dwTimeout;
        do
        {
            WinDriver::WindowQuery query;
            query.strClass = L"#32770";
            query.dwProcessId = m_Lobby.GetProcessId();
            query.bVisibleOnly = true;
            // Class #32770 is shared by all standard dialogs, message boxes included, so only one
            // with the account box counts.
            for (HWND hWnd : WinDriver::FindTopWindows(query))
                if (WinDriver::FindChildById(hWnd, IDC_ACCOUNT) != nullptr)
                    return hWnd;
            ::Sleep(50);
        } while (::GetTickCount64() < end && m_Lobby.IsRunning());
        return nullptr;
    }
};

TEST_P(DamagedFilesStart, TheLogonDialogComesUpAtOnceAndNothingIsLost)
{
    const StartCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.prepare(m_Copy));
    const std::string before = ReadBytes(m_Copy.Path(c.pszDamagedFile));
    // A missing file reads as empty before and after, and the comparison at the end would pass
    // without testing anything.
    ASSERT_FALSE(before.empty());
    // A setting of the player's: the lobby loads it at start and writes it back at exit.
    const DWORD dwHue = 123;
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kInterfaceKey, L"RenderColorH", REG_DWORD, &dwHue, sizeof(dwHue)),
              ERROR_SUCCESS);

    ASSERT_TRUE(m_Lobby.Start(m_Copy.Path(L"Foyer.exe"), L"", m_Copy.Folder())) << m_Lobby.GetError().c_str();
    HWND hDialog = WaitForLogonDialog(kPrompt);
    ASSERT_NE(hDialog, nullptr) << "no logon dialog in time";

    HWND hServer = WinDriver::FindChildById(hDialog, IDC_SERVER);
    std::wstring server;
    // The checks on the box are not fatal, so the test still goes on to close the dialog and look
    // at the file and the setting.
    EXPECT_TRUE(WinDriver::ReadText(hServer, server));
    EXPECT_EQ(server, c.pszLastServer);
    LRESULT nServers = 0;
    EXPECT_TRUE(WinDriver::SendMsg(hServer, CB_GETCOUNT, 0, 0, &nServers));
    EXPECT_EQ(nServers, c.nServers);

    // Closing the dialog ends the lobby, which saves its options as it goes.
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hDialog, IDCANCEL)));
    DWORD dwExit = 99;
    // The file and the registry are read only after the process has ended, since the options are
    // written on the way out.
    EXPECT_TRUE(m_Lobby.Wait(kPrompt, &dwExit));
    EXPECT_EQ(ReadBytes(m_Copy.Path(c.pszDamagedFile)), before) << "the file changed";
    DWORD dwStored = 0;
    DWORD cb = sizeof(dwStored);
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, kInterfaceKey, L"RenderColorH", RRF_RT_REG_DWORD, nullptr, &dwStored,
                             &cb),
              ERROR_SUCCESS);
    EXPECT_EQ(dwStored, dwHue) << "the player's setting was lost";
}

// GoogleTest takes only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFilesStart, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.pszName; });
} // namespace
