#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/foyer/options/OptionsTestSupport.h"
#include "tests/wirebox/TestProxy.h"
#include "tests/wirebox/WireboxTestSupport.h"

using namespace OptionsTest;

namespace {

using ProxyTest = OptionsFixture;

constexpr LPCWSTR kWorking = L"代理服务器工作正常！";
constexpr LPCWSTR kRefused = L"代理服务器用户名或者密码错误！";
constexpr LPCWSTR kUnreachable = L"代理服务器不存在或者连接失败！";

// The test proxies want these credentials ("alice:s3cret 密" in UTF-8, and its Basic token).
CTestProxy::tagOptions WantsCredentials(BYTE cbType)
{
    CTestProxy::tagOptions options;
    options.cbType = cbType;
    options.User = "alice";
    options.Password = "s3cret \xE5\xAF\x86";
    options.BasicToken = "YWxpY2U6czNjcmV0IOWvhg==";
    return options;
}

void SelectType(HWND hWnd, BYTE cbType)
{
    HWND hType = ::GetDlgItem(hWnd, IDC_OPT_PROXY_TYPE);
    for (LRESULT i = 0; i < ::SendMessageW(hType, CB_GETCOUNT, 0, 0); ++i)
        if (::SendMessageW(hType, CB_GETITEMDATA, i, 0) == cbType)
            ::SendMessageW(hType, CB_SETCURSEL, i, 0);
}

void FillFields(HWND hWnd, BYTE cbType, WORD wPort, LPCWSTR pszPassword)
{
    SelectType(hWnd, cbType);
    TypeInto(hWnd, IDC_OPT_PROXY_SERVER, L"127.0.0.1");
    TypeInto(hWnd, IDC_OPT_PROXY_PORT, std::to_wstring(wPort).c_str());
    TypeInto(hWnd, IDC_OPT_PROXY_USER, kProxyUser);
    TypeInto(hWnd, IDC_OPT_PROXY_PASSWORD, pszPassword);
}

struct tagProxyCase
{
    const char* name;
    BYTE cbType;
    bool bProxyRuns;
    LPCWSTR pszPassword;
    LPCWSTR pszBox;
    UINT uIcon;
};

const tagProxyCase kCases[] = {
    {"http working", 1, true, kProxyPassword, kWorking, MB_ICONINFORMATION},
    {"http refused credentials", 1, true, L"wrong", kRefused, MB_ICONERROR},
    {"http unreachable", 1, false, kProxyPassword, kUnreachable, MB_ICONERROR},
    {"socks5 working", 3, true, kProxyPassword, kWorking, MB_ICONINFORMATION},
    {"socks5 refused credentials", 3, true, L"wrong", kRefused, MB_ICONERROR},
    {"socks5 unreachable", 3, false, kProxyPassword, kUnreachable, MB_ICONERROR},
};

// The proxy setting dialog's test button against real local proxies through Wirebox.dll;
// the test never stores what it tried.
TEST_F(ProxyTest, SettingDialogTellsWorkingRefusedAndUnreachable)
{
    for (const tagProxyCase& c : kCases)
    {
        std::unique_ptr<CTestProxy> pProxy;
        WORD wPort = FreePort();
        if (c.bProxyRuns)
        {
            pProxy = std::make_unique<CTestProxy>(WantsCredentials(c.cbType));
            wPort = pProxy->Port();
        }
        CTestProxySetting dialog;
        bool bStillOpen = false;
        dialog.m_Script = [&](CTestProxySetting& d) {
            FillFields(d.m_hWnd, c.cbType, wPort, c.pszPassword);
            Press(d.m_hWnd, IDC_OPT_PROXY_TEST);
            bStillOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
            Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << c.name;
        EXPECT_TRUE(bStillOpen) << c.name;
        ASSERT_EQ(1u, dialog.m_Boxes.size()) << c.name;
        EXPECT_EQ(c.pszBox, dialog.m_Boxes[0].strText) << c.name;
        EXPECT_EQ(c.uIcon, dialog.m_Boxes[0].uType) << c.name;
        EXPECT_EQ(0u, dialog.m_Boxes[0].nElapse) << c.name;
        // The user name reached the proxy as typed (SOCKS 5 tells it in the clear).
        if (pProxy && c.cbType == 3)
        {
            EXPECT_EQ("alice", pProxy->LastUser()) << c.name;
        }
        EXPECT_EQ(0, m_pParameter->cbProxyType) << c.name;
        EXPECT_STREQ(L"", m_pParameter->szProxyPassword) << c.name;
        EXPECT_TRUE(RegistryValues().empty()) << c.name;
    }
}

// The same test on the options dialog's proxy page, with its boxes the dialog's.
TEST_F(ProxyTest, OptionsProxyPageTestsThroughTheSameRoute)
{
    for (const tagProxyCase& c : kCases)
    {
        std::unique_ptr<CTestProxy> pProxy;
        WORD wPort = FreePort();
        if (c.bProxyRuns)
        {
            pProxy = std::make_unique<CTestProxy>(WantsCredentials(c.cbType));
            wPort = pProxy->Port();
        }
        CTestOptions dialog;
        dialog.m_Script = [&](CTestOptions& d) {
            ClickBar(d, BAR_PROXY);
            HWND hPage = d.CurrentPage();
            FillFields(hPage, c.cbType, wPort, c.pszPassword);
            Press(hPage, IDC_OPT_PROXY_TEST);
            Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << c.name;
        ASSERT_EQ(1u, dialog.m_Boxes.size()) << c.name;
        EXPECT_EQ(c.pszBox, dialog.m_Boxes[0].strText) << c.name;
        EXPECT_EQ(c.uIcon, dialog.m_Boxes[0].uType) << c.name;
        EXPECT_EQ(0, m_pParameter->cbProxyType) << c.name;
    }
}

// Before anything is tried: no type, no address, no port.
TEST_F(ProxyTest, IncompleteFieldsAreToldBeforeAnyConnection)
{
    struct Case
    {
        const char* name;
        BYTE cbType;
        LPCWSTR pszServer;
        LPCWSTR pszPort;
        LPCWSTR pszBox;
        int nFocus;
    } cases[] = {
        {"no type", 0, L"127.0.0.1", L"1080", L"请先选择代理服务器类型与代理服务器连接信息！", IDC_OPT_PROXY_TYPE},
        {"no address", 3, L"", L"1080", L"代理服务器地址不能为空，请重新输入！", IDC_OPT_PROXY_SERVER},
        {"no port", 1, L"127.0.0.1", L"", L"请输入代理服务器端口号，例如：1080！", IDC_OPT_PROXY_PORT},
    };
    for (const Case& c : cases)
    {
        CTestProxySetting dialog;
        bool bFocused = false;
        dialog.m_Script = [&](CTestProxySetting& d) {
            SelectType(d.m_hWnd, c.cbType);
            ::SetDlgItemTextW(d.m_hWnd, IDC_OPT_PROXY_SERVER, c.pszServer);
            ::SetDlgItemTextW(d.m_hWnd, IDC_OPT_PROXY_PORT, c.pszPort);
            Press(d.m_hWnd, IDC_OPT_PROXY_TEST);
            bFocused = ::GetFocus() == ::GetDlgItem(d.m_hWnd, c.nFocus);
            Press(d.m_hWnd, IDCANCEL);
        };
        dialog.DoModal();
        ASSERT_EQ(1u, dialog.m_Boxes.size()) << c.name;
        EXPECT_EQ(c.pszBox, dialog.m_Boxes[0].strText) << c.name;
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), dialog.m_Boxes[0].uType) << c.name;
        EXPECT_EQ(30u, dialog.m_Boxes[0].nElapse) << c.name;
        EXPECT_TRUE(bFocused) << c.name;
    }
}

} // namespace
