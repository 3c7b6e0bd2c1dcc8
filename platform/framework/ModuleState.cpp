#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/framework/CString.h"
#include "platform/framework/ModuleState.h"

namespace {

// Process-wide; SRW locks need no initialisation, so DllMain of a library that loads
// before any of our constructors ran can still register.
SRWLOCK g_Lock = SRWLOCK_INIT;
HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResource = nullptr;
CWinApp* g_pApp = nullptr;

std::vector<HINSTANCE>& Chain()
{
    static std::vector<HINSTANCE>* s_pChain = new std::vector<HINSTANCE>;   // never freed:
    return *s_pChain;   // libraries unregister from DllMain, possibly after our statics died
}

HINSTANCE ExeModule()
{
    return g_hInstance ? g_hInstance : ::GetModuleHandleW(nullptr);
}

bool HasResource(HINSTANCE hModule, LPCWSTR lpszName, LPCWSTR lpszType)
{
    return hModule && ::FindResourceW(hModule, lpszName, lpszType) != nullptr;
}

HINSTANCE FindInChain(LPCWSTR lpszName, LPCWSTR lpszType)
{
    return AfxFindResourceHandle(lpszName, lpszType);
}

// The value classes (CString::LoadString, CBitmap::LoadBitmap) ask through this hook.
struct FinderInstaller
{
    FinderInstaller() { Trellis::SetResourceFinder(&FindInChain); }
} g_FinderInstaller;

} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    return ExeModule();
}

void AfxSetInstanceHandle(HINSTANCE hInstance)
{
    g_hInstance = hInstance;
}

HINSTANCE AfxGetResourceHandle()
{
    AcquireSRWLockShared(&g_Lock);
    HINSTANCE h = g_hResource;
    ReleaseSRWLockShared(&g_Lock);
    return h ? h : ExeModule();
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    AcquireSRWLockExclusive(&g_Lock);
    g_hResource = hResource;
    ReleaseSRWLockExclusive(&g_Lock);
}

HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType)
{
    if (!lpszName || !lpszType)
        return nullptr;
    HINSTANCE hCurrent = AfxGetResourceHandle();
    if (HasResource(hCurrent, lpszName, lpszType))
        return hCurrent;
    HINSTANCE hExe = ExeModule();
    if (hExe != hCurrent && HasResource(hExe, lpszName, lpszType))
        return hExe;

    AcquireSRWLockShared(&g_Lock);
    std::vector<HINSTANCE> modules = Chain();
    ReleaseSRWLockShared(&g_Lock);
    for (HINSTANCE h : modules)
    {
        if (h != hCurrent && h != hExe && HasResource(h, lpszName, lpszType))
            return h;
    }
    return nullptr;
}

int AfxGetExtensionModuleCount()
{
    AcquireSRWLockShared(&g_Lock);
    int n = static_cast<int>(Chain().size());
    ReleaseSRWLockShared(&g_Lock);
    return n;
}

CResourceSwitch::CResourceSwitch(HINSTANCE hResource)
{
    AcquireSRWLockExclusive(&g_Lock);
    m_hPrevious = g_hResource;
    g_hResource = hResource;
    ReleaseSRWLockExclusive(&g_Lock);
}

CResourceSwitch::~CResourceSwitch()
{
    AfxSetResourceHandle(m_hPrevious);
}

CExtensionModule::~CExtensionModule()
{
    Term();
}

BOOL CExtensionModule::Init(HINSTANCE hModule)
{
    if (!hModule || m_bRegistered)
        return FALSE;
    AcquireSRWLockExclusive(&g_Lock);
    Chain().push_back(hModule);
    ReleaseSRWLockExclusive(&g_Lock);
    m_hModule = hModule;
    m_bRegistered = true;
    return TRUE;
}

void CExtensionModule::Term()
{
    if (!m_bRegistered)
        return;
    AcquireSRWLockExclusive(&g_Lock);
    auto& chain = Chain();
    chain.erase(std::remove(chain.begin(), chain.end(), m_hModule), chain.end());
    if (g_hResource == m_hModule)
        g_hResource = nullptr;
    ReleaseSRWLockExclusive(&g_Lock);
    m_bRegistered = false;
}

BOOL AfxExtensionDllMain(CExtensionModule& module, HINSTANCE hInstance, DWORD dwReason)
{
    switch (dwReason)
    {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(hInstance);
        return module.Init(hInstance);
    case DLL_PROCESS_DETACH:
        module.Term();
        break;
    default:
        break;
    }
    return TRUE;
}

HINSTANCE AfxGetModuleOf(const void* pAddress)
{
    HMODULE hModule = nullptr;
    if (pAddress == nullptr)
        return nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(pAddress), &hModule);
    return static_cast<HINSTANCE>(hModule);
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

void Trellis::SetApp(CWinApp* pApp)
{
    g_pApp = pApp;
}
