// Resource ids of the user search window and its pictures.
#pragma once

#define IDD_USER_SEARCH         414
#define IDB_SEARCH_PICTURE      417
#define IDB_SEARCH_USER_ICONS   419   // 20-pixel cells, magenta transparent

#define IDC_SEARCH_ROOM         1031
#define IDC_SEARCH_REMOTE       1032
#define IDC_SEARCH_BY_ID        1033
#define IDC_SEARCH_LABEL        1034
#define IDC_SEARCH_PICTURE      1035
#define IDC_SEARCH_REMOTE_LIST  1036
#define IDC_SEARCH_LOCAL_LIST   1037
#define IDC_SEARCH_GAME_ID      1024
#define IDC_SEARCH_NICKNAME     1058
