#include <windows.h>

#include "game-frame/skeleton/ClientControlModule.h"

#include "shared/ComponentLoader.h"

namespace
{
bool IsBareFileName(LPCWSTR pszName)
{
    if (pszName == nullptr || pszName[0] == 0)
        return false;
    for (LPCWSTR p = pszName; *p != 0; ++p)
    {
        if (*p == L'\\' || *p == L'/' || *p == L':')
            return false;
    }
    return true;
}
} // namespace

CClientControlModule::CClientControlModule(ReleaseMode mode) : m_Mode(mode) {}

CClientControlModule::~CClientControlModule()
{
    if (m_Mode == ReleaseMode::DeleteWindowThenFree)
        Release();
}

bool CClientControlModule::Load(LPCWSTR pszModuleFile, CWnd* pViewWnd)
{
    if (m_bLoadTried)
        return HasControlWnd();
    m_bLoadTried = true;
    if (!IsBareFileName(pszModuleFile) || CWnd::HandleOf(pViewWnd) == nullptr)
        return false;
    const HMODULE hModule = KivLoaderDetail::LoadFromProgramFolder(pszModuleFile);
    if (hModule == nullptr)
        return false;
    auto pfnCreate = reinterpret_cast<PCREATE_CLIENT_CONTROL>(
        reinterpret_cast<void*>(::GetProcAddress(hModule, CREATE_CLIENT_CONTROL_NAME)));
    CClientControlWnd* pControlWnd = pfnCreate != nullptr ? pfnCreate(pViewWnd) : nullptr;
    if (pControlWnd == nullptr || pControlWnd->GetSafeHwnd() == nullptr)
    {
        // A window object without its window is the module's to free: we cannot tell how
        // it was made, so it stays, and so does the module its code lives in.
        if (pControlWnd == nullptr)
            ::FreeLibrary(hModule);
        return false;
    }
    pControlWnd->ShowWindow(SW_HIDE);
    m_hModule = hModule;
    m_pControlWnd = pControlWnd;
    m_hControlWnd = pControlWnd->GetSafeHwnd();
    return true;
}

void CClientControlModule::Release()
{
    // The object's code is the module's: delete it before the module goes.
    delete m_pControlWnd;
    m_pControlWnd = nullptr;
    m_hControlWnd = nullptr;
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
}

CClientControlWnd* CClientControlModule::GetControlWnd() const
{
    if (m_pControlWnd == nullptr || !::IsWindow(m_hControlWnd))
        return nullptr;
    // A destroyed window's handle may be reused; the object must still be bound to it.
    if (CWnd::FromHandlePermanent(m_hControlWnd) != m_pControlWnd)
        return nullptr;
    return m_pControlWnd;
}

bool CClientControlModule::IsControlVisible() const
{
    const CClientControlWnd* pWnd = GetControlWnd();
    return pWnd != nullptr && pWnd->IsWindowVisible();
}

bool CClientControlModule::ToggleControlWnd(bool bRefreshOnShow)
{
    CClientControlWnd* pWnd = GetControlWnd();
    if (pWnd == nullptr)
        return false;
    if (pWnd->IsWindowVisible())
    {
        pWnd->ShowWindow(SW_HIDE);
        return true;
    }
    pWnd->ShowWindow(SW_SHOW);
    if (bRefreshOnShow)
        pWnd->OnRefreshControl();
    return true;
}

bool CClientControlModule::GameStatusChange(bool bFreeStatus)
{
    CClientControlWnd* pWnd = GetControlWnd();
    if (pWnd != nullptr)
        pWnd->OnGameStatusChange(bFreeStatus);
    return pWnd != nullptr;
}

bool CClientControlModule::ControlResult(const tagControlRecord22* pRecord)
{
    CClientControlWnd* pWnd = GetControlWnd();
    if (pWnd != nullptr)
        pWnd->OnControlResult(pRecord);
    return pWnd != nullptr;
}

bool CClientControlModule::StockInfo(const tagControlRecord24& record)
{
    CClientControlWnd* pWnd = GetControlWnd();
    if (pWnd != nullptr)
        pWnd->OnStockInfo(&record);
    return pWnd != nullptr;
}

bool CClientControlModule::RefreshControl()
{
    CClientControlWnd* pWnd = GetControlWnd();
    if (pWnd != nullptr)
        pWnd->OnRefreshControl();
    return pWnd != nullptr;
}

bool CClientControlModule::UserControlList(const tagControlRecord73& record)
{
    CClientControlWnd* pWnd = GetControlWnd();
    if (pWnd != nullptr)
        pWnd->OnUserControlList(&record);
    return pWnd != nullptr;
}

bool CClientControlModule::StockValue(const tagControlRecord4& record)
{
    CClientControlWnd* pWnd = GetControlWnd();
    if (pWnd != nullptr)
        pWnd->OnStockValue(&record);
    return pWnd != nullptr;
}

bool CClientControlModule::UserControlUpdate(const tagControlRecord73& record)
{
    CClientControlWnd* pWnd = GetControlWnd();
    if (pWnd != nullptr)
        pWnd->OnUserControlUpdate(&record);
    return pWnd != nullptr;
}

bool CClientControlModule::UserInfoResult(const tagControlRecord74& record)
{
    CClientControlWnd* pWnd = GetControlWnd();
    if (pWnd != nullptr)
        pWnd->OnUserInfoResult(&record);
    return pWnd != nullptr;
}
