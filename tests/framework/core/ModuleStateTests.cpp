// The resource module chain: current module first, then the program, then the libraries
// that registered, and what happens when a library leaves.
#include <windows.h>

#include "CoreTestIds.h"
#include "CoreTestSupport.h"
#include "platform/framework/CString.h"
#include "platform/framework/ModuleState.h"

namespace {

// Checks which module answers a resource lookup as the current module changes and libraries
// register or leave. The current module is one setting shared by the tests, so the fixture sets it
// to null, meaning the program itself, before and after each one. CResourceSwitch changes the same
// setting for a scope, while CExtensionModule adds a module to the searched chain. Registrations
// are compared with a count taken at the start of the test, because the resource library is
// already in the chain.
class ModuleStateTest : public LeakCheckTest
{
protected:
    void SetUp() override
    {
        LeakCheckTest::SetUp();
        m_hLibrary = CoreTest::ResourceLibrary();
        ASSERT_NE(m_hLibrary, nullptr) << "CoreTestRes.dll did not load";
        AfxSetResourceHandle(nullptr);
    }
    void TearDown() override
    {
        AfxSetResourceHandle(nullptr);
        LeakCheckTest::TearDown();
    }
    HINSTANCE m_hLibrary = nullptr;
};

TEST_F(ModuleStateTest, ResourcesAreFoundInChainOrder)
{
    HINSTANCE hExe = ::GetModuleHandleW(nullptr);
    struct Case
    {
        const char* what;
        HINSTANCE hCurrent;   // null: the program's own module
        // For RT_STRING this is the number of a block, not of a string. Strings are stored in
        // blocks of 16, so string 100 would be in block 100 / 16 + 1 = 7, which holds 96 to 111.
        UINT nID;
        LPCWSTR type;
        // Null where no module in the chain has the resource.
        HINSTANCE expected;
    };
    const Case cases[] = {
        {"a template in both: the program wins by default", nullptr, IDD_SHARED, RT_DIALOG, hExe},
        {"a template in both: the current module wins", m_hLibrary, IDD_SHARED, RT_DIALOG, m_hLibrary},
        {"only in the library: found through its registration", nullptr, IDD_DLL_ONLY, RT_DIALOG, m_hLibrary},
        {"only in the program, library current: the program is next", m_hLibrary, IDD_CONTROLS, RT_DIALOG, hExe},
        {"a string only in the library", nullptr, IDS_DLL_ONLY / 16 + 1, RT_STRING, m_hLibrary},
        {"nowhere", nullptr, 4321, RT_DIALOG, nullptr},
        {"nowhere, library current", m_hLibrary, 4321, RT_DIALOG, nullptr},
    };
    for (const Case& c : cases)
    {
        // Set anew for each row, so no row depends on the one before it.
        AfxSetResourceHandle(c.hCurrent);
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(c.nID), c.type), c.expected) << c.what;
    }
    EXPECT_EQ(AfxFindResourceHandle(nullptr, RT_DIALOG), nullptr) << "a null name finds nothing";
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_SHARED), nullptr), nullptr);
}

// Each switch remembers the module it replaced. Leaving the inner scope therefore brings back the
// library and not the program, although the program was the starting point.
TEST_F(ModuleStateTest, ScopedSwitchRestoresThePreviousModuleAndNests)
{
    HINSTANCE hExe = ::GetModuleHandleW(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), hExe);
    {
        CResourceSwitch outer(m_hLibrary);
        EXPECT_EQ(AfxGetResourceHandle(), m_hLibrary);
        {
            CResourceSwitch inner(hExe);
            EXPECT_EQ(AfxGetResourceHandle(), hExe);
        }
        EXPECT_EQ(AfxGetResourceHandle(), m_hLibrary);
    }
    EXPECT_EQ(AfxGetResourceHandle(), hExe);
}

TEST_F(ModuleStateTest, StringsOfTheValueClassesComeThroughTheChain)
{
    CString str;
    // The program is the current module and has no such string, so loading it proves that
    // LoadString searches the chain as well.
    ASSERT_TRUE(str.LoadString(IDS_DLL_ONLY));
    EXPECT_EQ(str, CString(L"游戏大厅 from the library"));
    EXPECT_FALSE(str.LoadString(4321));
}

TEST_F(ModuleStateTest, RegistrationRefusesBadInputAndDuplicates)
{
    const int nBefore = AfxGetExtensionModuleCount();
    CExtensionModule module;
    // A refused null leaves the object unused: the same object registers a real module below.
    EXPECT_FALSE(module.Init(nullptr));
    EXPECT_EQ(AfxGetExtensionModuleCount(), nBefore);

    // GetModuleHandleW adds no reference, so the handle must not be freed here.
    HINSTANCE hSelf = ::GetModuleHandleW(L"Trellis.dll");
    ASSERT_TRUE(module.Init(hSelf));
    EXPECT_FALSE(module.Init(hSelf)) << "a second Init of one registration";
    EXPECT_EQ(AfxGetExtensionModuleCount(), nBefore + 1);
    module.Term();
    // The second Term finds nothing registered and must not lower the count again.
    module.Term();
    EXPECT_EQ(AfxGetExtensionModuleCount(), nBefore);
}

// A library finds its own handle from an address of its code, whoever loaded it.
TEST_F(ModuleStateTest, ModuleOfAnAddressIsTheImageHoldingIt)
{
    EXPECT_EQ(AfxGetModuleOf(reinterpret_cast<const void*>(&AfxGetModuleOf)), ::GetModuleHandleW(L"Trellis.dll"));
    // The address of an exported function lies inside the library's image, which makes it a fit
    // probe for the lookup.
    const FARPROC pExport = ::GetProcAddress(m_hLibrary, "CoreTestRes_Module");
    ASSERT_NE(pExport, nullptr);
    EXPECT_EQ(AfxGetModuleOf(reinterpret_cast<const void*>(pExport)), m_hLibrary);
    EXPECT_EQ(AfxGetModuleOf(nullptr), nullptr);
}

// The library's own DllMain registers and unregisters it; while it is the current module
// and goes away, lookups fall back to the program instead of touching the unloaded image.
TEST_F(ModuleStateTest, UnloadedLibraryLeavesTheChain)
{
    // A second load name for the same file gives a separate module we may unload.
    WCHAR szPath[MAX_PATH];
    ::GetModuleFileNameW(m_hLibrary, szPath, MAX_PATH);
    WCHAR szCopy[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szCopy);
    lstrcatW(szCopy, L"CoreTestResCopy.dll");
    // FALSE lets the copy replace a file left by an earlier run.
    ASSERT_TRUE(::CopyFileW(szPath, szCopy, FALSE));

    // Taken before LoadLibraryW, so the increase of one is the registration made by the copy
    // itself while loading.
    const int nBefore = AfxGetExtensionModuleCount();
    HINSTANCE hCopy = ::LoadLibraryW(szCopy);
    ASSERT_NE(hCopy, nullptr);
    EXPECT_EQ(AfxGetExtensionModuleCount(), nBefore + 1);

    // Made current before it is unloaded, because the case of interest is the current module going
    // away.
    AfxSetResourceHandle(hCopy);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_SHARED), RT_DIALOG), hCopy);
    // The copy was loaded once, so this gives up its only reference and the image is unloaded.
    ASSERT_TRUE(::FreeLibrary(hCopy));
    EXPECT_EQ(AfxGetExtensionModuleCount(), nBefore);
    // Nobody reset the current module: the departure of the copy alone made it fall back to the
    // program.
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_DLL_ONLY), RT_DIALOG), m_hLibrary)
        << "the copy left; the original library still answers";
    ::DeleteFileW(szCopy);
}

} // namespace
