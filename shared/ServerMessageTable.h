#pragma once
// The messages of the logon server's links (main 1, logon; main 2, server list),
// each with its direction and size rule. Every program that speaks to the logon
// server, the stand-in server included, checks its messages against this table.
#include <windows.h>

#include "shared/wire/WireMessage.h"

const CWireMessageTable& GetServerMessageTable();
