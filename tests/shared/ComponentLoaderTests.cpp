#include <windows.h>

#include "shared/ComponentLoader.h"
#include "tests/shared/LoaderFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr LPCWSTR kFixtureA = L"LoaderFixtureA.dll";

class CProbeHelper : public CComponentLoader<ILoaderProbe>
{
public:
    explicit CProbeHelper(LPCSTR factory = "CreateLoaderProbe", LPCWSTR module = kFixtureA,
                          DWORD version = KIV_INTERFACE_VERSION)
        : CComponentLoader(IID_ILoaderProbe, version, module, factory)
    {
    }
};

bool Loaded(LPCWSTR module)
{
    return GetModuleHandleW(module) != nullptr;
}

std::wstring ProgramFolder()
{
    WCHAR path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

class ComponentLoader : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(Loaded(kFixtureA)); }
};
} // namespace

TEST_F(ComponentLoader, CreatesTheComponentWithItsIdentifierAndVersion)
{
    CProbeHelper loader;
    EXPECT_EQ(nullptr, loader.GetInterface());
    ASSERT_TRUE(loader.LoadComponent()) << loader.GetErrorDescribe();
    EXPECT_STREQ(L"", loader.GetErrorDescribe());
    ASSERT_NE(nullptr, loader.GetInterface());
    EXPECT_EQ(loader.GetInterface(), loader.operator->());
    EXPECT_TRUE(Loaded(kFixtureA));

    EXPECT_EQ(KIV_INTERFACE_VERSION, loader->GetCreateVersion());
    EXPECT_TRUE(loader->WasCreatedFor(IID_ILoaderProbe));

    // The component answers by the version rule.
    EXPECT_NE(nullptr, loader->QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION));
    EXPECT_NE(nullptr, loader->QueryInterface(IID_ILoaderProbe, 0x06010000));
    EXPECT_EQ(nullptr, loader->QueryInterface(IID_ILoaderProbe, 0x06010200));
    EXPECT_EQ(nullptr, loader->QueryInterface(IID_ILoaderProbe, 0x06020100));

    EXPECT_TRUE(loader.CloseComponent());
    EXPECT_EQ(nullptr, loader.GetInterface());
    EXPECT_FALSE(Loaded(kFixtureA));

    // An older sub version asked for is served; the factory sees it unchanged.
    CProbeHelper older("CreateLoaderProbe", kFixtureA, 0x06010000);
    ASSERT_TRUE(older.LoadComponent()) << older.GetErrorDescribe();
    EXPECT_EQ(0x06010000u, older->GetCreateVersion());
}

TEST_F(ComponentLoader, EachFailureGivesFalseAndItsText)
{
    struct Case
    {
        LPCSTR factory;
        LPCWSTR module;
        DWORD version;
        LPCWSTR text;
        bool moduleStaysLoaded;
    } cases[] = {
        {"CreateMissing", kFixtureA, KIV_INTERFACE_VERSION, L"找不到组件创建函数“CreateMissing”", true},
        {"CreateNullObject", kFixtureA, KIV_INTERFACE_VERSION, L"调用函数“CreateNullObject”生成对象失败", true},
        {"CreateLoaderProbe", kFixtureA, 0x06010200, L"调用函数“CreateLoaderProbe”生成对象失败", true},
        {"CreateWideThrower", kFixtureA, KIV_INTERFACE_VERSION, L"由于“磁盘空间不足”，组件创建失败", true},
        {"CreateNarrowThrower", kFixtureA, KIV_INTERFACE_VERSION, L"由于“out of handles”，组件创建失败", true},
        {"CreateOtherThrower", kFixtureA, KIV_INTERFACE_VERSION,
         L"组件创建函数“CreateOtherThrower”产生未知异常错误，组件创建失败", true},
        {"CreateLoaderProbe", L"NoSuchModule.dll", KIV_INTERFACE_VERSION, L"“NoSuchModule.dll”模块加载失败", false},
        // exists, but its initialisation refuses
        {"CreateLoaderProbe", L"LoaderFixtureB.dll", KIV_INTERFACE_VERSION, L"“LoaderFixtureB.dll”模块加载失败", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factory);
        CProbeHelper loader(c.factory, c.module, c.version);
        EXPECT_FALSE(loader.LoadComponent());
        EXPECT_EQ(nullptr, loader.GetInterface());
        EXPECT_STREQ(c.text, loader.GetErrorDescribe());
        EXPECT_EQ(c.moduleStaysLoaded, Loaded(c.module));

        EXPECT_TRUE(loader.CloseComponent());
        EXPECT_STREQ(L"", loader.GetErrorDescribe());
        EXPECT_FALSE(Loaded(c.module));
    }
}

TEST_F(ComponentLoader, LoadingAgainFreesWhatTheFirstLoadLeft)
{
    {
        CProbeHelper loader("CreateMissing");
        EXPECT_FALSE(loader.LoadComponent());
        EXPECT_FALSE(loader.LoadComponent());
        EXPECT_STREQ(L"找不到组件创建函数“CreateMissing”", loader.GetErrorDescribe());
        loader.CloseComponent(); // one free must be enough
        EXPECT_FALSE(Loaded(kFixtureA));
    }
    {
        LONG releases = 0;
        BOOL loadedAtRelease = FALSE;
        CProbeHelper loader;
        ASSERT_TRUE(loader.LoadComponent());
        loader->SetReleaseProbe(&releases, &loadedAtRelease);
        ASSERT_TRUE(loader.LoadComponent());
        EXPECT_EQ(1, releases);
        EXPECT_TRUE(loadedAtRelease);
        EXPECT_NE(nullptr, loader.GetInterface());
        loader.CloseComponent();
        EXPECT_FALSE(Loaded(kFixtureA));
    }
}

TEST_F(ComponentLoader, ReleasesTheComponentBeforeFreeingItsModule)
{
    LONG releases = 0;
    BOOL loadedAtRelease = FALSE;
    CProbeHelper loader;
    ASSERT_TRUE(loader.LoadComponent());
    loader->SetReleaseProbe(&releases, &loadedAtRelease);

    EXPECT_TRUE(loader.CloseComponent());
    EXPECT_EQ(1, releases);
    EXPECT_TRUE(loadedAtRelease);
    EXPECT_FALSE(Loaded(kFixtureA));

    EXPECT_TRUE(loader.CloseComponent()); // nothing held: nothing released twice
    EXPECT_EQ(1, releases);
}

TEST_F(ComponentLoader, DestructionReleasesAndFrees)
{
    LONG releases = 0;
    BOOL loadedAtRelease = FALSE;
    {
        CProbeHelper loader;
        ASSERT_TRUE(loader.LoadComponent());
        loader->SetReleaseProbe(&releases, &loadedAtRelease);
    }
    EXPECT_EQ(1, releases);
    EXPECT_TRUE(loadedAtRelease);
    EXPECT_FALSE(Loaded(kFixtureA));
}

TEST_F(ComponentLoader, TextsAreCutToTheirFields)
{
    {
        SCOPED_TRACE("factory name cut to 31 characters");
        std::string name = "CreateAVeryLongFactoryNameThatGoesOnAndOn";
        CProbeHelper loader(name.c_str());
        EXPECT_FALSE(loader.LoadComponent());
        std::wstring cut(name.begin(), name.begin() + 31);
        EXPECT_EQ(L"找不到组件创建函数“" + cut + L"”", loader.GetErrorDescribe());
    }
    {
        SCOPED_TRACE("a thrown text longer than the failure field");
        CProbeHelper loader("CreateLongThrower");
        EXPECT_FALSE(loader.LoadComponent());
        std::wstring text = loader.GetErrorDescribe();
        ASSERT_EQ(127u, text.size());
        EXPECT_EQ(L"由于“abcdefghijklmnopqrstuvwxyzabc", text.substr(0, 32));
    }
    {
        SCOPED_TRACE("a module name that a format string would choke on");
        CProbeHelper loader("CreateLoaderProbe", L"%s%n%d.dll");
        EXPECT_FALSE(loader.LoadComponent());
        EXPECT_STREQ(L"“%s%n%d.dll”模块加载失败", loader.GetErrorDescribe());
    }
}

// The standard search would also find a library in the current directory; a
// bare name must only ever mean the program's own folder.
TEST_F(ComponentLoader, BareNamesLoadFromTheProgramFolderOnly)
{
    WCHAR temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
    std::wstring folder = std::wstring(temp) + L"KivLoaderTest";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring copy = folder + L"\\KivOnlyHere.dll";
    ASSERT_TRUE(CopyFileW((ProgramFolder() + kFixtureA).c_str(), copy.c_str(), FALSE));

    WCHAR previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
    HMODULE found = LoadLibraryW(L"KivOnlyHere.dll");
    EXPECT_NE(nullptr, found) << "the standard search should see the current directory";
    if (found != nullptr)
        FreeLibrary(found);

    {
        CProbeHelper bare("CreateLoaderProbe", L"KivOnlyHere.dll");
        EXPECT_FALSE(bare.LoadComponent());
        EXPECT_STREQ(L"“KivOnlyHere.dll”模块加载失败", bare.GetErrorDescribe());

        CProbeHelper full("CreateLoaderProbe", copy.c_str());
        EXPECT_TRUE(full.LoadComponent()) << full.GetErrorDescribe();
        EXPECT_NE(nullptr, full.GetInterface());
    }

    SetCurrentDirectoryW(previous);
    EXPECT_TRUE(DeleteFileW(copy.c_str()));
    RemoveDirectoryW(folder.c_str());
}
