// Commonkit umbrella header: the lobby's shared controls.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/CommonkitApi.h"

#include "lobby-controls/mission/GateTable.h"
#include "lobby-controls/mission/IcmpPing.h"
#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby-controls/mission/MissionManager.h"
#include "lobby-controls/mission/MissionSocket.h"
