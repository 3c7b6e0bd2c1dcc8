#include <winsock2.h>
#include <windows.h>

#include "lobby/room/CollocateRoom.h"

#include "lobby/room/res/RoomDialogsResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"

namespace
{
struct tagModeButton
{
    int nID;
    BYTE cbMode;
};
constexpr tagModeButton kInviteButtons[] = {
    {IDC_COLLOCATE_INVITE_ALL, 0}, {IDC_COLLOCATE_INVITE_NONE, 1}, {IDC_COLLOCATE_INVITE_FRIEND, 2}};
constexpr tagModeButton kCallButtons[] = {
    {IDC_COLLOCATE_CALL_ALL, 0}, {IDC_COLLOCATE_CALL_FRIEND, 2}, {IDC_COLLOCATE_CALL_NONE, 3}};

template <size_t N>
void CheckMode(HWND hDialog, const tagModeButton (&buttons)[N], BYTE cbMode)
{
    for (const tagModeButton& button : buttons)
        ::CheckDlgButton(hDialog, button.nID, button.cbMode == cbMode ? BST_CHECKED : BST_UNCHECKED);
}

// The checked button's mode; the current one when none is checked.
template <size_t N>
BYTE CheckedMode(HWND hDialog, const tagModeButton (&buttons)[N], BYTE cbMode)
{
    for (const tagModeButton& button : buttons)
        if (::IsDlgButtonChecked(hDialog, button.nID) == BST_CHECKED)
            return button.cbMode;
    return cbMode;
}
} // namespace

CCollocateRoom::CCollocateRoom()
    : CRoomDialog(IDD_COLLOCATE_ROOM), m_pParameterGame(nullptr), m_pParameterServer(nullptr), m_cbInviteMode(0),
      m_cbMessageMode(1), m_bLimitSameIP(false), m_bTakePassword(false), m_szPassword{}
{
}

void CCollocateRoom::InitParameter(CParameterGame* pParameterGame, CParameterServer* pParameterServer)
{
    m_pParameterGame = pParameterGame;
    m_pParameterServer = pParameterServer;
    m_cbInviteMode = 0;
    m_cbMessageMode = 1;
    m_bLimitSameIP = false;
    m_bTakePassword = false;
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
}

BOOL CCollocateRoom::OnInitDialog()
{
    CRoomDialog::OnInitDialog();
    SetWindowText(L"房间设置");
    const tagEncircleInfo& border = m_SkinAttribute.m_EncircleInfoView;
    SetWindowPos(nullptr, 0, 0, kClientWidth + border.nLBorder + border.nRBorder,
                 kClientHeight + border.nTBorder + border.nBBorder, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    SendDlgItemMessage(IDC_COLLOCATE_PASSWORD, EM_LIMITTEXT, kPasswordChars - 1, 0);

    CParameterGlobal* pGlobal = CParameterGlobal::GetInstance();
    if (m_pParameterGame != nullptr && m_pParameterServer != nullptr)
    {
        if (pGlobal != nullptr)
        {
            m_bLimitSameIP = pGlobal->bLimitSameIP != 0;
            m_cbInviteMode = pGlobal->cbInviteMode;
            m_cbMessageMode = pGlobal->cbMessageMode;
        }
        m_bTakePassword = m_pParameterServer->bTakePassword != 0;
        lstrcpynW(m_szPassword, m_pParameterServer->szPassword, kPasswordChars);
    }
    ShowValues();
    return TRUE;
}

void CCollocateRoom::ShowValues()
{
    CheckDlgButton(IDC_COLLOCATE_SAME_IP, m_bLimitSameIP ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_COLLOCATE_TAKE_PASSWORD, m_bTakePassword ? BST_CHECKED : BST_UNCHECKED);
    CheckMode(m_hWnd, kCallButtons, m_cbMessageMode);
    CheckMode(m_hWnd, kInviteButtons, m_cbInviteMode);
    SetDlgItemText(IDC_COLLOCATE_PASSWORD, m_szPassword);
}

void CCollocateRoom::ReadValues()
{
    m_bLimitSameIP = IsDlgButtonChecked(IDC_COLLOCATE_SAME_IP) == BST_CHECKED;
    m_bTakePassword = IsDlgButtonChecked(IDC_COLLOCATE_TAKE_PASSWORD) == BST_CHECKED;
    m_cbMessageMode = CheckedMode(m_hWnd, kCallButtons, m_cbMessageMode);
    m_cbInviteMode = CheckedMode(m_hWnd, kInviteButtons, m_cbInviteMode);
    ::GetDlgItemTextW(m_hWnd, IDC_COLLOCATE_PASSWORD, m_szPassword, kPasswordChars);
}

void CCollocateRoom::OnOK()
{
    // The values are checked first, then stored: a refusal keeps every option as it was.
    const bool bTakePassword = IsDlgButtonChecked(IDC_COLLOCATE_TAKE_PASSWORD) == BST_CHECKED;
    if (bTakePassword && ::GetWindowTextLengthW(::GetDlgItem(m_hWnd, IDC_COLLOCATE_PASSWORD)) == 0)
    {
        ShowBox(L"桌子携带密码没有设置，请输入设置桌子携带密码！", MB_ICONINFORMATION, 0);
        FocusItem(IDC_COLLOCATE_PASSWORD);
        return;
    }
    ReadValues();
    if (m_pParameterGame != nullptr && m_pParameterServer != nullptr)
    {
        if (CParameterGlobal* pGlobal = CParameterGlobal::GetInstance())
        {
            pGlobal->bLimitSameIP = m_bLimitSameIP ? 1 : 0;
            pGlobal->cbInviteMode = m_cbInviteMode;
            pGlobal->cbMessageMode = m_cbMessageMode;
        }
        m_pParameterServer->bTakePassword = m_bTakePassword ? 1 : 0;
        lstrcpynW(m_pParameterServer->szPassword, m_szPassword, kPasswordChars);
    }
    CRoomDialog::OnOK();
}
