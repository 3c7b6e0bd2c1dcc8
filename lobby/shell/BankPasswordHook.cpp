// The one place the bank's opening asks for a first bank password.
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/FoyerBank.h"

bool SetFirstBankPassword(CFoyerFrame&)
{
    // No dialog yet: the safe logon then answers with the server's text.
    return true;
}
