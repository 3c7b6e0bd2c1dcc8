// The main frame as a real window in this process, with the lobby's singletons around it:
// creation and its posted logon command, the layout, lobby events, the bank amounts
// message, pending private chats and the tray blink, closing, and a screenshot.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "avatars/FaceSelectControl.h"
#include "lobby-controls/tray/SystemTrayIcon.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/shell/FaceItemControlHelper.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/FrameLayout.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"
#include "tests/avatars/FacetTestSupport.h"
#include "tests/foyer/LobbySingletons.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// The singletons the lobby's application holds while its frame lives.
struct LobbyUnitsFixture : public ::testing::Test, public LobbyTest::CLobbySingletons
{
    CFoyerFrame* m_pFrame = nullptr;

    void SetUp() override
    {
        CKivRegKey::SetApplicationKey(L"KivTest\\FoyerFrame");
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KivTest\\FoyerFrame");
        m_pFrame = CreateFrame();
        ASSERT_NE(m_pFrame, nullptr);
    }

    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();   // the frame deletes itself
        m_pFrame = nullptr;
        KivTest::PumpMessages(50);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KivTest\\FoyerFrame");
    }

    void LogOn()
    {
        tagGlobalUserData* pData = m_GlobalUserInfo.GetGlobalUserData();
        pData->dwUserID = 1001;
        pData->dwGameID = 880001;
        lstrcpynW(pData->szAccounts, L"player01", 32);
        lstrcpynW(pData->szNickName, L"快乐玩家", 32);
        pData->lUserScore = 1234567;
        pData->lUserInsure = -89000;
        pData->cbMachineBound = 1;
        m_LobbyEventHub.SendLobbyEvent(LOBBY_EVENT_LOGON, 0);
    }

    static CRect WorkArea()
    {
        CRect rc;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
        return rc;
    }
};

using FoyerFrame = LobbyUnitsFixture;

TEST_F(FoyerFrame, StartsHiddenAndMaximisedAndPostsTheLogonCommand)
{
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
    EXPECT_TRUE(m_pFrame->IsFrameMaximised());
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow, FrameLayout::MaximisedRect(WorkArea()));
    // The restored rectangle: the smallest size centred (no settings stored).
    CRect rcWork = WorkArea();
    FrameLayout::tagScreenSetting none{false, -1, -1};
    EXPECT_EQ(m_pFrame->GetNormalRect(), FrameLayout::NormalRect(rcWork.Width(), rcWork.Height(), none));

    // The logon command waits in the queue until the loop runs.
    MSG msg{};
    ASSERT_TRUE(::PeekMessageW(&msg, m_pFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), IDM_OPEN_LOGON);
    EXPECT_EQ(CAccountMission::GetInstance()->GetLogonDialogRequests(), 0u);
    KivTest::PumpMessages(50);
    EXPECT_EQ(CAccountMission::GetInstance()->GetLogonDialogRequests(), 1u);

    // Message 8888 opens it as well.
    m_pFrame->SendMessage(WM_SHOW_LOGON);
    EXPECT_EQ(CAccountMission::GetInstance()->GetLogonDialogRequests(), 2u);
}

TEST_F(FoyerFrame, RestoreAndMaximiseFollowTheFramesOwnFlag)
{
    m_pFrame->SendMessage(WM_COMMAND, IDM_FRAME_MAX);
    EXPECT_FALSE(m_pFrame->IsFrameMaximised());
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow, m_pFrame->GetNormalRect());
    EXPECT_GE(rcWindow.Width(), FrameLayout::kMinWidth);

    m_pFrame->SendMessage(WM_COMMAND, IDM_FRAME_MAX);
    EXPECT_TRUE(m_pFrame->IsFrameMaximised());
    m_pFrame->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow, FrameLayout::MaximisedRect(WorkArea()));

    // A double click in the caption band toggles; below it nothing happens.
    m_pFrame->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(400, 120));
    EXPECT_TRUE(m_pFrame->IsFrameMaximised());
    m_pFrame->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(400, 40));
    EXPECT_FALSE(m_pFrame->IsFrameMaximised());
}

TEST_F(FoyerFrame, SplitterRangeFollowsTheWidthAndTheListToggle)
{
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    int nMin = 0;
    int nMax = 0;
    FrameLayout::SplitterLimits(rcClient.Width(), nMin, nMax);
    int nRangeMin = -1;
    int nRangeMax = -1;
    m_pFrame->GetSplitter().GetSplitterRange(nRangeMin, nRangeMax);
    EXPECT_EQ(nRangeMin, nMin);
    EXPECT_EQ(nRangeMax, nMax);
    CRect rcSplitter;
    m_pFrame->GetSplitter().GetWindowRect(&rcSplitter);
    m_pFrame->ScreenToClient(&rcSplitter);
    EXPECT_EQ(rcSplitter.left, nMin);   // a fresh layout puts it at the minimum

    // The user panel reaches from the outer border to the splitter.
    CRect rcPanel;
    m_pFrame->GetUserInfoPanel().GetWindowRect(&rcPanel);
    m_pFrame->ScreenToClient(&rcPanel);
    EXPECT_EQ(rcPanel.right, rcSplitter.left);

    // Hiding the list moves the splitter to the outer left border; showing it again puts it
    // back at the minimum.
    m_pFrame->SendMessage(WM_COMMAND, IDM_GAME_LIST_TOGGLE);
    EXPECT_TRUE(m_pFrame->IsGameListHidden());
    m_pFrame->GetSplitter().GetWindowRect(&rcSplitter);
    m_pFrame->ScreenToClient(&rcSplitter);
    EXPECT_LT(rcSplitter.left, 20);
    m_pFrame->ShowGameList(2);
    EXPECT_FALSE(m_pFrame->IsGameListHidden());
    m_pFrame->GetSplitter().GetWindowRect(&rcSplitter);
    m_pFrame->ScreenToClient(&rcSplitter);
    EXPECT_EQ(rcSplitter.left, nMin);
    // Showing a shown list changes nothing.
    m_pFrame->ShowGameList(1);
    EXPECT_FALSE(m_pFrame->IsGameListHidden());
}

TEST_F(FoyerFrame, LogonShowsTheFrameAndLogoffHidesItAndOpensTheLogon)
{
    KivTest::PumpMessages(30);
    UINT uRequests = CAccountMission::GetInstance()->GetLogonDialogRequests();
    LogOn();
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    EXPECT_FALSE(m_pFrame->IsGameListHidden());

    // The re-logon command asks first; the switch-account command without a room does not.
    m_pFrame->SendMessage(WM_COMMAND, IDM_SWITCH_ACCOUNT);
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
    EXPECT_EQ(m_GlobalUserInfo.GetGlobalUserData()->dwUserID, 0u);
    EXPECT_EQ(CAccountMission::GetInstance()->GetLogonDialogRequests(), uRequests + 1);
    EXPECT_EQ(m_pFrame->GetViewTabBar().GetCurrentIndex(), 0);
}

TEST_F(FoyerFrame, BankAmountsAreTakenOnlyWhenSentFromThisThread)
{
    tagGlobalUserData* pData = m_GlobalUserInfo.GetGlobalUserData();
    pData->lUserScore = 1;
    pData->lUserInsure = 2;
    INT64 amounts[2] = {5000000000LL, -7};
    m_pFrame->SendMessage(WM_BANK_AMOUNTS, reinterpret_cast<WPARAM>(amounts));
    EXPECT_EQ(pData->lUserScore, 5000000000LL);
    EXPECT_EQ(pData->lUserInsure, -7);

    // A null pointer, a posted message and a message from another thread are ignored.
    m_pFrame->SendMessage(WM_BANK_AMOUNTS, 0);
    INT64 posted[2] = {11, 12};
    m_pFrame->PostMessage(WM_BANK_AMOUNTS, reinterpret_cast<WPARAM>(posted));
    KivTest::Pump(0, KivTest::PumpMode::PreTranslate);   // as the lobby's loops do
    INT64 foreign[2] = {21, 22};
    HWND hFrame = m_pFrame->m_hWnd;
    std::thread other([&] { ::SendMessageW(hFrame, WM_BANK_AMOUNTS, reinterpret_cast<WPARAM>(foreign), 0); });
    while (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT | QS_SENDMESSAGE) != WAIT_TIMEOUT)
        KivTest::PumpMessages(5);
    other.join();
    EXPECT_EQ(pData->lUserScore, 5000000000LL);
    EXPECT_EQ(pData->lUserInsure, -7);
}

std::vector<std::pair<DWORD, NOTIFYICONDATAW>> g_TrayCalls;

BOOL WINAPI RecordTrayCall(DWORD dwMessage, PNOTIFYICONDATAW pData)
{
    NOTIFYICONDATAW data{};
    std::memcpy(&data, pData, pData->cbSize <= sizeof(data) ? pData->cbSize : sizeof(data));
    g_TrayCalls.emplace_back(dwMessage, data);
    return TRUE;
}

// The boss key hides the frame and its tray icon; bringing it back must bring back an icon
// that still answers clicks (its callback) and names the lobby.
TEST_F(FoyerFrame, TheBossKeyBringsBackATrayIconThatAnswersClicks)
{
    LogOn();
    ASSERT_TRUE(m_pFrame->IsWindowVisible());
    auto pPrevious = CSystemTrayIcon::SetShellNotify(RecordTrayCall);
    g_TrayCalls.clear();
    m_pFrame->SendMessage(WM_HOTKEY, IDH_BOSS_KEY, 0);
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
    m_pFrame->SendMessage(WM_HOTKEY, IDH_BOSS_KEY, 0);
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    CSystemTrayIcon::SetShellNotify(pPrevious);

    ASSERT_EQ(g_TrayCalls.size(), 2u);
    EXPECT_EQ(g_TrayCalls[0].first, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(g_TrayCalls[1].first, static_cast<DWORD>(NIM_ADD));
    const NOTIFYICONDATAW& added = g_TrayCalls[1].second;
    EXPECT_EQ(added.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(added.uCallbackMessage, WM_TRAY_NOTIFY);
    EXPECT_STREQ(added.szTip, L"Quenby游戏中心");
}

TEST_F(FoyerFrame, PendingWhispersBlinkTheTrayUntilShown)
{
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, L"first", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(second.CreateEx(0, nullptr, L"second", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));

    EXPECT_FALSE(m_pFrame->ShowPendingWhisper());
    EXPECT_FALSE(m_pFrame->AddPendingWhisper(nullptr));
    EXPECT_TRUE(m_pFrame->AddPendingWhisper(&first));
    EXPECT_EQ(m_pFrame->GetTrayBlinkPhase(), 1);
    EXPECT_FALSE(m_pFrame->AddPendingWhisper(&first));   // queued once
    EXPECT_TRUE(m_pFrame->AddPendingWhisper(&second));
    EXPECT_EQ(m_pFrame->GetPendingWhisperCount(), 2);

    // The tray click shows the oldest.
    m_pFrame->SendMessage(WM_TRAY_NOTIFY, IDC_TRAY_ICON, WM_LBUTTONDOWN);
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetPendingWhisperCount(), 1);
    EXPECT_FALSE(m_pFrame->AddPendingWhisper(&first));   // visible now
    EXPECT_FALSE(m_pFrame->RemovePendingWhisper(&first));
    EXPECT_TRUE(m_pFrame->RemovePendingWhisper(&second));
    EXPECT_EQ(m_pFrame->GetTrayBlinkPhase(), 0);
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST_F(FoyerFrame, ClosingWithoutAUserNeedsNoEnquiry)
{
    HWND hFrame = m_pFrame->m_hWnd;
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    m_pFrame = nullptr;
}

// Presses a button of the close enquiry once it is up (from another thread: the frame's
// close runs the enquiry modally on this one).
std::thread PressInEnquiry(int nButtonID)
{
    return std::thread([nButtonID] {
        for (int i = 0; i < 200; ++i)
        {
            HWND hEnquiry = ::FindWindowW(nullptr, L"温馨提示");
            if (hEnquiry != nullptr && ::IsWindowVisible(hEnquiry))
            {
                ::PostMessageW(::GetDlgItem(hEnquiry, nButtonID), BM_CLICK, 0, 0);
                return;
            }
            ::Sleep(25);
        }
    });
}

TEST_F(FoyerFrame, ClosingWhileLoggedOnAsksAndFollowsTheAnswer)
{
    LogOn();
    HWND hFrame = m_pFrame->m_hWnd;

    // Cancel keeps the lobby open.
    std::thread cancel = PressInEnquiry(IDCANCEL);
    m_pFrame->SendMessage(WM_CLOSE);
    cancel.join();
    EXPECT_TRUE(::IsWindow(hFrame));

    // Switching account keeps it open and logs off.
    std::thread relogon = PressInEnquiry(1080);
    m_pFrame->SendMessage(WM_CLOSE);
    relogon.join();
    EXPECT_TRUE(::IsWindow(hFrame));
    KivTest::PumpMessages(50);
    EXPECT_EQ(m_GlobalUserInfo.GetGlobalUserData()->dwUserID, 0u);
    EXPECT_FALSE(m_pFrame->IsWindowVisible());

    // Closing the lobby ends it.
    LogOn();
    std::thread quit = PressInEnquiry(5);
    m_pFrame->SendMessage(WM_CLOSE);
    quit.join();
    EXPECT_FALSE(::IsWindow(hFrame));
    m_pFrame = nullptr;
}

TEST_F(FoyerFrame, NonClientHitTestOfTheRestoredFrame)
{
    m_pFrame->RestoreFrame();
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    LRESULT nHit = m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rcWindow.left + 1, rcWindow.top + 1));
    EXPECT_EQ(nHit, HTTOPLEFT);
    nHit = m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rcWindow.right - 2, rcWindow.bottom - 2));
    EXPECT_EQ(nHit, HTBOTTOMRIGHT);
    // Maximised, the edges size nothing.
    m_pFrame->MaximizeFrame();
    m_pFrame->GetWindowRect(&rcWindow);
    nHit = m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rcWindow.left + 3, rcWindow.top + 300));
    EXPECT_NE(nHit, HTLEFT);
}

TEST_F(FoyerFrame, AFacePickedInTheSelectionDialogShowsInTheUserPanel)
{
    CUserItemElement element;
    CFaceItemControlHelper faceControl;
    ASSERT_TRUE(faceControl.LoadComponent()) << faceControl.GetErrorDescribe();
    element.SetFaceItemControl(faceControl.GetInterface());
    LogOn();
    KivTest::PumpMessages(200);

    auto* pSelect = static_cast<IFaceSelectControl*>(CreateFaceSelectControl(IID_IFaceSelectControl, VER_IFaceSelectControl));
    ASSERT_NE(pSelect, nullptr);
    pSelect->SetAllowItemFull();
    WORD wFace = 0;
    FacetTest::PickFaceWhenShown(8);
    ASSERT_TRUE(pSelect->SelectFace(wFace));
    pSelect->Release();
    ASSERT_EQ(wFace, 8);

    m_pFrame->UpdateUserFace(1001, wFace);
    KivTest::PumpMessages(100);
    EXPECT_EQ(m_GlobalUserInfo.GetGlobalUserData()->wFaceID, 8);
    // The panel draws the user's face into its 60 x 60 box at (17, 21).
    CImage faces;
    ASSERT_TRUE(FacetTest::LoadFacetPicture(L"USER_FACE_IMAGE", faces));
    const KivTest::CCapture shot = KivTest::CaptureClient(m_pFrame->GetUserInfoPanel().GetSafeHwnd());
    EXPECT_TRUE(FacetTest::IsGoodMatch(FacetTest::CompareStretched(shot, 17, 21, 60, 60, faces, 8 * 64, 0, 64, 64), 60, 60));
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\foyer_picked_face.png");
}

TEST_F(FoyerFrame, ScreenshotAfterLogon)
{
    // Faces come from the face control, as the application hands it out.
    CUserItemElement element;
    CFaceItemControlHelper faceControl;
    ASSERT_TRUE(faceControl.LoadComponent()) << faceControl.GetErrorDescribe();
    element.SetFaceItemControl(faceControl.GetInterface());
    LogOn();
    KivTest::PumpMessages(400);
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    KivTest::PumpMessages(300);
    // The maximised frame reaches 2 pixels past the screen; Wine's screen copy needs a
    // source inside it.
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    CRect rcScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    rcWindow.IntersectRect(&rcWindow, &rcScreen);
    KivTest::CCapture shot = KivTest::CaptureScreen(rcWindow);
    ASSERT_GT(shot.m_nWidth, 0);
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\foyer_frame.png");
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    // The frame paints: plenty of pixels differ from black and from white.
    EXPECT_GT(shot.CountInk(RGB(0, 0, 0)), shot.m_nWidth * shot.m_nHeight / 4);
    EXPECT_GT(shot.CountInk(RGB(255, 255, 255)), shot.m_nWidth * shot.m_nHeight / 10);
}
} // namespace
