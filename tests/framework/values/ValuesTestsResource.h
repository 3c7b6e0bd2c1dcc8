#pragma once
// Resource ids of the framework value tests.
#define IDS_VALUES_PLAIN 101
#define IDS_VALUES_CHINESE 102
#define IDS_VALUES_FORMAT 103
#define IDS_VALUES_LONG 118   // another block of the string table
#define IDS_VALUES_ABSENT 119 // in that block, never defined
#define IDB_VALUES_INDEX 201
#define IDR_VALUES_ALPHA 301
