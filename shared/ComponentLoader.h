#pragma once
// Loads a component library by file name, asks its factory for one interface,
// and owns both for as long as the loader lives. Each use is a named class
// that fixes the identifier, version, module file and factory name:
//
//   class CFooHelper : public CComponentLoader<IFoo>
//   {
//   public:
//       CFooHelper() : CComponentLoader(IID_IFoo, KIV_INTERFACE_VERSION, L"Foo.dll", "CreateFoo") {}
//   };
#include <windows.h>

#include <type_traits>

#include "shared/IUnknownEx.h"

namespace KivLoaderDetail
{
template <class CHAR_T>
inline void CopyCut(WCHAR* target, int capacity, const CHAR_T* source)
{
    int n = 0;
    if (source != nullptr)
    {
        for (; n < capacity - 1 && source[n] != 0; ++n)
            target[n] = static_cast<WCHAR>(static_cast<std::make_unsigned_t<CHAR_T>>(source[n]));
    }
    target[n] = 0;
}

inline void CopyCut(CHAR* target, int capacity, const CHAR* source)
{
    int n = 0;
    if (source != nullptr)
    {
        for (; n < capacity - 1 && source[n] != 0; ++n)
            target[n] = source[n];
    }
    target[n] = 0;
}

// "prefix%ssuffix" with the argument put in, cut to the field; a fixed pattern
// needs no printf, and nothing a module threw at us is taken as a format.
inline void FormatCut(WCHAR* target, int capacity, LPCWSTR pattern, LPCWSTR argument)
{
    int n = 0;
    for (LPCWSTR p = pattern; *p != 0 && n < capacity - 1; ++p)
    {
        if (p[0] == L'%' && p[1] == L's')
        {
            for (LPCWSTR a = argument; a != nullptr && *a != 0 && n < capacity - 1; ++a)
                target[n++] = *a;
            ++p;
            continue;
        }
        target[n++] = *p;
    }
    target[n] = 0;
}

// A bare file name (no folder, no drive) is looked for in the running program's
// folder only: the standard search would also try the current directory.
inline HMODULE LoadFromProgramFolder(LPCWSTR moduleName)
{
    bool bare = moduleName[0] != 0;
    for (LPCWSTR p = moduleName; *p != 0; ++p)
    {
        if (*p == L'\\' || *p == L'/' || *p == L':')
            bare = false;
    }
    if (!bare)
        return LoadLibraryExW(moduleName, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);

    WCHAR path[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(nullptr, path, ARRAYSIZE(path));
    if (length == 0 || length >= ARRAYSIZE(path))
        return nullptr;
    while (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/')
        --length;
    size_t nameLength = 0;
    while (moduleName[nameLength] != 0)
        ++nameLength;
    if (length + nameLength + 1 > ARRAYSIZE(path))
        return nullptr;
    for (size_t i = 0; i <= nameLength; ++i)
        path[length + i] = moduleName[i];
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
} // namespace KivLoaderDetail

template <class IFACE>
class CComponentLoader
{
protected:
    const GUID* m_pGuid;             // the caller's constant; must outlive the loader
    DWORD m_dwVersion;
    CHAR m_szFactoryName[32];
    WCHAR m_szModuleName[MAX_PATH];  // as given; see LoadFromProgramFolder
    HINSTANCE m_hModule = nullptr;
    IFACE* m_pInterface = nullptr;
    WCHAR m_szErrorDescribe[128];

public:
    CComponentLoader(REFGUID guid, DWORD version, LPCWSTR moduleName, LPCSTR factoryName)
        : m_pGuid(&guid), m_dwVersion(version)
    {
        KivLoaderDetail::CopyCut(m_szFactoryName, ARRAYSIZE(m_szFactoryName), factoryName);
        KivLoaderDetail::CopyCut(m_szModuleName, ARRAYSIZE(m_szModuleName), moduleName);
        m_szErrorDescribe[0] = 0;
    }
    CComponentLoader(const CComponentLoader&) = delete;
    CComponentLoader& operator=(const CComponentLoader&) = delete;
    ~CComponentLoader() { CloseComponent(); }

    IFACE* GetInterface() const { return m_pInterface; }
    IFACE* operator->() const { return m_pInterface; }
    LPCWSTR GetErrorDescribe() const { return m_szErrorDescribe; }

    // Never throws: every failure is the false result and the failure text.
    // After a failure past the module load the module stays loaded until
    // CloseComponent, as the owner may still want to look at it.
    bool LoadComponent()
    {
        CloseComponent();

        WCHAR factoryName[ARRAYSIZE(m_szFactoryName)];
        KivLoaderDetail::CopyCut(factoryName, ARRAYSIZE(factoryName), m_szFactoryName);

        try
        {
            m_hModule = KivLoaderDetail::LoadFromProgramFolder(m_szModuleName);
            if (m_hModule == nullptr)
                return Fail(L"“%s”模块加载失败", m_szModuleName);

            FARPROC proc = GetProcAddress(m_hModule, m_szFactoryName);
            if (proc == nullptr)
                return Fail(L"找不到组件创建函数“%s”", factoryName);

            // Through void(*)() so the compiler does not object to the cast.
            auto factory = reinterpret_cast<PKIV_COMPONENT_FACTORY>(
                reinterpret_cast<void (*)()>(proc));
            void* created = factory(*m_pGuid, m_dwVersion);
            if (created == nullptr)
                return Fail(L"调用函数“%s”生成对象失败", factoryName);

            m_pInterface = static_cast<IFACE*>(created);
            return true;
        }
        catch (LPCWSTR text)
        {
            return Fail(L"由于“%s”，组件创建失败", text);
        }
        catch (LPCSTR text)
        {
            // Cut before converting: 127 bytes never give more than 127 characters.
            constexpr int kChars = ARRAYSIZE(m_szErrorDescribe) - 1;
            WCHAR wide[kChars + 1];
            int bytes = 0;
            while (text != nullptr && bytes < kChars && text[bytes] != 0)
                ++bytes;
            int n = bytes > 0 ? MultiByteToWideChar(CP_ACP, 0, text, bytes, wide, kChars) : 0;
            wide[n] = 0;
            return Fail(L"由于“%s”，组件创建失败", wide);
        }
        catch (...)
        {
            return Fail(L"组件创建函数“%s”产生未知异常错误，组件创建失败", factoryName);
        }
    }

    // The interface goes before the module: its Release runs code of that module.
    bool CloseComponent()
    {
        static_assert(std::is_base_of_v<IUnknownEx, IFACE>, "components derive from IUnknownEx");
        m_szErrorDescribe[0] = 0;
        if (m_pInterface != nullptr)
        {
            IFACE* component = m_pInterface;
            m_pInterface = nullptr;
            component->Release();
        }
        if (m_hModule != nullptr)
        {
            FreeLibrary(m_hModule);
            m_hModule = nullptr;
        }
        return true;
    }

private:
    bool Fail(LPCWSTR pattern, LPCWSTR argument)
    {
        KivLoaderDetail::FormatCut(m_szErrorDescribe, ARRAYSIZE(m_szErrorDescribe), pattern, argument);
        return false;
    }
};
