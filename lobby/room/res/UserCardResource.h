// Resource ids of the user tip over the table grid and of the user card of the room.
#pragma once

#define IDD_USER_TIP                3014
#define IDD_USER_INFO_CARD          3018
