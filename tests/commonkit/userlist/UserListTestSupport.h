// What the user-list tests share: the skin a program sets up at start, a host window
// that reflects its children's notifications, pumping and colour helpers.
#pragma once

#include <windows.h>

#include <string>

#include "platform/framework/Wnd.h"

namespace UserListTest {

// The render and resource managers with the neutral scheme, once per process.
void ApplyNeutralScheme();
void Pump(DWORD dwMilliseconds);
bool Near(COLORREF a, COLORREF b, int nTolerance = 8);
std::string Utf8(LPCWSTR psz);

// A visible top-level window of ours: its children's notifications reach their objects.
class CHostWnd : public CWnd
{
public:
    bool CreateHost(int cx, int cy);
};

} // namespace UserListTest
