// Resource ids of the web page.
#pragma once

#define IDD_WEB_PROMO           350
