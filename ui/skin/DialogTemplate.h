// Reading dialog templates (DIALOG and DIALOGEX resources) and converting dialog units to
// pixels the way the skinned dialogs lay themselves out.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/skin/VeneerApi.h"

struct tagDialogItemTemplate
{
    DWORD dwHelpID;    // 0 in the classic layout
    DWORD dwExStyle;
    DWORD dwStyle;
    short x;
    short y;
    short cx;
    short cy;
    DWORD dwID;        // a classic item's 16-bit id is widened without sign (0xFFFF stays)
};

struct tagDialogTemplateInfo
{
    bool bExtended = false;   // DIALOGEX layout (signature 0xFFFF)
    DWORD dwHelpID = 0;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    bool bHasMenu = false;    // the menu field names a menu (by ordinal or by name)
    std::wstring strTitle;
    bool bHasFont = false;    // DS_SETFONT: the fields below were read
    WORD wPointSize = 0;
    WORD wWeight = 0;         // extended layout only
    BYTE cbItalic = 0;        // extended layout only
    BYTE cbCharSet = 0;       // extended layout only
    std::wstring strFaceName;
    std::vector<tagDialogItemTemplate> Items;
};

// Reads the header and every item. False, with info cleared, when the data ends before
// the template does or a field cannot be what the layout says (nothing past cbSize is
// read).
VENEER_API bool ReadDialogTemplate(const void* pData, size_t cbSize, tagDialogTemplateInfo& info);

// Loads the RT_DIALOG resource of the module and reads it.
VENEER_API bool LoadDialogTemplate(HINSTANCE hInstance, LPCWSTR pszTemplate, tagDialogTemplateInfo& info);

// Base units of a font: cx from the width of the 52 Latin letters ((width / 26 + 1) / 2),
// cy its character height. {0, 0} without a DC or font.
VENEER_API SIZE MeasureDialogBaseUnits(HDC hDC, HFONT hFont);

// u * cx / 4 and v * cy / 8, rounded half up, truncated to whole pixels.
VENEER_API int DialogUnitToPixelX(int nUnits, int cxBase);
VENEER_API int DialogUnitToPixelY(int nUnits, int cyBase);
