// The built-in area rows, in the order CAreaData adds them.
#pragma once

struct tagAreaRow
{
    WORD wAreaID;
    WORD wParentID;
    LPCWSTR pszName;
};

extern const tagAreaRow g_AreaRows[];
extern const INT g_nAreaRowCount;
