/*
 * Shows the user's account data in a page of the user center and submits a changed underwrite
 * text. OnInitDialog fills the controls from CGlobalUserInfo. A click on IDOK copies the edited
 * text into m_szUnderWrite; SendRequest builds the message from that copy, and OnOperateSuccess
 * writes the same copy back to the global record.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgAccountInfo.h"

#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby/account/UserCenterLink.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/UserCenterRecords.h"

#include <cwchar>

CDlgAccountInfo::CDlgAccountInfo()
    : CUserCenterPage(IDD_DLG_ACCOUNT_INFO, L"账号信息", {IDC_ACCOUNT_UNDERWRITE, IDOK})
{
}

BOOL CDlgAccountInfo::OnInitDialog()
{
    CUserCenterPage::OnInitDialog();
    m_edUnderWrite.SubclassDlgItem(IDC_ACCOUNT_UNDERWRITE, this);
    m_btOK.SubclassDlgItem(IDOK, this);
    // Goes through the edit wrapper, so it has to follow SubclassDlgItem.
    m_edUnderWrite.LimitText(kUnderWriteChars);
    // Rectangles and ids pair up by position, nine of each: the fifth rectangle belongs to
    // IDC_ACCOUNT_NAME. Add or remove both together.
    PlaceItems({{10, 29, 62, 20}, {10, 59, 62, 20}, {10, 89, 62, 20}, {10, 119, 62, 20}, {73, 25, 195, 20},
                {73, 55, 195, 20}, {73, 85, 195, 20}, {73, 115, 195, 80}, {206, 205, 62, 21}},
               {IDC_CENTER_LABEL_FIRST, IDC_CENTER_LABEL_FIRST + 1, IDC_CENTER_LABEL_FIRST + 2,
                IDC_CENTER_LABEL_FIRST + 3, IDC_ACCOUNT_NAME, IDC_ACCOUNT_GAME_ID, IDC_ACCOUNT_GENDER,
                IDC_ACCOUNT_UNDERWRITE, IDOK});

    // Item data holds the gender value, 1 for the first entry and 0 for the second, but the
    // selection below goes by index: cbGender 1 selects index 0, anything else index 1. The
    // entries must therefore stay in this order.
    HWND hGender = ::GetDlgItem(m_hWnd, IDC_ACCOUNT_GENDER);
    ::SendMessageW(hGender, CB_SETITEMDATA, ::SendMessageW(hGender, CB_ADDSTRING, 0, LPARAM(L"男")), 1);
    ::SendMessageW(hGender, CB_SETITEMDATA, ::SendMessageW(hGender, CB_ADDSTRING, 0, LPARAM(L"女")), 0);
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
    {
        const tagGlobalUserData* pUser = pUserInfo->GetGlobalUserData();
        WCHAR szText[33] = {};
        ::lstrcpynW(szText, pUser->szAccounts, ARRAYSIZE(pUser->szAccounts));
        SetDlgItemText(IDC_ACCOUNT_NAME, szText);
        std::swprintf(szText, ARRAYSIZE(szText), L"%lu", static_cast<unsigned long>(pUser->dwGameID));
        SetDlgItemText(IDC_ACCOUNT_GAME_ID, szText);
        ::lstrcpynW(szText, pUser->szUnderWrite, ARRAYSIZE(pUser->szUnderWrite));
        SetDlgItemText(IDC_ACCOUNT_UNDERWRITE, szText);
        ::SendMessageW(hGender, CB_SETCURSEL, pUser->cbGender == 1 ? 0 : 1, 0);
    }
    return FALSE;
}

BOOL CDlgAccountInfo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
    {
        SubmitUnderWrite();
        return TRUE;
    }
    return CUserCenterPage::OnCommand(wParam, lParam);
}

// The text is copied before the request starts, so typing while it runs changes neither what is
// sent nor what is stored on success.
bool CDlgAccountInfo::SubmitUnderWrite()
{
    ::lstrcpynW(m_szUnderWrite, ItemText(IDC_ACCOUNT_UNDERWRITE, kUnderWriteChars), ARRAYSIZE(m_szUnderWrite));
    return StartRequest(kTimeoutText, kBrokenText);
}

void CDlgAccountInfo::SendRequest()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    // Without the user record there is no id or token for the head, so nothing is sent.
    if (pUserInfo == nullptr)
        return;
    const tagGlobalUserData* pUser = pUserInfo->GetGlobalUserData();
    tagModifyUnderWriteHead head = {};
    head.dwUserID = pUser->dwUserID;
    head.dwClientAddr = CIpServerSocket::s_dwMyIp;
    ::lstrcpynW(head.szPassToken, pUser->szPassToken, ARRAYSIZE(head.szPassToken));
    std::vector<BYTE> data = MakeUnderWriteRequest(head, m_szUnderWrite);
    GetOwnMissionManager().SendData(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_UNDERWRITE, data.data(),
                                    static_cast<WORD>(data.size()));
}

void CDlgAccountInfo::OnOperateSuccess()
{
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        ::lstrcpynW(pUserInfo->GetGlobalUserData()->szUnderWrite, m_szUnderWrite, MAX_UNDERWRITE_CHARS);
    // Comes after the record is updated, so that whoever reads it in response finds the new text.
    NotifyUserDataChanged();
}
