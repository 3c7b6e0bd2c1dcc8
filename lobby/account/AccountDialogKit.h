// Makes the logon mission's windows and carries what the mission does outside itself. Each
// operation may be replaced on its own: a test's kit (or a build without some dialog)
// derives from this one and hands it to the mission before the mission makes any window.
// The lobby's own operations are defined by the shell (lobby/shell/LobbyDialogKit.cpp):
// they reach the lobby's logon dialog, frame and downloads.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/account/AccountLinks.h"

class CAccountDialogKit
{
public:
    virtual ~CAccountDialogKit() = default;

    // Null when the build has no such dialog.
    virtual ILogonDialogLink* CreateLogonDialog();
    virtual IRegisterWizardLink* CreateRegisterWizard();
    virtual IPhoneVerifyLink* CreatePhoneVerify();
    // Modal. IDOK when the user answered the three card cells; anything else gives up.
    virtual INT_PTR RunSecurityCard(DWORD dwCardSeed);
    // Modal. IDOK with the identity-card number in szIdCard; anything else gives up.
    virtual INT_PTR RunIdentityCheck(WCHAR szIdCard[ACCOUNT_IDCARD_LEN]);

    // The skinned message box over pOwner (null: no owner); the pressed button.
    virtual int ShowMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse);
    virtual void PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL);
    virtual void OpenHomePage(LPCWSTR pszURL);
    virtual void QueueLobbyDownload();
};
