// The registration wizard (template 424): six pages that gather the new account, let the
// logon server check the account and the nickname, and build the registration the logon
// mission sends. Modeless and top-level; the mission keeps it, Cancel only hides it.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/account/RegisterPages.h"
#include "lobby/account/AccountLinks.h"
#include "shared/RegisterRecords.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

#include <string>

class CDlgRegisterWizard : public CSkinDialog, public IRegisterWizardLink
{
public:
    static constexpr int kWindowWidth = 494;
    static constexpr int kWindowHeight = 408;
    static constexpr int kPageCount = 6;
    static constexpr UINT kReplyElapse = 60;
    static constexpr POINT kCloseButtonFromTopRight = {25, 5};

    CDlgRegisterWizard();
    ~CDlgRegisterWizard() override;

    // IRegisterWizardLink.
    CWnd* GetDialogWnd() override { return this; }
    // Top-level whatever the parent: it stays up while the logon dialog is hidden.
    bool CreateDialogWindow(CWnd* pParentWnd) override;
    WORD GetRegisterData(BYTE* pcbBuffer, WORD wBufferSize, BYTE cbLogonFlags) override;
    WORD GetAccountCheckData(BYTE* pcbBuffer, WORD wBufferSize) override;
    WORD GetNickNameCheckData(BYTE* pcbBuffer, WORD wBufferSize) override;
    bool OnAccountCheckResult(const CWireMessage& message) override;
    bool OnNickNameCheckResult(const CWireMessage& message) override;
    void OnRegisterSuccess() override;
    void LockWizardButtons(bool bLock) override;
    void SetAccountChecking(bool bBusy) override;
    void SetNickNameChecking(bool bBusy) override;
    void ShowErrorBox(LPCWSTR pszText) override;

    void ShowWizardPage(int nStep);
    void OnWizardNext();
    void OnWizardBack();
    int GetCurrentStep() const { return m_nCurrentStep; }
    CDlgRegisterPage* GetPage(int nStep) const;

    // The check buttons of the account page.
    void OnAccountCheck();
    void OnNickNameCheck();

    // The skinned box over the wizard; tests replace it.
    virtual int ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse);

    CDlgRegisterWelcome m_DlgWelcome;
    CDlgRegisterAccounts m_DlgAccounts;
    CDlgRegisterPersonal m_DlgPersonal;
    CDlgRegisterPassword m_DlgPassword;
    CDlgRegisterProgress m_DlgProgress;
    CDlgRegisterFinish m_DlgFinish;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;
    // The skinned frame lays the caption buttons out at every size change; the close button
    // is then moved to the wizard's own place.
    void OnSize(UINT nType, int cx, int cy) override;
    void OnOK() override {}
    void OnCancel() override;
    void OnClose() override;

    // What the wizard asks of the logon mission; tests replace them.
    virtual bool MissionStartAccountCheck();
    virtual bool MissionStartNickCheck();
    virtual bool MissionStartRegister();
    virtual void MissionOpenLogon();
    virtual void MissionConcludeLogon();

private:
    void EnableItem(int nID, bool bEnable);
    void EnableCloseButton(bool bEnable);
    void SetChecking(int nButtonID, LPCWSTR pszIdle, bool bBusy);
    // Shows the server's text when there is one and lets the user go on.
    void ShowReplyText(const std::wstring& text);
    void PlaceCloseButton(int nWidth);
    WORD WriteCheckName(BYTE* pcbBuffer, WORD wBufferSize, LPCWSTR pszName) const;

    int m_nCurrentStep = 0;
    CDlgRegisterPage* m_pPages[kPageCount];
    CSkinButton m_btBack;
    CSkinButton m_btNext;
    CSkinButton m_btCancel;
};
