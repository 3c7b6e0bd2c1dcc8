// Expressions from the table, through the player's filter, to the chat view.
#include <windows.h>

#include <gtest/gtest.h>

#include "lobby-controls/expression/Expression.h"
#include "platform/keel/KivService.h"
#include "tests/game-frame/kernel/KernelTestSupport.h"

using namespace KernelTest;

namespace {

// Loads an expression list of its own before the base fixture starts. A wrong count is a fatal
// failure in SetUp, so googletest skips the test body instead of running it against other
// pictures.
class KernelExpressionTest : public KernelTest::KernelTest
{
protected:
    void SetUp() override
    {
        // The work folder's list: 16 expressions.
        m_Expressions.LoadExpression();
        ASSERT_EQ(16, m_Expressions.GetExpressionCount());
        KernelTest::KernelTest::SetUp();
    }
    static std::wstring Picture(LPCWSTR pszFile)
    {
        WCHAR szWork[MAX_PATH];
        CKivService::GetWorkDirectory(szWork, MAX_PATH);
        return std::wstring(szWork) + L"\\Expression\\" + pszFile;
    }

    CExpressionManager m_Expressions;
};

TEST_F(KernelExpressionTest, AnExpressionIsShownWithItsPictureThroughThePlayersFilter)
{
    Configure({{kOwnUserID, kOwnChair, US_SIT, L"自己"},
               {2002, 0, US_SIT, L"朋友", 0, CP_FRIEND},
               {3003, 1, US_SIT, L"路人"}});
    // With 16 expressions, index 15 still shows its picture and 16 is the first that is dropped.
    // The file name is the index padded to three digits, so 1 gives 001.GIF. A sender or target of
    // 9999, who is not at the table, leaves the view empty.
    struct Case
    {
        BYTE cbMode;
        WORD wIndex;
        DWORD dwSender;
        DWORD dwTarget;
        std::wstring shown; // empty: nothing
    } const cases[] = {
        {MESSAGE_MODE_ALL, 1, 3003, 0, L"expression 路人 " + Picture(L"001.GIF")},
        {MESSAGE_MODE_ALL, 15, 3003, 2002, L"expression 路人 朋友 " + Picture(L"015.GIF")},
        {MESSAGE_MODE_ALL, 1, 3003, 9999, L""},
        {MESSAGE_MODE_ALL, 1, 9999, 0, L""},
        {MESSAGE_MODE_ALL, 16, 3003, 0, L""}, // no such expression
        {MESSAGE_MODE_FRIEND, 1, 3003, 0, L""},
        {MESSAGE_MODE_FRIEND, 2, 2002, 0, L"expression 朋友 " + Picture(L"002.GIF")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.wIndex << " " << c.dwSender << " " << c.dwTarget);
        m_Environment.cbMessageMode = c.cbMode;
        m_Messages.lines.clear();
        LobbySend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV,
                  SocketPacket(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION,
                               Bytes(tagIPCUserExpression{c.wIndex, c.dwSender, c.dwTarget})));
        // Some cases expect nothing, which no condition can wait for, so the case settles before
        // its lines are compared.
        Settle();
        EXPECT_EQ(c.shown.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.shown},
                  m_Messages.lines);
    }
    // Dropping an expression is not a refusal of the packet: the client must stay open through the
    // whole table.
    EXPECT_EQ(0u, m_Sink.Count("close"));
}

} // namespace
