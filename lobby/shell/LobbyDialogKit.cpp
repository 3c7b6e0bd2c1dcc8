// The lobby's own dialog kit: the logon dialog of the shell, the account dialogs, the
// skinned message box, the frame's browser pane and the lobby's download queue.
#include <winsock2.h>
#include <windows.h>

#include "lobby/account/AccountDialogKit.h"

#include "avatars/CustomFaceManager.h"
#include "lobby-controls/information/Information.h"
#include "lobby/account/DlgMBCard.h"
#include "lobby/account/DlgPassPortID.h"
#include "lobby/account/DlgPhoneVerify.h"
#include "lobby/account/DlgRegisterWizard.h"
#include "lobby/shell/DlgAccountLogon.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/LobbyUnits.h"

namespace
{
// The logon dialog behind the mission's link.
class CAccountLogonLink : public ILogonDialogLink
{
public:
    ~CAccountLogonLink() override
    {
        if (m_Dialog.m_hWnd != nullptr)
            m_Dialog.DestroyWindow();
    }

    CWnd* GetDialogWnd() override { return &m_Dialog; }
    bool CreateDialogWindow(CWnd* pParentWnd) override
    {
        return m_Dialog.Create(IDD_DLG_ACCOUNT_LOGON, pParentWnd) != FALSE;
    }
    WORD BuildLogonRequest(BYTE* pcbBuffer, WORD wBufferSize, BYTE cbLogonFlags) override
    {
        return m_Dialog.BuildLogonRequest(pcbBuffer, wBufferSize, cbLogonFlags);
    }
    WORD BuildIdCardLogonRequest(BYTE* pcbBuffer, WORD wBufferSize, WCHAR szIdCard[ACCOUNT_IDCARD_LEN]) override
    {
        return m_Dialog.BuildIdCardLogonRequest(pcbBuffer, wBufferSize, szIdCard);
    }
    void SetBusyStatus(bool bBusy) override { m_Dialog.SetBusyStatus(bBusy); }
    void ShowErrorMessage(LPCWSTR pszText) override { m_Dialog.ShowErrorMessage(pszText); }
    void PerformLogon(bool bGo) override { m_Dialog.PerformLogon(bGo); }
    void GetLogonServer(WCHAR szServer[ACCOUNT_SERVER_LEN]) override
    {
        lstrcpynW(szServer, m_Dialog.GetLogonServer(), ACCOUNT_SERVER_LEN);
    }
    void GetLogonPassword(WCHAR szPassword[ACCOUNT_PASSWORD_LEN]) override
    {
        lstrcpynW(szPassword, m_Dialog.GetPassword(), ACCOUNT_PASSWORD_LEN);
    }

private:
    CDlgAccountLogon m_Dialog;
};
} // namespace

ILogonDialogLink* CAccountDialogKit::CreateLogonDialog()
{
    return new CAccountLogonLink;
}

IRegisterWizardLink* CAccountDialogKit::CreateRegisterWizard()
{
    return new CDlgRegisterWizard;
}

IPhoneVerifyLink* CAccountDialogKit::CreatePhoneVerify()
{
    return new CDlgPhoneVerify;
}

INT_PTR CAccountDialogKit::RunSecurityCard(DWORD dwCardSeed)
{
    return RunSecurityCardDialog(dwCardSeed);
}

INT_PTR CAccountDialogKit::RunIdentityCheck(WCHAR szIdCard[ACCOUNT_IDCARD_LEN])
{
    return RunIdentityCheckDialog(szIdCard);
}

int CAccountDialogKit::ShowMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    // A dialog whose window is not made (or already gone) cannot own the box.
    CInformation information(pOwner != nullptr && pOwner->m_hWnd != nullptr ? pOwner : nullptr);
    return information.ShowMessageBox(pszText, uType, nElapse);
}

// Fetched into Facet's custom-face cache unless it is there already.
void CAccountDialogKit::PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL)
{
    if (CCustomFaceManager* pManager = CCustomFaceManager::GetInstance())
        pManager->PreLoadCustomFace(dwUserID, dwCustomID, pszFaceURL);
}

void CAccountDialogKit::OpenHomePage(LPCWSTR pszURL)
{
    if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
        pFrame->OpenBrowserPage(pszURL, 0);
}

void CAccountDialogKit::QueueLobbyDownload()
{
    if (CLobbyUnits* pLobbyUnits = CLobbyUnits::GetInstance())
        pLobbyUnits->QueueClientDownload(L"游戏大厅", L"Quenby.exe", 0, 0);
}
