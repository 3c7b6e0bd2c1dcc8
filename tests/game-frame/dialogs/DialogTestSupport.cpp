#include "tests/game-frame/dialogs/DialogTestSupport.h"

#include "tests/support/SkinManagers.h"

namespace FrameDialogTest {
namespace {

// The frame sets the skin before any dialog opens. The test programs run side by side:
// each keeps its own key.
[[maybe_unused]] ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new KivTest::CSkinKeyEnvironment(L"KivFrameDialogTests"));

} // namespace

DWORD StoredOption(LPCWSTR pszName, DWORD dwMissing)
{
    CKivRegKey key;
    if (!key.OpenRegKey(TABLESHELL_OPTION_KEY, TABLESHELL_OPTION_SUBKEY, false))
        return dwMissing;
    return key.GetValue(pszName, dwMissing);
}

bool OptionKeyExists()
{
    CKivRegKey key;
    return key.OpenRegKey(TABLESHELL_OPTION_KEY, TABLESHELL_OPTION_SUBKEY, false);
}

void FrameDialogFixture::SetUp()
{
    KivTest::WindowTest::SetUp();
    std::wstring path = std::wstring(CKivRegKey::GetRootPath()) + L"\\" + TABLESHELL_OPTION_KEY;
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    Units().DefaultParameter();
    ASSERT_TRUE(Units().RegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, &m_FrameWnd));
}

void FrameDialogFixture::TearDown()
{
    Units().UnRegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, &m_FrameWnd);
    KivTest::WindowTest::TearDown();
}

} // namespace FrameDialogTest
