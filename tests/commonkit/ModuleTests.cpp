// Commonkit.dll joins the framework's resource chain when it loads.
#include <winsock2.h>
#include <windows.h>

#include "platform/framework/ModuleState.h"

#include <gtest/gtest.h>

TEST(CommonkitModule, ItsResourcesAreFoundFromTheHost)
{
    const HMODULE commonkit = GetModuleHandleW(L"Commonkit.dll");
    ASSERT_NE(nullptr, commonkit);
    EXPECT_GE(AfxGetExtensionModuleCount(), 1);
    // The test program has no version resource of its own; the chain finds
    // the library's.
    ASSERT_EQ(nullptr, FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION));
    EXPECT_EQ(commonkit, AfxFindResourceHandle(MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION));
}
