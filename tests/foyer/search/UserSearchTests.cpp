// The user search in the logged-on lobby: a remote search sends its request to the stand-in
// logon server and shows the users it answers with; the search's checks keep the window
// open with their box; a search without a member order is refused; a local search finds
// the users of the open room and loses their rows when the room closes.
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include "tests/foyer/e2e/InProcessLobby.h"

#include <algorithm>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "lobby/account/UserCenterPage.h"
#include "lobby/room/RoomView.h"
#include "lobby/shell/DlgRemoteSearch.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/GameListStore.h"
#include "lobby-controls/bank/DlgInsureFoyer.h"
#include "lobby/shell/UnderwriteEdit.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/ServerMessageTable.h"
#include "tests/support/Capture.h"
#include "tests/support/WireCoverage.h"
#include "tools/windriver/WinDriver.h"

namespace {

using EndToEnd::InProcessLobby;
using EndToEnd::PumpUntil;

constexpr DWORD kTimeout = 15000;

BOOL CALLBACK FindBoxProc(HWND hWnd, LPARAM lParam)
{
    WCHAR szText[16] = {};
    ::GetWindowTextW(hWnd, szText, ARRAYSIZE(szText));
    if (::IsWindowVisible(hWnd) && ::lstrcmpW(szText, L"系统提示") == 0)
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The box of this thread captioned "系统提示", else null.
HWND FindBox()
{
    HWND hFound = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBoxProc, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

class UserSearch : public InProcessLobby
{
protected:
    void SetUp() override
    {
        InProcessLobby::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(nullptr, BeginAccountLogon(L"demo", L"demo123"));
        ASSERT_TRUE(PumpUntil([this] { return ::IsWindowVisible(m_pFrame->m_hWnd) != FALSE; }, 30000))
            << "the logon did not complete";
        ASSERT_TRUE(PumpUntil([] { return CGameListStore::GetInstance()->FindKind(301) != nullptr; }, kTimeout));
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr)
            for (INT n = m_pFrame->GetRoomViewCount(); n > 0; --n)
                if (!m_pFrame->DeleteRoomView(m_pFrame->GetRoomViewItem(0)))
                    break;
        InProcessLobby::TearDown();
    }

    // Users the search finds in the sample's test room (8), one it finds nowhere and one in
    // the room of a kind the lobby's list does not hold.
    std::string ScenarioAddition() const override
    {
        return "[user]\naccount = far1\nnick = \"远方的朋友\"\ngame-id = 770001\ngender = 1\nmember-order = 2\n"
               "search-room = 8\n"
               "[user]\naccount = far2\nnick = \"老朋友Ann\"\ngame-id = 770002\nmaster-order = 1\nsearch-room = 8\n"
               "[user]\naccount = far3\nnick = \"离线的朋友\"\ngame-id = 770003\n";
    }

    // Runs the dialog modeless over the frame; made once logged on, so its connection reads
    // the gate settings the stand-in wrote.
    void OpenSearch()
    {
        m_pSearch = std::make_unique<CDlgRemoteSearch>();
        ASSERT_TRUE(m_pSearch->Create(IDD_USER_SEARCH, m_pFrame));
        m_pSearch->ShowWindow(SW_SHOW);
    }
    void Click(int nID) { ::SendMessageW(::GetDlgItem(m_pSearch->m_hWnd, nID), BM_CLICK, 0, 0); }
    bool Checked(int nID) const { return ::IsDlgButtonChecked(m_pSearch->m_hWnd, nID) == BST_CHECKED; }
    // Presses the button of the box that comes, inside whatever modal loop shows it.
    void AnswerBoxWith(int nButton)
    {
        m_Ticker = std::make_unique<EndToEnd::CLobbyTicker>([nButton] {
            if (HWND hBox = FindBox())
                ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), 0);
        });
    }
    // Types the text and presses 查 找; true once the box came and went, or the rows came.
    void Search(int nEdit, LPCWSTR pszText)
    {
        ::SetDlgItemTextW(m_pSearch->m_hWnd, nEdit, pszText);
        ::PostMessageW(m_pSearch->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    std::vector<std::string> SearchLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_Server.LogLines())
            if (line.find("search game-id") != std::string::npos)
                lines.push_back(line.substr(line.find("search game-id")));
        return lines;
    }
    static std::wstring CellText(CListCtrl& list, int nRow, int nColumn)
    {
        return static_cast<LPCWSTR>(list.GetItemText(nRow, nColumn));
    }

    std::unique_ptr<CDlgRemoteSearch> m_pSearch;
    std::unique_ptr<EndToEnd::CLobbyTicker> m_Ticker;
};

TEST_F(UserSearch, ARemoteSearchSendsItsRequestAndShowsTheServersAnswer)
{
    OpenSearch();
    EXPECT_EQ(m_pSearch.get(), CDlgRemoteSearch::GetInstance());
    Click(IDC_SEARCH_REMOTE);
    ASSERT_TRUE(Checked(IDC_SEARCH_REMOTE)) << "a member may search remotely";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_pSearch->m_hWnd, IDC_SEARCH_ROOM)));

    // By a part of the nickname, any case: the two the server has in a room.
    Search(IDC_SEARCH_NICKNAME, L"  朋友  ");
    CRemoteUserList& list = m_pSearch->GetRemoteList();
    ASSERT_TRUE(PumpUntil([&] { return list.GetRowCount() == 2; }, kTimeout)) << list.GetRowCount();
    EXPECT_TRUE(::IsWindowVisible(list.m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(m_pSearch->GetLocalList().m_hWnd));
    // The server's log line may land a little after its answer.
    EXPECT_TRUE(PumpUntil([&] { return !SearchLines().empty(); }, kTimeout));
    EXPECT_EQ(std::vector<std::string>{"search game-id 0 nick \"朋友\" found 2"}, SearchLines());
    std::vector<std::wstring> nicks{CellText(list, 0, 3), CellText(list, 1, 3)};
    std::sort(nicks.begin(), nicks.end());
    EXPECT_EQ((std::vector<std::wstring>{L"老朋友Ann", L"远方的朋友"}), nicks);
    for (int nRow = 0; nRow < 2; ++nRow)
        EXPECT_EQ(L"正在“测试游戏 - 测试房”游戏房间中", CellText(list, nRow, 5));
    const tagRemoteUserRow* pRow = list.GetRowAt(0);
    ASSERT_NE(nullptr, pRow);
    const bool bFirstIsFar1 = pRow->Record.dwGameID == 770001;
    const tagRemoteUserRow* pFar1 = bFirstIsFar1 ? pRow : list.GetRowAt(1);
    const tagRemoteUserRow* pFar2 = bFirstIsFar1 ? list.GetRowAt(1) : pRow;
    EXPECT_EQ(L"770001", CellText(list, bFirstIsFar1 ? 0 : 1, 4));
    EXPECT_EQ(CRemoteUserList::MemberCell(2, 0), 5);
    EXPECT_EQ(1, CRemoteUserList::GenderCell(pFar1->Record.cbGender));
    EXPECT_EQ(9, CRemoteUserList::MemberCell(pFar2->Record.cbMemberOrder, pFar2->Record.cbMasterOrder));
    EXPECT_FALSE(m_pSearch->GetActiveStatus()) << "the answer concludes the search";
    KivTest::PumpUntil([] { return false; }, 300);
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\user_search_remote.png", m_pSearch->m_hWnd);

    // By game id: the request carries the id and no nickname.
    Click(IDC_SEARCH_BY_ID);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(m_pSearch->m_hWnd, IDC_SEARCH_GAME_ID)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_pSearch->m_hWnd, IDC_SEARCH_NICKNAME)));
    Search(IDC_SEARCH_GAME_ID, L"770002");
    ASSERT_TRUE(PumpUntil([&] { return SearchLines().size() == 2 && list.GetRowCount() == 1; }, kTimeout));
    EXPECT_EQ("search game-id 770002 nick \"\" found 1", SearchLines()[1]);
    EXPECT_EQ(770002u, m_pSearch->GetRemoteRequest().dwGameID);
    EXPECT_EQ(0, m_pSearch->GetRemoteRequest().szNickName[0]);

    // Nobody the server has in a room: the not-found box, and no rows.
    AnswerBoxWith(IDOK);
    Search(IDC_SEARCH_GAME_ID, L"770003");
    ASSERT_TRUE(PumpUntil([&] { return SearchLines().size() == 3 && m_pSearch->GetLastBoxText() == CDlgRemoteSearch::kNotFoundText; },
                          kTimeout));
    EXPECT_EQ(0, list.GetRowCount());
    m_pSearch->DestroyWindow();
}

struct tagCheckCase
{
    const char* pszName;
    bool bByID;
    LPCWSTR pszText;
    LPCWSTR pszBox;
};

class UserSearchCheck : public UserSearch, public ::testing::WithParamInterface<tagCheckCase>
{
};

// Input the search cannot use gets its box; nothing is sent and the window stays.
TEST_P(UserSearchCheck, RefusesWithItsBoxAndSendsNothing)
{
    const tagCheckCase& test = GetParam();
    OpenSearch();
    Click(IDC_SEARCH_REMOTE);
    if (test.bByID)
        Click(IDC_SEARCH_BY_ID);
    AnswerBoxWith(IDOK);
    Search(test.bByID ? IDC_SEARCH_GAME_ID : IDC_SEARCH_NICKNAME, test.pszText);
    ASSERT_TRUE(PumpUntil([&] { return m_pSearch->GetLastBoxText() == test.pszBox; }, kTimeout));
    ASSERT_TRUE(PumpUntil([] { return FindBox() == nullptr; }, kTimeout));
    EXPECT_TRUE(::IsWindowVisible(m_pSearch->m_hWnd));
    EXPECT_FALSE(m_pSearch->GetActiveStatus());
    EXPECT_TRUE(SearchLines().empty());
    m_pSearch->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserSearchCheck,
    ::testing::Values(tagCheckCase{"EmptyNickname", false, L"   ", CDlgRemoteSearch::kNoNicknameText},
                      tagCheckCase{"IdZero", true, L"0", CDlgRemoteSearch::kNoIDText},
                      tagCheckCase{"IdEmpty", true, L"", CDlgRemoteSearch::kNoIDText},
                      tagCheckCase{"IdPastADword", true, L"4294967296", CDlgRemoteSearch::kNoIDText}),
    [](const ::testing::TestParamInfo<tagCheckCase>& info) { return std::string(info.param.pszName); });

// Without a member order the remote box asks; No leaves it cleared and sends nothing.
TEST_F(UserSearch, ANonMemberIsAskedAndTheRemoteBoxStaysCleared)
{
    tagGlobalUserData* pUser = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    const BYTE cbMember = pUser->cbMemberOrder;
    pUser->cbMemberOrder = 0;
    OpenSearch();
    AnswerBoxWith(IDNO);
    Click(IDC_SEARCH_REMOTE);
    EXPECT_EQ(std::wstring(CDlgRemoteSearch::kNotMemberText), static_cast<LPCWSTR>(m_pSearch->GetLastBoxText()));
    EXPECT_FALSE(Checked(IDC_SEARCH_REMOTE));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_pSearch->m_hWnd, IDC_SEARCH_ROOM)));
    pUser->cbMemberOrder = cbMember;
    m_pSearch->DestroyWindow();
}

// The local search over the open room: by a part of the nickname; the room's rows go
// with the room.
TEST_F(UserSearch, ALocalSearchFindsTheOpenRoomsUsersAndTheirRowsGoWithTheRoom)
{
    CGameServerEntry* pServer = CGameListStore::GetInstance()->FindServer(8);
    ASSERT_NE(nullptr, pServer);
    m_pFrame->EnterRoomServer(pServer);
    CRoomView* pRoom = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        pRoom = m_pFrame->GetRoomViewCount() > 0 ? m_pFrame->GetRoomViewItem(0) : nullptr;
        return pRoom != nullptr && pRoom->GetServiceStatus() == ROOM_STATUS_SERVING &&
            pRoom->GetUserManager() != nullptr && pRoom->GetUserManager()->GetActiveUserCount() > 10;
    }, 30000));

    // Someone of the room, by a lower-case piece of the nickname.
    IClientUserItem* pSomeone = pRoom->GetUserManager()->EnumUserItem(1);
    ASSERT_NE(nullptr, pSomeone);
    std::wstring strNick = pSomeone->GetNickName();
    OpenSearch();
    HWND hRoom = ::GetDlgItem(m_pSearch->m_hWnd, IDC_SEARCH_ROOM);
    ASSERT_EQ(2, ::SendMessageW(hRoom, CB_GETCOUNT, 0, 0)) << "all rooms, then the open room";
    EXPECT_EQ(8, ::SendMessageW(hRoom, CB_GETITEMDATA, 1, 0));
    Search(IDC_SEARCH_NICKNAME, strNick.c_str());
    CLocalUserList& list = m_pSearch->GetLocalList();
    ASSERT_TRUE(PumpUntil([&] { return list.GetRowCount() >= 1; }, kTimeout));
    bool bFound = false;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow)
        bFound = bFound || list.GetRowAt(nRow)->pIClientUserItem == pSomeone;
    EXPECT_TRUE(bFound);
    const int nLocation = list.GetDescribeColumnCount() - 1;
    EXPECT_EQ(L"正在“测试游戏 - 测试房”游戏房间中", CellText(list, 0, nLocation));
    EXPECT_TRUE(SearchLines().empty()) << "a local search asks no server";
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\user_search_local.png", m_pSearch->m_hWnd);

    ASSERT_TRUE(m_pFrame->DeleteRoomView(pRoom));
    EXPECT_TRUE(PumpUntil([&] { return list.GetRowCount() == 0 && list.GetItemCount() == 0; }, kTimeout));
    m_pSearch->DestroyWindow();
}

} // namespace

namespace {

// The signature editor over the frame: a changed text goes to the logon server and comes
// back as the own user's signature with the server's text; an unchanged one sends nothing.
class UnderwriteEdit : public UserSearch
{
protected:
    // Made once logged on: its connection reads the gate settings the stand-in wrote.
    void OpenEditor(LPCWSTR pszText)
    {
        m_pEdit = std::make_unique<CUnderwriteEdit>();
        CUnderwriteEdit& edit = *m_pEdit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 260, 44), m_pFrame, 4321));
        edit.SetOwnerWindow(m_pFrame);
        edit.SetWindowText(pszText);
        edit.SetFocus();
    }
    std::vector<std::string> UnderwriteLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_Server.LogLines())
            if (line.find("underwrite user") != std::string::npos)
                lines.push_back(line.substr(line.find("underwrite user")));
        return lines;
    }
    std::unique_ptr<CUnderwriteEdit> m_pEdit;
};

TEST_F(UnderwriteEdit, AChangedSignatureIsSentAndBecomesTheOwnUsers)
{
    AnswerBoxWith(IDOK);
    OpenEditor(L"新的签名");
    ASSERT_NE(nullptr, m_pEdit);
    CUnderwriteEdit& edit = *m_pEdit;
    m_pFrame->SetFocus();   // leaving the editor submits
    EXPECT_TRUE(edit.IsModifyPending() || edit.GetActiveStatus());
    EXPECT_FALSE(::IsWindowVisible(edit.m_hWnd)) << "hidden while the change is on its way";
    tagGlobalUserData* pUser = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    ASSERT_TRUE(PumpUntil([&] { return ::lstrcmpW(pUser->szUnderWrite, L"新的签名") == 0; }, kTimeout))
        << KivTest::Utf8(static_cast<LPCWSTR>(edit.GetLastBoxText())) << " / " << [&] {
               std::string all;
               for (const std::string& line : m_Server.LogLines())
                   all += line + "\n";
               return all;
           }();
    ASSERT_TRUE(PumpUntil([&] { return edit.GetLastBoxText() == L"个性签名修改成功！"; }, kTimeout));
    EXPECT_TRUE(PumpUntil([&] { return edit.m_hWnd == nullptr; }, kTimeout)) << "the editor closes for good";
    ASSERT_TRUE(PumpUntil([&] { return !UnderwriteLines().empty(); }, kTimeout));
    EXPECT_EQ(std::vector<std::string>{"underwrite user 10001 \"新的签名\" ok"}, UnderwriteLines());
}

TEST_F(UnderwriteEdit, AnUnchangedSignatureClosesTheEditorAndSendsNothing)
{
    const std::wstring strOld = CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szUnderWrite;
    OpenEditor(strOld.c_str());
    ASSERT_NE(nullptr, m_pEdit);
    CUnderwriteEdit& edit = *m_pEdit;
    m_pFrame->SetFocus();
    EXPECT_EQ(nullptr, edit.m_hWnd);
    EXPECT_FALSE(edit.GetActiveStatus());
    EXPECT_TRUE(UnderwriteLines().empty());
}

// Main 3 has two receivers on links of their own, the signature editor and the bank: an
// answer one of them leaves is the other's.
template <class Other>
std::vector<std::string> LeftToNeither(std::vector<std::string> gaps, const CWireDispatcher<Other>& other)
{
    std::vector<std::string> left;
    for (const std::string& gap : gaps)
    {
        unsigned uMain = 0, uSub = 0;
        const bool bNoHandler = gap.size() > 12 && gap.compare(gap.size() - 12, 12, ": no handler") == 0;
        if (bNoHandler && std::sscanf(gap.c_str(), "%u/%u", &uMain, &uSub) == 2 &&
            other.Handles(static_cast<WORD>(uMain), static_cast<WORD>(uSub)))
            continue;
        left.push_back(gap);
    }
    return left;
}

// Every main-3 and main-4 answer of the table has its handler, and no handler waits for
// a message the table does not let through. The bank password's answer (431) is the bank
// password dialog's (lobby/account/DlgCompleteBank.h); the user-service centre's pages
// take the rest (lobby/account/UserCenterPage.h).
TEST(UserServiceReplies, EveryAnswerTheClientGetsHasAHandlerAndNoOther)
{
    EXPECT_EQ(std::vector<std::string>{"3/431 tagSetInsurePassResult + ignored: no handler"},
              LeftToNeither(LeftToNeither(KivTest::WireCoverageGaps(GetServerMessageTable(), CUnderwriteEdit::Replies(),
                                                                    WireReceiver::Client, MDM_GP_USER_SERVICE),
                                          CDlgInsureFoyer::Replies()),
                            CUserCenterPage::Replies()));
    EXPECT_EQ(std::vector<std::string>{"3/431 tagSetInsurePassResult + ignored: no handler"},
              LeftToNeither(LeftToNeither(KivTest::WireCoverageGaps(GetServerMessageTable(), CDlgInsureFoyer::Replies(),
                                                                    WireReceiver::Client, MDM_GP_USER_SERVICE),
                                          CUnderwriteEdit::Replies()),
                            CUserCenterPage::Replies()));
    EXPECT_EQ(std::vector<std::string>{"3/431 tagSetInsurePassResult + ignored: no handler"},
              LeftToNeither(LeftToNeither(KivTest::WireCoverageGaps(GetServerMessageTable(), CUserCenterPage::Replies(),
                                                                    WireReceiver::Client, MDM_GP_USER_SERVICE),
                                          CUnderwriteEdit::Replies()),
                            CDlgInsureFoyer::Replies()));
    EXPECT_EQ(std::vector<std::string>{},
              KivTest::WireCoverageGaps(GetServerMessageTable(), CDlgRemoteSearch::Replies(), WireReceiver::Client,
                                        MDM_GP_USER_SEARCH));
}

} // namespace
