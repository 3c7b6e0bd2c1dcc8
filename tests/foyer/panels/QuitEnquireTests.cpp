// The close enquiry: the result of each button, Enter doing nothing, the room button's
// enabled state by the current tab, its size, places and window shape.
#include <windows.h>

#include "PanelsTestSupport.h"

#include <memory>
#include <ostream>
#include <string>

#include "lobby/shell/DlgQuitEnquire.h"
#include "lobby/shell/ViewTabBar.h"
#include "lobby/shell/res/PanelsResource.h"

namespace {

using PanelsTest::CHostWnd;
using PanelsTest::CModalDriver;
using PanelsTest::CRecorderWnd;

// The enquiry's window while it runs modally, else null.
HWND FindEnquiry()
{
    for (HWND hWnd : PanelsTest::ThreadDialogs())
        if (::GetDlgItem(hWnd, IDC_SWITCH_ACCOUNT) && ::GetDlgItem(hWnd, IDC_QUIT_LOBBY))
            return hWnd;
    return nullptr;
}

// A frame's tab bar with the lobby page and one room, the room current or not.
class CTabBarSetup
{
public:
    explicit CTabBarSetup(bool bRoomCurrent)
    {
        m_Host.CreateHost(0, 0, 200, 100);
        m_Bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_Host, 310);
        m_Lobby.CreateRecorder(&m_Host, CRect(0, 0, 5, 5), 0);
        m_Room.CreateRecorder(&m_Host, CRect(0, 0, 5, 5), 0);
        m_Bar.InsertViewItem(&m_Lobby, L"游戏大厅", 1);
        m_Bar.InsertViewItem(&m_Room, L"房间", 7);
        if (!bRoomCurrent)
            m_Bar.SelectViewWindow(&m_Lobby);
    }
    CViewTabBar& Bar() { return m_Bar; }
    CRecorderWnd& Room() { return m_Room; }

private:
    CHostWnd m_Host;
    CViewTabBar m_Bar;
    CRecorderWnd m_Lobby;
    CRecorderWnd m_Room;
};

class QuitEnquire : public PanelsWindowTest
{
protected:
    void SetUp() override
    {
        PanelsWindowTest::SetUp();
        ASSERT_TRUE(m_Owner.CreateHost(50, 50, 300, 200));
    }
    void TearDown() override
    {
        m_Owner.DestroyWindow();
        PanelsWindowTest::TearDown();
    }

    CHostWnd m_Owner;
};

class QuitEnquireResult : public QuitEnquire, public ::testing::WithParamInterface<int>
{
};

TEST_P(QuitEnquireResult, EachButtonEndsWithItsOwnId)
{
    const int nButton = GetParam();
    CTabBarSetup tabs(true);
    CDlgQuitEnquire enquire(&m_Owner);
    bool bEnterIgnored = false;
    int nStep = 0;
    CModalDriver driver([&] {
        HWND hEnquiry = FindEnquiry();
        if (hEnquiry == nullptr)
            return false;
        if (nStep++ == 0)
        {
            // Enter first: the dialog must still be there at the next step.
            ::PostMessageW(hEnquiry, WM_COMMAND, IDOK, 0);
            return false;
        }
        bEnterIgnored = true;
        ::SendMessageW(::GetDlgItem(hEnquiry, nButton), BM_CLICK, 0, 0);
        return true;
    });
    EXPECT_EQ(enquire.DoModal(), nButton);
    EXPECT_TRUE(bEnterIgnored);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QuitEnquireResult, ::testing::Values(IDCANCEL, 5, 4, 1080));

TEST_F(QuitEnquire, EscapeCancels)
{
    CDlgQuitEnquire enquire(&m_Owner);
    CModalDriver driver([] {
        HWND hEnquiry = FindEnquiry();
        if (hEnquiry)
            ::PostMessageW(hEnquiry, WM_COMMAND, IDCANCEL, 0);
        return hEnquiry != nullptr;
    });
    EXPECT_EQ(enquire.DoModal(), IDCANCEL);
}

// The room button by the state of the frame's tab bar.
struct tagRoomButtonCase
{
    const char* pszName;
    int nTabs;            // 0: no bar at all; else a bar with the lobby page and a room
    bool bRoomCurrent;
    bool bDeleteCurrent;  // the current tab is deleted: no current tab
    bool bEnabled;
};

void PrintTo(const tagRoomButtonCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class QuitEnquireRoomButton : public QuitEnquire, public ::testing::WithParamInterface<tagRoomButtonCase>
{
};

TEST_P(QuitEnquireRoomButton, IsEnabledOnlyForACurrentRoomTab)
{
    const tagRoomButtonCase& c = GetParam();
    std::unique_ptr<CTabBarSetup> tabs;
    if (c.nTabs)
    {
        tabs = std::make_unique<CTabBarSetup>(c.bRoomCurrent);
        if (c.bDeleteCurrent)
            tabs->Bar().DeleteViewItem(&tabs->Room());
    }
    CDlgQuitEnquire enquire(&m_Owner);
    int nEnabled = -1;
    CModalDriver driver([&nEnabled] {
        HWND hEnquiry = FindEnquiry();
        if (hEnquiry == nullptr)
            return false;
        nEnabled = ::IsWindowEnabled(::GetDlgItem(hEnquiry, IDC_QUIT_ROOM)) ? 1 : 0;
        ::PostMessageW(hEnquiry, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    enquire.DoModal();
    EXPECT_EQ(nEnabled, c.bEnabled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, QuitEnquireRoomButton,
    ::testing::Values(tagRoomButtonCase{"NoTabBar", 0, false, false, false},
                      tagRoomButtonCase{"LobbyPageCurrent", 2, false, false, false},
                      tagRoomButtonCase{"RoomCurrent", 2, true, false, true},
                      tagRoomButtonCase{"NoCurrentTab", 2, true, true, false}),
    [](const ::testing::TestParamInfo<tagRoomButtonCase>& info) { return std::string(info.param.pszName); });

TEST_F(QuitEnquire, TakesItsBackgroundsSizeButtonPlacesAndShape)
{
    CImage back;
    ASSERT_TRUE(PanelsTest::LoadPng(back, L"DLG_ENQUIRE_BACK"));
    const int cx = back.GetWidth();
    const int cy = back.GetHeight();
    ASSERT_EQ(PanelsTest::PixelAt(back, 0, 0), RGB(255, 0, 255)) << "the art has cut corners";
    ASSERT_EQ(PanelsTest::PixelAt(back, cx - 1, cy - 1), RGB(255, 0, 255));

    CDlgQuitEnquire enquire(&m_Owner);
    CRect rcWindow;
    CRect rcClient;
    CRect rcButtons[4];
    WCHAR szCaption[32] = {};
    bool bRegion = false;
    bool inside[6] = {};
    CModalDriver driver([&] {
        HWND hEnquiry = FindEnquiry();
        if (hEnquiry == nullptr)
            return false;
        ::GetWindowRect(hEnquiry, &rcWindow);
        ::GetClientRect(hEnquiry, &rcClient);
        ::GetWindowTextW(hEnquiry, szCaption, 32);
        const int ids[4] = {IDCANCEL, IDC_QUIT_LOBBY, IDC_QUIT_ROOM, IDC_SWITCH_ACCOUNT};
        for (int i = 0; i < 4; ++i)
        {
            ::GetWindowRect(::GetDlgItem(hEnquiry, ids[i]), &rcButtons[i]);
            ::MapWindowPoints(nullptr, hEnquiry, reinterpret_cast<POINT*>(&rcButtons[i]), 2);
        }
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        bRegion = ::GetWindowRgn(hEnquiry, hRgn) != ERROR;
        const POINT points[6] = {{0, 0}, {cx - 1, 0}, {0, cy - 1}, {cx - 1, cy - 1}, {cx / 2, cy / 2}, {10, 10}};
        for (int i = 0; i < 6; ++i)
            inside[i] = ::PtInRegion(hRgn, points[i].x, points[i].y) != FALSE;
        ::DeleteObject(hRgn);
        // Centred on the small owner it starts partly off the screen.
        ::SetWindowPos(hEnquiry, HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        PanelsTest::SaveScreenshot(hEnquiry, L"foyer_close_enquiry.png");
        ::PostMessageW(hEnquiry, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    enquire.DoModal();

    EXPECT_STREQ(szCaption, L"温馨提示");
    EXPECT_EQ(rcWindow.Size(), CSize(cx, cy));
    EXPECT_EQ(rcClient.Size(), CSize(cx, cy)) << "no caption or border: the region is the background's";
    EXPECT_EQ(rcButtons[0].TopLeft(), CPoint(cx - 27, 36));
    EXPECT_EQ(rcButtons[1].TopLeft(), CPoint(374, 190));
    EXPECT_EQ(rcButtons[2].TopLeft(), CPoint(288, 190));
    EXPECT_EQ(rcButtons[3].TopLeft(), CPoint(202, 190));
    EXPECT_LE(rcButtons[1].right, cx);
    EXPECT_LE(rcButtons[1].bottom, cy);

    ASSERT_TRUE(bRegion);
    EXPECT_FALSE(inside[0]) << "top-left corner is cut";
    EXPECT_FALSE(inside[1]) << "top-right corner lies in the top band";
    EXPECT_FALSE(inside[2]) << "bottom-left corner lies in the left band";
    EXPECT_TRUE(inside[3]) << "bottom-right corner is outside both bands: kept";
    EXPECT_TRUE(inside[4]);
    EXPECT_TRUE(inside[5]);
}

} // namespace
