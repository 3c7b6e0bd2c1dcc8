// The friend list and the add-friend dialog: a friend added through the dialog shows in the
// tree and is there again from a fresh load of the companion file; input that names nobody
// (or nobody to add) keeps the dialog open with its message; the tree's mouse handling.
#include <windows.h>
#include <commctrl.h>

#include "PanelsTestSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lobby-controls/companion/UserInformation.h"
#include "lobby/shell/DlgFriendAdd.h"
#include "lobby/shell/DlgFriendList.h"
#include "tests/support/FakeUserItem.h"

namespace {

using KivTest::CFakeUserItem;
using PanelsTest::CModalDriver;
using PanelsTest::PumpUntil;

// The people the open rooms hold, for the dialog to find.
class CFakeFinder final : public IFriendFinder
{
public:
    std::vector<CFakeUserItem*> m_Users;
    std::vector<DWORD> m_Added;

    IClientUserItem* FindByGameID(DWORD dwGameID) override
    {
        for (CFakeUserItem* pUser : m_Users)
            if (pUser->GetGameID() == dwGameID)
                return pUser;
        return nullptr;
    }
    IClientUserItem* FindByNickName(LPCWSTR pszNickName) override
    {
        for (CFakeUserItem* pUser : m_Users)
            if (::lstrcmpW(pUser->GetNickName(), pszNickName) == 0)
                return pUser;
        return nullptr;
    }
    void OnFriendAdded(IClientUserItem* pIClientUserItem) override { m_Added.push_back(pIClientUserItem->GetUserID()); }
};

std::wstring CompanionFilePath()
{
    WCHAR szDir[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szDir);
    return std::wstring(szDir) + L"\\" + COMPANION_FILE_NAME;
}

void RemoveCompanionFile()
{
    const std::wstring path = CompanionFilePath();
    ::DeleteFileW(path.c_str());
    ::DeleteFileW((path + L".damaged").c_str());
}

HWND FindAddDialog()
{
    for (HWND hWnd : PanelsTest::ThreadDialogs())
        if (::GetDlgItem(hWnd, IDC_FRIEND_KIND) != nullptr && ::GetDlgItem(hWnd, IDC_FRIEND_NAME) != nullptr)
            return hWnd;
    return nullptr;
}

HWND FindMessageBox()
{
    for (HWND hWnd : PanelsTest::ThreadDialogs())
    {
        WCHAR szText[32] = {};
        ::GetWindowTextW(hWnd, szText, ARRAYSIZE(szText));
        if (::lstrcmpW(szText, L"系统提示") == 0)
            return hWnd;
    }
    return nullptr;
}

// The texts of the root's children, in order.
std::vector<std::wstring> FriendRows(CFriendTree& tree)
{
    std::vector<std::wstring> rows;
    for (HTREEITEM hItem = tree.GetChildItem(tree.GetFriendRoot()); hItem != nullptr; hItem = tree.GetNextSiblingItem(hItem))
        rows.emplace_back(static_cast<LPCWSTR>(tree.GetItemText(hItem)));
    return rows;
}

void FillAddDialog(HWND hDialog, int nKind, LPCWSTR pszText)
{
    ::SendDlgItemMessageW(hDialog, IDC_FRIEND_KIND, CB_SETCURSEL, nKind, 0);
    ::SetDlgItemTextW(hDialog, IDC_FRIEND_NAME, pszText);
}

// The companion file belongs to the whole build's test programs at once: hold the lock the
// companion tests take, and start and end without the file.
class FriendDialogs : public PanelsWindowTest
{
protected:
    void SetUp() override
    {
        PanelsWindowTest::SetUp();
        m_hLock = ::CreateMutexW(nullptr, FALSE, L"CommonkitCompanionTests.CompanionFile");
        ASSERT_NE(nullptr, m_hLock);
        const DWORD dwWaited = ::WaitForSingleObject(m_hLock, 90000);
        ASSERT_TRUE(dwWaited == WAIT_OBJECT_0 || dwWaited == WAIT_ABANDONED);
        RemoveCompanionFile();
        PanelsTest::LogOnFakeUser();
        m_Finder.m_Users = {&m_Ann, &m_Bob, &m_Self};
    }
    void TearDown() override
    {
        RemoveCompanionFile();
        PanelsTest::LogOff();
        if (m_hLock != nullptr)
        {
            ::ReleaseMutex(m_hLock);
            ::CloseHandle(m_hLock);
        }
        PanelsWindowTest::TearDown();
    }

    HANDLE m_hLock = nullptr;
    CFakeUserItem m_Ann{5001, 805001, L"安妮", L""};
    CFakeUserItem m_Bob{5002, 805002, L"鲍勃", L"老朋友"};
    CFakeUserItem m_Self{90017, 1234567, L"测试玩家", L""};   // the logged-on user
    CFakeFinder m_Finder;
};

TEST_F(FriendDialogs, FriendAddedThroughTheListShowsAndSurvivesAReload)
{
    CUserInformation store;
    store.LoadInformation();
    CDlgFriendList list(nullptr, &m_Finder, &store);
    ASSERT_TRUE(list.Create(IDD_FRIEND_LIST, nullptr));
    list.ShowWindow(SW_SHOW);
    CFriendTree& tree = list.GetFriendTree();
    ASSERT_NE(nullptr, tree.GetFriendRoot());
    EXPECT_EQ(std::wstring(CFriendTree::kRootText), static_cast<LPCWSTR>(tree.GetItemText(tree.GetFriendRoot())));
    EXPECT_TRUE(FriendRows(tree).empty());

    // Layout: the buttons on the top right, the tree below them over the full width.
    CRect rcClient, rcTree, rcAdd;
    list.GetClientRect(&rcClient);
    ::GetWindowRect(tree.m_hWnd, &rcTree);
    ::GetWindowRect(::GetDlgItem(list.m_hWnd, IDC_FRIEND_ADD), &rcAdd);
    list.ScreenToClient(&rcTree);
    list.ScreenToClient(&rcAdd);
    EXPECT_EQ(CRect(0, 40, rcClient.right, rcClient.bottom), rcTree);
    EXPECT_EQ(CPoint(rcClient.right - 165, 10), rcAdd.TopLeft());

    // 添加好友 runs the add dialog modally: the first friend by nickname, the second by id.
    for (const auto& [nKind, pszText] : {std::pair{int(CDlgFriendAdd::KIND_NICKNAME), L"鲍勃"},
                                         std::pair{int(CDlgFriendAdd::KIND_GAME_ID), L" 805001 "}})
    {
        bool bFilled = false;
        CModalDriver driver([&] {
            HWND hDialog = FindAddDialog();
            if (hDialog == nullptr || bFilled)
                return false;
            bFilled = true;
            FillAddDialog(hDialog, nKind, pszText);
            if (nKind == CDlgFriendAdd::KIND_GAME_ID)
                PanelsTest::SaveScreenshot(hDialog, L"friend_add.png");
            ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        });
        ::SendMessageW(::GetDlgItem(list.m_hWnd, IDC_FRIEND_ADD), BM_CLICK, 0, 0);
        EXPECT_TRUE(bFilled);
        EXPECT_EQ(nullptr, FindAddDialog()) << "the dialog ends once the friend is stored";
    }
    EXPECT_EQ((std::vector<DWORD>{5002, 5001}), m_Finder.m_Added);
    EXPECT_EQ((std::vector<std::wstring>{L"鲍勃 (805002)", L"安妮 (805001)"}), FriendRows(tree));
    EXPECT_TRUE(tree.GetItemState(tree.GetFriendRoot(), TVIS_EXPANDED) & TVIS_EXPANDED);

    // 排序 orders the friends by name.
    ::SendMessageW(::GetDlgItem(list.m_hWnd, IDC_FRIEND_SORT), BM_CLICK, 0, 0);
    std::vector<std::wstring> sorted = FriendRows(tree);
    EXPECT_EQ(2u, sorted.size());
    EXPECT_TRUE(::lstrcmpiW(sorted[0].c_str(), sorted[1].c_str()) <= 0);
    PanelsTest::SaveScreenshot(list.m_hWnd, L"friend_list.png");
    list.DestroyWindow();

    // A fresh store from the file alone: a second list shows the same friends.
    CUserInformation reloaded;
    ASSERT_TRUE(reloaded.LoadInformation());
    const tagCompanionInfo* pBob = reloaded.SearchCompanionInfo(5002);
    ASSERT_NE(nullptr, pBob);
    EXPECT_EQ(CP_FRIEND, pBob->cbCompanion);
    EXPECT_EQ(805002u, pBob->dwGameID);
    CDlgFriendList second(nullptr, &m_Finder, &reloaded);
    ASSERT_TRUE(second.Create(IDD_FRIEND_LIST, nullptr));
    std::vector<std::wstring> reloadedRows = FriendRows(second.GetFriendTree());
    std::sort(reloadedRows.begin(), reloadedRows.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, reloadedRows) << "the file keeps its own order; the rows are the same";
    second.DestroyWindow();
}

struct tagRefusalCase
{
    const char* pszName;
    int nKind;
    LPCWSTR pszText;
    LPCWSTR pszRefusal;
};

class FriendAddRefusal : public FriendDialogs, public ::testing::WithParamInterface<tagRefusalCase>
{
};

// Each refusal shows its box, keeps the dialog open and stores nothing; Cancel then ends it.
TEST_P(FriendAddRefusal, KeepsTheDialogOpenAndStoresNothing)
{
    const tagRefusalCase& test = GetParam();
    CUserInformation store;
    store.LoadInformation();
    store.InsertCompanionInfo(&m_Ann.Friend(), CP_FRIEND);   // 安妮 is a friend already
    CDlgFriendAdd dialog(nullptr, &m_Finder, &store);

    enum { FILL, WAIT_BOX, CANCEL } eStep = FILL;
    bool bBoxSeen = false, bOpenAfterBox = false;
    CModalDriver driver([&] {
        HWND hDialog = FindAddDialog();
        switch (eStep)
        {
        case FILL:
            if (hDialog == nullptr)
                return false;
            FillAddDialog(hDialog, test.nKind, test.pszText);
            ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            eStep = WAIT_BOX;
            return false;
        case WAIT_BOX:
            if (HWND hBox = FindMessageBox())
            {
                bBoxSeen = true;
                if (std::string(test.pszName) == "NotFound")
                    PanelsTest::SaveScreenshot(hBox, L"friend_add_not_found.png");
                ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                eStep = CANCEL;
            }
            return false;
        case CANCEL:
            if (FindMessageBox() != nullptr || hDialog == nullptr)
                return false;
            bOpenAfterBox = true;
            ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return true;
        }
        return false;
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(bBoxSeen);
    EXPECT_TRUE(bOpenAfterBox);
    EXPECT_EQ(std::wstring(test.pszRefusal), static_cast<LPCWSTR>(dialog.GetRefusal()));
    EXPECT_EQ(0u, dialog.GetAddedUserID());
    EXPECT_TRUE(m_Finder.m_Added.empty());
    EXPECT_EQ(nullptr, store.SearchCompanionInfo(5002));
    EXPECT_EQ(nullptr, store.SearchCompanionInfo(90017));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FriendAddRefusal,
    ::testing::Values(tagRefusalCase{"EmptyName", CDlgFriendAdd::KIND_NICKNAME, L"   ", CDlgFriendAdd::kNoNameText},
                      tagRefusalCase{"IdNotANumber", CDlgFriendAdd::KIND_GAME_ID, L"80x5002", CDlgFriendAdd::kNoIDText},
                      tagRefusalCase{"IdZero", CDlgFriendAdd::KIND_GAME_ID, L"0", CDlgFriendAdd::kNoIDText},
                      tagRefusalCase{"IdTooLarge", CDlgFriendAdd::KIND_GAME_ID, L"4294967296", CDlgFriendAdd::kNoIDText},
                      tagRefusalCase{"NotFound", CDlgFriendAdd::KIND_NICKNAME, L"无名氏", CDlgFriendAdd::kNotFoundText},
                      tagRefusalCase{"Self", CDlgFriendAdd::KIND_GAME_ID, L"1234567", CDlgFriendAdd::kSelfText},
                      tagRefusalCase{"AlreadyFriend", CDlgFriendAdd::KIND_NICKNAME, L"安妮", CDlgFriendAdd::kAlreadyText}),
    [](const ::testing::TestParamInfo<tagRefusalCase>& info) { return std::string(info.param.pszName); });

// A press on the root's text expands it and remembers it, so the double-click that follows
// does not collapse it again; a later double-click does; a press on a friend selects it.
TEST_F(FriendDialogs, TreePressExpandsAndDoubleClickCollapses)
{
    CUserInformation store;
    store.LoadInformation();
    ASSERT_NE(nullptr, store.InsertCompanionInfo(&m_Bob, CP_FRIEND));
    CDlgFriendList list(nullptr, &m_Finder, &store);
    ASSERT_TRUE(list.Create(IDD_FRIEND_LIST, nullptr));
    list.ShowWindow(SW_SHOW);
    CFriendTree& tree = list.GetFriendTree();
    HTREEITEM hRoot = tree.GetFriendRoot();
    tree.Expand(hRoot, TVE_COLLAPSE);
    auto expanded = [&] { return (tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    auto textPoint = [&](HTREEITEM hItem) {
        CRect rc;
        tree.GetItemRect(hItem, &rc, TRUE);
        return MAKELPARAM(rc.left + 3, rc.top + rc.Height() / 2);
    };

    // The release goes first into the queue: the control's own press handling waits for it
    // (drag detection) before it returns.
    auto press = [&](HTREEITEM hItem) {
        ::PostMessageW(tree.m_hWnd, WM_LBUTTONUP, 0, textPoint(hItem));
        ::SendMessageW(tree.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, textPoint(hItem));
        PanelsTest::Pump(0);
    };
    press(hRoot);
    EXPECT_TRUE(expanded());
    EXPECT_EQ(hRoot, tree.GetRememberedItem());
    EXPECT_EQ(hRoot, tree.GetSelectedItem());
    ::SendMessageW(tree.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, textPoint(hRoot));
    EXPECT_TRUE(expanded()) << "the press just before expanded it";

    HTREEITEM hBob = tree.GetChildItem(hRoot);
    ASSERT_NE(nullptr, hBob);
    press(hBob);
    EXPECT_EQ(hBob, tree.GetSelectedItem());
    EXPECT_EQ(nullptr, tree.GetRememberedItem());

    ::SendMessageW(tree.m_hWnd, WM_MOUSEMOVE, 0, textPoint(hBob));
    EXPECT_EQ(hBob, tree.GetHoverItem());
    ::SendMessageW(tree.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, textPoint(hRoot));
    EXPECT_FALSE(expanded());
    EXPECT_EQ(hRoot, tree.GetSelectedItem());

    // The selected row is drawn in the selection colour.
    tree.Expand(hRoot, TVE_EXPAND);
    tree.SelectItem(hBob);
    CImage image;
    ASSERT_TRUE(PanelsTest::PrintClient(tree, image));
    CRect rcBob;
    tree.GetItemRect(hBob, &rcBob, FALSE);
    EXPECT_TRUE(PanelsTest::Near(PanelsTest::PixelAt(image, rcBob.right - 4, rcBob.top + 2), CFriendTree::kSelectedColor));
    list.DestroyWindow();
}

} // namespace
