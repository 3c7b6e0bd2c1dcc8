// Resource ids of the client download dialog. Its close button uses the close enquiry's
// bitmap (392), its progress strip the room's STATUS_LINE, its row cursor the frame's 130.
#pragma once

#define IDD_CLIENT_DOWNLOAD     211
#define IDI_CLIENT_DOWNLOAD     212
#define IDB_DOWNLOAD_BACK       213
#define IDB_DOWNLOAD_NEXT       215
#define IDB_DOWNLOAD_PREV       216
#define IDB_DOWNLOAD_CLOSE      392
#define IDC_DOWNLOAD_HAND       130

#define IDC_DOWNLOAD_PREV_PAGE  1065
#define IDC_DOWNLOAD_NEXT_PAGE  1067
#define IDC_DOWNLOAD_STOP       1012
#define IDC_DOWNLOAD_RETRY      1013
