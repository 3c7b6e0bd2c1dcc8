// Counters that window tests compare before and after, to catch leaked GDI objects and windows.
#pragma once

namespace KivTest {

// Live GDI objects of this process.
DWORD GdiObjectCount();
// Windows of the calling thread, without the input-method windows that come and go by themselves.
int ThreadWindowCount();

}
