// The one place the bank's opening asks for a first bank password.
#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgCompleteBank.h"
#include "lobby/shell/FoyerBank.h"
#include "lobby/shell/FoyerFrame.h"

bool SetFirstBankPassword(CFoyerFrame& frame)
{
    // True only once the server took the new password; the bank then opens.
    return RunCompleteBank(frame.GetMissionManager());
}
