#include <windows.h>

#include "lobby-controls/web/WebSupport.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"

namespace CommonkitWeb
{

HINSTANCE ModuleHandle()
{
    HMODULE hModule = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ModuleHandle), &hModule);
    return hModule;
}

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
