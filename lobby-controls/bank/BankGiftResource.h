// Resource ids of the bank's gift pane, gift log and gift receipt inside Commonkit.dll.
#pragma once

#define IDD_INSURE_TRANSFER 3011
#define IDD_INSURE_RECORD 3012
#define IDD_INSURE_DETAIL 3013

// The gift pane (the amount box and "刷新" are the deposit pane's IDC_INSURE_AMOUNT and
// IDC_INSURE_REFRESH).
#define IDC_TRANSFER_KIND 4009
#define IDC_TRANSFER_TARGET 1040
#define IDC_TRANSFER_MONEY 1041
#define IDC_TRANSFER_BY_MONEY 2043
#define IDC_TRANSFER_1M 2028
#define IDC_TRANSFER_5M 2027
#define IDC_TRANSFER_10M 2029
#define IDC_TRANSFER_50M 2030
#define IDC_TRANSFER_100M 2031
#define IDC_TRANSFER_GIVE 2004
#define IDC_TRANSFER_HIDDEN 2000

// The gift log: the day, the query, the page buttons and the rows' links.
#define IDC_RECORD_DAY 4010
#define IDC_RECORD_QUERY 4011
#define IDC_RECORD_FIRST 4012
#define IDC_RECORD_PREVIOUS 4013
#define IDC_RECORD_NEXT 4014
#define IDC_RECORD_LAST 2015
#define IDC_RECORD_GIVE_FIRST 200
#define IDC_RECORD_DETAIL_FIRST 300

// Pictures of the page buttons and the receipt's button.
#define IDB_RECORD_FIRST 3020
#define IDB_RECORD_LAST 3021
#define IDB_RECORD_PREVIOUS 3022
#define IDB_RECORD_NEXT 3023
#define IDB_DETAIL_OK 3024
