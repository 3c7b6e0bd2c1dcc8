// The whole of Rendrix.dll in one include.
#pragma once

#include "platform/rendrix/D3DDevice.h"
#include "platform/rendrix/D3DDirect.h"
#include "platform/rendrix/D3DDirectSource.h"
#include "platform/rendrix/D3DFont.h"
#include "platform/rendrix/D3DImage.h"
#include "platform/rendrix/D3DSound.h"
#include "platform/rendrix/LapseCount.h"
#include "platform/rendrix/RendrixApi.h"
#include "platform/rendrix/VirtualEngine.h"
