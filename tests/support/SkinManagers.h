// The skin's two singletons as every program makes them: the render manager first, then the
// resource manager (which takes the render manager's scheme). One object per test program,
// defined where that program's other singletons are, so their order stays the program's.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/keel/KivRegKey.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

namespace KivTest {

class CSkinManagers
{
public:
    CSkinRenderManager m_Render;
    CSkinResourceManager m_Resource;

    // The neutral scheme, once: every skin record gets its colours and the default font.
    void ApplyNeutralScheme()
    {
        if (m_bApplied)
            return;
        m_bApplied = true;
        m_Resource.SetSkinResource(tagSkinRenderInfo{CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    }

private:
    bool m_bApplied = false;
};

// A dialog test program's environment: the skin in the neutral scheme and an application
// key of its own (programs run side by side), removed at the end.
class CSkinKeyEnvironment : public ::testing::Environment
{
public:
    explicit CSkinKeyEnvironment(LPCWSTR pszKeyPrefix) : m_pszKeyPrefix(pszKeyPrefix) {}
    void SetUp() override
    {
        WCHAR szKey[64] = {};
        _snwprintf(szKey, ARRAYSIZE(szKey) - 1, L"%ls%lu", m_pszKeyPrefix, ::GetCurrentProcessId());
        CKivRegKey::SetApplicationKey(szKey);
        m_Skin.ApplyNeutralScheme();
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, CKivRegKey::GetRootPath()); }

private:
    LPCWSTR m_pszKeyPrefix;
    CSkinManagers m_Skin;
};

} // namespace KivTest
