// A control module without CreateClientControl: the game must do without a control window.
#include <windows.h>

extern "C" __declspec(dllexport) int CreateClientControlEx()
{
    return 1;
}
