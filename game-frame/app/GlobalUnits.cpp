#include <windows.h>

#include "game-frame/app/GlobalUnits.h"

#include "platform/framework/WinApp.h"

CGlobalUnits* CGlobalUnits::m_pGlobalUnits = nullptr;

namespace
{
constexpr UINT kModuleBuckets = 17;
} // namespace

CGlobalUnits::CGlobalUnits()
{
    DefaultParameter();
    m_GlobalModules.InitHashTable(kModuleBuckets);
    if (m_pGlobalUnits == nullptr)
        m_pGlobalUnits = this;
}

CGlobalUnits::~CGlobalUnits()
{
    // The modules are borrowed: their owners release them.
    m_GlobalModules.RemoveAll();
    if (GetKernelEnvironment() == this)
        SetKernelEnvironment(nullptr);
    if (m_pGlobalUnits == this)
        m_pGlobalUnits = nullptr;
}

bool CGlobalUnits::InitGlobalUnits()
{
    LoadParameter();
    m_SkinResourceManager.SetSkinResource(m_SkinRenderInfo);
    // The kernel looks chat expressions up by index: the list must be there before chat.
    // Loading appends, so a second start of the units reads it no more.
    if (m_ExpressionManager.GetExpressionCount() == 0)
        m_ExpressionManager.LoadExpression();

    if (!m_ClientKernelHelper.LoadComponent())
        return false;
    if (!m_FaceItemControlHelper.LoadComponent())
        return false;
    if (!m_GameLevelParserHelper.LoadComponent())
        return false;
    if (!m_UserOrderParserHelper.LoadComponent())
        return false;

    RegisterGlobalModule(GLOBAL_MODULE_CLIENT_KERNEL, m_ClientKernelHelper.GetInterface());
    RegisterGlobalModule(GLOBAL_MODULE_FACE_CONTROL, m_FaceItemControlHelper.GetInterface());
    RegisterGlobalModule(GLOBAL_MODULE_LEVEL_PARSER, m_GameLevelParserHelper.GetInterface());

    m_UserItemElement.SetUserOrderParser(m_UserOrderParserHelper.GetInterface());
    m_UserItemElement.SetFaceItemControl(m_FaceItemControlHelper.GetInterface());

    SetKernelEnvironment(this);
    CWinApp* pApp = AfxGetApp();
    LPCWSTR pszCommandLine = pApp != nullptr && pApp->m_lpCmdLine != nullptr ? pApp->m_lpCmdLine : L"";
    return m_ClientKernelHelper->InitClientKernel(pszCommandLine);
}

bool CGlobalUnits::UnInitGlobalUnits()
{
    SaveParameter();
    // Their registrations go with them: nobody may reach a released module by its id.
    m_GlobalModules.RemoveKey(GLOBAL_MODULE_CLIENT_KERNEL);
    m_GlobalModules.RemoveKey(GLOBAL_MODULE_FACE_CONTROL);
    m_GlobalModules.RemoveKey(GLOBAL_MODULE_LEVEL_PARSER);
    m_GlobalModules.RemoveKey(GLOBAL_MODULE_USER_MANAGER);
    m_UserItemElement.SetFaceItemControl(nullptr);
    m_UserItemElement.SetUserOrderParser(nullptr);
    m_ClientKernelHelper.CloseComponent();
    if (GetKernelEnvironment() == this)
        SetKernelEnvironment(nullptr);
    m_FaceItemControlHelper.CloseComponent();
    m_GameLevelParserHelper.CloseComponent();
    // The order parser too: left to the destructor it would be released while the library
    // unloads, after Rosterly may have gone.
    m_UserOrderParserHelper.CloseComponent();
    return true;
}

bool CGlobalUnits::RegisterGlobalModule(WORD wModuleID, IUnknownEx* pIUnknownEx)
{
    if (wModuleID == 0 || pIUnknownEx == nullptr)
        return false;
    IUnknownEx* pRegistered = nullptr;
    if (m_GlobalModules.Lookup(wModuleID, pRegistered))
        return false;
    m_GlobalModules.SetAt(wModuleID, pIUnknownEx);
    return true;
}

bool CGlobalUnits::UnRegisterGlobalModule(WORD wModuleID, IUnknownEx* pIUnknownEx)
{
    IUnknownEx* pRegistered = nullptr;
    if (!m_GlobalModules.Lookup(wModuleID, pRegistered) || pRegistered != pIUnknownEx)
        return false;
    return m_GlobalModules.RemoveKey(wModuleID) != FALSE;
}

void* CGlobalUnits::QueryGlobalModule(WORD wModuleID, REFGUID Guid, DWORD dwQueryVer)
{
    IUnknownEx* pRegistered = nullptr;
    if (!m_GlobalModules.Lookup(wModuleID, pRegistered) || pRegistered == nullptr)
        return nullptr;
    return pRegistered->QueryInterface(Guid, dwQueryVer);
}
