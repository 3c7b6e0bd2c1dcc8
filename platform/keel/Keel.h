// The whole service core in one include.
#pragma once

#include "platform/keel/KeelApi.h"
#include "platform/keel/KivCommandLine.h"
#include "platform/keel/KivDataLocker.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivRegKey.h"
#include "platform/keel/KivService.h"
#include "platform/keel/KivThread.h"
