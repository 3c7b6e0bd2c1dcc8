// Everything Wares.dll exports: the items and their manager, the item bar, the buy dialog
// and the horn dialog.
#pragma once

#include "items/DlgBuyProperty.h"
#include "items/DlgTrumpetItem.h"
#include "items/WaresCtrl.h"
#include "items/WaresItem.h"
#include "items/WaresItems.h"
#include "items/WaresManager.h"
#include "items/WaresSink.h"
