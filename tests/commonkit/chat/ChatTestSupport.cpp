/*
 * Prepares what the chat tests share: a global environment that starts OLE and applies the neutral
 * skin, list files in the temporary folder, and a host window per test. A temporary file gets its
 * path in the constructor but reaches the disk with Write, which formats entries as keys and hands
 * the text to WriteRaw. Window tests create the host after the base SetUp, and TearDown destroys
 * it before the base cleans up.
 */
#include <windows.h>
#include <ole2.h>

#include "ChatTestSupport.h"
#include "platform/framework/RichEdit.h"
#include "tests/support/SkinManagers.h"

namespace {

KivTest::CSkinManagers g_Skin;

// The view's pictures are OLE objects: the programs start OLE before any window.
class CChatEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        g_Skin.ApplyNeutralScheme();
    }
    void TearDown() override { ::OleUninitialize(); }
};
// GoogleTest takes ownership and deletes the environment; the initialiser runs before main, so it
// is registered in time.
const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CChatEnvironment);

} // namespace

namespace ChatTest {

CTempExpressionFile::CTempExpressionFile()
{
    WCHAR szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    // With the process id, the serial keeps several files of one run and parallel runs apart.
    static int s_nSerial = 0;
    m_strPath = std::wstring(szTemp) + L"CommonkitChat-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(++s_nSerial) + L".INI";
}

CTempExpressionFile::~CTempExpressionFile()
{
    ::DeleteFileW(m_strPath.c_str());
}

void CTempExpressionFile::WriteRaw(const std::wstring& text)
{
    HANDLE hFile = ::CreateFileW(m_strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    const std::wstring content = L"\xFEFF" + text;
    DWORD dwWritten = 0;
    ::WriteFile(hFile, content.c_str(), static_cast<DWORD>(content.size() * sizeof(WCHAR)), &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

void CTempExpressionFile::Write(const std::vector<IniEntry>& entries)
{
    std::wstring text = L"[Expression]\r\n";
    WCHAR szIndex[8] = {};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        ::swprintf(szIndex, 8, L"%03u", static_cast<unsigned>(i));
        const wchar_t* values[3] = {entries[i].pszCN, entries[i].pszEN, entries[i].pszPY};
        const wchar_t* keys[3] = {L"CN", L"EN", L"PY"};
        for (int k = 0; k < 3; ++k)
        {
            if (values[k])
                text += std::wstring(keys[k]) + szIndex + L"=" + values[k] + L"\r\n";
        }
    }
    WriteRaw(text);
}

} // namespace ChatTest

void ChatWindowTest::SetUp()
{
    // The rich edit's library is loaded on first use; its own windows stay for the process.
    ASSERT_NE(CRichEditCtrl::GetClassName(), nullptr);
    KivTest::WindowTest::SetUp();
    ASSERT_TRUE(m_Host.CreateHost());
}

void ChatWindowTest::TearDown()
{
    // The host may be missing here if SetUp stopped at an earlier assertion.
    if (m_Host.GetSafeHwnd())
        m_Host.DestroyWindow();
    KivTest::WindowTest::TearDown();
}
