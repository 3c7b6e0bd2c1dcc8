// Veneer umbrella header: every skinned control of the library.
#pragma once

#include <windows.h>

#include "ui/skin/VeneerApi.h"
#include "ui/skin/DialogTemplate.h"
#include "ui/skin/Encircle.h"
#include "ui/skin/SkinResourceManager.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinButton.h"

#include "ui/skin/SkinEdit.h"
#include "ui/skin/SkinComboBox.h"
#include "ui/skin/SkinHyperLink.h"
#include "ui/skin/SkinListCtrl.h"
#include "ui/skin/SkinHeaderCtrl.h"
#include "ui/skin/SkinMenu.h"
#include "ui/skin/SkinTabCtrl.h"
#include "ui/skin/SkinSplitter.h"
#include "ui/skin/SkinScrollBar.h"
#include "ui/skin/SkinRichEdit.h"
#include "ui/skin/DataObject.h"
