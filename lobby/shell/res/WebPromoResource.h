// Resource ids of the web page and of the dormant announcement panels.
#pragma once

#define IDD_WEB_PROMO           350
