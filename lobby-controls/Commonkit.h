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

#include "lobby-controls/chat/ChatControl.h"
#include "lobby-controls/chat/RichEditMessage.h"
#include "lobby-controls/companion/UserInformation.h"
#include "lobby-controls/expression/Expression.h"
#include "lobby-controls/expression/ExpressionControl.h"
#include "lobby-controls/information/Information.h"
#include "lobby-controls/information/InformationLayout.h"
#include "lobby-controls/password/PasswordControl.h"
#include "lobby-controls/password/PasswordKeyLayout.h"
#include "lobby-controls/password/PasswordKeyboard.h"
#include "lobby-controls/tray/SystemTrayIcon.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby-controls/userlist/UserListControl.h"
#include "lobby-controls/web/DownLoadSink.h"
#include "lobby-controls/web/FlashControl.h"
#include "lobby-controls/web/WebAddress.h"
#include "lobby-controls/web/WebBrowser.h"
#include "lobby-controls/web/WebMessage.h"
#include "lobby-controls/web/WebPublicize.h"
