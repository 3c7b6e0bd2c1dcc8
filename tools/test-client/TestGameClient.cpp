#include <windows.h>

// Nothing to play: the lobby only reads this file's resources and version.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    return 0;
}
