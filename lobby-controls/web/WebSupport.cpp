/*
 * Finds a font for drawing text by returning the first valid handle from three sources; the handle
 * still belongs to its source, so callers must not delete it.
 */
#include <windows.h>

#include "lobby-controls/web/WebSupport.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"

namespace CommonkitWeb
{

HFONT SkinDefaultFont()
{
    if (CSkinResourceManager* pManager = CSkinResourceManager::GetInstance())
        if (HGDIOBJ hFont = pManager->GetDefaultFont().GetSafeHandle())
            return static_cast<HFONT>(hFont);
    if (HGDIOBJ hFont = CSkinDialog::m_SkinAttribute.m_DefaultFont.GetSafeHandle())
        return static_cast<HFONT>(hFont);
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace CommonkitWeb
