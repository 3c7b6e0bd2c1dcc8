#include "tests/foyer/account/signin/SignInTestSupport.h"

#include "lobby/shell/FoyerFrame.h"
#include "tests/support/Capture.h"

#include <algorithm>

namespace SignInTest
{
namespace
{
struct tagFind
{
    LPCWSTR pszCaption;
    size_t nPrefix; // 0: the whole caption
    HWND hFound;
};

BOOL CALLBACK FindProc(HWND hWnd, LPARAM lParam)
{
    tagFind& find = *reinterpret_cast<tagFind*>(lParam);
    WCHAR szText[64] = {};
    ::GetWindowTextW(hWnd, szText, ARRAYSIZE(szText));
    const std::wstring strText = szText;
    const bool bMatch = find.nPrefix != 0 ? strText.compare(0, find.nPrefix, find.pszCaption) == 0
                                          : strText == find.pszCaption;
    if (::IsWindowVisible(hWnd) && bMatch)
    {
        find.hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}
} // namespace

void AppendUser(std::string& scenario, const char* pszAccount, int nId, const std::string& strKeys)
{
    scenario += "[user]\naccount = " + std::string(pszAccount) + "\npassword = test123\nuser-id = " +
                std::to_string(nId) + "\ngame-id = " + std::to_string(nId + 700000) + "\n" + strKeys;
}

std::string UsersScenario()
{
    // Each user on a line of its own, so a test reads which state it starts from.
    std::string s;
    auto user = [&s](const char* pszAccount, int nId, const std::string& strKeys) {
        AppendUser(s, pszAccount, nId, strKeys);
    };
    user("banker", 30001, "insure-unset = 1\n");
    user("banknay", 30002, "insure-unset = 1\ninsure-pass-refuse = 1\n");
    user("unbound", 30003, "machine-bound = 0\n");
    user("signer0", 30010, "mobile = 13900000010\n");
    user("signer6", 30016, "mobile = 13900000016\nsignin-days = 6\n");
    user("signer7", 30017, "mobile = 13900000017\nsignin-days = 7\nsms-code = 246810\n");
    user("signed3", 30013, "mobile = 13900000013\nsignin-days = 3\nsignin-today = 1\n");
    user("signbusy", 30020, "mobile = 13900000020\nsignin-error = 9\nsignin-error-text = \"签到活动已结束\"\n");
    user("signnay", 30021, "mobile = 13900000021\nsignin-days = 2\nsignin-refuse = 1\n");
    user("signcode", 30022, "mobile = 13900000022\nsignin-days = 1\nsignin-placeholder = AB12CD\n");
    return s;
}

HWND FindCaption(LPCWSTR pszCaption)
{
    tagFind find{pszCaption, 0, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindProc, reinterpret_cast<LPARAM>(&find));
    return find.hFound;
}

HWND FindLobbyBox()
{
    tagFind find{L"系统提示", 4, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindProc, reinterpret_cast<LPARAM>(&find));
    return find.hFound;
}

void LoggedOnLobby::SetUp()
{
    EndToEnd::InProcessLobby::SetUp();
    if (HasFatalFailure())
        return;
    ASSERT_NE(nullptr, BeginAccountLogon(Account(), L"test123"));
    ASSERT_TRUE(EndToEnd::PumpUntil([this] { return ::IsWindowVisible(m_pFrame->m_hWnd) != FALSE; }, 30000))
        << "the logon did not complete";
}

std::vector<std::string> LoggedOnLobby::ServerLines(const std::string& strText) const
{
    std::vector<std::string> lines;
    for (const std::string& line : m_Server.LogLines())
        if (line.find(strText) != std::string::npos)
            lines.push_back(line.substr(line.find(strText)));
    return lines;
}

bool LoggedOnLobby::WaitForServerLines(const std::string& strText, size_t nCount) const
{
    return EndToEnd::PumpUntil([&] { return ServerLines(strText).size() >= nCount; }, kTimeout);
}

void LoggedOnLobby::SaveShot(HWND hWnd, LPCWSTR pszName) const
{
    EndToEnd::PumpAsTheLobbyDoes(300);
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    KivTest::CaptureScreen(rc).SavePng(KivTest::ScreenshotFolder() + L"\\" + pszName);
}
} // namespace SignInTest
