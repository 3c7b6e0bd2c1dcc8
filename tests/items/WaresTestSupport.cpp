/*
 * Gives the Wares tests recording sinks and a way to judge modal message boxes by their pixels. A
 * step that captures and closes the box is queued before the action runs, because the action
 * blocks inside the box's own loop until something closes it. ShowsBox takes that path twice, once
 * for the action and once for a reference box, and compares the two pictures. The sinks store what
 * they were called with, so a test can assert on it afterwards.
 */
#include <windows.h>

#include "lobby-controls/information/Information.h"
#include "tests/avatars/FacetTestSupport.h"
#include "tests/items/WaresTestSupport.h"
#include "tests/support/ModalSteps.h"

namespace WaresTest {

tagPropertyInfo Record(WORD wIndex, SCORE lPrice, WORD wDiscount, WORD wIssueArea)
{
    tagPropertyInfo info = {};
    info.wIndex = wIndex;
    info.wDiscount = wDiscount;
    info.wIssueArea = wIssueArea;
    info.lPropertyGold = lPrice;
    return info;
}

HINSTANCE WaresModule()
{
    return ::GetModuleHandleW(L"Wares.dll");
}

void* CFakeWaresSink::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IWaresSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IWaresSink*>(this);
    return nullptr;
}

bool CFakeWaresSink::PerformBuyProperty(LPCWSTR pszNickName, DWORD dwItemCount, WORD wItemIndex)
{
    m_Purchases.push_back({pszNickName, dwItemCount, wItemIndex});
    return m_bPerform;
}

bool CFakeWaresSink::CheckBuyProperty(LPCWSTR pszNickName, WORD wItemIndex, WCHAR szMessage[128])
{
    // The check is given no count, so its record holds 0 there; a purchase record carries the real
    // one.
    m_Checks.push_back({pszNickName, 0, wItemIndex});
    ::lstrcpynW(szMessage, m_strCheckMessage.c_str(), 128);
    return m_bCheck;
}

void* CFakeTrumpetSink::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IGameTrumpetSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IGameTrumpetSink*>(this);
    return nullptr;
}

bool CFakeTrumpetSink::OnEventUseProperty(WORD wPropertyIndex)
{
    m_Indexes.push_back(wPropertyIndex);
    if (m_pDialog != nullptr)
    {
        WCHAR szContent[CDlgTrumpetItem::MAX_CONTENT] = {};
        m_pDialog->GetTrumpetContent(szContent);
        // The length is passed because a full buffer has no terminator. It also keeps the trailing
        // nulls: a text of 3 characters is stored as those 3 and 253 nulls.
        m_strContent.assign(szContent, CDlgTrumpetItem::MAX_CONTENT);
        m_crColor = m_pDialog->GetTrumpetColor();
        m_bVisibleDuringCall = m_pDialog->IsWindowVisible() != FALSE;
    }
    return true;
}

tagBoxShot AnswerBox(const std::function<void()>& action)
{
    tagBoxShot box;
    KivTest::RunSteps({[&] {
        HWND hBox = KivTest::FindThreadWindow(L"系统提示");
        if (hBox == nullptr)
            return false;
        box.bShown = true;
        // The capture comes before the OK, which is posted and not sent, so the box is still whole
        // while it is being copied.
        box.Shot = KivTest::CaptureClient(hBox);
        ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        return true;
    }});
    action();
    // With no box the step is still waiting and would answer a box of some later action, so an
    // empty list replaces it.
    if (KivTest::StepsLeft() > 0)
        KivTest::RunSteps({});
    return box;
}

KivTest::CCapture ReferenceBox(LPCWSTR pszText, UINT uType)
{
    return AnswerBox([&] {
               CInformation reference;
               reference.ShowMessageBox(pszText, uType, 0);
           })
        .Shot;
}

::testing::AssertionResult ShowsBox(const std::function<void()>& action, LPCWSTR pszText, UINT uType)
{
    const tagBoxShot shown = AnswerBox(action);
    if (!shown.bShown)
        return ::testing::AssertionFailure() << "no message box came";
    const KivTest::CCapture expected = ReferenceBox(pszText, uType);
    // Equal sizes are required before the pixel loop, which uses one index for both pictures.
    if (shown.Shot.m_nWidth != expected.m_nWidth || shown.Shot.m_nHeight != expected.m_nHeight)
        return ::testing::AssertionFailure() << "the box is " << shown.Shot.m_nWidth << " x " << shown.Shot.m_nHeight
                                             << ", one of \"" << KivTest::Utf8(pszText) << "\" is "
                                             << expected.m_nWidth << " x " << expected.m_nHeight;
    // Below the caption: its buttons depend on whether the box has an owner.
    const size_t nFirst = static_cast<size_t>(CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame.nTBorder) * expected.m_nWidth;
    int nDifferent = 0;
    // Rows of the caption are skipped as whole widths: a border of 30 and a width of 300 start at
    // pixel 9000. The mask leaves out the top byte, which holds no colour.
    for (size_t i = nFirst; i < shown.Shot.m_Pixels.size(); ++i)
        nDifferent += (shown.Shot.m_Pixels[i] & 0xFFFFFF) != (expected.m_Pixels[i] & 0xFFFFFF) ? 1 : 0;
    if (nDifferent > 0)
    {
        // Both pictures for whoever looks into the failure.
        shown.Shot.SavePng(KivTest::ScreenshotFolder() + L"\\wares_box_shown.png");
        expected.SavePng(KivTest::ScreenshotFolder() + L"\\wares_box_expected.png");
        return ::testing::AssertionFailure() << nDifferent << " pixels differ from a box of \"" << KivTest::Utf8(pszText)
                                             << "\"";
    }
    return ::testing::AssertionSuccess();
}

void CWaresWindowTest::SetUp()
{
    FacetTest::Skin();
    WindowTest::SetUp();
    m_pManager = std::make_unique<CWaresManager>();
    ASSERT_EQ(m_pManager.get(), CWaresManager::GetInstance());
}

void CWaresWindowTest::TearDown()
{
    // The manager goes while the window test's own surroundings still stand, the reverse of SetUp.
    m_pManager.reset();
    WindowTest::TearDown();
}

} // namespace WaresTest
