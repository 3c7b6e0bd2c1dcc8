// Component library for the loader tests: one good factory and factories
// that fail in each way a real library can.
#include <windows.h>

#include "tests/shared/LoaderFixture.h"

#include <new>

namespace
{
class CLoaderProbe : public ILoaderProbe
{
    GUID m_CreateGuid;
    DWORD m_dwCreateVersion;
    LONG* m_pReleaseCount = nullptr;
    BOOL* m_pModuleLoaded = nullptr;

public:
    CLoaderProbe(REFGUID guid, DWORD version) : m_CreateGuid(guid), m_dwCreateVersion(version) {}
    virtual ~CLoaderProbe() = default;

    void Release() override
    {
        if (m_pModuleLoaded != nullptr)
            *m_pModuleLoaded = GetModuleHandleW(L"LoaderFixtureA.dll") != nullptr;
        if (m_pReleaseCount != nullptr)
            ++*m_pReleaseCount;
        delete this;
    }

    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_ILoaderProbe))
            return static_cast<ILoaderProbe*>(this);
        if (InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IUnknownEx*>(this);
        return nullptr;
    }

    void SetReleaseProbe(LONG* releaseCount, BOOL* moduleLoaded) override
    {
        m_pReleaseCount = releaseCount;
        m_pModuleLoaded = moduleLoaded;
    }
    DWORD GetCreateVersion() override { return m_dwCreateVersion; }
    BOOL WasCreatedFor(REFGUID guid) override { return IsEqualGUID(guid, m_CreateGuid); }
};
} // namespace

KIV_COMPONENT_FACTORY void* CreateLoaderProbe(REFGUID guid, DWORD version)
{
    CLoaderProbe* probe = new (std::nothrow) CLoaderProbe(guid, version);
    if (probe == nullptr)
        return nullptr;
    void* answer = probe->QueryInterface(guid, version);
    if (answer == nullptr)
        probe->Release();
    return answer;
}

KIV_COMPONENT_FACTORY void* CreateNullObject(REFGUID, DWORD)
{
    return nullptr;
}

KIV_COMPONENT_FACTORY void* CreateWideThrower(REFGUID, DWORD)
{
    throw L"磁盘空间不足";
}

KIV_COMPONENT_FACTORY void* CreateLongThrower(REFGUID, DWORD)
{
    static WCHAR text[kLoaderFixtureLongTextChars + 1];
    for (int i = 0; i < kLoaderFixtureLongTextChars; ++i)
        text[i] = static_cast<WCHAR>(L'a' + i % 26);
    throw static_cast<const WCHAR*>(text);
}

KIV_COMPONENT_FACTORY void* CreateNarrowThrower(REFGUID, DWORD)
{
    throw "out of handles";
}

KIV_COMPONENT_FACTORY void* CreateOtherThrower(REFGUID, DWORD)
{
    throw 42;
}
