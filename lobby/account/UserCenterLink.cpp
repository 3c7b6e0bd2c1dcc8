#include <windows.h>

#include "lobby/account/UserCenterLink.h"

bool RunUserCenter(BYTE)
{
    return false;
}
