// Groundwork.dll in one include: the logged-on user's records, the remembered
// servers and the lobby options.
#pragma once

#include "platform-data/groundwork/CustomFaceInfo.h"
#include "platform-data/groundwork/GlobalServer.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/GroundworkApi.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform-data/groundwork/ProtectedText.h"
