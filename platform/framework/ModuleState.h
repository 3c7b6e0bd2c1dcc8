// Module state: the one place per process that says where resources come from.
//
// A resource (dialog template, string, bitmap, menu) is looked up in this order:
//   1. the current resource module (AfxSetResourceHandle, or a CResourceSwitch scope);
//   2. the program's own module (the EXE);
//   3. every extension module, in the order they registered (CExtensionModule::Init).
// The chain is process-wide because Trellis.dll is loaded once per process: a library that
// registers at load makes its templates and strings reachable from every other module.
#pragma once

#include <windows.h>

#include "platform/framework/TrellisApi.h"

class CWinApp;

// The program's module (the EXE). Set by the program entry; the EXE that loaded us otherwise.
TRELLIS_API HINSTANCE AfxGetInstanceHandle();
TRELLIS_API void AfxSetInstanceHandle(HINSTANCE hInstance);

// The current resource module: searched first by every lookup. Null resets it to the EXE.
TRELLIS_API HINSTANCE AfxGetResourceHandle();
TRELLIS_API void AfxSetResourceHandle(HINSTANCE hResource);

// The first module of the order above that holds the resource; null when none does.
TRELLIS_API HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

// Number of registered extension modules (tests and diagnostics).
TRELLIS_API int AfxGetExtensionModuleCount();

// Makes a module the current resource module for a scope and restores the previous one.
// Used where a library creates a dialog from its own template:
//     CResourceSwitch use(g_hModule);  dlg.Create(IDD_PANEL, pParent);
class TRELLIS_API CResourceSwitch
{
public:
    explicit CResourceSwitch(HINSTANCE hResource);
    ~CResourceSwitch();
    CResourceSwitch(const CResourceSwitch&) = delete;
    CResourceSwitch& operator=(const CResourceSwitch&) = delete;

private:
    HINSTANCE m_hPrevious;
};

// A library's registration in the chain. Typical DllMain:
//     static CExtensionModule s_Module;
//     DLL_PROCESS_ATTACH: if (!s_Module.Init(hModule)) return FALSE;
//     DLL_PROCESS_DETACH: s_Module.Term();
// Init refuses a null module and a second Init; Term is harmless when not registered.
// When the library unloads while it is the current resource module, the current module
// falls back to the EXE, so no lookup touches an unloaded image.
class TRELLIS_API CExtensionModule
{
public:
    CExtensionModule() = default;
    ~CExtensionModule();
    CExtensionModule(const CExtensionModule&) = delete;
    CExtensionModule& operator=(const CExtensionModule&) = delete;

    BOOL Init(HINSTANCE hModule);
    void Term();

    HINSTANCE m_hModule = nullptr;
    bool IsRegistered() const { return m_bRegistered; }

private:
    bool m_bRegistered = false;
};

// The whole DllMain of a library that only registers itself:
//     extern "C" BOOL WINAPI DllMain(HINSTANCE h, DWORD r, LPVOID) { return AfxExtensionDllMain(s_Module, h, r); }
// Attach turns off thread notices and registers (FALSE when that fails); detach leaves the chain.
TRELLIS_API BOOL AfxExtensionDllMain(CExtensionModule& module, HINSTANCE hInstance, DWORD dwReason);

// The module whose image holds the address (give a function of the caller's own module);
// null when none does. Keeps the module's reference count as it is.
TRELLIS_API HINSTANCE AfxGetModuleOf(const void* pAddress);

// The application object (see WinApp.h); null until one is constructed.
TRELLIS_API CWinApp* AfxGetApp();

namespace Trellis {
// Called by CWinApp's constructor and destructor.
TRELLIS_API void SetApp(CWinApp* pApp);
} // namespace Trellis
