/*
 * Runs two modal account dialogs and returns DoModal's result; the identity check also copies out
 * the number.
 */
#include <winsock2.h>
#include <windows.h>

#include <cwchar>

#include "lobby/account/DlgMBCard.h"
#include "lobby/account/DlgPassPortID.h"

INT_PTR RunSecurityCardDialog(DWORD dwCardSeed)
{
    CDLGMBCard dialog(nullptr);
    dialog.SetCardSeed(dwCardSeed);
    return dialog.DoModal();
}

INT_PTR RunIdentityCheckDialog(WCHAR szIdCard[ACCOUNT_IDCARD_LEN])
{
    szIdCard[0] = L'\0';
    CDlgPassPortID dialog;
    const INT_PTR nResult = dialog.DoModal();
    if (nResult == IDOK)
    {
        std::wcsncpy(szIdCard, dialog.GetPassPortID(), ACCOUNT_IDCARD_LEN - 1);
        // wcsncpy adds no terminator when the text fills the whole count.
        szIdCard[ACCOUNT_IDCARD_LEN - 1] = L'\0';
    }
    return nResult;
}
