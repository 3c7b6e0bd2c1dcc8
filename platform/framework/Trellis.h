// Trellis umbrella header: every framework header.
#pragma once

#include <windows.h>

#include "platform/framework/TrellisApi.h"

#include "platform/framework/CString.h"
#include "platform/framework/Collections.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Geometry.h"
#include "platform/framework/Image.h"

#include "platform/framework/ModuleState.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Controls.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/RichEdit.h"
#include "platform/framework/Menu.h"
#include "platform/framework/CommonDialogs.h"
#include "platform/framework/OleControl.h"
