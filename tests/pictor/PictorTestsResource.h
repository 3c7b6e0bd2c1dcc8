// Resource ids of Pictor's test programs (the pictures come from PictorTests.art).
#pragma once

#define IDB_TEST_PATTERN 301   // 16 x 12 pattern bitmap, magenta at (3,2) (4,2) (0,11)
#define IDP_TEST_BY_ID 310     // 6 x 5 pattern PNG with a numeric id
#define IDB_TEST_MISSING 399   // no such resource
