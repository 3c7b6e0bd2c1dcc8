#include "platform/glide/ImportPatch.h"

#include <psapi.h>

#include <vector>

namespace Glide {

namespace {

struct tagPatched
{
    void** pSlot;
    void* pSystem;
    void* pReplacement;
};

std::vector<tagPatched>& Patched()
{
    static std::vector<tagPatched> s_Patched;
    return s_Patched;
}

CRITICAL_SECTION& Lock()
{
    static CRITICAL_SECTION s_Lock = [] {
        CRITICAL_SECTION lock;
        ::InitializeCriticalSection(&lock);
        return lock;
    }();
    return s_Lock;
}

bool WriteSlot(void** pSlot, void* pValue)
{
    DWORD dwOld = 0;
    if (!::VirtualProtect(pSlot, sizeof(*pSlot), PAGE_READWRITE, &dwOld))
        return false;
    *pSlot = pValue;
    DWORD dwIgnored = 0;
    ::VirtualProtect(pSlot, sizeof(*pSlot), dwOld, &dwIgnored);
    ::FlushInstructionCache(::GetCurrentProcess(), pSlot, sizeof(*pSlot));
    return true;
}

template <class T>
const T* At(const BYTE* pBase, DWORD dwOffset)
{
    return reinterpret_cast<const T*>(pBase + dwOffset);
}

int RedirectModule(HMODULE hModule, const tagRedirect* pRedirects, int nCount)
{
    const BYTE* pBase = reinterpret_cast<const BYTE*>(hModule);
    const auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    if (pDos->e_magic != IMAGE_DOS_SIGNATURE)
        return 0;
    const auto* pNt = At<IMAGE_NT_HEADERS>(pBase, static_cast<DWORD>(pDos->e_lfanew));
    if (pNt->Signature != IMAGE_NT_SIGNATURE ||
        pNt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
        return 0;
    const IMAGE_DATA_DIRECTORY& directory = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0 || directory.Size == 0)
        return 0;
    int nChanged = 0;
    for (const auto* pImport = At<IMAGE_IMPORT_DESCRIPTOR>(pBase, directory.VirtualAddress); pImport->Name != 0;
         ++pImport)
    {
        if (::lstrcmpiA(At<char>(pBase, pImport->Name), "user32.dll") != 0 || pImport->FirstThunk == 0)
            continue;
        auto* pSlot = reinterpret_cast<void**>(const_cast<BYTE*>(pBase) + pImport->FirstThunk);
        for (; *pSlot != nullptr; ++pSlot)
            for (int i = 0; i < nCount; ++i)
                if (*pSlot == pRedirects[i].pSystem && WriteSlot(pSlot, pRedirects[i].pReplacement))
                {
                    Patched().push_back({pSlot, pRedirects[i].pSystem, pRedirects[i].pReplacement});
                    ++nChanged;
                    break;
                }
    }
    return nChanged;
}

} // namespace

int RedirectLoadedModules(const tagRedirect* pRedirects, int nCount, HMODULE hSkip)
{
    ::EnterCriticalSection(&Lock());
    std::vector<HMODULE> modules(256);
    DWORD cbNeeded = 0;
    while (::EnumProcessModules(::GetCurrentProcess(), modules.data(),
                                static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &cbNeeded) &&
           cbNeeded > modules.size() * sizeof(HMODULE))
        modules.resize(cbNeeded / sizeof(HMODULE));
    modules.resize(cbNeeded / sizeof(HMODULE));
    int nChanged = 0;
    for (HMODULE hModule : modules)
        if (hModule != nullptr && hModule != hSkip)
            nChanged += RedirectModule(hModule, pRedirects, nCount);
    ::LeaveCriticalSection(&Lock());
    return nChanged;
}

void RestoreRedirects()
{
    ::EnterCriticalSection(&Lock());
    for (const tagPatched& patched : Patched())
    {
        HMODULE hOwner = nullptr;
        if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                  reinterpret_cast<LPCWSTR>(patched.pSlot), &hOwner))
            continue;
        if (*patched.pSlot == patched.pReplacement)
            WriteSlot(patched.pSlot, patched.pSystem);
    }
    Patched().clear();
    ::LeaveCriticalSection(&Lock());
}

} // namespace Glide
