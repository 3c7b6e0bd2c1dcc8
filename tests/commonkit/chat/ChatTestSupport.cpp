#include <windows.h>
#include <ole2.h>

#include <cstdlib>

#include "ChatTestSupport.h"
#include "platform/framework/RichEdit.h"
#include "tests/support/Leaks.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

// As in the programs: the render manager first, then the resource manager.
CSkinRenderManager g_Render;
CSkinResourceManager g_Resource;

// The view's pictures are OLE objects: the programs start OLE before any window.
class CChatEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        tagSkinRenderInfo info{CSkinRenderManager::kNeutralHue, 0.0, 0.0};
        g_Resource.SetSkinResource(info);
    }
    void TearDown() override { ::OleUninitialize(); }
};
const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CChatEnvironment);

} // namespace

std::string Utf8(const std::wstring& s)
{
    if (s.empty())
        return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

namespace ChatTest {

void Pump(DWORD dwMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    do
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(1);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
    CWnd::DeleteTempMap();
}

KivTest::CCapture CaptureClient(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(60);
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    // From the window's own surface: another test program's window may cover ours.
    HDC hDC = ::GetDC(hWnd);
    KivTest::CCapture capture = KivTest::CaptureDC(hDC, rc.right, rc.bottom);
    ::ReleaseDC(hWnd, hDC);
    return capture;
}

COLORREF PixelOf(const KivTest::CCapture& capture, int x, int y)
{
    if (x < 0 || y < 0 || x >= capture.m_nWidth || y >= capture.m_nHeight)
        return CLR_INVALID;
    const DWORD px = capture.At(x, y);
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

std::wstring WorkDirectory()
{
    WCHAR szPath[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring strPath(szPath, n);
    strPath.resize(strPath.find_last_of(L'\\'));
    return strPath;
}

CTempExpressionFile::CTempExpressionFile()
{
    WCHAR szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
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

bool CHostWnd::CreateHost(int x, int y, int cx, int cy)
{
    if (!CreateEx(0, nullptr, L"chat host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx, cy, nullptr, nullptr))
        return false;
    SetForegroundWindow();
    Pump(30);
    return true;
}

} // namespace ChatTest

void ChatWindowTest::SetUp()
{
    // The rich edit's library is loaded on first use; its own windows stay for the process.
    ASSERT_NE(CRichEditCtrl::GetClassName(), nullptr);
    m_nWindows = KivTest::ThreadWindowCount();
    ASSERT_TRUE(m_Host.CreateHost());
}

void ChatWindowTest::TearDown()
{
    if (m_Host.GetSafeHwnd())
        m_Host.DestroyWindow();
    ChatTest::Pump(10);
    EXPECT_EQ(KivTest::ThreadWindowCount(), m_nWindows) << "a window was left behind";
}
