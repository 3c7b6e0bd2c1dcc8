#pragma once
// The interface of the component that LoaderFixtureA.dll creates.
#include <windows.h>

#include "shared/IUnknownEx.h"

// {3CF9052F-9E95-49F4-82C4-7357CA481986}
inline constexpr GUID IID_ILoaderProbe = {
    0x3CF9052F, 0x9E95, 0x49F4, {0x82, 0xC4, 0x73, 0x57, 0xCA, 0x48, 0x19, 0x86}};

struct ILoaderProbe : IUnknownEx
{
    // Release counts into *releaseCount and stores into *moduleLoaded whether
    // LoaderFixtureA.dll was still loaded when it ran.
    virtual void SetReleaseProbe(LONG* releaseCount, BOOL* moduleLoaded) = 0;
    // What the factory was called with.
    virtual DWORD GetCreateVersion() = 0;
    virtual BOOL WasCreatedFor(REFGUID guid) = 0;
};

constexpr int kLoaderFixtureLongTextChars = 200;
