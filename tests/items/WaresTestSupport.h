// What Wares' tests share: sale records, a manager of the test's own, the fake sinks of the
// bar's and the dialogs' owners, and the message box answered while a modal loop runs.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/Wares.h"
#include "tests/support/FakeUserItem.h"
#include "tests/support/WindowTest.h"

namespace WaresTest {

tagPropertyInfo Record(WORD wIndex, SCORE lPrice = 100, WORD wDiscount = 80, WORD wIssueArea = 7);
HINSTANCE WaresModule();

// The buy sink of a room: its user, its check's answer and message, its purchase's answer.
class CFakeWaresSink final : public IWaresSink
{
public:
    IClientUserItem* m_pMeUser = nullptr;
    bool m_bCheck = true;
    std::wstring m_strCheckMessage;
    bool m_bPerform = true;

    struct tagCall
    {
        std::wstring strNickName;
        DWORD dwCount;
        WORD wIndex;
    };
    std::vector<tagCall> m_Checks;
    std::vector<tagCall> m_Purchases;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool PerformBuyProperty(LPCWSTR pszNickName, DWORD dwItemCount, WORD wItemIndex) override;
    IClientUserItem* GetMeUserItem() override { return m_pMeUser; }
    bool CheckBuyProperty(LPCWSTR pszNickName, WORD wItemIndex, WCHAR szMessage[128]) override;
};

// The horn dialog's owner: what it was told and what it read back during the call.
class CFakeTrumpetSink final : public IGameTrumpetSink
{
public:
    CDlgTrumpetItem* m_pDialog = nullptr;
    std::vector<WORD> m_Indexes;
    std::wstring m_strContent;        // the 256 characters read during the last call
    COLORREF m_crColor = CLR_INVALID;
    bool m_bVisibleDuringCall = false;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool OnEventUseProperty(WORD wPropertyIndex) override;
};

// An object that offers no interface at all.
class CRefusingObject final : public IUnknownEx
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
};

// Runs the action while a modal "系统提示" box may come: the first one is captured (its
// client area) and closed. The box draws its text itself, so tests compare the capture with
// a box of the expected text and type (ReferenceBox).
struct tagBoxShot
{
    bool bShown = false;
    KivTest::CCapture Shot;
};
tagBoxShot AnswerBox(const std::function<void()>& action);
// A box of that text and type as the message box shows it, captured the same way.
KivTest::CCapture ReferenceBox(LPCWSTR pszText, UINT uType);
// The action showed one box, and below its caption it looks exactly as a box of that text
// and type.
::testing::AssertionResult ShowsBox(const std::function<void()>& action, LPCWSTR pszText, UINT uType);

// A window test with the neutral skin and a manager of its own (GetInstance answers it).
class CWaresWindowTest : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CWaresManager> m_pManager;
};

} // namespace WaresTest
