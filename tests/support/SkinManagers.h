// The skin's two singletons as every program makes them: the render manager first, then the
// resource manager (which takes the render manager's scheme). One object per test program,
// defined where that program's other singletons are, so their order stays the program's.
#pragma once

#include <windows.h>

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

} // namespace KivTest
