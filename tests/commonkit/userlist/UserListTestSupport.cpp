/*
 * Holds one skin manager object and applies its neutral scheme on request.
 */
#include <windows.h>

#include "UserListTestSupport.h"
#include "tests/support/SkinManagers.h"

namespace {

// Shared by all callers in the process and destroyed at its exit.
KivTest::CSkinManagers g_Skin;

} // namespace

void UserListTest::ApplyNeutralScheme()
{
    g_Skin.ApplyNeutralScheme();
}
