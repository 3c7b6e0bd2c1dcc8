// Shaped windows: a dialog drawn from a picture whose corners (or other parts) are
// painted in a key colour gets a window region without those pixels.
#pragma once

#include <windows.h>

#include <initializer_list>

class CWnd;
class CPngImage;

// Sets the window's region to the picture's area less its key-coloured pixels inside the
// given parts (picture coordinates, clipped to it; none: the whole picture). False, and
// the window left as it was, when the picture is empty or a bitmap or region cannot be made.
bool ShapeWindowFromPicture(CWnd& wnd, CPngImage& picture, COLORREF crKey, std::initializer_list<RECT> parts = {});
