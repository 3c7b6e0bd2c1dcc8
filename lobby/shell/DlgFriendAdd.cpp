#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/DlgFriendAdd.h"

#include "lobby-controls/companion/UserInformation.h"
#include "lobby-controls/information/Information.h"
#include "lobby/room/RoomView.h"
#include "lobby/shell/ViewTabBar.h"
#include "platform/framework/WinApp.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/rosterly/UserRecords.h"

#include <cwctype>

namespace
{
constexpr LPCWSTR kDefaultTitle = L"Quenby游戏中心";

class CRoomFriendFinder final : public IFriendFinder
{
public:
    IClientUserItem* FindByGameID(DWORD dwGameID) override
    {
        IClientUserItem* pFound = nullptr;
        ForEachRoom([&](IFoyerUserManager* pManager) {
            if (pFound == nullptr)
                pFound = pManager->SearchUserByGameID(dwGameID);
        });
        return pFound;
    }
    IClientUserItem* FindByNickName(LPCWSTR pszNickName) override
    {
        IClientUserItem* pFound = nullptr;
        ForEachRoom([&](IFoyerUserManager* pManager) {
            if (pFound == nullptr)
                pFound = pManager->SearchUserByNickName(pszNickName);
        });
        return pFound;
    }
    // Every open room that holds the user shows the mark at once.
    void OnFriendAdded(IClientUserItem* pIClientUserItem) override
    {
        const DWORD dwUserID = pIClientUserItem->GetUserID();
        ForEachRoom([&](IFoyerUserManager* pManager) {
            if (IClientUserItem* pItem = pManager->SearchUserByUserID(dwUserID))
                pManager->UpdateUserItemAttrib(pItem, tagUserAttrib{CP_FRIEND});
        });
    }

private:
    template <class Visit>
    static void ForEachRoom(Visit visit)
    {
        CViewTabBar* pBar = CViewTabBar::GetInstance();
        if (pBar == nullptr)
            return;
        for (INT nIndex = 1; nIndex < pBar->GetTabCount(); ++nIndex)
        {
            const tagViewTabItem* pTab = pBar->GetTabItem(nIndex);
            CRoomView* pRoom = pTab ? dynamic_cast<CRoomView*>(pTab->pViewWnd) : nullptr;
            if (pRoom != nullptr && pRoom->GetUserManager() != nullptr)
                visit(pRoom->GetUserManager());
        }
    }
};

// Digits only, not 0, within a DWORD.
bool ReadGameID(const CString& strText, DWORD& dwGameID)
{
    if (strText.IsEmpty() || strText.GetLength() > 10)
        return false;
    unsigned long long ullValue = 0;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        if (!std::iswdigit(strText[i]))
            return false;
        ullValue = ullValue * 10 + static_cast<unsigned>(strText[i] - L'0');
    }
    if (ullValue == 0 || ullValue > 0xFFFFFFFFull)
        return false;
    dwGameID = static_cast<DWORD>(ullValue);
    return true;
}
} // namespace

IFriendFinder* GetRoomFriendFinder()
{
    static CRoomFriendFinder finder;
    return &finder;
}

CDlgFriendAdd::CDlgFriendAdd(CWnd* pParent, IFriendFinder* pFinder, IUserInformation* pUserInformation)
    : CSkinDialog(IDD_FRIEND_ADD, pParent), m_pFinder(pFinder ? pFinder : GetRoomFriendFinder()),
      m_pUserInformation(pUserInformation ? pUserInformation : CUserInformation::GetInstance())
{
}

CDlgFriendAdd::~CDlgFriendAdd() = default;

BOOL CDlgFriendAdd::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // The game centre's title, as the main window carries it.
    WCHAR szTitle[64] = {};
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->m_hWnd == m_hWnd || ::GetWindowTextW(pMain->m_hWnd, szTitle, ARRAYSIZE(szTitle)) == 0)
        ::lstrcpynW(szTitle, kDefaultTitle, ARRAYSIZE(szTitle));
    SetWindowText(szTitle);

    HWND hKind = ::GetDlgItem(m_hWnd, IDC_FRIEND_KIND);
    ::SendMessageW(hKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"用户名"));
    ::SendMessageW(hKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"用户ID"));
    ::SendMessageW(hKind, CB_SETCURSEL, KIND_NICKNAME, 0);
    ::SendDlgItemMessageW(m_hWnd, IDC_FRIEND_NAME, EM_LIMITTEXT, 31, 0);
    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    return TRUE;
}

void CDlgFriendAdd::Refuse(LPCWSTR pszText)
{
    m_strRefusal = pszText;
    CInformation information(this);
    information.ShowMessageBox(pszText, MB_ICONERROR);
    if (HWND hEdit = ::GetDlgItem(m_hWnd, IDC_FRIEND_NAME))
    {
        ::SetFocus(hEdit);
        ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
    }
}

void CDlgFriendAdd::OnOK()
{
    WCHAR szText[40] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_FRIEND_NAME, szText, ARRAYSIZE(szText));
    CString strText(szText);
    strText.Trim();
    const bool bByGameID = ::SendDlgItemMessageW(m_hWnd, IDC_FRIEND_KIND, CB_GETCURSEL, 0, 0) == KIND_GAME_ID;

    DWORD dwGameID = 0;
    if (bByGameID && !ReadGameID(strText, dwGameID))
        return Refuse(kNoIDText);
    if (!bByGameID && strText.IsEmpty())
        return Refuse(kNoNameText);

    IClientUserItem* pItem = bByGameID ? m_pFinder->FindByGameID(dwGameID) : m_pFinder->FindByNickName(strText);
    if (pItem == nullptr)
        return Refuse(kNotFoundText);
    CGlobalUserInfo* pGlobal = CGlobalUserInfo::GetInstance();
    if (pGlobal != nullptr && pGlobal->GetGlobalUserData()->dwUserID == pItem->GetUserID())
        return Refuse(kSelfText);
    if (m_pUserInformation == nullptr)
        return Refuse(kNoStoreText);
    const tagCompanionInfo* pKnown = m_pUserInformation->SearchCompanionInfo(pItem->GetUserID());
    if (pKnown != nullptr && pKnown->cbCompanion == CP_FRIEND)
        return Refuse(kAlreadyText);
    if (m_pUserInformation->InsertCompanionInfo(pItem, CP_FRIEND) == nullptr)
        return Refuse(kNoStoreText);

    m_dwAddedUserID = pItem->GetUserID();
    m_pFinder->OnFriendAdded(pItem);
    EndDialog(IDOK);
}
