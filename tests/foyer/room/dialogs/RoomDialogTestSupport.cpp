#include "tests/foyer/room/dialogs/RoomDialogTestSupport.h"

#include "tests/support/SkinManagers.h"

namespace RoomDialogTest {
namespace {

// The lobby sets the skin and its key before any dialog opens. The test programs run side
// by side: each keeps its own key.
[[maybe_unused]] ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new KivTest::CSkinKeyEnvironment(L"KivFoyerRoomDialogTests"));

} // namespace

std::wstring ItemText(HWND hWnd, int nID)
{
    WCHAR sz[512] = {};
    ::GetWindowTextW(nID != 0 ? ::GetDlgItem(hWnd, nID) : hWnd, sz, ARRAYSIZE(sz));
    return sz;
}

void TypeInto(HWND hDialog, int nID, LPCWSTR pszText, bool bClearFirst)
{
    HWND hEdit = ::GetDlgItem(hDialog, nID);
    ::SetFocus(hEdit);
    if (bClearFirst)
    {
        ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
        ::SendMessageW(hEdit, WM_CHAR, VK_BACK, 0);
    }
    for (const WCHAR* p = pszText; *p != L'\0'; ++p)
        ::SendMessageW(hEdit, WM_CHAR, *p, 0);
}

} // namespace RoomDialogTest
