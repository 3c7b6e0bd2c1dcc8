// OLE control hosting: a missing control fails cleanly; a present one is created,
// scripted through IDispatch, and reports its events to the host window.
#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/framework/OleControl.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

namespace {

// {8856F961-340A-11D0-A96B-00C04FD705A2}: the system's web browser control.
const CLSID kClsidWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// Stands for a control that is not installed, so creation has to take its failure path.
const CLSID kClsidNowhere = {0x0BADC0DE, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78}};
const DISPID kDispidNavigate = 104;
const DISPID kDispidBeforeNavigate2 = 250;

// Keeps the ids of the events in the order they arrive and answers TRUE, as handled, without
// looking at the arguments.
class CHostWnd : public CWnd
{
public:
    std::vector<DISPID> m_Events;
    BOOL OnControlEvent(DISPID dispid, DISPPARAMS*, VARIANT*) override
    {
        m_Events.push_back(dispid);
        return TRUE;
    }
};

class OleControlTest : public LeakCheckTest
{
protected:
    void SetUp() override
    {
        // OLE and control hosting are started before the base SetUp, so what they set up is
        // already in place when the base class begins its part.
        ASSERT_TRUE(AfxOleInit());
        AfxEnableControlContainer();
        LeakCheckTest::SetUp();
        ASSERT_TRUE(m_Parent.CreateEx(0, nullptr, L"container", WS_POPUP | WS_VISIBLE,
                                      CRect(0, 0, 320, 240), nullptr, 0));
    }
    void TearDown() override
    {
        m_Parent.DestroyWindow();
        LeakCheckTest::TearDown();
    }
    CWnd m_Parent;
};

TEST_F(OleControlTest, AMissingControlFailsCreationAndLeavesNothing)
{
    CHostWnd host;
    EXPECT_FALSE(host.CreateControl(kClsidNowhere, L"", WS_VISIBLE, CRect(0, 0, 100, 100), &m_Parent, 5));
    EXPECT_EQ(host.m_hWnd, nullptr);
    EXPECT_EQ(host.GetControlUnknown(), nullptr);
    // The parent has no child left, so the host window made for the control was destroyed along
    // with the failed attempt.
    EXPECT_EQ(::GetWindow(m_Parent.m_hWnd, GW_CHILD), nullptr) << "the host window went again";
    VARIANT result;
    // Without a control the call must return a failure code rather than reach for an object that
    // is not there.
    EXPECT_TRUE(FAILED(host.InvokeHelper(kDispidNavigate, DISPATCH_METHOD, &result)));
}

TEST_F(OleControlTest, APresentControlIsHostedScriptedAndHeard)
{
    CHostWnd host;
    // Whether the control exists depends on the machine, so its absence skips the test instead of
    // failing it.
    if (!host.CreateControl(kClsidWebBrowser, L"", WS_VISIBLE, CRect(0, 0, 300, 200), &m_Parent, 6))
        GTEST_SKIP() << "this machine has no web browser control";
    EXPECT_NE(host.GetControlUnknown(), nullptr);
    EXPECT_EQ(host.GetDlgCtrlID(), 6);
    EXPECT_NE(host.GetControlSite(), nullptr);

    VARIANT url;
    ::VariantInit(&url);
    url.vt = VT_BSTR;
    // The variant owns this string until VariantClear frees it, which must wait until the call has
    // returned.
    url.bstrVal = ::SysAllocString(L"about:blank");
    EXPECT_EQ(host.InvokeHelper(kDispidNavigate, DISPATCH_METHOD, nullptr, &url, 1), S_OK);
    ::VariantClear(&url);
    // Events can arrive while messages are being handled, so the test pumps until the wanted one
    // is recorded. Others may come first, hence the search through the whole list.
    EXPECT_TRUE(CoreTest::PumpUntil([&] {
        return std::find(host.m_Events.begin(), host.m_Events.end(), kDispidBeforeNavigate2) != host.m_Events.end();
    })) << "the navigation's first event reached OnControlEvent";

    VARIANT result;
    EXPECT_TRUE(FAILED(host.InvokeHelper(0x7FFF0000, DISPATCH_PROPERTYGET, &result))) << "an unknown member";
    // Destroying the window must release the control even though the host object itself lives on.
    host.DestroyWindow();
    EXPECT_EQ(host.GetControlUnknown(), nullptr);
}

} // namespace
