// The safety tip: its fixed layout and its two answers as a modal dialog, and, end to end,
// its showing once inside the logon for an account not bound to this machine (and not for
// a bound one), the lobby going on after either answer.
#include "tests/foyer/account/signin/SignInTestSupport.h"

#include "lobby/account/DlgSafePrompt.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "tests/support/Capture.h"

#include <string>

namespace {

using EndToEnd::PumpUntil;
using SignInTest::kTimeout;

CRect ChildRect(HWND hDialog, int nID)
{
    CRect rc;
    ::GetWindowRect(::GetDlgItem(hDialog, nID), &rc);
    ::MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

std::wstring ItemText(HWND hDialog, int nID)
{
    WCHAR szText[32] = {};
    ::GetDlgItemTextW(hDialog, nID, szText, ARRAYSIZE(szText));
    return szText;
}

// Closes an open user-service centre once; true when it showed the machine binding page
// (the page with "刷新", 1086, and no code box, 1112).
bool CloseCentre(HWND& hLastCenter, bool& bBindingPage)
{
    HWND hCenter = SignInTest::FindCaption(L"Rosterly");
    if (hCenter == nullptr || hCenter == hLastCenter)
        return false;
    hLastCenter = hCenter;
    for (HWND hPage = ::GetWindow(hCenter, GW_CHILD); hPage != nullptr; hPage = ::GetWindow(hPage, GW_HWNDNEXT))
        if (::IsWindowVisible(hPage) && ::GetDlgItem(hPage, 1086) != nullptr && ::GetDlgItem(hPage, 1112) == nullptr)
            bBindingPage = true;
    ::PostMessageW(hCenter, WM_CLOSE, 0, 0);
    return true;
}

class SafePrompt : public SignInTest::LoggedOnLobby
{
protected:
    LPCWSTR Account() const override { return L"banker"; }
};

// Client 440 x 278 inside the skinned frame, the two buttons where they belong, the
// background drawn; each button ends the dialog with its own answer.
TEST_F(SafePrompt, OpensAtItsSizeAndEachButtonGivesItsAnswer)
{
    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    const struct
    {
        int nButton;
        INT_PTR nResult;
    } cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nButton);
        CRect rcWindow;
        CRect rcSet;
        CRect rcClose;
        std::wstring strSet;
        std::wstring strClose;
        COLORREF crInside = CLR_INVALID;
        bool bPressed = false;
        int nSeen = 0;
        EndToEnd::CLobbyTicker ticker([&] {
            HWND hPrompt = SignInTest::FindCaption(L"安全提示");
            if (hPrompt == nullptr || bPressed)
                return;
            // The first look lets it paint.
            if (nSeen++ == 0)
                return;
            ::GetWindowRect(hPrompt, &rcWindow);
            rcSet = ChildRect(hPrompt, IDOK);
            rcClose = ChildRect(hPrompt, IDCANCEL);
            strSet = ItemText(hPrompt, IDOK);
            strClose = ItemText(hPrompt, IDCANCEL);
            const KivTest::CCapture shot = KivTest::CaptureScreen(rcWindow);
            crInside = KivTest::PixelOf(shot, frame.nLBorder + 220, frame.nTBorder + 60);
            if (c.nButton == IDOK)
                shot.SavePng(KivTest::ScreenshotFolder() + L"\\safe_prompt.png");
            bPressed = true;
            ::PostMessageW(::GetDlgItem(hPrompt, c.nButton), BM_CLICK, 0, 0);
        });
        CDlgSafePrompt prompt;
        EXPECT_EQ(c.nResult, prompt.DoModal());
        ASSERT_TRUE(bPressed);
        EXPECT_EQ(CDlgSafePrompt::kClientWidth + frame.nLBorder + frame.nRBorder, rcWindow.Width());
        EXPECT_EQ(CDlgSafePrompt::kClientHeight + frame.nTBorder + frame.nBBorder, rcWindow.Height());
        EXPECT_EQ(CRect(frame.nLBorder + 70, frame.nTBorder + 251, frame.nLBorder + 145, frame.nTBorder + 272), rcSet);
        EXPECT_EQ(CRect(frame.nLBorder + 257, frame.nTBorder + 251, frame.nLBorder + 332, frame.nTBorder + 272), rcClose);
        EXPECT_EQ(L"设置", strSet);
        EXPECT_EQ(L"关闭", strClose);
        // The picture's white text panel, not the dialog's plain ground.
        EXPECT_EQ(RGB(255, 255, 255), crInside);
    }
}

// The tip comes inside the logon itself, over the shown lobby, for the unbound account
// only; "设置" opens the user-service centre on its machine binding page, and once that is
// closed the lobby is logged on and goes on.
class SafePromptAtLogon : public EndToEnd::InProcessLobby
{
protected:
    std::string ScenarioAddition() const override { return SignInTest::UsersScenario(); }

    // Logs on and answers the tip with the button; the tips seen.
    int LogOnAnswering(LPCWSTR pszAccount, int nButton)
    {
        int nShown = 0;
        HWND hLast = nullptr;
        HWND hLastCenter = nullptr;
        bool bFrameShown = false;
        EndToEnd::CLobbyTicker ticker([&] {
            bool bBindingPage = false;
            if (CloseCentre(hLastCenter, bBindingPage))
            {
                m_nBindingPages += bBindingPage ? 1 : 0;
                return;
            }
            HWND hPrompt = SignInTest::FindCaption(L"安全提示");
            if (hPrompt == nullptr || hPrompt == hLast)
                return;
            hLast = hPrompt;
            ++nShown;
            bFrameShown = ::IsWindowVisible(m_pFrame->m_hWnd) != FALSE;
            ::PostMessageW(::GetDlgItem(hPrompt, nButton), BM_CLICK, 0, 0);
        });
        if (BeginAccountLogon(pszAccount, L"test123") == nullptr)
            return -1;
        EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(m_pFrame->m_hWnd) != FALSE; }, 30000));
        // Long enough for a tip that would come late.
        EndToEnd::PumpAsTheLobbyDoes(1000);
        if (nShown > 0)
        {
            EXPECT_TRUE(bFrameShown) << "the tip comes over the shown lobby";
        }
        return nShown;
    }

    int m_nBindingPages = 0; // centres seen on the machine binding page
};

TEST_F(SafePromptAtLogon, AnUnboundAccountSeesTheTipOnceAndTheLobbyGoesOn)
{
    EXPECT_EQ(1, LogOnAnswering(L"unbound", IDOK));
    EXPECT_EQ(1, m_nBindingPages);
    const tagGlobalUserData* pUser = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    EXPECT_EQ(30003u, pUser->dwUserID);
    EXPECT_EQ(0, pUser->cbMachineBound);
    EXPECT_EQ(nullptr, SignInTest::FindCaption(L"安全提示"));
    EXPECT_TRUE(::IsWindowEnabled(m_pFrame->m_hWnd));
}

TEST_F(SafePromptAtLogon, ClosingTheTipLeavesTheLobbyUsable)
{
    EXPECT_EQ(1, LogOnAnswering(L"unbound", IDCANCEL));
    EXPECT_EQ(0, m_nBindingPages);
    EXPECT_TRUE(::IsWindowEnabled(m_pFrame->m_hWnd));
}

TEST_F(SafePromptAtLogon, ABoundAccountSeesNoTip)
{
    EXPECT_EQ(0, LogOnAnswering(L"banker", IDOK));
    EXPECT_EQ(1, CGlobalUserInfo::GetInstance()->GetGlobalUserData()->cbMachineBound);
}

} // namespace
